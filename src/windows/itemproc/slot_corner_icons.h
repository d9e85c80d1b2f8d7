// The merge windows draw their slots' icons at the slots' top-left corners
// at the icon's own size, where the item-processing base centres them.
#pragma once

#include "rules/item_slot_record.h"
#include "windows/itemproc/item_proc_panel.h"

// The icon of the slot's item for the body type, blended, at (x, y);
// nothing for an empty slot or an unknown item.
void DrawSlotIconAt(const ItemSlotRecord& slot, int x, int y, int bodyType);

// The base's drawing with the held, main and first two input slots left
// out, then their icons at the corners: the held one at the pointer first,
// then the main slot, the window's extra slot and the two inputs.
void DrawWithCornerIcons(ItemProcPanel& window, const ItemSlotRecord& extra, const ItemProcRect& rcExtra, int bodyType);
