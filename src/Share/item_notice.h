// The system chat lines that tell the player about an item that reached
// them: a count or durability notice, an option notice and another
// player's option notice (the three server notices), and the bag notice of
// the player's unit (BCVoUnit::AddBagItemNotice). Each line is built from
// the item's definition, texts of the main text list and the event's
// numbers, in the word order of the edition (g_iNationCode), and queued with
// its colour through AddSystemChatMsgColor.
//
// They look definitions up through GetDef, which makes a definition on
// first use without a lock, so they are main-thread functions: the server
// notice's handler hands the raw notice over to the main thread (debug
// builds assert it).
#pragma once

#include <cstdint>

inline constexpr int ITEM_NOTICE_LINE_SIZE = 1024;  // the line and its zero
inline constexpr int ITEM_NOTICE_PIECE_SIZE = 256;  // one option piece and its zero
inline constexpr int ITEM_NOTICE_NAME_MAX = 16;     // the other player's name
inline constexpr int ITEM_NOTICE_FIRST_OPTION = 3;
inline constexpr int ITEM_NOTICE_LAST_OPTION = 22;
inline constexpr int ITEM_NOTICE_SOUND_ID = 92001;
inline constexpr uint32_t ITEM_NOTICE_RARE_COLOUR = 0xFFC68CD3u;
inline constexpr uint32_t ITEM_NOTICE_COUNT_COLOUR = 0xFFFFFFFFu;
inline constexpr uint32_t ITEM_NOTICE_BAG_COLOUR = 0xFFE1E1E1u;

// Server notice 14: an item and its count (stackable), its used durability
// (class 12) or nothing (any other item).
void AddItemCountNotice(int itemId, int value);
// Server notice 15: an item with its 23 option bytes (null: none).
void AddItemOptionNotice(int itemId, const uint8_t* options);
// Server notice 43: another player's item with its options; the name is
// read up to 16 bytes. Nothing in edition 3.
void AddPlayerItemOptionNotice(const char* playerName, int itemId, const uint8_t* options);

// The head of a count or bag notice of the item: out holds the line (cut on
// a character boundary to fit). bagOptions: the bag notice's option bytes of
// an item that is neither stackable nor of class 12 (null for the count
// notice, or for a bag cell that names none). 0 when the item has no
// definition.
int ComposeItemCountLine(int itemId, int value, int bagNotice, const uint8_t* bagOptions, char* out);
// The rare colour for the Dal, rainbow and 48325/48326 families, else other.
uint32_t GetItemNoticeColour(int itemId, uint32_t other);
