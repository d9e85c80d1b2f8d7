// The equipment page's left click: every slot row under the point turns
// into at most one request (take the worn item into the hand, wear the
// hand item, apply the pending target-mode item) or a refusal line. The
// rows are tested in table order and every matching row is processed, so
// the two rows of the meca page that share one rectangle each get theirs.
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/files/error_log.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/equipment.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_slot_painters.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/targeting_modes.h"

namespace {
constexpr int kFishingCmd = 3011;
constexpr int kCarrierOwner = 2;
constexpr int kPlayerOwner = 1;

// The chat link's own numbering of the worn places.
enum LinkSource { LINK_EQUIP = 2, LINK_BODY = 3, LINK_CARRIER_EQUIP = 4, LINK_CARRIER_BODY = 5 };

// ROW_REFUSED stops the row loop and makes the page call return 0. ROW_NEXT covers a sent request
// as well as a row with nothing to do, and lets the remaining rows be tested.
enum RowOutcome { ROW_NEXT = 0, ROW_REFUSED = 1 };

// What tells the player operations apart.
struct PlayerRules {
  EquipTableKind table;
  int stanceSlot;     // the slot the stance state locks, -1 none
  int stanceText;     // its refusal
  bool group49652;    // the service tool refuses 49652 and 49726
  bool creatureMode;  // the 49018 mode acts on equipment rows
  bool skillActive;   // the class-2 test asks IsSkillCmdActive
  bool timedTwoSlot;  // the two-slot fallback refuses a timed item
};

const PlayerRules kRules12000 = {EQUIP_TABLE_12000, -1, 0, true, false, false, false};
const PlayerRules kRules13000 = {EQUIP_TABLE_13000, 16, INV_TEXT_SLOT16_IN_STANCE, false, false, false, false};
const PlayerRules kRules14000 = {EQUIP_TABLE_14000, 16, INV_TEXT_SLOT16_IN_STANCE, false, true, false, true};
const PlayerRules kRules10000 = {EQUIP_TABLE_10000, 3, INV_TEXT_SLOT3_IN_STANCE, false, false, true, false};

// What tells the carrier pages apart.
struct CarrierRules {
  EquipTableKind table;
  bool noClass12Repair;  // the horse and tiger page keeps class 12 from 49007
  bool skillTest;        // the meca page's class-2 test on slots 0 and 11
};

RowOutcome Refuse(int text) {
  ShowInvRefusal(text);
  return ROW_REFUSED;
}

bool InZone37Or38() { return IsZone37Or38(g_iCurrentZone.load()); }

int ClassOf(BCVoObject* item) { return item ? item->GetItemClass() : 0; }
// The two-class form leaves d at -1, which stands for no third class. Body rows use it as
// IsClass(c, 2, 3), so class 11 fails there but passes on equipment rows, which add 11.
bool IsClass(int c, int a, int b, int d = -1) { return c == a || c == b || c == d; }
int TimeLimitKind(BCVoObject* item) { return GetItemExpiryKind(item); }

bool IsTwoSlotIn0(BCVoUnit* wearer) {
  BCVoObject* first = wearer->GetEquip(0);
  return first && first->IsTwoHanded();
}

// The worn 49007 target tests: the excluded classes and group 49653.
bool Repairable(BCVoObject* item, bool equipRow, bool noClass12) {
  // On an equipment row the item must not be null, because its definition id is read at the end. A
  // null on a body row would count as class 0 and pass, so the callers test the item first.
  const int c = ClassOf(item);
  if (!equipRow) return c != 24;
  if (c == 24 || c == 35 || (noClass12 && c == 12)) return false;
  return !IsItemGroup49653(item->m_iDefId);
}

void Apply49007(BCVoObject* item, int owner, int slot) {
  // The mode ends only once a request has been made; a click on an item that Repairable turns down
  // leaves it on for another try.
  SendInvUnitCmd(UNIT_CMD_APPLY_ITEM49007, uint32_t(item->m_iDefId), uint32_t(owner), uint32_t(slot));
  PlayInvSound(SOUND_UI_APPLY);
  g_bRepairMode = 0;
}

// The service tool on a worn item: class, group, time-limit kind and money
// tests, then message 244. Refusals keep the mode.
RowOutcome ApplyServiceTool(BCVoUnit* unit, BCVoObject* item, int slot, int source, bool equipRow, bool group49652) {
  const int c = ClassOf(item);
  // Equipment rows accept classes 2, 3 and 11, body rows only 2 and 3. The class test comes first,
  // so a wrong kind of item gets its text before the tool or the money is looked at.
  const bool classOk = equipRow ? IsClass(c, 2, 3, 11) : IsClass(c, 2, 3);
  if (!classOk) return Refuse(INV_TEXT_SERVICE_WRONG_ITEM);
  if (group49652 && IsItemGroup49652(item->m_iDefId)) return Refuse(INV_TEXT_SERVICE_WRONG_ITEM);
  const int tool = g_iItemTargetId;
  const int kind = TimeLimitKind(item);
  // Kinds 1 and 2 each demand their own tool group: a kind 2 item with a tool outside group 47917
  // is refused with text 772, a kind 1 item outside 47907B with text 771. Other kinds pass both
  // tests.
  if (kind == 2 && !IsItemGroup47917(tool)) return Refuse(INV_TEXT_TOOL_NOT_FOR_KIND2);
  if (kind == 1 && !IsItemGroup47907B(tool)) return Refuse(INV_TEXT_TOOL_NOT_FOR_KIND1);
  const int64_t cost = ServiceToolCost(tool, item->GetRequiredLevel());
  if (cost < 0) {
    // A tool whose definition is gone cannot be priced: nothing is sent.
    WriteErrorLog("BCInvPanel OnCharPageInput: no definition for tool %d", tool);
    return ROW_REFUSED;
  }
  // Holding exactly the cost is enough: with a cost of 500, money of 500 goes on to the request
  // and 499 opens the box. The negative cost has to be handled above, since it would pass this
  // comparison.
  if (unit->GetMoney() < cost) {
    ShowServiceCostBox(uint32_t(cost));
    return ROW_REFUSED;
  }
  g_bItemTargetMode = 0;
  // The count stays at its default of 1 and the reserved words at 0. The target is a definition
  // id, so slot and source are what tell one worn piece from another of the same definition.
  ItemServiceRequest request;
  request.iToolId = tool;
  request.iTargetId = item->m_iDefId;
  request.iSlot = slot;
  request.iSource = source;
  SendItemServiceRequest(MSG_REQ_ITEM_SERVICE, request);
  PlayInvSound(SOUND_UI_ITEM);
  return ROW_NEXT;
}

RowOutcome Apply49328(BCVoObject* item, int slot, int source, bool equipRow) {
  // Unlike the service tool, this refusal shows no text. An item of time-limit kind 0 is turned
  // down just like a wrong class, and the mode stays on in both cases. Note the parameter order:
  // slot, then source.
  const int c = ClassOf(item);
  const bool classOk = equipRow ? IsClass(c, 2, 3, 11) : IsClass(c, 2, 3);
  if (!classOk || TimeLimitKind(item) == 0) return ROW_REFUSED;
  g_bItemTargetMode2 = 0;
  SendInvUnitCmd(UNIT_CMD_APPLY_ITEM49328, uint32_t(item->m_iDefId), uint32_t(slot), uint32_t(source));
  PlayInvSound(SOUND_UI_ITEM);
  return ROW_NEXT;
}

void SendAndSound(uint32_t code, int slot) {
  // The send result is not looked at, so the sound plays whether or not the command left.
  SendInvUnitCmd(code, uint32_t(slot));
  PlayInvSound(SOUND_UI_ITEM);
}

bool InSkill(BCVoUnit* unit, const PlayerRules& rules) {
  // The 10000 rules ask IsSkillCmdActive about the unit; the other three rule sets test the code
  // of its current command.
  return rules.skillActive ? IsSkillCmdActive(unit) != 0 : IsSkillCmdCode(unit->GetCmdCode()) != 0;
}

RowOutcome PlayerEquipRow(BCVoUnit* unit, int slot, int hand, const PlayerRules& rules) {
  // Target modes come first, in a fixed order: 49007, service tool, 49328, creature. The first
  // active one ends the row, so with a mode on the hand item is not worn and the worn item is not
  // taken. After them a held item goes before a worn one, and an empty slot 1 is considered last.
  BCVoObject* item = unit->GetEquip(slot);
  if (g_bRepairMode) {
    if (item) {
      if (Repairable(item, true, true)) Apply49007(item, kPlayerOwner, slot);
    } else if (slot == 1 && IsTwoSlotIn0(unit)) {
      // Slot 1 is empty because the item in slot 0 fills both, so the request names the item's
      // real place, slot 0.
      BCVoObject* first = unit->GetEquip(0);
      if (Repairable(first, true, true)) Apply49007(first, kPlayerOwner, 0);
    }
    return ROW_NEXT;
  }
  if (g_bItemTargetMode) {
    if (item == nullptr) return ROW_NEXT;
    return ApplyServiceTool(unit, item, slot, INV_SOURCE_EQUIP, true, rules.group49652);
  }
  if (g_bItemTargetMode2) {
    if (item == nullptr) return ROW_NEXT;
    return Apply49328(item, slot, INV_SOURCE_EQUIP, true);
  }
  // Where the rules do not enable the creature mode, the row falls through to the ordinary hand
  // and worn item handling below.
  if (g_bCreatureRepairMode && rules.creatureMode) {
    // A request goes out only for a summoning item that holds a creature whose hit points are 0 or
    // less. The target is the creature's definition id, not the item's, and the tool id stays 0.
    BCEquipment* equipment = item ? item->AsEquipment() : nullptr;
    if (equipment && IsSohwansuItemId(item->m_iDefId) && equipment->m_iCreatureDefId != 0 &&
        equipment->m_iCreatureHp <= 0) {
      ItemServiceRequest request;
      request.iTargetId = equipment->m_iCreatureDefId;
      request.iSlot = slot;
      request.iSource = INV_SOURCE_EQUIP;
      SendItemServiceRequest(MSG_REQ_CREATURE_ITEM, request);
      PlayInvSound(SOUND_UI_ITEM);
    }
    return ROW_NEXT;
  }
  // This stands before the hand test, so during fishing the bait can be neither taken off nor
  // swapped for a held item.
  if (item && ClassOf(item) == ITEM_CLASS_BAIT && unit->GetCmdCode() == kFishingCmd)
    return Refuse(INV_TEXT_BAIT_WHILE_FISHING);
  if (hand) {
    // The wrong kind of hand item shows its text but does not end the click, so another row under
    // the same point is still tested.
    if (!IsItemDefId(hand)) {
      ShowInvRefusal(INV_TEXT_WRONG_SLOT);
      return ROW_NEXT;
    }
    // The equip rules are asked before the zone, so an item the unit cannot wear ends the click
    // without reaching the zone text.
    if (!CanUnitEquipItem(unit, hand, slot, 1)) return ROW_REFUSED;
    if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
    SendAndSound(UNIT_CMD_PUT_HAND_ON_SLOT, slot);
    return ROW_NEXT;
  }
  if (item) {
    // Under the 13000 rules, for example, slot 16 with the stance on gives text 225, under the
    // 10000 rules slot 3 gives 224. This and the weapon test below also block linking the item to
    // chat, because the shift test comes later.
    if (slot == rules.stanceSlot && unit->m_bStance) return Refuse(rules.stanceText);
    if (ClassOf(item) == ITEM_CLASS_WEAPON && (slot == 0 || slot == 1) && InSkill(unit, rules))
      return Refuse(INV_TEXT_WEAPON_IN_SKILL);
    // Linking changes no equipment, so it is handled before the zone test and still works in zones
    // 37 and 38.
    if (IsShiftDown()) {
      InsertItemLinkToChat(unit, slot, LINK_EQUIP);
      return ROW_NEXT;
    }
    if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
    SendAndSound(UNIT_CMD_TAKE_EQUIP, slot);
    return ROW_NEXT;
  }
  // Any other empty slot ends here with nothing sent. With a two-slot item in slot 0, a click on
  // the empty slot 1 takes that item: command 5005 goes out with slot 0.
  if (slot != 1 || !IsTwoSlotIn0(unit)) return ROW_NEXT;
  // The free half of a two-slot item stands for the item in slot 0.
  BCVoObject* first = unit->GetEquip(0);
  // This branch tests the command code for all four rule sets; rules.skillActive plays no part
  // here.
  if (ClassOf(first) == ITEM_CLASS_WEAPON && IsSkillCmdCode(unit->GetCmdCode()))
    return Refuse(INV_TEXT_WEAPON_IN_SKILL);
  // Only the 14000 rules set this flag. The refusal shows no text and comes before the shift test,
  // so such an item cannot be linked from slot 1 either.
  if (rules.timedTwoSlot && TimeLimitKind(first) != 0) return ROW_REFUSED;
  if (IsShiftDown()) {
    InsertItemLinkToChat(unit, 0, LINK_EQUIP);
    return ROW_NEXT;
  }
  if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
  SendAndSound(UNIT_CMD_TAKE_EQUIP, 0);
  return ROW_NEXT;
}

RowOutcome PlayerBodyRow(BCVoUnit* unit, int slot, int hand, const PlayerRules& rules) {
  // Body parts follow the same sequence as equipment with fewer rules: no creature mode, no
  // stance, bait or weapon test, and no CanUnitEquipItem call before a held part is put on.
  BCVoObject* item = unit->GetBodyCompo(slot);
  if (g_bRepairMode) {
    if (item && Repairable(item, false, false)) Apply49007(item, kPlayerOwner, slot);
    return ROW_NEXT;
  }
  if (g_bItemTargetMode) {
    if (item == nullptr) return ROW_NEXT;
    return ApplyServiceTool(unit, item, slot, INV_SOURCE_BODY, false, rules.group49652);
  }
  if (g_bItemTargetMode2) {
    if (item == nullptr) return ROW_NEXT;
    return Apply49328(item, slot, INV_SOURCE_BODY, false);
  }
  if (hand) {
    if (!IsBodyCompoDefId(hand)) {
      ShowInvRefusal(INV_TEXT_WRONG_SLOT);
      return ROW_NEXT;
    }
    if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
    SendAndSound(UNIT_CMD_PUT_HAND_ON_SLOT, slot);
    return ROW_NEXT;
  }
  if (item == nullptr) return ROW_NEXT;
  if (IsShiftDown()) {
    InsertItemLinkToChat(unit, slot, LINK_BODY);
    return ROW_NEXT;
  }
  if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
  SendAndSound(UNIT_CMD_TAKE_BODYCOMPO, slot);
  return ROW_NEXT;
}

// The carrier's slot rows; the player unit sends and links, the carrier
// wears.
RowOutcome CarrierRow(BCVoUnit* unit, BCVoUnit* carrier, const SlotHitRow& row, int hand, const CarrierRules& rules) {
  const bool equipRow = row.byKind == SLOT_HIT_EQUIP;
  const int slot = row.iSlot;
  // Kind and slot number together name the place: the same number means one thing for equipment
  // and another for body parts, which is why the source codes and take commands below also depend
  // on equipRow.
  BCVoObject* item = equipRow ? carrier->GetEquip(slot) : carrier->GetBodyCompo(slot);
  // Only the meca rules turn this on, and only for equipment slots 0 and 11; elsewhere the weapon
  // tests below are skipped.
  const bool skillSlot = rules.skillTest && equipRow && (slot == 0 || slot == 11);
  if (g_bRepairMode) {
    if (item && Repairable(item, equipRow, rules.noClass12Repair)) Apply49007(item, kCarrierOwner, slot);
    return ROW_NEXT;
  }
  if (g_bItemTargetMode) {
    if (item == nullptr) return ROW_NEXT;
    // The player pays for the service, so unit supplies the money while the item comes from the
    // carrier. The last argument switches the 49652 group test off.
    return ApplyServiceTool(unit, item, slot, equipRow ? INV_SOURCE_CARRIER_EQUIP : INV_SOURCE_CARRIER_BODY, equipRow,
                            false);
  }
  if (g_bItemTargetMode2) {
    if (item == nullptr) return ROW_NEXT;
    return Apply49328(item, slot, equipRow ? INV_SOURCE_CARRIER_EQUIP : INV_SOURCE_CARRIER_BODY, equipRow);
  }
  if (hand) {
    if (!(equipRow ? IsItemDefId(hand) : IsBodyCompoDefId(hand))) {
      ShowInvRefusal(INV_TEXT_WRONG_SLOT);
      return ROW_NEXT;
    }
    if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
    if (skillSlot) {
      // The hand is known only by its definition id, so the class comes from the definition. When
      // none is found, the weapon test is skipped and the request goes out.
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(hand));
      if (def && def->GetItemClass() == ITEM_CLASS_WEAPON && IsSkillCmdActive(unit))
        return Refuse(INV_TEXT_WEAPON_IN_SKILL);
    }
    SendAndSound(UNIT_CMD_PUT_HAND_ON_CARRIER, slot);
    return ROW_NEXT;
  }
  if (item == nullptr) return ROW_NEXT;
  // As on the player's page, linking comes before the zone test; here it also comes before the
  // weapon test, so a weapon can be linked during a skill.
  if (IsShiftDown()) {
    InsertItemLinkToChat(unit, slot, equipRow ? LINK_CARRIER_EQUIP : LINK_CARRIER_BODY);
    return ROW_NEXT;
  }
  if (InZone37Or38()) return Refuse(INV_TEXT_NO_CHANGE_IN_ZONE);
  if (skillSlot && ClassOf(item) == ITEM_CLASS_WEAPON && IsSkillCmdActive(unit))
    return Refuse(INV_TEXT_WEAPON_IN_SKILL);
  SendAndSound(equipRow ? UNIT_CMD_TAKE_CARRIER_EQUIP : UNIT_CMD_TAKE_CARRIER_BODYCOMPO, slot);
  return ROW_NEXT;
}

