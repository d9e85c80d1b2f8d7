// The jewel and conversion windows' sample data: a Dal jewel (48004, of
// item class 1, one cell), the item it is set into (49334, two by two cells,
// of item class 2) and a crystal of the group that converts class-2 items
// (48325, one cell), each with an icon of its own colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_DAL_JEWEL = 48004, SAMPLE_DAL_JEWEL_PRICE = 1000;
inline constexpr uint32_t SAMPLE_DAL_JEWEL_COLOUR = 0xFF40E0C0u;
inline constexpr int SAMPLE_JEWEL_TARGET = 49334;
inline constexpr uint32_t SAMPLE_JEWEL_TARGET_COLOUR = 0xFFE08030u;
inline constexpr int SAMPLE_CRYSTAL = 48325, SAMPLE_CRYSTAL_ITEM_CLASS = 37;
inline constexpr uint32_t SAMPLE_CRYSTAL_COLOUR = 0xFF3050F0u;

void AddSampleJewelWindowItems(std::vector<ResFileWriter>& files);
void WriteSampleJewelWindowPictures(const std::filesystem::path& root);
