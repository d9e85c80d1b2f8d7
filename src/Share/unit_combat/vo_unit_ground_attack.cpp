// The attack on a point of the ground: the volley that flies from the
// attacker's weapon points to the point, each projectile carrying the
// attack value the character window would show and the weapon's rare
// options, and the single area projectiles that three status effects drop
// at the unit while their countdown runs.
#include <cmath>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_status_table.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_combat/unit_attack_coefficients.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/client_options.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_area_list.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_id_family.h"
#include "world/terrain.h"

namespace {

// The status word 1 bits of the three area effects and the projectiles
// they drop.
struct AreaEffect {
  // The bit is used twice: to test the effect in the unit's first status word, and to find the
  // status row that leads to its countdown.
  uint32_t bit;
  uint32_t bulletDefId;
};
constexpr AreaEffect kAreaEffects[3] = {{0x40000u, 63000u}, {0x80000u, 63001u}, {0x100000u, 63002u}};
constexpr uint32_t kAreaDropPeriod = 30;

// A projectile of the definition from the pool, initialised, listed and
// given the shooter's values; null when the pool has none.
BCBullet* NewListedBullet(BCBulletDef* def, BCVoUnit* shooter, uint8_t cmdByte, int volleyIndex) {
  BCBullet* bullet = NewPooledBullet();
  if (bullet == nullptr) return nullptr;
  bullet->Init(def);
  // From here the projectile is in the list, so a caller whose Fire fails must call LeaveWorld on
  // it and not merely drop the pointer.
  PushBulletList(bullet);
  bullet->m_byCmdByte = cmdByte;
  bullet->m_byVolleyIndex = uint8_t(volleyIndex);
  bullet->SetTag(shooter->GetTag());
  return bullet;
}

// Returns 1 while the effect runs. When the countdown is spent, the bit is already cleared, there
// is no counter or the unit is gone, it clears the bit, marks the status as changed and returns 0.
int TickAreaEffect(BCVoUnit* unit, BCDelayedCall* entry, const AreaEffect& effect) {
  const StatusRow* row = FindStatusRow(1, effect.bit);
  uint32_t* counter = row ? GetStatusCounter(unit, *row) : nullptr;
  if (unit->m_byState != VO_STATE_GONE && counter && *counter != 0 && (unit->m_dwStatus1 & effect.bit) != 0) {
    // Tested before the decrement, so a countdown of 90 drops projectiles at 90, 60 and 30; zero
    // has been caught above. A unit that is not active drops nothing, but its countdown goes on.
    if (*counter % kAreaDropPeriod == 0 && unit->m_byState == VO_STATE_ACTIVE)
      unit->LaunchAreaBullet(int(effect.bulletDefId), unit->m_vPos, unit->m_vPos, entry ? entry->m_iWord0 : 0);
    --*counter;
    return 1;
  }
  unit->m_dwStatus1 &= ~effect.bit;
  unit->m_bStatusChanged1 = 1;
  return 0;
}

}  // namespace

// Gives the volley code access to the file-local function. The result may be null, and callers
// then skip that projectile.
BCBullet* NewUnitBullet(BCBulletDef* def, BCVoUnit* shooter, uint8_t cmdByte, int volleyIndex) {
  return NewListedBullet(def, shooter, cmdByte, volleyIndex);
}

// Fires one projectile without a target unit. An id of 0 or less, a definition that is not a
// projectile, an empty pool or a failed Fire each give 0.
int BCVoUnit::LaunchAreaBullet(int bulletDefId, const Vec3& from, const Vec3& to, int value) {
  BCVoObjectDef* found = bulletDefId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(bulletDefId)) : nullptr;
  BCBulletDef* def = found ? dynamic_cast<BCBulletDef*>(found) : nullptr;
  if (def == nullptr) return 0;
  BCBullet* bullet = NewListedBullet(def, this, 0, 0);
  if (bullet == nullptr) return 0;
  if (!bullet->Fire(from.x, from.y, from.z, to.x, to.y, to.z, this, nullptr)) {
    bullet->LeaveWorld();
    return 0;
  }
  // Set after Fire has succeeded. BaseAttack prefers this value to the definition's attack when it
  // is not 0.
  bullet->m_iFixedHitValue = value;
  return 1;
}

// The three ticks differ just in the table row they pass, so each effect keeps its own bit,
// countdown and projectile.
int BCVoUnit::TickAreaBullets1(BCDelayedCall* entry) { return TickAreaEffect(this, entry, kAreaEffects[0]); }
int BCVoUnit::TickAreaBullets2(BCDelayedCall* entry) { return TickAreaEffect(this, entry, kAreaEffects[1]); }
int BCVoUnit::TickAreaBullets3(BCDelayedCall* entry) { return TickAreaEffect(this, entry, kAreaEffects[2]); }

