// The equipment pages' slot tables: for each player kind and each carrier
// family, the rows of page 0 (the equipment page) and page 1 (the fashion
// page), built on the caller's stack from the layout block's rectangles
// (uimgr/ui_layout.h) shifted to the page origin. The inventory's drawing,
// input and tooltips read the same rows, and the other windows that show an
// equipment page build theirs from the same blocks.
#pragma once

#include <cstdint>

#include "ui/item_slot_painters.h"

// A row's slot kind; 0 ends a table.
enum SlotHitKind : uint8_t {
  SLOT_HIT_END = 0,
  SLOT_HIT_EQUIP = 1,
  SLOT_HIT_BODY = 2,
};

// One row: kind, hit test, inclusive rectangle and slot, and the text ids
// the tooltips show for the slot's name (the alternate only on the
// horse-or-tiger carrier page, for a tiger).
struct SlotHitRow {
  uint8_t byKind = SLOT_HIT_END;
  int (*pfnHitTest)(int left, int top, int right, int bottom, int x, int y) = nullptr;
  int32_t iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
  int32_t iSlot = 0;
  int32_t iTextId = 0;
  int32_t iAltTextId = 0;
  int HitTest(int x, int y) const { return pfnHitTest && pfnHitTest(iLeft, iTop, iRight, iBottom, x, y); }
};

enum EquipTableKind {
  EQUIP_TABLE_12000 = 0,    // player kinds 12000 and 12001
  EQUIP_TABLE_13000,        // 13000 and 13001
  EQUIP_TABLE_14000,        // 14000
  EQUIP_TABLE_10000,        // 10000 and 10010
  EQUIP_TABLE_HORSE_TIGER,  // the horse and tiger carriers (12000's page)
  EQUIP_TABLE_KEMU,         // the kemu carriers (14000's page)
  EQUIP_TABLE_MECA,         // the meca carriers 10001 to 10009 (10000's page)
  EQUIP_TABLE_KIND_COUNT,
};

// The most rows of any table, with its end row.
inline constexpr int EQUIP_TABLE_MAX_ROWS = 24 + 1;

// How a table is meant: drawing and input take every row; the tooltips
// leave out the meca carrier's two rows that share one rectangle.
enum EquipTableUse {
  EQUIP_TABLE_FOR_PAGE = 0,
  EQUIP_TABLE_FOR_TOOLTIP = 1,
};

// Fills out with the rows of the table and page (0 the equipment page,
// anything else the fashion page) at the origin, and an end row after them.
// Answers the number of rows before the end.
int BuildEquipTable(EquipTableKind kind, int page, int originX, int originY, EquipTableUse use,
                    SlotHitRow out[EQUIP_TABLE_MAX_ROWS]);

// The same rows in the painters' form (DrawEquipSlotItem).
void ToEquipSlotRects(const SlotHitRow rows[], int count, EquipSlotRect out[]);

// The player kind's table (12000 for 12000 and 12001, ...), or -1 for a kind
// without an equipment page.
int EquipTableOfPlayerKind(int unitDefId);
// The carrier family's table for a player kind's page and the carrier's
// kind, or -1 when that carrier has no page beside that player kind.
int CarrierTableOf(int playerDefId, int carrierDefId);
