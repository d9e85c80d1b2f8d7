/*
 * Answers yes-or-no questions about a unit's equipment and actions from its current command code,
 * its worn items and the item definitions. CanUnitEquipItem is the main path: it sorts the id into
 * body part or item, looks up the definition, passes it through IsWearableDef, settles the slot,
 * then tests the command and stance. The first rule that fails ends the check. Nothing here
 * changes the unit; the one side effect is the chat line a refusal may add.
 */
#include "Share/unit_worn/unit_equip_rules.h"

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"

namespace {

constexpr uint32_t CMD_MOUNT_FIRST = 4001;
constexpr uint32_t CMD_MOUNT_LAST = 4006;
constexpr uint32_t CMD_TAKE_STANCE = 1013;
constexpr uint32_t CMD_CAST_LINE = 3012;

// Shows the refusal's text when asked to; always 0.
int Refuse(int showMessage, int textId) {
  if (showMessage) AddSystemChatMsg(g_bcTextList.GetText(textId));
  return 0;
}

bool IsMountCmd(uint32_t code) { return code >= CMD_MOUNT_FIRST && code <= CMD_MOUNT_LAST; }

}  // namespace

bool IsCreatureItemSlot(int slot) {
  switch (slot) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16: return true;
    default: return false;
  }
}

int IsWearableDef(BCVoObjectDef* def) {
  if (def == nullptr) return 0;
  if (IsItemDefId(def->m_iDefId)) {
    if (def->GetItemClass() == ITEM_CLASS_SKILL_BOOK) return 0;
    // The unsigned cast turns a negative slot into a huge number, so one comparison rejects both
    // ends of the range.
    return unsigned(def->GetWearSlot()) < unsigned(UNIT_EQUIP_SLOTS) ? 1 : 0;
  }
  if (IsBodyCompoDefId(def->m_iDefId)) return unsigned(def->GetBodySlot()) < unsigned(UNIT_BODY_SLOTS) ? 1 : 0;
  return 0;
}

int IsSkillCmdCode(int code) { return (code >= 9001 && code <= 9013) || (code >= 11001 && code <= 11003); }

int IsSkillCmdActive(BCVoUnit* unit) {
  if (unit == nullptr) return 0;
  if (BCVoUnit* companion = unit->GetCompanionUnit())
    if (IsSkillCmdCode(companion->GetCmdCode())) return 1;
  return IsSkillCmdCode(unit->GetCmdCode());
}

// A null unit answers 1 here, unlike the neighbouring checks, which answer 0. Commands 4002 and
// 4003 do not block a change, although IsMountCmd counts them as mounting.
int CanChangeEquipNow(BCVoUnit* unit) {
  if (unit == nullptr) return 1;
  switch (unit->GetCmdCode()) {
    case 4001:
    case 4004:
    case 4005:
    case 4006:
    case 5060:
    case 5063: return 0;
    default: return 1;
  }
}

int HasWornItemFlag(BCVoUnit* unit, int alsoCompanion) {
  if (unit == nullptr) return 0;
  if (unit->HasEquipFlag58()) return 1;
  // Only the low byte counts, so a value such as 256 leaves the companion out.
  if (alsoCompanion & 0xFF)
    if (BCVoUnit* companion = unit->GetCompanionUnit()) return companion->HasEquipFlag58() ? 1 : 0;
  return 0;
}

int64_t LevelMoneyCost(int level) {
  // The unsigned product wraps without undefined behaviour. Level 700 gives 7000000 and 701 gives
  // 70100000, while 21475 gives 2147500000, which comes back as -2147467296.
  const uint32_t product = uint32_t(level) * (level <= 700 ? 10000u : 100000u);
  return int64_t(int32_t(product));
}

int CanUnitEquipItem(BCVoUnit* unit, int defId, int slot, int showMessage) {
  if (unit == nullptr) return 0;
  if (IsBodyCompoDefId(defId)) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
    if (!IsWearableDef(def)) return 0;
    // Body parts are settled here, so none of the command or stance rules below apply to them.
    if (slot == -1 || slot == def->GetBodySlot()) return 1;
    return Refuse(showMessage, EQUIP_TEXT_WRONG_SLOT);
  }
  if (!IsItemDefId(defId)) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (!IsWearableDef(def)) return 0;

  if (slot == -1) {
    // The rules below compare real slot numbers, so -1 must be replaced first; IsWearableDef has
    // already proved this slot in range.
    slot = def->GetWearSlot();
  } else if (IsSohwansuItemId(defId)) {
    if (!IsCreatureItemSlot(slot)) return Refuse(showMessage, EQUIP_TEXT_WRONG_SLOT);
  } else if (slot != def->GetWearSlot()) {
    // A two-slot item asked for slot 1 is refused without a word.
    if (def->IsTwoHanded() && slot == 1) return 0;
    return Refuse(showMessage, EQUIP_TEXT_WRONG_SLOT);
  }

  const uint32_t cmd = uint32_t(unit->GetCmdCode());
  const int itemClass = def->GetItemClass();
  if (cmd == UNIT_CMD_FISHING) {
    // This looks at the item already in the target slot, not the one being put on.
    BCVoObject* worn = unit->GetEquip(slot);
    if (worn && worn->GetItemClass() == ITEM_CLASS_BAIT) return Refuse(showMessage, EQUIP_TEXT_BAIT_WHILE_FISHING);
  }
  const bool rodInHand = itemClass == ITEM_CLASS_FISHING_ROD && slot == 0;
  // The order of these tests picks the text shown when several apply: riding comes before
  // mounting, and mounting before stance.
  if (rodInHand && unit->HasCompanion()) return Refuse(showMessage, EQUIP_TEXT_ROD_WHILE_RIDING);
  if (rodInHand && IsMountCmd(cmd)) return Refuse(showMessage, EQUIP_TEXT_ROD_WHILE_MOUNTING);
  if (IsHoeQuestItemId(defId) && slot == 0 && IsMountCmd(cmd))
    return Refuse(showMessage, EQUIP_TEXT_HOE_WHILE_MOUNTING);
  if (rodInHand && unit->m_bStance) return Refuse(showMessage, EQUIP_TEXT_ROD_IN_STANCE);
  if (rodInHand && cmd == CMD_TAKE_STANCE) return Refuse(showMessage, EQUIP_TEXT_ROD_TAKING_STANCE);
  if (cmd == CMD_CAST_LINE && (((itemClass == ITEM_CLASS_WEAPON || itemClass == ITEM_CLASS_FISHING_ROD) && slot == 0) ||
                               (def->IsTwoHanded() && slot == 1)))
    return Refuse(showMessage, EQUIP_TEXT_WHILE_CASTING);
  // Only the unit's own command is tested; IsSkillCmdActive would also ask the companion.
  if (itemClass == ITEM_CLASS_WEAPON && (slot == 0 || slot == 1) && IsSkillCmdCode(int(cmd)))
    return Refuse(showMessage, EQUIP_TEXT_WEAPON_IN_SKILL);
  return 1;
}

int BCVoUnit::IsActionBlocked() const {
  // The held bit has no effect on units of other categories.
  return m_byUnitCategory == UNIT_CATEGORY_PLAYER && (m_dwStatus1 & UNIT_STATUS1_HELD) ? 1 : 0;
}
