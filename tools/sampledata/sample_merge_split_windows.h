// The items the count-merge and split windows of the crafting master work
// on in the sample world: a stack of Jup items and one of Dal, a stack of
// splittable magic stones, a rainbow item and the 48015 stone, each a one
// cell item with an icon of its own colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_MERGE_JUP = 49500;
inline constexpr uint32_t SAMPLE_MERGE_JUP_COLOUR = 0xFF3070F0u;
inline constexpr int SAMPLE_SPLIT_DAL = 48030;
inline constexpr uint32_t SAMPLE_SPLIT_DAL_COLOUR = 0xFFF07030u;
inline constexpr int SAMPLE_SPLIT_STONE = 49588;
inline constexpr uint32_t SAMPLE_SPLIT_STONE_COLOUR = 0xFF70F030u;
inline constexpr int SAMPLE_RAINBOW_ITEM = 49102;
inline constexpr uint32_t SAMPLE_RAINBOW_ITEM_COLOUR = 0xFFF030C0u;
inline constexpr int SAMPLE_RAINBOW_STONE = 48015;
inline constexpr uint32_t SAMPLE_RAINBOW_STONE_COLOUR = 0xFF30E0E0u;

void AddSampleMergeSplitItems(std::vector<ResFileWriter>& files);
void WriteSampleMergeSplitPictures(const std::filesystem::path& root);
