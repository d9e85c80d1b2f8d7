// The two path finders of a zone: the grid finder over the passability
// grid, used only while the navigation finder's graph is built, and the
// navigation-mesh finder that play uses.
//
// PLACEHOLDER until the world lands: nothing is built.
#pragma once

class BCTerrain;

int SetupPathGridFinder(int extentX, int extentZ);
// Reads ".\MAP\<map>.PTH"; 0 when it cannot.
int LoadPathGrid(const char* mapName);
void _G_InitAStarNav(BCTerrain* terrain);
// Frees the grid finder's nodes and the passability grid; the teardown
// calls its twin.
int FreePathGridFinder();
int FreePathGridFinder2();
int FreeNavPathFinder();
