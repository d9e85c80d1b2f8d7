/*
 * Routes a server packet by the id in its header and ties whatever its handler logs or breaks to
 * the connection it came on. DispatchServerPacket points a thread-local at the context on its own
 * stack while the handler runs. LogMsgFault, RouteServerCausedLine and DropConnForFullList read
 * that pointer, so code far below a handler needs no connection argument.
 */
#include "net/msg_dispatcher.h"

#include <cstdarg>
#include <cstdio>

#include "core/files/error_log.h"
#include "net/client_report.h"
#include "net/map_mark_msg_handlers.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/world_update_msg_handlers.h"
#include "net/world_update_queue.h"

// An id outside the table is ignored, and a second Set for the same id replaces the first handler.
void MsgHandlerTable::Set(int iMsgId, MsgHandlerFn pfnHandler) {
  if (iMsgId >= 0 && iMsgId <= MSG_ID_HIGHEST_HANDLED) m_apfnHandlers[iMsgId] = pfnHandler;
}

MsgHandlerFn MsgHandlerTable::Get(int iMsgId) const {
  if (iMsgId < 0 || iMsgId > MSG_ID_HIGHEST_HANDLED) return nullptr;
  return m_apfnHandlers[iMsgId];
}

namespace {
// The message whose handler runs on this thread.
thread_local const MsgContext* t_pCurrentMsg = nullptr;

MsgHandlerTable BuildMsgHandlerTable() {
  MsgHandlerTable table;
  RegisterClientReportMsgHandlers(table);
  RegisterWorldUpdateMsgHandlers(table);
  RegisterMapMarkMsgHandlers(table);
  return table;
}
}  // namespace

MsgHandlerTable& GetMsgHandlerTable() {
  // Built by the first caller; C++ makes other threads wait until the static is complete.
  static MsgHandlerTable table = BuildMsgHandlerTable();
  return table;
}

int MsgBytesLeft(const CCoder& in) {
  if (in.m_pReadEnd == nullptr || in.m_pCursor >= in.m_pReadEnd) return 0;
  return int(in.m_pReadEnd - in.m_pCursor);
}

void LogMsgFault(const char* pszFormat, ...) {
  char line[MAX_ERROR_MSG_LEN + 1];
  va_list args;
  va_start(args, pszFormat);
  // Longer text is cut to the buffer. The result is passed on through "%s", so a percent sign in
  // it is not taken for a format.
  vsnprintf(line, sizeof line, pszFormat, args);
  va_end(args);
  const MsgContext* pCtx = t_pCurrentMsg;
  if (pCtx != nullptr && pCtx->m_pConn != nullptr)
    pCtx->m_pConn->LogServerFault(SERVER_FAULT_REFUSED, pCtx->m_iMsgId, "%s", line);
  else
    WriteErrorLog("%s", line);
}

namespace {
// Lines that differ only by their numbers (an id, a count, a sub-type) are
// one line to the fault log. The top four bits keep these details apart
// from the world update's own refusals.
uint32_t LineShape(const char* pszLine) {
  uint32_t hash = 2166136261u;
  for (const char* c = pszLine; *c; ++c) {
    if ((*c >= '0' && *c <= '9') || *c == '-') continue;
    hash = (hash ^ uint8_t(*c)) * 16777619u;
  }
  // World-update refusals use the kinds 1 to 12 in these bits, so 15 cannot collide with them.
  // "unit[12]" and "unit[-7]" give the same value, as digits and minus signs were skipped.
  return 0xF0000000u | (hash & 0x0FFFFFFFu);
}

void RouteServerCausedLine(int iMsgId, const char* pszLine) {
  const MsgContext* pCtx = t_pCurrentMsg;
  BCVoMsgThread* pConn = pCtx != nullptr && pCtx->m_pConn != nullptr ? pCtx->m_pConn : &g_bcMsgThread;
  pConn->LogServerFaultDetail(SERVER_FAULT_REFUSED, iMsgId, LineShape(pszLine), "%s", pszLine);
}
}  // namespace

void InstallServerFaultRoute() { g_errorLogHooks.pfnServerCausedLine = RouteServerCausedLine; }

void DropConnForFullList(const char* pszList) {
  const MsgContext* pCtx = t_pCurrentMsg;
  if (pCtx != nullptr && pCtx->m_pConn != nullptr)
    pCtx->m_pConn->DropForServerFault(pCtx->m_iMsgId, "%s Error[full]", pszList);
}

void DispatchServerPacket(BCVoMsgThread* pConn, uint8_t* pPacket, int iPacketSize) {
  // The length and the id are read from the header, so anything shorter is dropped before the
  // first load.
  if (iPacketSize < PACKET_HEADER_SIZE) return;
  MsgContext ctx;
  ctx.m_pConn = pConn;
  ctx.m_iMsgId = LoadU16(pPacket + 2);
  ctx.m_iBodyLength = LoadU16(pPacket);
  // The updates batched so far go in before any other message is handled,
  // so that what the other message hands the main thread never overtakes
  // an update that came before it.
  if (ctx.m_iMsgId != MSG_WORLD_UPDATE) g_bcWorldUpdateQueue.FlushPushBatch();
  MsgHandlerFn pfnHandler = GetMsgHandlerTable().Get(ctx.m_iMsgId);
  if (pfnHandler == nullptr) {
    if (pConn != nullptr)
      pConn->LogServerFault(SERVER_FAULT_UNKNOWN, ctx.m_iMsgId, "DispatchServerPacket Unknown message[%d] left[%d]",
                            ctx.m_iMsgId, ctx.m_iBodyLength);
    else
      WriteErrorLog("DispatchServerPacket Unknown message[%d] left[%d]", ctx.m_iMsgId, ctx.m_iBodyLength);
    return;
  }
  ctx.m_in.AttachReader(pPacket);
  // The outer message is kept and put back, so a dispatch nested inside a handler leaves later
  // faults with the right message. It also keeps the pointer from outliving ctx.
  const MsgContext* pOuter = t_pCurrentMsg;
  t_pCurrentMsg = &ctx;
  {
    // The inner block ends the scope with the handler, before the short-message line below is
    // logged.
    BCServerCauseScope cause(ctx.m_iMsgId);
    pfnHandler(ctx);
  }
  t_pCurrentMsg = pOuter;
  // Tested only after the handler has run, so this logs a short body but undoes nothing; a handler
  // must test the flag itself before its first effect.
  if (!ctx.m_in.m_bOverflow) return;
  if (pConn != nullptr)
    pConn->LogServerFault(SERVER_FAULT_SHORT, ctx.m_iMsgId, "DispatchServerPacket Short message[%d] length[%d]",
                          ctx.m_iMsgId, ctx.m_iBodyLength);
  else
    WriteErrorLog("DispatchServerPacket Short message[%d] length[%d]", ctx.m_iMsgId, ctx.m_iBodyLength);
}

void InstallMsgDispatcher(BCVoMsgThread& conn) { conn.SetPacketHandler(DispatchServerPacket); }
