/*
 * Answers who may be attacked and, separately, where. CanAttackUnit joins the rules about the
 * target with "or", while IsAttackAllowedHere and IsGroundTargetAllowed judge the place, so a yes
 * from one side says nothing about the other. The zone-bound rules read g_iCurrentZone and the
 * player's unit afresh on each call and answer false when the player or the target is missing. The
 * remaining functions check ammunition, mana, height and distance, show refusal lines in the chat,
 * or send the protection notice.
 */
#include "rules/attack_target_rules.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/skill_mana_fields.h"
#include "rules/duel_opponent.h"
#include "rules/pk_war_state.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "world/terrain.h"

namespace {
constexpr int kScanLeftCtrl = 0x1D;
constexpr int kScanRightCtrl = 0x9D;
constexpr int kZoneBattleTeams = 28;
constexpr int kZoneFreeFight = 30;
constexpr int kZoneSiege = 31;
constexpr int kZoneArenaA = 37;
constexpr int kZoneArenaB = 38;

// Null both when nothing is linked and when the linked object is no unit. Callers treat that
// differently: RiderOrSelf passes the null on for a ridden unit, while the battle-team, siege and
// arena rules keep the original unit.
BCVoUnit* LinkedUnit(BCVoUnit* unit) {
  BCVoObject* link = unit->GetMount();
  return link ? link->AsUnit() : nullptr;
}

// A ridden unit stands for its rider; null when the rider is missing.
BCVoUnit* RiderOrSelf(BCVoUnit* unit) { return unit->IsRiding() ? LinkedUnit(unit) : unit; }

// Structures are decided by definition id before category and team are read, so an own structure
// is no enemy whatever its other fields hold. myTeam must be 1 or 2, since any value but 1 is
// handled as team 2. For team 1, a plain unit of team 2 is an enemy and one of team 0 is not,
// unless its category is 1.
bool TeamEnemyOf(int myTeam, BCVoUnit* unit) {
  const int id = unit->m_iDefId;
  const bool ownStructure = myTeam == 1 ? IsBattleTeamAStructure(id) : IsBattleTeamBStructure(id);
  const bool otherStructure = myTeam == 1 ? IsBattleTeamBStructure(id) : IsBattleTeamAStructure(id);
  if (otherStructure) return true;
  if (ownStructure) return false;
  if (unit->GetUnitCategory() == 1) return true;
  return unit->m_iBattleTeam != 0 && unit->m_iBattleTeam != myTeam;
}

bool NearPortalOrSafe(float x, float z) { return g_bcTerrain.IsNearPortal(x, z) || g_bcTerrain.IsInSafeArea(x, z); }

void ShowText(int id) {
  const char* text = g_bcTextList.GetText(id);
  if (text) AddSystemChatMsg(text);
}
}  // namespace

bool IsForceAttackHeld() {
  const int zone = g_iCurrentZone;
  if (zone == kZoneBattleTeams || zone == kZoneFreeFight || zone == kZoneArenaA || zone == kZoneArenaB) return false;
  return IsKeyDown(kScanLeftCtrl) || IsKeyDown(kScanRightCtrl) || g_clientOptions.m_iForceAttackLock != 0;
}

bool IsGuildWarEnemy(BCVoUnit* unit) {
  if (!g_bGuildWarActive || !unit) return false;
  unit = RiderOrSelf(unit);
  // A ridden unit without a rider is no enemy; its own guild name is not tried instead.
  if (!unit) return false;
  return strcasecmp(unit->GetGuildName(), g_szWarEnemyGuild) == 0;
}

bool IsBattleTeamEnemy(BCVoUnit* unit) {
  if (g_iCurrentZone != kZoneBattleTeams || !unit) return false;
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return false;
  // The link is followed without asking IsRiding, so the linked unit's id, category and team are
  // the ones judged.
  if (BCVoUnit* link = LinkedUnit(unit)) unit = link;
  const int myTeam = me->m_iBattleTeam;
  // Keeps a player without a team away from TeamEnemyOf, which would take him for team 2.
  if (myTeam != 1 && myTeam != 2) return false;
  return TeamEnemyOf(myTeam, unit);
}

bool IsOwnBattleTeamStructure(BCVoUnit* unit) {
  if (g_iCurrentZone != kZoneBattleTeams || !unit) return false;
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return false;
  if (me->m_iBattleTeam == 1) return IsBattleTeamAStructure(unit->m_iDefId);
  if (me->m_iBattleTeam == 2) return IsBattleTeamBStructure(unit->m_iDefId);
  return false;
}

bool IsSiegeEnemy(BCVoUnit* unit) {
  if (g_iCurrentZone != kZoneSiege || !unit) return false;
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return false;
  if (BCVoUnit* link = LinkedUnit(unit)) unit = link;
  // Tested after the link was followed: a mount of another category still counts when its linked
  // unit has category 0.
  if (unit->GetUnitCategory() != 0) return false;
  return unit->m_iSiegeSide != me->m_iSiegeSide;
}

bool IsArenaEnemy(BCVoUnit* unit) {
  if ((g_iCurrentZone != kZoneArenaA && g_iCurrentZone != kZoneArenaB) || !unit) return false;
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return false;
  if (BCVoUnit* link = LinkedUnit(unit)) unit = link;
  if (unit->GetUnitCategory() != 0) return false;
  return unit->m_iArenaTeam != me->m_iArenaTeam;
}

