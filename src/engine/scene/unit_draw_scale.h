// The draw scale of the unit being drawn. Unit drawing sets it from the
// unit's definition (SetDrawScaleFromDef) and puts it back afterwards, so it
// reads 0.5 outside unit drawing; the camera limits and the particle quads
// scale by it.
#pragma once

extern float g_fUnitDrawScale;
