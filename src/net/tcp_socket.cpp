#include "net/tcp_socket.h"

#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "net/coder.h"
#include "net/wire_format.h"
#include "platform/system/clock.h"

std::atomic<int> g_bStatusAnswered{0};

namespace {
int NoMessagePump() { return NET_PUMP_NONE; }
std::atomic<NetMessagePumpFn> g_pfnConnectMessagePump{NoMessagePump};

}  // namespace

void SetConnectMessagePump(NetMessagePumpFn pfnPump) {
  g_pfnConnectMessagePump.store(pfnPump ? pfnPump : NoMessagePump);
}

BCTcpSocket::BCTcpSocket()
    : m_socket(PLAT_INVALID_SOCKET),
      m_bCreated(0),
      m_bConnected(0),
      m_bLocksReady(0),
      m_bBlocking(0),
      m_iSendRingSize(0),
      m_iSendQueued(0),
      m_pSendBase(nullptr),
      m_pSendRead(nullptr),
      m_pSendWrite(nullptr),
      m_iRecvRingSize(0),
      m_pRecvBase(nullptr),
      m_pRecvWrite(nullptr),
      m_pRecvRead(nullptr),
      m_iRecvResets(0),
      m_bDropFrontPacket(0),
      m_bStop(0) {}

BCTcpSocket::~BCTcpSocket() { BCTcpSocket::Close(); }

int BCTcpSocket::Create(int iSendRingSize, int iRecvRingSize, int bBlocking) {
  if (iSendRingSize <= 0 || iRecvRingSize <= 0) return 0;
  m_iSendRingSize = iSendRingSize;
  m_iRecvRingSize = iRecvRingSize;
  m_bStop.store(0);
  m_bConnected = 0;
  m_bBlocking = uint8_t(bBlocking ? 1 : 0);

  m_pSendStorage.reset(new (std::nothrow) uint8_t[size_t(iSendRingSize) + SEND_SPARE_SIZE]);
  m_pRecvStorage.reset(new (std::nothrow) uint8_t[size_t(iRecvRingSize) + RECV_SPARE_SIZE]);
  if (!m_pSendStorage || !m_pRecvStorage) return 0;
  m_pSendBase = m_pSendRead = m_pSendWrite = m_pSendStorage.get();
  m_iSendQueued = 0;
  m_pRecvBase = m_pRecvWrite = m_pRecvRead = m_pRecvStorage.get();
  NoteRecvUnread();
  m_bDropFrontPacket = 0;

  m_bLocksReady.store(1);

  m_socket = PlatSocketOpenTcp();
  if (m_socket == PLAT_INVALID_SOCKET) return 0;

  PlatSocketSetRecvBufferSize(m_socket, NET_SOCKET_RECV_BUFFER);
  PlatSocketSetSendBufferSize(m_socket, NET_SOCKET_SEND_BUFFER);
  PlatSocketSetNoDelay(m_socket, 1);
  int sendBuffer = 0, noDelay = 0;
  PlatSocketGetSendBufferSize(m_socket, &sendBuffer);
  PlatSocketGetNoDelay(m_socket, &noDelay);
  printf("SO_SNDBUF[%d] TCP_NODELAY[%d]\n", sendBuffer, noDelay);
  fflush(nullptr);

  if (!m_bBlocking && !PlatSocketSetNonBlocking(m_socket, 1)) return 0;
  m_bCreated = 1;
  return 1;
}

int BCTcpSocket::Connect(const char* pszAddress, int iPort, int iThreadMode) {
  if (m_socket == PLAT_INVALID_SOCKET || iPort < 0 || iPort > 65535) return 0;
  if (!PlatSocketSetNonBlocking(m_socket, 1)) return 0;
  PlatConnectResult started = PlatSocketConnect(m_socket, pszAddress, uint16_t(iPort));
  if (started == PLAT_CONNECT_FAILED) return 0;

  if (started == PLAT_CONNECT_PENDING) {
    uint32_t start = timeGetTime();
    for (;;) {
      int pumped = g_pfnConnectMessagePump.load()();
      if (pumped == NET_PUMP_QUIT) return 0;
      if (pumped == NET_PUMP_HANDLED) continue;
      int writable = 1;
      int ready = PlatSocketWait(m_socket, nullptr, &writable, NET_POLL_WAIT_MS);
      if (ready < 0) return 0;
      if (writable) {
        // A refused connect is writable too; only its pending error tells.
        if (PlatSocketPendingError(m_socket) != 0) return 0;
        break;
      }
      if (timeGetTime() - start >= NET_CONNECT_TIMEOUT_MS) return 0;
    }
  }

  {
    std::lock_guard<std::recursive_mutex> lock(m_csRecv);
    m_bConnected = 1;
  }
  if (m_bBlocking) PlatSocketSetNonBlocking(m_socket, 0);
  if (iThreadMode == NET_THREAD_MAIN || iThreadMode == NET_THREAD_TIMED) StartWorker(iThreadMode);
  return 1;
}

