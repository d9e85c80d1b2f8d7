/*
 * Defines the one world light that its users share.
 */
#include "engine/scene/world_light.h"

GfxLight g_worldLight;
