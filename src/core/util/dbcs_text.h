// Text functions on zero-terminated strings in the edition's code page.
// Those marked "double-byte aware" treat a lead byte (as the platform's
// code-page rules report it) and the byte after it as one character, so a
// trail byte that looks like an ASCII letter or sign is never touched.
#pragma once

inline constexpr int MAX_FIND_PATTERN_LEN = 1024;

// Byte index of the (n + 1)-th occurrence of the byte ch (n from 0), or -1.
// Bytes are compared one by one.
int FindNthChar(const char* text, char ch, int n);
// Byte index of the last occurrence of ch when the text holds between 1 and
// limit occurrences; -1 when it holds none or more than limit.
int FindCharOccurrence(const char* text, char ch, int limit);
// Copies source into destination (as long as the source) turning A-Z into
// a-z; double-byte aware.
void ToLowerDbcs(const char* source, char* destination);
// Finds pattern in text ignoring ASCII case, moving one byte at a time.
// 1 with the indexes of the match's first and last byte; 0 with both outs 0
// when the pattern is empty or longer than MAX_FIND_PATTERN_LEN, the text is
// empty or shorter than the pattern, or nothing matches.
int FindTextNoCase(const char* text, const char* pattern, int* outFirst, int* outLast);
// buffer := text[start .. end] (end included), terminated. 0 when start is
// negative or above end, end is beyond the text, or the buffer is smaller
// than end - start + 2.
int CopySubstring(char* buffer, int bufferSize, const char* text, int start, int end);
// Replaces every single-byte character from by to; double-byte aware.
// Answers the number replaced, or -1 (nothing changed) when the text is
// longer than maxLength.
int ReplaceCharDbcs(char* text, char from, char to, int maxLength);
// Copies at most size - 1 bytes and terminates; 1, or 0 for a size of 0 or less.
int SafeCopy(char* destination, const char* source, int destinationSize);
// buffer (3 bytes) := the one-byte (count 1) or two-byte (count 2) character
// at position, terminated; any other count, or a position past the text,
// gives an empty buffer. Never reads past the terminator.
void GetCharAt(char* buffer, const char* text, int position, int byteCount);
// Prints "[code][hex][bytes]" for each of the 65,536 two-byte codes to
// standard output (a developer aid for checking a font's coverage).
void DumpCodeTable();
