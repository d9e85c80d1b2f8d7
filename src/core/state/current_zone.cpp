/*
 * Defines the current zone index, 0 until the zone loop writes it.
 */
#include "core/state/current_zone.h"

std::atomic<int> g_iCurrentZone{0};
