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

void WriteSampleCreatureStatePictures(const std::filesystem::path& root);
