/*
 * Draws a player's worn items on the character page and the matching companion's on the page below
 * it, and shows description boxes for the items under the pointer. Painting and hovering run the
 * same course: take the origin from the window, build the slot table in a local array, walk it for
 * the player, then refill it for the companion and walk it again. A companion of another page's
 * family is neither drawn nor described. Only the painter depends on the companion frame, which it
 * loads before it draws any companion slot.
 */
#include "windows/trade/equip_pages.h"

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"
#include "ui/item_slot_painters.h"
#include "ui/ui_object.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/grid_tooltips.h"

namespace {
// Passed as the count for a body part, where an equipment row passes GetItemCount of its item.
constexpr int kBodyPartCount = -1;

// The companion page beside a character page, and the family it takes.
EquipTableKind CompanionTableOf(EquipTableKind page) {
  // The default answers a value that is no table kind, for which BuildEquipPageTable gives 0 rows.
  // Both callers leave before this for the 13000 page.
  switch (page) {
    case EQUIP_TABLE_12000: return EQUIP_TABLE_HORSE_TIGER;
    case EQUIP_TABLE_14000: return EQUIP_TABLE_KEMU;
    case EQUIP_TABLE_10000: return EQUIP_TABLE_MECA;
    default: return EQUIP_TABLE_KIND_COUNT;
  }
}

// The kind is the companion's definition id. Horses and tigers both pass for the 12000 page
// because they share one slot table.
bool IsCompanionOfPage(EquipTableKind page, int kind) {
  switch (page) {
    case EQUIP_TABLE_12000: return IsHorseCarrierKind(kind) || IsTigerCarrierKind(kind);
    case EQUIP_TABLE_14000: return IsKemuCarrierKind(kind);
    case EQUIP_TABLE_10000: return IsMecaCarrierKind(kind);
    default: return false;
  }
}

const char* FrameOfPage(EquipTableKind page, int companionKind) {
  switch (page) {
    case EQUIP_TABLE_12000: return CompanionFramePath(12000, companionKind);
    case EQUIP_TABLE_14000: return CompanionFramePath(14000, companionKind);
    case EQUIP_TABLE_10000: return CompanionFramePath(10000, companionKind);
    default: return nullptr;
  }
}

// Null when nothing is out. Callers test the result even after HasCompanion, since the companion
// must also answer as a unit.
BCVoUnit* CompanionOf(BCVoUnit* player) {
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}

void DrawRows(const EquipSlotRect rows[], int count, BCVoUnit* wearer, int bodyType) {
  for (int i = 0; i < count; ++i) DrawEquipSlotItem(rows, count, wearer, i, bodyType);
}

void DrawEquipPage(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player, EquipTableKind page) {
  if (window == nullptr || player == nullptr) return;
  const int x = EquipPageOriginX(window), y = EquipPageOriginY(window);
  // The player's body type is read once and also serves the companion's rows below.
  const int bodyType = player->GetBodyType();
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  int n = BuildEquipPageTable(page, x, y, EQUIP_PAGE_FOR_DRAW, rows);
  DrawRows(rows, n, player, bodyType);
  // The 13000 page has no companion table, so it stops here whatever the player has out.
  if (page == EQUIP_TABLE_13000 || frame == nullptr || !player->HasCompanion()) return;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr || !IsCompanionOfPage(page, companion->m_iDefId)) return;
  const int companionY = CompanionPageOriginY(window);
  if (frame->m_pCompanionFrame == nullptr) {
    // The slots wait for the frame: they are drawn from the next call on.
    frame->LoadOnce(FrameOfPage(page, companion->m_iDefId), x, companionY);
    return;
  }
  // The array is used again for the companion. Rows left from a longer character table do no harm,
  // because n is replaced too and DrawRows stops at it.
  n = BuildEquipPageTable(CompanionTableOf(page), x, companionY, EQUIP_PAGE_FOR_DRAW, rows);
  DrawRows(rows, n, companion, bodyType);
}

