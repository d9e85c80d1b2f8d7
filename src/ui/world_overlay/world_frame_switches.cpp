/*
 * Holds the starting values of the switches, with gamma 10 to 230.
 */
#include "ui/world_overlay/world_frame_switches.h"

int g_bDrawOnlyTerrain = 0;
int g_bGammaEdit = 0;
int g_iGammaMax = 230;
int g_iGammaMin = 10;
int g_iGammaAvg = 20;
int g_bEventBannerA = 0;
int g_bEventBannerB = 0;
int g_bEventBanner112 = 0;

void EmptyHook() {}
