// The count box before a special item is used: which OK action an item
// takes, the fees and the time rule, and the actions that send the use
// (8029) or the money-note exchange (7067).
//
// Every OK action reads the count typed into the number box (box 23 of the
// UI manager). Nothing happens without the player's unit and its persistent
// data or for a count of 0 or less; a refusal shows its text and keeps the
// box open; a sent request closes it. Counts times fees and times 3600 are
// 64-bit products (saturating, so no typed count can wrap them).
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr uint32_t UNIT_ACTION_USE_COUNTED_ITEM = 8029;
inline constexpr uint32_t UNIT_ACTION_MONEY_NOTE_EXCHANGE = 7067;

// Texts: too few items; too little money; too little time left (the timed
// family, 48332, 49591).
inline constexpr int ITEM_USE_TEXT_TOO_FEW = 816;
inline constexpr int ITEM_USE_TEXT_NO_MONEY = 12;
inline constexpr int ITEM_USE_TEXT_NO_TIME = 1797;
inline constexpr int ITEM_USE_TEXT_NO_TIME_48332 = 1738;
inline constexpr int ITEM_USE_TEXT_NO_TIME_49591 = 1739;

// The fixed fee per unit of the fixed-fee family.
inline constexpr int64_t ITEM_USE_FIXED_FEE = 200000000;

// Fee per unit: 48375, 49734 2,000,000,000; 49547-49549, 49983 200,000,000;
// 49563 3,000,000,000; 49720 4,000,000,000; others 1,000,000,000,000.
int64_t GetItemUseFeePerUnit(int itemId);
// 48473 1,400,000,000; 49722 200,000,000; others 10,000,000,000.
int64_t GetMoneyNoteExchangeFee(int itemId);

bool IsTimedUseItemId(int itemId);   // 48375, 49563, 49720, 49734
bool IsItemGroup49460A(int itemId);  // 49460-49463
bool IsItemGroup49547(int itemId);   // 49547-49549, 49983
bool IsItemGroup48393(int itemId);   // 48393-48396

// The OK action an item's count box takes, and the first argument it
// gets (the item id, or 0 for the four actions that know their item);
// null for an item that takes no count box.
UIButtonCallback GetItemUseConfirmAction(int itemId, intptr_t* outArg1);
// Opens the number box with the item's OK action on OK and Enter (Cancel
// only closes it); an item with no action opens nothing. Always 1.
int OpenItemUseConfirmBox(int itemId);

// Plain: count check, then 8029.
int32_t ConfirmUseItem48390(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem48391(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem48392(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItemGroup48477(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem49799(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItemGroup49460(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItemGroup48393(intptr_t itemId, intptr_t, BCButton*);
// Fixed fee: count check, count x 200,000,000 money, then 8029.
int32_t ConfirmUseItem49286(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem49287(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem49546(intptr_t itemId, intptr_t, BCButton*);
int32_t ConfirmUseItem49970(intptr_t itemId, intptr_t, BCButton*);
// Table fee: count check, count x GetItemUseFeePerUnit money, then 8029.
int32_t ConfirmUseItemGroup49547(intptr_t itemId, intptr_t, BCButton*);
// Timed: the count is hours; the item's time left must cover count x 3600
// seconds (text 1797), then the table-fee money check, then 8029.
int32_t ConfirmUseTimedItem(intptr_t itemId, intptr_t, BCButton*);
// The four actions that know their item (their argument is ignored): the
// timed 48332 (fee 2,000,000,000 an hour, text 1738) and 49591
// (1,000,000,000, text 1739), the counted 49795 and 49796.
int32_t OnUseTimeItem48332Ok(intptr_t, intptr_t, BCButton*);
int32_t OnUseTimeItem49591Ok(intptr_t, intptr_t, BCButton*);
int32_t OnUseCountItem49795Ok(intptr_t, intptr_t, BCButton*);
int32_t OnUseCountItem49796Ok(intptr_t, intptr_t, BCButton*);
// Only 48473 and 49722: count check, count x GetMoneyNoteExchangeFee
// money, then 7067 (param1 item, param2 count); the box closes.
int32_t ConfirmMoneyNoteExchange(intptr_t itemId, intptr_t, BCButton*);
