// The world frame's chat-command switches, the gamma values the function
// keys step while the gamma edit switch is on, and the banners' sources.
// The keys and the debug console set them; the frame composer reads them.
#pragma once

extern int g_bDrawOnlyTerrain;  // "//draw_onlyterrain": only the world passes
extern int g_bGammaEdit;        // "//gamma_edit": the gamma values are shown
extern int g_iGammaMax;
extern int g_iGammaMin;
extern int g_iGammaAvg;
// The two event flags of server message 107 and the one of message 112.
extern int g_bEventBannerA;
extern int g_bEventBannerB;
extern int g_bEventBanner112;

// The gamma apply hook of "//gamma_new", start-up and the gamma keys, and
// the one of "//gamma_old": both do nothing.
void EmptyHook();
