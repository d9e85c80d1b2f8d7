// Getting on and off a mount. The rider walks to the mount's ride point,
// faces the way the mount faces and plays its get-on action; then the two
// are linked and the rider sits on the saddle point. A kneeling mount kneels
// for one rider at a time and rises with it. Getting off plays the reverse
// and puts the rider at the ride point (at the mount when that point is off
// the mesh); the mount may stay as the rider's companion, standing apart.
#include "Share/ground_distance.h"
#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/files/error_log.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "rules/tables/unit_rule_functions.h"
#include "world/terrain.h"

namespace {
constexpr float kMountReachSq = 16.0f;  // 4 units from the ride point
constexpr float kNormalRadius = 16.0f;
constexpr uint32_t kObjFlagBusy = 0x20;
constexpr uint32_t kRiding = 0x1;       // the rider rides
constexpr uint32_t kKeptMount = 0x2;    // the rider got off, keeping its mount
constexpr uint32_t kStandsApart = 0x4;  // the mount stands apart from its rider
constexpr uint32_t kDirty2Link = 0x20;
constexpr uint32_t kDirty2Riding = 0x100;
constexpr int kMountSound = 90996;
constexpr int kEffectTransition = 11;

enum { kWordPhase = 0, kWordMark = 1 };

bool Busy(const BCVoUnit* unit) { return (unit->m_uFlags & kObjFlagBusy) != 0; }

bool AdvanceWraps(BCVoUnit* unit) {
  unit->AdvanceFrame(0);
  return unit->m_byFrame == 0;
}

// The animation attribute of the rider's get-on and get-off actions, which
// the mount's definition gives (its value-14 byte).
int MountVariant(const BCVoUnit* mount) { return mount->m_pUnitDef ? mount->m_pUnitDef->m_byValue14 : 0; }

BCVoUnit* CmdMount(BCVoUnit* unit) {
  BCVoObject* object = g_bcInstMgr.Get(int(unit->m_cmd.m_iParam1));
  return object ? object->AsUnit() : nullptr;
}

void EndRide(BCVoUnit* unit) {
  unit->m_bPlaced = 1;
  unit->m_fRadius = kNormalRadius;
  unit->EnterIdle(1);
}

// The first checks of the get-on commands: the mount must still be there;
// 1 when the handler goes on.
bool MountStillThere(BCVoUnit* unit, BCVoUnit** outMount) {
  *outMount = unit->IsCmdTargetValid() ? CmdMount(unit) : nullptr;
  if (*outMount == nullptr) {
    EndRide(unit);
    return false;
  }
  if (Busy(unit)) {
    unit->EnterIdle(1);
    return false;
  }
  return true;
}

// The walk to the ride point while farther than 4 units; 1 when the rider
// walked this tick. A ride point off the mesh is logged once per command,
// and the step is taken anyway (it finds nothing to walk on).
bool WalkToRidePoint(BCVoUnit* unit, BCVoUnit* mount, BCDelayedCall* entry) {
  Vec3 ride;
  mount->GetRidePoint(&ride);
  if (DistSqXZ(unit->m_vPos, ride) <= kMountReachSq) return false;
  unit->SetMoveTarget(ride.x, ride.y, ride.z);
  const int tri = g_bcTerrain.FindNavIndexFrom(ride.x, ride.z, mount->m_iNavTriangle);
  if (tri == -1 && unit->m_bRideCmdLogged == 0) {
    unit->m_bRideCmdLogged = 1;
    WriteErrorLog("can't get riding position -- BCVoUnit::ProcessCmdUpHorseAnim");
  }
  unit->DoMoveNavMesh(entry, ride.x, ride.y, ride.z, tri);
  return true;
}

void SitOnSaddle(BCVoUnit* unit, BCVoUnit* mount) {
  Vec3 seat;
  mount->GetSaddlePoint(&seat);
  unit->m_fGroundY = seat.y;
  unit->SetPosition(seat, mount->m_iNavTriangle, 0);
}

void Link(BCVoUnit* rider, BCVoUnit* mount) {
  mount->SetRiding(1);
  rider->SetCompanion(mount);
  mount->SetMount(rider);
  rider->SetHasCompanion(1);
  rider->m_dwDirty2 |= kDirty2Link;
  mount->m_dwDirty2 |= kDirty2Link;
}

void ClearLinkReserve(BCVoUnit* rider, BCVoUnit* mount) {
  mount->m_bLinkReserved = 0;
  rider->m_hLinkReserve.Set(nullptr);
}

// keepMount: parameter 1 of the get-off commands was not 0.
void Unlink(BCVoUnit* rider, BCVoUnit* mount, bool keepMount) {
  mount->SetRiding(0);
  mount->m_dwCompanionFlags &= ~kRiding;
  if (keepMount) {
    rider->SetHasCompanion(0);
    rider->m_dwCompanionFlags |= kKeptMount;
    mount->m_dwCompanionFlags |= kStandsApart;
  } else {
    rider->SetCompanion(nullptr);
    rider->SetHasCompanion(0);
    rider->m_dwCompanionFlags &= ~kKeptMount;
    mount->m_dwCompanionFlags &= ~kStandsApart;
  }
}

// A point by the mount on the mesh: the point itself on its triangle, or
// the mount's position and triangle when the point is off the mesh.
int PointOnMesh(BCVoUnit* mount, Vec3* point) {
  const int tri = g_bcTerrain.FindNavIndexFrom(point->x, point->z, mount->m_iNavTriangle);
  if (tri != -1) return tri;
  *point = mount->m_vPos;
  return mount->m_iNavTriangle;
}

// The rider put down at the mount's ride point (at the mount when that
// point is off the mesh), on the mesh's height there.
void PlaceAtRidePoint(BCVoUnit* unit, BCVoUnit* mount) {
  Vec3 ride;
  mount->GetRidePoint(&ride);
  const int tri = PointOnMesh(mount, &ride);
  const float h = g_bcTerrain.GetNavTriHeight(ride.x, ride.z, tri);
  unit->m_fGroundY = h;
  unit->SetPosition(Vec3{ride.x, h, ride.z}, tri, 0);
}

// The mount's leave effect of a rider getting off while keeping a mount
// that has gone: spawned once per command (the entry's mark).
void LeaveEffectOnce(BCVoUnit* unit, BCVoUnit* mount, BCDelayedCall* entry) {
  int& mark = UnitCmdEntryWord(entry, kWordMark);
  if (unit->m_cmd.m_iParam1 == 0 || mount->m_byState != VO_STATE_GONE || mark != 0) return;
  BCVoObjectDef* effect = UnitTransitionEffect(mount->m_pUnitDef);
  if (effect == nullptr) return;
  mark = 1;
  mount->m_bLeaveSfxPending = 0;
  const float h = g_bcTerrain.GetNavTriHeight(mount->m_vPos.x, mount->m_vPos.z, unit->m_iNavTriangle);
  SpawnUnitOneShotEffect(effect, Vec3{mount->m_vPos.x, h, mount->m_vPos.z});
}

// The first checks of the get-off commands; the linked mount, or null when
// the command has ended.
BCVoUnit* DismountChecks(BCVoUnit* unit) {
  if (unit->GetTradeOfferState() != 0) {
    unit->m_bPlaced = 1;
    unit->EnterIdle(1);
    return nullptr;
  }
  if (Busy(unit)) {
    unit->EnterIdle(1);
    return nullptr;
  }
  BCVoUnit* mount = unit->HasCompanion() ? unit->GetCompanionUnit() : nullptr;
  if (mount == nullptr) {
    unit->m_bPlaced = 1;
    unit->EnterIdle(1);
  }
  return mount;
}

// Parameter 1 = 0 on a mount that has gone: nothing to release.
bool ReleasesGoneMount(BCVoUnit* unit, BCVoUnit* mount) {
  if (unit->m_cmd.m_iParam1 != 0 || mount->m_byState != VO_STATE_GONE) return false;
  unit->m_bPlaced = 1;
  unit->EnterIdle(1);
  return true;
}
}  // namespace

