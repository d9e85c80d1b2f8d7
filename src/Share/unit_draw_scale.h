// The draw scale of the unit being drawn; the unit drawing sets it and puts
// it back to 0.5, so it reads 0.5 outside unit drawing.
#pragma once

extern float g_fUnitDrawScale;
