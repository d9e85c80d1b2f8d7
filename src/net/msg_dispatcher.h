// The receive side of the wire protocol: every whole server packet goes to
// the handler of its message id, on the connection's worker thread with the
// receive lock held. Handlers read the body through a bounded reader, so a
// short body reads zeros and raises the reader's overflow flag; the packet is
// consumed by the connection after the handler, whatever it found.
#pragma once

#include <cstdint>

#include "net/coder.h"
#include "net/msg_ids.h"

class BCVoMsgThread;

// What a handler gets: the connection the packet came on, its id and a
// reader positioned on the first body byte.
struct MsgContext {
  BCVoMsgThread* m_pConn;
  int m_iMsgId;
  int m_iBodyLength;
  CCoder m_in;
};

typedef void (*MsgHandlerFn)(MsgContext& ctx);

// One handler per id from 0 to MSG_ID_HIGHEST_HANDLED; null: no handler.
class MsgHandlerTable {
 public:
  void Set(int iMsgId, MsgHandlerFn pfnHandler);
  MsgHandlerFn Get(int iMsgId) const;

 private:
  MsgHandlerFn m_apfnHandlers[MSG_ID_HIGHEST_HANDLED + 1] = {};
};

// The table of every handled id. It starts, on first use, with the
// families that have no handlers yet; each subsystem that handles a family
// registers its handlers into it at start-up, before the first connection
// (RegisterLoginMsgHandlers(GetMsgHandlerTable()) and the like), and
// nothing changes it after that, so the workers read it without a lock.
MsgHandlerTable& GetMsgHandlerTable();

// The connection's packet handler: runs the handler of the packet's id. An
// id without one is consumed and logged with its byte count; a handler that
// read past the body is logged with the id and the body length. Both go
// through the connection's fault log: once per id and connection.
void DispatchServerPacket(BCVoMsgThread* pConn, uint8_t* pPacket, int iPacketSize);

// Plugs the dispatcher into a connection.
void InstallMsgDispatcher(BCVoMsgThread& conn);

// Every handler runs in a server-caused scope (core/files/error_log.h) of its
// message id. This installs the scopes' route (start-up): a line written in
// one goes to the fault log of the connection the message came on (the game
// connection's on the main thread), once per message id and line shape (its
// text without its numbers), within the log's cap.
void InstallServerFaultRoute();

// For handlers: logs a field of the running message that was refused, once
// per message id on its connection (see BCVoMsgThread::LogServerFault).
void LogMsgFault(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// For the code a handler runs: a queue or list the worker fills is full, so
// the server is faulty. Ends the connection the running message came on
// (BCVoMsgThread::DropForServerFault) with one line naming the list. With
// no running message (an entry the client makes itself) it does nothing:
// the list only refuses the entry.
void DropConnForFullList(const char* pszList);

// Bytes of the body the reader has not read yet.
int MsgBytesLeft(const CCoder& in);
// Marks the message short, as a read past its end would.
inline void MarkMsgShort(CCoder& in) { in.m_bOverflow = 1; }