BCVoObjectDef* UnitTransitionEffect(const BCVoUnitDef* def) { return UnitDefAttachedEffect(def, kEffectTransition); }

int SpawnUnitOneShotEffect(BCVoObjectDef* def, const Vec3& at) {
  if (def == nullptr) return 0;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(def);
  if (effect == nullptr) return 0;
  effect->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
  effect->RegisterUpdate();
  if (BCSfx* sfx = effect->AsSfx()) sfx->m_bPlainDraw = 0;
  return 1;
}

void PlayUnitSoundAtFocus(BCVoUnit* unit, int soundId) {
  if (unit->IsHiddenFromPlayer() || g_bcMyUnit.GetUnit() == nullptr) return;
  float fx = 0, fy = 0, fz = 0;
  g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
  PlayUnitSoundAt(soundId, int(unit->m_vPos.x), int(unit->m_vPos.z), int(fx), int(fz));
}

void BCVoUnit::SetHasCompanion(int on) {
  if (on)
    m_dwCompanionFlags |= kRiding;
  else
    m_dwCompanionFlags &= ~kRiding;
  m_dwDirty2 |= kDirty2Riding;
}

// 4003.
void BCVoUnit::ProcessCmdUpHorseAnim(BCDelayedCall* entry) {
  BCVoUnit* mount = nullptr;
  if (!MountStillThere(this, &mount)) return;
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bRideCmdLogged = 0;
  }
  if (WalkToRidePoint(this, mount, entry)) return;
  if (!FloatNearlyEqual(m_fAngle, mount->m_fAngle)) {
    TurnToward(mount->m_fAngle);
    AdvanceFrame(0);
    return;
  }
  SetAction(5, 0, 0, 1, MountVariant(mount), 0);
  if (!AdvanceWraps(this)) return;
  Link(this, mount);
  SitOnSaddle(this, mount);
  SetAction(2, 0, 0, 1, -1, 0);
  m_fRadius = kNormalRadius;
  m_bPlaced = 1;
  EnterIdle(1);
  ClearLinkReserve(this, mount);
}

