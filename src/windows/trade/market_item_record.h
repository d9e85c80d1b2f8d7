// The market's item record: 106 bytes, received whole from the server and
// kept whole by the list windows, which read its fields themselves.
#pragma once

#include <cstdint>

inline constexpr int MARKET_ITEM_RECORD_SIZE = 106;
inline constexpr int MARKET_NAME_SIZE = 17;

struct MarketItemRecord {
  uint8_t abyBytes[MARKET_ITEM_RECORD_SIZE];
};
static_assert(sizeof(MarketItemRecord) == MARKET_ITEM_RECORD_SIZE, "the market record is 106 bytes");
