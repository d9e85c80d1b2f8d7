// A read cursor over one record of a definition or table file held in
// memory. Every read is checked against the end of the file image: a read
// that would cross it reads nothing, answers zeros and sets a sticky flag,
// so a loader reads its fields straight through and tests the flag once at
// the end to refuse a damaged record.
#pragma once

#include <cstdint>

#include "platform/system/little_endian.h"

// A text field as stored: a 32-bit length that counts the terminating zero,
// then the bytes.
struct DefText {
  const char* pszBytes = nullptr;  // into the image; null for a failed read
  uint32_t iLength = 0;            // the stored length
  // The number of bytes before the first zero (or the whole length when a
  // damaged text lacks its zero).
  uint32_t TextLength() const;
};

class BCDefRecordReader {
 public:
  BCDefRecordReader(const uint8_t* pos, const uint8_t* end);

  // The reads a loader makes by the hundred thousand are inline.
  uint8_t ReadU8() {
    const uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t ReadU16();
  int32_t ReadI32() {
    const uint8_t* p = Take(4);
    return p ? int32_t(LoadU32(p)) : 0;
  }
  uint32_t ReadU32() { return uint32_t(ReadI32()); }
  int64_t ReadI64();
  // Skips n bytes.
  void Skip(uint32_t n);
  // One text field; the bytes stay in the image.
  DefText ReadText() {
    const uint32_t length = ReadU32();
    DefText text;
    if (const uint8_t* bytes = Take(length)) {
      text.pszBytes = reinterpret_cast<const char*>(bytes);
      text.iLength = length;
    }
    return text;
  }
  // Five texts, one per nation code: answers the one of `keep` and steps over
  // the others whatever their length. A keep outside 0 .. 4 keeps none.
  DefText ReadVariantTexts(int keep);

  int Failed() const { return m_bFailed; }
  uint32_t Remaining() const { return uint32_t(m_pEnd - m_pPos); }
  const uint8_t* Position() const { return m_pPos; }

 private:
  // Takes n bytes, or marks the record damaged and answers null.
  const uint8_t* Take(uint32_t n) {
    if (m_bFailed || uint64_t(m_pEnd - m_pPos) < n) {
      m_bFailed = 1;
      return nullptr;
    }
    const uint8_t* p = m_pPos;
    m_pPos += n;
    return p;
  }

  const uint8_t* m_pPos;
  const uint8_t* m_pEnd;
  int m_bFailed;
};

// 1 when the text is "NULL" in any mix of cases: the format's word for none.
int IsNullText(const DefText& text);
// Copies the text into dst of dstSize bytes (at least 1) with its zero,
// cutting what does not fit; answers the number of characters copied.
uint32_t CopyDefText(const DefText& text, char* dst, uint32_t dstSize);
