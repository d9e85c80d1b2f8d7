// The world clock the sky, rain, zone sound and lights follow, and the rain
// flag last carried by a world update. The zone loop sets the clock to 0
// when a zone starts and when it is left; a world update sets it to the
// low 15 bits of the clock word it carries. One day covers 0 .. 5999.
#pragma once

#include <cstdint>

extern uint32_t g_iWorldClock;
extern int g_bWorldRainFlag;
