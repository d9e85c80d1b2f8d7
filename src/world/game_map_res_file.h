// The map information table: a keyed resource file per map (".\MAP\" + map
// name, extension "RES") whose records list spawn and boss areas, start
// positions, portals and the definitions the map needs. Behind the leading
// word every record holds
//   i32 A, i32 B, i32 C, i32 D, u8 kind, i32 E, i32 N, N x i32 ids
// and the meaning of A .. E follows the kind (MapInfoKind).
//
// Records are located one by one through the key index, so a reader that
// stops early in one record never disturbs the next; every read stays
// inside the record located, and the id count is bounded by the ids the
// record really holds.
#pragma once

#include <cstdint>
#include <vector>

#include "core/files/res_file.h"
#include "core/util/mem_reader.h"

enum MapInfoKind : uint8_t {
  MAP_INFO_SPAWN_AREA = 0,  // A .. D a tile rectangle; ids the creatures
  MAP_INFO_START_POS = 1,   // A, B the position; E the start index
  MAP_INFO_UNUSED = 2,
  MAP_INFO_PORTAL = 3,     // A, B the portal prop; C, D the destination; E its map
  MAP_INFO_KEEP_DEFS = 4,  // ids kept loaded for the front end
  MAP_INFO_PRELOAD_DEFS = 5,
  MAP_INFO_BOSS_AREA = 6,  // as a spawn area; E the number of bosses
};

inline constexpr const char* MAP_INFO_FOLDER = ".\\MAP\\";
inline constexpr int MAP_INFO_HEAD_SIZE = 17;  // A, B, C, D and the kind

struct MapInfoRecord {
  uint32_t uKey = 0;
  int32_t iA = 0, iB = 0, iC = 0, iD = 0;
  uint8_t byKind = 0;
  int32_t iE = 0;
  std::vector<int32_t> ids;
};

class GameMapResFile {
 public:
  // Opens the table of a map; 0 when it is missing, damaged or its name
  // does not fit a path.
  int Open(const char* mapName);
  void Close() { m_file.Close(); }
  uint32_t GetCount() const { return m_file.GetCount(); }

  // Locates record index by its key and reads A, B, C, D and the kind; 0
  // (logged) for a record too short to hold them.
  int ReadHead(uint32_t index, MapInfoRecord* out);
  // Then E, N and the ids. A record that ends before E and N is short (0,
  // logged); a count below 0 is none, and a count above the ids the record
  // holds is cut to them (logged).
  int ReadTail(MapInfoRecord* out);

  // Prints every record of a table (a developer routine, kept with the
  // developer tools); 1, or 0 when the table cannot be opened.
  static int PrintInfoLoad(const char* tableName);

 private:
  BCResFile m_file;
  CMemReader m_reader;
};
