/*
 * Turns a click on a portal line into a warp command. OnWarpListRow runs the shared refusals and
 * then splits by nation: one branch sends at once, the other leaves row and value in
 * g_npcActionState and asks. ConfirmWarp picks them up from there, so both must be stored before
 * the question opens.
 */
#include "rules/warp_list_row.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "rules/move_scroll_list.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "rules/play_control_state.h"
#include "rules/player_unit_action.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/warp_fees.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"

using namespace npc_action;

namespace {
constexpr int kTextPkProtect = 495, kTextMinLevel = 11, kTextNoMoney = 12, kTextAskWarp = 891;
constexpr int kClassPoseCmd = 1015;
constexpr int kTradeWindow = 11;

// The row of the edition's list, or null outside it or when its zone has no
// row in the zone table.
const MoveScrollDest* ListRow(intptr_t row) {
  // The zone is checked as well as the row because callers index g_warpDestTable with it.
  if (row < 0 || row >= GetWarpListRowCount()) return nullptr;
  const MoveScrollDest& dest = g_moveScrollList[row];
  if (dest.iZone < 0 || dest.iZone >= WARP_DEST_COUNT) return nullptr;
  return &dest;
}

// The five states in which nations 0, 2 and 4 send no warp.
bool WarpBlocked(BCVoUnit* unit) {
  return unit->GetCmdCode() == kClassPoseCmd || g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kTradeWindow) ||
         IsMessageBox0Kind100(g_bcUI) || g_iCurrentZone == 37 || g_iCurrentZone == 38;
}

void SendWarp(const MoveScrollDest& dest, intptr_t value) {
  SendPlayerUnitAction(UNIT_ACTION_WARP, uint32_t(dest.iZone), uint32_t(value), uint32_t(dest.iPoint));
  g_bcUI.ClosePortalDialog();
}
}  // namespace

int GetWarpListRowCount() { return GetMoveScrollCount(); }

int32_t OnWarpListRow(intptr_t row, intptr_t value, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->m_sPkProtectCount >= WARP_PK_PROTECT_LIMIT) {
    g_bcUI.ShowNoticeBox(TextOf(kTextPkProtect));
    return 0;
  }
  if (g_bcUI.IsCasinoBoxOpen()) return 0;
  const MoveScrollDest* dest = ListRow(row);
  if (!dest) return 0;
  const int zone = dest->iZone;
  // The level is taken as an unsigned 16-bit number before it is compared and priced.
  const int level = uint16_t(unit->GetLevel());
  const int minLevel = g_warpDestTable[zone].wMinLevel;
  if (level < minLevel) {
    char line[256];
    // For level 50 nation 4 reads text, space, 50; the others read 50 directly followed by the
    // text.
    if (g_iNationCode == 4)
      std::snprintf(line, sizeof line, "%s %d", TextOf(kTextMinLevel), minLevel);
    else
      std::snprintf(line, sizeof line, "%d%s", minLevel, TextOf(kTextMinLevel));
    g_bcUI.ShowNoticeBox(line);
    return 0;
  }
  if (g_iNationCode == 1 || g_iNationCode == 3) {
    // The question's callback gets zeros as arguments, so row and value travel through this state.
    g_npcActionState.iWarpRow = int(row);
    g_npcActionState.iWarpValue = int(value);
    const int64_t fee = g_iNationCode == 1 ? GetWarpFeeByZone(zone) : GetWarpFeeByZoneN3(zone, level);
    if (unit->GetMoney() < fee) {
      BoxText(kTextNoMoney);
      return 0;
    }
    g_bcUI.ShowMsgBox(TextOf(kTextAskWarp), MESSAGE_TYPE_COUNTDOWN_5, ConfirmWarp, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
    g_bcUI.ClosePortalDialog();
    return 1;
  }
  // Nations 1 and 3 meet this test later, in ConfirmWarp, since these states can change while the
  // question is open.
  if (WarpBlocked(unit)) return 0;
  // Price zero inside the current zone also makes the money test pass for an empty purse.
  const int64_t fee = zone == g_iCurrentZone ? 0 : GetWarpFeeByLevel(zone, level);
  if (unit->GetMoney() < fee) {
    BoxText(kTextNoMoney);
    return 0;
  }
  // The warp ends a walk to a position.
  g_FollowTable.bWalkToPos = 0;
  SendWarp(*dest, value);
  return 1;
}

int32_t ConfirmWarp(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit || g_bcUI.IsCasinoBoxOpen()) return 0;
  if (WarpBlocked(unit)) return 0;
  // The remembered row is looked up again, so a row outside the list ends here with nothing sent.
  const MoveScrollDest* dest = ListRow(g_npcActionState.iWarpRow);
  if (!dest) return 0;
  SendWarp(*dest, g_npcActionState.iWarpValue);
  return 1;
}
