// The world pass of the front end's 3-D scene on one terrain: time-of-day
// lighting with the screen's two values, the terrain, then the props.
#pragma once

class BCTerrain;

void DrawFrontEndWorldPass(BCTerrain* terrain, int lightA, int lightB);

// PLACEHOLDER until the prop pass by shadow map lands: draws no props.
void DrawFrontEndDoodadsByShadowMap(BCTerrain* terrain);
