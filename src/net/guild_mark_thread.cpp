#include "net/guild_mark_thread.h"

#include <cstring>
#include <mutex>

#include "net/msg_ids.h"
#include "net/wire_format.h"
#include "platform/net/socket.h"
#include "platform/system/little_endian.h"

BCGuildMarkThread g_bcGuildMarkThread;
std::atomic<int> g_guildMarkValue{-1};

namespace {
constexpr uint32_t kPollWaitMs = 1000;
}  // namespace

int BCGuildMarkThread::Close() { return BCTcpSocket::Close(); }

void BCGuildMarkThread::ResetRecv() { BCTcpSocket::ResetRecv(); }

int BCGuildMarkThread::Poll() {
  if (m_bStop.load()) return 0;
  int readable = 1, writable = 1;
  if (PlatSocketWait(m_socket, &readable, &writable, kPollWaitMs) < 0) return 0;
  if (readable) {
    if (!Receive()) return 0;
    while (DispatchPacket()) {
    }
  }
  if (writable) {
    {
      std::lock_guard<std::recursive_mutex> lock(m_csRecv);
      if (!m_bConnected) m_bConnected = 1;
    }
    FlushSend();
  }
  return 1;
}

int BCGuildMarkThread::DispatchPacket() {
  if (!m_bEnabled) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  // The connection's own whole-packet step: a packet straddling the ring's
  // end is made contiguous behind it.
  const int size = LocateWholePacket();
  if (size == 0) return 0;
  const uint16_t id = LoadU16(m_pRecvRead + 2);
  if (id == MSG_ANS_UPLOAD_GUILD_MARK && size >= PACKET_HEADER_SIZE + 4)
    g_guildMarkValue.store(int32_t(LoadU32(m_pRecvRead + PACKET_HEADER_SIZE)));
  ConsumePacket(size);
  return 1;
}

int BCGuildMarkThread::FeedRecv(const void* bytes, int n) {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  if (m_pRecvBase == nullptr || n < 0 || n > m_iRecvRingSize - 1 - RecvUnreadLocked()) return 0;
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  for (int i = 0; i < n; ++i) {
    *m_pRecvWrite++ = src[i];
    if (m_pRecvWrite >= m_pRecvBase + m_iRecvRingSize) m_pRecvWrite = m_pRecvBase;
  }
  return 1;
}
