// Releasing the companion, and the special tool worked on the six special
// units: the unit walks up (or, riding, has its mount carry it), turns to
// the target and plays the work action; each pass of that action sounds the
// held tool and puts the work effect on the target. The server ends the
// work by sending the next command.
#include <cmath>

#include "Share/ground_distance.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/attack_id_groups.h"
#include "world/terrain.h"

namespace {
// Squared, so that reach is tested without a root: 64 * 64 = 4096. A target 60 units away gives
// 3600 and is in reach, one at 70 gives 4900 and is not; exactly 64 still counts.
constexpr float kToolReachSq = 4096.0f;  // 64 units
constexpr int kWorkAction = 39;
constexpr int kItemKindTool = 35;
constexpr uint32_t kWorkEffectDef = 80675;
constexpr uint32_t kCmdMove = 3006;
constexpr uint32_t kRiding = 0x1;

// The special unit of param1, null when the object is none of them.
BCVoObject* ToolTarget(BCVoUnit* unit) {
  // Looked up again on every tick and never kept, so a target that has left the manager shows up
  // as null and the handlers fall back to idle.
  BCVoObject* object = g_bcInstMgr.Get(int(unit->m_cmd.m_iParam1));
  return object && IsSpecialUnitGroup19022(object->m_iDefId) ? object : nullptr;
}

bool InReach(BCVoUnit* unit, BCVoObject* target) { return DistSqXZ(unit->m_vPos, target->m_vPos) <= kToolReachSq; }

void TurnToTarget(BCVoUnit* unit, BCVoObject* target) {
  // The z difference goes first, so the angle runs from +x toward +z: a target straight along +z
  // gives pi/2.
  unit->TurnToward(std::atan2(target->m_vPos.z - unit->m_vPos.z, target->m_vPos.x - unit->m_vPos.x));
}

// The work action's key frame: the held tool's sound, then the work effect
// at the target's first attach point.
void WorkAtKeyFrame(BCVoUnit* unit, BCVoObject* target) {
  BCEquipment* held = unit->GetEquipAt(0);
  BCEquipmentDef* def = held ? held->m_pDef : nullptr;
  // These conditions hold back only the sound; the effect below is spawned whatever the unit
  // holds.
  if (def && held->GetItemClass() == kItemKindTool && def->m_iSoundId1 > 0 && g_bcMyUnit.GetUnit() != nullptr) {
    float fx = 0, fy = 0, fz = 0;
    g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
    PlayUnitSoundAt(def->m_iSoundId1, int(unit->m_vPos.x), int(unit->m_vPos.z), int(fx), int(fz));
  }
  // The object's own position stands in when the target is not a unit and has no attach points to
  // ask for.
  Vec3 at = target->m_vPos;
  if (BCVoUnit* targetUnit = target->AsUnit())
    targetUnit->GetAttachPoints(&at, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                0);
  SpawnUnitOneShotEffect(g_bcVoDefMgr.GetDef(kWorkEffectDef), at);
}

void Work(BCVoUnit* unit, BCVoObject* target) {
  if (unit->SetAction(kWorkAction, 0, 0, 1, -1, 0)) return;  // just started
  unit->AdvanceFrame(0);
  // The starting tick has already returned above, so frame 0 here means that a pass has come
  // round, not that one begins.
  if (unit->m_byFrame == 0) unit->m_bAttacking = 0;
  if (unit->IsAtKeyFrame(0)) WorkAtKeyFrame(unit, target);
}

void WorkOnTarget(BCVoUnit* unit, BCVoObject* target) {
  // Repeated on every tick in reach, so a target that shifts within the 64 units is faced again.
  unit->StopMovement();
  TurnToTarget(unit, target);
  Work(unit, target);
}
}  // namespace

