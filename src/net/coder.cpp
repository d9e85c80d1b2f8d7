#include "net/coder.h"

#include <cstring>

#include "core/files/error_log.h"

CCoder::CCoder()
    : m_pBase(nullptr),
      m_pCursor(nullptr),
      m_bWriter(0),
      m_iUsed(0),
      m_iCapacity(0),
      m_bOverflow(0),
      m_pReadEnd(nullptr) {}

void CCoder::AttachWriter(uint8_t* pBuffer) {
  Attach(pBuffer, CODER_WRITER_CAPACITY);
  m_bWriter = 1;
}

void CCoder::AttachReader(uint8_t* pPacket) {
  m_pBase = pPacket;
  m_pCursor = pPacket + PACKET_HEADER_SIZE;
  m_bWriter = 0;
  m_iUsed = PACKET_HEADER_SIZE;
  m_iCapacity = CODER_READER_CAPACITY;
  m_pReadEnd = pPacket + PACKET_HEADER_SIZE + LoadU16(pPacket);
}

void CCoder::Attach(uint8_t* pBuffer, int iCapacity) {
  m_pBase = pBuffer;
  m_pCursor = pBuffer + PACKET_HEADER_SIZE;
  m_bWriter = 0;
  m_iUsed = PACKET_HEADER_SIZE;
  m_iCapacity = iCapacity;
  m_pReadEnd = nullptr;
}

int CCoder::PutBytes(const void* pData, int n) {
  // Four bytes stay free behind the body, so a body holds at most
  // capacity - 8 bytes.
  if (n < 0 || int64_t(m_iUsed) + n + 4 > m_iCapacity) {
    m_bOverflow = 1;
    return 0;
  }
  if (n > 0) std::memcpy(m_pCursor, pData, size_t(n));
  m_pCursor += n;
  m_iUsed += n;
  return m_iUsed;
}

int CCoder::PutU8(uint8_t v) { return PutBytes(&v, 1); }

int CCoder::PutU16(uint16_t v) {
  uint8_t b[2];
  StoreU16(b, v);
  return PutBytes(b, 2);
}

int CCoder::PutU32(uint32_t v) {
  uint8_t b[4];
  StoreU32(b, v);
  return PutBytes(b, 4);
}

int CCoder::PutU64(uint32_t lowWord, uint32_t highWord) {
  uint8_t b[8];
  StoreU32(b, lowWord);
  StoreU32(b + 4, highWord);
  return PutBytes(b, 8);
}

int CCoder::PutF32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return PutU32(bits);
}

int CCoder::SetHeader(uint16_t msgId) {
  int length = int(m_pCursor - m_pBase - PACKET_HEADER_SIZE) & 0xFFFF;
  StoreU16(m_pBase, uint16_t(length));
  StoreU16(m_pBase + 2, msgId);
  if (length + PACKET_HEADER_SIZE > m_iCapacity) {
    m_bOverflow = 1;
    WriteErrorLog("CCoder::SetHeader BUFFER OVERFLOW[%d]", length + PACKET_HEADER_SIZE);
    return 0;
  }
  return length + PACKET_HEADER_SIZE;
}

void CCoder::GetBytes(void* pOut, int n) {
  if (n <= 0) return;
  if (m_pReadEnd != nullptr && m_pCursor + n > m_pReadEnd) {
    std::memset(pOut, 0, size_t(n));
    if (m_pCursor < m_pReadEnd) m_pCursor = const_cast<uint8_t*>(m_pReadEnd);
    m_bOverflow = 1;
    return;
  }
  std::memcpy(pOut, m_pCursor, size_t(n));
  m_pCursor += n;
}

void CCoder::GetU8(uint8_t* pOut) { GetBytes(pOut, 1); }

void CCoder::GetU16(uint16_t* pOut) {
  uint8_t b[2];
  GetBytes(b, 2);
  *pOut = LoadU16(b);
}

void CCoder::GetU32(uint32_t* pOut) {
  uint8_t b[4];
  GetBytes(b, 4);
  *pOut = LoadU32(b);
}

void CCoder::GetU64(uint64_t* pOut) {
  uint8_t b[8];
  GetBytes(b, 8);
  *pOut = uint64_t(LoadU32(b)) | (uint64_t(LoadU32(b + 4)) << 32);
}

int CCoder::WriteAt(const void* pData, int n, int offset) {
  if (n < 0 || offset < 0 || int64_t(offset) + n > GetBodyLength()) {
    m_bOverflow = 1;
    return 0;
  }
  if (n > 0) std::memcpy(GetBody() + offset, pData, size_t(n));
  return 1;
}

int CCoder::Unput(int n) {
  if (n < 0 || n > GetBodyLength()) {
    m_bOverflow = 1;
    return 0;
  }
  m_pCursor -= n;
  m_iUsed -= n;
  return 1;
}

void CCoder::GetHeader(uint16_t* pLength, uint16_t* pMsgId) const {
  *pLength = LoadU16(m_pBase);
  *pMsgId = LoadU16(m_pBase + 2);
}
