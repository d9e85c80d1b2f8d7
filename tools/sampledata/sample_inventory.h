// The inventory window's pictures at their real sizes and in colours of
// their own, so a screenshot tells the frames, the second bag, the page
// buttons and the cell tints apart: the common frame, the four class
// frames, the second bag's frame, the page and fashion buttons, the five
// carrier pages and the two tints. Written after the loading screen's
// placeholders of the same names.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_INV_FRAME_COLOUR = 0xFF403020u;       // iven2.tga
inline constexpr uint32_t SAMPLE_INV_CELL_COLOUR = 0xFF605040u;        // its cells
inline constexpr uint32_t SAMPLE_INV_CLASS_COLOUR = 0xFF203848u;       // c_iven1.tga and the others
inline constexpr uint32_t SAMPLE_INV_SECOND_BAG_COLOUR = 0xFF482040u;  // iven_cash.tga
inline constexpr uint32_t SAMPLE_INV_SECOND_CELL_COLOUR = 0xFF683060u;
inline constexpr uint32_t SAMPLE_INV_CARRIER_COLOUR = 0xFF305020u;

void WriteSampleInventoryPictures(const std::filesystem::path& root);
