// Bounded little-endian reads out of a file image held in memory: every read
// that would pass the image's end is refused, changes nothing but the error
// flag, and answers 0, so a loader may read a whole record and test once.
#pragma once

#include <cstdint>

struct CMemReader {
  const uint8_t* m_pBase;  // start of the image; not owned
  int m_iSize;             // bytes in the image
  int m_iPosition;         // offset of the next byte to read
  int m_bError;            // set by any refused read; cleared only by Init

  CMemReader() : m_pBase(nullptr), m_iSize(0), m_iPosition(0), m_bError(0) {}

  void Clear();
  void Init(const void* pImage, int iSize);

  int ReadU8(uint8_t* pOut);
  int ReadU16(uint16_t* pOut);
  int ReadU32(uint32_t* pOut);
  int ReadBytes(void* pOut, int n);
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
