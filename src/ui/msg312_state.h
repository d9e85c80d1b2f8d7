// The timed server event of message 312: whether it runs, its kind (0 or 1)
// and its two values, which the status texts show while it is active. The
// connection's worker writes the record under g_csMsg312State; the main
// thread reads it through GetMsg312State, a copy taken under the same lock,
// so the four fields always belong together.
#pragma once

#include <cstdint>
#include <mutex>

#include "net/msg_dispatcher.h"

struct Msg312State {
  int32_t iActive = 0;
  int32_t iKind = 0;
  int32_t iExtra = 0;
  int32_t iValue = 0;
};

// System chat texts of the starts and ends of the two kinds.
inline constexpr int MSG312_TEXT_START_KIND0 = 1021;
inline constexpr int MSG312_TEXT_START_KIND1 = 1022;
inline constexpr int MSG312_TEXT_END_KIND0 = 1025;
inline constexpr int MSG312_TEXT_END_KIND1 = 1026;

extern std::mutex g_csMsg312State;
extern Msg312State g_msg312State;

// A consistent copy of the record.
Msg312State GetMsg312State();
// Zeroes the record (each zone load).
void ClearMsg312State();

// Message 312: a byte sub-type and its fields. 0 starts kind 0 or 1 with its
// chat line, 1 starts it with a value and an extra byte and no line, 2 ends
// it with its line. The global edition ignores the message, and a message
// shorter than its sub-type's fields changes nothing.
void OnServerMsg312(MsgContext& ctx);
// Enters OnServerMsg312 for MSG_TIMED_EVENT; start-up runs it on the
// dispatcher's table before the first connection.
void RegisterTimedEventMsgHandler(MsgHandlerTable& table);
