#include "world/front_end_world_pass.h"

#include "core/util/placeholder_hooks.h"
#include "world/terrain.h"

void DrawFrontEndWorldPass(BCTerrain* terrain, int, int) {
  if (terrain == nullptr) return;
  terrain->DrawFixedFunction(1);
  DrawFrontEndDoodadsByShadowMap(terrain);
}

void DrawFrontEndDoodadsByShadowMap(BCTerrain*) { NotePlaceholderCall("DrawFrontEndDoodadsByShadowMap"); }
