// The slot tables of the equipment and companion pages that the trading
// windows (and the item-processing windows that show the same pages) draw,
// hover and pick from: for each player kind its character page, and for
// each companion family its companion page. A table is built afresh on the
// caller's stack at every call, from the page origin and the layout block's
// rectangles (uimgr/ui_layout.h) in force at that moment, so a window that
// moves and an edition's layout are followed at once.
//
// Every row is hit-tested with IsPointInRect (all four bounds inclusive).
#pragma once

#include <cstdint>

#include "ui/item_slot_painters.h"
#include "windows/inventory/equip_slot_tables.h"

class BCPanel;
class BCVoObject;
class BCVoUnit;

// The most rows of any table (the 14000 page's 23), with the end row.
inline constexpr int EQUIP_PAGE_MAX_ROWS = 23 + 1;

// The row kinds of an EquipSlotRect; 0 ends a table.
inline constexpr uint8_t EQUIP_PAGE_ROW_END = 0;
inline constexpr uint8_t EQUIP_PAGE_ROW_EQUIP = 1;
inline constexpr uint8_t EQUIP_PAGE_ROW_BODY = 2;

// Drawing takes every row; hovering and picking leave out the horse and
// tiger page's equipment slot 18 (its first row). The other tables are the
// same for both.
enum EquipPageUse {
  EQUIP_PAGE_FOR_DRAW = 0,
  EQUIP_PAGE_FOR_HOVER = 1,
};

// Fills out with the rows of the table (one of the seven kinds of
// windows/inventory/equip_slot_tables.h) at the origin and an end row after
// them; answers the number of rows before the end (0 for an unknown kind).
int BuildEquipPageTable(EquipTableKind kind, int originX, int originY, EquipPageUse use,
                        EquipSlotRect out[EQUIP_PAGE_MAX_ROWS]);

// The character page's origin: the window's screen position plus its
// second background picture's offset. The companion page lies below it by
// the layout block's companion-page offset (300, the Kel edition 263).
int EquipPageOriginX(const BCPanel* window);
int EquipPageOriginY(const BCPanel* window);
int CompanionPageOriginY(const BCPanel* window);

// The item a row names on its wearer: GetEquip for an equipment row,
// GetBodyCompo for a body-part row. A slot outside 0..22 (equipment) or
// 0..10 (body parts) or a null wearer names nothing and is never asked.
BCVoObject* GetEquipPageRowItem(BCVoUnit* wearer, const EquipSlotRect& row);

// The centre of a row's rectangle, each sum halved with truncation.
inline int EquipPageRowCentreX(const EquipSlotRect& row) { return (row.iLeft + row.iRight) / 2; }
inline int EquipPageRowCentreY(const EquipSlotRect& row) { return (row.iTop + row.iBottom) / 2; }
