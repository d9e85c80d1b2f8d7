#include "world/zone_fog_light.h"

void UpdateZoneFogLight() {}
