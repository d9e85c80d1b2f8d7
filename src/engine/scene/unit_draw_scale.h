// PLACEHOLDER until the unit drawing lands: the draw scale of the unit being
// drawn. Unit drawing sets it from the unit definition and puts it back to
// 0.5 afterwards, so it reads 0.5 outside unit drawing; the camera limits and
// the particle quads scale by it.
#pragma once

extern float g_fUnitDrawScale;
