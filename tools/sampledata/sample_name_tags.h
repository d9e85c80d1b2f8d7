// The name tags' pictures of the sample world: rank badges 0 to 23 and the
// game-master badge, the guild-position marks, the zone-28 side marks, the
// zone-31 siege marks, the black colour square under names, and the marker
// of a marked name (icon 3 of the icon list). Each is a small shape on a
// transparent ground in a colour of its own, so a screenshot tells them
// apart; they replace the plain squares the shared-picture table wrote.
#pragma once

#include <cstdint>
#include <filesystem>

class ResFileWriter;

inline constexpr int SAMPLE_NAME_MARK_ICON = 3;
inline constexpr uint32_t SAMPLE_NAME_MARK_COLOR = 0xFFFF40FFu;
inline constexpr uint32_t SAMPLE_LUNA_MARK_COLOR = 0xFF4060FFu;
inline constexpr uint32_t SAMPLE_LAND_MARK_COLOR = 0xFFFF6040u;

// Adds icon 3 (the marker) to the icon list being built.
void AddSampleNameTagIcons(ResFileWriter& icons);
void WriteSampleNameTagPictures(const std::filesystem::path& root);
