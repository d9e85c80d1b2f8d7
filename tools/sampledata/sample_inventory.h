// The inventory window's pictures at their real sizes and in colours of
// their own, so a screenshot tells the frames, the second bag, the page
// buttons and the cell tints apart: the common frame, the four class
// frames, the second bag's frame, the page and fashion buttons, the five
// carrier pages and the two tints. Written after the loading screen's
// placeholders of the same names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr uint32_t SAMPLE_INV_FRAME_COLOUR = 0xFF403020u;       // iven2.tga
inline constexpr uint32_t SAMPLE_INV_CELL_COLOUR = 0xFF605040u;        // its cells
inline constexpr uint32_t SAMPLE_INV_CLASS_COLOUR = 0xFF203848u;       // c_iven1.tga and the others
inline constexpr uint32_t SAMPLE_INV_SECOND_BAG_COLOUR = 0xFF482040u;  // iven_cash.tga
inline constexpr uint32_t SAMPLE_INV_SECOND_CELL_COLOUR = 0xFF683060u;
inline constexpr uint32_t SAMPLE_INV_CARRIER_COLOUR = 0xFF305020u;

// The demo character's items: a sword (equipment slot 0, 1 by 3 cells), a
// breastplate (slot 3, 2 by 2) and a gem (1 by 1), each with an icon of
// its own colour.
inline constexpr int SAMPLE_INV_SWORD = 46001;
inline constexpr int SAMPLE_INV_ARMOUR = 46002;
inline constexpr int SAMPLE_INV_GEM = 46003;
inline constexpr uint32_t SAMPLE_INV_SWORD_COLOUR = 0xFFE06020u;
inline constexpr uint32_t SAMPLE_INV_ARMOUR_COLOUR = 0xFF40C060u;
inline constexpr uint32_t SAMPLE_INV_GEM_COLOUR = 0xFF20C0E0u;

// The status effect of bit 0x1 of the first status word (42225), with a
// 32 by 32 icon of its own colour, and the special effect a unit starts
// with it (83085).
inline constexpr int SAMPLE_STATUS_EFFECT = 42225;
inline constexpr int SAMPLE_STATUS_EFFECT_SFX = 83085;
inline constexpr const char* SAMPLE_STATUS_EFFECT_ICON = "eff_bless";
inline constexpr uint32_t SAMPLE_STATUS_EFFECT_COLOUR = 0xFFC020E0u;

void WriteSampleInventoryPictures(const std::filesystem::path& root);
// Adds the items' equipment records to the definition files (by file index).
void AddSampleInventoryItems(std::vector<ResFileWriter>& files);
