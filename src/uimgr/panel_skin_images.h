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
