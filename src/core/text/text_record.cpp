/*
 * Walks the counted text variants of a record without copying them: ReadTextVariant gives back a
 * pointer into the file image, so that image must outlive the TextVariant until CopyTextVariant
 * has made a terminated copy.
 */
#include "core/text/text_record.h"

#include <cstring>

#include "platform/system/little_endian.h"

namespace {
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

TextRecordResult ReadTextVariant(const uint8_t* pos, const uint8_t* end, int variantCount, int keep, TextVariant* out) {
  *out = TextVariant{nullptr, 0, 0};
  if (keep < 0 || keep >= variantCount) return TEXT_RECORD_OK;
  for (int i = 0; i <= keep; ++i) {
    if (end - pos < 4) return TEXT_RECORD_DAMAGED;
    uint32_t len = LoadU32(pos);
    pos += 4;
    // Compares the count with the bytes left instead of computing pos + len, which a huge damaged
    // count could carry past the buffer.
    if (uint64_t(end - pos) < len) return TEXT_RECORD_DAMAGED;
    if (i == keep) {
      const char* bytes = reinterpret_cast<const char*>(pos);
      // An empty variant still needs one byte for its zero; "abc" stored without a zero has length
      // 3 and needs 4.
      uint32_t copySize = (len > 0 && bytes[len - 1] == 0) ? len : len + 1;
      if (copySize > MAX_TEXT_VARIANT_LEN) return TEXT_RECORD_TOO_LONG;
      *out = TextVariant{bytes, len, copySize};
      return TEXT_RECORD_OK;
    }
    pos += len;
  }
  return TEXT_RECORD_OK;
}

void CopyTextVariant(const TextVariant& variant, char* dst) {
  if (variant.iLength) std::memcpy(dst, variant.pszBytes, variant.iLength);
  dst[variant.iCopySize - 1] = 0;
}

int TextEqualNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return 0;
    if (*a == 0) return 1;
  }
}

int TextPrefixNoCase(const char* prefix, int prefixLen, const char* text) {
  for (int i = 0; i < prefixLen; ++i) {
    if (text[i] == 0 || AsciiLower(prefix[i]) != AsciiLower(text[i])) return 0;
  }
  return 1;
}
