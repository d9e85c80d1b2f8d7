/*
 * Routes the two marker messages into g_bcMapMarkList; a reader's 0 for a short body is dropped
 * here, since the dispatcher logs the overflow flag itself.
 */
#include "net/map_mark_msg_handlers.h"

#include "core/state/app_globals.h"
#include "net/map_mark_list.h"
#include "net/msg_ids.h"

namespace {
void OnMapMarkGroups(MsgContext& ctx) {
  if (g_bZoneActive) g_bcMapMarkList.ReadGroupList(ctx.m_in);
}

void OnMapMarkPairs(MsgContext& ctx) {
  if (g_bZoneActive) g_bcMapMarkList.ReadPairList(ctx.m_in);
}
}  // namespace

void RegisterMapMarkMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_MAP_MARK_GROUPS, OnMapMarkGroups);
  table.Set(MSG_MAP_MARK_PAIRS, OnMapMarkPairs);
}
