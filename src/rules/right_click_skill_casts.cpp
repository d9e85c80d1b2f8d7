/*
 * Checks a right-click cast step by step and sends at most one skill request. UseRace10000Skill
 * fires through the rider's carrier and names the carrier's ammunition in the request.
 * UseRightClickSkill covers the other skills and hands over to CastItemSkill when the definition
 * has no ammunition, to UseCreatureSkill when a skill item can go through a summoned creature, and
 * to CastSkillOnGround for ground skills. A clicked mount is usually exchanged for its rider
 * before the later target rules run, so those rules depend on that step. The order of the checks
 * also decides which refusal text the player sees.
 */
#include "rules/right_click_skill_casts.h"

#include <algorithm>
#include <iterator>

#include "Share/unit/unit_object_rules.h"
#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "rules/attack_target_rules.h"
#include "rules/duel_opponent.h"
#include "rules/item_zone_rules.h"
#include "rules/key_bindings.h"
#include "rules/right_click_actions.h"
#include "rules/skill_def_fields.h"
#include "rules/skill_requests.h"
#include "rules/skill_target_kind.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/social/gm_switches.h"
#include "world/terrain.h"

namespace {
constexpr int kCategoryPlayer = 0;
constexpr int kCategoryNpc = 3;
constexpr int kClassWithCreatures = 2;
constexpr int kZone0 = 0;
constexpr int kZoneBattleTeams = 28;
constexpr int kZoneSiege = 31;
constexpr int kZoneCounterRule = 35;
constexpr uint32_t kCounterLimit = 50000;
constexpr int kUnitNoTarget = 19032;
constexpr int kSkillItemA = 49295;
constexpr int kSkillItemB = 49733;
constexpr int kSiegeItem = 49657;
constexpr int kCarrierGunSkill = 42626;
constexpr int kCarrierGunBulletKind = 6;
constexpr int kRegionSkillA = 42236;
constexpr int kRegionSkillB = 42229;
constexpr int kSelfOnlyA = 42141;
constexpr int kSelfOnlyB = 42601;
constexpr int kNoSpecialSkill = 42223;
constexpr int kUnmountedSkillA = 42600;
constexpr int kUnmountedSkillB = 42604;
constexpr int kItemSkillFirst = 47400;
constexpr int kItemSkillLast = 47409;
constexpr int kTileSize = 128;
constexpr int kPartyTargetKind = 3;

enum : int {
  kTextLevelNeed = 65,
  kTextNoMana = 66,
  kTextNoAmmo = 67,
  kTextNotHere = 243,
  kTextSkillLevel = 368,
  kTextNeedSkillItem = 726,
  kTextFreePk = 730,
  kTextRequiredLevel = 833,
  kTextCarrierGunAmmo = 1066,
  kTextNeedSiegeItem = 1196,
  kTextCounterRule = 1483,
  kTextOwnProtection = 1643,
  kTextNotLearned = 1764,
  kTextRegion = 1799,
  kTextSelfProtected = 548,
  kTextNeedParty = 118,
};

void ShowText(int id) {
  if (const char* text = g_bcTextList.GetText(id)) AddSystemChatMsg(text);
}
// RiderOf follows this same link from the mount's side, after testing IsRiding. A null unit, a
// missing link or a linked object that is no unit all give null.
BCVoUnit* LinkedUnit(BCVoUnit* unit) {
  BCVoObject* linked = unit ? unit->GetMount() : nullptr;
  return linked ? linked->AsUnit() : nullptr;
}
// A ridden unit's rider; null for a unit nobody rides.
BCVoUnit* RiderOf(BCVoUnit* unit) { return unit && unit->IsRiding() ? LinkedUnit(unit) : nullptr; }
// The player rides a carrier: it has a companion.
bool Rides(BCVoUnit* me) { return me->GetCompanionUnit() != nullptr; }
bool FreePk() { return IsFreePkZone(g_iCurrentZone); }
bool FreePkOrForce() { return IsForceAttackHeld() || FreePk(); }
bool InMainBag(BCVoUnit* unit, int id) { return unit->m_unitPD && unit->m_unitPD->m_mainBag.HasItem(id); }
bool IsSkillItem(int id) { return id == kSkillItemA || id == kSkillItemB; }
bool IsEnemy(BCVoUnit* t) { return CanAttackUnit(t, g_iCurrentZone, 1) || IsBattleTeamEnemy(t); }
bool IsMineOrMe(BCVoUnit* me, BCVoUnit* t) { return t == me || me->IsMySohwansuSlave(t); }
// A player nobody may attack here: not me, not my creature, not the duel
// opponent, and no target rule holds.
bool IsProtectedPlayer(BCVoUnit* me, BCVoUnit* t) {
  return t->GetUnitCategory() == kCategoryPlayer && !CanAttackUnit(t, g_iCurrentZone, 0) && !IsMineOrMe(me, t) &&
         !IsDuelOpponent(t);
}
bool CounterRuleRefuses(BCVoUnit* me) {
  // The limit itself refuses: 49999 passes and 50000 does not. A GM power user is exempt, and
  // other zones are not affected.
  return g_iCurrentZone == kZoneCounterRule && !g_bGmPowerUser && GetPlayerDataCounter(me) >= kCounterLimit;
}

// The skill items' target: a monster nobody rides that is neither an
// unattackable special unit nor a boss.
bool IsSkillItemTarget(BCVoUnit* t) {
  return t && t->GetUnitCategory() != kCategoryPlayer && !t->IsRiding() && !IsUnattackableSpecialUnit(t->m_iDefId) &&
         !IsBossMonsterId(t->m_iDefId);
}

// A skill item's first checks: the item in the main bag (text 726), not in
// the siege zone, a fitting target; true when the cast goes on.
bool PassesSkillItemBaseChecks(BCVoUnit* me, BCVoUnit* t) {
  // Both skill items need item 49295 in the bag, so casting 49733 without 49295 ends here with
  // text 726.
  if (!InMainBag(me, kSkillItemA)) {
    ShowText(kTextNeedSkillItem);
    return false;
  }
  if (g_iCurrentZone == kZoneSiege) return false;
  // No target passes, because the cast may still go to the ground; the callers test for a missing
  // unit on their own paths.
  return !t || IsSkillItemTarget(t);
}

// A skill item's last checks: free PK (text 1483, when checkFreePk) and the
// counter rule (text 1196); true when the cast goes on.
bool PassesSkillItemZoneRules(BCVoUnit* me, bool checkFreePk) {
  // Free PK answers with text 730 and the counter rule with 1483, in that order. Passing false for
  // checkFreePk skips only the first test.
  if (checkFreePk && FreePk()) {
    ShowText(kTextFreePk);
    return false;
  }
  if (CounterRuleRefuses(me)) {
    ShowText(kTextCounterRule);
    return false;
  }
  return true;
}

// The skill items' and the siege item's common checks (texts 726, 730,
// 1483, 1196); true when the cast goes on.
bool PassesSkillItemChecks(int skill, BCVoUnit* me, BCVoUnit* t, bool freePkText) {
  // Only the two skill items and the siege item have conditions here; other skill ids pass
  // straight through. freePkText decides whether free PK refuses a skill item, and
  // UseRace10000Skill passes false because it has already refused free PK for items.
  if (IsSkillItem(skill)) {
    if (!PassesSkillItemBaseChecks(me, t) || !PassesSkillItemZoneRules(me, freePkText)) return false;
  } else if (skill == kSiegeItem) {
    if (!InMainBag(me, kSiegeItem)) {
      ShowText(kTextNeedSiegeItem);
      return false;
    }
    if (t && !IsCastleStructureUnitId(t->m_iDefId)) return false;
  }
  return true;
}

// The carrier's ammunition for the skill: the selected equipment for the
// carrier gun, else the worn item of its first ammunition definition.
BCEquipment* CarrierAmmo(BCVoUnit* carrier, int skill) {
  if (skill == kCarrierGunSkill) return carrier->GetSelectedEquip();
  BCVoObjectDef* first = nullptr;
  // Asking for one definition is enough, since only the first is looked up among the worn items. A
  // carrier with no definition gives null, and UseRace10000Skill then refuses without a text.
  if (carrier->GetBulletDefs(&first, 1) < 1) return nullptr;
  return carrier->FindWornItemOfDef(first);
}

// The ammunition count the carrier skill needs.
bool HasCarrierAmmoCount(BCVoUnit* me, int skill, BCEquipment* ammo) {
  const int count = GetItemCount(ammo);
  if (skill == kCarrierGunSkill) {
    // The kind is tested before the count, so the wrong ammunition gives text 1066 however many
    // rounds there are. This reads ammo directly, which the caller has found non-null.
    if (SkillDefBulletKind(ammo->m_pDef) != kCarrierGunBulletKind) {
      ShowText(kTextCarrierGunAmmo);
      return false;
    }
    const int grade = SkillGradeOf(me, skill);
    // The need depends on the grade: 6 to 8 ask for 2 rounds, 9 to 11 for 3, any other grade for
    // 1. At grade 7 with one round, 1 < 2 refuses with text 67.
    const int need = grade >= 9 && grade <= 11 ? 3 : grade >= 6 && grade <= 8 ? 2 : 1;
    if (count < need) {
      ShowText(kTextNoAmmo);
      return false;
    }
    return true;
  }
  // The count must exceed this number: skill 42618 needs at least 4 rounds, 42619 at least 5, the
  // rest at least 1.
  const int above = skill == 42618 ? 3 : skill == 42619 ? 4 : 0;
  if (count <= above) {
    ShowText(kTextNoAmmo);
    return false;
  }
  return true;
}

// The ground point of a ground-targeted cast and the PvP flag it carries;
// false when it is refused (text 243 or 548 when ownProtection).
bool GroundPvp(BCVoUnit* me, const Vec3& point, bool ownProtection, uint32_t* pvp) {
  *pvp = 0;
  // Without free PK or the force key the cast is accepted at once with flag 0, and the ground test
  // is not made.
  if (!FreePkOrForce()) return true;
  if (!IsGroundTargetAllowed(me, point.x, point.z)) {
    ShowText(kTextNotHere);
    return false;
  }
  if (ownProtection && me->m_iPkProtect != 0 && !IsBattleZone(g_iCurrentZone)) {
    ShowText(kTextSelfProtected);
    return false;
  }
  *pvp = 1;
  return true;
}

// No selected equipment means no level is too high, and a required level equal to the player's
// passes too.
bool SelectedEquipLevelTooHigh(BCVoUnit* me) {
  BCEquipment* equip = me->GetSelectedEquip();
  return equip && equip->GetRequiredLevel() > me->GetLevel();
}

// The selected equipment's level (text 65) and the skill's own (text 368);
// true when the player has both.
bool MeetsLevelNeeds(BCVoUnit* me, BCVoObjectDef* def) {
  if (SelectedEquipLevelTooHigh(me)) {
    ShowText(kTextLevelNeed);
    return false;
  }
  if (me->GetLevel() < SkillDefRequiredLevel(def)) {
    ShowText(kTextSkillLevel);
    return false;
  }
  return true;
}

bool HasEnoughMana(int skill, BCVoUnit* me) {
  if (me->GetMP() >= GetSkillManaCost(skill, me)) return true;
  ShowText(kTextNoMana);
  return false;
}

// The ground path of a right-click skill: request 11002.
bool CastSkillOnGround(int skill, BCVoUnit* me, BCVoObjectDef* def) {
  Vec3 point;
  int tri = 0;
  if (!g_bcTerrain.PickGround(&point, &tri)) return false;
  if (IsNeverRightClickSkill(skill)) return false;
  if (!HasEnoughMana(skill, me)) return false;
  if (me->HoldsHoeQuestItem()) return false;
  if (!MeetsLevelNeeds(me, def)) return false;
  if (IsSkillItem(skill) && !InMainBag(me, kSkillItemA)) {
    ShowText(kTextNeedSkillItem);
    return false;
  }
  if (g_iCurrentZone == kZoneSiege) return false;
  if (skill == kSiegeItem && !InMainBag(me, kSiegeItem)) {
    ShowText(kTextNeedSiegeItem);
    return false;
  }
  if (SkillDefMustBeLearned(def) && !me->FindSkill(skill)) {
    ShowText(kTextNotLearned);
    return false;
  }
  uint32_t pvp = 0;
  if (!GroundPvp(me, point, true, &pvp)) return false;
  SendSkillOnGround(RC_CMD_GROUND_SKILL, uint32_t(skill), tri, SkillParam3(pvp, SkillLevelOf(me, skill), 0), point);
  return true;
}

// Skills without ammunition: the meca drivers' item skills 47400-47409
// (request 9007).
bool CastItemSkill(int skill, BCVoUnit* me, BCVoUnit* t, BCVoObjectDef* def) {
  if (skill < kItemSkillFirst || skill > kItemSkillLast || !IsMecaDriverKind(me->m_iDefId)) return false;
  if (me->GetLevel() < SkillDefRequiredLevel(def)) {
    ShowText(kTextLevelNeed);
    return false;
  }
  // The skill id doubles as the item id: 47403 needs item 47403 in the main bag. The driver must
  // have no companion and must aim at another unit.
  if (Rides(me) || t == me || !InMainBag(me, skill)) return false;
  uint32_t pvp = 0;
  if (IsEnemy(t) && !CheckPvpAttack(me, t, &pvp)) return false;
  SendSkillOnUnit(RC_CMD_ITEM_SKILL, uint32_t(t->m_iServerId), uint32_t(skill), SkillParam3(pvp, 0, 0));
  return true;
}
}  // namespace

