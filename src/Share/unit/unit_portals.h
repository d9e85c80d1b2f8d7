// The map's portals as the unit commands see them: the terrain's list of
// portal props (at most 10, in map order). An index names a portal when it
// lies below the list's count and the slot holds a prop.
#pragma once

#include "platform/math/math_types.h"

int GetMapPortalCount();
// 1 with the portal's position, 0 (out untouched) for an index that names none.
int GetMapPortalPos(int index, Vec3* out);
