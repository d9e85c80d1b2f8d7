// Standing, resting and dying: the idle command every unit returns to (the
// stand that fits its weapon and mount, the stop after a run, the weapon
// change pose), sitting down, the death with the sinking of a dead monster,
// and the test whether a unit stands too far from the server's position.
#include <cmath>

#include "Share/rule_random.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/scene/camera.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model_slot.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr int kItemKindRod = 11;
constexpr int kItemKindHeld35 = 35;
constexpr uint32_t kCmdSkillAttack = 9008;
constexpr uint32_t kStatus1Stance = 0x4;
constexpr uint32_t kDeadSinkTicks = 150;
constexpr float kFarFromCameraSq = 4000000.0f;  // 2000 units
constexpr int kDefServerPlaced = 19007;
constexpr int kServerCell = 480;
constexpr int kClassCreature = 5;
constexpr int kClassMuted = 6;

// Phases of the dying unit.
enum { DIE_FALLING = 0, DIE_LYING = 1, DIE_GONE = 2 };

// The frame advance and whether it came round to the first frame. An
// action without frames counts as wrapped at once: it would never end.
bool AdvanceWraps(BCVoUnit* unit) {
  unit->AdvanceFrame(0);
  return unit->m_byFrame == 0;
}

// A random frame of the current action; none without frames.
void RandomFrame(BCVoUnit* unit) {
  const int count = unit->m_model.GetAnimFrameCount();
  if (count > 0) unit->SetFrame(uint8_t(RuleRandom() % count));
}

int HeldKind(BCVoUnit* unit) {
  BCEquipment* held = unit->GetEquipAt(0);
  return held ? held->GetItemClass() : 0;
}

// The stand (or, riding a moving mount, the run) that fits the held item.
int StandAction(BCVoUnit* unit, bool running) {
  switch (HeldKind(unit)) {
    case kItemKindRod: return running ? 22 : 21;
    case kItemKindHeld35: return running ? 38 : 37;
    default: return running ? 0 : 2;
  }
}

}  // namespace

void LendItemPartsToModel(BCVoUnit* unit, BCVoObjectDef* def) {
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  if (item == nullptr) return;
  const int body = unit->GetBodyType();
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (item->GetPartModel(part, 0, body) == nullptr) continue;
    const BCUnitModelSlot slot{item, part, 0, body};
    unit->m_model.SetEquipOverride(&slot, item->GetPartSlot(part, 0));
  }
}

namespace {

void ClearWeaponSwap(BCVoUnit* unit) { unit->m_iWeaponSwapState = unit->m_iWeaponSwapOld = unit->m_iWeaponSwapNew = 0; }

// Both coordinates in one 480-unit cell (truncated toward zero); a value
// that is no number or lies beyond any map is in no cell.
bool SameServerCell(float a, float b) {
  constexpr float kLimit = 2.0e9f;
  if (!(std::fabs(a) < kLimit && std::fabs(b) < kLimit)) return false;
  return int(a) / kServerCell == int(b) / kServerCell;
}

// 1002: in the Kel edition a dying unit leaves its stance.
void StartDie(BCVoUnit* unit) { unit->StartDieCmd(); }
}  // namespace

void BCVoUnit::StartDieCmd() {
  if (g_iNationCode != 3 || m_bStance == 0) return;
  m_dwStatus1 &= ~kStatus1Stance;
  m_bStance = 0;
  m_bStatusChanged1 = 1;
}

