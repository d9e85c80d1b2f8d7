// The commands that bring a unit somewhere: to a point, after another unit,
// to a mount, to an item on the ground, to a siege warp unit or a portal,
// and a mount carrying its rider into attack range. Each tick a handler
// walks one movement step, waits, or ends its command; what happens on
// arrival is the server's to say.
#include "Share/ground_distance.h"
#include "Share/unit/unit_portals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "core/pool/delayed_call_list.h"
#include "objects/inst_mgr.h"
#include "rules/tables/unit_id_family.h"
#include "world/terrain.h"

namespace {
constexpr float kItemReachSq = 4096.0f;   // 64 units
constexpr float kNearPortalSq = 9216.0f;  // 96 units
constexpr float kNormalRadius = 16.0f;
constexpr float kMountingRadius = 1.0f;
constexpr uint32_t kObjFlagBusy = 0x20;
constexpr int kCastleReachExtra = 250;
constexpr uint32_t kCmdHold = 5043;

BCVoObject* CmdObject(BCVoUnit* unit) { return g_bcInstMgr.Get(int(unit->m_cmd.m_iParam1)); }

// The object of param1 when it is an item lying in the world.
BCVoObject* CmdItem(BCVoUnit* unit) {
  BCVoObject* item = CmdObject(unit);
  return item && item->IsItem() && item->IsPlaced() && item->m_byState != VO_STATE_GONE ? item : nullptr;
}

bool Busy(BCVoUnit* unit) { return (unit->m_uFlags & kObjFlagBusy) != 0; }

void WalkStart(BCVoUnit* unit, const Vec3& to, bool clearAttack) {
  unit->StopMovement();
  if (clearAttack) unit->m_bAttacking = 0;
  unit->SetMoveTarget(to.x, to.y, to.z);
}

// 4001, 4004: after a unit that does not itself carry a rider.
void StartFollow(BCVoUnit* unit) {
  BCVoObject* target = unit->IsCmdTargetValid() ? CmdObject(unit) : nullptr;
  if (target == nullptr || target->IsRiding()) {
    unit->EnterIdle(1);
    return;
  }
  WalkStart(unit, target->m_vPos, false);
  unit->m_hTarget.Set(target);
}

// 4002, 4005: to the ride point of a mount.
void StartWalkToMount(BCVoUnit* unit) {
  BCVoObject* target = unit->IsCmdTargetValid() ? CmdObject(unit) : nullptr;
  BCVoUnit* mount = target ? target->AsUnit() : nullptr;
  if (target == nullptr) {
    unit->EnterIdle(1);
    return;
  }
  Vec3 ride = target->m_vPos;
  if (mount) mount->GetRidePoint(&ride);
  WalkStart(unit, ride, false);
  unit->m_hTarget.Set(target);
}

// 6003: the mount walks its rider to the item.
void StartPickUpMount(BCVoUnit* unit) {
  unit->StopMovement();
  if (BCVoObject* item = CmdItem(unit))
    WalkStart(unit, item->m_vPos, true);
  else
    unit->EnterIdle(1);
}

// 5013: to a portal of the map.
void StartWalkToPortal(BCVoUnit* unit) {
  unit->StopMovement();
  Vec3 portal;
  if (GetMapPortalPos(int(unit->m_cmd.m_iParam1), &portal))
    WalkStart(unit, portal, true);
  else
    unit->EnterIdle(1);
}

// The walk to the portal of param1: the walkable point nearest it, found at
// the command's first step, one movement step a tick, idle on arrival, when
// the map has no such portal, or (stopNear) within 96 units of it.
void WalkTowardPortal(BCVoUnit* unit, BCDelayedCall* entry, bool stopNear) {
  Vec3 portal;
  if (!GetMapPortalPos(int(unit->m_cmd.m_iParam1), &portal)) {
    unit->EnterIdle(1);
    return;
  }
  int& triangle = UnitCmdEntryWord(entry, 0);
  if (unit->m_iCmdStep == 0) {
    float x = portal.x, z = portal.z;
    triangle = g_bcTerrain.GetNearNavigationIndex(portal.x, portal.z, &x, &z);
    unit->m_vMoveDest.x = x;
    unit->m_vMoveDest.z = z;
    unit->m_iCmdStep = 1;
  }
  if (stopNear && DistSqXZ(unit->m_vPos, portal) <= kNearPortalSq) {
    unit->EnterIdle(1);
    return;
  }
  const Vec3& dest = unit->m_vMoveDest;
  if (unit->DoMoveNavMesh(entry, dest.x, dest.y, dest.z, triangle) == 1) unit->EnterIdle(1);
}

// 9004, 9011: the mount carries its rider toward the rider's target.
void StartCarryToAttack(BCVoUnit* unit) {
  BCVoObject* target = unit->IsCmdTargetValid() ? CmdObject(unit) : nullptr;
  if (target == nullptr) {
    unit->EnterIdle(1);
    return;
  }
  WalkStart(unit, target->m_vPos, true);
  unit->m_hTarget.Set(target);
}

}  // namespace