// 4006.
void BCVoUnit::ProcessCmdUpHorseKneel(BCDelayedCall* entry) {
  BCVoUnit* mount = nullptr;
  if (!MountStillThere(this, &mount)) return;
  int& phase = UnitCmdEntryWord(entry, kWordPhase);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bRideCmdLogged = 0;
    phase = 0;
  }
  if (phase == 0 && WalkToRidePoint(this, mount, entry)) return;
  const bool aligned = FloatNearlyEqual(m_fAngle, mount->m_fAngle) != 0;
  if (!aligned) {
    TurnToward(mount->m_fAngle);
    AdvanceFrame(0);
  }
  switch (phase) {
    case 0:
      if (aligned) SetAction(2, 0, 0, 1, -1, 0);
      if (mount->m_bMountBusy) return;  // another rider is using it
      phase = 1;
      mount->m_bMountBusy = 1;
      mount->SetAction(6, 0, 0, 1, -1, 0);
      PlayUnitSoundAtFocus(this, kMountSound);
      return;
    case 1:
      if (aligned) SetAction(2, 0, 0, 1, -1, 0);
      if (mount->StepFrameOnce()) phase = 2;
      return;
    case 2:
      SetAction(5, 0, 0, 1, MountVariant(mount), 0);
      if (!AdvanceWraps(this)) return;
      phase = 3;
      mount->SetAction(5, 0, 0, 1, -1, 0);
      PlayUnitSoundAtFocus(this, kMountSound);
      SetAction(10, 0, 2, 1, -1, 0);
      SitOnSaddle(this, mount);
      return;
    default:
      if (!mount->StepFrameOnce()) {
        SitOnSaddle(this, mount);
        return;
      }
      Link(this, mount);
      SitOnSaddle(this, mount);
      SetAction(10, 0, 2, 1, -1, 0);
      mount->m_bMountBusy = 0;
      m_fRadius = kNormalRadius;
      m_bPlaced = 1;
      EnterIdle(1);
      ClearLinkReserve(this, mount);
      return;
  }
}

