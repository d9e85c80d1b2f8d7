// Stance, gesture, fishing, warp and zone-leaving commands, and the small
// operations they share with the rest of the unit code: the team-zone
// visibility rule, the team look, the appear effect and the camera target.
#include <cmath>
#include <cstring>

#include "Share/class_weapon_ids.h"
#include "Share/rule_random.h"
#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/next_action.h"
#include "core/util/id_predicates.h"
#include "engine/scene/camera.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/vector.h"
#include "rules/tables/warp_dest_table.h"
#include "world/terrain.h"

namespace {
constexpr int kEffectEntryLeave = 11;  // the unit definition's effect of these commands
constexpr int kItemKindRod = 11;
constexpr int kAppearItemDef = 47358;
constexpr int kZoneValueEnter = 42;
constexpr int kZoneCount = WARP_DEST_COUNT;  // zones 0 .. 44
// Squared like the distance it is compared with, which saves a root: it stands for 2000 units.
constexpr float kFarFromCameraSq = 4000000.0f;

bool Is13000(int id) { return id == 13000 || id == 13001; }
bool IsTeamZone() { return g_iCurrentZone == 26 || g_iCurrentZone == 30; }
bool HideFlags(const BCVoUnit* unit) { return unit->m_byInvisible || unit->m_bHiddenInZone30; }

// The frame number alone tells the end of an action: 0 after the advance counts as finished.
// Callers therefore set the action first and do their closing work on the tick this returns true.
bool AdvanceWraps(BCVoUnit* unit, int newKey = 0) {
  unit->AdvanceFrame(newKey);
  return unit->m_byFrame == 0;
}

// The item definition's effect of a link number as the record numbers them
// (links 22 to 26 are its effect list's entries 22 to 26).
BCVoObjectDef* ItemEffectEntry(BCVoObjectDef* def, int entry) {
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  // The array holds five links, so the entry is checked before 22 is taken off: entry 22 reads
  // slot 0 and entry 26 reads slot 4. Callers may pass a null definition and get null back.
  if (item == nullptr || entry < 22 || entry > 26) return nullptr;
  return item->m_apLinks22to26[entry - 22];
}

// Null does not always mean that nothing was spawned: an object that is no BCSfx still enters the
// world and is registered for updates, and only the cast result is null. Callers use the result
// just to set effect fields.
BCSfx* SpawnEffect(BCVoObjectDef* def, const Vec3& at) {
  if (def == nullptr) return nullptr;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(def);
  if (effect == nullptr) return nullptr;
  effect->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
  effect->RegisterUpdate();
  BCSfx* sfx = effect->AsSfx();
  if (sfx) sfx->m_bPlainDraw = 0;
  return sfx;
}

// The height comes from the navigation triangle the unit stands on and not from m_vPos.y, so the
// effect lies on the mesh even when the unit is drawn above it.
Vec3 GroundPoint(BCVoUnit* unit) {
  return Vec3{unit->m_vPos.x, g_bcTerrain.GetNavTriHeight(unit->m_vPos.x, unit->m_vPos.z, unit->m_iNavTriangle),
              unit->m_vPos.z};
}

// The unit definition's effect of these commands spawned at a point.
void SpawnLeaveEffect(BCVoUnit* unit, const Vec3& at) {
  SpawnEffect(UnitDefAttachedEffect(unit->m_pUnitDef, kEffectEntryLeave), at);
}

// The worn item that puts the unit in stance, null for units without one.
BCEquipment* StanceItem(BCVoUnit* unit) {
  // The order matters for 10000 and 10010: while IsRiding holds they skip slot 3 and fall through
  // to the later tests. SpawnStanceEffect repeats the choice of slots 3 and 10, so the two must be
  // changed together.
  const int id = unit->m_iDefId;
  if ((id == 10000 || id == 10010) && !unit->IsRiding()) return unit->GetEquipAt(3);
  if (Is13000(id)) return unit->GetEquipAt(16);
  if (IsMecaCarrierKind(id)) return unit->GetEquipAt(10);
  return nullptr;
}

// Whether the stance effects are shown to the player.
bool StanceEffectsShown(BCVoUnit* unit) {
  if (HideFlags(unit)) return false;
  if (IsTeamZone() && unit->IsHiddenFromPlayer()) return false;
  if (unit->IsRiding()) {
    // Link in the ride commands calls SetRiding and SetMount on the mount and hands it the rider.
    // So m_hMount is the unit on this one's back, and a hidden rider hides the effects of what
    // carries it. A handle that no longer resolves hides them too.
    BCVoUnit* mount = unit->m_hMount.GetUnit();
    if (mount == nullptr || HideFlags(mount)) return false;
  }
  return true;
}

// The stance effect: once at the ground point for 13000 and 13001, else at
// the two stance points of the model, each following its point.
void SpawnStanceEffect(BCVoUnit* unit, BCVoObjectDef* def) {
  if (def == nullptr) return;
  if (Is13000(unit->m_iDefId)) {
    SpawnEffect(def, GroundPoint(unit));
    return;
  }
  Vec3 p[4];
  // Slot 10 serves the carrier kinds and slot 3 the rest, as in StanceItem. A model that gives no
  // points gets no effect at all.
  if (!unit->GetWeaponFirePoints(p, IsMecaCarrierKind(unit->m_iDefId) ? 10 : 3)) return;
  for (int side = 0; side < 2; ++side) {
    if (BCSfx* sfx = SpawnEffect(def, side ? p[2] : p[0])) {
      sfx->m_vDirection = Vec3Normalize(Vec3Subtract(p[1], p[0]));
      sfx->FollowHandPoints(unit, side);
    }
  }
}

// Makes no visibility test and does not ask whether the player has a unit; callers check what they
// need first. Positions lose their fraction on the way to the sound code.
void PlayAtFocus(BCVoUnit* unit, int soundId) {
  float fx = 0, fy = 0, fz = 0;
  g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
  PlayUnitSoundAt(soundId, int(unit->m_vPos.x), int(unit->m_vPos.z), int(fx), int(fz));
}

// The name of 12002 and 12004: the 16 bytes from param2 through y.
void CmdName(const BSUnitCmd& cmd, char out[17]) {
  // The two float fields carry text here, so their bytes are copied and never converted as
  // numbers. A name may fill all 16 bytes without a terminator, which is why the buffer has a 17th
  // byte for it.
  std::memcpy(out, &cmd.m_iParam2, 4);
  std::memcpy(out + 4, &cmd.m_iParam3, 4);
  std::memcpy(out + 8, &cmd.m_fX, 4);
  std::memcpy(out + 12, &cmd.m_fY, 4);
  out[16] = 0;
}
}  // namespace