int& UnitCmdEntryWord(BCDelayedCall* entry, int which) {
  // Without an update entry (a unit ticked by hand) the handler's phase
  // lives in a scratch word of no unit.
  static int s_aiNoEntry[2];
  if (entry == nullptr) return s_aiNoEntry[which & 1];
  return which == 0 ? entry->m_iWord0 : entry->m_iWord1;
}

void BCVoUnit::ProcessCmdMove(BCDelayedCall* entry) {
  if (m_iCmdStep == 0) m_iCmdStep = 1;
  if (!m_bInWorld) {
    EnterIdle(1);
    return;
  }
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, int(m_cmd.m_iParam1)) == 1) EnterIdle(1);
}

void BCVoUnit::ProcessCmdFollow(BCDelayedCall* entry) {
  BCVoObject* target = IsCmdTargetValid() ? CmdObject(this) : nullptr;
  if (target == nullptr || (m_cmd.m_iCmdCode == 4004 && HasCompanion2())) {
    EnterIdle(1);
    return;
  }
  const Vec3 to = target->m_vPos;
  if (to.x != m_vMoveDest.x || to.z != m_vMoveDest.z) SetMoveTarget(to.x, to.y, to.z);
  // The answer is not looked at: the unit follows until another command
  // replaces this one.
  DoMoveNavMesh(entry, to.x, to.y, to.z, target->m_iNavTriangle);
}

void BCVoUnit::ProcessCmdWalkToMount(BCDelayedCall* entry) {
  BCVoObject* target = IsCmdTargetValid() ? CmdObject(this) : nullptr;
  if (target == nullptr) {
    m_bPlaced = 1;
    m_fRadius = kNormalRadius;
    EnterIdle(1);
    return;
  }
  if (Busy(this)) {
    EnterIdle(1);
    return;
  }
  int& phase = UnitCmdEntryWord(entry, 0);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_fRadius = kMountingRadius;
    m_bPlaced = 0;
    phase = 0;
  }
  if (phase != 0) return;
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, target->m_iNavTriangle) == 1) {
    m_fRadius = kNormalRadius;
    EnterIdle(1);
  }
}

void BCVoUnit::ProcessCmdWalkToItem(BCDelayedCall* entry) {
  BCVoObject* item = CmdItem(this);
  if (item == nullptr || GetTradeOfferState() != 0) {
    EnterIdle(1);
    return;
  }
  if (Busy(this)) return;
  if (DistSqXZ(m_vPos, item->m_vPos) <= kItemReachSq) {
    EnterIdle(1);
    return;
  }
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, item->m_iNavTriangle) == 1) EnterIdle(1);
}

void BCVoUnit::ProcessCmdPickUp(BCDelayedCall* entry) {
  BCVoObject* item = CmdItem(this);
  if (item == nullptr) {
    EnterIdle(1);
    return;
  }
  if (Busy(this)) return;
  if (GetTradeOfferState() != 0) {
    EnterIdle(1);
    return;
  }
  if (GetInvBag() == nullptr) return;
  if (DistSqXZ(m_vPos, item->m_vPos) <= kItemReachSq) {
    EnterIdle(1);
    return;
  }
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, item->m_iNavTriangle) == 1) EnterIdle(1);
}

void BCVoUnit::ProcessCmdPickUpRiding(BCDelayedCall* /*entry*/) {
  BCVoUnit* companion = GetCompanionUnit();
  if (companion == nullptr) {
    EnterIdle(1);
    return;
  }
  if (BCVoObject* item = CmdItem(this)) {
    if (GetInvBag() == nullptr) {
      EnterIdle(1);
      return;
    }
    if (Busy(this)) return;
    if (GetTradeOfferState() == 0 && DistSqXZ(companion->m_vPos, item->m_vPos) > kItemReachSq) {
      SetAction(0, 0, 0, 1, -1, 0);
      AdvanceFrame(0);
      return;
    }
  }
  // The item is gone, a trade is open or the mount has arrived: both end.
  if (companion->m_byState == VO_STATE_ACTIVE) companion->EnterIdle(1);
  EnterIdle(1);
}

void BCVoUnit::ProcessCmdPickUpMount(BCDelayedCall* entry) {
  BCVoObject* item = CmdItem(this);
  if (item == nullptr) {
    EnterIdle(1);
    return;
  }
  if (BCVoUnit* rider = m_hMount.GetUnit(); rider && rider->GetTradeOfferState() != 0) {
    EnterIdle(1);
    return;
  }
  if (DistSqXZ(m_vPos, item->m_vPos) <= kItemReachSq) {
    // The rider's command ends this one.
    SetAction(2, 0, 0, 1, -1, 0);
    AdvanceFrame(0);
    return;
  }
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, item->m_iNavTriangle) == 1) EnterIdle(1);
}

