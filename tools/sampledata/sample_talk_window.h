// The whisper window's background (talk_1to1.tga): a framed body with a
// darker title strip where the partner's name and the drag strip lie.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr int SAMPLE_TALK_WIDTH = 380, SAMPLE_TALK_HEIGHT = 300;
inline constexpr uint32_t SAMPLE_TALK_BODY_COLOUR = 0xFF283848u;
inline constexpr uint32_t SAMPLE_TALK_STRIP_COLOUR = 0xFF182430u;

void WriteSampleTalkWindowPictures(const std::filesystem::path& root);
