#include "net/msg_thread.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/files/error_log.h"
#include "net/world_update_queue.h"
#include "platform/net/socket.h"

namespace {
// The connection whose DispatchPacket runs on this thread: its fault lines
// wait until the receive lock is let go.
thread_local BCVoMsgThread* t_pDispatching = nullptr;

const char* const kFaultKindNames[SERVER_FAULT_KIND_COUNT] = {"unknown", "short", "refused"};

// The fault counts' key: the kind above the message id's 16 bits.
uint32_t FaultKey(int kind, int msgId) { return uint32_t(kind) << 16 | (uint32_t(msgId) & 0xFFFFu); }
}  // namespace

BCVoMsgThread g_bcMsgThread;
BCVoMsgThread g_bcStatusMsgThread;

BCVoMsgThread::BCVoMsgThread()
    : m_iReplyResult(-1), m_iReplyStatus(0), m_iReplyCode(0), m_bDispatchEnabled(1), m_pfnPacketHandler(nullptr) {}

// At process end the error log may already be gone: no summary then.
BCVoMsgThread::~BCVoMsgThread() {
  m_iReplyResult.store(-1);
  m_iReplyStatus.store(0);
  BCTcpSocket::Close();
}

int BCVoMsgThread::Close() {
  m_iReplyResult.store(-1);
  m_iReplyStatus.store(0);
  int closed = BCTcpSocket::Close();
  WritePendingFaultLines();
  WriteFaultSummary();
  m_bDroppedForFault.store(0);
  return closed;
}

void BCVoMsgThread::LogServerFault(int iKind, int iMsgId, const char* pszFormat, ...) {
  if (iKind < 0 || iKind >= SERVER_FAULT_KIND_COUNT || pszFormat == nullptr) return;
  char line[MAX_ERROR_MSG_LEN + 1];
  {
    std::lock_guard<std::mutex> lock(m_csFaults);
    ++m_aiFaultTotals[iKind];
    uint32_t& count = m_faultCounts[FaultKey(iKind, iMsgId)];
    if (count++ != 0 || m_iFaultLines >= SERVER_FAULT_LINES_MAX) return;
    ++m_iFaultLines;
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(line, sizeof line, pszFormat, args);
    va_end(args);
    if (KeepFaultLineLocked(line)) return;
  }
  WriteErrorLogFile("%s", line);
}

void BCVoMsgThread::DropForServerFault(int iMsgId, const char* pszFormat, ...) {
  if (m_bDroppedForFault.exchange(1) == 0 && pszFormat != nullptr) {
    char line[MAX_ERROR_MSG_LEN + 1];
    va_list args;
    va_start(args, pszFormat);
    int at = vsnprintf(line, sizeof line, pszFormat, args);
    va_end(args);
    if (at >= 0 && size_t(at) < sizeof line) snprintf(line + at, sizeof line - size_t(at), " msg[%d]", iMsgId);
    int kept = 0;
    {
      std::lock_guard<std::mutex> lock(m_csFaults);
      kept = KeepFaultLineLocked(line);
    }
    if (!kept) WriteErrorLogFile("%s", line);
  }
  DropLink();
}

int BCVoMsgThread::KeepFaultLineLocked(const char* line) {
  if (t_pDispatching != this) return 0;
  m_pendingFaultLines.emplace_back(line);
  return 1;
}

void BCVoMsgThread::LogServerFaultDetail(int iKind, int iMsgId, uint32_t uDetail, const char* pszFormat, ...) {
  if (iKind < 0 || iKind >= SERVER_FAULT_KIND_COUNT || pszFormat == nullptr) return;
  char line[MAX_ERROR_MSG_LEN + 1];
  {
    std::lock_guard<std::mutex> lock(m_csFaults);
    ++m_aiFaultTotals[iKind];
    const uint32_t key = FaultKey(iKind, iMsgId);
    ++m_faultCounts[key];
    if (m_iFaultLines >= SERVER_FAULT_LINES_MAX) return;
    if (!m_faultDetailsLogged.insert(uint64_t(key) << 32 | uDetail).second) return;
    ++m_iFaultLines;
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(line, sizeof line, pszFormat, args);
    va_end(args);
    if (KeepFaultLineLocked(line)) return;
  }
  WriteErrorLogFile("%s", line);
}

