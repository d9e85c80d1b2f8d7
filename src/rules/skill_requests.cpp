/*
 * Prepares and sends the player's skill requests. The level and grade come from the unit's skill
 * entry, the PvP check supplies the flag, SkillParam3 packs the values into one word, and the two
 * send functions pass that word on with a unit target or a ground point.
 */
#include "rules/skill_requests.h"

#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "platform/math/math_types.h"
#include "rules/attack_target_rules.h"
#include "rules/move_requests.h"
#include "rules/player_unit_action.h"
#include "rules/right_click_actions.h"

namespace {
constexpr int kTextNotHere = 243;
constexpr int kClassNoPvpFlag = 6;
}  // namespace

uint32_t SkillParam3(uint32_t pvp, int level, int skillId) {
  // Each value is masked before its shift, so a level above 255 cannot spill into the skill id.
  // PvP 1, level 5 and skill 42600 (0xA668) give 0xA6680501.
  return (pvp & 0xFFu) | (uint32_t(level) & 0xFFu) << 8 | (uint32_t(skillId) & 0xFFFFu) << 16;
}

int SkillLevelOf(BCVoUnit* unit, int skillId) {
  const uint8_t* entry = unit ? unit->FindSkill(skillId) : nullptr;
  return entry ? entry[SKILL_ENTRY_LEVEL] : 0;
}

int SkillGradeOf(BCVoUnit* unit, int skillId) {
  const uint8_t* entry = unit ? unit->FindSkill(skillId) : nullptr;
  return entry ? entry[SKILL_ENTRY_RANK] : 0;
}

bool CheckPvpAttack(BCVoUnit* attacker, BCVoUnit* target, uint32_t* pvp) {
  if (!IsAttackAllowedHere(attacker, target)) {
    AddSystemChatMsg(g_bcTextList.GetText(kTextNotHere));
    return false;
  }
  if (!PassesPkProtection(target, attacker)) return false;
  // The flag is written only here, after both checks have passed; on a refusal the caller's value
  // stays as it was.
  if (pvp) *pvp = target->GetClass() != kClassNoPvpFlag ? 1u : 0u;
  return true;
}

int SendSkillOnUnit(uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3) {
  return SendPlayerUnitAction(code, param1, param2, param3);
}

int SendSkillOnGround(uint32_t code, uint32_t param1, int triangle, uint32_t param3, const Vec3& point) {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = code;
  cmd.m_iParam1 = param1;
  cmd.m_iParam2 = uint32_t(triangle);
  cmd.m_iParam3 = param3;
  cmd.m_fX = point.x;
  cmd.m_fY = point.y;
  cmd.m_fZ = point.z;
  return SendPlayerUnitCmd(cmd, SEND_ORIGIN_OTHER);
}
