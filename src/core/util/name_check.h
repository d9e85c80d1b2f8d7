// The character rule for names that players type (character names).
#pragma once

// Why a name was refused.
enum : int {
  NAME_ERROR_EMPTY = 0,       // nothing typed
  NAME_ERROR_BAD_CHAR = 1,    // a control, space, non-ASCII single byte or one of ' , . | \ : * ? " < > #
  NAME_ERROR_BLANK_WIDE = 2,  // a double-byte blank (the Hangul filler or the full-width space)
};

// 1 when every character of name within the first maxLength bytes is
// allowed, else 0 with *outErrorKind set (either out may be null) and, for a
// refused character, *outLength := its byte index. On success the outs are
// left unchanged.
int CheckNameCharacters(const char* name, int* outLength, int* outErrorKind, int maxLength);
