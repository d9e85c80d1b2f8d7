/*
 * Builds nothing: setup and the frees answer 1, while LoadPathGrid answers 0.
 */
#include "world/path_finders.h"

int SetupPathGridFinder(int, int) { return 1; }
int LoadPathGrid(const char*) { return 0; }
void _G_InitAStarNav(BCTerrain*) {}
int FreePathGridFinder() { return 1; }
int FreePathGridFinder2() { return 1; }
int FreeNavPathFinder() { return 1; }
