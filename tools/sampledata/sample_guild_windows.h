// The pictures of the guild information window and its board pop-ups: the
// window's body (512 square, so that its rows and the board lie on it),
// the writer's and the reader's bodies, and the write, upgrade, delete and
// rewrite buttons, in colours the running-client tests look for at fixed
// pixels.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_GUILD_BODY_COLOUR = 0xFF203828u;
inline constexpr uint32_t SAMPLE_GUILD_WRITER_COLOUR = 0xFF302838u;
inline constexpr uint32_t SAMPLE_GUILD_READER_COLOUR = 0xFF383020u;

// Written after the game windows' pictures: the guild body replaces theirs.
void WriteSampleGuildWindowPictures(const std::filesystem::path& root);
