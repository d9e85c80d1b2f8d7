// Where the item window tests put a window: its first picture's corner at
// (left, top), the second picture 230 pixels to the right of it and the
// third 300 pixels below the second.
#pragma once

#include "ui/panel.h"

inline void PlaceItemWindow(BCPanel& window, int left, int top) {
  window.m_iLeft = left;
  window.m_iTop = top;
  window.m_imageOffset[0] = {0, 0};
  window.m_imageOffset[1] = {230, 0};
  window.m_imageOffset[2] = {230, 300};
}
