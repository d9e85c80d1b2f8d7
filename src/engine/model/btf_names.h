// Names in models: heap strings, frame/link/container/bone names lower-cased
// (A to Z only) and compared without regard to case.
#pragma once

#include <cstdint>

// A new[] copy of the stored bytes up to the first NUL (at most len bytes),
// terminated; lower-cased when lower is set. Null for len 0.
char* BTFCopyStoredName(const uint8_t* bytes, uint32_t len, bool lower);
// A new[] copy of a terminated name, or null for null.
char* BTFDupName(const char* name);
// 1 when both names are set and equal without regard to ASCII case.
int BTFNameEquals(const char* a, const char* b);
