/*
 * Defines the shared zone index, which starts at 0.
 */
#include "app/current_zone.h"

int g_iCurrentZone = 0;
