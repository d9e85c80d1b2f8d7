/*
 * Picks the worn item under a screen point by running one shared scan with different tables and
 * rules. Each character page input scans the player's page first, and three of them go on to the
 * companion's page when a companion of the right kind is out. A refusal on the character page
 * returns before the companion is looked at. Both scans write the same entry, so a companion item
 * accepted later replaces one from the character page.
 */
#include "windows/trade/equip_page_input.h"

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_object.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/item_value_set.h"
#include "ui/ui_object.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/pshop_item.h"

namespace {
constexpr int kTextTimeLimited = 735;
constexpr int kTextNoTrade = 405;

// One set of switches per scan, which lets a single ScanTable serve all pages. CharacterRules and
// CompanionRules build the usual sets; OnCompanionPageInput2 spells out its own.
struct ScanRules {
  uint8_t bySource;         // what the entry's source field gets
  bool bCharacterPage;      // an empty slot 1 takes slot 0's two-handed item
  bool bRefuseTimeLimited;  // 735
  bool bNation1Exempt;      // IsNation1NoTradeItemId also exempts
  bool bOnlyDescribed;      // items that are not described are passed over
};

bool IsExempt(int itemId, const ScanRules& rules) {
  return IsNoTradeExemptItemId(itemId) || (rules.bNation1Exempt && IsNation1NoTradeItemId(itemId));
}

// Returns 0 so that ScanTable can show the text and end the scan in one statement.
int Refuse(int textId) {
  AddSystemChatMsg(g_bcTextList.GetText(textId));
  return 0;
}

// The slot comes separately from the item because a two-handed item picked through slot 1 is
// recorded under slot 0. Attack and defence level go into the entry as one sum.
void WriteEntry(PShopItem* entry, BCVoObject* item, int slot, uint8_t source) {
  uint8_t options[ITEM_OPTION_COUNT];
  GetItemOptions(item, options);
  entry->Set(item->m_iDefId, slot, source, GetItemAttackPlus(item), GetItemDefencePlus(item),
             GetItemLevelReduction(item), GetItemGradeValue(item), GetItemAttackLevel(item) + GetItemDefenceLevel(item),
             GetItemWear(item), options);
}

// Visits every row under the point in table order; 0 at the first refusal.
int ScanTable(EquipTableKind table, int originX, int originY, int x, int y, BCVoUnit* wearer, PShopItem* entry,
              const ScanRules& rules) {
  // A missing wearer or entry counts as a scan that ran to its end, not as a refusal, hence 1.
  if (wearer == nullptr || entry == nullptr) return 1;
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  // Built anew at each call, so the rectangles follow the window when it moves. The hover use
  // leaves out rows that are drawn but cannot be picked.
  const int n = BuildEquipPageTable(table, originX, originY, EQUIP_PAGE_FOR_HOVER, rows);
  for (int i = 0; i < n; ++i) {
    const EquipSlotRect& row = rows[i];
    // The loop goes on after a hit because rectangles can overlap. On the meca page slots 5 and 7
    // share one: with both worn, slot 5 is written first and slot 7 replaces it, matching the icon
    // drawn on top.
    if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, x, y)) continue;
    BCVoObject* item = GetEquipPageRowItem(wearer, row);
    int slot = row.iSlot;
    if (item == nullptr) {
      // A two-handed item sits in slot 0 and leaves slot 1 empty, so a click on slot 1 of a
      // character page picks slot 0's item. Companion pages and body rows pass over an empty slot.
      if (!rules.bCharacterPage || row.bySource != EQUIP_PAGE_ROW_EQUIP || row.iSlot != 1) continue;
      BCVoObject* first = wearer->GetEquip(0);
      if (first == nullptr || !first->IsTwoHanded()) continue;
      item = first;
      slot = 0;
    }
    // Tested before the trade check, so an item that fails both shows text 735 and not 405.
    if (rules.bRefuseTimeLimited && GetItemExpiryKind(item) != 0) return Refuse(kTextTimeLimited);
    if (GetItemCategoryValue(item) != 0 && !IsExempt(item->m_iDefId, rules)) return Refuse(kTextNoTrade);
    // Comes after both refusals: an item that is not described can still end the scan with 405
    // before it would be passed over here.
    if (rules.bOnlyDescribed && !item->IsInventoryItem()) continue;
    WriteEntry(entry, item, slot, rules.bySource);
  }
  return 1;
}

