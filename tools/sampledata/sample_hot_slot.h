// The quick-slot bar's sample data: its body picture (wide enough for all
// eleven slots) and an overlay that lets the icons show through, and a
// scroll the demo character keeps on the bar: an item of class 15, used at
// once by its slot, with an icon of its own colour; and a healing potion
// (a potion id, class 14, stackable) that a slot or a right click drinks;
// and a blessing scroll (class 31) whose right click asks before it is used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr uint32_t SAMPLE_HOT_SLOT_BODY_COLOUR = 0xFF283038u;
inline constexpr int SAMPLE_HOT_SLOT_BODY_W = 490;
inline constexpr int SAMPLE_HOT_SLOT_BODY_H = 91;
inline constexpr int SAMPLE_HOT_SLOT_SCROLL = 46010;
inline constexpr uint32_t SAMPLE_HOT_SLOT_SCROLL_COLOUR = 0xFFE0D040u;
inline constexpr int SAMPLE_HOT_SLOT_POTION = 47701;
inline constexpr uint32_t SAMPLE_HOT_SLOT_POTION_COLOUR = 0xFFF080A0u;
inline constexpr int SAMPLE_BLESSING_SCROLL = 46011;
inline constexpr uint32_t SAMPLE_BLESSING_SCROLL_COLOUR = 0xFF8060E0u;

// Adds the scrolls' and the potion's records to the definition files.
void AddSampleHotSlotItems(std::vector<ResFileWriter>& files);
// Writes the pictures before the HUD picture table's grey stand-ins, which
// keep files that exist.
void WriteSampleHotSlotPictures(const std::filesystem::path& root);
