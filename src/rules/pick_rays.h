// The world-space pick ray through the mouse cursor, from the device's view
// and projection transforms and the screen size.
//
// PLACEHOLDER until the rule functions' pick rays land: only the ray
// through the cursor, as the character-select buttons need it.
#pragma once

#include "platform/math/math_types.h"

// origin := the eye, direction := through the cursor (g_wMouseX, g_wMouseY)
// on a screen of g_iScreenWidth x g_iScreenHeight; not unit length. Without
// a device the ray runs from the origin along +z.
void GetPickRayFromCursor(Vec3* origin, Vec3* direction);
