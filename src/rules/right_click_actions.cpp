/*
 * Decides what a click on the world does for a player and the selected units: open a player menu,
 * order attacks, move a group or cast the right-click skill. OrderCreaturesAttack tests the target
 * once, then checks height, mana and attack rules for each selected unit before it sends. Several
 * of the rule checks write a chat line when they refuse, so calling one has a visible effect.
 * HandleCreatureClick answers 1 when it has used up the click and 0 when it has not.
 */
#include "rules/right_click_actions.h"

#include <strings.h>

#include <cmath>

#include "Share/unit/unit_object_rules.h"
#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "rules/attack_target_rules.h"
#include "rules/duel_opponent.h"
#include "rules/key_bindings.h"
#include "rules/move_requests.h"
#include "rules/play_control_state.h"
#include "rules/player_unit_action.h"
#include "rules/right_click_skill_casts.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "uimgr/input/key_binding_ui.h"
#include "windows/inventory/hot_slot_state.h"
#include "windows/itemproc/crystal_panel.h"
#include "world/move_decals.h"
#include "world/terrain.h"

namespace {
constexpr int kClassPlayerWithCreatures = 2;
constexpr int kClassNoPvpFlag = 6;
constexpr int kCategoryPlayer = 0;
constexpr int kCategoryMonster = 1;
constexpr int kZoneBattleTeams = 28;
constexpr int kZoneSiege = 31;
constexpr int kUnitNoTarget = 19032;
constexpr int kUnitOwnGuildStone = 19007;
constexpr int kUnitSiegeGate = 19006;
// These are mask bits: a set bit leaves that class of unit out of an attack order.
constexpr int kSkipCreatures = 1;
constexpr int kSkipClass2 = 2;
constexpr uint32_t kNoCreature = 0xFFFFFFFFu;

enum : int {
  kTextNotHere = 243,
  kTextTargetProtected = 547,
  kTextSelfProtected = 548,
  kTextOtherGuildUnit = 707,
  kTextOwnGuildUnit = 1085,
};

void ShowText(int id) {
  if (const char* text = g_bcTextList.GetText(id)) AddSystemChatMsg(text);
}
BCVoUnit* LinkedUnit(BCVoUnit* unit) {
  BCVoObject* mount = unit ? unit->GetMount() : nullptr;
  return mount ? mount->AsUnit() : nullptr;
}
bool FreePkOrForce() { return IsForceAttackHeld() || IsFreePkZone(g_iCurrentZone); }

bool IsMyCreatureOrMount(BCVoUnit* me, BCVoUnit* t) {
  // The target must not be null: on foot LinkedUnit(me) is null and would compare equal to it.
  return t == me || me->IsMySohwansuSlave(t) || t == LinkedUnit(me) || t == me->GetCompanionUnit();
}
}  // namespace

// The siege and guild-unit rules of the skills and creature attacks: true
// when the attack goes on. A siege warp unit needs siege side 1 here, as
// the item-summon units do.
bool PassesSiegeAndGuildRules(BCVoUnit* t, BCVoUnit* me) {
  const int id = t->m_iDefId;
  // In the siege zone these rules replace the guild-unit and level-window checks, which apply in
  // the other zones.
  if (g_iCurrentZone == kZoneSiege) {
    if (IsOwnGuildStone(t, me)) return false;
    if (IsSiegeWarpUnitId(id) || IsItemSummonUnitId(id) || id == kUnitSiegeGate) return me->m_iSiegeSide == 1;
    // A castle structure needs a siege side or a held force attack; units not named here pass.
    if (IsCastleStructureUnitId(id) && !IsForceAttackHeld() && me->m_iSiegeSide == 0) return false;
    return true;
  }
  return PassesGuildUnitAndLevelRules(t, me);
}

bool IsOwnGuildStone(BCVoUnit* t, BCVoUnit* me) {
  // Names are compared without regard to case. True means a refusal that the player has already
  // been told about.
  if (t->m_iDefId != kUnitOwnGuildStone || strcasecmp(t->GetGuildName(), me->GetGuildName()) != 0) return false;
  ShowText(kTextOwnGuildUnit);
  return true;
}