bool IsRace10000SkillItemOrSiegeItem(int skillId) { return IsSkillItem(skillId) || skillId == kSiegeItem; }

// The ranges are inclusive and leave gaps: 42611 and 42613 match, 42612 does not.
bool IsRace10000Skill(int s) {
  return s == 42602 || s == 42603 || (s >= 42609 && s <= 42611) || (s >= 42613 && s <= 42615) || s == 42618 ||
         s == 42619 || s == 42622 || (s >= 42626 && s <= 42633);
}

bool IsSupportSkillAnyPlayer(int s) {
  static constexpr int kSkills[] = {42212, 42221, 42224, 42225, 42227, 42229, 42230,
                                    42234, 42235, 42239, 42240, 42245, 42247};
  return std::find(std::begin(kSkills), std::end(kSkills), s) != std::end(kSkills);
}

bool IsSelfCastSkill(int s) {
  static constexpr int kSkills[] = {42162, 42175, 42181, 42900, 42905, 42906, 42908, 42909, 42912, 42913};
  return std::find(std::begin(kSkills), std::end(kSkills), s) != std::end(kSkills);
}

bool IsNeverRightClickSkill(int s) { return s == 42228 || s == 42241; }

bool UseRace10000Skill(BCVoUnit* me, BCVoUnit* target, int skill) {
  if (g_bcUI.IsShopSetupOpen() || !me || !IsMecaDriverKind(me->m_iDefId)) return false;
  BCVoUnit* carrier = me->GetCompanionUnit();
  if (!carrier) return false;
  const bool item = IsRace10000SkillItemOrSiegeItem(skill);
  if (!item && !IsRace10000Skill(skill)) return false;
  BCVoObjectDef* def = SkillDefOf(skill);
  if (!def) return false;
  if (me->GetLevel() < SkillDefRequiredLevel(def)) {
    ShowText(kTextRequiredLevel);
    return false;
  }
  if (item && FreePk()) {
    ShowText(kTextFreePk);
    return false;
  }
  // The items are carried, not learned: only the skills must be known.
  if (!item && !me->FindSkill(skill)) return false;
  BCEquipment* ammo = CarrierAmmo(carrier, skill);
  if (!ammo) return false;
  if (target) {
    if (!PassesSiegeAndGuildRules(target, me)) return false;
    if (target->m_iDefId == kUnitNoTarget) return false;
  }
  if (item) {
    if (!PassesSkillItemChecks(skill, me, target, false)) return false;
  } else if (!HasCarrierAmmoCount(me, skill, ammo)) {
    return false;
  }
  BCVoObjectDef* ammoDef = ammo->m_pDef;
  const uint32_t ammoId = uint32_t(ammo->m_iDefId);
  const int level = SkillLevelOf(me, skill);
  // Alt chooses the ground, and only for ground-targeted ammunition; without Alt the same
  // ammunition needs a unit. Free PK is refused on the next line, so GroundPvp can set the flag
  // only through the force key.
  if (SkillDefIsGroundTargeted(ammoDef) && IsAltDown()) {
    if (FreePk()) return false;
    Vec3 point;
    int tri = 0;
    if (!g_bcTerrain.PickGround(&point, &tri)) return false;
    uint32_t pvp = 0;
    if (!GroundPvp(me, point, false, &pvp)) return false;
    SendSkillOnGround(RC_CMD_GROUND_CARRIER_SKILL, ammoId, tri, SkillParam3(pvp, level, 0), point);
    return true;
  }
  BCVoUnit* t = target;
  if (!t || t == me) return false;
  // The shot goes to a mount's rider. The player's own carrier stays the target, and only if the
  // ammunition definition allows it.
  if (BCVoUnit* rider = RiderOf(t)) {
    if (rider != me)
      t = rider;
    else if (!SkillDefMayTargetOwnCarrier(ammoDef))
      return false;
  }
  if (IsMountUnitId(t->m_iDefId) && !RiderOf(t)) return false;
  if (t->GetUnitCategory() == kCategoryNpc) return false;
  if (g_iCurrentZone == kZoneBattleTeams && t->GetUnitCategory() != kCategoryPlayer && !IsBattleTeamEnemy(t))
    return false;
  if (IsProtectedPlayer(me, t)) return false;
  if ((IsUnattackableSpecialUnit(t->m_iDefId) && !FreePkOrForce()) || IsSpecialUnitGroup19022(t->m_iDefId))
    return false;
  uint32_t pvp = 0;
  // IsProtectedPlayer calls CanAttackUnit with 0 where IsEnemy passes 1, so a player who got past
  // the first test can still be refused here as no enemy.
  if (IsEnemy(t)) {
    if (!CheckPvpAttack(me, t, &pvp)) return false;
  } else if (t->GetUnitCategory() == kCategoryPlayer && !IsDuelOpponent(t) && t != me) {
    return false;
  }
  // The id slot carries the ammunition, so the skill travels in the last field of the packed
  // parameter; UseRightClickSkill sends the skill as the id and leaves that field 0.
  SendSkillOnUnit(RC_CMD_CARRIER_SKILL, uint32_t(t->m_iServerId), ammoId, SkillParam3(pvp, level, skill));
  return true;
}

