// The world pass of the front end's 3-D scene on one terrain: the terrain,
// then its props by shadow map as the character scene (seen from the eye of
// the current view transform).
#pragma once

class BCTerrain;

void DrawFrontEndWorldPass(BCTerrain* terrain, int lightA, int lightB);
