/*
 * Gives the four shared switches their storage, zero at start.
 */
#include "windows/social/gm_switches.h"

int32_t g_bGmMode = 0;
int32_t g_bGmPowerUser = 0;
int32_t g_bJewelEnabled = 0;
int32_t g_iForcedDayTime = 0;
