// The item-slot painters: every window that shows items in cells or slots
// draws them through these, so an item looks the same everywhere - its icon
// centred in its slot or anchored in its grid cell, the expiry marker, the
// almost-worn-out marker, a carried creature's icon in place of the item's,
// and the stack count on a dark patch. Also the item id behind a cell and
// the item link into the chat line. Main thread only.
//
// Every cell and slot index is checked before use: a main-bag cell outside
// 0..143, a second-bag cell outside 0..23, an equipment slot outside 0..22
// or a body-part slot outside 0..10 finds nothing and draws nothing.
#pragma once

#include <cstdint>

class BCImage;
class BCPanel;
class BCVoObjectDef;
class BCVoUnit;

inline constexpr int ITEM_CELL_PIXELS = 25;  // one grid cell; the pitch is 26
inline constexpr int ITEM_GRID_PITCH = 26;
inline constexpr int INV_GRID_COLUMNS = 8;
inline constexpr int INV_GRID_ROWS = 18;
inline constexpr int COMPANION_GRID_ROWS = 3;

// The bags' cell edges are the layout block's: the main bag's grid13
// (relative to the point given) and the second bag's grid14
// (uimgr/ui_layout.h).

// One row of a window's equipment-page table (inclusive rectangle).
struct EquipSlotRect {
  uint8_t bySource;  // 1 a worn equipment slot, else a worn body-part slot
  int32_t iUnused;
  int32_t iLeft, iTop, iRight, iBottom;
  int32_t iSlot;  // 0..22 equipment, 0..10 body parts
};

// Where GetItemIdAt and InsertItemLinkToChat look.
enum ItemSource : int {
  ITEM_SOURCE_MAIN_BAG = 0,
  ITEM_SOURCE_SECOND_BAG = 1,
  ITEM_SOURCE_EQUIP = 2,
  ITEM_SOURCE_BODY_PART = 3,
  ITEM_SOURCE_COMPANION_EQUIP = 4,
  ITEM_SOURCE_COMPANION_BODY_PART = 5,
};

inline constexpr uint32_t STACK_COUNT_GREEN = 0xFF00FF00;
inline constexpr uint32_t STACK_COUNT_WHITE = 0xFFFFFFFF;
inline constexpr int STACK_COUNT_GREEN_BELOW = 10000;

// Green below 10000, else white.
uint32_t GetStackCountColor(int count);
// Used-up durability x 100 / maximum > 94 (integer division); never with a
// maximum of 0 or less.
bool IsAlmostWornOutValues(int wear, int maxDurability);

// Where a picture sits when centred in a w x h slot as an item of cellsWide x
// cellsHigh cells (integer divisions).
void ItemCellsOrigin(int x, int y, int w, int h, int cellsWide, int cellsHigh, int* outX, int* outY);

// 0 without a definition or icon. natural: centred on the icon's own size,
// else on the item's size in cells.
int DrawItemIcon(BCVoObjectDef* def, int x, int y, int w, int h, int bodyType, int natural);
void DrawIconInCells(BCImage* picture, int x, int y, int w, int h, int cellsWide, int cellsHigh);
// rowCount is the number of rows in the table: the second slot of a
// two-slot item (row index + 1) is drawn only when the table holds it.
int DrawEquipSlotItem(const EquipSlotRect table[], int rowCount, BCVoUnit* unit, int index, int bodyType);
void DrawEquipSlotMarker(const EquipSlotRect table[], int rowCount, BCVoUnit* unit, int index, int bodyType);

void DrawInvBagItems(BCPanel* window, int x, int y);
void DrawInvBagItemsBatched(BCPanel* window, int x, int y);
void DrawCompanionBagItems(BCPanel* window, int x, int y);
void DrawCompanionBagItemsBatched(BCPanel* window, int x, int y);

// The item definition id behind a cell or slot, 0 when none (see ItemSource).
int GetItemIdAt(BCVoUnit* unit, int index, int source);
// Puts a link to that item into the chat line: 1, or 0 for nation 0 and
// when there is no item.
int InsertItemLinkToChat(BCVoUnit* unit, int index, int source);
