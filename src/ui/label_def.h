// One text label of a menu, as a screen table gives it.
#pragma once

#include <cstdint>

struct LabelDef {
  int32_t iId = -1;
  int32_t x = 0, y = 0;
  int32_t iFont = 0;  // index into the texture or the D3D font table
  const char* pszText = nullptr;
};
