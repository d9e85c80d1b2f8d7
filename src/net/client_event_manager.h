// The client events: results the connection's worker hands to the main
// thread for the instant-message window and the windows of the window
// table. A locked first-in, first-out queue of 56-byte records with an
// optional payload of up to 256 bytes, both drawn from locked pools; the
// main loop dispatches it every 33 ms or more.
//
// Contracts:
// - AddEvent runs on any thread; Dispatch and Reset on the main thread.
// - The queue is touched only under its lock and the pools under theirs;
//   the handlers run with no lock held, so they may add events (which wait
//   for the next Dispatch, since it takes the queue out first).
// - A type-3 event owns its contents (`pObject`, made with new): the
//   instant-message window takes them over, and they are deleted when no
//   window takes them (no window, another list mode, Reset).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "core/pool/free_list_mgr.h"

inline constexpr int CLIENT_EVENT_PAYLOAD_MAX = 256;
inline constexpr int CLIENT_EVENT_POOL_BLOCK = 50;
inline constexpr int CLIENT_EVENT_PAYLOAD_POOL_BLOCK = 30;
inline constexpr int INSTANT_MSG_ROW_SIZE = 84;
inline constexpr int INSTANT_MSG_BODY_SIZE = 596;
inline constexpr int INSTANT_MSG_WINDOW = 87;
inline constexpr int TEXT_NEW_INSTANT_MSG = 1584;

enum ClientEventType {
  CLIENT_EVENT_IM_RESET = 1,     // the instant-message list starts afresh
  CLIENT_EVENT_IM_ROW = 2,       // one 84-byte row in the payload
  CLIENT_EVENT_IM_CONTENTS = 3,  // a message's contents in pObject
  CLIENT_EVENT_PANEL = 4,        // for window iTarget of the window table
  CLIENT_EVENT_IM_ARRIVED = 5,   // a new message waits
};

// One instant message's contents (the layout is the instant-message
// window's): made by the message's handler, owned by its event.
struct InstantMsgBody {
  uint8_t abyRecord[INSTANT_MSG_BODY_SIZE];
};

struct ClientEvent {
  int32_t iType;
  InstantMsgBody* pObject;  // type 3
  int32_t iTarget;          // types 1 to 3: the list mode; type 4: the window
  int32_t iValue;           // type 3: 0 with target 0 clears the new-message mark
  int32_t iValue5;
  int32_t iValue6;
  int32_t iValue7;  // type 4: the value its window reads
  int32_t aiRest[5];
  uint8_t* pPayload;  // the pooled copy; written by AddEvent
};

struct ClientEventPayload {
  uint8_t aby[CLIENT_EVENT_PAYLOAD_MAX];
};

// The most events the queue holds (the main loop dispatches it every UI
// step); past it the server that fills it is faulty.
inline constexpr int CLIENT_EVENT_QUEUE_MAX = 8192;

class BCClientEventManager {
 public:
  BCClientEventManager() = default;
  ~BCClientEventManager();
  BCClientEventManager(const BCClientEventManager&) = delete;
  BCClientEventManager& operator=(const BCClientEventManager&) = delete;

  // Makes both pools with their first blocks; 0 (and "BCFreeListMgr::Init
  // #1" logged) when a first block cannot be made.
  int Init();
  // Copies the event (and up to 256 payload bytes) into the queue; 0 with
  // "BCClientEventManager::AddEvent Error[%d]" for a longer payload, or when
  // a pool fails (with the pool's line). A full queue (CLIENT_EVENT_QUEUE_MAX,
  // checked before the pools) refuses the event and ends the connection of
  // the running message. A type-3 event's contents are the manager's from
  // the call on: freed by its consumer, or here when the event is refused.
  // Any thread.
  int AddEvent(const ClientEvent& event, const void* payload, int payloadSize);
  // Handles every queued event, oldest first; 1.
  int Dispatch();
  // Drops every queued event and refills both pools (each login pass); 1.
  int Reset();
  int IsInitialised() const { return m_bInit; }
  int GetQueuedCount();

 private:
  // Runs one event; a window that takes a type-3 event's contents clears
  // its pObject.
  void Handle(ClientEvent& event);
  // Gives a handled or dropped event back: its payload, its record and,
  // unless a window took them, a type-3 event's contents.
  void GiveBack(ClientEvent* event);

  BCFreeListMgr<ClientEvent> m_eventPool;
  BCFreeListMgr<ClientEventPayload> m_payloadPool;
  std::deque<ClientEvent*> m_queue;
  std::mutex m_csQueue;
  int m_bInit = 0;
};

extern BCClientEventManager g_bcClientEventMgr;
// 1 while a new instant message waits unread (the window's notice).
extern int g_bNewInstantMsg;
