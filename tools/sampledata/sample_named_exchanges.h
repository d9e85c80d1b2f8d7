// The items of the exchanges that name what the player receives, in the
// sample world: a stack of rainbow pieces for the rainbow-Dal exchange, a
// pumpkin mask and a world-cup flag, each one cell with an icon of its own
// colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_RAINBOW_PIECE = 49102;
inline constexpr uint32_t SAMPLE_RAINBOW_PIECE_COLOUR = 0xFFE04080u;
inline constexpr int SAMPLE_PUMPKIN_MASK = 49331;
inline constexpr uint32_t SAMPLE_PUMPKIN_MASK_COLOUR = 0xFFF08020u;
inline constexpr int SAMPLE_WORLD_CUP_FLAG = 48450;
inline constexpr uint32_t SAMPLE_WORLD_CUP_FLAG_COLOUR = 0xFF2080F0u;

void AddSampleNamedExchangeItems(std::vector<ResFileWriter>& files);
void WriteSampleNamedExchangePictures(const std::filesystem::path& root);
