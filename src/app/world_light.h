// The world light, device light 0, that lights the zone.
//
// PLACEHOLDER until the system resources land: the record only; its set-up
// and its hand-over to the device come with them.
#pragma once

#include "platform/gfx/gfx_types.h"

extern GfxLight g_worldLight;
