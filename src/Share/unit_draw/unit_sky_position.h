// Where the sky pass and the lens flare stand: the player's unit and the
// control selection's focus unit, at the height they are drawn at. A unit
// that rides stands where its ridden unit stands. Start-up installs these
// into the sky's position hooks (SetSkyPlayerPositionFn,
// SetSkyFocusPositionFn).
#pragma once

#include "platform/math/math_types.h"

class BCVoUnit;

// x, m_fGroundY and z of the unit, or of the unit it rides; 0 for none.
int GetUnitSkyPosition(BCVoUnit* unit, Vec3* out);
// The player's unit; 0 without one.
int GetSkyPlayerPosition(Vec3* out);
// The control selection's focus unit; 0 without one.
int GetSkyFocusPosition(Vec3* out);
