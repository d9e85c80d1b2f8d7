// The field readers every message family reads its bodies with, over the
// dispatcher's bounded reader: a handler reads every field its body's shape
// has, then tests MsgIsShort once before its first effect. A short body
// thus changes nothing, and the dispatcher logs it (one line per id on the
// connection).
//
// Names travel as 17-byte fields and end at their 17th byte; counted
// strings (a u8 length and the bytes) are consumed whole and kept cut to
// their field on a character boundary.
#pragma once

#include <cstdint>

#include "net/coder.h"

inline constexpr int MSG_NAME_SIZE = 17;  // 16 bytes and the terminator

struct MsgFields {
  CCoder& in;

  uint8_t U8() {
    uint8_t v = 0;
    in.GetU8(&v);
    return v;
  }
  uint16_t U16() {
    uint16_t v = 0;
    in.GetU16(&v);
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    in.GetU32(&v);
    return v;
  }
  int32_t I32() { return int32_t(U32()); }
  int8_t I8() { return int8_t(U8()); }
  int64_t I64() {
    int64_t v = 0;
    in.GetI64(&v);
    return v;
  }
  void Skip(int n);
  // A 17-byte name field into out (MSG_NAME_SIZE bytes), always terminated.
  void Name(char* out);
  // A u8 length and that many bytes, kept as at most outSize - 1 bytes.
  void Counted(char* out, int outSize);
};

// 1 when a read of the message ran past its body.
inline int MsgIsShort(const CCoder& in) { return in.m_bOverflow != 0; }
