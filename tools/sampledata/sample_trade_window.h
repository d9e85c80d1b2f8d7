// The trade window's pictures at their real sizes and in colours of their
// own, so a screenshot tells the two offer halves and their cells apart:
// the partner's half and the own half (240 by 232, the 8 by 4 cells from
// (17, 51), the name strip, the money row) and the money button.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_TRADE_MY_HALF_COLOUR = 0xFF203858u;     // p2p_my_player.tga
inline constexpr uint32_t SAMPLE_TRADE_OTHER_HALF_COLOUR = 0xFF582838u;  // p2p_other_player.tga
inline constexpr uint32_t SAMPLE_TRADE_CELL_COLOUR = 0xFF607080u;        // both halves' cells

void WriteSampleTradeWindowPictures(const std::filesystem::path& root);
