// The cash shop's sample data: trade list 100 with 25 items on tab 0 (two
// pages, the 25th alone on the second) and a few on the other tabs, a
// pack item of two parts, each item with an icon of its own colour, and
// the shop's tab pictures. The companion frames are the inventory's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_CASH_LIST = 100;
inline constexpr int SAMPLE_CASH_FIRST_ITEM = 40960;
inline constexpr int SAMPLE_CASH_TAB0_ITEMS = 25;
inline constexpr int SAMPLE_CASH_PACK = 40990;
inline constexpr int SAMPLE_CASH_PACK_PART1 = 40991;
inline constexpr int SAMPLE_CASH_PACK_PART2 = 40992;
// Item k of tab 0 (0-based) costs (k + 1) x 1000.
inline constexpr int64_t SAMPLE_CASH_PRICE_STEP = 1000;
inline constexpr uint32_t SAMPLE_CASH_ICON_COLOUR = 0xFF30A0E0u;       // items 1 to 24
inline constexpr uint32_t SAMPLE_CASH_LAST_ICON_COLOUR = 0xFFE0A030u;  // the 25th
inline constexpr uint32_t SAMPLE_CASH_PACK_COLOUR = 0xFFA030E0u;
inline constexpr uint32_t SAMPLE_CASH_BODY_COLOUR = 0xFF183020u;  // cashshop.tga

void AddSampleCashShopItems(std::vector<ResFileWriter>& files);
void AddSampleCashShopTradeList(ResFileWriter& trade);
void WriteSampleCashShopPictures(const std::filesystem::path& root);
