#include "net/msg_thread.h"

#include "platform/net/socket.h"

BCVoMsgThread g_bcMsgThread;
BCVoMsgThread g_bcStatusMsgThread;

BCVoMsgThread::BCVoMsgThread()
    : m_iReplyResult(-1), m_iReplyStatus(0), m_iReplyCode(0), m_bDispatchEnabled(1), m_pfnPacketHandler(nullptr) {}

BCVoMsgThread::~BCVoMsgThread() { BCVoMsgThread::Close(); }

int BCVoMsgThread::Close() {
  m_iReplyResult.store(-1);
  m_iReplyStatus.store(0);
  return BCTcpSocket::Close();
}

void BCVoMsgThread::ResetRecv() {
  m_iReplyResult.store(0);
  m_iReplyStatus.store(0);
  m_iReplyCode.store(0);
  BCTcpSocket::ResetRecv();
}

int BCVoMsgThread::Poll() {
  if (m_bStop.load()) return 0;
  // While the ring is full nothing is read; the wait is short so that the
  // worker reads again soon after the packets were taken.
  int readable = RecvFreeSpace() > 0 ? 1 : 0;
  int ready = PlatSocketWait(m_socket, &readable, nullptr, readable ? NET_POLL_WAIT_MS : NET_RECV_FULL_WAIT_MS);
  if (ready < 0) return 0;
  if (readable && !Receive()) return 0;
  // Every pass drains the whole packets, also those that waited while
  // dispatching was disabled or the ring was full.
  while (DispatchPacket()) {
  }
  FlushSend();
  return 1;
}

int BCVoMsgThread::Poll2() { return BCVoMsgThread::Poll(); }

int BCVoMsgThread::DispatchPacket() {
  if (!m_bDispatchEnabled.load()) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  int size = LocateWholePacket();
  if (size == 0) return 0;
  uint32_t resets = m_iRecvResets;
  NetPacketHandlerFn pfnHandler = m_pfnPacketHandler.load();
  if (pfnHandler) pfnHandler(this, m_pRecvRead, size);
  // A handler that emptied the ring has consumed the packet with the rest.
  if (resets == m_iRecvResets) ConsumePacket(size);
  return 1;
}