void BCTcpSocket::StartWorker(int iThreadMode) {
  // A worker that closed its own connection left its handle to be joined;
  // it has finished its close by the time the connection could be made again.
  std::thread previous;
  {
    std::lock_guard<std::mutex> lock(m_csThread);
    previous = std::move(m_hThread);
  }
  if (previous.joinable()) previous.join();
  std::lock_guard<std::mutex> lock(m_csThread);
  m_bWorkerRunning.store(1);
  if (iThreadMode == NET_THREAD_TIMED)
    m_hThread = std::thread(NetThreadTimed, this);
  else
    m_hThread = std::thread(NetThreadMain, this);
}

int BCTcpSocket::HasWorker() { return m_bWorkerRunning.load(); }

void BCTcpSocket::NetThreadMain(BCTcpSocket* pConn) {
  while (pConn->Poll()) {
  }
  pConn->m_bWorkerRunning.store(0);
}

void BCTcpSocket::NetThreadTimed(BCTcpSocket* pConn) {
  uint32_t start = timeGetTime();
  g_bStatusAnswered.store(0);
  while (pConn->Poll2() && timeGetTime() - start < NET_STATUS_TIMEOUT_MS && !g_bStatusAnswered.load()) {
  }
  // The worker closes its own connection unless the main thread is closing
  // it already (it has taken the handle and finishes the close itself). The
  // handle stays for the next close or start to join, so no thread of the
  // connection ever outlives it.
  int own;
  {
    std::lock_guard<std::mutex> lock(pConn->m_csThread);
    own = pConn->m_hThread.joinable() && pConn->m_hThread.get_id() == std::this_thread::get_id();
  }
  if (own) pConn->Close();
  pConn->m_bWorkerRunning.store(0);
}

int BCTcpSocket::Poll() {
  if (m_bStop.load()) return 0;
  int readable = RecvFreeSpace() > 0 ? 1 : 0;
  int writable = 0;
  {
    std::lock_guard<std::recursive_mutex> lockRecv(m_csRecv);
    std::lock_guard<std::recursive_mutex> lockSend(m_csSend);
    // Ask for writability only while it matters, or the wait would return at
    // once on every pass.
    writable = (!m_bConnected || m_iSendQueued > 0) ? 1 : 0;
  }
  int ready = PlatSocketWait(m_socket, &readable, &writable, readable ? NET_POLL_WAIT_MS : NET_RECV_FULL_WAIT_MS);
  if (ready < 0) return 0;
  if (readable && !Receive()) return 0;
  if (writable) {
    {
      std::lock_guard<std::recursive_mutex> lock(m_csRecv);
      m_bConnected = 1;
    }
    FlushSend();
  }
  return 1;
}

int BCTcpSocket::Poll2() { return Poll(); }

int BCTcpSocket::RecvUnreadLocked() const {
  int available = int(m_pRecvWrite - m_pRecvRead);
  if (available < 0) available += m_iRecvRingSize;
  return available;
}

int BCTcpSocket::RecvFreeSpace() {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  if (m_pRecvBase == nullptr) return 0;
  // One byte stays free so that a full ring is not read as an empty one.
  return m_iRecvRingSize - 1 - RecvUnreadLocked();
}

