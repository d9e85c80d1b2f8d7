/*
 * Defines the zone colour with its value from program start.
 */
#include "app/zone_facts.h"

int32_t g_zoneColor[3] = {130, 155, 198};
