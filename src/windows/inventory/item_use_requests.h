// The inventory window's item-use requests: the use action of an item of the
// main bag (8005) or of the second bag (8016), with the item id and its cell.
// Each has the button-action shape so a message box or a window button can
// call it directly.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr uint32_t UNIT_ACTION_USE_ITEM = 8005;
inline constexpr uint32_t UNIT_ACTION_USE_ITEM2 = 8016;

// Action 8005 (param1 item id, param2 cell). 1; 0 without a player unit.
int32_t RequestUseItem(intptr_t itemId, intptr_t cell, BCButton* button);
// Action 8016 (param1 item id, param2 cell), then the inventory window's
// pop-up closes. 1; 0 without a player unit.
int32_t RequestUseItem2(intptr_t itemId, intptr_t cell, BCButton* button);

// The yes answers of the item-use question: the same actions, then message
// box 0 closes. 1; 0 without a player unit (the box still closes).
int32_t OnInvItemUseYes(intptr_t itemId, intptr_t cell, BCButton* button);
int32_t OnInvItemUseYes2(intptr_t itemId, intptr_t cell, BCButton* button);