bool PassesGuildUnitAndLevelRules(BCVoUnit* t, BCVoUnit* me) {
  const int id = t->m_iDefId;
  if (IsGuildOwnedUnit(id) && strcasecmp(t->GetGuildName(), me->GetGuildName()) != 0) {
    ShowText(kTextOtherGuildUnit);
    return false;
  }
  if (IsLevelWindowMonsterId(id) && !CanAttackLevelWindow(id, me->GetLevel())) {
    ShowLevelWindowRefusal(id);
    return false;
  }
  return true;
}

// The PK-protection checks shared with the PvP check: the target's
// protection (text 547 and the notice), then the attacker's (548).
bool PassesPkProtection(BCVoUnit* target, BCVoUnit* me) {
  const bool battle = IsBattleZone(g_iCurrentZone);
  // A positive count lifts the target's protection: protected with count 0 refuses, with count 2
  // it passes. A battle zone ignores the protection of both sides, and the attacker's own has no
  // such count.
  if (target->m_iPkProtect != 0 && target->m_sPkProtectCount <= 0 && !battle) {
    ShowText(kTextTargetProtected);
    SendPkProtectionNotice(target->GetNickName());
    return false;
  }
  if (me->m_iPkProtect != 0 && !battle) {
    ShowText(kTextSelfProtected);
    return false;
  }
  return true;
}

uint32_t GetPlayerDataCounter(const BCVoUnit* unit) {
  return unit && unit->m_unitPD ? uint32_t(unit->m_unitPD->m_iPlayerDataCounter) : 0;
}

bool IsPvpTarget(BCVoUnit* unit) {
  return unit && CanAttackUnit(unit, g_iCurrentZone, 1) && unit->GetClass() != kClassNoPvpFlag;
}

BCVoUnit* FindNearestControlledUnit(const BCVoUnit* target) {
  if (!target) return nullptr;
  BCVoUnit* best = nullptr;
  float bestSq = 0;
  // The loop is bounded by the array size as well as the count, and entries may be null.
  for (int i = 0; i < g_bcControlUnitSel.m_iCount && i < CONTROL_SEL_MAX; ++i) {
    BCVoUnit* u = g_bcControlUnitSel.m_apUnits[i];
    if (!u) continue;
    const float dx = u->m_vPos.x - target->m_vPos.x, dz = u->m_vPos.z - target->m_vPos.z;
    const float sq = dx * dx + dz * dz;
    // Squared ground distances are enough to compare: an offset of (3, 4) gives 25 and beats (0,
    // 6) with 36. On a tie the earlier entry stays.
    if (!best || sq < bestSq) {
      best = u;
      bestSq = sq;
    }
  }
  return best;
}

bool CanCreaturesAttackTarget(BCVoUnit* t, int zone) {
  if (!t) return false;
  // Monsters skip the general attack test here; everything else must pass it.
  if (t->GetUnitCategory() != kCategoryMonster && !CanAttackUnit(t, zone, 1)) return false;
  if (zone == kZoneBattleTeams && !IsBattleTeamEnemy(t)) return false;
  if (IsOwnBattleTeamStructure(t)) return false;
  if (IsUnattackableSpecialUnit(t->m_iDefId) && !FreePkOrForce()) return false;
  // A mount is a target only through a rider who may be attacked, so a mount without one is
  // refused.
  if (IsMountUnitId(t->m_iDefId)) {
    BCVoUnit* rider = LinkedUnit(t);
    if (!rider || !CanAttackUnit(rider, zone, 1)) return false;
  }
  if (t->m_iDefId == kUnitNoTarget || IsSpecialUnitGroup19022(t->m_iDefId)) return false;
  return true;
}

