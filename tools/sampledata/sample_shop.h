// The NPC shop's sample data: the remote shop's goods (NPC 18400, six
// pages, 37 goods on the first so that it has two pages), the remote-shop
// pass, a potion stack and two swords the demo character carries, each
// with an icon of its own colour, and the shop's tab pictures; and the
// scroll that the walk to a friend's zone asks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_SHOP_NPC = 18400;
inline constexpr int SAMPLE_SHOP_PASS = 47796;
inline constexpr int SAMPLE_SHOP_POTION = 40950;
inline constexpr int SAMPLE_SHOP_SWORD = 40951;
inline constexpr int SAMPLE_SHOP_TAB0_GOODS = 37;
inline constexpr uint32_t SAMPLE_SHOP_PASS_COLOUR = 0xFF40C0D0u;
inline constexpr uint32_t SAMPLE_SHOP_POTION_COLOUR = 0xFFE03030u;
inline constexpr uint32_t SAMPLE_SHOP_SWORD_COLOUR = 0xFFC0C0C8u;
inline constexpr int SAMPLE_FRIEND_SCROLL = 49264;
inline constexpr uint32_t SAMPLE_FRIEND_SCROLL_COLOUR = 0xFFD0B070u;

// The shared picture of the money and count boxes
// (".\img\inter\common\money_input.dds"): a framed box with a dark field
// where the box's input sits (its text from (20, 23)), above the row of
// the Max (105, 49), OK (131, 49) and cancel (157, 49) buttons.
inline constexpr int SAMPLE_MONEY_BOX_W = 186, SAMPLE_MONEY_BOX_H = 74;
inline constexpr uint32_t SAMPLE_MONEY_BOX_COLOUR = 0xFF34485Cu;
inline constexpr uint32_t SAMPLE_MONEY_FIELD_COLOUR = 0xFF101820u;
inline constexpr int SAMPLE_MONEY_FIELD_LEFT = 16, SAMPLE_MONEY_FIELD_TOP = 19;
inline constexpr int SAMPLE_MONEY_FIELD_RIGHT = 126, SAMPLE_MONEY_FIELD_BOTTOM = 40;

// Adds the pass, the potion, the sword and the scroll to the definition files.
void AddSampleShopItems(std::vector<ResFileWriter>& files);
// Adds NPC 18400's six pages to the trade list.
void AddSampleShopTradeLists(ResFileWriter& trade);
void WriteSampleShopPictures(const std::filesystem::path& root);