void BCVoUnit::ProcessCmdWalkToWarpUnit(BCDelayedCall* entry) {
  BCVoObject* target = IsCmdTargetValid() ? CmdObject(this) : nullptr;
  BCVoObject* linked = m_hMount.Get();
  const bool linkedAlive =
      linked == nullptr || (linked->m_byState != VO_STATE_GONE && linked->m_byState != VO_STATE_DEAD);
  if (target == nullptr || !IsSiegeWarpUnitId(target->m_iDefId) || !linkedAlive) {
    EnterIdle(1);
    return;
  }
  if (DistSqXZ(m_vPos, target->m_vPos) <= kNearPortalSq || HasCompanion()) return;
  // The command stays until the server replaces it.
  if (DoMoveNavMesh(entry, target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, target->m_iNavTriangle) == 1)
    AdvanceFrame(0);
}

void BCVoUnit::ProcessCmdWalkToPortal(BCDelayedCall* entry) { WalkTowardPortal(this, entry, false); }

void BCVoUnit::ProcessCmdNearPortal(BCDelayedCall* entry) { WalkTowardPortal(this, entry, true); }

void BCVoUnit::ProcessCmdWaitNearPortal(BCDelayedCall* /*entry*/) {
  Vec3 portal;
  if (!GetMapPortalPos(int(m_cmd.m_iParam1), &portal)) {
    EnterIdle(1);
    return;
  }
  if (DistSqXZ(m_vPos, portal) <= kNearPortalSq) EnterIdle(1);
}

void BCVoUnit::ProcessCmdCarryToAttack(BCDelayedCall* entry) {
  BCVoObject* target = IsCmdTargetValid() ? CmdObject(this) : nullptr;
  BCVoUnit* rider = m_hMount.GetUnit();
  if (target == nullptr || rider == nullptr || rider->m_byState == VO_STATE_GONE || rider->m_byState == VO_STATE_DEAD ||
      rider->m_cmd.m_iCmdCode == kCmdHold) {
    EnterIdle(1);
    return;
  }
  const Vec3 to = target->m_vPos;
  const int extra = IsCastleStructureUnitId(target->m_iDefId) ? kCastleReachExtra : 0;
  if (rider->IsTargetInRange(to.x, to.y, to.z, extra)) {
    SetAction(2, 0, 0, 1, -1, 0);
    AdvanceFrame(0);
    return;
  }
  DoMoveNavMesh(entry, to.x, to.y, to.z, target->m_iNavTriangle);
}

int InstallUnitWalkCmds() {
  int ok = 1;
  for (uint32_t code : {4001u, 4004u}) ok &= RegisterUnitCmdStart(code, StartFollow);
  for (uint32_t code : {4002u, 4005u}) ok &= RegisterUnitCmdStart(code, StartWalkToMount);
  ok &= RegisterUnitCmdStart(6003, StartPickUpMount);
  ok &= RegisterUnitCmdStart(5013, StartWalkToPortal);
  for (uint32_t code : {9004u, 9011u}) ok &= RegisterUnitCmdStart(code, StartCarryToAttack);

  ok &= RegisterUnitCmdHandler(3006, RunUnitCmd<&BCVoUnit::ProcessCmdMove>);
  for (uint32_t code : {4001u, 4004u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdFollow>);
  for (uint32_t code : {4002u, 4005u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdWalkToMount>);
  ok &= RegisterUnitCmdHandler(4008, RunUnitCmd<&BCVoUnit::ProcessCmdWalkToItem>);
  ok &= RegisterUnitCmdHandler(6001, RunUnitCmd<&BCVoUnit::ProcessCmdPickUp>);
  ok &= RegisterUnitCmdHandler(6002, RunUnitCmd<&BCVoUnit::ProcessCmdPickUpRiding>);
  ok &= RegisterUnitCmdHandler(6003, RunUnitCmd<&BCVoUnit::ProcessCmdPickUpMount>);
  ok &= RegisterUnitCmdHandler(4009, RunUnitCmd<&BCVoUnit::ProcessCmdWalkToWarpUnit>);
  ok &= RegisterUnitCmdHandler(5013, RunUnitCmd<&BCVoUnit::ProcessCmdWalkToPortal>);
  ok &= RegisterUnitCmdHandler(7036, RunUnitCmd<&BCVoUnit::ProcessCmdNearPortal>);
  ok &= RegisterUnitCmdHandler(5014, RunUnitCmd<&BCVoUnit::ProcessCmdWaitNearPortal>);
  for (uint32_t code : {9004u, 9011u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdCarryToAttack>);
  return ok;
}