// A unit without its data block counts as an empty hand, since 0 is also the value for holding
// nothing.
int HandOf(BCVoUnit* unit) { return unit->m_unitPD ? unit->m_unitPD->m_mainBag.m_wHandDefId : 0; }

// The player's table of the page: 1 when it ended without a refusal.
int RunPlayerTable(BCInvPanel* panel, int x, int y, BCVoUnit* unit, const PlayerRules& rules) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(rules.table, panel->m_iInvPage, panel->X2(), panel->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  // Read once before the loop, so two rows matching the same click act on the same hand item.
  const int hand = HandOf(unit);
  for (int i = 0; i < n; ++i) {
    const SlotHitRow& row = rows[i];
    if (!row.HitTest(x, y)) continue;
    const RowOutcome outcome = row.byKind == SLOT_HIT_EQUIP ? PlayerEquipRow(unit, row.iSlot, hand, rules)
                                                            : PlayerBodyRow(unit, row.iSlot, hand, rules);
    // Rows after a refusal are not tested, and the 0 also keeps the page functions from going on
    // to the carrier's table. A click that hits no row gives 1.
    if (outcome == ROW_REFUSED) return 0;
  }
  return 1;
}

int RunCarrierTable(BCInvPanel* panel, int x, int y, BCVoUnit* unit, BCVoUnit* carrier, const CarrierRules& rules) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n =
      BuildEquipTable(rules.table, panel->m_iInvPage, panel->CarrierX(), panel->CarrierY(), EQUIP_TABLE_FOR_PAGE, rows);
  // The hand item is the player's, even though the slots belong to the carrier and sit at the
  // carrier frame's position.
  const int hand = HandOf(unit);
  for (int i = 0; i < n; ++i) {
    if (!rows[i].HitTest(x, y)) continue;
    if (CarrierRow(unit, carrier, rows[i], hand, rules) == ROW_REFUSED) return 0;
  }
  return 1;
}

