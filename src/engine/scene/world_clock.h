// The world clock the sky, rain, zone sound and lights follow, and the rain
// flag last carried by a world update.
#pragma once

extern int g_iWorldClock;
extern int g_bWorldRainFlag;
