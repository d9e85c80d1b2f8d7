// The yes answers of the item-use question asked while Ctrl is held: they
// open the item-value box (input box 24) for the item and its cell, in mode
// 0 for the main bag and 1 for the second, then close message box 0.
#pragma once

#include <cstdint>

class BCButton;

int32_t OnItemUseYes(intptr_t itemId, intptr_t cell, BCButton* button);
int32_t OnItemUseYes2(intptr_t itemId, intptr_t cell, BCButton* button);
