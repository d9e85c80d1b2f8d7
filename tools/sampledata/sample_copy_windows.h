// The copy windows' sample data: the jewel-copy pass (item 49736, whose
// use opens the copy-jewel window in its item-use mode) with an icon of its
// own colour, and the move button the three copy windows share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_JEWEL_COPY_PASS = 49736;
inline constexpr uint32_t SAMPLE_JEWEL_COPY_PASS_COLOUR = 0xFFD040A0u;
inline constexpr uint32_t SAMPLE_COPY_MOVE_BUTTON_COLOUR = 0xFF30A060u;

// Adds the pass to the definition files.
void AddSampleCopyWindowItems(std::vector<ResFileWriter>& files);
void WriteSampleCopyWindowPictures(const std::filesystem::path& root);
