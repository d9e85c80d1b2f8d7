// One TCP client connection: a send ring, a receive ring that the stream is
// cut into packets from, a receive lock and a send lock, and one worker
// thread that waits on the socket, receives and flushes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/socket.h"

// What the connect wait's message pump found. The application installs a
// pump that takes one waiting window message: NET_PUMP_QUIT for a quit or
// close message (consumed), NET_PUMP_HANDLED after translating and
// dispatching any other, NET_PUMP_NONE when no message waits.
enum NetPumpResult { NET_PUMP_NONE = 0, NET_PUMP_HANDLED = 1, NET_PUMP_QUIT = 2 };
typedef int (*NetMessagePumpFn)();
// Installs the pump (null restores the default, which finds no message).
void SetConnectMessagePump(NetMessagePumpFn pfnPump);

// Worker thread modes of BCTcpSocket::Connect.
enum NetThreadMode { NET_THREAD_MAIN = 0, NET_THREAD_TIMED = 1 };

inline constexpr uint32_t NET_CONNECT_TIMEOUT_MS = 60000;
inline constexpr uint32_t NET_POLL_WAIT_MS = 1000;
// How long the worker waits while the receive ring is full before it looks again.
inline constexpr uint32_t NET_RECV_FULL_WAIT_MS = 10;
inline constexpr uint32_t NET_WAIT_PACKET_MS = 14999;
inline constexpr uint32_t NET_STATUS_TIMEOUT_MS = 30000;
inline constexpr int NET_SOCKET_RECV_BUFFER = 1048576;
inline constexpr int NET_SOCKET_SEND_BUFFER = 65536;

// Set by the message dispatcher when the status answer arrives; the timed
// worker of the status connection ends on it.
extern std::atomic<int> g_bStatusAnswered;

class BCTcpSocket {
 public:
  BCTcpSocket();
  virtual ~BCTcpSocket();

  // Allocates both rings, readies the locks, opens the socket and sets its
  // options; with bBlocking 0 the socket stays non-blocking. 1, or 0.
  virtual int Create(int iSendRingSize, int iRecvRingSize, int bBlocking);
  // Stops and joins the worker, retires the locks and closes the socket.
  // Called on the worker itself (a timed worker ending its connection) it
  // leaves the worker's handle for the next Close or Connect to join.
  virtual int Close();
  // One pass of the worker; 0 ends it.
  virtual int Poll();
  virtual int Poll2();
  // Drops every whole packet the receive ring holds. A packet still being
  // received is dropped too, once its last byte is in: the stream stays cut
  // at packet bounds, so what comes after it is read in step.
  virtual void ResetRecv();
  // Ends the link from any thread, the worker's own included, without
  // waiting for it: the worker stops after its current pass, the socket is
  // shut down and IsConnected answers 0 from now on. Close still joins the
  // worker and frees the socket.
  void DropLink();

  // Connects to a dotted IPv4 address (at most 60 s, pumping window messages
  // meanwhile) and starts the worker of the given mode (any other mode starts
  // none). 1, or 0.
  int Connect(const char* pszAddress, int iPort, int iThreadMode);
  // Sends now or queues behind bytes already queued; 0 only when the bytes
  // could neither be sent nor queued.
  int Send(const void* pBytes, int n);
  // Appends to the send ring (send lock held); 0 when too long or no room.
  int QueueSend(const void* pBytes, int n);
  // Sends queued bytes; 0 when nothing is queued or on a socket error.
  int FlushSend();
  // One recv into the receive ring, at most its free space; 0 when the
  // socket failed or the peer closed the connection.
  int Receive();
  // Copies the oldest whole packet into pOut (at most iOutSize bytes) and
  // removes it; 1, or 0 when none is whole. A packet too large for the
  // buffer is removed and logged, never written past it.
  int PopPacket(uint8_t* pOut, int iOutSize);
  int HasPacket();
  int WaitPacket(uint8_t* pOut, int iOutSize);
  int IsConnected();

  std::recursive_mutex& GetSendLock() { return m_csSend; }
  std::recursive_mutex& GetRecvLock() { return m_csRecv; }
  // Bytes waiting in the send ring and in the receive ring.
  int GetSendQueued();
  int GetRecvBuffered();
  int IsCreated() const { return m_bCreated; }
  // 1 while a worker thread runs.
  int HasWorker();

  static void NetThreadMain(BCTcpSocket* pConn);
  static void NetThreadTimed(BCTcpSocket* pConn);

 protected:
  // With the receive lock held: the size of the oldest whole packet, made
  // contiguous from the read pointer, or 0. A packet a reset caught half
  // received is consumed here, unseen, once whole.
  int LocateWholePacket();
  int LocateFrontPacket();
  // With the receive lock held: removes a located packet.
  void ConsumePacket(int iSize);
  int RecvUnreadLocked() const;
  // With the receive lock held, after the ring's pointers moved.
  void NoteRecvUnread() { m_iRecvUnread.store(RecvUnreadLocked(), std::memory_order_relaxed); }
  int RecvFreeSpace();
  void StartWorker(int iThreadMode);

  PlatSocket m_socket;
  std::thread m_hThread;
  std::mutex m_csThread;  // guards m_hThread against a worker closing its own connection
  std::atomic<int> m_bWorkerRunning{0};
  uint8_t m_bCreated;
  // Written under the receive lock; read without it, so that a worker
  // dispatching a burst never holds the main side's checks back.
  std::atomic<uint8_t> m_bConnected;
  std::atomic<int> m_bLocksReady;
  uint8_t m_bBlocking;
  std::recursive_mutex m_csRecv;
  std::recursive_mutex m_csSend;

  int m_iSendRingSize;
  int m_iSendQueued;
  std::unique_ptr<uint8_t[]> m_pSendStorage;
  uint8_t* m_pSendBase;
  uint8_t* m_pSendRead;
  uint8_t* m_pSendWrite;

  int m_iRecvRingSize;
  std::unique_ptr<uint8_t[]> m_pRecvStorage;
  uint8_t* m_pRecvBase;
  uint8_t* m_pRecvWrite;
  uint8_t* m_pRecvRead;
  // The unread byte count as of the last pointer move, read without the lock.
  std::atomic<int> m_iRecvUnread{0};
  // Counts ResetRecv calls, so a recv in flight during a reset lands at the
  // new write position instead of behind a stale one.
  uint32_t m_iRecvResets;
  // The packet at the read pointer was half received at a reset: drop it.
  uint8_t m_bDropFrontPacket;

  std::atomic<int> m_bStop;
};