// A companion that is present but not ridden gives null, so its slots take no clicks.
BCVoUnit* CarrierOf(BCVoUnit* unit) { return unit->IsRiding() ? unit->GetCompanionUnit() : nullptr; }

int PlayerPage(BCInvPanel* panel, int x, int y, void* record, const PlayerRules& rules) {
  auto* unit = static_cast<BCVoUnit*>(record);
  // A null unit or one that may not change equipment now returns 0, which stops the carrier part
  // of the page as well.
  if (unit == nullptr || !CanChangeEquipNow(unit)) return 0;
  return RunPlayerTable(panel, x, y, unit, rules);
}
}  // namespace

int BCInvPanel::OnCharPageInput1(int x, int y, void* unit, int /*handItemId*/) {
  // The player's table runs first, and a refusal there ends the click. Without a ridden horse or
  // tiger carrier the result is 1, since the player part succeeded.
  if (!PlayerPage(this, x, y, unit, kRules12000)) return 0;
  auto* player = static_cast<BCVoUnit*>(unit);
  BCVoUnit* carrier = CarrierOf(player);
  if (carrier == nullptr || !(IsHorseCarrierKind(carrier->m_iDefId) || IsTigerCarrierKind(carrier->m_iDefId))) return 1;
  return RunCarrierTable(this, x, y, player, carrier, CarrierRules{EQUIP_TABLE_HORSE_TIGER, true, false});
}