void BCVoUnit::ProcessCmdStand(BCDelayedCall* /*entry*/) {
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    ClearWeaponSwap(this);
  }
  const int swapVariant = HasCompanion() ? 1 : 0;
  uint8_t attr = 0;
  // Draws the new weapon when it has a draw action; 1 when it did.
  auto draw = [&]() {
    if (HasActionAnimationForItem(17, m_iWeaponSwapNew, swapVariant, &attr)) {
      SetAction(17, 0, 0, 1, attr, 0);
      m_bIdleMotion = 1;
      m_iWeaponSwapState = 2;
      return true;
    }
    m_model.ClearEquipOverrides();
    ClearWeaponSwap(this);
    return false;
  };
  if (m_iWeaponSwapState == 1) {
    if (m_iWeaponSwapOld == 0) {
      BCEquipment* temp = m_hDriverTemp[UNIT_BODY_SLOTS].GetEquipment();
      if (temp == nullptr || temp->m_pDef == nullptr) {
        if (HasActionAnimationForItem(17, m_iWeaponSwapNew, swapVariant, &attr)) {
          draw();
          return;
        }
        m_model.ClearEquipOverrides();
        ClearWeaponSwap(this);
      }
    }
    if (m_byAction == 16) {
      const bool wrapped = AdvanceWraps(this);
      if (!wrapped) {
        if (m_byFrame > 1) m_bIdleMotion = 1;
        return;
      }
      if (draw()) return;
    } else {
      if (HasActionAnimationForItem(16, m_iWeaponSwapOld, swapVariant, &attr)) {
        SetAction(16, 0, 0, 1, attr, 0);
        LendItemPartsToModel(this, g_bcVoDefMgr.GetDef(uint32_t(m_iWeaponSwapOld)));
        return;
      }
      if (draw()) return;
    }
  } else if (m_iWeaponSwapState == 2) {
    m_model.ClearEquipOverrides();
    if (!AdvanceWraps(this)) {
      if (m_byFrame < 2) m_bIdleMotion = 1;
      return;
    }
    ClearWeaponSwap(this);
  }

  m_bIdleMotion = 0;
  BCVoUnit* companion = HasCompanion() ? GetCompanionUnit() : nullptr;
  const bool rider = HasCompanion() != 0;
  const bool mountStands = companion && companion->m_cmd.m_iCmdCode == UNIT_CMD_IDLE;
  const int variant = m_bStance + (rider ? 1 : 0);
  switch (m_byAction) {
    case 0:
      if ((!rider || mountStands) && HasActionAnimation(14, 1, variant, &attr)) {
        SetAction(14, 0, 0, 1, -1, 0);
        return;
      }
      break;
    case 22:
      if ((!rider || mountStands) && HasActionAnimation(28, 1, variant, &attr)) {
        SetAction(28, 0, 0, 1, -1, 0);
        return;
      }
      break;
    case 3:
      if (m_cmdPrev.m_iCmdCode != kCmdSkillAttack && HasActionAnimation(19, 1, variant, &attr)) {
        SetAction(19, 0, 0, 1, -1, 0);
        return;
      }
      break;
    case 14:
    case 19:
      if (AdvanceWraps(this)) SetAction(2, 0, 0, 1, -1, 0);
      return;
    case 28:
      if (AdvanceWraps(this)) SetAction(21, 0, 0, 1, -1, 0);
      return;
    default: break;
  }
  if (m_bMountBusy) return;
  if (!rider)
    SetAction(StandAction(this, false), 0, 0, 1, -1, 0);
  else if (companion)
    SetAction(StandAction(this, !mountStands), 0, 0, 1, -1, 0);
  if (!rider && m_bRandomIdleFrame) {
    m_bRandomIdleFrame = 0;
    if (GetUnitCategory() != UNIT_CATEGORY_CLASS7) RandomFrame(this);
  }
  AdvanceFrame(0);
}

void BCVoUnit::ProcessCmdRest(BCDelayedCall* entry) {
  int& phase = UnitCmdEntryWord(entry, 0);
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    phase = 1;
  }
  if (m_bMountBusy) return;
  const bool rider = HasCompanion() != 0;
  BCVoUnit* companion = rider ? GetCompanionUnit() : nullptr;
  if (phase != 1) {
    if (rider) {
      if (companion == nullptr) return;
      SetAction(companion->m_cmd.m_iCmdCode == UNIT_CMD_IDLE ? 1 : 0, 0, 0, 1, -1, 0);
      AdvanceFrame(0);
      return;
    }
    SetAction(1, 0, 0, 1, -1, 0);
    // Far from the camera a seated unit is not followed frame by frame.
    const Vec3& eye = g_bcCamera.m_vEye;
    const float dx = m_vPos.x - eye.x, dy = m_vPos.y - eye.y, dz = m_vPos.z - eye.z;
    if (dx * dx + dy * dy + dz * dz > kFarFromCameraSq) RandomFrame(this);
    AdvanceFrame(0);
    return;
  }
  if (!rider || companion) SetAction(12, 0, 0, 1, -1, 0);
  if (AdvanceWraps(this)) {
    phase = 0;
    SetAction(1, 0, 0, 1, -1, 0);
    AdvanceFrame(0);
  }
}

