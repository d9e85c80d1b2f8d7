// The small map at the top right of the play screen with its two zoom
// buttons.
//
// PLACEHOLDER until the world lands: no picture is loaded and no button is
// made; only the anchor follows the screen size as the real one does.
#pragma once

class BCMinimap {
 public:
  // Keeps the size and places the buttons (creating them). 1.
  int Load(const char* mapName, int width, int height, int skinIndex);
  void Free();
  // Anchors the map at the right edge; with moveOnly 0 creates the zoom
  // buttons, with 1 only moves them.
  void Layout(int moveOnly);

  int m_iX = 0;
  int m_iY = 0;
  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_bButtons = 0;
  int m_bLoaded = 0;
};

extern BCMinimap g_bcMinimap;
