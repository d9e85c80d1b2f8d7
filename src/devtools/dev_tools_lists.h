// Developer printouts of two lists: the server's animation list and a list
// of items with counts.
#pragma once

#include <cstdint>

// The server's animation list: a 32-bit count, then that many records of
// a zero-terminated name in a 32-byte field, three one-byte values and one
// unused byte.
inline constexpr const char* SERVER_ANI_FILE = ".\\anikey\\SRVANI.LST";
inline constexpr int SERVER_ANI_RECORD_SIZE = 36;
inline constexpr int SERVER_ANI_NAME_SIZE = 32;

// Prints "PrintOutServerAniFile Begin", one "Srv Ani[name][a,b,c][index]"
// per record and "PrintOutServerAniFile End[printed]". A file that cannot
// be read or whose count it cannot hold is logged and prints no record;
// the answer is then 0, else 1.
int PrintOutServerAniFile();

struct DevItemCount {
  int32_t iDefId;
  int32_t iCount;
};

// Prints "name,count" with the count word for every entry up to the one
// with id 0. An id without a named definition shows its number instead.
// The definition database must be open. Answers the entries printed.
int PrintItemCountList(const DevItemCount* list);
