// One edit box of a menu, as a screen table gives it. A table of rows ends
// with a row whose id is -1.
#pragma once

#include <cstdint>

class TextInputMgr;

// Called with the field's text when Enter is pressed in it.
typedef int (*EditBoxEnterFn)(const char* text, TextInputMgr* field);

struct EditBoxDef {
  int32_t iId = -1;
  int32_t iMaxLength = 0;           // bytes
  int32_t iLeft = 0, iTop = 0;      // where the text is drawn
  int32_t iRight = 0, iBottom = 0;  // with left and top the inclusive hit rectangle
  int32_t iFont = 0;                // the same index in both font tables
  EditBoxEnterFn pfnEnter = nullptr;
};
