// The attack's readers of item, projectile and unit definitions (the table
// of meanings is in unit_attack.h) and the item queries it asks of worn
// items.
#include "Share/unit_combat/unit_attack.h"
#include "objects/bullet_def.h"
#include "objects/equipment_def.h"
#include "objects/vo_object.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr int kLaunchLink = 1;  // linked definitions 22 to 26: 23, 24, 25
constexpr int kTrailLink = 2;
constexpr int kMuzzleLink = 3;

// Zero and negative ids both become -1, so callers have one value to test: 0 gives -1 and 57 gives
// 57.
int SoundOrNone(int id) { return id > 0 ? id : -1; }
}  // namespace

bool IsRace10000SkillItem(int id) { return id == 49295 || id == 49733; }

// The item readers below go through this. A null definition, or one that is not equipment, gives
// null, and each reader then returns its neutral value, so callers need not check the type first.
BCEquipmentDef* AttackItemDef(BCVoObjectDef* def) { return def ? def->AsEquipmentDef() : nullptr; }

// The fallback is 1 and not 0, so that a definition which is not an item still launches one
// projectile.
int AttackDefVolleyCount(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byFirePointCount : 1;
}
// This value and the next are handed to GetAttachPoints as its two selectors when the launch
// points are fetched.
int AttackDefSelectorEquip(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_bFirePointSearch : 0;
}
int AttackDefSelectorRiding(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byFirePointFrame : 0;
}
// A bit mask. The fallback 0 makes each flag test of the attack code fail.
int AttackDefFlags(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byUseFlags : 0;
}
// The raw byte; IsSingleShotAttack reduces it to 0 or 1 and may overrule it for certain skills of
// 9008.
int AttackDefSingleShot(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byValue189 : 0;
}
int AttackDefSkillFlag(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_bLearnedSkill : 0;
}
// The frame is written on each call, so outFrame must not be null. It means something only when
// the returned sound is not -1.
int AttackDefSwingSound(BCVoObjectDef* def, int /*bodyType*/, int* outFrame) {
  BCEquipmentDef* e = AttackItemDef(def);
  *outFrame = e ? e->m_abySoundBytes[0] : 0;
  return e ? SoundOrNone(e->m_iSoundId1) : -1;
}
int AttackDefLaunchSound(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? SoundOrNone(e->m_iSoundId2) : -1;
}
// The index is checked because the array holds links for key frames 0 and 1; other values give
// null.
BCVoObjectDef* AttackDefSwingEffect(BCVoObjectDef* def, int k) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e && (k == 0 || k == 1) ? e->m_apLinks20to21[k] : nullptr;
}
// StartVolleyEffects places this effect at the launch point, the trail at point 3 or 4 and the
// muzzle effect at point 5.
BCVoObjectDef* AttackDefLaunchEffect(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_apLinks22to26[kLaunchLink] : nullptr;
}
BCVoObjectDef* AttackDefTrailEffect(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_apLinks22to26[kTrailLink] : nullptr;
}
BCVoObjectDef* AttackDefMuzzleEffect(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_apLinks22to26[kMuzzleLink] : nullptr;
}
// GetAttackMPCost combines three values: this base, the cost per level, and a switch that says
// whether the per-level part counts at all.
int AttackDefMPCostBase(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_iValue182 : 0;
}
int AttackDefMPCostPerLevel(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_iValue194 : 0;
}
int AttackDefMPCostLeveled(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_iValue202 : 0;
}
int AttackDefRanged(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byValue186 : 0;
}
// The attack formulas compare this with 2: an animal driver then uses its second statistic in
// place of the first.
int AttackDefAnimalWeapon(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byValue187 : 0;
}
int AttackDefBulletModel(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_byValue21 : 0;
}
int AttackDefLeveledSkill(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? e->m_iValue198 : 0;
}
// Keeps the low 16 bits as a signed number, so 70000 becomes 4464 and 0x8000 becomes -32768.
int16_t AttackDefBulletValue(BCVoObjectDef* def) {
  BCEquipmentDef* e = AttackItemDef(def);
  return e ? int16_t(e->m_iValue22 & 0xFFFF) : 0;
}

// The cast checks the real type, so an item or unit definition gives null and the readers below
// return 0.
BCBulletDef* AsBulletDef(BCVoObjectDef* def) { return def ? dynamic_cast<BCBulletDef*>(def) : nullptr; }
int BulletDefAttack(BCVoObjectDef* def) {
  BCBulletDef* b = AsBulletDef(def);
  return b ? b->m_aiValues[1] : 0;
}
int BulletDefAttackPercent(BCVoObjectDef* def) {
  BCBulletDef* b = AsBulletDef(def);
  return b ? b->m_aiValues[0] : 0;
}
int BulletDefKind(BCVoObjectDef* def) {
  BCBulletDef* b = AsBulletDef(def);
  return b ? b->m_iFlightKind : 0;
}
int BulletDefBodyPoint(BCVoObjectDef* def) {
  BCBulletDef* b = AsBulletDef(def);
  return b ? b->m_abyBodyPoint[0] : 0;
}
// Widened to 64 bits before multiplying so the product cannot overflow an int. The division drops
// the fraction: an attack of 33 at 50 percent gives 16.
int64_t BulletDefAttackShare(BCVoObjectDef* def) {
  return int64_t(BulletDefAttack(def)) * BulletDefAttackPercent(def) / 100;
}

// Without a unit definition the result is 0, which lets the unit walk after its target.
int UnitDefNoChase(const BCVoUnitDef* def) { return def ? def->m_byFlag2 : 0; }
int UnitDefCompanionAttackByte(const BCVoUnitDef* def) { return def ? def->m_byValue4 : 0; }

int ItemAttackPower(BCVoObject* item) { return item ? item->GetItemAttrB() : 0; }
int ItemGradeAttackBonus(BCVoObject* item) { return item ? item->GetGradeBonus() : 0; }
int ItemEnhancementBonus(BCVoObject* item) { return item ? item->GetGradeBonusB() : 0; }
int ItemEnhancementPercent(BCVoObject* item, int level) { return item ? item->GetGradeBonusC(level) : 0; }
int ItemHasDurabilityLeft(BCVoObject* item) {
  if (item == nullptr) return 0;
  const int maximum = item->GetMaxDurability();
  // A maximum of 0 gives 1 without the durability being read, whereas a null item gave 0 above.
  return maximum == 0 || item->GetDurability() < maximum ? 1 : 0;
}
int ItemRangedValue(BCVoObject* item) { return item ? item->GetItemAttrI() : 0; }
int ItemRangedValue2(BCVoObject* item) { return item ? item->GetItemAttrJ() : 0; }
