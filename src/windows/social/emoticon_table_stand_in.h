// The emoticon table the quick-slot bar reads: one row per emoticon
// number, with the gesture it performs, the text id of its name and its
// picture.
//
// PLACEHOLDER until the emoticon picker and its edition tables land: the
// table has no rows, so every emoticon number on the bar names no row and
// is inert (no icon, no action, no tooltip). g_emoticonTable is where the
// real table will be put.
#pragma once

#include <cstdint>

class BCImage;

struct EmoticonRow {
  int32_t iId = 0;
  // Performs the emoticon; called with three zeros.
  void (*pfnAction)(int, int, int) = nullptr;
  int32_t iTextId = 0;
  const char* pszImagePath = nullptr;
  BCImage* pImage = nullptr;  // null until loaded
};

struct EmoticonTable {
  EmoticonRow* pRows = nullptr;  // row i holds emoticon i; row 0 is empty
  int32_t iCount = 0;            // rows 1 .. iCount exist
};

extern EmoticonTable g_emoticonTable;

// The row of an emoticon number, or null when the number names no row.
const EmoticonRow* FindEmoticonRow(int id);