// Hides units only in zones 26 and 30. There a mount carrying anyone but the player is hidden
// first, whatever its category; other units outside the player category stay visible. Of the
// player category, class 5 is shown only if the player's unit claims it through IsMySohwansuSlave,
// and the rest only if it is the player's own unit. Without a player unit, that whole category is
// hidden.
int BCVoUnit::IsHiddenFromPlayer() {
  if (!IsTeamZone()) return 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (IsRiding() && m_hMount.GetUnit() != me) return 1;
  if (GetUnitCategory() != UNIT_CATEGORY_PLAYER) return 0;
  if (GetClass() == 5) return me && me->IsMySohwansuSlave(this) ? 0 : 1;
  return this == me ? 0 : 1;
}

// A mount takes the side of its rider, and 0 means there is no rider to ask. An even side gives
// 16232, an odd one 16229, and a running event phase adds 1: side 3 with a phase other than 0
// gives 16229 + 1 = 16230.
int BCVoUnit::GetTeamLookDefId() {
  int side = m_iSide;
  if (IsRiding()) {
    BCVoUnit* mount = m_hMount.GetUnit();
    if (mount == nullptr) return 0;
    side = mount->m_iSide;
  }
  const int id = side % 2 == 0 ? 16232 : 16229;
  return g_iTeamEventPhase != 0 ? id + 1 : id;
}

