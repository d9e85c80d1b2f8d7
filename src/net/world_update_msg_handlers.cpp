#include "net/world_update_msg_handlers.h"

#include "core/state/app_globals.h"
#include "core/state/zone_orders.h"
#include "net/world_update_queue.h"

namespace {

// The body the handler was given, read through the dispatcher's reader:
// the queue bounds every part by this length.
const uint8_t* Body(const MsgContext& ctx) { return ctx.m_in.m_pCursor; }

// An update or hand-off that comes while no zone takes updates answers to
// no zone: dropped, with one line a message id.
int OutsideAZone(const char* pszOperation) {
  if (g_bcWorldUpdateQueue.IsEnabled()) return 0;
  LogMsgFault("BCWorldUpdateQueue::%s Error[outside a zone]", pszOperation);
  return 1;
}

void OnWorldUpdate(MsgContext& ctx) {
  const int result = g_bcWorldUpdateQueue.PushUpdate(Body(ctx), MsgBytesLeft(ctx.m_in));
  if (result == UPD_PUSH_FULL) DropConnForFullList("BCWorldUpdateQueue::PushUpdate");
  if (result == UPD_PUSH_OUTSIDE) LogMsgFault("BCWorldUpdateQueue::PushUpdate Error[outside a zone]");
}

void OnUnitSkills(MsgContext& ctx) {
  if (OutsideAZone("SetUnitSkills")) return;
  if (!g_bcWorldUpdateQueue.SetUnitSkills(Body(ctx), MsgBytesLeft(ctx.m_in)))
    LogMsgFault("BCWorldUpdateQueue::SetUnitSkills Error[%d]", MsgBytesLeft(ctx.m_in));
}

void OnUnitStates(MsgContext& ctx) {
  if (OutsideAZone("SetUnitStates")) return;
  if (!g_bcWorldUpdateQueue.SetUnitStates(Body(ctx), MsgBytesLeft(ctx.m_in)))
    LogMsgFault("BCWorldUpdateQueue::SetUnitStates Error[%d]", MsgBytesLeft(ctx.m_in));
}

void OnHotSlots(MsgContext& ctx) {
  if (OutsideAZone("SetHotSlots")) return;
  if (!g_bcWorldUpdateQueue.SetHotSlots(Body(ctx), MsgBytesLeft(ctx.m_in)))
    LogMsgFault("BCWorldUpdateQueue::SetHotSlots Error[%d]", MsgBytesLeft(ctx.m_in));
}

void OnClearUnitStates(MsgContext& ctx) {
  uint32_t id = 0;
  ctx.m_in.GetU32(&id);
  if (ctx.m_in.m_bOverflow || !g_bZoneActive) return;
  g_bcWorldUpdateQueue.ClearUnitStates(int32_t(id));
}

void OnClearUnitSkills(MsgContext& ctx) {
  uint32_t id = 0;
  ctx.m_in.GetU32(&id);
  if (ctx.m_in.m_bOverflow || !g_bZoneActive) return;
  g_bcWorldUpdateQueue.ClearUnitSkills(int32_t(id));
}

void OnServerCountdown(MsgContext& ctx) {
  uint32_t value = 0;
  ctx.m_in.GetU32(&value);
  if (ctx.m_in.m_bOverflow || !g_bZoneActive) return;
  // The value before the flag: a frame that sees the flag sees this value.
  g_iServerCountdown.store(value, std::memory_order_relaxed);
  g_bServerCountdown.store(1, std::memory_order_release);
}

void OnForcedLogoutA(MsgContext&) { g_bLogoutNotice1.store(1); }
void OnForcedLogoutB(MsgContext&) { g_bLogoutNotice2.store(1); }

}  // namespace

void RegisterWorldUpdateMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_WORLD_UPDATE, OnWorldUpdate);
  table.Set(MSG_UNIT_STATE_A, OnUnitSkills);
  table.Set(MSG_HOT_SLOT, OnHotSlots);
  table.Set(MSG_UNIT_STATE_B, OnUnitStates);
  table.Set(MSG_CLEAR_UNIT_STATE, OnClearUnitStates);
  table.Set(MSG_CLEAR_UNIT_STATE_A, OnClearUnitSkills);
  table.Set(MSG_SERVER_COUNTDOWN, OnServerCountdown);
  table.Set(MSG_FORCED_LOGOUT_A, OnForcedLogoutA);
  table.Set(MSG_FORCED_LOGOUT_B, OnForcedLogoutB);
}
