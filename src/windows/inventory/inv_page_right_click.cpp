// The equipment page's right click: one request about each worn item under
// the point, 8023 for the player's own and 8024 for the carrier's. Every
// matching row is processed, as with the left click; target modes play no
// part here.
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "objects/vo_object.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/inventory/inv_panel.h"

namespace {
constexpr int kFishingCmd = 3011;
constexpr int kStanceSlot = 16;

bool InZone37Or38() { return IsZone37Or38(g_iCurrentZone.load()); }
int ClassOf(BCVoObject* item) { return item ? item->GetItemClass() : 0; }

// The command names the item by definition id and slot, where the left click's take commands carry
// the slot alone. The item must not be null.
void Send(uint32_t code, BCVoObject* item, int slot) {
  SendInvUnitCmd(code, uint32_t(item->m_iDefId), uint32_t(slot));
  PlayInvSound(SOUND_UI_ITEM);
}

// 1 when the row ended without a refusal.
int PlayerEquipRow(BCVoUnit* unit, int slot, bool stanceRule) {
  BCVoObject* item = unit->GetEquip(slot);
  if (item) {
    // The first matching rule decides the text: bait, then weapon, then stance, then zone. A
    // weapon in use in zone 37 therefore reports the skill, not the zone.
    if (ClassOf(item) == ITEM_CLASS_BAIT && unit->GetCmdCode() == kFishingCmd) {
      ShowInvRefusal(INV_TEXT_BAIT_WHILE_FISHING);
      return 0;
    }
    if (ClassOf(item) == ITEM_CLASS_WEAPON && (slot == 0 || slot == 1) && IsSkillCmdCode(unit->GetCmdCode())) {
      ShowInvRefusal(INV_TEXT_WEAPON_IN_SKILL);
      return 0;
    }
    // Only the 13000 page passes stanceRule as true, so slot 16 is free of this test on the other
    // pages.
    if (stanceRule && slot == kStanceSlot && unit->m_bStance) {
      ShowInvRefusal(INV_TEXT_SLOT16_IN_STANCE);
      return 0;
    }
    if (InZone37Or38()) {
      ShowInvRefusal(INV_TEXT_NO_CHANGE_IN_ZONE);
      return 0;
    }
    Send(UNIT_CMD_RCLICK_WORN, item, slot);
    return 1;
  }
  // Slot 0 is looked at only when the empty slot is 1; for the rest first stays null and the next
  // line ends the row with 1, sending nothing.
  BCVoObject* first = slot == 1 ? unit->GetEquip(0) : nullptr;
  if (first == nullptr || !first->IsTwoHanded()) return 1;
  // The free half of a two-slot item stands for the item in slot 0.
  if (ClassOf(first) == ITEM_CLASS_WEAPON && IsSkillCmdCode(unit->GetCmdCode())) {
    ShowInvRefusal(INV_TEXT_WEAPON_IN_SKILL);
    return 0;
  }
  if (InZone37Or38()) {
    ShowInvRefusal(INV_TEXT_NO_CHANGE_IN_ZONE);
    return 0;
  }
  // The request names slot 0, where the item really lies, although slot 1 was clicked.
  Send(UNIT_CMD_RCLICK_WORN, first, 0);
  return 1;
}

// A worn item of the carrier or a body part: the zone rule only.
int WornRow(BCVoObject* item, int slot, uint32_t code) {
  // An empty place is no refusal: 1 lets the loop go on to the next row under the point.
  if (item == nullptr) return 1;
  if (InZone37Or38()) {
    ShowInvRefusal(INV_TEXT_NO_CHANGE_IN_ZONE);
    return 0;
  }
  Send(code, item, slot);
  return 1;
}

int RunPlayerTable(BCInvPanel* panel, int x, int y, BCVoUnit* unit, EquipTableKind table, bool stanceRule) {
  // The check sits here rather than in the page functions, so a unit that may not change equipment
  // stops both its own table and the carrier's, which runs only after this returned 1.
  if (!CanChangeEquipNow(unit)) return 0;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(table, panel->m_iInvPage, panel->X2(), panel->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  for (int i = 0; i < n; ++i) {
    const SlotHitRow& row = rows[i];
    if (!row.HitTest(x, y)) continue;
    // Both branches send 8023. Body parts skip the bait, weapon and stance rules and answer only
    // to the zone rule in WornRow.
    const int ok = row.byKind == SLOT_HIT_EQUIP
                       ? PlayerEquipRow(unit, row.iSlot, stanceRule)
                       : WornRow(unit->GetBodyCompo(row.iSlot), row.iSlot, UNIT_CMD_RCLICK_WORN);
    if (!ok) return 0;
  }
  return 1;
}

// The meca page also refuses a weapon of carrier slot 0 or 11 while the
// ridden carrier itself attacks or uses a skill.
int RunCarrierTable(BCInvPanel* panel, int x, int y, BCVoUnit* unit, BCVoUnit* carrier, EquipTableKind table) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n =
      BuildEquipTable(table, panel->m_iInvPage, panel->CarrierX(), panel->CarrierY(), EQUIP_TABLE_FOR_PAGE, rows);
  const bool meca = table == EQUIP_TABLE_MECA;
  for (int i = 0; i < n; ++i) {
    const SlotHitRow& row = rows[i];
    if (!row.HitTest(x, y)) continue;
    const bool equipRow = row.byKind == SLOT_HIT_EQUIP;
    BCVoObject* item = equipRow ? carrier->GetEquip(row.iSlot) : carrier->GetBodyCompo(row.iSlot);
    // Empty places are passed over before the class is read, and the loop stays open for a second
    // row at the same point.
    if (item == nullptr) continue;
    // The zone is tested here so that WornRow can report it: in zone 37 or 38 the zone text wins
    // over the skill text, the reverse of the player's own rows.
    if (meca && equipRow && !InZone37Or38() && ClassOf(item) == ITEM_CLASS_WEAPON &&
        (row.iSlot == 0 || row.iSlot == 11)) {
      // The command code is read from the player's companion, not from the player. Without one the
      // weapon rule does not apply.
      BCVoUnit* ridden = unit->AsUnit() ? unit->AsUnit()->GetCompanionUnit() : nullptr;
      if (ridden && IsSkillCmdCode(ridden->GetCmdCode())) {
        ShowInvRefusal(INV_TEXT_WEAPON_IN_SKILL);
        return 0;
      }
    }
    if (!WornRow(item, row.iSlot, UNIT_CMD_RCLICK_CARRIER_WORN)) return 0;
  }
  return 1;
}

// Null when the unit is not riding, even if it has a companion.
BCVoUnit* CarrierOf(BCVoUnit* unit) { return unit->IsRiding() ? unit->GetCompanionUnit() : nullptr; }
}  // namespace

