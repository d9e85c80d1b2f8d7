// The items the crafting master's windows work on in the sample world: a
// stack of cards of two by three cells that the card split takes and a
// blade of grade 30 (one by three cells) that the card trade takes, a stack
// of the lowest mergeable magic stone for the stone merge, each
// with an icon of its own colour; and the worn-out marker that the repair window's page
// draws over an item almost worn out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_CRAFT_CARD = 48016;
inline constexpr int SAMPLE_CRAFT_CARD_W = 50, SAMPLE_CRAFT_CARD_H = 75;
inline constexpr uint32_t SAMPLE_CRAFT_CARD_COLOUR = 0xFF20D060u;
inline constexpr int SAMPLE_CRAFT_BLADE = 46020, SAMPLE_CRAFT_BLADE_GRADE = 30;
inline constexpr uint32_t SAMPLE_CRAFT_BLADE_COLOUR = 0xFFB040E0u;
inline constexpr int SAMPLE_CRAFT_STONE = 49586;
inline constexpr uint32_t SAMPLE_CRAFT_STONE_COLOUR = 0xFFE0C020u;

inline constexpr int SAMPLE_WORN_OUT_MARK_SIZE = 12;
inline constexpr uint32_t SAMPLE_WORN_OUT_MARK_COLOUR = 0xFF10E0F0u;

void AddSampleCraftingItems(std::vector<ResFileWriter>& files);
void WriteSampleCraftingPictures(const std::filesystem::path& root);
