/*
 * Finds the item behind a grid cell or a slot record and hands its values to the two painters in
 * g_gridTooltipSinks: the item box first, then, for a bag item that carries a creature, the
 * creature box at the same point. Bag items are copied through ReadBagItem into a local BagItem,
 * while worn items are passed on as live objects. Nothing is kept between calls: each lookup
 * starts from g_bcMyUnit, and a missing unit, an empty cell or an unhandled source ends it with
 * nothing drawn.
 */
#include "windows/trade/grid_tooltips.h"

#include <algorithm>

#include "Share/unit/vo_unit.h"
#include "core/util/item_id_groups.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/panel.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/targeting_modes.h"

// Both pointers are called without a null check, so they must stay set; a replacement has to
// follow the full argument order.
GridTooltipSinks g_gridTooltipSinks = {&ShowItemTooltip, &ShowSohwansuItemTooltip};

namespace {
constexpr int kGridColumns = 8;  // both grids are 8 cells wide; anchors are row x 8 + column
constexpr int kCellPitch = 26;
constexpr int kRepairTooltipMode = 2;
// Exclusive limits on a worn slot's iCell: 0 to 22 for equipment, 0 to 10 for body parts.
constexpr int kEquipSlotCount = 23;
constexpr int kBodyPartSlotCount = 11;
// Goes to the item painter as the count of a body part, in place of the object's own value.
constexpr int kBodyPartCount = -1;
constexpr uint8_t kSecondBagSource = 3;  // the third bag; the cell is row x 8 + column

// Everything the box of a bag item shows.
struct BagItem {
  int defId = 0, anchor = 0, count = 0;
  CreatureRecord creature{};
  int attackPlus = 0, defencePlus = 0, levelReduction = 0;
  uint8_t options[ITEM_OPTION_COUNT]{};
  int wear = 0, timeValue = 0, grade = 0, expiryTime = 0, expiryKind = 0, attackAbove = 0, defenceAbove = 0;
};

bool ReadBagItem(BCInvBag* bag, int column, int row, BagItem* out) {
  if (bag == nullptr) return false;
  // Asks by the given cell, which for an item larger than one cell need not be its anchor. A false
  // result can leave *out partly filled, so the callers drop it.
  if (!bag->GetItemDetailAt(column, row, &out->defId, &out->anchor, &out->count, &out->creature, &out->attackPlus,
                            &out->defencePlus, &out->levelReduction, out->options, &out->wear, &out->timeValue,
                            &out->grade, &out->expiryTime, &out->expiryKind, &out->attackAbove, &out->defenceAbove))
    return false;
  // A bag entry names its anchor itself: one outside the bag places no box.
  return out->defId != 0 && out->anchor >= 0 && out->anchor < bag->GetCellCount();
}

void ShowCreatureOfRecord(int x, int y, const CreatureRecord& creature) {
  if (creature.creatureDefId == 0) return;
  // A creature id without a definition still opens the box, with a null definition.
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
  g_gridTooltipSinks.pfnShowCreature(x, y, def ? def->AsUnitDef() : nullptr, int(creature.hp), int(creature.mp),
                                     creature.level, creature.experience, 0, 0, 0);
}

enum class WhichBag { kMain, kSecond };

void ShowGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode, WhichBag which) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || panel == nullptr) return;
  BCInvBag* bag = which == WhichBag::kMain ? unit->GetInvBag() : unit->GetInvBag3();
  if (bag == nullptr) return;
  int column = -1, row = -1;
  if (which == WhichBag::kMain) {
    // The grid test short-circuits, so the cell lookup runs just for points inside the grid.
    if (!panel->IsInInvGrid(mouseX, mouseY) || !panel->GetInvCellAt(mouseX, mouseY, &column, &row)) return;
  } else {
    if (!panel->IsInBagGrid(mouseX, mouseY) || !panel->GetBagCellAt(mouseX, mouseY, &column, &row)) return;
  }
  BagItem item;
  if (!ReadBagItem(bag, column, row, &item)) return;
  // Cleared after the read, because ReadBagItem fills these two for both bags.
  if (which == WhichBag::kSecond) item.attackAbove = item.defenceAbove = 0;
  // The box hangs on the anchor and not on the hovered cell, so it stays put while the pointer
  // crosses a large item. Anchor 19 is column 19 % 8 = 3, row 19 / 8 = 2.
  const int x = GridCellCentreX(originX, item.anchor % kGridColumns, which == WhichBag::kSecond);
  const int y = GridCellCentreY(originY, item.anchor / kGridColumns, which == WhichBag::kSecond);
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item.defId));
  g_gridTooltipSinks.pfnShowItem(x, y, def, g_bRepairMode ? kRepairTooltipMode : mode, item.count, nullptr,
                                 item.attackPlus, item.defencePlus, item.levelReduction, item.options, item.wear,
                                 item.timeValue, item.grade, 0, item.expiryTime, item.expiryKind, item.attackAbove,
                                 item.defenceAbove);
  ShowCreatureOfRecord(x, y, item.creature);
}

