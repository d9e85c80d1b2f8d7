// Writes map information tables (".\MAP\<map>.RES") for fixtures and the
// sample world, from the table's own record layout: a keyed resource file
// whose records hold, behind the leading word,
//   i32 A, i32 B, i32 C, i32 D, u8 kind, i32 E, i32 N, N x i32 ids
// all little-endian. Kinds: 0 spawn area, 1 start position, 3 portal,
// 4 definitions kept loaded, 5 definitions preloaded, 6 boss area. It
// includes nothing of the client.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace map_info_writer {

struct Record {
  uint32_t key = 0;
  int32_t a = 0, b = 0, c = 0, d = 0;
  uint8_t kind = 0;
  int32_t e = 0;
  std::vector<int32_t> ids;
  // The stored N when set (a count other than the ids written), and a cut
  // of the record's bytes from its end (a short record).
  bool hasStoredCount = false;
  int32_t storedCount = 0;
  uint32_t cutBytes = 0;
};

// One record's body.
std::string RecordBytes(const Record& record);
// The whole table, records in the order given.
std::string TableBytes(const std::vector<Record>& records);

// Shorthands for the kinds.
Record SpawnArea(uint32_t key, int32_t col0, int32_t row0, int32_t col1, int32_t row1, std::vector<int32_t> ids);
Record BossArea(uint32_t key, int32_t col0, int32_t row0, int32_t col1, int32_t row1, int32_t bosses,
                std::vector<int32_t> ids);
Record StartPos(uint32_t key, int32_t x, int32_t z, int32_t index);
Record Portal(uint32_t key, int32_t x, int32_t z, int32_t destX, int32_t destZ, int32_t destMap,
              std::vector<int32_t> ids);
Record DefList(uint32_t key, uint8_t kind, std::vector<int32_t> ids);

}  // namespace map_info_writer
