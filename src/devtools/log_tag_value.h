// Reads one tagged number out of a server log line. Log lines carry their
// values as ",Tag[number]" fields; the chat command that decodes an item
// log line and the developer log tools read them through this.
#pragma once

#include <cstdint>

// The decimal number between the "[" of the first ",tag[" in the line and
// the next "]"; 0 when the tag is not there or the "]" is missing. A number
// beyond the 64-bit range gives the nearest 64-bit limit.
int64_t ParseLogTagValue(const char* line, const char* tag);
