// The resend stamp of one request method: the 32-bit millisecond clock of
// its last send. A stamp blocks while its guard interval or less has passed
// (the difference taken unsigned, so a wrapped clock still measures the
// real time); a strict stamp blocks only while less has passed. A stamp
// that never sent blocks nothing, so the first click after start-up goes
// out whatever the clock reads.
#pragma once

#include <cstdint>

struct ItemRequestStamp {
  uint32_t uTime = 0;
  int32_t bSent = 0;

  bool Blocks(uint32_t now, uint32_t intervalMs, bool strict = false) const {
    if (!bSent) return false;
    const uint32_t passed = now - uTime;
    return strict ? passed < intervalMs : passed <= intervalMs;
  }
  void Stamp(uint32_t now) {
    uTime = now;
    bSent = 1;
  }
};
