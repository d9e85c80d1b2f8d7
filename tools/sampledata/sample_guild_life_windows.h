// The pictures of the guild's life windows: the guild and alliance name
// boxes (their pictures' sizes are the boxes' sizes, centred on the screen)
// with their make button, and the war window's option row radio, in
// colours the running-client tests can find.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_GUILD_MAKE_COLOUR = 0xFF284830u;
inline constexpr uint32_t SAMPLE_ALLIANCE_MAKE_COLOUR = 0xFF283048u;
inline constexpr uint32_t SAMPLE_WAR_ROW_COLOUR = 0xFF503020u;

void WriteSampleGuildLifeWindowPictures(const std::filesystem::path& root);
