// Command dispatch: SetCmd's acceptance rules and start routines, EndCmd,
// the per-tick dispatch over the command table, the stand-up wait and the
// special-structure rule.
#include <cmath>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_portals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "core/state/app_globals.h"
#include "engine/device/engine_math.h"
#include "objects/castle_structure_block.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_rule_functions.h"

namespace {
constexpr uint32_t kCmdFallBackRestricted = 1004;
constexpr uint32_t kCmdWaitEvent = 5043;
constexpr uint32_t kCmdDismountCompanion = 5060;
constexpr uint32_t kCmdStepAttack = 9009;
constexpr uint32_t kCmdCelebrateB = 7066;
constexpr uint32_t kCmdDisappear = 1008;
constexpr int kGateDefId = 19032;
constexpr int kCountedFirst = 19089;
constexpr int kCountedLast = 19092;

BSUnitCmd MakeCmd(uint32_t code, int actor) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iClientTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(actor);
  return cmd;
}

// The worn ammunition of the attack is spent: the unit has an attack
// bullet definition and wears an item of it whose count is below 1.
bool AmmoSpent(BCVoUnit* unit) {
  BCVoObjectDef* def = unit->GetAttackBulletDef();
  if (def == nullptr) return false;
  BCEquipment* worn = unit->FindWornItemOfDef(def);
  // Wearing no item of the definition does not count as spent; only a worn stack of 0 or less
  // does.
  return worn != nullptr && worn->m_iStackCount < 1;
}

// StopMovement has to come first, because it clears the destination and velocity that
// SetMoveTarget then fills in. The target's position is read once here, so a target that walks on
// is not tracked by this call.
void Follow(BCVoUnit* unit, BCVoObject* target) {
  unit->StopMovement();
  unit->m_bAttacking = 0;
  unit->m_hTarget.Set(target);
  unit->SetMoveTarget(target->m_vPos.x, target->m_vPos.y, target->m_vPos.z);
}

// Runs from inside SetCmd, with m_cmd already holding the new command. A branch that calls
// EnterIdle re-enters SetCmd, which can replace m_cmd under the cmd reference, so nothing may read
// cmd after that call.
void RunStart(BCVoUnit* unit, const UnitCmdRow& row) {
  BSUnitCmd& cmd = unit->m_cmd;
  switch (row.start) {
    case UNIT_START_NONE: return;
    case UNIT_START_STOP: unit->StopMovement(); return;
    case UNIT_START_STANCE_OFF: unit->StartStanceOff(); return;
    case UNIT_START_MOVE: unit->RestartCommand(); return;
    case UNIT_START_FISHING:
      unit->StopMovement();
      unit->m_bAttacking = 0;
      // Clears the low half of the parameter and keeps the high half: 0x00051234 becomes
      // 0x00050000.
      cmd.m_iParam1 &= ~0xFFFFu;
      cmd.m_iParam2 = cmd.m_iParam3 = 0;
      return;
    case UNIT_START_FISHING_PULL:
      unit->StopMovement();
      unit->m_bAttacking = 0;
      cmd.m_iParam1 = cmd.m_iParam2 = cmd.m_iParam3 = 0;
      return;
    case UNIT_START_WALK_TO_ITEM: {
      BCVoObject* item = g_bcInstMgr.Get(int(cmd.m_iParam1));
      if (item && item->IsItem() && item->IsPlaced() && item->m_byState != VO_STATE_GONE) {
        unit->StopMovement();
        unit->m_bAttacking = 0;
        unit->SetMoveTarget(item->m_vPos.x, item->m_vPos.y, item->m_vPos.z);
      } else {
        unit->EnterIdle(1);
      }
      return;
    }
    case UNIT_START_WALK_TO_WARP: {
      // IsCmdTargetValid tests the object named by parameter 1 of m_cmd, the same one fetched
      // here, so a null warp stands for both a missing and an unfit target.
      BCVoObject* warp = unit->IsCmdTargetValid() ? g_bcInstMgr.Get(int(cmd.m_iParam1)) : nullptr;
      if (warp && IsSiegeWarpUnitId(warp->m_iDefId))
        Follow(unit, warp);
      else
        unit->EnterIdle(1);
      return;
    }
    case UNIT_START_UNTHROTTLE: g_bTickUnbounded = 1; return;
    case UNIT_START_WALK_TO_PORTAL: {
      Vec3 portal;
      if (GetMapPortalPos(int(cmd.m_iParam1), &portal)) {
        unit->StopMovement();
        unit->m_bAttacking = 0;
        unit->SetMoveTarget(portal.x, portal.y, portal.z);
      } else {
        unit->EnterIdle(1);
      }
      return;
    }
    case UNIT_START_WALK_TO_TARGET: {
      BCVoObject* target = unit->IsCmdTargetValid() ? g_bcInstMgr.Get(int(cmd.m_iParam1)) : nullptr;
      // Code 9009 skips the ammunition test; the other codes with this start go idle when the worn
      // stack is used up.
      if (target && (unit->GetCmdCode() == int(kCmdStepAttack) || !AmmoSpent(unit)))
        Follow(unit, target);
      else
        unit->EnterIdle(1);
      return;
    }
    case UNIT_START_WALK_TO_POINT:
      unit->StopMovement();
      unit->m_bAttacking = 0;
      // A ground attack aims at a point, so the target left by an earlier command is dropped.
      unit->m_hTarget.Set(nullptr);
      unit->SetMoveTarget(cmd.m_fX, cmd.m_fY, cmd.m_fZ);
      if (AmmoSpent(unit)) unit->EnterIdle(1);
      return;
    case UNIT_START_PLUGGED:
      if (row.pfnStart) row.pfnStart(unit);
      return;
  }
}
}  // namespace