int BCTcpSocket::Receive() {
  uint8_t* pWrite;
  int room;
  uint32_t resets;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csRecv);
    if (m_pRecvBase == nullptr) return 0;
    pWrite = m_pRecvWrite;
    resets = m_iRecvResets;
    room = m_iRecvRingSize - 1 - RecvUnreadLocked();
  }
  // A full ring takes nothing until its packets have been taken out.
  if (room <= 0) return 1;
  if (room > RECV_CHUNK_SIZE) room = RECV_CHUNK_SIZE;

  // recv writes behind the unread data outside the lock; readers never look
  // past the write pointer.
  int n = PlatSocketRecv(m_socket, pWrite, room);
  if (n == PLAT_SOCKET_WOULDBLOCK) return 1;
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  if (n <= 0) {
    // The peer closed the connection (0) or the socket failed.
    m_bConnected = 0;
    return 0;
  }
  if (resets != m_iRecvResets) {
    std::memmove(m_pRecvWrite, pWrite, size_t(n));
    pWrite = m_pRecvWrite;
  }
  uint8_t* pEnd = m_pRecvBase + m_iRecvRingSize;
  if (pWrite + n < pEnd) {
    m_pRecvWrite = pWrite + n;
  } else {
    // The bytes behind the ring's end belong at its start.
    size_t overhang = size_t(pWrite + n - pEnd);
    std::memcpy(m_pRecvBase, pEnd, overhang);
    m_pRecvWrite = m_pRecvBase + overhang;
  }
  NoteRecvUnread();
  return 1;
}

int BCTcpSocket::LocateWholePacket() {
  int size = LocateFrontPacket();
  if (size != 0 && m_bDropFrontPacket) {
    m_bDropFrontPacket = 0;
    ConsumePacket(size);
    size = LocateFrontPacket();
  }
  return size;
}

int BCTcpSocket::LocateFrontPacket() {
  if (m_pRecvBase == nullptr) return 0;
  int available = RecvUnreadLocked();
  if (available < 4) return 0;
  uint8_t* pEnd = m_pRecvBase + m_iRecvRingSize;
  if (pEnd - m_pRecvRead < 2) *pEnd = *m_pRecvBase;  // the length straddles the end
  int size = LoadU16(m_pRecvRead) + PACKET_HEADER_SIZE;
  if (available < size) return 0;
  long overhang = long(m_pRecvRead + size - pEnd);
  if (overhang > 0) std::memcpy(pEnd, m_pRecvBase, size_t(overhang));
  return size;
}

void BCTcpSocket::ConsumePacket(int iSize) {
  m_pRecvRead += iSize;
  if (m_pRecvRead >= m_pRecvBase + m_iRecvRingSize) m_pRecvRead -= m_iRecvRingSize;
  NoteRecvUnread();
}

int BCTcpSocket::PopPacket(uint8_t* pOut, int iOutSize) {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  int size = LocateWholePacket();
  if (size == 0) return 0;
  if (size > iOutSize) {
    WriteErrorLog("BCTcpSocket::PopPacket Error[%d]", size);
    ConsumePacket(size);
    return 0;
  }
  std::memcpy(pOut, m_pRecvRead, size_t(size));
  ConsumePacket(size);
  return 1;
}

int BCTcpSocket::HasPacket() {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  return LocateWholePacket() != 0 ? 1 : 0;
}

int BCTcpSocket::WaitPacket(uint8_t* pOut, int iOutSize) {
  uint32_t start = timeGetTime();
  for (;;) {
    if (PopPacket(pOut, iOutSize)) return 1;
    if (timeGetTime() - start >= NET_WAIT_PACKET_MS) return 0;
    Sleep(1);
  }
}

int BCTcpSocket::IsConnected() {
  if (!m_bLocksReady.load()) return 0;
  return m_bConnected.load();
}

void BCTcpSocket::ResetRecv() {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  if (m_pRecvBase == nullptr) return;
  for (int size = LocateWholePacket(); size != 0; size = LocateWholePacket()) ConsumePacket(size);
  // What is left is the start of a packet (its length may not be in yet).
  // One that can never complete in the ring (the ring is full, or its length
  // says more than the ring holds) is dropped with the rest: keeping it
  // would stop the receive for good.
  const int left = RecvUnreadLocked();
  const int capacity = m_iRecvRingSize - 1;
  bool hopeless = left >= capacity;
  if (!hopeless && left >= 2) {
    const uint8_t* pEnd = m_pRecvBase + m_iRecvRingSize;
    const uint8_t lo = m_pRecvRead[0];
    const uint8_t hi = m_pRecvRead + 1 < pEnd ? m_pRecvRead[1] : m_pRecvBase[0];
    hopeless = int(lo | (hi << 8)) + PACKET_HEADER_SIZE > capacity;
  }
  if (hopeless) {
    m_pRecvRead = m_pRecvWrite = m_pRecvBase;
    m_bDropFrontPacket = 0;
    NoteRecvUnread();
  } else {
    m_bDropFrontPacket = left > 0 ? 1 : 0;
  }
  ++m_iRecvResets;
}