// ---- the ground attack -----------------------------------------------------

namespace {
constexpr int kActionSwing = 3;
constexpr int kWornOutMarker = 50;

bool IsCarrierClassOf(BCVoUnit* unit) {
  const int cls = unit->GetClass();
  return cls == 4 || cls == 11;
}

// The rare options of the firing weapon, carried by the projectile.
void CopyWeaponOptions(BCBullet* bullet, BCVoObject* source) {
  static constexpr int kEightOptions[8] = {15, 14, 16, 17, 18, 19, 20, 21};
  bullet->m_iOption9 = source->GetOption(9);
  const int option10 = source->GetOption(10);
  // Added to what the projectile already holds, so the item value must be assigned before the
  // options are copied. The sum is cut to 16 bits.
  bullet->m_sItemValue = int16_t(bullet->m_sItemValue + option10);
  bullet->m_iOption10x3 += 3 * option10;
  bullet->m_iOption22 = source->GetOption(22);
  for (int k = 0; k < 8; ++k) bullet->m_aiOptionValues[k] = source->GetOption(kEightOptions[k]);
}

// The projectile's base attack: its fixed attack, else its definition's
// attack x percentage / 100.
int64_t BaseAttack(BCBullet* bullet) {
  // A fixed value of 0 means that none was set, and the definition's share is used.
  if (bullet->m_iFixedHitValue != 0) return bullet->m_iFixedHitValue;
  return BulletDefAttackShare(bullet->m_pDef);
}
}  // namespace

// Works like GetAttackValue but for one projectile: the base attack is taken from the projectile,
// weapon percentages apply to that base, and an aura may add its share at the end. The class
// decides which of four formulas is used.
int64_t BCVoUnit::GetGroundAttackValue(BCVoObjectDef* itemDef, BCEquipment* worn, BCBullet* bullet, BCVoUnit* aura) {
  const int cls = GetClass();
  const int64_t ba = BaseAttack(bullet);
  const bool ranged = itemDef && AttackDefRanged(itemDef) != 0;
  const int attack = ItemAttackPower(worn);
  // The two weapon terms of a weapon that still has durability.
  auto weaponTerms = [&](int64_t v) {
    // Ranged weapons, and weapons without durability left, leave the value unchanged.
    if (worn == nullptr || ranged || !ItemHasDurabilityLeft(worn)) return v;
    // Both terms are taken from the base attack and do not build on each other: a base of 200 with
    // attack 30 and a level bonus of 10 adds 60 and then 20.
    if (attack != 0) v += ba * attack / 100;
    if (const int level = worn->GetItemValue1(); level != 0) v += ba * ItemLevelBonusA(level) / 100;
    return v;
  };
  int64_t v = 0;
  // The first matching case gives the base, which is cut to a whole number before the other
  // bonuses are added.
  if (HasClassStats() && cls != 5) {
    double base;
    if (ranged && IsUnitKind13000(m_iDefId))
      base = AttackCoefficientB(cls) * GetStat5();
    else if (IsAnimalDriverKind(m_iDefId) && AttackDefAnimalWeapon(itemDef) == 2)
      base = AttackCoefficientC(cls) * GetStat2() + attack;
    else if (IsMecaDriverKind(m_iDefId))
      base = AttackCoefficientA(cls) * GetStat1() + AttackCoefficientC(cls) * GetStat2() + attack;
    else
      base = AttackCoefficientA(cls) * GetStat1() + attack;
    v = int64_t(std::trunc(base));
    // The worn ranged values and grade extras are added for ranged weapons alone in this formula.
    if (ranged) v += SumWornRangedValues() + SumWornGradeExtra();
    if (BCVoObject* companion = GetCompanion(); companion && companion->m_byState != VO_STATE_GONE)
      if (BCVoUnit* cu = companion->AsUnit()) v += cu->GetDefAttackByte();
    if (const int lv = uint16_t(GetLevel())) v += lv;
    v += m_iAttackBonus;
    v = weaponTerms(v);
  } else if (cls == 5) {
    const int lv = uint16_t(GetLevel());
    // A creature's own level counts once for an evolve stage and ten times otherwise: level 12
    // gives 12 or 120.
    v = (IsSohwansuEvolveStageId(m_iDefId) ? lv : 10 * int64_t(lv)) + m_iAttackBonus;
    if (BCVoUnit* owner = m_hSohwanMaster.GetUnit()) {
      v += int64_t(std::trunc(AttackCoefficientA(5) * owner->GetStat1()));
      // The effect value counts only while the owner's status bit is set.
      if (owner->m_dwStatus1 & 0x1000000u) v += owner->m_iEffectValue5;
    }
  } else if (!IsCarrierClassOf(this)) {
    v = weaponTerms(m_iAttackBonus);
  } else {
    // A carrier takes its statistics and one attack bonus from the linked unit. With nobody
    // riding, its own bonus is all it has before the weapon terms.
    if (IsRiding())
      if (BCVoUnit* mount = m_hMount.GetUnit()) {
        const int mc = mount->GetClass();
        v = int64_t(std::trunc(AttackCoefficientC(mc) * mount->GetStat2() + AttackCoefficientA(mc) * mount->GetStat1() +
                               attack)) +
            mount->m_iAttackBonus;
      }
    v += m_iAttackBonus;
    v = weaponTerms(v);
  }
  // The aura is a percentage of the base attack and not of the sum so far: a base of 200 with an
  // aura of 15 adds 30.
  if (aura) v += ba * aura->GetAreaEffectValue() / 100;
  return v;
}