// Accepts or silently refuses a command. Once the unit is leaving the zone, this function takes no
// further command. An accepted one is stored, its step reset and its start routine run, all before
// the next Tick dispatches it.
void BCVoUnit::SetCmd(const BSUnitCmd& cmd, int /*unused*/) {
  if (m_cmd.m_iCmdCode == UNIT_CMD_LEAVE_ZONE) return;
  // Both happen for a refused command too.
  m_model.ClearEquipOverrides();
  m_bIdleMotion = 0;

  const uint32_t code = cmd.m_iCmdCode;
  // The held status restricts only units of the player category; a unit that is not placed is
  // restricted whatever its category.
  const bool restricted =
      m_bPlaced == 0 || ((m_dwStatus1 & UNIT_STATUS1_HELD) && GetUnitCategory() == UNIT_CATEGORY_PLAYER);
  if (restricted && !IsRestrictedUnitCmd(code) &&
      !(code == kCmdFallBackRestricted && m_cmd.m_iCmdCode == kCmdWaitEvent))
    return;
  if (code == kCmdCelebrateB && m_cmd.m_iCmdCode == kCmdDisappear) return;
  // A companion whose stance is 1 blocks the dismount; a companion that cannot be found does not.
  if (code == kCmdDismountCompanion && HasCompanion()) {
    BCVoUnit* companion = GetCompanionUnit();
    if (companion && companion->m_bStance == 1) return;
  }

  // Must be worked out before m_cmd is overwritten, as it asks about the command being left.
  const bool standUp = GetCmdCode() == int(UNIT_CMD_REST) && !IsRiding();
  m_cmdPrev = m_cmd;
  m_cmd = cmd;
  m_iCmdStep = 0;
  m_bNavLoopLogged = 0;
  // A code without a row is still accepted: it becomes the current command, and Tick then does
  // nothing for it.
  if (const UnitCmdRow* row = FindUnitCmdRow(code)) RunStart(this, *row);
  // Comes after the start routine, so the stand-up action is set last. It also holds when the
  // start fell back to idle, because standUp was taken earlier.
  if (standUp) {
    SetAction(UNIT_ACTION_STAND_UP, 0, 0, 1, -1, 0);
    m_bStandUpPending = 1;
  }
  m_dwUnitFlags |= 0x2;
  m_bCmdChanged = 1;
}

// Only flag 1 has an effect. The idle command passes through SetCmd's rules like any other, so the
// answer 1 means it was given, not that it was accepted.
int BCVoUnit::EnterIdle(uint8_t flag) {
  if (flag != 1) return 0;
  SetCmd(MakeCmd(UNIT_CMD_IDLE, m_iRegIndex), 0);
  return 1;
}

// Answers 1 when the command may run. While a stand-up is pending, each call advances the
// animation, and Tick dispatches nothing until the frame is back at 0.
int BCVoUnit::WaitStandUp() {
  if (m_bStandUpPending == 0) return 1;
  AdvanceFrame(0);
  // The frame itself, not AdvanceFrame's answer: an action without frames
  // answers 1 there, and the unit would wait for ever.
  if (m_byFrame != 0) return 0;
  m_bStandUpPending = 0;
  return 1;
}

