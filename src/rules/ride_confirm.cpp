/*
 * Asks before riding or dismounting and turns the yes into a unit action. The Ask functions only
 * check and open the question; the confirm callbacks fetch the player and the mount state again,
 * since either may have changed while the box was open. The box's argument travels through to
 * param1, and 0 also turns on the extra checks in Dismount.
 */
#include "rules/ride_confirm.h"

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "frontend/in_game_menu.h"
#include "objects/my_unit_holder.h"
#include "rules/npc_action_helpers.h"
#include "rules/player_unit_action.h"
#include "ui/menu.h"
#include "uimgr/ui.h"

namespace {
constexpr int kP2PTradeWindow = 11;
constexpr int kKindSoldier = 14000;
constexpr int kSkillAnimalRide = 42187;
constexpr int kSkillSoldierRide = 42943;
constexpr int kSkillMecaRide = 42616;

using npc_action::Ask;
using npc_action::ChatText;

BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }
bool Riding(BCVoUnit* me) { return me->HasCompanion() != 0; }
bool MountCallable() { return (GetMountStateWord() & MOUNT_STATE_CALLABLE) != 0; }
bool AnimalKind(int kind) { return IsAnimalDriverKind(kind) || kind == kKindSoldier; }

// Neither question is asked over the trade window or the open in-game menu.
bool QuestionBlocked() { return g_bcUI.IsPanelVisible(kP2PTradeWindow) || g_bcInGameMenu.m_iState == MENU_STATE_OPEN; }

int RideSkill(int kind) {
  if (IsAnimalDriverKind(kind)) return kSkillAnimalRide;
  if (kind == kKindSoldier) return kSkillSoldierRide;
  if (IsMecaDriverKind(kind)) return kSkillMecaRide;
  // 0 marks a kind without a ride skill, and AskRideToggle then skips its skill test.
  return 0;
}

bool CarrierInStance(BCVoUnit* me) {
  BCVoUnit* carrier = me->GetCompanionUnit();
  return carrier && carrier->m_bStance;
}

void CallMount(BCVoUnit* me, uint32_t a) {
  if (Riding(me)) return;
  if (me->HoldsFishingRod()) return ChatText(RIDE_TEXT_FISHING_ROD);
  const int kind = me->m_iDefId;
  if (AnimalKind(kind)) {
    SendPlayerUnitAction(RIDE_CMD_CALL_MOUNT, a);
  } else if (IsMecaDriverKind(kind)) {
    // Only the meca branch minds the stance; the animal kinds may call their mount in it. A kind
    // in neither group sends nothing.
    if (me->m_bStance) return ChatText(RIDE_TEXT_MECA_STANCE);
    SendPlayerUnitAction(RIDE_CMD_CALL_CARRIER, a);
  }
}

void Dismount(BCVoUnit* me, uint32_t a) {
  if (!Riding(me) || g_iCurrentZone == RIDE_ZONE_NO_TOGGLE) return;
  const int kind = me->m_iDefId;
  const bool animal = AnimalKind(kind);
  if (!animal && !IsMecaDriverKind(kind)) return;
  if (!animal && CarrierInStance(me)) {
    // The refusal is spoken only for a nonzero argument; with 0 the dismount ends silently.
    if (a != 0) ChatText(RIDE_TEXT_CARRIER_STANCE);
    return;
  }
  // From Ctrl+G the carrier must be done with its skill, and a flagged worn
  // item asks once more.
  if (a == 0) {
    if (IsSkillCmdActive(me)) return ChatText(RIDE_TEXT_CARRIER_BUSY);
    // The second question has its own callback, which does not repeat this test, so its yes cannot
    // lead back to the same question.
    if (HasWornItemFlag(me, 1)) return Ask(RIDE_TEXT_ASK_ANYWAY, ConfirmDismountAnyway, 0);
  }
  // A meca driver coming from Ctrl+F sends 5060 with param1 1; an animal driver from Ctrl+G sends
  // 5063 with 0.
  SendPlayerUnitAction(animal ? RIDE_CMD_DISMOUNT : RIDE_CMD_DISMOUNT_KNEELING, a);
}
}  // namespace

uint16_t GetMountStateWord() { return g_playerBlockValues.awValues62[0]; }

void AskRideToggle() {
  if (QuestionBlocked()) return;
  BCVoUnit* me = Me();
  if (!me) return;
  if (Riding(me)) {
    const int skill = RideSkill(me->m_iDefId);
    if (skill && !me->FindSkill(skill)) return ChatText(RIDE_TEXT_NO_SKILL);
    if (g_iCurrentZone == RIDE_ZONE_NO_TOGGLE) return ChatText(RIDE_TEXT_ZONE_TOGGLE);
    return Ask(RIDE_TEXT_ASK_TOGGLE, ConfirmRideToggle, 1);
  }
  if (!MountCallable()) return;
  if (g_iCurrentZone == RIDE_ZONE_NO_TOGGLE) return ChatText(RIDE_TEXT_ZONE_CALL);
  Ask(RIDE_TEXT_ASK_CALL, ConfirmRideToggle, 1);
}

void AskDismount() {
  if (QuestionBlocked() || g_iNationCode == 1) return;
  BCVoUnit* me = Me();
  if (!me || !Riding(me)) return;
  if (g_iCurrentZone == RIDE_ZONE_NO_TOGGLE) return ChatText(RIDE_TEXT_ZONE_DISMOUNT);
  Ask(RIDE_TEXT_ASK_DISMOUNT, ConfirmRideToggle, 0);
}

int32_t ConfirmRideToggle(intptr_t a, intptr_t, BCButton*) {
  // Closed first because Dismount may open a further question, which a later close could take
  // down.
  g_bcUI.CloseMsgBox();
  BCVoUnit* me = Me();
  if (!me) return 1;
  // The callable bit decides, not the question that was asked.
  if (MountCallable())
    CallMount(me, uint32_t(a));
  else
    Dismount(me, uint32_t(a));
  return 1;
}

int32_t ConfirmDismountAnyway(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  BCVoUnit* me = Me();
  if (!me) return 1;
  const int kind = me->m_iDefId;
  if (AnimalKind(kind))
    SendPlayerUnitAction(RIDE_CMD_DISMOUNT, 0);
  else if (IsMecaDriverKind(kind) && !CarrierInStance(me))
    SendPlayerUnitAction(RIDE_CMD_DISMOUNT_KNEELING, 0);
  return 1;
}
