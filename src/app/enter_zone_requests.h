// The requests that enter a zone, one for each way of arriving. Every one
// carries the character's name first; strings go as an 8-bit length that
// counts the zero byte, then the bytes with that zero byte.
#pragma once

#include <cstdint>

// Message 12.
int SendEnterZone(const char* characterName);
// Message 183: the name, the zone's name text, the zone.
int SendEnterZoneByName(const char* characterName, const char* zoneName, uint32_t zone);
// Message 304, the same body.
int SendEnterZoneByName2(const char* characterName, const char* zoneName, uint32_t zone);
// Message 428: the name, a, c * 256 + b, d.
int SendEnterZoneAt(const char* characterName, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
// Message 527: the name, the value and two zero words.
int SendEnterZoneWithValue(const char* characterName, uint32_t value);
