// The one way a request callback of the UI manager checks, reports and
// sends. Every callback family uses these, so a refusal looks the same
// everywhere and each request form is laid out in exactly one place:
// - a report is a one-button box on message box 0 ("box") or a system chat
//   line ("line"); both answer 0, the refusing callback's result;
// - a unit action is message 201 of the player's unit at the latest server
//   tick; a body message is a packed record under its id; a fixed message
//   goes through the fixed-record packer;
// - a throttle keeps the time of its last send and refuses, silently, while
//   the time since then is within its window.
// Main thread only. No sender retries; a send the connection refuses is not
// reported.
#pragma once

#include <cstdint>

class BCVoUnit;

// The name fields of the bodies: 16 characters and a terminator, the rest
// of the field zero.
inline constexpr int REQUEST_NAME_FIELD = 17;

// The player's unit a request is made for; a callback that gets null
// answers 0 and shows nothing.
BCVoUnit* GetRequestUnit();

// Message box 0 with the text of that id (an absent text shows empty) as a
// one-button box whose button closes it; it replaces whatever box 0
// showed. 0.
int ReportBox(int textId);
int ReportBoxText(const char* text);
// The text of that id as a system line of the chat window. 0.
int ReportLine(int textId);
int ReportLineText(const char* text);

// What a unit action carries beside its code; unnamed values stay 0.
struct UnitActionParams {
  uint32_t param1 = 0;
  uint32_t param2 = 0;
  uint32_t param3 = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Message 201: a zeroed command with the server tick, the code, the player
// unit's server id as the actor and the parameters. 1 when it was handed to
// the connection, 0 without a player unit.
int SendUnitActionRequest(uint32_t code, const UnitActionParams& params = {});
// Message msgId with the size-byte record as its body (none for 0). 1, or
// 0 when the record does not fit a packet.
int SendBodyRequest(uint16_t msgId, const void* body, int size);
// A fixed-record message (24, 25, 34, 79, 127 or 128) through
// MakeFixedPacket. 1, or 0 for an id without a fixed record.
int SendFixedRequest(uint16_t msgId, const void* record);
// Writes a name into a name field of a body: cut to 16 bytes on a
// character boundary, the rest of the field zero.
void PutRequestName(char* field, const char* name);

// A send throttle. Times are the 32-bit millisecond clock; the difference
// is taken unsigned, so a clock that wraps between two presses still
// measures the real time between them.
class RequestThrottle {
 public:
  explicit constexpr RequestThrottle(uint32_t windowMs) : m_dwWindow(windowMs) {}
  // 1 while the last send lies no more than the window back (a 1000 ms
  // throttle sends again at 1001 ms). A throttle that never sent does not
  // block.
  int IsBlocked(uint32_t now) const { return m_bSent && uint32_t(now - m_dwLastSend) <= m_dwWindow; }
  void MarkSent(uint32_t now) {
    m_dwLastSend = now;
    m_bSent = 1;
  }
  void Reset() { m_bSent = 0; }

  uint32_t m_dwWindow;
  uint32_t m_dwLastSend = 0;
  int32_t m_bSent = 0;
};
