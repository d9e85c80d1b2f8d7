// The inventory window's item-use requests: the use action of an item of the
// main bag (8005) or of the second bag (8016), with the item id and its cell,
// and the OK handlers of the item-use confirmation boxes that the window's
// right click opens. Each has the button-action shape so a message box or a
// window button can call it directly; the handlers close message box 0 after
// sending and answer 1, or 0 when they sent nothing.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr uint32_t UNIT_ACTION_USE_ITEM = 8005;
inline constexpr uint32_t UNIT_ACTION_USE_ITEM2 = 8016;

// The item whose confirmation box is open and its main-bag anchor, set by
// the right click before it opens the box.
extern int32_t g_iPendingUseItemId;
extern int32_t g_iPendingUseItemCell;

// Action 8005 (param1 item id, param2 cell). 1; 0 without a player unit.
int32_t RequestUseItem(intptr_t itemId, intptr_t cell, BCButton* button);
// Action 8016 (param1 item id, param2 cell), then the inventory window's
// pop-up closes. 1; 0 without a player unit.
int32_t RequestUseItem2(intptr_t itemId, intptr_t cell, BCButton* button);

// 8005 with (item id, anchor); OnUseItemOk2 is the group-use box's. Without
// a player unit nothing is sent and the box still closes.
int32_t OnUseItemOk(intptr_t itemId, intptr_t anchor, BCButton* button);
int32_t OnUseItemOk2(intptr_t itemId, intptr_t anchor, BCButton* button);
// 8016 with (item id, anchor), the same way.
int32_t OnUseSecondBagItemOk(intptr_t itemId, intptr_t anchor, BCButton* button);
int32_t OnUseSecondBagItemOk2(intptr_t itemId, intptr_t anchor, BCButton* button);
// Commands 1019 and 1020 (the boxes of items 49330 and 49329); they need
// the player's data.
int32_t OnItem49330Ok(intptr_t, intptr_t, BCButton* button);
int32_t OnItem49329Ok(intptr_t, intptr_t, BCButton* button);
// 8005 with the pending item.
int32_t OnUsePendingItemOk(intptr_t, intptr_t, BCButton* button);
// The paid use of the pending item: its service cost at the player's level
// (0 for group 47927A); too little money shows the cost box in place of the
// confirmation and sends nothing, else 8016 (secondBag set) or 8005. A
// pending item without a definition sends nothing.
int32_t OnUsePendingPaidItemOk(intptr_t secondBag, intptr_t, BCButton* button);
// 8005 with (item id, anchor); the gamble items 48333, 48386 and 49472 are
// refused with text 1817 while their use limit is reached, and hide the
// inventory either way.
int32_t OnUseLimitedItemOk(intptr_t itemId, intptr_t anchor, BCButton* button);

// The zones where item 49286 may not be used: 18, 24, 25, 26, 28, 30, 31,
// 35, 37, 38 and 42.
bool IsItem49286BlockedZone(int zone);
