// The placement tints the inventory and the warehouse draw under a held
// item: the blue or red picture stretched over a rectangle at 0.4 alpha,
// and an equipment table's slots with the tint under the mouse.
#pragma once

#include "windows/inventory/equip_slot_tables.h"

class BCImage;
class BCVoUnit;

// The tint picture (null: nothing) over the rectangle at the tint alpha.
void DrawTint(BCImage* tint, int left, int top, int width, int height);

// One table's slots: the tint under the mouse for a held item (blue where
// the player may wear it and it fits the slot), then each slot's worn item.
// wearer is the unit whose slots these are; player is not null. 0 when the
// held item's definition is not loaded (nothing more of the page is drawn).
int DrawSlotRows(const SlotHitRow rows[], int count, BCVoUnit* player, BCVoUnit* wearer);
