// The volley of a hit frame: one or two projectiles from the attacker's
// weapon points to the target, and the firing item's launch, trail and
// muzzle effects around the attacker. The projectiles fly and draw
// themselves; nothing here decides damage.
#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "core/state/current_zone.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/vector.h"

namespace {

constexpr uint32_t kCmdSkillAttack = 9008;
constexpr int kSkill42626 = 42626;
constexpr uint8_t kMovingEffectKind = 5;
// The launch points a volley has: points 1 and 2 of the attacker.
constexpr int kLaunchPoints = 2;

// The skills of 9008 that give the volley count of their own definition.
constexpr int kOwnCountSkills[] = {42603, 42609, 42610, 42611, 42613, 42614, 42615, 42618, 42619,
                                   42622, 42627, 42628, 42629, 42630, 42631, 42632, 42633, 49657};

bool HasOwnCount(int skill) {
  for (int id : kOwnCountSkills)
    if (id == skill) return true;
  return IsRace10000SkillItem(skill);
}

bool IsCarrierClass(BCVoUnit* unit) {
  const int cls = unit->GetClass();
  return cls == 4 || cls == 11;
}

// The team projectile of a unit hidden from the player (0: none).
int TeamBulletId(BCVoUnit* unit) {
  if (g_iCurrentZone == 30) return 68938;
  if (g_iCurrentZone != 26) return 0;
  int side = unit->m_iSide;
  if (unit->IsRiding()) {
    BCVoUnit* linked = unit->m_hMount.GetUnit();
    if (linked == nullptr) return 68772;
    side = linked->m_iSide;
  }
  const bool phase = g_iTeamEventPhase.load() != 0;
  if (side & 1) return phase ? 68773 : 68772;
  return phase ? 68776 : 68775;
}

// The eight model points of a unit for the current frame.
void ModelPoints(BCVoUnit* unit, int selectorEquip, int selectorRiding, Vec3 p[8]) {
  Vec3 up, saddle;
  unit->GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &up, &saddle, selectorEquip,
                        selectorRiding);
}

BCSfx* SpawnAt(BCVoObjectDef* def, const Vec3& at) {
  if (def == nullptr) return nullptr;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(def);
  if (effect == nullptr) return nullptr;
  effect->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
  effect->RegisterUpdate();
  BCSfx* sfx = effect->AsSfx();
  if (sfx) sfx->m_bPlainDraw = 0;
  return sfx;
}

bool Moves(BCVoObjectDef* def) { return def && def->GetUnitKind() == kMovingEffectKind; }

}  // namespace

void StartVolleyEffects(BCVoUnit* unit, BCVoObjectDef* source, int i, const Vec3* p) {
  if (source == nullptr || i < 0 || i >= kLaunchPoints) return;
  const Vec3 L = p[i];
  BCVoObjectDef* launch = AttackDefLaunchEffect(source);
  const bool launchMoves = Moves(launch);
  if (BCSfx* sfx = SpawnAt(launch, L); sfx && launchMoves) {
    const Vec3 step = Vec3Normalize(Vec3Subtract(p[6 + i], L));
    sfx->SetMoveStep(step.x, step.y, step.z);
  }
  BCVoObjectDef* trail = AttackDefTrailEffect(source);
  const bool trailMoves = Moves(trail);
  if (BCSfx* sfx = SpawnAt(trail, p[3 + i]); sfx && trailMoves) {
    const Vec3 step = Vec3Normalize(Vec3Subtract(L, p[6 + i]));
    sfx->SetMoveStep(step.x, step.y, step.z);
  }
  if (BCSfx* sfx = SpawnAt(AttackDefMuzzleEffect(source), p[5])) {
    sfx->m_bRotateByFacing = 1;
    sfx->SetAngle(unit->m_fAngle);
  }
}

int BCVoUnit::ExecuteAttack(BCVoObjectDef* bulletDefIn, BCVoUnit* target, BCVoObjectDef* itemDef, BCEquipment* worn) {
  BCBulletDef* bulletDef = AsBulletDef(bulletDefIn);
  if (bulletDef == nullptr || target == nullptr) return 0;
  // The team projectile of a unit the player sees in its team look.
  bool teamUnit = false;
  BCBulletDef* teamDef = nullptr;
  if (IsHiddenFromPlayer()) {
    teamUnit = true;
    if (const int id = TeamBulletId(this)) teamDef = AsBulletDef(g_bcVoDefMgr.GetDef(uint32_t(id)));
  }
  // The count and the launch points.
  const int skill = int(m_cmd.m_iParam3 >> 16);
  const bool skillCmd = m_cmd.m_iCmdCode == kCmdSkillAttack;
  int count = itemDef ? AttackDefVolleyCount(itemDef) : 1;
  if (skillCmd && HasOwnCount(skill)) {
    if (BCVoObjectDef* own = g_bcVoDefMgr.GetDef(uint32_t(skill))) count = AttackDefVolleyCount(own);
    if (IsCarrierClass(this)) count = 2;
  }
  Vec3 p[8];
  ModelPoints(this, itemDef ? AttackDefSelectorEquip(itemDef) : 0, itemDef ? AttackDefSelectorRiding(itemDef) : 0, p);
  Vec3 aim = target->m_vPos;
  const BCBulletDef* aimDef = teamDef ? teamDef : bulletDef;
  if (aimDef->m_abyBodyPoint[0]) {
    Vec3 q[8];
    ModelPoints(target, 0, 0, q);
    aim = q[2];
  }
  // A carrier's weapon skill fires the skill's own projectile.
  BCVoObjectDef* replacement = nullptr;
  if (IsCarrierClass(this) && worn) {
    if (worn == GetEquipAt(11) && skillCmd && HasOwnCount(skill))
      replacement = g_bcVoDefMgr.GetDef(uint32_t(skill));
    else if (worn == GetEquipAt(0) && skillCmd && skill == kSkill42626)
      replacement = g_bcVoDefMgr.GetDef(uint32_t(kSkill42626));
    if (replacement) {
      bulletDef = AsBulletDef(ItemDefAmmoRecord(replacement));
      if (bulletDef == nullptr) return 0;
    }
  }
  BCVoObjectDef* effectSource = replacement && replacement->m_iDefId == kSkill42626 ? replacement : itemDef;
  BCEquipmentDef* modelItem = AttackItemDef(itemDef);
  // Bullets beyond the second have no launch point: a volley has at most two.
  const int launched = count < kLaunchPoints ? count : kLaunchPoints;
  for (int i = 0; i < launched; ++i) {
    BCBullet* bullet = NewUnitBullet(teamDef ? teamDef : bulletDef, this, uint8_t(GetCmdLevelByte()), i);
    if (bullet == nullptr) continue;
    const Vec3& from = p[i];
    if (bullet->Fire(from.x, from.y, from.z, aim.x, aim.y, aim.z, this, target)) {
      if (modelItem && AttackDefBulletModel(itemDef)) bullet->m_pModel = modelItem->GetPartModel(0, 0, GetBodyType());
      if (AttackDefLeveledSkill(itemDef)) bullet->m_iLevel = int((m_cmd.m_iParam3 >> 8) & 0xFFu);
      if (i >= 1) bullet->m_bPrimary = 0;
    } else {
      bullet->LeaveWorld();
    }
    if (!teamUnit) StartVolleyEffects(this, effectSource, i, p);
  }
  return 1;
}
