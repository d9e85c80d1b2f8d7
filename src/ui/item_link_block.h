// The item links of one chat line: three records that the chat input makes
// when an item link is inserted. The windows that show lines only store and
// copy them; the chat input owns their layout.
#pragma once

#include <cstdint>

inline constexpr int ITEM_LINK_COUNT = 3;
inline constexpr int ITEM_LINK_RECORD_SIZE = 73;

struct ItemLinkBlock {
  uint8_t abyLinks[ITEM_LINK_COUNT][ITEM_LINK_RECORD_SIZE];
};
static_assert(sizeof(ItemLinkBlock) == ITEM_LINK_COUNT * ITEM_LINK_RECORD_SIZE, "three 73-byte link records");
