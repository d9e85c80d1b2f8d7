#include "core/defs/def_record_reader.h"

#include <cstring>

#include "core/text/text_record.h"
#include "platform/system/little_endian.h"

uint32_t DefText::TextLength() const {
  if (pszBytes == nullptr) return 0;
  const void* zero = std::memchr(pszBytes, 0, iLength);
  return zero ? uint32_t(static_cast<const char*>(zero) - pszBytes) : iLength;
}

BCDefRecordReader::BCDefRecordReader(const uint8_t* pos, const uint8_t* end)
    : m_pPos(pos), m_pEnd(end), m_bFailed(pos == nullptr || end == nullptr || end < pos) {
  if (m_bFailed) m_pPos = m_pEnd = nullptr;
}

uint16_t BCDefRecordReader::ReadU16() {
  const uint8_t* p = Take(2);
  return p ? LoadU16(p) : 0;
}

int64_t BCDefRecordReader::ReadI64() {
  uint64_t low = uint32_t(ReadI32());
  uint64_t high = uint32_t(ReadI32());
  return int64_t(low | high << 32);
}

void BCDefRecordReader::Skip(uint32_t n) { Take(n); }

DefText BCDefRecordReader::ReadVariantTexts(int keep) {
  DefText kept;
  for (int v = 0; v < TEXT_VARIANT_COUNT; ++v) {
    DefText text = ReadText();
    if (v == keep) kept = text;
  }
  return m_bFailed ? DefText() : kept;
}

int IsNullText(const DefText& text) {
  // The four letters, then the zero or the end of the field: the text's
  // length without scanning a long field for its zero (definitions hold
  // hundreds of thousands of texts).
  if (text.pszBytes == nullptr || text.iLength < 4) return 0;
  // Setting bit 5 folds exactly the upper-case letters onto the lower ones.
  static const char kLower[4] = {'n', 'u', 'l', 'l'};
  for (int i = 0; i < 4; ++i)
    if ((text.pszBytes[i] | 0x20) != kLower[i]) return 0;
  return text.iLength == 4 || text.pszBytes[4] == 0;
}

uint32_t CopyDefText(const DefText& text, char* dst, uint32_t dstSize) {
  uint32_t n = text.TextLength();
  if (n > dstSize - 1) n = dstSize - 1;
  if (n) std::memcpy(dst, text.pszBytes, n);
  dst[n] = 0;
  return n;
}
