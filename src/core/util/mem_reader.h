// Bounded little-endian reads out of a file image held in memory: every read
// that would pass the image's end is refused, changes nothing but the error
// flag, and answers 0, so a loader may read a whole record and test once.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/system/little_endian.h"

struct CMemReader {
  const uint8_t* m_pBase;  // start of the image; not owned
  int m_iSize;             // bytes in the image
  int m_iPosition;         // offset of the next byte to read
  int m_bError;            // set by any refused read; cleared only by Init

  CMemReader() : m_pBase(nullptr), m_iSize(0), m_iPosition(0), m_bError(0) {}

  void Clear();
  void Init(const void* pImage, int iSize) {
    m_pBase = static_cast<const uint8_t*>(pImage);
    m_iSize = iSize;
    m_iPosition = 0;
    m_bError = 0;
  }

  // Inline: a message decoder reads a few bytes at a time, and a call for
  // each of them cost more than the read.
  int ReadBytes(void* pOut, int n) {
    // A position moved before the start by Seek or Skip is refused as well,
    // so no read ever leaves the image.
    if (n < 0 || m_iPosition < 0 || int64_t(m_iPosition) + n > m_iSize) {
      m_bError = 1;
      return 0;
    }
    if (n > 0) std::memcpy(pOut, m_pBase + m_iPosition, size_t(n));
    m_iPosition += n;
    return 1;
  }
  int ReadU8(uint8_t* pOut) { return ReadBytes(pOut, 1); }
  int ReadU16(uint16_t* pOut) {
    uint8_t b[2];
    if (!ReadBytes(b, 2)) return 0;
    *pOut = LoadU16(b);
    return 1;
  }
  int ReadU32(uint32_t* pOut) {
    uint8_t b[4];
    if (!ReadBytes(b, 4)) return 0;
    *pOut = LoadU32(b);
    return 1;
  }
  // Bytes between the position and the end (0 when the position is outside).
  int Left() const { return m_iPosition < 0 || m_iPosition > m_iSize ? 0 : m_iSize - m_iPosition; }
  // Signed values share the reads of their width.
  int ReadU8(int8_t* pOut) { return ReadU8(reinterpret_cast<uint8_t*>(pOut)); }
  int ReadU16(int16_t* pOut) { return ReadU16(reinterpret_cast<uint16_t*>(pOut)); }
  int ReadU32(int32_t* pOut) { return ReadU32(reinterpret_cast<uint32_t*>(pOut)); }
  int ReadU32(float* pOut) { return ReadBytes(pOut, 4); }

  // Move without a check; the next read refuses if the position is outside.
  int Seek(int offset);
  int Skip(int n);
};
