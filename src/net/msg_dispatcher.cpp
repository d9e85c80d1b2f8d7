#include "net/msg_dispatcher.h"

#include "core/files/error_log.h"
#include "net/msg_thread.h"
#include "net/unbuilt_msg_handlers.h"

void MsgHandlerTable::Set(int iMsgId, MsgHandlerFn pfnHandler) {
  if (iMsgId >= 0 && iMsgId <= MSG_ID_HIGHEST_HANDLED) m_apfnHandlers[iMsgId] = pfnHandler;
}

MsgHandlerFn MsgHandlerTable::Get(int iMsgId) const {
  if (iMsgId < 0 || iMsgId > MSG_ID_HIGHEST_HANDLED) return nullptr;
  return m_apfnHandlers[iMsgId];
}

namespace {
MsgHandlerTable BuildMsgHandlerTable() {
  MsgHandlerTable table;
  RegisterGuildMarkUploadMsgHandlers(table);
  RegisterWorldUpdateMsgHandlers(table);
  RegisterChatMsgHandlers(table);
  RegisterPartyMsgHandlers(table);
  RegisterGuildMsgHandlers(table);
  RegisterItemResultMsgHandlers(table);
  RegisterTradeMsgHandlers(table);
  RegisterNoticeMsgHandlers(table);
  RegisterEventMsgHandlers(table);
  return table;
}
}  // namespace

MsgHandlerTable& GetMsgHandlerTable() {
  static MsgHandlerTable table = BuildMsgHandlerTable();
  return table;
}

int MsgBytesLeft(const CCoder& in) {
  if (in.m_pReadEnd == nullptr || in.m_pCursor >= in.m_pReadEnd) return 0;
  return int(in.m_pReadEnd - in.m_pCursor);
}

void DispatchServerPacket(BCVoMsgThread* pConn, uint8_t* pPacket, int iPacketSize) {
  if (iPacketSize < PACKET_HEADER_SIZE) return;
  MsgContext ctx;
  ctx.m_pConn = pConn;
  ctx.m_iMsgId = LoadU16(pPacket + 2);
  ctx.m_iBodyLength = LoadU16(pPacket);
  MsgHandlerFn pfnHandler = GetMsgHandlerTable().Get(ctx.m_iMsgId);
  if (pfnHandler == nullptr) {
    WriteErrorLog("DispatchServerPacket Unknown message[%d] left[%d]", ctx.m_iMsgId, ctx.m_iBodyLength);
    return;
  }
  ctx.m_in.AttachReader(pPacket);
  pfnHandler(ctx);
  if (ctx.m_in.m_bOverflow)
    WriteErrorLog("DispatchServerPacket Short message[%d] length[%d]", ctx.m_iMsgId, ctx.m_iBodyLength);
}

void InstallMsgDispatcher(BCVoMsgThread& conn) { conn.SetPacketHandler(DispatchServerPacket); }
