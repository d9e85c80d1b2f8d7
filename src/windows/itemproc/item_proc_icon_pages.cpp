/*
 * Draws the player's equipment page and, where one belongs beside it, the companion's page.
 * DrawItemProcIconPages picks the page by the player's kind, lets BuildEquipPageTable fill in the
 * slot rectangles and hands them to DrawRows with a PagePass holding that page's special cases.
 * Both pages use the same row buffer, so the first must be drawn before the second is built.
 */
#include "windows/itemproc/item_proc_icon_pages.h"

#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"
#include "ui/item_marks.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_tables.h"

namespace {
void DrawIconInRow(BCVoObjectDef* def, const EquipSlotRect& r, int bodyType) {
  // Slot rectangles include their right and bottom edges, hence the + 1: 10 to 41 is 32 pixels
  // wide.
  DrawItemIcon(def, r.iLeft, r.iTop, r.iRight - r.iLeft + 1, r.iBottom - r.iTop + 1, bodyType, 0);
}

// The result points into the caller's rows and is null on a page without an equipment slot 1.
const EquipSlotRect* SlotOneRow(const EquipSlotRect rows[], int count) {
  for (int i = 0; i < count; ++i)
    if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP && rows[i].iSlot == 1) return &rows[i];
  return nullptr;
}

struct PagePass {
  BCVoUnit* wearer;
  bool character;      // the slot-1 copy of a two-slot item
  bool creatureIcons;  // the 14000 page's carried creatures
};

void DrawRows(const EquipSlotRect rows[], int count, const PagePass& pass, int bodyType, ItemProcIconPageMarks marks) {
  for (int i = 0; i < count; ++i) {
    const EquipSlotRect& row = rows[i];
    BCVoObject* item = GetEquipPageRowItem(pass.wearer, row);
    if (item == nullptr) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
    const bool equipment = row.bySource == EQUIP_PAGE_ROW_EQUIP;
    if (pass.creatureIcons && equipment) {
      CreatureRecord creature{};
      GetItemCreature(item, &creature);
      if (creature.creatureDefId != 0) {
        BCVoObjectDef* unitDef = g_bcVoDefMgr.FindDef(creature.creatureDefId);
        if (unitDef && unitDef->AsUnitDef()) DrawFlagged(unitDef->GetIconTexture(0, 0), row.iLeft, row.iTop);
        // The item's own icon and its wear marker are skipped for a carried creature, even when
        // the creature has no unit definition to draw.
        continue;
      }
    }
    // Tested only now because the creature icon above does not need the item's own definition.
    if (def == nullptr) continue;
    DrawIconInRow(def, row, bodyType);
    // The plain mode stops at the first test, so the item's wear is read only for the window that
    // shows the marker.
    const bool worn =
        marks == ITEM_PROC_ICON_PAGE_WORN_OUT && ShowsWornOutMarker(GetItemWear(item), def->GetMaxDurability());
    if (worn) DrawFlagged(g_pItemMarkImage[ITEM_MARK_WORN_OUT], row.iLeft, row.iTop);
    if (!pass.character || !equipment || !item->IsTwoHanded()) continue;
    const EquipSlotRect* second = SlotOneRow(rows, count);
    // An item that itself sits in slot 1 is already drawn, so it gets no second copy.
    if (second == nullptr || second == &row) continue;
    DrawIconInRow(def, *second, bodyType);
    if (worn) DrawFlagged(g_pItemMarkImage[ITEM_MARK_WORN_OUT], second->iLeft, second->iTop);
  }
}

bool PageOfKind(int kind, EquipTableKind* page, int* pageKind) {
  if (kind == 12000 || kind == 12001) {
    *page = EQUIP_TABLE_12000;
    *pageKind = 12000;
  } else if (IsUnitKind13000(kind)) {
    *page = EQUIP_TABLE_13000;
    *pageKind = 13000;
  } else if (kind == 14000) {
    *page = EQUIP_TABLE_14000;
    *pageKind = 14000;
  } else if (IsMecaDriverKind(kind)) {
    *page = EQUIP_TABLE_10000;
    *pageKind = 10000;
  } else {
    // The outputs stay untouched for other kinds, and the caller then draws nothing at all.
    return false;
  }
  return true;
}

// The companion page beside a character page, when the companion is of its
// family.
bool CompanionTable(EquipTableKind page, int companionKind, EquipTableKind* out) {
  switch (page) {
    case EQUIP_TABLE_12000:
      *out = EQUIP_TABLE_HORSE_TIGER;
      // The table is written even when the companion's kind does not match, so it may be used only
      // after a true answer.
      return IsHorseCarrierKind(companionKind) || IsTigerCarrierKind(companionKind);
    case EQUIP_TABLE_14000: *out = EQUIP_TABLE_KEMU; return IsKemuCarrierKind(companionKind);
    case EQUIP_TABLE_10000: *out = EQUIP_TABLE_MECA; return IsMecaCarrierKind(companionKind);
    default: return false;
  }
}
}  // namespace

bool ShowsWornOutMarker(int used, int definitionMaximum) { return IsAlmostWornOutValues(used, definitionMaximum); }

void DrawItemProcIconPages(const BCPanel* window, BCCompanionFrame* frame, ItemProcIconPageMarks marks) {
  BCVoUnit* held = g_bcMyUnit.GetUnit();
  BCVoUnit* player = held ? held->AsUnit() : nullptr;
  if (window == nullptr || player == nullptr) return;
  EquipTableKind page = EQUIP_TABLE_12000;
  int pageKind = 0;
  if (!PageOfKind(player->m_iDefId, &page, &pageKind)) return;
  const int x = EquipPageOriginX(window);
  const int bodyType = player->GetBodyType();
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  int n = BuildEquipPageTable(page, x, EquipPageOriginY(window), EQUIP_PAGE_FOR_DRAW, rows);
  // Only the character's page repeats a two-slot item in slot 1, and only the 14000 page shows
  // creatures in place of items.
  DrawRows(rows, n, PagePass{player, true, page == EQUIP_TABLE_14000}, bodyType, marks);
  if (frame == nullptr || !player->HasCompanion()) return;
  BCVoObject* companionObject = player->GetCompanion();
  BCVoUnit* companion = companionObject ? companionObject->AsUnit() : nullptr;
  EquipTableKind companionPage = EQUIP_TABLE_12000;
  // The 13000 page has no companion table, so a companion that is out beside it is not drawn.
  if (companion == nullptr || !CompanionTable(page, companion->m_iDefId, &companionPage)) return;
  const int companionY = CompanionPageOriginY(window);
  if (frame->m_pCompanionFrame == nullptr) {
    // The companion's slots wait for the frame: they are drawn from the next
    // frame on.
    frame->LoadOnce(CompanionFramePath(pageKind, companion->m_iDefId), x, companionY);
    return;
  }
  n = BuildEquipPageTable(companionPage, x, companionY, EQUIP_PAGE_FOR_DRAW, rows);
  // The player's body type also chooses the icons of the companion's items.
  DrawRows(rows, n, PagePass{companion, false, false}, bodyType, marks);
}
