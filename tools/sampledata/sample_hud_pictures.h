// The head-up display's picture table of the sample world: the status box
// and its four bars in known sizes and colours (the running-client checks
// compute their pixels from them; the box keeps clear of the sky pixels
// the zone checks read), and a plain square for every other
// picture of the table that no other part of the sample world writes.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr int SAMPLE_HUD_BOX_W = 140;
inline constexpr int SAMPLE_HUD_BOX_H = 96;
inline constexpr uint32_t SAMPLE_HUD_BOX_ARGB = 0xFF202830u;
inline constexpr int SAMPLE_HUD_BAR_W = 128;
inline constexpr int SAMPLE_HUD_BAR_H = 10;
inline constexpr uint32_t SAMPLE_HUD_HP_ARGB = 0xFFE02020u;
inline constexpr uint32_t SAMPLE_HUD_SP_ARGB = 0xFFE0C020u;
inline constexpr uint32_t SAMPLE_HUD_MP_ARGB = 0xFF2040E0u;
inline constexpr uint32_t SAMPLE_HUD_EXP_ARGB = 0xFF20C040u;

// Writes the files under root that are not there yet.
void WriteSampleHudPictures(const std::filesystem::path& root);
