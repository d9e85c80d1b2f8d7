// Fishing in the sample world: a fishing rod (item class 11, worn in
// equipment slot 0), a bait (item class 12, worn in slot 1), the fishing
// skill, a fish (an item whose value 26 is the gauge markers' step and
// whose value 30 its full pull), the ground of the pond's basin in "valley_hunt1" (a shore below
// the water surface and a bottom well under it, so that the pond can be
// fished from its shore), and the fishing actions of the characters'
// animation set.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_props.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"

inline constexpr int SAMPLE_FISHING_ROD = 47301;
inline constexpr int SAMPLE_FISHING_BAIT = 47302;
inline constexpr int SAMPLE_FISHING_SKILL = 42937;
inline constexpr int SAMPLE_FISH = 47303;
inline constexpr int SAMPLE_FISH_STEP = 2;
inline constexpr int SAMPLE_FISH_PULL = 100;
inline constexpr uint32_t SAMPLE_FISHING_ROD_COLOUR = 0xFF8060A0u;
inline constexpr uint32_t SAMPLE_FISHING_BAIT_COLOUR = 0xFFA08040u;
// The basin's ground: the shore ring round the pond and the pond's bottom.
inline constexpr float SAMPLE_POND_SHORE_Y = 20.0f;
inline constexpr float SAMPLE_POND_BOTTOM_Y = -40.0f;

// The rod, the bait, the skill's and the fish's definitions.
void AddSampleFishingGear(std::vector<ResFileWriter>& files);
// The rod's and the bait's icons.
void WriteSampleFishingGearPictures(const std::filesystem::path& root);
// The height of grid corner (i, j) (x = 128 i, z = 128 j) with the pond's
// basin laid over the hills' height there: the bottom inside the pond's
// hole in the navigation mesh (radius 384), the shore out to 768, then a
// slope up to the hills at 1280. Inline: the zone's tests and benchmarks
// compile the map writer in without this file's definitions.
inline float SamplePondGround(int i, int j, float hills) {
  constexpr float kPondRadius = 384.0f, kShoreRadius = 768.0f, kSlopeRadius = 1280.0f, kCorner = 128.0f;
  const float r = std::hypot(float(i) * kCorner - sample_props::kPondX, float(j) * kCorner - sample_props::kPondZ);
  if (r < kPondRadius) return SAMPLE_POND_BOTTOM_Y;
  if (r <= kShoreRadius) return SAMPLE_POND_SHORE_Y;
  if (r >= kSlopeRadius) return hills;
  return SAMPLE_POND_SHORE_Y + (hills - SAMPLE_POND_SHORE_Y) * (r - kShoreRadius) / (kSlopeRadius - kShoreRadius);
}
// The actions a unit with a rod plays, each a copy of the stand key: the
// stand (21), the walk (22), the walk's start (27) and end (28), the cast
// (23, 31), the wait (24), the bite (25), the catch (26) and the escape
// (30). Inline for the tests that compile the character writer in.
inline void AddSampleFishingActions(AniKeyRecordSpec& keys, const std::string& standKey) {
  for (int action : {21, 22, 23, 24, 25, 26, 27, 28, 30, 31}) {
    AniKeySpec key;
    key.name = standKey;
    keys.rows[action].push_back(key);
  }
}
