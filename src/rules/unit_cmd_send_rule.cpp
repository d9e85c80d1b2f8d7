/*
 * Updates the walk, follow and hold state for a command, then decides whether it may leave. The
 * state changes come first, so an attack that is refused afterwards has still ended the walk and
 * the hold. The origin lets the walk and the hold send their own moves without cancelling
 * themselves.
 */
#include "rules/unit_cmd_send_rule.h"

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "net/unit_update_record.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"

namespace {
constexpr uint32_t kSelfSkillCode = 9008;
constexpr uint32_t kSelfSkillRefused1 = 42175;
constexpr uint32_t kSelfSkillRefused2 = 42181;

bool IsMoveCode(uint32_t code) { return code == UNIT_CMD_MOVE_TO_POS || code == UNIT_CMD_MOVE_TO_UNIT; }
}  // namespace

int IsAttackCmdCode(uint32_t code) {
  switch (code) {
    case 9001:
    case 9002:
    case 9007:
    case 9008:
    case 9010:
    case 9013:
    case 11003: return 1;
    default: return 0;
  }
}

int PlayControlSendRule(const BSUnitCmd& cmd, int origin) {
  const uint32_t code = cmd.m_iCmdCode;
  const uint32_t p2 = cmd.m_iParam2;
  const bool attack = IsAttackCmdCode(code) != 0;
  if (g_iHoldMoveState != HOLD_MOVE_IDLE && attack) g_iHoldMoveState = HOLD_MOVE_IDLE;
  if (g_FollowTable.bWalkToPos && (attack || (origin != SEND_ORIGIN_WALK_TO_TARGET && IsMoveCode(code))))
    g_FollowTable.bWalkToPos = 0;
  // For this code the second parameter is matched against the followed units' ids.
  if (origin != SEND_ORIGIN_WALK_TO_TARGET && code == UNIT_CMD_MOVE_TO_UNIT && IsFollowedUnit(p2))
    StopFollowingUnit(p2);
  if (g_iHoldMoveState == HOLD_MOVE_RELEASED && origin != SEND_ORIGIN_HOLD_TO_MOVE && IsMoveCode(code))
    g_iHoldMoveState = HOLD_MOVE_IDLE;
  if (attack && g_iCurrentZone == ZONE_ATTACK_RULE) {
    if (!g_bZone30AttackAllowed) {
      // Code 9008 passes without permission when the actor is also its first parameter, unless the
      // second is 42175 or 42181.
      const bool selfSkill = code == kSelfSkillCode && p2 != kSelfSkillRefused1 && p2 != kSelfSkillRefused2 &&
                             cmd.m_iActorId == cmd.m_iParam1;
      if (!selfSkill) {
        const char* text = g_bcTextList.GetText(TEXT_ZONE30_ATTACK_REFUSED);
        if (text) AddSystemChatMsg(text);
        return 0;
      }
    }
    // Applies to permitted attacks and to the exempted 9008 alike.
    const BCVoUnit* me = g_bcMyUnit.GetUnit();
    if (me && (me->m_dwStatus3 & STATUS3_ATTACK_HELD)) return 0;
  }
  return 1;
}

void InstallUnitCmdSendRule() { SetUnitCmdSendRule(PlayControlSendRule); }
