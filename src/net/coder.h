// The packet coder: request builders write a packet into their buffer with
// it, and message handlers read a received packet in place with it. It never
// owns its buffer.
#pragma once

#include <cstdint>

#include "net/wire_format.h"
#include "platform/system/little_endian.h"

struct CCoder {
  uint8_t* m_pBase;    // start of the packet (its header)
  uint8_t* m_pCursor;  // next byte to write or read
  int m_bWriter;       // attached with AttachWriter
  int m_iUsed;         // bytes from base to cursor counted by the puts
  int m_iCapacity;     // bound of the puts and of SetHeader
  int m_bOverflow;     // a refused put or header, or a read past the packet
  // A reader's end: the header's length bounds every get, so a short packet
  // reads zeros instead of whatever lies behind it. Null for writers.
  const uint8_t* m_pReadEnd;

  CCoder();

  void AttachWriter(uint8_t* pBuffer);
  void AttachReader(uint8_t* pPacket);
  void Attach(uint8_t* pBuffer, int iCapacity);

  int PutU8(uint8_t v);
  int PutU16(uint16_t v);
  int PutU32(uint32_t v);
  int PutU64(uint32_t lowWord, uint32_t highWord);
  int PutBytes(const void* pData, int n);
  int PutI8(int8_t v) { return PutU8(uint8_t(v)); }
  int PutI16(int16_t v) { return PutU16(uint16_t(v)); }
  int PutI32(int32_t v) { return PutU32(uint32_t(v)); }
  int PutF32(float v);

  int SetHeader(uint16_t msgId);

  // Each get copies its bytes and advances. A get that would pass the end of
  // the attached packet gives zeros, moves the cursor to the end and sets the
  // overflow flag, which a handler may test once after reading.
  void GetU8(uint8_t* pOut);
  void GetU16(uint16_t* pOut);
  void GetU32(uint32_t* pOut);
  void GetU64(uint64_t* pOut);
  void GetBytes(void* pOut, int n);
  void GetI8(int8_t* pOut) { GetBytes(pOut, 1); }
  void GetI16(int16_t* pOut) { GetBytes(pOut, 2); }
  void GetI32(int32_t* pOut) { GetBytes(pOut, 4); }
  void GetI64(int64_t* pOut) { GetBytes(pOut, 8); }
  void GetF32(float* pOut) { GetBytes(pOut, 4); }

  int WriteAt(const void* pData, int n, int offset);
  int Unput(int n);

  void GetHeader(uint16_t* pLength, uint16_t* pMsgId) const;
  uint8_t* GetBody() const { return m_pBase + PACKET_HEADER_SIZE; }
  int GetBodyLength() const { return int(m_pCursor - m_pBase) - PACKET_HEADER_SIZE; }
};