void BCTcpSocket::DropLink() {
  m_bStop.store(1);
  {
    std::lock_guard<std::recursive_mutex> lock(m_csRecv);
    m_bConnected = 0;
  }
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  if (m_socket != PLAT_INVALID_SOCKET) PlatSocketShutdown(m_socket);
}

int BCTcpSocket::GetSendQueued() {
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  return m_iSendQueued;
}

int BCTcpSocket::GetRecvBuffered() { return m_iRecvUnread.load(std::memory_order_relaxed); }

int BCTcpSocket::Send(const void* pBytes, int n) {
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  if (n < 0 || m_pSendBase == nullptr) return 0;
  // Bytes leave in the order they were sent: behind anything still queued.
  if (m_iSendQueued > 0) return QueueSend(pBytes, n);
  if (m_socket == PLAT_INVALID_SOCKET) return 0;
  int sent = PlatSocketSend(m_socket, pBytes, n);
  if (sent == PLAT_SOCKET_ERROR) return 0;
  if (sent == PLAT_SOCKET_WOULDBLOCK) sent = 0;
  if (sent < n) return QueueSend(static_cast<const uint8_t*>(pBytes) + sent, n - sent);
  return 1;
}

int BCTcpSocket::QueueSend(const void* pBytes, int n) {
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  if (m_pSendBase == nullptr || n < 0 || n > MAX_SEND_QUEUE_WRITE || m_iSendQueued + n > m_iSendRingSize) return 0;
  // One copy into the ring, running into the spare area at the end if need
  // be; the part behind the end then moves to the start.
  std::memcpy(m_pSendWrite, pBytes, size_t(n));
  m_iSendQueued += n;
  uint8_t* pEnd = m_pSendBase + m_iSendRingSize;
  if (m_pSendWrite + n >= pEnd) {
    size_t behind = size_t(m_pSendWrite + n - pEnd);
    std::memcpy(m_pSendBase, pEnd, behind);
    m_pSendWrite = m_pSendBase + behind;
  } else {
    m_pSendWrite += n;
  }
  return 1;
}

int BCTcpSocket::FlushSend() {
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  if (m_iSendQueued == 0 || m_pSendBase == nullptr) return 0;
  uint8_t* pEnd = m_pSendBase + m_iSendRingSize;
  int run = m_iSendQueued;
  int limit = int(pEnd + SEND_SPARE_SIZE - m_pSendRead);
  if (run > limit) run = limit;
  int beforeEnd = int(pEnd - m_pSendRead);
  // Make the run contiguous: its part at the ring's start goes behind the end.
  if (run > beforeEnd) std::memcpy(pEnd, m_pSendBase, size_t(run - beforeEnd));
  int sent = PlatSocketSend(m_socket, m_pSendRead, run);
  if (sent == PLAT_SOCKET_WOULDBLOCK) return 1;
  if (sent < 0) return 0;
  m_iSendQueued -= sent;
  m_pSendRead += sent;
  if (m_pSendRead >= pEnd) m_pSendRead -= m_iSendRingSize;
  return 1;
}

int BCTcpSocket::Close() {
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(m_csThread);
    worker = std::move(m_hThread);
  }
  if (worker.joinable()) {
    m_bStop.store(1);
    if (worker.get_id() == std::this_thread::get_id()) {
      // The worker closing its own connection: its handle waits for a join
      // from another thread.
      std::lock_guard<std::mutex> lock(m_csThread);
      m_hThread = std::move(worker);
    } else {
      // Shutting the socket down ends the worker's wait at once; it sees
      // the flag at its next pass.
      {
        std::lock_guard<std::recursive_mutex> lock(m_csSend);
        if (m_socket != PLAT_INVALID_SOCKET) PlatSocketShutdown(m_socket);
      }
      worker.join();
    }
  }
  m_bLocksReady.store(0);
  // The send lock guards every call on the socket, closing included.
  std::lock_guard<std::recursive_mutex> lock(m_csSend);
  if (m_socket != PLAT_INVALID_SOCKET) {
    PlatSocketShutdown(m_socket);
    PlatSocketClose(m_socket);
    m_socket = PLAT_INVALID_SOCKET;
  }
  m_bCreated = 0;
  return 1;
}
