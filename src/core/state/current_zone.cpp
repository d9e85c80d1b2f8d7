#include "core/state/current_zone.h"

int g_iCurrentZone = 0;
