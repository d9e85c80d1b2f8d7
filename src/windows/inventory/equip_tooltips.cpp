/*
 * Finds the slot under the mouse and shows its item's description, or the slot's name when there
 * is none to show. The public functions choose the player table; ShowEquipTooltip builds its rows
 * and lets WalkTable test them against the player's unit. Only when no row was hit and the player
 * rides are the rows of the carrier's page built and walked against the carrier. WalkRules holds
 * what differs between these walks.
 */
#include "windows/inventory/equip_tooltips.h"

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/short_tooltips.h"
#include "windows/inventory/equip_slot_tables.h"

namespace {
constexpr int kTargetTooltipMode = 2;
constexpr int kBodyPartCount = -1;

BCVoObjectDef* DefOf(BCVoObject* item) { return item ? g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)) : nullptr; }

// The item's description; its own count value, or -1 for a body part.
void ShowItem(int x, int y, BCVoObject* item, int mode, int count) {
  ShowItemTooltip(x, y, DefOf(item), mode, count, item, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
}

void ShowCreatureOf(int x, int y, BCVoObject* item) {
  auto* equipment = dynamic_cast<BCEquipment*>(item);
  // The cast also gives null for a null item or one that is no equipment; creature id 0 means that
  // there is nothing to show.
  if (equipment == nullptr || equipment->m_iCreatureDefId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(equipment->m_iCreatureDefId));
  ShowSohwansuItemTooltip(x, y, def ? def->AsUnitDef() : nullptr, equipment->m_iCreatureHp, equipment->m_iCreatureMp,
                          equipment->m_iCreatureLevel, equipment->m_iCreatureExp, 0, 0, 0);
}

struct WalkRules {
  bool bSlotOneRule;  // an empty slot 1 shows slot 0's two-slot item
  bool bCreatures;    // a worn item's creature follows its description
  bool bTigerNames;   // the carrier's alternate names (not a horse)
};

// Walks a table; the first row under the pointer decides. 1 when a row was
// under it.
int WalkTable(const SlotHitRow rows[], int count, BCVoUnit* wearer, int mode, const WalkRules& rules) {
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int i = 0; i < count; ++i) {
    const SlotHitRow& r = rows[i];
    if (!r.HitTest(mx, my)) continue;
    // The tooltip is anchored at the slot's centre, not at the pointer: edges 100 and 139 give
    // 119.
    const int cx = (r.iLeft + r.iRight) / 2, cy = (r.iTop + r.iBottom) / 2;
    if (r.byKind == SLOT_HIT_EQUIP) {
      BCVoObject* item = wearer->GetEquip(r.iSlot);
      // An item that fails this test falls through to the slot's name; the slot 1 rule below needs
      // a null item, so it does not apply either.
      if (item && item->IsInventoryItem()) {
        ShowItem(cx, cy, item, mode, item->GetItemValueM());
        if (rules.bCreatures) ShowCreatureOf(cx, cy, item);
        return 1;
      }
      // An empty slot 1 describes the two-handed item in slot 0, at the centre of rows[1], which
      // is slot 1's own row as long as the description starts with slots 0 and 1. The count test
      // keeps that read inside the built rows.
      if (item == nullptr && r.iSlot == 1 && rules.bSlotOneRule && count > 1) {
        BCVoObject* first = wearer->GetEquip(0);
        if (first && first->IsTwoHanded() && first->IsInventoryItem()) {
          const SlotHitRow& second = rows[1];
          ShowItem((second.iLeft + second.iRight) / 2, (second.iTop + second.iBottom) / 2, first, mode,
                   first->GetItemValueM());
          return 1;
        }
      }
    } else {
      BCVoObject* item = wearer->GetBodyCompo(r.iSlot);
      if (item && item->IsInventoryItem()) {
        ShowItem(cx, cy, item, mode, kBodyPartCount);
        return 1;
      }
    }
    ShowTextTooltip(cx, cy, g_bcTextList.GetText(rules.bTigerNames ? r.iAltTextId : r.iTextId));
    return 1;
  }
  return 0;
}

void ShowEquipTooltip(EquipTableKind playerTable, int pageX, int pageY, int carrierX, int carrierY, int page,
                      int targetMode) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int mode = targetMode ? kTargetTooltipMode : 0;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  int n = BuildEquipTable(playerTable, page, pageX, pageY, EQUIP_TABLE_FOR_TOOLTIP, rows);
  // A hit on the player's page ends the work even if only a slot name was shown. Just the 14000
  // table shows creatures.
  if (WalkTable(rows, n, player, mode, WalkRules{true, playerTable == EQUIP_TABLE_14000, false})) return;
  if (playerTable == EQUIP_TABLE_13000 || !player->IsRiding()) return;
  BCVoUnit* carrier = player->GetCompanionUnit();
  if (carrier == nullptr) return;
  const int id = carrier->m_iDefId;
  EquipTableKind carrierTable;
  // The default stands for EQUIP_TABLE_10000: the other player tables have their own case or have
  // returned above. A carrier of another family shows no tooltip.
  switch (playerTable) {
    case EQUIP_TABLE_12000:
      if (!IsHorseCarrierKind(id) && !IsTigerCarrierKind(id)) return;
      carrierTable = EQUIP_TABLE_HORSE_TIGER;
      break;
    case EQUIP_TABLE_14000:
      if (!IsKemuCarrierKind(id)) return;
      carrierTable = EQUIP_TABLE_KEMU;
      break;
    default:
      if (!IsMecaCarrierKind(id)) return;
      carrierTable = EQUIP_TABLE_MECA;
      break;
  }
  // Reuses the array; the player's rows are no longer needed after a walk without a hit.
  n = BuildEquipTable(carrierTable, page, carrierX, carrierY, EQUIP_TABLE_FOR_TOOLTIP, rows);
  // The switch let only horses and tigers through, so what is not a horse here is a tiger.
  const bool tiger = carrierTable == EQUIP_TABLE_HORSE_TIGER && !IsHorseCarrierKind(id);
  WalkTable(rows, n, carrier, mode, WalkRules{false, false, tiger});
}
}  // namespace

void ShowEquipTooltipUnit12000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode) {
  ShowEquipTooltip(EQUIP_TABLE_12000, pageX, pageY, carrierX, carrierY, page, targetMode);
}
void ShowEquipTooltipUnit13000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode) {
  ShowEquipTooltip(EQUIP_TABLE_13000, pageX, pageY, carrierX, carrierY, page, targetMode);
}
void ShowEquipTooltipUnit14000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode) {
  ShowEquipTooltip(EQUIP_TABLE_14000, pageX, pageY, carrierX, carrierY, page, targetMode);
}
void ShowEquipTooltipUnit10000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode) {
  ShowEquipTooltip(EQUIP_TABLE_10000, pageX, pageY, carrierX, carrierY, page, targetMode);
}

void ShowEquipTooltipOfPlayerKind(int unitDefId, int pageX, int pageY, int carrierX, int carrierY, int page,
                                  int targetMode) {
  // May be -1 for a kind without a page; listing the four player tables keeps that value from
  // being cast to EquipTableKind.
  const int table = EquipTableOfPlayerKind(unitDefId);
  switch (table) {
    case EQUIP_TABLE_12000:
    case EQUIP_TABLE_13000:
    case EQUIP_TABLE_14000:
    case EQUIP_TABLE_10000:
      ShowEquipTooltip(EquipTableKind(table), pageX, pageY, carrierX, carrierY, page, targetMode);
      break;
    default: break;
  }
}
