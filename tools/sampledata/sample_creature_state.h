// The summoned-creature strip's pictures: its 510 x 48 body with the twelve
// box wells drawn where the strip places its boxes, the HP and MP bars and
// the selection frame, each of a colour of its own so that a screenshot
// tells them apart.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_STRIP_BODY_COLOUR = 0xFF202830u;
inline constexpr uint32_t SAMPLE_STRIP_WELL_COLOUR = 0xFF101418u;
inline constexpr uint32_t SAMPLE_STRIP_HP_COLOUR = 0xFFE03020u;
inline constexpr uint32_t SAMPLE_STRIP_MP_COLOUR = 0xFF2050E0u;
inline constexpr uint32_t SAMPLE_STRIP_SELECT_COLOUR = 0xFFF0D040u;
// The boxes' left edges (the default table), their width, and their top and
// the MP bar's bottom row as distances from the screen's bottom; box 10's
// bars start one pixel left of the box.
inline constexpr int SAMPLE_STRIP_BOX_X[12] = {352, 389, 426, 463, 500, 537, 642, 679, 716, 753, 790, 827};
inline constexpr int SAMPLE_STRIP_BOX_W = 32;
inline constexpr int SAMPLE_STRIP_TOP_FROM_BOTTOM = 101;
inline constexpr int SAMPLE_STRIP_BARS_END_FROM_BOTTOM = 58;
inline constexpr int SAMPLE_STRIP_SHIFTED_BAR_BOX = 9;

void WriteSampleCreatureStatePictures(const std::filesystem::path& root);