int BCInvPanel::OnCharPageRightClick1(int x, int y, BCVoUnit* unit) {
  // The player's table must end with 1 before the carrier's is tried. A carrier that is neither
  // horse nor tiger leaves the result at 1.
  if (unit == nullptr || !RunPlayerTable(this, x, y, unit, EQUIP_TABLE_12000, false)) return 0;
  BCVoUnit* carrier = CarrierOf(unit);
  if (carrier == nullptr || !(IsHorseCarrierKind(carrier->m_iDefId) || IsTigerCarrierKind(carrier->m_iDefId))) return 1;
  return RunCarrierTable(this, x, y, unit, carrier, EQUIP_TABLE_HORSE_TIGER);
}

int BCInvPanel::OnCharPageRightClick2(int x, int y, BCVoUnit* unit) {
  // This page has no carrier table, and it is the one that applies the stance rule.
  return unit ? RunPlayerTable(this, x, y, unit, EQUIP_TABLE_13000, true) : 0;
}

int BCInvPanel::OnCharPageRightClick3(int x, int y, BCVoUnit* unit) {
  if (unit == nullptr || !RunPlayerTable(this, x, y, unit, EQUIP_TABLE_14000, false)) return 0;
  BCVoUnit* carrier = CarrierOf(unit);
  if (carrier == nullptr || !IsKemuCarrierKind(carrier->m_iDefId)) return 1;
  return RunCarrierTable(this, x, y, unit, carrier, EQUIP_TABLE_KEMU);
}

int BCInvPanel::RightClickMecaEquipPage(int x, int y, BCVoUnit* unit) {
  if (unit == nullptr || !RunPlayerTable(this, x, y, unit, EQUIP_TABLE_10000, false)) return 0;
  BCVoUnit* carrier = CarrierOf(unit);
  if (carrier == nullptr || !IsMecaCarrierKind(carrier->m_iDefId)) return 1;
  // The | 1 turns a refusal into success: a companion result of 0 becomes 0 | 1 = 1. After the
  // player part has passed, this function therefore returns 1 whatever the carrier rows did.
  if (IsMeca2CarrierKind(carrier->m_iDefId)) return OnCompanionPageRightClick2(x, y, unit, carrier) | 1;
  return OnCompanionPageRightClick1(x, y, unit, carrier) | 1;
}

int BCInvPanel::OnCompanionPageRightClick1(int x, int y, BCVoUnit* unit, BCVoUnit* carrier) {
  // Called directly, this returns the real result, 0 for a refusal or a null unit. It does not ask
  // CanChangeEquipNow, which RightClickMecaEquipPage has already done through RunPlayerTable.
  if (unit == nullptr || carrier == nullptr) return 0;
  return RunCarrierTable(this, x, y, unit, carrier, EQUIP_TABLE_MECA);
}

int BCInvPanel::OnCompanionPageRightClick2(int x, int y, BCVoUnit* unit, BCVoUnit* carrier) {
  return OnCompanionPageRightClick1(x, y, unit, carrier);
}