bool UseRightClickSkill(int skill, BCVoUnit* me, BCVoUnit* target) {
  if (g_bcUI.IsShopSetupOpen() || !me) return false;
  BCVoObjectDef* def = SkillDefOf(skill);
  if (!def) return false;
  const bool item = IsSkillItem(skill);
  // Definitions without an ammunition reference take the item path and do not reach the checks
  // below. The target test must come first because CastItemSkill reads the target directly.
  if (!SkillDefAmmoRef(def)) return target && CastItemSkill(skill, me, target, def);

  BCVoObjectDef* current = me->GetAttackBulletDef();
  if (!current) return false;
  if (me->GetLevel() < SkillDefRequiredLevel(def)) {
    ShowText(kTextRequiredLevel);
    return false;
  }
  if (item) {
    if (!PassesSkillItemBaseChecks(me, target)) return false;
    // A class-2 player's skill item goes through the nearest selected creature when that
    // creature's class is UNIT_CLASS_SOHWANSU. That path makes its own zone checks, which is why
    // the player's run only afterwards.
    if (me->GetClass() == kClassWithCreatures) {
      BCVoUnit* nearest = FindNearestControlledUnit(target);
      if (nearest && nearest->GetClass() == UNIT_CLASS_SOHWANSU) return UseCreatureSkill(skill, me, nearest, target);
    }
    if (!PassesSkillItemZoneRules(me, true)) return false;
  } else if (skill == kSiegeItem) {
    if (!PassesSkillItemChecks(skill, me, target, false)) return false;
  } else if (!SkillDefMatchesAmmo(def, current)) {
    return false;
  }

  if (SkillDefIsGroundTargeted(def)) return CastSkillOnGround(skill, me, def);

  // A unit target.
  BCVoUnit* t = target;
  if (!t || IsSpecialUnitGroup19022(t->m_iDefId)) return false;
  const bool mayTargetSelf = SkillDefMayTargetOwnCarrier(def);
  if (t == me && (item || skill == kSiegeItem || !mayTargetSelf)) return false;
  if (IsNeverRightClickSkill(skill)) return false;
  // A ridden mount stands for its rider. The player's own mount stays the target for now and is
  // turned into the player further down.
  if (BCVoUnit* rider = RiderOf(t)) {
    if (rider != me)
      t = rider;
    else if (!mayTargetSelf)
      return false;
  }
  if (g_iCurrentZone == kZoneBattleTeams && t->GetUnitCategory() != kCategoryPlayer && !IsBattleTeamEnemy(t))
    return false;
  if (IsProtectedPlayer(me, t) && !IsSupportSkillAnyPlayer(skill)) return false;
  // Coordinates are cut to whole numbers and divided by 128 to get the tile: x 1300.5 gives 1300
  // and tile 10. Casts on oneself are exempt.
  if ((skill == kRegionSkillA || skill == kRegionSkillB) && t != me && g_iCurrentZone == kZone0 &&
      IsZone0CornerTile(int(me->m_vPos.x) / kTileSize, int(me->m_vPos.z) / kTileSize)) {
    ShowText(kTextRegion);
    return false;
  }
  if ((skill == kSelfOnlyA || skill == kSelfOnlyB) && t != me) return false;
  if (!HasEnoughMana(skill, me)) return false;
  // Target kind 3 with a projectile of the 60396 group needs a party.
  const int kind = SkillProjectileTargetKind(def);
  if (kind == kPartyTargetKind && IsBulletDefGroup60396(SkillDefAmmoRef(def)->m_iDefId) && GetPartyMemberCount() == 0) {
    ShowText(kTextNeedParty);
    return false;
  }
  if (!MeetsLevelNeeds(me, def)) return false;
  if (t->GetUnitCategory() == kCategoryNpc) return false;
  if (IsUnattackableSpecialUnit(t->m_iDefId) && !FreePkOrForce()) return false;

  // The switch to the player comes after the target checks, so a self-cast still needs a clicked
  // unit that passes them. The steps below then judge the player, and the PvP block is skipped.
  if (IsSelfCastSkill(skill) || kind == 28 || kind == 29 || kind == 30) t = me;
  if (skill == kNoSpecialSkill && IsUnattackableSpecialUnit(t->m_iDefId)) return false;
  if (IsMountUnitId(t->m_iDefId)) {
    BCVoUnit* rider = RiderOf(t);
    if (!rider) return false;
    if (rider != me && !CanAttackUnit(rider, g_iCurrentZone, 1)) return true;
    // The player's own mount, kept by the earlier rider step, becomes the player here, so the
    // request names the player.
    t = rider;
  }
  if (SkillDefMustBeLearned(def) && !me->FindSkill(skill)) {
    ShowText(kTextNotLearned);
    return false;
  }

  uint32_t code = RC_CMD_SKILL;
  if (skill == kUnmountedSkillA || skill == kUnmountedSkillB) {
    if (Rides(me)) return false;
    code = RC_CMD_UNMOUNTED_SKILL;
  } else {
    const bool riddenMeca = IsMecaDriverKind(me->m_iDefId) && Rides(me);
    if (riddenMeca && !item && skill != kSiegeItem && t != me) return false;
    if (!PassesSiegeAndGuildRules(t, me)) return false;
    if (t->m_iDefId == kUnitNoTarget) return false;
  }
  // A cast on oneself keeps flag 0. A player who is no enemy, such as the receiver of a support
  // skill, is refused with text 1643 while the caster has PK protection outside a battle zone.
  uint32_t pvp = 0;
  if (t != me) {
    if (IsEnemy(t)) {
      if (!CheckPvpAttack(me, t, &pvp)) return false;
    } else if (t->GetUnitCategory() == kCategoryPlayer && me->m_iPkProtect != 0 && !IsBattleZone(g_iCurrentZone)) {
      ShowText(kTextOwnProtection);
      return false;
    }
  }
  SendSkillOnUnit(code, uint32_t(t->m_iServerId), uint32_t(skill), SkillParam3(pvp, SkillLevelOf(me, skill), 0));
  return true;
}

