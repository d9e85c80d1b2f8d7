// The consignment windows' sample pictures: the buttons of the own
// listings (withdraw), of the market (buy, category, order) and of their
// boxes (register), and the boxes' picture. The windows' backgrounds are
// the game windows' (sample_game_windows.cpp).
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_CONSIGN_BOX_COLOUR = 0xFF283848u;  // pshop_reg.tga

void WriteSampleConsignmentPictures(const std::filesystem::path& root);
