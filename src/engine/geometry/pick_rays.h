// World rays through a point of the screen, for the terrain and object
// picks: the point is turned into a view-space direction with the device's
// projection and screen size, then into the world with the inverse of the
// view. The direction is not normalised. Main thread only.
#pragma once

#include "platform/math/math_types.h"

// Through the mouse position that the main window keeps, with the
// device's view.
int GetPickRayFromCursor(Vec3* origin, Vec3* direction);
// Through the screen point (x, y), with the device's view.
int GetPickRayFromPoint(Vec3* origin, Vec3* direction, float x, float y);
// Through (x, y), with the game camera's view instead of the device's.
int GetPickRayFromScreen(float x, float y, Vec3* origin, Vec3* direction);

// The ray through (x, y) of a screen of that size for the projection and
// view given: 1, or 0 with both outputs zero when the screen has no size,
// the projection has no scale or the view cannot be inverted.
int ComputePickRay(float x, float y, int screenWidth, int screenHeight, const Mat4& projection, const Mat4& view,
                   Vec3* origin, Vec3* direction);
