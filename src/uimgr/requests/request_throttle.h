// The resend throttle of one request: the 32-bit millisecond clock of its
// last send. It blocks while its window or less has passed since then (a
// 1000 ms throttle sends again at 1001 ms); a strict check blocks only while
// less has passed. The difference is taken unsigned, so a clock that wraps
// between two presses still measures the real time. A throttle that never
// sent blocks nothing, so the first click after start-up goes out whatever
// the clock reads. The window is the throttle's own, or given per check
// where one throttle serves requests of different windows.
#pragma once

#include <cstdint>

class RequestThrottle {
 public:
  constexpr RequestThrottle() = default;
  explicit constexpr RequestThrottle(uint32_t windowMs) : m_dwWindow(windowMs) {}

  bool Blocks(uint32_t now, uint32_t windowMs, bool strict = false) const {
    if (!m_bSent) return false;
    const uint32_t passed = now - m_dwLastSend;
    return strict ? passed < windowMs : passed <= windowMs;
  }
  // 1 while the last send lies no more than the throttle's window back.
  int IsBlocked(uint32_t now) const { return Blocks(now, m_dwWindow) ? 1 : 0; }
  void MarkSent(uint32_t now) {
    m_dwLastSend = now;
    m_bSent = 1;
  }
  void Reset() { m_bSent = 0; }

  uint32_t m_dwWindow = 0;
  uint32_t m_dwLastSend = 0;
  int32_t m_bSent = 0;
};