bool UseCreatureSkill(int skill, BCVoUnit* me, BCVoUnit* creature, BCVoUnit* target) {
  if (!me || !creature || !target) return false;
  BCVoObjectDef* def = SkillDefOf(skill);
  if (!def || !SkillDefAmmoRef(def)) return false;
  BCVoUnit* t = target;
  // When the rider is the player and the skill may not target the own carrier, t stays the mount
  // and the RiderOf test further down refuses it. Otherwise the rider becomes the target.
  if (BCVoUnit* rider = RiderOf(t)) {
    if (rider != me || SkillDefMayTargetOwnCarrier(def)) t = rider;
  }
  if (!IsWithinAttackHeight(creature, t)) return false;
  if (IsSkillItem(skill)) {
    if (!PassesSkillItemChecks(skill, me, t, true)) return false;
  } else if (skill == kSiegeItem) {
    if (!PassesSkillItemChecks(skill, me, t, false)) return false;
  }
  if (RiderOf(t) == me || (IsUnattackableSpecialUnit(t->m_iDefId) && !FreePkOrForce())) return false;
  if (IsMountUnitId(t->m_iDefId)) {
    BCVoUnit* rider = RiderOf(t);
    if (!rider || !CanAttackUnit(rider, g_iCurrentZone, 1)) return false;
  }
  if (!PassesSiegeAndGuildRules(t, me)) return false;
  if (t->m_iDefId == kUnitNoTarget) return false;
  if (t->GetUnitCategory() == kCategoryPlayer && !IsEnemy(t) && !IsMineOrMe(me, t)) return false;

  uint32_t pvp = 0;
  BCVoUnit* aim = t;
  // A target linked to the duel opponent is exchanged for that opponent, and the request then goes
  // out with PvP flag 0.
  BCVoUnit* linked = LinkedUnit(t);
  if (linked && IsDuelOpponent(linked)) {
    aim = linked;
  } else if (FreePkOrForce() || IsGuildWarEnemy(t) || IsSiegeEnemy(t) || IsArenaEnemy(t) || IsBattleTeamEnemy(t)) {
    // Creature and owner must both pass, and the owner is asked only after the creature has
    // passed.
    if (!CheckPvpAttack(creature, t, &pvp) || !CheckPvpAttack(me, t, &pvp)) return false;
  }
  // The second id is the creature's; the skill moves to the last packed field and the level is
  // sent as 0.
  SendSkillOnUnit(RC_CMD_CREATURE_SKILL, uint32_t(aim->m_iServerId), uint32_t(creature->m_iServerId),
                  SkillParam3(pvp, 0, skill));
  return true;
}
