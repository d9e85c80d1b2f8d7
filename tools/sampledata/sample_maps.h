// The sample world's maps: the login scene "LOGIN", the character scene
// "KNIGHT_LAND" (128 x 128 tiles each) and the play zone "valley_hunt1"
// (zone 4, 64 x 64 tiles), with their tile textures, sky models and the
// lens pictures; zone 30's map is a copy of the play zone's.
#pragma once

#include <cstdint>
#include <filesystem>

// The play zone's hollow east of the start: between x = SAMPLE_SLOPE_TOP_X
// (the plateau, height 0) and SAMPLE_SLOPE_FOOT_X (the foot, height
// SAMPLE_SLOPE_FOOT_Y) the ground slopes evenly, for z from SAMPLE_SLOPE_Z0
// to SAMPLE_SLOPE_Z1. Tile corners, 128 units apart.
inline constexpr float SAMPLE_SLOPE_TOP_X = 4736.0f;
inline constexpr float SAMPLE_SLOPE_FOOT_X = 5120.0f;
inline constexpr float SAMPLE_SLOPE_FOOT_Y = -80.0f;
inline constexpr float SAMPLE_SLOPE_Z0 = 3712.0f;
inline constexpr float SAMPLE_SLOPE_Z1 = 3968.0f;

// The play zone's outer sky: a cube of this half size around the player in
// this colour (at noon, when the sky's tint is white).
inline constexpr float SAMPLE_SKY_HALF_SIZE = 3000.0f;
inline constexpr uint32_t SAMPLE_SKY_COLOUR = 0xFF70A8E0u;

void WriteSampleMaps(const std::filesystem::path& root);
