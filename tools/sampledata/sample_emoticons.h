// The emoticons' pictures: one 32 x 32 square of its own colour per
// emoticon of the table, so that the picker's buttons and the hot slot that
// holds one can be told apart on screen.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr int SAMPLE_EMOTICON_SIZE = 32;
// The colour of emoticon id (1 .. 16): red falls and blue rises with the id.
inline constexpr uint32_t SampleEmoticonColour(int id) {
  return 0xFF000000u | uint32_t(255 - 12 * id) << 16 | uint32_t(0x60) << 8 | uint32_t(12 * id);
}

void WriteSampleEmoticonPictures(const std::filesystem::path& root);
