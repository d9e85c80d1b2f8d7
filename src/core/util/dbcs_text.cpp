/*
 * Searches, copies and edits zero-terminated byte strings, mostly in one forward pass. Only
 * ToLowerDbcs and ReplaceCharDbcs ask the platform about lead bytes, so their answers depend on
 * its code page; the searches work on single bytes. Null text is turned away before it is read.
 */
#include "core/util/dbcs_text.h"

#include <cstdio>
#include <cstring>

#include "platform/text/code_page.h"

namespace {
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

int FindNthChar(const char* text, char ch, int n) {
  if (text == nullptr || n < 0) return -1;
  int seen = 0;
  for (int i = 0; text[i] != 0; ++i) {
    if (text[i] == ch) {
      if (seen == n) return i;
      ++seen;
    }
  }
  return -1;
}

int FindCharOccurrence(const char* text, char ch, int limit) {
  if (text == nullptr) return -1;
  int count = 0;
  int last = -1;
  for (int i = 0; text[i] != 0; ++i) {
    if (text[i] == ch) {
      ++count;
      last = i;
    }
  }
  // For '.' in "a.b.c" a limit of 2 gives index 3, the last one, while a limit of 1 gives -1.
  if (count < 1 || count > limit) return -1;
  return last;
}

void ToLowerDbcs(const char* source, char* destination) {
  if (source == nullptr || destination == nullptr) return;
  int i = 0;
  while (source[i] != 0) {
    // A lead byte directly before the terminator is treated as a single byte; stepping by two
    // there would jump over the terminator and read on past the string.
    if (PlatIsLeadByte((unsigned char)source[i]) && source[i + 1] != 0) {
      destination[i] = source[i];
      destination[i + 1] = source[i + 1];
      i += 2;
    } else {
      destination[i] = AsciiLower(source[i]);
      ++i;
    }
  }
  destination[i] = 0;
}

int FindTextNoCase(const char* text, const char* pattern, int* outFirst, int* outLast) {
  if (outFirst) *outFirst = 0;
  if (outLast) *outLast = 0;
  if (text == nullptr || pattern == nullptr) return 0;
  int patLen = int(std::strlen(pattern));
  int textLen = int(std::strlen(text));
  if (patLen == 0 || patLen > MAX_FIND_PATTERN_LEN || textLen == 0 || textLen < patLen) return 0;
  for (int i = 0; i + patLen <= textLen; ++i) {
    int k = 0;
    while (k < patLen && AsciiLower(text[i + k]) == AsciiLower(pattern[k])) ++k;
    if (k == patLen) {
      if (outFirst) *outFirst = i;
      // The last index is inclusive: "abc" found in "xxabc" gives 2 and 4.
      if (outLast) *outLast = i + patLen - 1;
      return 1;
    }
  }
  return 0;
}

int CopySubstring(char* buffer, int bufferSize, const char* text, int start, int end) {
  if (buffer == nullptr || text == nullptr) return 0;
  int len = int(std::strlen(text));
  // The 2 covers the inclusive end and the terminator: start 2 and end 4 copy three bytes and need
  // four. An end equal to the length passes, and the text's own zero is then copied as the last
  // byte.
  if (end > len || start < 0 || start > end || bufferSize < end - start + 2) return 0;
  int n = end - start + 1;
  std::memcpy(buffer, text + start, size_t(n));
  buffer[n] = 0;
  return 1;
}

int ReplaceCharDbcs(char* text, char from, char to, int maxLength) {
  if (text == nullptr) return 0;
  if (int(std::strlen(text)) > maxLength) return -1;
  int replaced = 0;
  int i = 0;
  while (text[i] != 0) {
    if (PlatIsLeadByte((unsigned char)text[i]) && text[i + 1] != 0) {
      i += 2;
      continue;
    }
    if (text[i] == from) {
      text[i] = to;
      ++replaced;
    }
    ++i;
  }
  return replaced;
}

int SafeCopy(char* destination, const char* source, int destinationSize) {
  if (destinationSize <= 0 || destination == nullptr) return 0;
  if (source == nullptr) source = "";
  int n = 0;
  while (n < destinationSize - 1 && source[n] != 0) {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = 0;
  return 1;
}

void GetCharAt(char* buffer, const char* text, int position, int byteCount) {
  if (buffer == nullptr) return;
  buffer[0] = 0;
  if (text == nullptr || position < 0 || (byteCount != 1 && byteCount != 2)) return;
  // A position equal to the length passes this check and leaves the buffer empty, because the loop
  // stops at once on the terminator.
  if (position > int(std::strlen(text))) return;
  int n = 0;
  while (n < byteCount && text[position + n] != 0) {
    buffer[n] = text[position + n];
    ++n;
  }
  buffer[n] = 0;
}

void DumpCodeTable() {
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      int code = lead * 256 + trail;
      char bytes[3];
      // Codes below 256 are written as one byte; a leading zero byte would end the string before
      // the character.
      if (lead == 0) {
        bytes[0] = char(trail);
        bytes[1] = 0;
      } else {
        bytes[0] = char(lead);
        bytes[1] = char(trail);
        bytes[2] = 0;
      }
      std::printf("[%d][%4x][%s]\n", code, code, bytes);
    }
  }
  std::fflush(stdout);
}