int BCInvPanel::OnCharPageInput2(int x, int y, void* unit, int /*handItemId*/) {
  return PlayerPage(this, x, y, unit, kRules13000);
}

int BCInvPanel::OnCharPageInput3(int x, int y, void* unit, int /*handItemId*/) {
  if (!PlayerPage(this, x, y, unit, kRules14000)) return 0;
  auto* player = static_cast<BCVoUnit*>(unit);
  BCVoUnit* carrier = CarrierOf(player);
  // Same sequence as the first page, but for the kemu carrier, whose rules neither exclude class
  // 12 from 49007 nor test for skills.
  if (carrier == nullptr || !IsKemuCarrierKind(carrier->m_iDefId)) return 1;
  return RunCarrierTable(this, x, y, player, carrier, CarrierRules{EQUIP_TABLE_KEMU, false, false});
}

int BCInvPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  if (!PlayerPage(this, x, y, unit, kRules10000)) return 0;
  auto* player = static_cast<BCVoUnit*>(unit);
  BCVoUnit* carrier = CarrierOf(player);
  if (carrier == nullptr || !IsMecaCarrierKind(carrier->m_iDefId)) return 1;
  // The result of the companion page is dropped: a refusal there still gives 1, whereas pages 1
  // and 3 pass the carrier's result on.
  if (IsMeca2CarrierKind(carrier->m_iDefId))
    OnCompanionPageInput2(x, y, player, carrier, handItemId);
  else
    OnCompanionPageInput1(x, y, player, carrier, handItemId);
  return 1;
}

int BCInvPanel::OnCompanionPageInput1(int x, int y, BCVoUnit* unit, BCVoUnit* carrier, int /*handItemId*/) {
  // CanChangeEquipNow is not asked here; OnCharPageInput4 has done so through PlayerPage before it
  // calls this. The hand item argument is unused because RunCarrierTable reads the hand from the
  // unit.
  if (unit == nullptr || carrier == nullptr) return 0;
  return RunCarrierTable(this, x, y, unit, carrier, CarrierRules{EQUIP_TABLE_MECA, false, true});
}

int BCInvPanel::OnCompanionPageInput2(int x, int y, BCVoUnit* unit, BCVoUnit* carrier, int handItemId) {
  return OnCompanionPageInput1(x, y, unit, carrier, handItemId);
}