// Only the free-PK rule uses the zone argument; the others read g_iCurrentZone. A null unit fails
// the guild, siege, arena and team rules but can still pass through force attack or a free-PK
// zone.
bool CanAttackUnit(BCVoUnit* unit, int zone, int checkDuel) {
  return (checkDuel == 1 && IsDuelOpponent(unit)) || IsForceAttackHeld() || IsFreePkZone(zone) ||
         IsGuildWarEnemy(unit) || IsSiegeEnemy(unit) || IsArenaEnemy(unit) || IsBattleTeamEnemy(unit);
}

// The order matters: the first three tests allow the attack before the zone ban and the portal and
// safe areas are looked at, and they do so even without an attacker. A null target skips the
// target tests, leaving the attacker's position to decide.
bool IsAttackAllowedHere(BCVoUnit* attacker, BCVoUnit* target) {
  if (target && IsUnattackableSpecialUnit(target->m_iDefId)) return true;
  if (g_iCurrentZone == kZoneBattleTeams || g_iCurrentZone == kZoneFreeFight) return true;
  if (target && (target == attacker || (target->GetUnitCategory() != 0 && !target->IsRiding()))) return true;
  if (IsPkForbiddenZone(g_iCurrentZone, g_iZoneLevel)) return false;
  if (!attacker) return false;
  if (NearPortalOrSafe(attacker->m_vPos.x, attacker->m_vPos.z)) return false;
  if (target && NearPortalOrSafe(target->m_vPos.x, target->m_vPos.z)) return false;
  return true;
}

// Zones 28 and 30 get no exemption here, unlike in IsAttackAllowedHere, and both the caster's
// place and the aimed point must be clear of portals and safe areas.
bool IsGroundTargetAllowed(BCVoUnit* attacker, float x, float z) {
  if (g_iCurrentZone == 0 || !attacker) return false;
  if (NearPortalOrSafe(attacker->m_vPos.x, attacker->m_vPos.z)) return false;
  return !NearPortalOrSafe(x, z);
}

void ShowLevelWindowRefusal(int monsterId) {
  // A table, because the ids have no constant offset to their texts: 16289 to 16297 lie 14840
  // above theirs, 16316 lies 14850 above.
  static const struct {
    int monster, text;
  } kRefusals[] = {{16289, 1449}, {16290, 1450}, {16291, 1451}, {16292, 1452}, {16293, 1453},
                   {16294, 1454}, {16295, 1455}, {16296, 1456}, {16297, 1457}, {16316, 1466}};
  for (const auto& r : kRefusals)
    if (r.monster == monsterId) {
      ShowText(r.text);
      return;
    }
}

bool IsUnitNearPoint(float x, float z) {
  for (const BCVoUnit* unit : g_bcControlUnitSel.m_apUnits) {
    if (!unit) continue;
    // Height is ignored and squares are compared, sparing the root. Offsets of 480 and 640 give
    // 230400 + 409600 = 640000, which still counts as near.
    const float dx = unit->m_vPos.x - x, dz = unit->m_vPos.z - z;
    if (dx * dx + dz * dz <= UNIT_NEAR_POINT_SQ) return true;
  }
  return false;
}

int GetSkillManaCost(int skillId, BCVoUnit* unit) {
  if (!unit) return 0;
  const uint8_t* entry = unit->FindSkill(skillId);
  SkillManaFields fields;
  if (!entry || !GetSkillDefManaFields(skillId, &fields)) return 0;
  const int level = entry[SKILL_ENTRY_LEVEL];
  const int grade = entry[SKILL_ENTRY_RANK];
  // Grades 0 and 1 keep the plain step, 2 to 5 take the first grade step and 6 upwards the third.
  // With base 20, level 3 and a chosen step of 5 the cost is 35.
  int step = fields.iPerLevelStep;
  if (grade >= 6)
    step = fields.aiGradeSteps[2];
  else if (grade >= 2)
    step = fields.aiGradeSteps[0];
  return fields.iBase + level * step;
}

bool HasManaForSelectedAmmo(BCVoUnit* unit) {
  if (!unit) return true;
  BCEquipment* ammo = unit->GetSelectedEquip();
  if (!ammo) return true;
  if (GetItemCount(ammo) <= 0) {
    ShowText(TEXT_NO_AMMO);
    return false;
  }
  // The ammunition's definition id doubles as the skill id. Without a matching skill entry the
  // cost is 0.
  if (unit->GetMP() < GetSkillManaCost(ammo->m_iDefId, unit)) {
    ShowText(TEXT_NO_MANA);
    return false;
  }
  return true;
}

bool IsWithinAttackHeight(const BCVoUnit* a, const BCVoUnit* b) {
  return std::fabs(a->m_vPos.y - b->m_vPos.y) <= float(ATTACK_HEIGHT_MAX);
}

int SendPkProtectionNotice(const char* targetName) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // The zero fill and the limit of 16 copied bytes keep the last byte 0 and send no stale stack
  // bytes after a short name.
  char mine[PK_NOTICE_NAME_SIZE] = {}, theirs[PK_NOTICE_NAME_SIZE] = {};
  const char* myName = me->GetNickName();
  std::memcpy(mine, myName, strnlen(myName, PK_NOTICE_NAME_SIZE - 1));
  if (targetName) std::memcpy(theirs, targetName, strnlen(targetName, PK_NOTICE_NAME_SIZE - 1));
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(mine, PK_NOTICE_NAME_SIZE);
  out.PutBytes(theirs, PK_NOTICE_NAME_SIZE);
  if (!out.SetHeader(MSG_NOTICE_186)) return 0;
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}
