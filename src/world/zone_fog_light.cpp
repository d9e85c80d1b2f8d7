#include "world/zone_fog_light.h"

float g_fFogStart = 0;
float g_fFogEnd = 0;

void UpdateZoneFogLight() {}
