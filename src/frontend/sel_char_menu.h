// The front end's inbox: answers that the connection's worker hands to the
// character-select menu's main-thread loop, and the second-password state
// those answers move.
//
// PLACEHOLDER for the front-end menu: only the inbox (made and released as
// the menu's scene load and unload do) and its main-thread take; the menu,
// its screens and the handling of the records come with the front end.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/pool/pooled_queue.h"

// Kinds of inbox record. 0 to 2 are the second-password answers that only
// the menu acts on; 3 and 4 carry the answers 468 and 470, whose message
// boxes and dialog must be shown by the main thread.
enum FrontEndNetEventKind {
  FRONT_END_NET_PW_CHANGE = 0,       // answer 472
  FRONT_END_NET_PW_TOO_MANY = 1,     // the tenth failed answer 470: the process ends
  FRONT_END_NET_PW_RESET = 2,        // answer 515
  FRONT_END_NET_PW_REGISTERED = 3,   // answer 468: 0 refusal box (text 1552), else text 1553
  FRONT_END_NET_PW_CHECKED = 4,      // answer 470: 0 close the input dialog, else text 1556
};

struct FrontEndNetEvent {
  int32_t iKind;
  int32_t iResult;  // 0 success, otherwise failure
};
static_assert(sizeof(FrontEndNetEvent) <= POOLED_QUEUE_ITEM_SIZE);

class BCSelCharMenu {
 public:
  // The inbox part of the scene load and unload.
  void LoadScene();
  void UnloadScene();
  // Worker thread: a free record, or null when the inbox is not ready.
  FrontEndNetEvent* NewNetEvent();
  // Worker thread: queues the record; null is ignored.
  void PushNetEvent(FrontEndNetEvent* pEvent);
  // Main thread: the oldest queued record, or null; give it back with
  // FreeNetEvent after handling.
  FrontEndNetEvent* TakeNetEvent();
  void FreeNetEvent(FrontEndNetEvent* pEvent);

 private:
  BCPooledQueue m_inbox;
};

extern BCSelCharMenu g_bcSelCharMenu;

// Second-password state: 1 the account has none, 2 it has one, 3 while the
// character list is requested, 4 once it was registered or accepted.
extern std::atomic<int32_t> g_iSecondPwState;
// 1 when character select is to ask for the second password.
extern int g_bAskSecondPassword;
// Rejected second-password answers since the last reset.
extern std::atomic<int32_t> g_iSecondPwFailures;
