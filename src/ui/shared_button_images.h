// The HUD's picture table that buttons with a shared picture draw from:
// slot i holds the picture whose atlas frames have the ids i + 65536 x frame.
// The head-up display fills it and installs the atlas draw; while a slot is
// empty, or no draw is installed, such a button draws nothing.
#pragma once

class BCImage;

inline constexpr int SHARED_BUTTON_IMAGE_COUNT = 100;

extern BCImage* g_pSharedButtonImages[SHARED_BUTTON_IMAGE_COUNT];

// What the UI toolkit needs of the UI atlas; the HUD installs its atlas
// frame draw here at start-up.
struct UIAtlasHooks {
  // Draws frame `frame` of the shared picture `index` at the screen point.
  void (*pfnDrawImageFrame)(int x, int y, int index, int frame) = nullptr;
};
extern UIAtlasHooks g_uiAtlasHooks;
