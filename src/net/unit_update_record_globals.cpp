/*
 * Defines the zone-30 attack permission, clear until something sets it.
 */
#include "net/unit_update_record.h"

int32_t g_bZone30AttackAllowed = 0;
