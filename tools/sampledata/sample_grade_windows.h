// The grade windows' sample data: the make-500 main item (49135), a grade
// item at grade 400 whose next grade is a grade-500 item, icons of their own
// colours, the fast-change button and the grade chooser's picture; and three
// swimwear items for the swimwear exchange.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_MAKE500_MAIN = 49135;
inline constexpr int SAMPLE_GRADE_ITEM_400 = 46040, SAMPLE_GRADE_ITEM_500 = 46041;
inline constexpr uint32_t SAMPLE_MAKE500_MAIN_COLOUR = 0xFFE06020u;
inline constexpr uint32_t SAMPLE_GRADE_ITEM_COLOUR = 0xFF20A0E0u;
inline constexpr uint32_t SAMPLE_GRADE_CHOOSER_COLOUR = 0xFF506030u;
inline constexpr int SAMPLE_SWIMWEAR[3] = {40238, 40240, 40546};
inline constexpr uint32_t SAMPLE_SWIMWEAR_COLOUR = 0xFFF0E040u;

void AddSampleGradeWindowItems(std::vector<ResFileWriter>& files);
void WriteSampleGradeWindowPictures(const std::filesystem::path& root);
