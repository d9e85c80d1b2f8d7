// Writes the SOUND definition file (a keyed resource file) for fixtures.
// Each record body, after the leading word: u8 flag, u32 name length n
// (terminator included), n bytes of name ending in a zero byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundDefRecord {
  uint32_t id;
  uint8_t flag;
  std::string name;  // written with its terminator
};

// The body of one record.
std::string SoundDefBody(uint8_t flag, const std::string& name);
// The whole file, records in the order given.
std::string SoundDefFile(const std::vector<SoundDefRecord>& records);