BCVoObjectDef* BCVoUnit::GetTeamLookDef() {
  const int id = GetTeamLookDefId();
  return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
}

BCVoObjectDef* BCVoUnit::GetTeamLookEffect() {
  BCVoObjectDef* look = GetTeamLookDef();
  return UnitDefDefaultBullet(look ? look->AsUnitDef() : nullptr);
}

void BCVoUnit::PlayAppearEffect() {
  if (HideFlags(this)) return;
  if (IsRiding()) {
    BCVoUnit* mount = m_hMount.GetUnit();
    // A rider that cannot be found does not stop this effect, unlike in StanceEffectsShown, where
    // it does.
    if (mount && HideFlags(mount)) return;
  }
  if (IsHiddenFromPlayer()) return;
  const int id = m_iDefId;
  if (!(((id == 10000 || id == 10010) && !HasCompanion()) || IsMecaCarrierKind(id))) return;
  // Entry 22 is the first link of the item. If the definition is missing, the effect is null and
  // both spawns below do nothing.
  BCVoObjectDef* effect = ItemEffectEntry(g_bcVoDefMgr.GetDef(kAppearItemDef), 22);
  for (int side = 0; side < 2; ++side) {
    // Both effects start at the same point; the side number in m_iFollowWhich and the owner are
    // what tell them apart afterwards.
    if (BCSfx* sfx = SpawnEffect(effect, m_vPos)) {
      sfx->m_vDirection = Vec3{0.0f, 1.0f, 0.0f};
      sfx->m_iFollowWhich = side;
      sfx->SetOwner(this);
    }
  }
}

void BCVoUnit::UpdateCameraTarget() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return;
  // This unit is a carrier with the player on its back. The camera follows the carrier's position,
  // but the height is worked out from the player's unit, its companion and its stance.
  if (IsRiding() && m_hMount.GetUnit() == me && IsMecaCarrierKind(m_iDefId)) {
    float h = GetCameraTargetHeight(me->m_iDefId, me->HasCompanion(), me->m_bStance);
    if (IsMeca2CarrierKind(m_iDefId)) h *= 1.5f;
    g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
    return;
  }
  const float h = GetCameraTargetHeight(m_iDefId, HasCompanion(), m_bStance);
  if (this == me) {
    if (HasCompanion()) {
      BCVoUnit* companion = GetCompanionUnit();
      // The carrier's own call handles this case in the branch above, so the player's unit must
      // leave the camera alone or the two would set different targets. A companion that cannot be
      // found also leaves the camera where it is.
      if (companion == nullptr || IsMecaCarrierKind(companion->m_iDefId)) return;
    }
    g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
    return;
  }
  if (!me->IsMySohwansuSlave(this) || !m_bControlSelected) return;
  const int count = g_bcControlUnitSel.m_iCount;
  // At most one selected unit may steer the camera. With two selected and the player's unit not
  // among them, the first in the list does it; with three or more, none does.
  if (count == 1 || (count == 2 && !g_bcControlUnitSel.HasMyUnit() && g_bcControlUnitSel.m_apUnits[0] == this))
    g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
}

int BCVoUnit::IsFishingIdle() {
  // The command alone is not enough, because StepFishing plays several other actions while the
  // same command runs.
  return m_cmd.m_iCmdCode == UNIT_CMD_FISHING && m_byAction == UNIT_ACTION_FISHING ? 1 : 0;
}

void BCVoUnit::ProcessCmdDisappear(BCDelayedCall* /*entry*/) {
  SpawnLeaveEffect(this, m_vPos);
  LeaveWorld();
  EnterIdle(1);
}

void BCVoUnit::ProcessCmdEffectAndEnd(BCDelayedCall* /*entry*/) {
  // Returning before the step is set keeps the command waiting: the effect and the end both come
  // on the first tick without the lock.
  if (m_bActionLock) return;
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    SpawnLeaveEffect(this, GroundPoint(this));
  }
  EnterIdle(1);
}