// 1011.
void BCVoUnit::ProcessCmdReleaseCompanion(BCDelayedCall* /*entry*/) {
  // One mesh height serves the effect, the new position and the ground height, so the three agree.
  const float h = g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle);
  SpawnUnitOneShotEffect(UnitTransitionEffect(m_pUnitDef), Vec3{m_vPos.x, h, m_vPos.z});
  if (GetCompanion() != nullptr) {
    // Fetched before the link is cleared, because the steps after SetCompanion(nullptr) still need
    // it. It can be null although a link exists; the link and the mark are cleared all the same.
    BCVoUnit* companion = GetCompanionUnit();
    if (companion) companion->SetRiding(0);
    SetCompanion(nullptr);
    if (companion) companion->m_dwCompanionFlags &= ~kRiding;
    SetHasCompanion(0);
    if (companion) companion->DetachFromWorld();
  } else {
    SetCompanion(nullptr);
    SetHasCompanion(0);
  }
  SetPosition(Vec3{m_vPos.x, h, m_vPos.z}, m_iNavTriangle, 0);
  m_fGroundY = h;
  SetAction(2, 1, 0, 1, -1, 0);
  EnterIdle(1);
}

// 9014.
void BCVoUnit::ProcessCmdUseTool(BCDelayedCall* entry) {
  BCVoObject* target = ToolTarget(this);
  if (target == nullptr || m_bInWorld == 0) {
    EnterIdle(1);
    return;
  }
  if (InReach(this, target)) {
    WorkOnTarget(this, target);
    return;
  }
  // A new destination is set only when the target's x or z has changed; a target standing still
  // keeps the current one.
  if (target->m_vPos.x != m_vMoveDest.x || target->m_vPos.z != m_vMoveDest.z)
    SetMoveTarget(target->m_vPos.x, target->m_vPos.y, target->m_vPos.z);
  // Arrival only stops the walk and leaves the command in place; the next tick tests the reach
  // again.
  if (DoMoveNavMesh(entry, m_vMoveDest.x, m_vMoveDest.y, m_vMoveDest.z, target->m_iNavTriangle) == 1) StopMovement();
}

// 9015.
void BCVoUnit::ProcessCmdUseToolWithCompanion(BCDelayedCall* /*entry*/) {
  BCVoUnit* companion = GetCompanionUnit();
  // A mount under a plain move order is going elsewhere: the rider gives up the work and leaves
  // the mount's command alone.
  if (companion && companion->m_cmd.m_iCmdCode == kCmdMove) {
    EnterIdle(1);
    return;
  }
  BCVoObject* target = ToolTarget(this);
  if (target == nullptr) {
    EnterIdle(1);
    // Only an active mount is sent to idle with its rider; one in another state, such as dead,
    // keeps its command.
    if (companion && companion->m_byState == VO_STATE_ACTIVE) companion->EnterIdle(1);
    return;
  }
  if (m_bInWorld == 0) {
    EnterIdle(1);
    return;
  }
  // Out of reach the rider just waits, as the walking is done by the mount under 9016.
  if (InReach(this, target)) WorkOnTarget(this, target);
}

// 9016.
void BCVoUnit::ProcessCmdApproachToolTarget(BCDelayedCall* entry) {
  BCVoObject* target = ToolTarget(this);
  // This runs on the mount, whose m_hMount refers to its rider; with nobody to carry, the walk
  // ends.
  if (target == nullptr || m_bInWorld == 0 || m_hMount.Get() == nullptr) {
    EnterIdle(1);
    return;
  }
  // The mount stands here without ending its command, and walks on if the target moves out of
  // reach.
  if (InReach(this, target)) {
    SetAction(2, 0, 0, 1, -1, 0);
    AdvanceFrame(0);
    return;
  }
  DoMoveNavMesh(entry, target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, target->m_iNavTriangle);
}

int InstallUnitToolCmds() {
  // A failed registration clears ok but does not keep the later ones from being tried.
  int ok = 1;
  ok &= RegisterUnitCmdHandler(1011, RunUnitCmd<&BCVoUnit::ProcessCmdReleaseCompanion>);
  ok &= RegisterUnitCmdHandler(9014, RunUnitCmd<&BCVoUnit::ProcessCmdUseTool>);
  ok &= RegisterUnitCmdHandler(9015, RunUnitCmd<&BCVoUnit::ProcessCmdUseToolWithCompanion>);
  ok &= RegisterUnitCmdHandler(9016, RunUnitCmd<&BCVoUnit::ProcessCmdApproachToolTarget>);
  return ok;
}
