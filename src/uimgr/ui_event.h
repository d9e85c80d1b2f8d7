// The UI event record: one fixed-size job the network thread (or a main-
// thread callback that must not change its own window) hands to the UI
// manager, which runs it in its next update. At most 20 wait; a further one
// is dropped without notice.
//
// The record never leaves the process, so the members that carry objects
// (`object`, and `a` of the kinds that pass a pointer) are pointer-wide; the
// rest keep the 32-bit fields and the 104-byte tail of the 136-byte original.
#pragma once

#include <cstdint>

inline constexpr int UI_EVENT_QUEUE_SIZE = 20;
// The 136 bytes of the original record, as the posters think of it.
inline constexpr int UI_EVENT_SIZE = 136;
// A name: 16 bytes and the terminator.
inline constexpr int UI_EVENT_NAME_SIZE = 17;
// The tail from name1 on: a text kind's text (103 bytes and the terminator),
// or name1, name2 and the 70-byte result record.
inline constexpr int UI_EVENT_TEXT_SIZE = 104;
inline constexpr int UI_EVENT_DATA_SIZE = 70;

enum UIEventKind {
  UIE_NPC_DIALOG_PAGE = 0,
  UIE_NPC_DIALOG_CLOSE = 1,
  UIE_NPC_DIALOG_OPEN = 2,
  UIE_TALK_WINDOW_OPEN = 3,
  UIE_TALK_WINDOW_CLOSE = 4,
  UIE_TALK_WINDOW_GONE = 5,
  UIE_TEXT594_BOX = 6,
  UIE_NPC_DIALOG_REOPEN = 7,
  UIE_NPC_DIALOG_RESTART = 8,
  UIE_CAMPAIGN_RESULT = 9,
  UIE_RESERVED10 = 10,
  UIE_RESERVED11 = 11,
  UIE_INGAME_MENU_MODE3 = 12,
  UIE_INGAME_MENU_MODE4 = 13,
  UIE_INGAME_MENU_MODE1 = 14,
  UIE_TEXT905_RESULT = 15,
  UIE_CAMPAIGN2_RESULT = 16,
  UIE_UNIT_STATE_SET = 17,
  UIE_TEXT951_RESULT = 18,
  UIE_EFFECT_ON_PLAYER = 19,
  UIE_INGAME_MENU_MODE5 = 20,
  UIE_ADAPTER_REPORT_REQUEST = 21,
  UIE_CONFIRM_ACTION5077 = 22,
  UIE_INGAME_MENU_MODE6 = 23,
  UIE_CASINO_OPEN = 24,
  UIE_LOTTO_OPEN = 25,
  UIE_NAME_REQUEST_REPLY = 26,
  UIE_RESERVED27 = 27,
  UIE_ACTION5083_REPLY = 28,
  UIE_CONSIGNMENT_LIST = 29,
  UIE_GAMBLE_STATE0 = 30,
  UIE_TEXT1325_BOX = 31,
  UIE_ITEM_PRICE_NOTICE = 32,
  UIE_ITEM_PRICE_NOTICE2 = 33,
  UIE_BLACKHOLE_INFO_OPEN = 34,
  UIE_EFFECT80029 = 35,
  UIE_TEXT1445_RESULT = 36,
  UIE_PLAY_SOUND = 37,
  UIE_PLAY_SOUND2 = 38,
  UIE_NONE = 39,
  UIE_BLACKHOLE_INFO_CLOSE = 40,
  UIE_TEXT1464_BOX = 41,
  UIE_INGAME_MENU_MODE7 = 42,
  UIE_ITEM30011_RESULT = 43,
  UIE_DEF_NAME_NOTICE = 44,
  UIE_DATE_NOTICE = 45,
  UIE_CHAT_BUFFER_EXPAND = 46,
  UIE_MARK_NAME_ADD = 47,
  UIE_MARK_NAME_REMOVE = 48,
  UIE_GAMBLE_RESULT = 49,
  UIE_BLACKHOLE_INFO_OPEN2 = 50,
  UIE_ITEM_NOTICE1669 = 51,
  UIE_RESULT501 = 52,
  UIE_RESULT1654 = 53,
  UIE_RESULT153 = 54,
  UIE_GUILD_INFO_RESULT = 55,
  UIE_GAMBLE_STATE1 = 56,
  UIE_RESULT434 = 57,
  UIE_CONFIRM_NAME1752 = 58,
  UIE_TEXT1763_NOTICE = 59,
  UIE_MAKE500_RESULT = 60,
  UIE_RESERVED61 = 61,
  UIE_RESULT126 = 62,
  UIE_MAKE500TO400_RESULT = 63,
  UIE_TEXT400_NOTICE = 64,
  UIE_CARD_TRADE_RESULT = 65,
  UIE_CHAT_BAN_ADDED = 66,
  UIE_CHAT_BAN_REMOVED = 67,
  UIE_CHAT_BAN_LIST = 68,
  UIE_ITEM_TRANSFER_NOTICE = 69,
  UIE_USE_ITEM = 70,
  UIE_GAMBLE_STATE2 = 71,
  UIE_HALL_OF_FAME_READY = 72,
  UIE_KIND_COUNT = 73,
};

struct UIEvent {
  int32_t kind;
  intptr_t object;  // the NPC page record of kind 0
  intptr_t a;       // a result, id, mode, or the object of kinds 2, 7, 8, 29
  int32_t b;        // kind 29 only
  int32_t c;
  int32_t d;  // not read
  int32_t e;
  int32_t f;  // not read
  // name1 (17 bytes), name2 (17 bytes), then the result record; a text kind
  // uses all 104 bytes as one text.
  char text[UI_EVENT_TEXT_SIZE];

  char* name1() { return text; }
  const char* name1() const { return text; }
  char* name2() { return text + UI_EVENT_NAME_SIZE; }
  const char* name2() const { return text + UI_EVENT_NAME_SIZE; }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(text + 2 * UI_EVENT_NAME_SIZE); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(text + 2 * UI_EVENT_NAME_SIZE); }
};
static_assert(2 * UI_EVENT_NAME_SIZE + UI_EVENT_DATA_SIZE == UI_EVENT_TEXT_SIZE,
              "name1, name2 and the result record fill the tail");
static_assert(8 * 4 + UI_EVENT_TEXT_SIZE == UI_EVENT_SIZE, "eight 32-bit fields and the tail make the record");

// Zeroes the record (every wrapper starts from a clean one).
UIEvent MakeUIEvent(int kind);