// Three groups of ids are tested, each by its own list: castle structures by definition id, the
// other two by server id. Units outside them return early.
void BCVoUnit::CheckListedStructure() {
  int listed = 1;
  if (IsCastleStructureUnitId(m_iDefId)) {
    listed = IsCastleStructureListed(m_iDefId);
  } else if (m_iDefId == kGateDefId) {
    listed = IsSpecialObjectListed(m_iServerId);
  } else if (m_iDefId >= kCountedFirst && m_iDefId <= kCountedLast) {
    // Without a hook, listed stays 1 and the unit lives on.
    if (g_listedStructureHooks.pfnCountedIdListed) listed = g_listedStructureHooks.pfnCountedIdListed(m_iServerId);
  } else {
    return;
  }
  // The test for the die command keeps a dying unit from being given it again on every tick, which
  // would reset its step.
  if (!listed && m_cmd.m_iCmdCode != UNIT_CMD_DIE) SetCmd(MakeCmd(UNIT_CMD_DIE, m_iRegIndex), 0);
}

// The structure test runs before the stand-up wait, so an unlisted structure gets its die command
// even while the wait holds back the dispatch. The row is looked up afterwards and so belongs to
// the command as it then stands.
int BCVoUnit::Tick(BCDelayedCall* entry) {
  CheckListedStructure();
  if (!WaitStandUp()) return 1;
  const UnitCmdRow* row = FindUnitCmdRow(m_cmd.m_iCmdCode);
  if (row == nullptr) return 1;
  switch (row->tick) {
    case UNIT_TICK_FALL_BACK:
      // In place: the previous command, the step and the start stay as
      // they are; the idle handler runs from the next tick on.
      m_cmd.m_iCmdCode = UNIT_CMD_IDLE;
      break;
    case UNIT_TICK_PLUGGED:
      if (row->pfnHandler) row->pfnHandler(this, entry);
      break;
    case UNIT_TICK_NONE:
    case UNIT_TICK_NOTHING: break;
  }
  return 1;
}

// Overwrites the code in the caller's command: idle when the unit rests, rest in any other case.
// For a gone or dead unit the caller's command is left untouched.
void BCVoUnit::ToggleRestCmd(BSUnitCmd& cmd) {
  if (m_byState == VO_STATE_GONE || m_byState == VO_STATE_DEAD) return;
  cmd.m_iCmdCode = m_cmd.m_iCmdCode == UNIT_CMD_REST ? UNIT_CMD_IDLE : UNIT_CMD_REST;
  SetCmd(cmd, 0);
}

// The companion gets a copy with the same parameters and tick; only code and actor differ. Where
// two codes are given, both start routines run in that order if accepted, and the second becomes
// current: 6001 gives 6003, then 6002.
void BCVoUnit::RelayCmdToCompanion(const BSUnitCmd& cmd) {
  BCVoUnit* companion = GetCompanionUnit();
  if (companion == nullptr) return;
  BSUnitCmd relayed = cmd;
  auto give = [&](uint32_t code) {
    relayed.m_iCmdCode = code;
    relayed.m_iActorId = uint32_t(companion->m_iRegIndex);
    companion->SetCmd(relayed, 0);
  };
  switch (cmd.m_iCmdCode) {
    case 5060:
    case 5063: give(1004); break;
    case 6001:
      give(6003);
      give(6002);
      break;
    case 7036:
      give(5013);
      give(5014);
      break;
    case 9002:
    case 9008:
    case 9010:
    case 9014:
    case 11002:
    case 11003: give(cmd.m_iCmdCode); break;
    default: break;
  }
}

// Moves the angle by at most one step and lands exactly on the wanted angle once it is closer than
// a step. From 1.0 toward 1.5 with step 0.2 the calls give 1.2, 1.4 and 1.5. The wrapped
// difference picks the direction, and a step of 0 means the unit does not turn.
float BCVoUnit::TurnStepToward(float wanted) {
  const float angle = m_fAngle;
  const float step = m_pUnitDef ? m_pUnitDef->GetTurnStep() : UNIT_DEF_TURN_STEP;
  if (FloatNearlyEqual(angle, wanted) || step == 0.0f) return angle;
  const float d = WrapAngle(wanted - angle);
  if ((d > 0.0f && d < step) || (d < 0.0f && d > -step)) return wanted;
  if (d >= step || d == 0.0f) return angle + step;
  return angle - step;
}

void BCVoUnit::TurnToward(float wanted) { SetAngle(TurnStepToward(wanted)); }