void BCVoUnit::ProcessCmdWarp(BCDelayedCall* /*entry*/) {
  if (m_bActionLock) return;
  const uint32_t dest = m_cmd.m_iParam1;
  // The unsigned bound is tested before the table is read, so a negative number from the command
  // turns into a large one and fails here. Code 8021 skips the level test. A refused warp still
  // ends in idle, only without the effect.
  const bool allowed = dest < uint32_t(WARP_DEST_COUNT) &&
                       (m_cmd.m_iCmdCode == 8021 || GetLevel() >= int(g_warpDestTable[dest].wMinLevel)) &&
                       m_unitPD != nullptr;
  if (allowed && m_iCmdStep == 0) {
    m_iCmdStep = 1;
    SpawnLeaveEffect(this, GroundPoint(this));
  }
  EnterIdle(1);
}

void BCVoUnit::ProcessCmdStanceOn(BCDelayedCall* /*entry*/) {
  BCEquipment* item = StanceItem(this);
  if (m_iCmdStep == 0) {
    // The item is required only at the start. It is looked up again each tick and may be gone by
    // the end, so the closing effect tests it once more.
    if (item == nullptr) {
      EnterIdle(1);
      return;
    }
    if (StanceEffectsShown(this)) SpawnStanceEffect(this, ItemEffectEntry(item->m_pDef, 24));
    m_bPlaced = 0;
    m_iCmdStep = 1;
  }
  // A rod in hand ends the command with the stance still off. m_bPlaced was cleared in the first
  // step, so this exit has to set it again as the normal one does.
  if (HoldsFishingRod()) {
    m_bPlaced = 1;
    EnterIdle(1);
    return;
  }
  SetAction(8, 0, 0, 1, -1, 0);
  if (!AdvanceWraps(this)) return;
  m_bPlaced = 1;
  // The stance changes only when the action has played to its end; a command cut short before that
  // leaves it as it was.
  m_bStance = 1;
  SetAction(2, 0, 0, 1, -1, 0);
  EnterIdle(1);
  if (item && StanceEffectsShown(this)) SpawnStanceEffect(this, ItemEffectEntry(item->m_pDef, 26));
}

void BCVoUnit::ProcessCmdStanceOff(BCDelayedCall* /*entry*/) {
  if (m_iCmdStep == 0) {
    // A unit already out of stance ends here before m_bPlaced is cleared, so nothing has to be
    // restored.
    if (m_bStance == 0) {
      EnterIdle(1);
      return;
    }
    BCEquipment* item = StanceItem(this);
    if (item && StanceEffectsShown(this)) SpawnStanceEffect(this, ItemEffectEntry(item->m_pDef, 25));
    m_bPlaced = 0;
    m_iCmdStep = 1;
  }
  SetAction(9, 0, 2, 1, -1, 0);
  if (!AdvanceWraps(this)) return;
  m_bPlaced = 1;
  m_bStance = 0;
  SetAction(2, 0, 0, 1, -1, 0);
  EnterIdle(1);
}

void BCVoUnit::ProcessCmdClassPose(BCDelayedCall* entry) {
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    UnitCmdEntryWord(entry, 0) = 1;
  }
  // The kneeling ride commands play the mount's actions themselves while this flag is set. Setting
  // the pose now would replace the kneel they are waiting on.
  if (m_bMountBusy) return;
  LendItemPartsToModel(this, g_bcVoDefMgr.GetDef(uint32_t(MapKindToItemId(GetClass()))));
  if (HasCompanion()) {
    BCVoUnit* companion = GetCompanionUnit();
    if (companion == nullptr) return;
    // A mounted unit poses only while its companion idles, and drops to action 0 as soon as the
    // companion does something else.
    SetAction(companion->m_cmd.m_iCmdCode == UNIT_CMD_IDLE ? 20 : 0, 0, 0, 1, -1, 0);
    AdvanceFrame(0);
    return;
  }
  SetAction(20, 0, 0, 1, -1, 0);
  const Vec3& eye = g_bcCamera.m_vEye;
  const float dx = m_vPos.x - eye.x, dy = m_vPos.y - eye.y, dz = m_vPos.z - eye.z;
  // Far units get a random frame each tick instead of a steady run. An offset of 1200, 0 and 1600
  // gives 1440000 + 2560000 = 4000000, which is not above the limit, so at exactly 2000 units the
  // pose still plays normally.
  if (dx * dx + dy * dy + dz * dz > kFarFromCameraSq) {
    // No frame for an action without frames (nothing to take a modulo of).
    const int count = m_model.GetAnimFrameCount();
    if (count > 0) SetFrame(uint8_t(RuleRandom() % count));
  }
  AdvanceFrame(0);
}

