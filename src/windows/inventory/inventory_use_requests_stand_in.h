// The inventory window's item-use requests.
//
// PLACEHOLDER until the inventory window's own requests land: each sends its
// unit action and nothing else (the second does not close the inventory's
// pop-up).
#pragma once

// Unit action 8005 (param1 the item id, param2 its main-bag cell); 0
// without a player unit.
int RequestUseItem(int itemId, int cell, int unused);
// Unit action 8016 (param1 the item id, param2 its second-bag cell).
int RequestUseItem2(int itemId, int cell, int unused);
