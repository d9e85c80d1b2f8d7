#include "world/zone_fog_light.h"

uint32_t g_iFogColor = 0;

void UpdateZoneFogLight() {}
