// The window skins every zone entry hands to the windows: the common frame,
// the class frames and the cash shop's class frames, and the game tip's
// frame. The loading screen's loader fills them at start-up and keeps them
// for the life of the process; null when not loaded.
#pragma once

class BCImage;

inline constexpr int PANEL_SKIN_CLASS_COUNT = 4;

extern BCImage* g_pPanelSkinFrame;                                // the common window frame
extern BCImage* g_pPanelSkinClassFrames[PANEL_SKIN_CLASS_COUNT];  // by character class
extern BCImage* g_pPanelSkinCashFrames[PANEL_SKIN_CLASS_COUNT];   // the cash shop's, by class
extern BCImage* g_pTipImage;

// Shared by every window that shows the bags: the second bag's frame
// (".\img\inter\inv\iven_cash.tga", the loading screen's loader) and
// the two single-colour tints of the cells and slots a held item would take
// (blue where it fits, red where it does not; the shared pictures' loader).
extern BCImage* g_pBagGridImage;
extern BCImage* g_pRedTex;
extern BCImage* g_pBlueTex;
// The beginner help window's title pictures (edition 4).
inline constexpr int HELP_TITLE_IMAGE_COUNT = 2;
extern BCImage* g_pHelpTitleImages[HELP_TITLE_IMAGE_COUNT];
