// The boss-list item (48363, used from the inventory or a hot slot): it
// asks the player to confirm and then opens the boss list window of the
// zone; in a zone without bosses it only says so.
#pragma once

#include <cstdint>

class BCButton;

inline constexpr int BOSS_LIST_ITEM_ID = 48363;

// The bag cell of the item being used, kept for the window's request; -1
// before the first use.
extern int g_iBossListItemSlot;

// With findSlot set the slot is the item's cell in the player's main bag,
// else in the second bag (neither: 0). Shows the question and answers 1; in
// a zone without boss entries shows the notice and answers 0.
int UseBossListItem(int itemId, int unused1, int slot, int unused2, int findSlot);
// The question's OK: closes the box and opens the zone's boss list. 1.
int32_t OnBossListItemOk(intptr_t, intptr_t, BCButton*);
