/*
 * Holds the one shared draw scale, starting at its resting value.
 */
#include "Share/unit_draw_scale.h"

float g_fUnitDrawScale = 0.5f;
