/*
 * Holds one triangle count for the zone; negative counts are stored as 0.
 */
#include "world/zone_nav_mesh.h"

namespace {
int g_iZoneNavTriangleCount = 0;
}  // namespace

int GetZoneNavTriangleCount() { return g_iZoneNavTriangleCount; }

void SetZoneNavTriangleCount(int count) { g_iZoneNavTriangleCount = count < 0 ? 0 : count; }
