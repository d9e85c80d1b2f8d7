// The summoned-creature windows' sample data: a creature item (44200) and
// the creature it carries (unit 14102, which evolves at level 100), the
// evolution stone (49134), the level-copy material (49149) and the item
// whose right click opens the copy window (48335), each with an icon of its
// own colour; and the two evolution buttons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_CREATURE_ITEM = 44200;
inline constexpr int SAMPLE_CREATURE = 14102;
inline constexpr int SAMPLE_EVOLVE_STONE = 49134;
inline constexpr int SAMPLE_LEVEL_COPY_MATERIAL = 49149;
inline constexpr int SAMPLE_LEVEL_COPY_PASS = 48335;
inline constexpr uint32_t SAMPLE_CREATURE_ITEM_COLOUR = 0xFF9050D0u;
inline constexpr uint32_t SAMPLE_CREATURE_COLOUR = 0xFF40E0B0u;
inline constexpr uint32_t SAMPLE_EVOLVE_STONE_COLOUR = 0xFFE0A030u;
inline constexpr uint32_t SAMPLE_LEVEL_COPY_COLOUR = 0xFF30B0E0u;
inline constexpr uint32_t SAMPLE_EVOLVE_BUTTON_COLOUR = 0xFF50A030u;

// Adds the items and the creature to the definition files.
void AddSampleCreatureWindowItems(std::vector<ResFileWriter>& files);
void WriteSampleCreatureWindowPictures(const std::filesystem::path& root);
