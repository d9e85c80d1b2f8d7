// What the creature windows read of the kind-14000 equipment page and of a
// bag cell: the worn items under a point, and the item covering a cell with
// the creature record of its anchor.
#pragma once

#include "rules/tables/item_value_set.h"

class BCInvBag;
class BCPanel;
class BCVoObject;
class BCVoUnit;

// The most equipment rows of that page.
inline constexpr int PAGE14000_MAX_HITS = 24;

// The worn items of every equipment row of the kind-14000 page (laid out at
// the window) under the point, in the page's order, and their slots;
// body-part rows are never taken. Answers how many were found.
int WornOnPage14000(const BCPanel* window, BCVoUnit* wearer, int x, int y, BCVoObject* items[PAGE14000_MAX_HITS],
                    int slots[PAGE14000_MAX_HITS]);

// The item covering (column, row) and its anchor's creature record: 1 when
// an item lies there with its anchor inside the bag.
int ReadBagCell(BCInvBag* bag, int column, int row, int* defId, int* anchor, CreatureRecord* creature);
