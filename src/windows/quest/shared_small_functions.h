// Small free functions that sit beside the quest and dialog windows but
// serve other subsystems: a zone and a status predicate, the quick-slot
// bar's page switching and button callbacks, a search of the player's two
// bags and the clearing of the name-list record. Main thread only.
#pragma once

#include <cstdint>

class BCButton;

// True for the Charon land zones 29, 33 and 43.
bool IsCharonLandZone(int zone);

// True while the player's unit may not use the gamble items 48333, 48386
// and 49472: both status-4 bits 0x80 and 0x100 set, the amount of 0x80 at
// least 840, that of 0x100 at least 400 and more than 10 left on 0x80's
// timer. False without a player unit.
bool IsItemUseBlockedByStatus();

// The first 32-bit value of the current quick-slot page's record.
int32_t GetCurrentHotSlotPageValue();
// Button callbacks of the quick-slot bar's page buttons: the next or the
// previous page (wrapping between 0 and 3), then the bar, when it exists,
// is reopened to show it. Both answer 1.
int32_t HotSlotPageNext(intptr_t, intptr_t, BCButton*);
int32_t HotSlotPagePrev(intptr_t, intptr_t, BCButton*);
// Button callbacks handing (a, b) to the bar's SetDragSource and
// UseHotSlotAt through the window table; 1.
int32_t OnHotSlotDragButton(intptr_t a, intptr_t b, BCButton*);
int32_t OnHotSlotUseButton(intptr_t a, intptr_t b, BCButton*);

// Looks for the item in the player's main bag and then in the second bag:
// true with *cell the item's anchor and *bag 0 (main) or 1 (second); false
// with -1 and 1 when in neither. False, leaving the outputs, without a
// player unit or its bags, or for item id 0 (which would match an empty
// cell).
bool FindItemInPlayerBags(int itemId, int* cell, int* bag);

// The record of eight names that a server message then fills (163 bytes):
// clears its first two bytes, the first byte of each 17-byte name slot from
// byte 18 on, the eight bytes at 154 and the byte at 162. Answers record.
inline constexpr int NAME_LIST_RECORD_SIZE = 163;
uint8_t* ClearNameListRecord(uint8_t* record);
