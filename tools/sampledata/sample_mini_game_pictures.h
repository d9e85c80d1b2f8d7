// The gamble item that opens the gamble box (one cell, stacked, its icon of
// its own colour) and the mini-game windows' pictures: the gamble box's buttons (made with the
// window) and the pictures it loads while open (the opening animation, the
// prize icons, the failure, the roulette numbers and the bonus pictures),
// and the battlefield side choice's choice button.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_GAMBLE_ITEM = 48333;
inline constexpr uint32_t SAMPLE_GAMBLE_ITEM_COLOUR = 0xFFD02080u;

void AddSampleMiniGameItems(std::vector<ResFileWriter>& files);

void WriteSampleMiniGamePictures(const std::filesystem::path& root);
