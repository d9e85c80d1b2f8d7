// Text records inside the bodies of keyed resource files.
//
// A localised record holds one text per market edition, variant i for
// nation code i, each as a 32-bit little-endian byte count (terminating zero
// included) followed by the bytes in the edition's code page. A
// single-variant record is one such count and its bytes.
#pragma once

#include <cstdint>

inline constexpr int TEXT_VARIANT_COUNT = 5;
inline constexpr int TEXT_SINGLE_VARIANT_COUNT = 1;
// The largest text a variant may hold, terminator included.
inline constexpr uint32_t MAX_TEXT_VARIANT_LEN = 4096;

enum TextRecordResult : int {
  TEXT_RECORD_OK = 0,
  TEXT_RECORD_TOO_LONG = 1,  // the kept variant is over MAX_TEXT_VARIANT_LEN
  TEXT_RECORD_DAMAGED = 2,   // the record runs past the end of the file
};

struct TextVariant {
  const char* pszBytes;  // into the file image; null when no variant was kept
  uint32_t iLength;      // the stored byte count
  // Bytes a zero-terminated copy takes: the count itself when the text ends
  // with its zero, one more when a damaged text lacks it.
  uint32_t iCopySize;
};

// Finds variant `keep` of a record of `variantCount` variants that starts at
// pos, reading nothing at or past end; the variants before it are stepped
// over by their counts. A keep outside 0 .. variantCount - 1 keeps nothing.
TextRecordResult ReadTextVariant(const uint8_t* pos, const uint8_t* end, int variantCount, int keep, TextVariant* out);

// Copies a variant into dst (at least iCopySize bytes) with its zero.
void CopyTextVariant(const TextVariant& variant, char* dst);

// ASCII-only case-insensitive comparisons: code-page bytes above 0x7F are
// compared as they are.
int TextEqualNoCase(const char* a, const char* b);
int TextPrefixNoCase(const char* prefix, int prefixLen, const char* text);