// 5063.
void BCVoUnit::ProcessCmdDownHorse(BCDelayedCall* entry) {
  BCVoUnit* mount = DismountChecks(this);
  if (mount == nullptr) return;
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bPlaced = 0;
    UnitCmdEntryWord(entry, kWordMark) = 0;
    mount->m_bLeaveSfxPending = 1;
  }
  if (ReleasesGoneMount(this, mount)) return;
  SetAction(6, 0, 0, 1, MountVariant(mount), 0);
  LeaveEffectOnce(this, mount, entry);
  if (!AdvanceWraps(this)) return;
  Unlink(this, mount, m_cmd.m_iParam1 != 0);
  PlaceAtRidePoint(this, mount);
  LeaveEffectOnce(this, mount, entry);
  m_bPlaced = 1;
  EnterIdle(1);
}

// 5060.
void BCVoUnit::ProcessCmdDownHorseKneel(BCDelayedCall* entry) {
  BCVoUnit* mount = DismountChecks(this);
  if (mount == nullptr) return;
  int& phase = UnitCmdEntryWord(entry, kWordPhase);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bPlaced = 0;
    phase = 0;
    SetAction(10, 0, 2, 1, -1, 0);
    UnitCmdEntryWord(entry, kWordMark) = 0;
    mount->m_bLeaveSfxPending = 1;
  }
  if (ReleasesGoneMount(this, mount)) return;
  LeaveEffectOnce(this, mount, entry);
  switch (phase) {
    case 0: {
      if (mount->m_bMountBusy == 0) {
        mount->m_bMountBusy = 1;
        mount->SetAction(6, 0, 0, 1, -1, 0);
        PlayUnitSoundAtFocus(this, kMountSound);
      } else if (mount->StepFrameOnce()) {
        phase = 1;
      }
      Vec3 seat;
      mount->GetSaddlePoint(&seat);
      m_fGroundY = seat.y;
      const int tri = PointOnMesh(mount, &seat);
      SetPosition(seat, tri, 0);
      return;
    }
    case 1:
      SetAction(6, 0, 0, 1, MountVariant(mount), 0);
      if (!AdvanceWraps(this)) return;
      phase = 2;
      mount->SetAction(2, 0, 0, 0, -1, 0);
      PlaceAtRidePoint(this, mount);
      SetAction(2, 0, 2, 1, -1, 0);
      mount->SetAction(5, 0, 0, 0, -1, 0);
      PlayUnitSoundAtFocus(this, kMountSound);
      return;
    default:
      if (!mount->StepFrameOnce()) return;
      mount->m_bMountBusy = 0;
      Unlink(this, mount, m_cmd.m_iParam1 != 0);
      LeaveEffectOnce(this, mount, entry);
      m_bPlaced = 1;
      EnterIdle(1);
      return;
  }
}

int InstallUnitRideCmds() {
  int ok = 1;
  ok &= RegisterUnitCmdHandler(4003, RunUnitCmd<&BCVoUnit::ProcessCmdUpHorseAnim>);
  ok &= RegisterUnitCmdHandler(4006, RunUnitCmd<&BCVoUnit::ProcessCmdUpHorseKneel>);
  ok &= RegisterUnitCmdHandler(5063, RunUnitCmd<&BCVoUnit::ProcessCmdDownHorse>);
  ok &= RegisterUnitCmdHandler(5060, RunUnitCmd<&BCVoUnit::ProcessCmdDownHorseKneel>);
  return ok;
}