// A slot whose item lies in the main bag.
void ShowBagSlot(BCInvBag* bag, const ItemSlotRecord& slot, int mouseX, int mouseY) {
  // A negative cell has to stop here: % and / would turn it into a negative column or row.
  if (slot.iCell < 0) return;
  BagItem item;
  if (!ReadBagItem(bag, slot.iCell % kGridColumns, slot.iCell / kGridColumns, &item)) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item.defId));
  // Unlike the grid path, this one ignores the repair mode and passes 0 where the grid passes
  // timeValue.
  g_gridTooltipSinks.pfnShowItem(mouseX, mouseY, def, 0, item.count, nullptr, item.attackPlus, item.defencePlus,
                                 item.levelReduction, item.options, item.wear, 0, item.grade, 0, item.expiryTime,
                                 item.expiryKind, item.attackAbove, item.defenceAbove);
  ShowCreatureOfRecord(mouseX, mouseY, item.creature);
}

// A slot whose item is worn by wearer: equipment for an item id, else a
// body part.
void ShowWornSlot(BCVoObject* wearer, const ItemSlotRecord& slot, int mouseX, int mouseY) {
  if (wearer == nullptr) return;
  // The id decides which set of worn objects iCell indexes, so the limit is picked before the
  // lookup: cell 15 passes for equipment but is rejected for a body part.
  const bool equipment = IsItemDefId(slot.iItemId);
  const int limit = equipment ? kEquipSlotCount : kBodyPartSlotCount;
  if (slot.iCell < 0 || slot.iCell >= limit) return;
  BCVoObject* object = equipment ? wearer->GetEquip(slot.iCell) : wearer->GetBodyCompo(slot.iCell);
  if (object == nullptr) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(object->m_iDefId));
  if (!object->IsInventoryItem()) return;
  // The live object goes in as item, where the bag paths pass null and the copied values instead;
  // that is why the remaining values here are zero.
  g_gridTooltipSinks.pfnShowItem(mouseX, mouseY, def, 0, equipment ? object->GetItemValueM() : kBodyPartCount, object,
                                 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
}
}  // namespace

int GridCellCentreX(int originX, int column, bool secondBag) {
  const int32_t* edges = secondBag ? g_uiLayout.grid14.aiColumns : g_uiLayout.grid13.aiColumns;
  // Inside the table column - c is 0 and the stored edge decides: origin 100 with an edge of 52
  // gives 100 + 52 + 13 = 165. Outside it the nearest edge is extended by 26 pixels a column, so
  // the array is never read past its ends.
  const int c = std::clamp(column, 0, UI_LAYOUT_GRID_COLUMN_EDGES - 1);
  return originX + edges[c] + kCellPitch / 2 + kCellPitch * (column - c);
}
int GridCellCentreY(int originY, int row, bool secondBag) {
  const int32_t* edges = secondBag ? g_uiLayout.grid14.aiRows : g_uiLayout.grid13.aiRows;
  // The second bag's row table has its own edge count, so the clamp must use the limit that
  // belongs to the chosen array.
  const int last = (secondBag ? UI_LAYOUT_SHORT_ROW_EDGES : UI_LAYOUT_GRID_ROW_EDGES) - 1;
  const int r = std::clamp(row, 0, last);
  return originY + edges[r] + kCellPitch / 2 + kCellPitch * (row - r);
}

void ShowInvGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode) {
  ShowGridTooltip(panel, originX, originY, mouseX, mouseY, mode, WhichBag::kMain);
}

void ShowBagGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode) {
  ShowGridTooltip(panel, originX, originY, mouseX, mouseY, mode, WhichBag::kSecond);
}

void ShowPanelSlotTooltip(BCPanel* panel, int, int, int mouseX, int mouseY, int slotCount) {
  BCVoUnit* unit = g_bcMyUnit.GetAsUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr || panel == nullptr || slotCount <= 0) return;
  for (int i = 0; i < slotCount; ++i) {
    // The loop goes on after a hit, so overlapping slots would each draw their box, the later one
    // last.
    if (!panel->IsInInputSlot(mouseX, mouseY, i)) continue;
    const auto* slot = static_cast<const ItemSlotRecord*>(panel->GetInputSlot(i));
    if (slot == nullptr || slot->iItemId == 0) continue;
    // A null bag or companion is allowed here; ReadBagItem and ShowWornSlot return on it. A
    // second-bag source falls to the default and shows nothing, whereas ShowSlotRecordTooltip
    // handles it.
    switch (slot->bySource) {
      case ITEM_SLOT_SOURCE_BAG: ShowBagSlot(unit->GetInvBag(), *slot, mouseX, mouseY); break;
      case ITEM_SLOT_SOURCE_EQUIPMENT: ShowWornSlot(unit, *slot, mouseX, mouseY); break;
      case ITEM_SLOT_SOURCE_COMPANION_EQUIP: ShowWornSlot(unit->GetCompanion(), *slot, mouseX, mouseY); break;
      default: break;
    }
  }
}

void ShowSlotRecordTooltip(const ItemSlotRecord& slot, int mouseX, int mouseY) {
  BCVoUnit* unit = g_bcMyUnit.GetAsUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr || slot.iItemId == 0) return;
  switch (slot.bySource) {
    case ITEM_SLOT_SOURCE_BAG: ShowBagSlot(unit->GetInvBag(), slot, mouseX, mouseY); break;
    case ITEM_SLOT_SOURCE_EQUIPMENT: ShowWornSlot(unit, slot, mouseX, mouseY); break;
    case ITEM_SLOT_SOURCE_COMPANION_EQUIP: ShowWornSlot(unit->GetCompanion(), slot, mouseX, mouseY); break;
    // ShowBagSlot splits the cell the same way for this bag, because both grids are 8 cells wide.
    case kSecondBagSource: ShowBagSlot(unit->GetInvBag3(), slot, mouseX, mouseY); break;
    default: break;
  }
}
