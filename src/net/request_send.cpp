#include "net/request_send.h"

#include <atomic>
#include <mutex>

#include "core/files/error_log.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/packet_checksum.h"
#include "net/wire_format.h"
#include "platform/system/clock.h"

uint32_t g_iSendSeq = 0;
uint32_t g_iLastCmdSendTime = 0;
uint32_t g_iCmdSendInterval = 0;

namespace {
std::atomic<UnitCmdSendRuleFn> g_pfnUnitCmdSendRule{nullptr};

// Writes the trailer behind the body, counts it in the header and sends the
// whole packet; the caller holds the connection's send lock.
int SendWithTrailer(BCVoMsgThread& conn, uint8_t* pPacket, uint32_t sequence) {
  int length = LoadU16(pPacket);
  uint8_t* pTrailer = pPacket + PACKET_HEADER_SIZE + length;
  StoreU32(pTrailer, sequence);
  length += CLIENT_TRAILER_SIZE;
  StoreU16(pPacket, uint16_t(length));
  StoreU32(pTrailer + 4, PacketChecksum(pPacket, PACKET_HEADER_SIZE + length - 4));
  return conn.Send(pPacket, PACKET_HEADER_SIZE + length);
}

int FitsTrailer(const uint8_t* pPacket, const char* pszSender) {
  int length = LoadU16(pPacket);
  if (length + CLIENT_TRAILER_SIZE <= MAX_PACKET_LENGTH) return 1;
  WriteErrorLog("%s Error[%d]", pszSender, length);
  return 0;
}
}  // namespace

void SetUnitCmdSendRule(UnitCmdSendRuleFn pfnRule) { g_pfnUnitCmdSendRule.store(pfnRule); }

int SendGameMsg(uint8_t* pPacket, int iOrigin) {
  if (LoadU16(pPacket + 2) == MSG_REQ_UNIT_CMD) {
    uint32_t now = timeGetTime();
    g_iCmdSendInterval = now - g_iLastCmdSendTime;
    g_iLastCmdSendTime = now;
    // A short body reads as zeros through the bounded reader.
    CCoder reader;
    reader.AttachReader(pPacket);
    uint8_t body[UNIT_CMD_SIZE];
    reader.GetBytes(body, UNIT_CMD_SIZE);
    BSUnitCmd cmd;
    ReadUnitCmd(body, &cmd);
    UnitCmdSendRuleFn pfnRule = g_pfnUnitCmdSendRule.load();
    if (pfnRule && !pfnRule(cmd, iOrigin)) return 0;
  }
  if (!FitsTrailer(pPacket, "SendGameMsg")) return 0;
  // Numbering and handing over happen together, so the numbers on the wire
  // rise by one whichever thread sends.
  std::lock_guard<std::recursive_mutex> lock(g_bcMsgThread.GetSendLock());
  return SendWithTrailer(g_bcMsgThread, pPacket, ++g_iSendSeq);
}

int SendStatusMsg(uint8_t* pPacket) {
  g_iLastCmdSendTime = timeGetTime();
  if (!FitsTrailer(pPacket, "SendStatusMsg")) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_bcStatusMsgThread.GetSendLock());
  return SendWithTrailer(g_bcStatusMsgThread, pPacket, 1);
}
