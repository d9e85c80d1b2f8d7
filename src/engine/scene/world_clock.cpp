/*
 * Defines the shared world clock and rain flag, both starting at 0.
 */
#include "engine/scene/world_clock.h"

uint32_t g_iWorldClock = 0;
int g_bWorldRainFlag = 0;