uint32_t BCVoMsgThread::GetServerFaultCount(int iKind) {
  if (iKind < 0 || iKind >= SERVER_FAULT_KIND_COUNT) return 0;
  std::lock_guard<std::mutex> lock(m_csFaults);
  return m_aiFaultTotals[iKind];
}

void BCVoMsgThread::WritePendingFaultLines() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(m_csFaults);
    lines.swap(m_pendingFaultLines);
  }
  for (const std::string& line : lines) WriteErrorLogFile("%s", line.c_str());
}

void BCVoMsgThread::WriteFaultSummary() {
  char line[MAX_ERROR_MSG_LEN + 1];
  {
    std::lock_guard<std::mutex> lock(m_csFaults);
    uint32_t faults = m_aiFaultTotals[0] + m_aiFaultTotals[1] + m_aiFaultTotals[2];
    // Only faults that had no line of their own call for a summary.
    int needSummary = faults > uint32_t(m_iFaultLines);
    if (needSummary) {
      // The most frequent faults name their ids.
      std::vector<std::pair<uint32_t, uint32_t>> byCount(m_faultCounts.begin(), m_faultCounts.end());
      std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
      int at = snprintf(line, sizeof line, "BCVoMsgThread::Close Server Faults[unknown %u,short %u,refused %u]",
                        m_aiFaultTotals[0], m_aiFaultTotals[1], m_aiFaultTotals[2]);
      for (size_t i = 0; i < byCount.size() && i < 8 && at > 0 && size_t(at) < sizeof line; ++i)
        at += snprintf(line + at, sizeof line - size_t(at), " %s[%u]x%u", kFaultKindNames[byCount[i].first >> 16],
                       byCount[i].first & 0xFFFFu, byCount[i].second);
    }
    ClearServerFaultsLocked();
    if (!needSummary) return;
  }
  WriteErrorLogFile("%s", line);
}

void BCVoMsgThread::ClearServerFaults() {
  std::lock_guard<std::mutex> lock(m_csFaults);
  ClearServerFaultsLocked();
}

void BCVoMsgThread::ClearServerFaultsLocked() {
  m_faultCounts.clear();
  m_faultDetailsLogged.clear();
  for (uint32_t& kindTotal : m_aiFaultTotals) kindTotal = 0;
  m_iFaultLines = 0;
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
  // A close in progress stops the drain: what is still buffered belongs to
  // a connection being torn down.
  // The world updates of the pass are queued together at its end.
  g_bcWorldUpdateQueue.BeginPushBatch();
  while (!m_bStop.load() && DispatchPacket()) {
  }
  g_bcWorldUpdateQueue.EndPushBatch();
  FlushSend();
  return 1;
}

int BCVoMsgThread::Poll2() { return BCVoMsgThread::Poll(); }

int BCVoMsgThread::DispatchPacket() {
  if (!m_bDispatchEnabled.load()) return 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csRecv);
    int size = LocateWholePacket();
    if (size == 0) return 0;
    uint32_t resets = m_iRecvResets;
    NetPacketHandlerFn pfnHandler = m_pfnPacketHandler.load();
    BCVoMsgThread* pOuter = t_pDispatching;
    t_pDispatching = this;
    if (pfnHandler) pfnHandler(this, m_pRecvRead, size);
    t_pDispatching = pOuter;
    // A handler that emptied the ring has consumed the packet with the rest.
    if (resets == m_iRecvResets) ConsumePacket(size);
  }
  if (t_pDispatching != this) WritePendingFaultLines();
  return 1;
}
