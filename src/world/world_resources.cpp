/*
 * Reports success with 1 and loads nothing.
 */
#include "world/world_resources.h"

int LoadClickMarker() { return 1; }