void BCVoUnit::ProcessCmdGesture(BCDelayedCall* /*entry*/) {
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    // Only gesture 13 under nation code 0 has a voice, and only on the first step, so it is not
    // started again each tick. Classes 0 and 3 choose by body type; a class not listed leaves the
    // sound at 0, which plays nothing.
    if (g_iNationCode == 0 && m_cmd.m_iParam1 == 13 && g_bcMyUnit.GetUnit()) {
      int sound = 0;
      switch (GetClass()) {
        case 0:
        case 3: sound = GetBodyType() == 0 ? 92024 : 92025; break;
        case 1: sound = 92025; break;
        case 2: sound = 92026; break;
        default: break;
      }
      if (sound) PlayAtFocus(this, sound);
    }
  }
  SetAction(11, 0, 0, 0, int(m_cmd.m_iParam1), 0);
  if (AdvanceWraps(this)) {
    SetAction(2, 0, 0, 1, -1, 0);
    EnterIdle(1);
  }
}

void BCVoUnit::ProcessCmdCelebrate(BCDelayedCall* entry) {
  int& count = UnitCmdEntryWord(entry, 0);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bPlaced = 0;
    count = 0;
    if (!IsHiddenFromPlayer() && g_bcMyUnit.GetUnit() && g_clientOptions.m_iMuteEventSound == 0)
      PlayAtFocus(this, 90128);
  }
  // Code 7066 holds here until the unit is active. The sound and the first step are already done
  // by then and do not repeat.
  if (m_cmd.m_iCmdCode == 7066 && m_byState != VO_STATE_ACTIVE) return;
  // A tick on which SetAction returns nonzero spawns the effect and does not advance the frame.
  // The ticks after it advance, and the wrap ends the command.
  if (SetAction(7, 0, 0, 1, -1, 0)) {
    SpawnEffect(UnitDefAttachedEffect(m_pUnitDef, m_byAnimKey), m_vPos);
  } else if (AdvanceWraps(this, 1)) {
    m_bPlaced = 1;
    EnterIdle(1);
    return;
  }
  ++count;
}

void BCVoUnit::ProcessCmdFishing(BCDelayedCall* entry) {
  if (m_unitPD == nullptr) return;
  BCEquipment* held = GetEquipAt(0);
  // Tested every tick, so putting the rod away in the middle of fishing ends the command.
  if (held == nullptr || held->GetItemClass() != kItemKindRod) {
    EnterIdle(1);
    return;
  }
  int& deadline = UnitCmdEntryWord(entry, 0);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    // The start allows 150 ticks, while step 3 gives a fresh 60 and goes back to step 1. Started
    // at tick 1000 the deadline is 1150; a step 3 seen at tick 1100 moves it to 1160.
    deadline = int(g_iClientTick + 150);
  } else if (m_iCmdStep == 3) {
    m_iCmdStep = 1;
    deadline = int(g_iClientTick + 60);
  }
  // Z goes first, as for the heading in DoMoveNavMesh: angle 0 points along +x and a quarter turn
  // along +z.
  TurnToward(std::atan2(m_cmd.m_fZ - m_vPos.z, m_cmd.m_fX - m_vPos.x));
  StepFishing();
}

