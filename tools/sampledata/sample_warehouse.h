// The warehouse window's pictures at their real sizes and in colours of
// their own, so a screenshot tells the page, its cells and the tabs apart:
// the page picture with its 8 by 18 cells from (13, 71), the nine page
// tabs, the password box, the count box's Max button; and the items the warehouse is reached with and
// opens its upper pages with, each with an icon of its own colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr uint32_t SAMPLE_CHANGO_PAGE_COLOUR = 0xFF284830u;      // chango0.tga
inline constexpr uint32_t SAMPLE_CHANGO_CELL_COLOUR = 0xFF487058u;      // its cells
inline constexpr uint32_t SAMPLE_CHANGO_TAB_COLOUR = 0xFF886030u;       // 1but .. 9but
inline constexpr uint32_t SAMPLE_CHANGO_PASSWORD_COLOUR = 0xFF303068u;  // chango_pwd.tga

// The remote warehouse pass (opens at once) and the warehouse ticket (asks
// first and is used up).
inline constexpr int SAMPLE_CHANGO_PASS = 49492;
inline constexpr int SAMPLE_CHANGO_TICKET = 47706;
inline constexpr uint32_t SAMPLE_CHANGO_PASS_COLOUR = 0xFFD0D040u;
inline constexpr uint32_t SAMPLE_CHANGO_TICKET_COLOUR = 0xFFD080C0u;
inline constexpr uint32_t SAMPLE_CHANGO_KEY_COLOUR = 0xFF90A0F0u;
inline constexpr int SAMPLE_CHANGO_BOUND_14000 = 47879;
inline constexpr uint32_t SAMPLE_CHANGO_BOUND_COLOUR = 0xFFB04040u;

void WriteSampleWarehousePictures(const std::filesystem::path& root);
// Adds the pass, the ticket and the six page keys to the definition files.
void AddSampleWarehouseItems(std::vector<ResFileWriter>& files);
