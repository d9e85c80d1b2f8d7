#include "engine/scene/unit_draw_scale.h"

// Constant-initialised, so objects built before start-up read 0.5.
float g_fUnitDrawScale = 0.5f;
