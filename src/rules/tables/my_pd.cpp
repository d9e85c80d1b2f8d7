/*
 * Builds a length-prefixed record by appending at the used length. The Put functions all end in
 * PutBytes and leave the flag words alone, while SetData appends and also merges flags.
 */
#include "rules/tables/my_pd.h"

#include <cstdio>
#include <cstring>

#include "world/debug_console_hooks.h"

BSMyPD::BSMyPD() : m_wLength(MY_PD_HEADER_SIZE), m_dwFlagsA(0), m_dwFlagsB(0), m_dwFlagsC(0) {
  std::memset(m_abyData, 0, sizeof m_abyData);
  std::memset(m_abyGuard, MY_PD_GUARD_BYTE, sizeof m_abyGuard);
}

int BSMyPD::SetData(uint32_t flagsA, uint32_t flagsB, const void* data, int n, uint32_t flagsC) {
  if (n < 0 || (n > 0 && data == nullptr) || int(m_wLength) + n > MY_PD_MAX_SIZE) {
    char line[64];
    std::snprintf(line, sizeof line, "BSMyPD::SetData Error[%d]\n", n);
    PrintDebugConsoleLine(line);
    return 0;
  }
  // m_wLength includes the 14 header bytes, so they are subtracted to get the data offset: a fresh
  // record writes at 0, and after 4 bytes the length is 18 and the next write lands at 4.
  if (n > 0) std::memcpy(m_abyData + (m_wLength - MY_PD_HEADER_SIZE), data, size_t(n));
  m_wLength = uint16_t(m_wLength + n);
  m_dwFlagsA |= flagsA;
  m_dwFlagsB |= flagsB;
  m_dwFlagsC |= flagsC;
  return 1;
}

// ---- appenders ----
int BSMyPD::PutBytes(const void* data, int n) {
  if (n < 0 || (n > 0 && data == nullptr) || int(m_wLength) + n > MY_PD_MAX_SIZE) return 0;
  if (n > 0) std::memcpy(m_abyData + (m_wLength - MY_PD_HEADER_SIZE), data, size_t(n));
  m_wLength = uint16_t(m_wLength + n);
  return 1;
}

int BSMyPD::PutU8(uint8_t value) { return PutBytes(&value, 1); }

int BSMyPD::PutU16(uint16_t value) {
  // Shifting fixes the byte order whatever the host's: 0x1234 is stored as 34 12.
  const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
  return PutBytes(bytes, 2);
}

int BSMyPD::PutU32(uint32_t value) {
  const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return PutBytes(bytes, 4);
}
