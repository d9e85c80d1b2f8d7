// The wire records of the item-processing, card and seasonal exchange
// requests, each laid out once. Every record is a row of little-endian
// 32-bit words with no padding; PackWords writes one into a body in wire
// order whatever the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/util/craft_slots_record.h"
#include "platform/system/little_endian.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/requests/item_slot_record.h"

// One slot as a request carries it: item id, cell, source widened to a
// word. An empty slot is three zero words.
struct ItemSlotTriple {
  uint32_t uItemId = 0;
  uint32_t uCell = 0;
  uint32_t uSource = 0;
};
static_assert(sizeof(ItemSlotTriple) == 12);
static_assert(offsetof(ItemSlotTriple, uCell) == 4 && offsetof(ItemSlotTriple, uSource) == 8);

// The triple of a window slot; an empty or missing slot sends zeros.
inline ItemSlotTriple MakeSlotTriple(const ItemSlotRecord* slot) {
  if (!slot || !slot->iItemId) return {};
  return {uint32_t(slot->iItemId), uint32_t(slot->iCell), slot->bySource};
}

// The creature windows' body: slots A, B and C.
struct ThreeSlotBody {
  ItemSlotTriple a;
  ItemSlotTriple b;
  ItemSlotTriple c;
};
static_assert(sizeof(ThreeSlotBody) == 36);
static_assert(offsetof(ThreeSlotBody, b) == 12 && offsetof(ThreeSlotBody, c) == 24);

// The conversion and make windows' body: the main slot, input slot 0 and
// the window's extra value.
struct TwoSlotBody {
  ItemSlotTriple main;
  ItemSlotTriple input;
  uint32_t uExtra = 0;
};
static_assert(sizeof(TwoSlotBody) == 28);
static_assert(offsetof(TwoSlotBody, input) == 12 && offsetof(TwoSlotBody, uExtra) == 24);

// The copy, merge and single-item requests: three triples and an extra
// word. A single-item request fills only the middle one; the splits put
// their count at offset 28, the cell word of the last triple.
struct ItemSlotRequest {
  ItemSlotTriple main;
  ItemSlotTriple input0;
  ItemSlotTriple input1;
  uint32_t uExtra = 0;
};
static_assert(sizeof(ItemSlotRequest) == 40);
static_assert(offsetof(ItemSlotRequest, input0) == 12 && offsetof(ItemSlotRequest, input1) == 24);
static_assert(offsetof(ItemSlotRequest, uExtra) == 36);
// Where the split requests carry their count.
inline constexpr size_t ITEM_SLOT_REQUEST_COUNT_OFFSET = 28;
static_assert(offsetof(ItemSlotRequest, input1.uCell) == ITEM_SLOT_REQUEST_COUNT_OFFSET);

// The card trade, rainbow-Dal exchange and card-collection body is the
// item batch record: a kind word and forty values.
using CardTradeRequest = ItemBatchRequest;
static_assert(sizeof(CardTradeRequest) == 164);
inline constexpr size_t CARD_TRADE_ITEM_OFFSET = 4;
inline constexpr size_t CARD_TRADE_CELL_OFFSET = 44;
inline constexpr size_t CARD_TRADE_BUNDLE_COUNT_OFFSET = 124;
inline constexpr size_t CARD_TRADE_DAL_COUNT_OFFSET = 128;
static_assert(offsetof(CardTradeRequest, aiValues) == CARD_TRADE_ITEM_OFFSET);
// The value index of a byte offset of the record.
inline constexpr int CardTradeValue(size_t offset) { return int((offset - CARD_TRADE_ITEM_OFFSET) / 4); }
static_assert(CardTradeValue(CARD_TRADE_CELL_OFFSET) == 10 && CardTradeValue(CARD_TRADE_DAL_COUNT_OFFSET) == 31);

// The card-merge and rainbow-merge body: the nine crafting words, the count
// at offset 24 and the extra value at offset 32.
static_assert(sizeof(CraftSlotsRecord) == 36);
inline constexpr int CRAFT_SLOTS_COUNT_WORD = 6;
inline constexpr int CRAFT_SLOTS_EXTRA_WORD = 8;

// The card set and seasonal exchange body: sixteen words, the first item id
// in word 0 (the card set's four items in words 0 to 3).
inline constexpr int EVENT_EXCHANGE_WORDS = 16;
struct EventExchangeRequest {
  uint32_t auWords[EVENT_EXCHANGE_WORDS] = {};
};
static_assert(sizeof(EventExchangeRequest) == 64);

// Writes a record of 32-bit words into out (sizeof(record) bytes) in wire
// order.
template <typename Record>
void PackWords(const Record& record, uint8_t* out) {
  static_assert(sizeof(Record) % 4 == 0, "a request record is whole words");
  const auto* words = reinterpret_cast<const uint32_t*>(&record);
  for (size_t i = 0; i < sizeof(Record) / 4; ++i) StoreU32(out + 4 * i, words[i]);
}