// The low byte of parameter 1 names the fishing state, and the current action tells how far the
// unit has got in it. The action is read once before the switch, so a call makes at most one
// change of action. Where a transition asks has() and the animation is missing, the unit stays in
// the action it had.
void BCVoUnit::StepFishing() {
  const int variant = m_bStance + HasCompanion();
  uint8_t attr = 0;
  auto has = [&](int row) { return HasActionAnimation(row, 1, variant, &attr) != 0; };
  auto start = [&](int row) { SetAction(row, 0, 0, 1, -1, 0); };
  const bool mine = this == g_bcMyUnit.GetUnit();
  const int action = m_byAction;
  switch (m_cmd.m_iParam1 & 0xFF) {
    case 0:
      // The cast runs 23, then 31, then 24, each started when the one before wraps; 24 then
      // repeats until the state changes. The gauge hook is called on the tick that leaves 31, so
      // once for each cast.
      if (action == 21 || action == 22 || action == 27 || action == 28) {
        if (has(23)) start(23);
      } else if (action == 23) {
        if (AdvanceWraps(this) && has(31)) start(31);
      } else if (action == 31) {
        if (AdvanceWraps(this)) {
          if (g_unitScreenHooks.pfnOpenFishingGauge) g_unitScreenHooks.pfnOpenFishingGauge();
          start(24);
        }
      } else if (action == 24) {
        AdvanceFrame(0);
      }
      return;
    case 1:
      // Compared with the action from before start(), so the loop sound begins only on the tick
      // the unit enters this action.
      if (action != UNIT_ACTION_FISHING && mine) PlayUnitLoopSoundId(92009);
      start(UNIT_ACTION_FISHING);
      AdvanceFrame(0);
      return;
    case 2:
      if (action == UNIT_ACTION_FISHING) {
        if (has(30)) {
          start(30);
          if (mine) PlayUnitUISound(92011);
        }
      } else if (action == 30) {
        if (AdvanceWraps(this)) start(24);
      }
      return;
    case 3:
      if (action == UNIT_ACTION_FISHING) {
        if (has(26)) {
          if (mine) PlayUnitUISound(92010);
          start(26);
        }
      } else if (action == 26) {
        if (AdvanceWraps(this)) start(24);
      } else {
        // Keeps 24 moving after 26 has finished, and likewise any other action the unit was in
        // when this state arrived.
        AdvanceFrame(0);
      }
      return;
    default: return;
  }
}

void BCVoUnit::ProcessCmdFishingPull(BCDelayedCall* /*entry*/) {
  if (m_unitPD == nullptr || GetInvBag3() == nullptr) {
    EnterIdle(1);
    return;
  }
  if (m_iCmdStep == 0) m_iCmdStep = 1;
  if (m_cmd.m_iParam1 != 0) return;
  const int variant = m_bStance + HasCompanion();
  uint8_t attr = 0;
  // Action 32 plays once and leads to 33, which repeats. Without an animation for 33 the unit goes
  // on repeating 32.
  if (m_byAction == 32) {
    if (AdvanceWraps(this) && HasActionAnimation(33, 1, variant, &attr)) SetAction(33, 0, 0, 1, -1, 0);
  } else if (m_byAction == 33) {
    AdvanceFrame(0);
  } else if (HasActionAnimation(32, 1, variant, &attr)) {
    SetAction(32, 0, 0, 1, -1, 0);
  }
}