void BCVoUnit::ProcessCmdDie(BCDelayedCall* entry) {
  int& phase = UnitCmdEntryWord(entry, 0);
  int& deadline = UnitCmdEntryWord(entry, 1);
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (m_iCmdStep == 0) {
    m_bPlaced = 0;
    m_byState = VO_STATE_DEAD;
    phase = DIE_FALLING;
    m_iCmdStep = 1;
    if (me) {
      int sound = 0;
      if (IsHiddenFromPlayer()) {
        BCVoObjectDef* look = GetTeamLookDef();
        if (BCVoUnitDef* lookDef = look ? look->AsUnitDef() : nullptr) sound = lookDef->m_iSoundId;
      } else if (m_pUnitDef && (GetClass() != kClassMuted || g_clientOptions.m_iMuteOtherUnitSounds == 0)) {
        sound = m_pUnitDef->m_iSoundId;
      }
      if (sound) {
        float fx = 0, fy = 0, fz = 0;
        g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
        PlayUnitSoundAt(sound, int(m_vPos.x), int(m_vPos.z), int(fx), int(fz));
      }
    }
    if (BCVoUnit* reserved = m_hLinkReserve.GetUnit()) reserved->m_bLinkReserved = 0;
    m_hLinkReserve.Set(nullptr);
    if (this != me && g_bcControlUnitSel.Contains(this)) g_bcControlUnitSel.RemoveUnit(this);
  }
  if (phase == DIE_FALLING) {
    if (SetAction(4, 0, 0, 1, -1, 0)) return;
    if (AdvanceWraps(this)) {
      SetLastFrame();
      phase = DIE_LYING;
      deadline = int(g_iClientTick + kDeadSinkTicks);
    }
    return;
  }
  // A player character stays lying on its last frame; every other unit
  // sinks into the ground, fading, and leaves the world.
  if (phase != DIE_LYING || (GetUnitCategory() == UNIT_CATEGORY_PLAYER && GetClass() != kClassCreature)) return;
  ++m_byFadeOut;
  m_vPos.y -= 1.0f;
  m_fGroundY -= 0.5f;
  if (g_iClientTick >= uint32_t(deadline)) {
    phase = DIE_GONE;
    LeaveWorld();
  }
}

int BCVoUnit::IsFarFromServerPos() {
  const Vec3& server = m_updCur.m_vServerPos;
  if (m_iDefId == kDefServerPlaced) return server.x != m_vPos.x || server.z != m_vPos.z ? 1 : 0;
  // Every refresh of a crowd asks this: the speed, which looks at the worn
  // weapon, is read only where a distance is compared with it, and a unit
  // of another player in its server cell is answered without it.
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  const bool own = me && (this == me || (IsRiding() && m_hMount.GetUnit() == me) ||
                          (GetClass() == kClassCreature && me->IsMySohwansuSlave(this)));
  const float dx = server.x - m_vPos.x, dz = server.z - m_vPos.z;
  const float d2 = dx * dx + dz * dz;
  if (own) {
    const float limit = GetMoveSpeed() * 30.0f * 0.5f * (GetUnitCategory() == UNIT_CATEGORY_OTHER ? 1.2f : 1.5f);
    return d2 > limit * limit ? 1 : 0;
  }
  if (GetUnitCategory() != UNIT_CATEGORY_OTHER) return 0;
  if (SameServerCell(server.x, m_vPos.x) && SameServerCell(server.z, m_vPos.z)) return 0;
  const float limit = GetMoveSpeed() * 30.0f * 0.5f * 1.2f;
  return d2 > limit * limit ? 1 : 0;
}

int InstallUnitStandCmds() {
  int ok = RegisterUnitCmdStart(UNIT_CMD_DIE, StartDie);
  ok &= RegisterUnitCmdHandler(UNIT_CMD_IDLE, RunUnitCmd<&BCVoUnit::ProcessCmdStand>);
  ok &= RegisterUnitCmdHandler(UNIT_CMD_REST, RunUnitCmd<&BCVoUnit::ProcessCmdRest>);
  ok &= RegisterUnitCmdHandler(UNIT_CMD_DIE, RunUnitCmd<&BCVoUnit::ProcessCmdDie>);
  return ok;
}