bool CheckCreatureAttackRules(BCVoUnit* t, BCVoUnit* me, BCVoUnit* attacker, int zone) {
  if (!PassesSiegeAndGuildRules(t, me)) return false;
  BCVoUnit* controller = GetControllingUnit(t);
  // The place and PK-protection rules run only when the target has a controlling unit that may be
  // attacked; other targets skip them.
  if (controller && CanAttackUnit(controller, zone, 0)) {
    if (!IsAttackAllowedHere(me, t) || !IsAttackAllowedHere(attacker, t)) {
      ShowText(kTextNotHere);
      return false;
    }
    if (!PassesPkProtection(t, me)) return false;
  }
  // Creatures may not attack their own master, what the master controls, or each other. The
  // player's own attack is not held back here.
  if (attacker->GetClass() == UNIT_CLASS_SOHWANSU) {
    if (controller == me) return false;
    if (t->GetClass() == UNIT_CLASS_SOHWANSU && me->IsMySohwansuSlave(t)) return false;
  }
  return true;
}

int OrderCreaturesAttack(BCVoUnit* me, BCVoUnit* t, int excludeMask) {
  // An unsuitable target still answers 1, so the click counts as handled although no order left.
  if (!CanCreaturesAttackTarget(t, g_iCurrentZone)) return 1;
  for (int i = 0; i < g_bcControlUnitSel.m_iCount && i < CONTROL_SEL_MAX; ++i) {
    BCVoUnit* u = g_bcControlUnitSel.m_apUnits[i];
    if (!u) continue;
    const int cls = u->GetClass();
    if ((excludeMask & kSkipCreatures) && cls == UNIT_CLASS_SOHWANSU) continue;
    if ((excludeMask & kSkipClass2) && cls == kClassPlayerWithCreatures) continue;
    // Ends the whole order, not just this unit's turn: orders already sent to earlier entries
    // stand, and later ones get none.
    if (!IsWithinAttackHeight(u, t)) return 1;
    if (!HasManaForSelectedAmmo(u)) return 0;
    if (!CheckCreatureAttackRules(t, me, u, g_iCurrentZone)) return 0;
    // The attack goes to the unit that controls the target when there is one, and the PvP flag is
    // worked out for that unit.
    BCVoUnit* target = GetControllingUnit(t);
    if (!target) target = t;
    const uint32_t pvp = IsPvpTarget(target) ? 1u : 0u;
    // A creature's order names it in param2; the player's own attack carries kNoCreature there.
    if (cls == UNIT_CLASS_SOHWANSU)
      SendPlayerUnitAction(RC_CMD_CREATURE_ATTACK, uint32_t(target->m_iServerId), uint32_t(u->m_iServerId), pvp);
    else
      SendPlayerUnitAction(RC_CMD_ATTACK, uint32_t(target->m_iServerId), kNoCreature, pvp);
  }
  return 1;
}

int MoveControlledUnitsToGround(BCVoUnit* me) {
  Vec3 point;
  int tri = 0;
  if (g_bcControlUnitSel.m_iCount == 1) {
    BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
    // Answers 0 without marking the ground, which leaves a lone player's move to the caller.
    if (!focus || focus == me) return 0;
    if (!g_bcTerrain.PickGround(&point, &tri)) {
      g_bGroundPickHit = 0;
      return 1;
    }
    SendCreatureMoveToPoint(uint32_t(focus->m_iServerId), tri, point.x, point.y, point.z, SEND_ORIGIN_OTHER);
  } else {
    if (!g_bcTerrain.PickGround(&point, &tri)) return 1;
    Vec3 points[CONTROL_SEL_MAX + 1];
    const int n = g_bcControlUnitSel.m_iCount < CONTROL_SEL_MAX ? g_bcControlUnitSel.m_iCount : CONTROL_SEL_MAX;
    if (!g_bcTerrain.GetNavPointsAround(&point, 0, points, n)) return 1;
    for (int i = 0; i < n; ++i) {
      BCVoUnit* u = g_bcControlUnitSel.m_apUnits[i];
      if (!u) continue;
      // The point index follows the selection entry, so an empty entry leaves its point unused.
      const Vec3& p = points[i];
      // Points spread around the click can lie in other triangles than the click itself, so each
      // one looks up its own index.
      const int pt = g_bcTerrain.GetNavIndex(p.x, p.z);
      if (u == me)
        SendMoveToPoint(pt, p.x, p.y, p.z, SEND_ORIGIN_OTHER);
      else
        SendCreatureMoveToPoint(uint32_t(u->m_iServerId), pt, p.x, p.y, p.z, SEND_ORIGIN_OTHER);
    }
  }
  // One marker at the clicked point, also when the units were sent to spread points.
  AddClickMarker(point.x, point.y, point.z);
  return 1;
}

