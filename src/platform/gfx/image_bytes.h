// Bounded little-endian reads over a file image in memory, shared by the
// image readers: a read past the end answers zero and sets a sticky flag
// that the reader tests once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/system/little_endian.h"

class GfxByteReader {
 public:
  GfxByteReader(const uint8_t* data, size_t size) : m_p(data), m_size(size) {}

  uint8_t U8() {
    if (!Have(1)) return 0;
    return m_p[m_pos++];
  }
  uint16_t U16() {
    if (!Have(2)) return 0;
    uint16_t v = LoadU16(m_p + m_pos);
    m_pos += 2;
    return v;
  }
  uint32_t U32() {
    if (!Have(4)) return 0;
    uint32_t v = LoadU32(m_p + m_pos);
    m_pos += 4;
    return v;
  }
  // The next n bytes, or null (and the flag set) when fewer are left.
  const uint8_t* Bytes(size_t n) {
    if (!Have(n)) return nullptr;
    const uint8_t* p = m_p + m_pos;
    m_pos += n;
    return p;
  }
  bool Skip(size_t n) { return Bytes(n) != nullptr || n == 0; }
  bool Seek(size_t pos) {
    if (pos > m_size) {
      m_bFailed = true;
      return false;
    }
    m_pos = pos;
    return true;
  }
  size_t Pos() const { return m_pos; }
  size_t Left() const { return m_size - m_pos; }
  bool Failed() const { return m_bFailed; }

 private:
  bool Have(size_t n) {
    if (m_bFailed || n > m_size - m_pos) {
      m_bFailed = true;
      return false;
    }
    return true;
  }
  const uint8_t* m_p;
  size_t m_size;
  size_t m_pos = 0;
  bool m_bFailed = false;
};

// 32-bit ARGB pixel stores shared by the readers.
inline void GfxStoreArgb(uint8_t* dst, uint32_t argb) { std::memcpy(dst, &argb, 4); }
inline uint32_t GfxLoadArgb(const uint8_t* src) {
  uint32_t v;
  std::memcpy(&v, src, 4);
  return v;
}
