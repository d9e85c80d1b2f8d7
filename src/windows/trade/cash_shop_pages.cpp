/*
 * Draws the player's worn items and, below a loaded frame, those of the companion. The player's
 * unit id picks a slot table for each page, the table is built at the window's page origin, and
 * DrawRows then paints one item for each row. The page type passed along selects the special cases
 * for creatures, two-handed items and worn parts. The companion page is drawn only when the
 * companion's own id fits the player's page and its frame is already loaded.
 */
#include "windows/trade/cash_shop_pages.h"

#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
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
constexpr int kNoMarkerClass = 24;

// The record starts zeroed, so an item without a creature gives id 0 and therefore null.
BCImage* CreatureIcon(BCVoObject* item) {
  CreatureRecord creature = {};
  GetItemCreature(item, &creature);
  if (creature.creatureDefId == 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
  return def ? def->GetIconTexture(0, 0) : nullptr;
}

bool CarriesCreature(BCVoObject* item) {
  CreatureRecord creature = {};
  GetItemCreature(item, &creature);
  return creature.creatureDefId != 0;
}

void DrawInRow(BCVoObjectDef* def, const EquipSlotRect& r, int bodyType) {
  // Slot edges are inclusive, so width and height each need the + 1.
  DrawItemIcon(def, r.iLeft, r.iTop, r.iRight - r.iLeft + 1, r.iBottom - r.iTop + 1, bodyType, 0);
}

// Selects the extra step in DrawRows; kKemu has none and just draws the icons.
enum class Page { kCharacter, kCharacter14000, kHorseTiger, kMeca, kKemu };

// Draws the item of each table row on the wearer. Rows without an item, a definition or an icon
// for the body type are skipped together with their marks.
void DrawRows(const EquipSlotRect rows[], int n, BCVoUnit* wearer, int bodyType, Page page) {
  for (int i = 0; i < n; ++i) {
    const EquipSlotRect& r = rows[i];
    BCVoObject* item = GetEquipPageRowItem(wearer, r);
    if (item == nullptr) continue;
    // The creature icon and the two-handed repeat apply only to rows read from the equipment, not
    // to rows from another source.
    const bool equipment = r.bySource == EQUIP_PAGE_ROW_EQUIP;
    if (page == Page::kCharacter14000 && equipment && CarriesCreature(item)) {
      DrawFlagged(CreatureIcon(item), r.iLeft, r.iTop);
      continue;
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
    if (def == nullptr || def->GetIconTexture(bodyType, 0) == nullptr) continue;
    BCImage* icon = def->GetIconTexture(bodyType, 0);
    DrawInRow(def, r, bodyType);
    // The n > 1 test guards rows[1], which the repeat below uses as the second place.
    const bool twoHanded = equipment && item->IsTwoHanded() && n > 1;
    switch (page) {
      case Page::kCharacter:
      case Page::kCharacter14000:
        // The character pages fit the repeated icon to the second row's box; the horse and tiger
        // page below draws it unscaled at the corner.
        if (twoHanded) DrawInRow(def, rows[1], bodyType);
        break;
      case Page::kHorseTiger:
        if (twoHanded) DrawFlagged(icon, rows[1].iLeft, rows[1].iTop);
        break;
      case Page::kMeca:
        // The mark follows the icon, so it lies on top of it.
        if (IsCashPageWornOut(GetItemWear(item), def->GetMaxDurability(), def->GetItemClass()))
          DrawFlagged(g_pItemMarkImage[ITEM_MARK_WORN_OUT], r.iLeft, r.iTop);
        break;
      case Page::kKemu: break;
    }
  }
}

struct PageOfKind {
  EquipTableKind character;
  EquipTableKind companion;  // EQUIP_TABLE_KIND_COUNT: none
  Page companionPage;
};

// Fills out only when it returns true, so the caller must not read it after false.
bool PageOf(int kind, PageOfKind* out) {
  if (kind == 12000 || kind == 12001) {
    *out = {EQUIP_TABLE_12000, EQUIP_TABLE_HORSE_TIGER, Page::kHorseTiger};
  } else if (kind == 13000 || kind == 13001) {
    *out = {EQUIP_TABLE_13000, EQUIP_TABLE_KIND_COUNT, Page::kKemu};
  } else if (kind == 14000) {
    *out = {EQUIP_TABLE_14000, EQUIP_TABLE_KEMU, Page::kKemu};
  } else if (IsMecaDriverKind(kind)) {
    *out = {EQUIP_TABLE_10000, EQUIP_TABLE_MECA, Page::kMeca};
  } else {
    return false;
  }
  return true;
}

bool CompanionFits(Page page, int kind) {
  switch (page) {
    case Page::kHorseTiger: return IsHorseCarrierKind(kind) || IsTigerCarrierKind(kind);
    case Page::kKemu: return IsKemuCarrierKind(kind);
    // Both ends count: 10001 and 10009 fit, 10000 and 10010 do not.
    case Page::kMeca: return kind >= 10001 && kind <= 10009;
    default: return false;
  }
}
}  // namespace

bool IsCashPageWornOut(int counter, int fullDurability, int itemClass) {
  return itemClass != kNoMarkerClass && IsAlmostWornOutValues(counter, fullDurability);
}

void DrawCashShopPages(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player) {
  if (window == nullptr || player == nullptr) return;
  PageOfKind kinds;
  if (!PageOf(player->m_iDefId, &kinds)) return;
  const int x = EquipPageOriginX(window), y = EquipPageOriginY(window);
  const int bodyType = player->GetBodyType();
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  // The same array later takes the companion's rows, so the character page must be drawn before
  // the second table is built.
  int n = BuildEquipPageTable(kinds.character, x, y, EQUIP_PAGE_FOR_DRAW, rows);
  DrawRows(rows, n, player, bodyType, kinds.character == EQUIP_TABLE_14000 ? Page::kCharacter14000 : Page::kCharacter);
  if (kinds.companion == EQUIP_TABLE_KIND_COUNT || frame == nullptr || !player->HasCompanion()) return;
  BCVoObject* held = player->GetCompanion();
  BCVoUnit* companion = held ? held->AsUnit() : nullptr;
  // A companion of another kind gets neither frame nor slots, since its items would not match the
  // slot table.
  if (companion == nullptr || !CompanionFits(kinds.companionPage, companion->m_iDefId)) return;
  const int companionY = CompanionPageOriginY(window);
  if (frame->m_pCompanionFrame == nullptr) {
    // The slots wait for the frame: they are drawn from the next call on.
    frame->LoadOnce(CompanionFramePath(player->m_iDefId, companion->m_iDefId), x, companionY);
    return;
  }
  n = BuildEquipPageTable(kinds.companion, x, companionY, EQUIP_PAGE_FOR_DRAW, rows);
  // The companion is the wearer here, but the icons still use the player's body type.
  DrawRows(rows, n, companion, bodyType, kinds.companionPage);
}
