// What the card, rainbow, Jup and magic-stone merge windows share: the two
// input slots and the main slot of their spec, the material slot beside
// them, the pick of a common process material from the second bag, the
// main-bag pick and the drop on an input slot, the pair's words of the
// request and the merge mailbox's reset.
#pragma once

#include "windows/itemproc/item_proc_panel.h"

class BCInvBag;
class BCVoUnit;
struct CraftSlotsRecord;

// Two inputs and the main slot, one layout for the common editions; Kel's
// edition has its own input places when kelInputs is set, else the same.
void SetMergeSlots(ItemProcSpec* spec, bool kelInputs);

// The material slot's rectangle at the third picture's origin.
ItemProcRect MergeExtraSlotRect(const ItemProcPanel& window);

// A common process material of the second bag under the point becomes the
// held item (source 3). 0 when the point is on a second-bag cell but the
// player has no second bag, else 1.
int PickSecondBagMaterial(ItemProcPanel& window, BCVoUnit* player, int x, int y);

// A known main-bag item under the point that takes accepts becomes the held
// item (source 0, the held second value kept); elsewhere nothing changes.
void PickMainBagMergeItem(ItemProcPanel& window, BCInvBag* bag, int x, int y, bool (*takes)(int defId));

// The held item onto the input slot under the point, if any, and the hand
// empties; a single one in the bag leaves the other slot, so that it moves
// between the slots instead of filling both.
void DropMergeInput(ItemProcPanel& window, BCInvBag* bag, int x, int y);

// Words 0 to 7 of the request: the first input's id, cell and source in
// words 0, 2 and 4, the other's in 1, 3 and 5; words 6 and 7 are 0.
void FillMergePairRequest(const ItemProcPanel& window, int first, CraftSlotsRecord* request);

// g_mergeResult back to no result (under the panel-result lock once it
// exists), its code set to code when setCode.
void SetMergeMailbox(int code, bool setCode);
