/*
 * Layout reads the screen width at the moment of the call, so a new width moves the anchor only
 * once Layout runs again.
 */
#include "world/minimap.h"

#include "engine/device/graphics_device.h"

BCMinimap g_bcMinimap;

namespace {
constexpr int kRightEdgeOffset = 141;
}  // namespace

int BCMinimap::Load(const char*, int width, int height, int) {
  m_iWidth = width;
  m_iHeight = height;
  Layout(0);
  m_bLoaded = 1;
  return 1;
}

void BCMinimap::Free() {
  m_bLoaded = 0;
  m_bButtons = 0;
}

void BCMinimap::Layout(int moveOnly) {
  m_iX = g_iScreenWidth - kRightEdgeOffset;
  m_iY = 0;
  if (!moveOnly) m_bButtons = 1;
}
