// Footsteps: at the frames of the running action where a foot lands, a
// little dust (or a mount's own dust) at the unit's feet, the footstep
// sound of the player and of the player's mount, and the trail of a unit
// with the trail status. Purely cosmetic; main thread.
#include "Share/rule_random.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/attack_id_groups.h"
#include "world/terrain.h"

namespace {
constexpr uint32_t kStatus1Trail = 0x40;

constexpr int kFxPlayer = 80182;
constexpr int kFxStance13000 = 80186;
constexpr int kFxStance13000Fast = 82503;
constexpr int kFxCreature14112 = 83506;
constexpr int kFxMountTiger = 80184;
constexpr int kFxMountKemu = 80185;
constexpr int kFxMountMeca1 = 80187;
constexpr int kFxMountMeca2 = 80188;
constexpr int kFxMountOther = 80183;
constexpr int kFxFastClass9 = 82502;
constexpr int kFxFastClass4 = 82504;  // classes 4 and 11, also in stance
constexpr int kFxFastClass8 = 82505;  // classes 8 and 10
constexpr int kFxTrail = 83048;

constexpr int kSoundPlayerStep = 91009;
constexpr int kSoundHorseStep = 91010;
constexpr int kSoundMecaStep = 91011;

bool Is13000(int id) { return id == 13000 || id == 13001; }
bool Is14112(int id) { return id >= 14112 && id <= 14114; }
// Zones 26 and 30 are the ones in which FootstepEffects leaves out the steps of other players and
// their mounts.
bool IsTeamZone() { return g_iCurrentZone == 26 || g_iCurrentZone == 30; }

// The three random offsets, drawn x, y, z in this order.
Vec3 RandomOffset() {
  // Three separate draws keep the order fixed; reordering them would hand each random value to
  // another axis. Draws of 12, 4 and 10 give x = 5 - 3 = 2, y = 4 - 2 = 2 and z = 3 - 3 = 0.
  const float rx = float(RuleRandom() % 7 - 3);
  const float ry = float(RuleRandom() % 5 - 2);
  const float rz = float(RuleRandom() % 7 - 3);
  return Vec3{rx, ry, rz};
}

void SpawnAt(int defId, const Vec3& at) {
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(uint32_t(defId)));
  // A definition that yields no object skips the effect quietly. The pointer is not kept here, so
  // nothing in this code can end the effect later.
  if (effect == nullptr) return;
  effect->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
  if (BCSfx* sfx = effect->AsSfx()) sfx->m_bPlainDraw = 0;
  effect->RegisterUpdate();
}

// Fast movement is decided by class first; other classes fall through to the tests by id. A fast
// class 11 gives 82504, while a fast class 5 is treated like a slow unit and may end at 82
// thousand-range default kFxMountOther.
int MountEffect(BCVoUnit* unit) {
  const int id = unit->m_iDefId;
  if (unit->m_bFastMove) {
    switch (unit->GetClass()) {
      case 9: return kFxFastClass9;
      case 4:
      case 11: return kFxFastClass4;
      case 8:
      case 10: return kFxFastClass8;
      default: break;
    }
  }
  if (IsTigerCarrierKind(id)) return kFxMountTiger;
  if (IsKemuCarrierKind(id)) return kFxMountKemu;
  if (IsMecaMountType1(id)) return kFxMountMeca1;
  if (IsMecaMountType2(id)) return kFxMountMeca2;
  return kFxMountOther;
}

bool HiddenByFlags(const BCVoUnit* unit) { return unit->m_byInvisible || unit->m_bHiddenInZone30; }
}  // namespace

// Returns 1 on every path, whether or not a foot landed. No landing is remembered, so two calls on
// the same frame spawn the effects twice.
int BCVoUnit::FootstepEffects() {
  if (m_byAction != 0) return 1;
  const int id = m_iDefId;
  const int cls = GetClass();
  // These gaits land at frames 0, 4, 8 and 12 instead of 0 and 8. Frame 4 therefore counts for
  // class 9 in fast movement but not for the same class when slow.
  const bool fourSteps = (Is13000(id) && m_bStance) || (id >= 10001 && id <= 10009 && m_bFastMove) ||
                         ((cls == 8 || cls == 9 || cls == 10) && m_bFastMove);
  const int frame = m_byFrame;
  const bool landing = fourSteps ? frame == 0 || frame == 4 || frame == 8 || frame == 12 : frame == 0 || frame == 8;
  if (!landing) return 1;

  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCVoUnit* linked = m_hMount.GetUnit();
  if (IsTeamZone()) {
    if (m_byRiding && linked != me) return 1;
    if (GetUnitCategory() == UNIT_CATEGORY_PLAYER && this != me && !(me && me->IsMySohwansuSlave(this))) return 1;
  }
  // Leaving here also suppresses the status trail further down, not just dust and sound.
  if (HiddenByFlags(this)) return 1;
  if (m_byRiding && linked && HiddenByFlags(linked)) return 1;

  // The height comes from the terrain under the unit and not from m_vPos.y.
  const Vec3 ground{m_vPos.x, g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle), m_vPos.z};
  auto dust = [&](int defId) {
    const Vec3 r = RandomOffset();
    SpawnAt(defId, Vec3{ground.x + r.x, ground.y + r.y, ground.z + r.z});
  };
  const bool stanceClass4 = m_bStance && (cls == 4 || cls == 11);
  // The order of the branches matters: the player's own unit is settled first, and stanceClass4
  // then keeps classes 4 and 11 in stance away from the creature and mount cases.
  if (this == me && !m_bStance) {
    dust(kFxPlayer);
    // Only frame 0 sounds, so a two-step cycle makes dust twice but is heard once.
    if (frame == 0) {
      float fx = 0, fy = 0, fz = 0;
      g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
      PlayUnitSoundAt(kSoundPlayerStep, int(m_vPos.x), int(m_vPos.z), int(fx), int(fz));
    }
  } else if (this == me && Is13000(id) && m_bStance) {
    dust(m_bFastMove ? kFxStance13000Fast : kFxStance13000);
  } else if (!stanceClass4) {
    if (Is14112(id)) {
      // The link must lead to the player's own unit, so mounts of others get neither dust nor
      // sound here.
      if (me && me->IsMySohwansuSlave(this)) dust(kFxCreature14112);
    } else if (m_byRiding && !m_bStance && me && linked == me) {
      dust(MountEffect(this));
      if (frame == 0) {
        const int sound = IsMecaCarrierKind(id) ? kSoundMecaStep : IsHorseCarrierKind(id) ? kSoundHorseStep : 0;
        if (sound) PlayUnitSoundAt(sound, int(m_vPos.x), int(m_vPos.z), int(m_vPos.x), int(m_vPos.z));
      }
    }
  } else if (m_bFastMove) {
    dust(kFxFastClass4);
  }

  // Independent of the dust branches above, so one landing can make both dust and a trail effect,
  // each with its own random offset.
  if (m_dwStatus1 & kStatus1Trail) {
    Vec3 p[10];
    GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], 0, 0);
    const Vec3 r = RandomOffset();
    SpawnAt(kFxTrail, Vec3{p[2].x + r.x, p[2].y + r.y, p[2].z + r.z});
  }
  return 1;
}