void BCVoUnit::ProcessCmdLeaveZone(BCDelayedCall* /*entry*/) {
  if (this != g_bcMyUnit.GetUnit()) return;
  const uint32_t code = m_cmd.m_iCmdCode;
  const int zone = int(m_cmd.m_iParam1);
  // The zone comes from the server: a number no zone has asks for nothing.
  // The command stays, and says so once.
  const bool takesZone = code != 5092 && code != 11023;
  // The unsigned comparison also refuses negative numbers, so the calls below get a zone from 0 to
  // 44. The two exempt codes do not use the parameter as a zone: 5092 ignores it and 11023 sends
  // it as a plain value.
  if (takesZone && (m_cmd.m_iParam1 >= uint32_t(kZoneCount))) {
    if (m_iCmdStep == 0) {
      m_iCmdStep = 1;
      // The detail packs the command code above the low 12 bits of the parameter: code 5012 with
      // zone 50 gives 5012 * 4096 + 50 = 20529202. A parameter over 4095 loses its upper bits
      // there, but the text carries it whole.
      g_bcMsgThread.LogServerFaultDetail(
          SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
          WorldUpdateRefusalDetail(REFUSED_ZONE, int((code & 0xFFFFu) << 12 | (m_cmd.m_iParam1 & 0xFFFu))),
          "BCVoUnit::ProcessCmdLeaveZone Error[%u,%u]", code, m_cmd.m_iParam1);
    }
    return;
  }
  switch (code) {
    case 5012:
    case 5058:
    case 11006:
    case 11007:
    case 11009: RequestZoneChange(zone); return;
    case 11010:
    case 11013:
      // The party is left before the zone is requested, and for these codes only under nation code
      // 3; 11022 below does it under every nation code.
      if (g_iNationCode == 3) SendPartyLeave();
      RequestZoneChange(zone);
      return;
    case 5059: SetInGameMenuFlagA(zone); return;
    case 5076: SetInGameMenuFlagB(zone); return;
    case 5092: SetInGameMenuFlagAOnly(); return;
    case 11022:
      SendPartyLeave();
      RequestServerMove(zone);
      return;
    case 11023:
      if (g_iNationCode == 3) SendPartyLeave();
      RequestZoneEnterWithValue(kZoneValueEnter, int32_t(m_cmd.m_iParam1), 0, 0);
      return;
    case 12002:
    case 12004: {
      char name[17];
      // Parameter 1 is already taken by the zone, so the name begins at parameter 2. Both codes
      // share this layout and differ only in the request they make.
      CmdName(m_cmd, name);
      if (code == 12002)
        RequestZoneEnterByName(zone, name);
      else
        RequestZoneEnterByName2(zone, name);
      return;
    }
    default: return;
  }
}

int InstallUnitStanceCmds() {
  int ok = 1;
  // Written with &= so that one failed registration does not keep the later ones from running, as
  // && would. The result stays 1 only if every call returns a value with its lowest bit set.
  ok &= RegisterUnitCmdHandler(1008, RunUnitCmd<&BCVoUnit::ProcessCmdDisappear>);
  ok &= RegisterUnitCmdHandler(1013, RunUnitCmd<&BCVoUnit::ProcessCmdStanceOn>);
  ok &= RegisterUnitCmdHandler(1014, RunUnitCmd<&BCVoUnit::ProcessCmdStanceOff>);
  ok &= RegisterUnitCmdHandler(1015, RunUnitCmd<&BCVoUnit::ProcessCmdClassPose>);
  for (uint32_t code : {3009u, 3010u, 3013u, 3019u, 8019u, 8020u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdEffectAndEnd>);
  ok &= RegisterUnitCmdHandler(UNIT_CMD_FISHING, RunUnitCmd<&BCVoUnit::ProcessCmdFishing>);
  ok &= RegisterUnitCmdHandler(3012, RunUnitCmd<&BCVoUnit::ProcessCmdFishingPull>);
  ok &= RegisterUnitCmdHandler(7025, RunUnitCmd<&BCVoUnit::ProcessCmdGesture>);
  for (uint32_t code : {7065u, 7066u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdCelebrate>);
  for (uint32_t code : {8008u, 8010u, 8011u, 8021u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdWarp>);
  for (uint32_t code :
       {5012u, 5058u, 5059u, 5076u, 5092u, 11006u, 11007u, 11009u, 11010u, 11013u, 11022u, 11023u, 12002u, 12004u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdLeaveZone>);
  return ok;
}
