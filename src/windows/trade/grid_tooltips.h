// The item descriptions that every window showing a copy of the player's
// bags gives under the pointer: the main-bag grid, the second-bag grid and
// the window's input slots. They only read: no window, bag or unit changes.
#pragma once

#include <cstdint>

class BCPanel;
class BCVoObject;
class BCVoObjectDef;
class BCVoUnitDef;
struct ItemSlotRecord;

// The main bag's item under (mouseX, mouseY), its box at the centre of the
// item's top-left cell; origin is the screen position of the window's
// main-bag grid. mode is the item box mode the window wants (2 while the
// repair mode is on, whatever the window asks).
void ShowInvGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode);
// The same for the second bag; its bonuses beyond the caps are not shown.
void ShowBagGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode);
// The item of every input slot (0 .. slotCount - 1, in order) under the
// pointer, wherever it lies: a main-bag cell, the player's or the
// companion's worn items. The box is at the pointer, mode 0. The second and
// third arguments are not read.
void ShowPanelSlotTooltip(BCPanel* panel, int, int, int mouseX, int mouseY, int slotCount);
// One record's item at the pointer, read where the record's source names
// it: the main bag, the second bag, the player's or the companion's worn
// items.
void ShowSlotRecordTooltip(const ItemSlotRecord& slot, int mouseX, int mouseY);

// The screen point of a main- or second-bag cell's box: its centre, from
// the layout table's cell edges (the main bag's grid13, the second bag's
// grid14), as the bags are drawn.
int GridCellCentreX(int originX, int column, bool secondBag);
int GridCellCentreY(int originY, int row, bool secondBag);

// The two box painters the functions above call; tests swap in recorders.
struct GridTooltipSinks {
  void (*pfnShowItem)(int x, int y, BCVoObjectDef* itemDef, int mode, int count, BCVoObject* item, int attackPlus,
                      int defencePlus, int levelReduction, const uint8_t* options, int wear, int timeValue, int grade,
                      int reserved, int expiryTime, int expiryKind, int attackLevel, int defenceLevel);
  void (*pfnShowCreature)(int x, int y, BCVoUnitDef* creature, int hp, int mp, int level, int64_t exp, int showPrice,
                          int defence, int maxHp);
};
// Defaults to ShowItemTooltip and ShowSohwansuItemTooltip.
extern GridTooltipSinks g_gridTooltipSinks;
