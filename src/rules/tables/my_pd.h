// BSMyPD: the persistent-data change buffer the bag serialisers fill: a
// bounded byte record with its used length (header included) and three
// words of change flags naming the kinds of data it holds.
#pragma once

#include <cstdint>

inline constexpr int MY_PD_HEADER_SIZE = 14;
inline constexpr int MY_PD_MAX_SIZE = 25614;
inline constexpr int MY_PD_DATA_SIZE = MY_PD_MAX_SIZE - MY_PD_HEADER_SIZE;
inline constexpr int MY_PD_GUARD_SIZE = 16;
inline constexpr uint8_t MY_PD_GUARD_BYTE = 0xCD;

#pragma pack(push, 1)
struct BSMyPD {
  uint16_t m_wLength;  // bytes in use counted from the record's start
  uint32_t m_dwFlagsA;
  uint32_t m_dwFlagsB;
  uint32_t m_dwFlagsC;
  uint8_t m_abyData[MY_PD_DATA_SIZE];
  uint8_t m_abyGuard[MY_PD_GUARD_SIZE];

  BSMyPD();
  // Appends n bytes and ORs the three flag words. 0 without writing when the
  // length would pass MY_PD_MAX_SIZE (printed on the debug console) or n is
  // negative.
  int SetData(uint32_t flagsA, uint32_t flagsB, const void* data, int n, uint32_t flagsC);
  // The bytes appended so far.
  const uint8_t* Data() const { return m_abyData; }
  int DataLength() const { return int(m_wLength) - MY_PD_HEADER_SIZE; }
  // The header before the data: the length and the three flag words.
  static int GetHeaderSize() { return MY_PD_HEADER_SIZE; }

  // ---- appenders ----
  // One value, little-endian, at the used length: 1; 0 and nothing written
  // when the record would pass MY_PD_MAX_SIZE. The flag words stay.
  int PutU8(uint8_t value);
  int PutU16(uint16_t value);
  int PutU32(uint32_t value);
  // n bytes (0 always fits); 0 for a negative n or missing bytes.
  int PutBytes(const void* data, int n);
};
#pragma pack(pop)
static_assert(sizeof(BSMyPD) == MY_PD_MAX_SIZE + MY_PD_GUARD_SIZE, "BSMyPD keeps its layout");