int HandleCreatureClick(BCVoUnit* me, BCVoUnit* t) {
  if (!me || me->m_iSohwanSlaveCount <= 0) return 0;
  if (!t) return MoveControlledUnitsToGround(me);
  if (!IsMyCreatureOrMount(me, t)) {
    if (g_bcControlUnitSel.IsMyUnitAlone()) return 0;
    // With the right-click attack option on, creatures are left out here because OnWorldRightClick
    // orders them itself.
    return OrderCreaturesAttack(me, t, g_clientOptions.m_iRightClickAttack ? kSkipCreatures : 0);
  }
  if (IsShiftDown()) {
    // Clicking a ridden mount selects its rider.
    BCVoUnit* pick = t->IsRiding() && LinkedUnit(t) ? LinkedUnit(t) : t;
    g_bcControlUnitSel.Select(pick);
  }
  // A click on one's own unit is used up even without Shift, so it never becomes an attack or a
  // move.
  return 1;
}

void OnWorldRightClick() {
  BCVoUnit* unit = g_bcInstMgr.PickUnit(nullptr, nullptr, nullptr, 0);
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  const int skill = GetRightClickHotSlotId();
  if (unit && IsAltDown()) {
    // With Alt held over a unit the click ends here whether or not a menu opens, so it never
    // casts.
    if (UIIsCrystalPanelVisible()) return;
    if (unit->GetUnitCategory() == kCategoryPlayer && unit != me && !IsBattleTeamEnemy(unit)) {
      UIOpenPlayerMenuAt(g_wMouseX, g_wMouseY, me, unit);
    } else if (unit->GetUnitCategory() != kCategoryPlayer && unit->IsRiding()) {
      // For a ridden unit that is not a player, the menu belongs to the player riding it.
      BCVoUnit* rider = LinkedUnit(unit);
      if (rider && rider != me && rider->GetUnitCategory() == kCategoryPlayer && !IsBattleTeamEnemy(rider))
        UIOpenPlayerMenuAt(g_wMouseX, g_wMouseY, me, rider);
    }
    return;
  }
  const bool skillItem = IsRace10000SkillItemOrSiegeItem(skill);
  if (g_clientOptions.m_iRightClickAttack && me->GetClass() == kClassPlayerWithCreatures && !skillItem && unit) {
    // Leaves out class 2, the counterpart of the mask in HandleCreatureClick: creatures attack
    // from here while the player goes on to the skill below.
    OrderCreaturesAttack(me, unit, kSkipClass2);
    BCVoUnit* controller = GetControllingUnit(unit);
    // With only creatures selected the player does nothing more, unless the target is under the
    // player's own control.
    if (g_bcControlUnitSel.AllAreCreatures() && controller != me && !me->IsMySohwansuSlave(unit)) return;
  }
  if (skillItem) {
    // When this test fails, the skill item is not dropped but goes on to the last line like an
    // ordinary skill.
    if (me->GetClass() == 3 && me->IsRiding()) {
      UseRace10000Skill(me, unit, skill);
      return;
    }
  } else if (IsRace10000Skill(skill) || skill == 0) {
    UseRace10000Skill(me, unit, skill);
    return;
  }
  // The fallback covers both a click that hit no unit and a skill that UseRightClickSkill did not
  // take.
  if (!unit || !UseRightClickSkill(skill, me, unit)) UseRace10000Skill(me, unit, skill);
}
