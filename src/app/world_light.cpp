/*
 * Holds the light record that InitSystemResources fills and ResetRenderStates hands over.
 */
#include "app/world_light.h"

GfxLight g_worldLight;