// Null when no companion is out or when it is not a unit. The player is dereferenced unchecked, so
// callers test it first.
BCVoUnit* CompanionOf(BCVoUnit* player) {
  if (!player->HasCompanion()) return nullptr;
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}

constexpr ScanRules CharacterRules(bool nation1Exempt) {
  return ScanRules{PSHOP_SOURCE_EQUIPMENT, true, true, nation1Exempt, false};
}
constexpr ScanRules CompanionRules(bool nation1Exempt) {
  return ScanRules{PSHOP_SOURCE_COMPANION, false, true, nation1Exempt, false};
}
}  // namespace

int BCEquipPageInput::OnCharPageInput1(int x, int y, BCVoUnit* player, int) {
  if (player == nullptr) return 0;
  const int px = EquipPageOriginX(m_pWindow);
  const bool exempt = m_bNation1Exempt != 0;
  if (!ScanTable(EQUIP_TABLE_12000, px, EquipPageOriginY(m_pWindow), x, y, player, m_pEntry, CharacterRules(exempt)))
    return 0;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr || !(IsHorseCarrierKind(companion->m_iDefId) || IsTigerCarrierKind(companion->m_iDefId)))
    return 1;
  // The companion scan's answer is passed on, so a refusal there makes the whole call 0 even if
  // the character page was accepted.
  return ScanTable(EQUIP_TABLE_HORSE_TIGER, px, CompanionPageOriginY(m_pWindow), x, y, companion, m_pEntry,
                   CompanionRules(exempt));
}

int BCEquipPageInput::OnCharPageInput2(int x, int y, BCVoUnit* player, int) {
  if (player == nullptr) return 0;
  return ScanTable(EQUIP_TABLE_13000, EquipPageOriginX(m_pWindow), EquipPageOriginY(m_pWindow), x, y, player, m_pEntry,
                   CharacterRules(false));
}

int BCEquipPageInput::OnCharPageInput3(int x, int y, BCVoUnit* player, int) {
  if (player == nullptr) return 0;
  const int px = EquipPageOriginX(m_pWindow);
  if (!ScanTable(EQUIP_TABLE_14000, px, EquipPageOriginY(m_pWindow), x, y, player, m_pEntry, CharacterRules(false)))
    return 0;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr || !IsKemuCarrierKind(companion->m_iDefId)) return 1;
  return ScanTable(EQUIP_TABLE_KEMU, px, CompanionPageOriginY(m_pWindow), x, y, companion, m_pEntry,
                   CompanionRules(false));
}

int BCEquipPageInput::OnCharPageInput4(int x, int y, BCVoUnit* player, int handItemId) {
  if (player == nullptr) return 0;
  if (!ScanTable(EQUIP_TABLE_10000, EquipPageOriginX(m_pWindow), EquipPageOriginY(m_pWindow), x, y, player, m_pEntry,
                 CharacterRules(false)))
    return 0;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr || !IsMecaCarrierKind(companion->m_iDefId)) return 1;
  // A refusal on the meca page still shows its text and stops that scan, but this call answers 1
  // all the same.
  if (IsMeca2CarrierKind(companion->m_iDefId))
    OnCompanionPageInput2(x, y, player, companion, handItemId);
  else
    OnCompanionPageInput1(x, y, player, companion, handItemId);
  return 1;
}

int BCEquipPageInput::OnCompanionPageInput1(int x, int y, BCVoUnit*, BCVoUnit* companion, int) {
  return ScanTable(EQUIP_TABLE_MECA, EquipPageOriginX(m_pWindow), CompanionPageOriginY(m_pWindow), x, y, companion,
                   m_pEntry, CompanionRules(false));
}

// Source 2 as for the other meca page: the item is the companion's, and
// the slot tooltip reads source 2 as the companion's worn items.
int BCEquipPageInput::OnCompanionPageInput2(int x, int y, BCVoUnit*, BCVoUnit* companion, int) {
  // The no-trade check still applies under these rules; just the time limit is waived.
  return ScanTable(EQUIP_TABLE_MECA, EquipPageOriginX(m_pWindow), CompanionPageOriginY(m_pWindow), x, y, companion,
                   m_pEntry, ScanRules{PSHOP_SOURCE_COMPANION, false, false, false, true});
}
