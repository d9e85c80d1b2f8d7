/*
 * Defines the shared fog distances, both zero until something sets them.
 */
#include "engine/scene/fog_distances.h"

float g_fFogStart = 0;
float g_fFogEnd = 0;
