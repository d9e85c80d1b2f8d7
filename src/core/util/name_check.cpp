/*
 * Walks a name from the left, taking a lead byte and its trail byte as one character, and stops at
 * the first one refused.
 */
#include "core/util/name_check.h"

#include <cstring>

#include "platform/text/code_page.h"

namespace {
int IsRefusedSingleByte(unsigned char b) {
  if (b <= 0x20 || b >= 0x7F) return 1;
  return std::strchr("',.|\\:*?\"<>#", b) != nullptr ? 1 : 0;
}

// Answers 0 so that the caller can return the refusal in one statement.
int Refuse(int index, int kind, int* outLength, int* outErrorKind) {
  if (outLength) *outLength = index;
  if (outErrorKind) *outErrorKind = kind;
  return 0;
}
}  // namespace

int CheckNameCharacters(const char* name, int* outLength, int* outErrorKind, int maxLength) {
  if (name == nullptr || name[0] == 0) {
    if (outErrorKind) *outErrorKind = NAME_ERROR_EMPTY;
    return 0;
  }
  int i = 0;
  while (i < maxLength && name[i] != 0) {
    unsigned char b = (unsigned char)name[i];
    // Lead bytes must be tested first, because the single-byte rule refuses everything from 0x7F
    // up.
    if (PlatIsLeadByte(b)) {
      unsigned char t = (unsigned char)name[i + 1];
      // A lead byte cut off by the terminator is no character; stepping over
      // it would walk past the end of the name.
      if (t == 0) return Refuse(i, NAME_ERROR_BAD_CHAR, outLength, outErrorKind);
      // "A" followed by A1 A1 is refused here with index 1, the position of the lead byte.
      if ((b == 0xA4 && t == 0xD4) || (b == 0xA1 && t == 0xA1))
        return Refuse(i, NAME_ERROR_BLANK_WIDE, outLength, outErrorKind);
      i += 2;
      continue;
    }
    if (IsRefusedSingleByte(b)) return Refuse(i, NAME_ERROR_BAD_CHAR, outLength, outErrorKind);
    ++i;
  }
  return 1;
}
