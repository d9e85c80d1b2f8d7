// One row of a panel layout table: where a window stands and where its
// pictures go, for the current screen size.
#pragma once

#include <cstdint>

struct PanelImageOffset {
  int32_t x = 0;
  int32_t y = 0;
};

struct PanelDef {
  int32_t iPanelId = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t iWidth = 0;
  int32_t iHeight = 0;
  PanelImageOffset imageOffset[3];
  const char* pszImage[3] = {nullptr, nullptr, nullptr};
};

inline constexpr int PANEL_TABLE_SIZE = 99;
