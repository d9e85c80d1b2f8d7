// The connection the game talks over: its worker receives, cuts the stream
// into packets and hands every whole packet to the message handler while it
// holds the receive lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "net/tcp_socket.h"

class BCVoMsgThread;

// Handles one whole packet (header, body), in place in the receive ring and
// with the receive lock held. The handler must not keep the pointer.
typedef void (*NetPacketHandlerFn)(BCVoMsgThread* pConn, uint8_t* pPacket, int iPacketSize);

// Faults of the server's making that the client logs.
enum ServerFaultKind { SERVER_FAULT_UNKNOWN = 0, SERVER_FAULT_SHORT = 1, SERVER_FAULT_REFUSED = 2 };
inline constexpr int SERVER_FAULT_KIND_COUNT = 3;
// Distinct fault lines one connection writes; further faults are counted.
inline constexpr int SERVER_FAULT_LINES_MAX = 16;
// The most error files a connection's faults make: the fault lines, the line
// of a drop for a broken bound and the summary its close writes.
inline constexpr int SERVER_FAULT_FILES_MAX = SERVER_FAULT_LINES_MAX + 2;

class BCVoMsgThread : public BCTcpSocket {
 public:
  BCVoMsgThread();
  ~BCVoMsgThread() override;

  int Close() override;
  int Poll() override;
  int Poll2() override;
  void ResetRecv() override;

  // Takes at most one whole packet, runs the handler on it and consumes it:
  // 1, or 0 when dispatching is disabled or no whole packet is buffered.
  int DispatchPacket();

  // The server-message dispatcher plugs in here; with none, packets are
  // consumed without effect.
  void SetPacketHandler(NetPacketHandlerFn pfnHandler) { m_pfnPacketHandler.store(pfnHandler); }

  // Logs a fault the server caused (an unknown id, a short message, a
  // refused field) once per kind and message id on this connection, and at
  // most SERVER_FAULT_LINES_MAX lines in all; repeats are counted and summed
  // up in one line when the connection closes. A line made while the worker
  // dispatches is written after it has let go of the receive lock, so a
  // flood of bad frames never writes files under that lock.
  void LogServerFault(int iKind, int iMsgId, const char* pszFormat, ...) __attribute__((format(printf, 4, 5)));
  // Ends the connection because the server broke a bound the client keeps
  // (a queue it fills past its limit): one line, written like a fault line
  // (after the receive lock is let go), only for the first such drop, then
  // DropLink. The main loop sees the link lost and goes to the login screen.
  void DropForServerFault(int iMsgId, const char* pszFormat, ...) __attribute__((format(printf, 3, 4)));
  int WasDroppedForFault() const { return m_bDroppedForFault.load(); }
  // The same for faults that differ by a detail of one message (the
  // refused unit or definition id of a world update): one line per kind,
  // message id and detail, within the same cap of lines.
  void LogServerFaultDetail(int iKind, int iMsgId, uint32_t uDetail, const char* pszFormat, ...)
      __attribute__((format(printf, 5, 6)));
  // How many faults of a kind this connection has seen since it opened.
  uint32_t GetServerFaultCount(int iKind);
  // Forgets the faults counted and the lines written, as the close after
  // its summary does: the next connection starts with the whole cap.
  void ClearServerFaults();

  // Answers of the login messages, written by the handlers on the worker and
  // read and reset by the main thread (-1: none pending).
  std::atomic<int> m_iReplyResult;
  std::atomic<int> m_iReplyStatus;
  std::atomic<int> m_iReplyCode;
  // 0 while a zone is being changed: packets then wait in the receive ring.
  std::atomic<int> m_bDispatchEnabled;

 private:
  void WritePendingFaultLines();
  void WriteFaultSummary();
  void ClearServerFaultsLocked();  // m_csFaults held
  // m_csFaults held: keeps the line for after the dispatch when this
  // thread is dispatching this connection's packet (1), else 0 and the
  // caller writes it once the lock is let go.
  int KeepFaultLineLocked(const char* line);

  std::atomic<NetPacketHandlerFn> m_pfnPacketHandler;
  std::atomic<int> m_bDroppedForFault{0};
  std::mutex m_csFaults;                       // guards the fault members
  std::map<uint32_t, uint32_t> m_faultCounts;  // (kind << 16 | id) -> count
  uint32_t m_aiFaultTotals[SERVER_FAULT_KIND_COUNT] = {};
  int m_iFaultLines = 0;
  std::set<uint64_t> m_faultDetailsLogged;  // at most SERVER_FAULT_LINES_MAX
  std::vector<std::string> m_pendingFaultLines;
};

// What the model refuses of a world update's data, logged through the game
// connection's LogServerFaultDetail under MSG_WORLD_UPDATE: the kind in the
// detail's top four bits and the id or value below, so that a server
// repeating one fault in every record or update writes one line.
enum WorldUpdateRefusal : uint32_t {
  REFUSED_ID_RANGE = 1,
  REFUSED_NO_DEF = 2,
  REFUSED_DEF_KIND = 3,
  REFUSED_APPEAR_INDEX = 4,
  REFUSED_WORN_ID = 5,
  REFUSED_PLAYER_BLOCK = 6,
  REFUSED_LONG_NAME = 7,
  REFUSED_STRUCTURE_BLOCK = 8,
  REFUSED_OBJECT_TABLE = 9,
  REFUSED_ZONE = 10,
  REFUSED_POINT = 11,
  REFUSED_PLAYER_VALUE = 12
};
inline uint32_t WorldUpdateRefusalDetail(WorldUpdateRefusal kind, int id) {
  return uint32_t(kind) << 28 | (uint32_t(id) & 0x0FFFFFFFu);
}

// The game connection (login server, then the chosen game server) and the
// short-lived server-status connection.
extern BCVoMsgThread g_bcMsgThread;
extern BCVoMsgThread g_bcStatusMsgThread;
