// Writes the structure blocks of the player's update from their wire table:
// the castle block (zone 31) and the six-entry block (zone 35).
//   castle:    u8 count, i32 word, count x {u16 server id, u16 unit id,
//              i32 value, u8 extra flag, 17 bytes when the flag is set}
//   six-entry: u8 count, count x {u16 server id, u16 value A, u8 value B,
//              u8 extra flag, 17 bytes when the flag is set}, u8 byte
// The count byte is written as given, so a test may claim more or fewer
// entries than follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace structure_block {

struct CastleEntry {
  uint16_t serverId;
  uint16_t unitId;
  int32_t value;
  bool extra = false;  // 17 bytes follow the flag
};

struct SpecialEntry {
  uint16_t serverId;
  uint16_t valueA;
  uint8_t valueB;
  bool extra = false;
};

std::string Castle(uint8_t count, int32_t word, const std::vector<CastleEntry>& entries);
std::string Castle(int32_t word, const std::vector<CastleEntry>& entries);
std::string Special(uint8_t count, const std::vector<SpecialEntry>& entries, uint8_t last);
std::string Special(const std::vector<SpecialEntry>& entries, uint8_t last = 0);

}  // namespace structure_block
