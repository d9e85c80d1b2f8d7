// The play zone's navigation mesh and passability grid: a mesh of 128-unit
// cells over "valley_hunt1" with holes for a pond and a wall, and flagged
// triangles on a ramp whose height is the ramp's own plane; the grid blocks
// the cells of the pond and the wall. The front-end scenes have no mesh
// file and get the fallback mesh.
#pragma once

#include <filesystem>

void WriteSampleNav(const std::filesystem::path& root);