// Fires up to two projectiles at a point. Returns 0 when the definition is not a projectile,
// otherwise 1, even if none could be taken from the pool or fired.
int BCVoUnit::ExecuteGroundAttack(BCVoObjectDef* bulletDefIn, const Vec3& aim, BCVoObjectDef* itemDef,
                                  BCEquipment* worn) {
  BCBulletDef* bulletDef = AsBulletDef(bulletDefIn);
  if (bulletDef == nullptr) return 0;
  Vec3 p[8];
  Vec3 up, saddle;
  int count = 1;
  if (itemDef) {
    if (IsItemGroup41715(itemDef->m_iDefId))
      if (BCEquipment* hand = GetEquipAt(0)) hand->ApplyPartToModel(m_pModel, UnitDefBodyType(m_pUnitDef), 0, 0);
    count = AttackDefVolleyCount(itemDef);
    GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &up, &saddle,
                    AttackDefSelectorEquip(itemDef), AttackDefSelectorRiding(itemDef));
  } else {
    GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &up, &saddle, 0, 0);
  }
  // The aura of a listed unit that reaches the attacker.
  BCVoUnit* aura = nullptr;
  // The aura is looked up once and shared by the whole volley. A class 5 unit passes its master as
  // the one to leave out.
  if (GetDefDrivenMode() == 0) {
    if (GetClass() == 5)
      g_areaEffectListA.FindUnitNearExcept(this, m_hSohwanMaster.GetUnit(), &aura);
    else
      g_areaEffectListA.FindUnitNear(this, &aura);
  }
  BCEquipmentDef* modelItem = AttackItemDef(itemDef);
  // A volley has two launch points: bullets beyond the second are not fired.
  const int launched = count < 2 ? count : 2;
  for (int i = 0; i < launched; ++i) {
    // A fresh copy for each projectile, so the shift made for the first does not carry over to the
    // second.
    Vec3 to = aim;
    BCBullet* bullet = NewUnitBullet(bulletDef, this, uint8_t(GetCmdLevelByte()), i);
    if (bullet == nullptr) continue;
    const Vec3& from = p[i];
    // Two projectiles fly side by side: each aim point is moved by the distance of its launch
    // point from the middle of both. Launch points at x 10 and 14 have their middle at 12, so an
    // aim at x 100 becomes 98 and 102. The height is not shifted.
    if (launched == 2) {
      to.x += from.x - (p[0].x + p[1].x) * 0.5f;
      to.z += from.z - (p[0].z + p[1].z) * 0.5f;
    }
    if (bullet->Fire(from.x, from.y, from.z, to.x, to.y, to.z, this, nullptr)) {
      if (modelItem && AttackDefBulletModel(itemDef)) bullet->m_pModel = modelItem->GetPartModel(0, 0, GetBodyType());
      // Bits 8 to 15 of the third parameter: 0xA6750300 gives 3.
      if (AttackDefLeveledSkill(itemDef)) bullet->m_iLevel = int((m_cmd.m_iParam3 >> 8) & 0xFFu);
      bullet->GetBulletValueA(GetGroundAttackValue(itemDef, worn, bullet, aura));
      // Must come before CopyWeaponOptions, which adds option 10 to this value; assigning it
      // afterwards would lose the option.
      if (itemDef) bullet->m_sItemValue = AttackDefBulletValue(itemDef);
      if (worn) {
        BCVoObject* source = worn;
        // A class 5 unit passes on the options of the item in its master's slot 0. Without a
        // master or such an item no options are copied, while the durability test below still
        // looks at the unit's own item.
        if (GetClass() == 5) {
          BCVoUnit* owner = m_hSohwanMaster.GetUnit();
          source = owner ? owner->GetEquipAt(0) : nullptr;
        }
        if (source) CopyWeaponOptions(bullet, source);
        // A ranged weapon of kind 13000 is exempt from the worn-out mark.
        const bool rangedKind13000 = AttackDefRanged(itemDef) && IsUnitKind13000(m_iDefId);
        if (!ItemHasDurabilityLeft(worn) && !rangedKind13000) bullet->m_byWornOut = kWornOutMarker;
      }
      // The second projectile of a volley is marked as not primary.
      if (i >= 1) bullet->m_bPrimary = 0;
    } else {
      bullet->LeaveWorld();
    }
    // Also reached when Fire failed, but not when the pool gave no projectile.
    if (itemDef && g_clientOptions.m_iNoSkillEffects == 0) StartVolleyEffects(this, itemDef, i, p);
  }
  return 1;
}

