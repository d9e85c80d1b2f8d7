#include "engine/scene/world_clock.h"

int g_iWorldClock = 0;
int g_bWorldRainFlag = 0;