// The item's description at the centre of the row's rectangle, when the
// item is one that is described.
void DescribeAt(const EquipSlotRect& at, BCVoObject* item, int count) {
  // The item must not be null here; each caller tests it first.
  if (!item->IsInventoryItem()) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
  g_gridTooltipSinks.pfnShowItem(EquipPageRowCentreX(at), EquipPageRowCentreY(at), def, 0, count, item, 0, 0, 0,
                                 nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The record starts zeroed and an id of 0 means that the item carries no creature, so an item that
// fills in nothing shows no second box.
void DescribeCreatureAt(const EquipSlotRect& at, BCVoObject* item) {
  CreatureRecord creature{};
  GetItemCreature(item, &creature);
  if (creature.creatureDefId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
  g_gridTooltipSinks.pfnShowCreature(EquipPageRowCentreX(at), EquipPageRowCentreY(at), def ? def->AsUnitDef() : nullptr,
                                     int(creature.hp), int(creature.mp), creature.level, creature.experience, 0, 0, 0);
}

struct HoverRules {
  bool bSecondHand;  // an empty slot 1 describes slot 0's two-handed item
  bool bCreatures;   // a carried creature's box follows its item's
};

// Every row under the pointer gives its box; a hit does not end the walk.
void WalkHover(const EquipSlotRect rows[], int count, BCVoUnit* wearer, const HoverRules& rules) {
  // The pointer is read once, so every row of a walk is tested against the same point.
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int i = 0; i < count; ++i) {
    const EquipSlotRect& row = rows[i];
    if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, mx, my)) continue;
    BCVoObject* item = GetEquipPageRowItem(wearer, row);
    // Body parts leave the walk here: they have neither a creature box nor the second-hand rule.
    if (row.bySource == EQUIP_PAGE_ROW_BODY) {
      if (item) DescribeAt(row, item, kBodyPartCount);
      continue;
    }
    if (item) {
      DescribeAt(row, item, GetItemCount(item));
      if (rules.bCreatures) DescribeCreatureAt(row, item);
    } else if (rules.bSecondHand && row.iSlot == 1 && count > 1) {
      // With slot 1 empty and a two-handed item in slot 0, pointing at slot 1 describes that item.
      // The box is centred on the table's second row, taken by its position, which is why count
      // must be above 1.
      BCVoObject* first = wearer->GetEquip(0);
      if (first && first->IsTwoHanded()) DescribeAt(rows[1], first, GetItemCount(first));
    }
  }
}

void ShowEquipPageTooltip(const BCPanel* window, EquipTableKind page) {
  BCVoUnit* held = g_bcMyUnit.GetUnit();
  BCVoUnit* player = held ? held->AsUnit() : nullptr;
  if (player == nullptr || window == nullptr) return;
  const int x = EquipPageOriginX(window);
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  int n = BuildEquipPageTable(page, x, EquipPageOriginY(window), EQUIP_PAGE_FOR_HOVER, rows);
  // Creature boxes belong to the 14000 page alone, while the second-hand rule holds on every
  // character page.
  WalkHover(rows, n, player, HoverRules{true, page == EQUIP_TABLE_14000});
  if (page == EQUIP_TABLE_13000 || !player->HasCompanion()) return;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr || !IsCompanionOfPage(page, companion->m_iDefId)) return;
  n = BuildEquipPageTable(CompanionTableOf(page), x, CompanionPageOriginY(window), EQUIP_PAGE_FOR_HOVER, rows);
  // The companion's rows use neither rule, so an empty slot 1 on its page shows nothing.
  WalkHover(rows, n, companion, HoverRules{false, false});
}
}  // namespace

// The page is fixed by the function and the player's kind is not checked against it; a caller that
// does not know the kind uses DrawEquipPageOfPlayer.
void DrawEquipPage12000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player) {
  DrawEquipPage(window, frame, player, EQUIP_TABLE_12000);
}
void DrawEquipPage13000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player) {
  DrawEquipPage(window, frame, player, EQUIP_TABLE_13000);
}
void DrawEquipPage14000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player) {
  DrawEquipPage(window, frame, player, EQUIP_TABLE_14000);
}
void DrawEquipPage10000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player) {
  DrawEquipPage(window, frame, player, EQUIP_TABLE_10000);
}

void DrawEquipPageOfPlayer(const BCPanel* window, BCCompanionFrame* frame) {
  BCVoUnit* held = g_bcMyUnit.GetUnit();
  BCVoUnit* player = held ? held->AsUnit() : nullptr;
  if (player == nullptr) return;
  // A negative answer means that the kind has no page, so it is tested before the cast to
  // EquipTableKind.
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table >= 0) DrawEquipPage(window, frame, player, EquipTableKind(table));
}

void ShowEquipPageTooltip12000(const BCPanel* window) { ShowEquipPageTooltip(window, EQUIP_TABLE_12000); }
void ShowEquipPageTooltip13000(const BCPanel* window) { ShowEquipPageTooltip(window, EQUIP_TABLE_13000); }
void ShowEquipPageTooltip14000(const BCPanel* window) { ShowEquipPageTooltip(window, EQUIP_TABLE_14000); }
void ShowEquipPageTooltip10000(const BCPanel* window) { ShowEquipPageTooltip(window, EQUIP_TABLE_10000); }

void ShowEquipPageTooltipOfPlayer(const BCPanel* window) {
  // The unit is needed here only for its definition id; ShowEquipPageTooltip fetches the player
  // again and does its own null tests.
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table >= 0) ShowEquipPageTooltip(window, EquipTableKind(table));
}