// The counterpart of AttackStep for a point: it turns, advances the swing and launches at the hit
// frame. There is no opening action, and the caller learns the end of the swing from m_bAttacking.
int BCVoUnit::AimAndFireAtPoint(BCDelayedCall* /*entry*/, const Vec3& point) {
  m_bAttacking = 1;
  const float heading = std::atan2(point.z - m_vPos.z, point.x - m_vPos.x);
  // Differences of up to 0.001 radians are ignored, so a unit that already faces the point is not
  // turned again.
  if (std::fabs(m_fAngle - heading) > 0.001f) {
    TurnToward(heading);
    if (IsRiding())
      if (BCVoObject* rider = GetMount()) rider->SetAngle(m_fAngle);
  }
  // A zero from AdvanceFrame marks the end of the swing. The rest of the step still runs, but the
  // swing sound below is no longer played.
  if (!SetAction(kActionSwing, 0, 0, 1, -1, 0) && AdvanceFrame(1) == 0) m_bAttacking = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  float fx = 0, fy = 0, fz = 0;
  // Fetched once, as both the swing sound and the launch sound are heard from this position.
  g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
  BCVoObjectDef* attackDef = GetAttackBulletDef();
  int soundFrame = 0;
  const int swingSound = AttackDefSwingSound(attackDef, GetBodyType(), &soundFrame);
  if (swingSound != -1 && m_byFrame == soundFrame && m_bAttacking && !IsHiddenFromPlayer() && me &&
      g_clientOptions.m_iMuteEventSound == 0)
    PlayUnitSoundAt(swingSound, int(m_vPos.x), int(m_vPos.z), int(fx), int(fz));
  for (int k = 0; k < 2; ++k)
    if (IsAtKeyFrame(k) && attackDef) SpawnUnitOneShotEffect(AttackDefSwingEffect(attackDef, k), m_vPos);
  if (IsAtHitFrame()) {
    BCEquipment* worn = nullptr;
    BCVoObjectDef* itemDef = nullptr;
    if (BCVoObjectDef* bullet = GetAttackBullet(&worn, &itemDef)) {
      // The worn item's definition takes precedence over the one GetAttackBullet reported, so
      // count, launch points and effects follow the item that is worn.
      ExecuteGroundAttack(bullet, point, worn ? worn->m_pDef : itemDef, worn);
      const int fireSound = AttackDefLaunchSound(GetAttackBulletDef());
      if (fireSound != -1 && !IsHiddenFromPlayer() && me)
        PlayUnitSoundAt(fireSound, int(m_vPos.x), int(m_vPos.z), int(fx), int(fz));
    }
  }
  return 1;
}

void BCVoUnit::ProcessCmdAttackGround(BCDelayedCall* entry) {
  BCVoUnit* rider = m_hMount.GetUnit();
  Vec3 point{m_cmd.m_fX, m_cmd.m_fY, m_cmd.m_fZ};
  // Range is tested with the height given in the command; the terrain height replaces it
  // afterwards, for aiming.
  const int inRange = IsInBulletRange(int(m_cmd.m_iParam1), point.x, point.y, point.z);
  if (!inRange && !m_bAttacking) return;  // the unit does not walk to the point
  // The height is looked up from the attacker's own navigation triangle, together with the x and z
  // of the point.
  point.y = g_bcTerrain.GetNavTriHeight(point.x, point.z, m_iNavTriangle);
  AimAndFireAtPoint(entry, point);
  // What follows runs on the tick that ends a swing. A repeating attack with ammunition left
  // changes nothing there, and the next tick swings again.
  if (m_bAttacking) return;
  BCVoObjectDef* def = GetAttackBulletDef();
  if (def == nullptr) return;
  BCEquipment* worn = FindWornItemOfDef(def);
  // A single shot, or a worn stack below 1, ends the command. An item that is not worn does not
  // count as empty.
  if (IsSingleShotAttack(def) || (worn && worn->m_iStackCount < 1)) {
    // The linked unit goes idle together with this one, unless it is gone or dead.
    if (rider && rider->m_byState != VO_STATE_GONE && rider->m_byState != VO_STATE_DEAD) rider->EnterIdle(1);
    EnterIdle(1);
  }
}
