#include "core/util/mem_reader.h"

#include <cstring>

#include "platform/system/little_endian.h"

void CMemReader::Clear() {
  m_pBase = nullptr;
  m_iSize = 0;
  m_iPosition = 0;
}

void CMemReader::Init(const void* pImage, int iSize) {
  m_pBase = static_cast<const uint8_t*>(pImage);
  m_iSize = iSize;
  m_iPosition = 0;
  m_bError = 0;
}

int CMemReader::ReadBytes(void* pOut, int n) {
  // A position moved before the start by Seek or Skip is refused as well, so
  // no read ever leaves the image.
  if (n < 0 || m_iPosition < 0 || int64_t(m_iPosition) + n > m_iSize) {
    m_bError = 1;
    return 0;
  }
  if (n > 0) std::memcpy(pOut, m_pBase + m_iPosition, size_t(n));
  m_iPosition += n;
  return 1;
}

int CMemReader::ReadU8(uint8_t* pOut) { return ReadBytes(pOut, 1); }

int CMemReader::ReadU16(uint16_t* pOut) {
  uint8_t b[2];
  if (!ReadBytes(b, 2)) return 0;
  *pOut = LoadU16(b);
  return 1;
}

int CMemReader::ReadU32(uint32_t* pOut) {
  uint8_t b[4];
  if (!ReadBytes(b, 4)) return 0;
  *pOut = LoadU32(b);
  return 1;
}

int CMemReader::Seek(int offset) {
  m_iPosition = offset;
  return 1;
}

int CMemReader::Skip(int n) {
  m_iPosition += n;
  return 1;
}
