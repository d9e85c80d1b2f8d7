// The option window's three pages with a light box at every choice, its
// check mark, the in-game main menu with its buttons and the ranking
// pictures of the result screens. Fixed colours, so that the end-to-end and
// pixel tests can find them.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr int SAMPLE_OPTION_PAGE_WIDTH = 540;
inline constexpr int SAMPLE_OPTION_PAGE_HEIGHT = 600;
inline constexpr uint32_t SAMPLE_OPTION_PAGE_COLOUR = 0xFF283848u;
inline constexpr uint32_t SAMPLE_OPTION_BOX_COLOUR = 0xFFB0B0B0u;
inline constexpr int SAMPLE_OPTION_CHECK_SIZE = 13;
inline constexpr uint32_t SAMPLE_OPTION_CHECK_COLOUR = 0xFF20E020u;
inline constexpr int SAMPLE_MAIN_MENU_WIDTH = 200;
inline constexpr int SAMPLE_MAIN_MENU_HEIGHT = 230;
inline constexpr uint32_t SAMPLE_MAIN_MENU_COLOUR = 0xFF503070u;
inline constexpr uint32_t SAMPLE_MAIN_BUTTON_COLOUR = 0xFFC09030u;

void WriteSampleOptionPages(const std::filesystem::path& root);
