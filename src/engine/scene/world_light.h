// Light 0 of the device: the directional world light that start-up sets,
// the zone's light transitions blend and the model batches hand to the
// device before they draw.
#pragma once

#include "platform/gfx/gfx_types.h"

extern GfxLight g_worldLight;
