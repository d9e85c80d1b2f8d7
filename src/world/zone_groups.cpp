/*
 * Compares zone ids with fixed lists; unlisted ids, negative ones included, give false.
 */
#include "world/zone_groups.h"

bool IsChungaeStairZone(int zone) { return zone == 27 || zone == 32; }

bool IsCharonLand2OrGridZone(int zone) { return zone == 34 || zone == 36 || zone == 39 || zone == 40 || zone == 41; }
