/*
 * Serialises map records field by field and hands each body with its key to ResFileWriter, which
 * builds the table. The shorthands only fill a Record, giving the shared fields a to e the meaning
 * of their kind; fields they leave alone stay 0.
 */
#include "support/map_info_writer.h"

#include <utility>

#include "support/res_writer.h"

namespace map_info_writer {

std::string RecordBytes(const Record& r) {
  std::string s;
  for (int32_t v : {r.a, r.b, r.c, r.d}) s += Le32(uint32_t(v));
  s.push_back(char(r.kind));
  s += Le32(uint32_t(r.e));
  // The stored count can differ from the ids that follow, which lets a test write a record that
  // contradicts itself.
  s += Le32(uint32_t(r.hasStoredCount ? r.storedCount : int32_t(r.ids.size())));
  for (int32_t id : r.ids) s += Le32(uint32_t(id));
  // Cuts from the end, down to an empty body at the least: two ids make 33 bytes, and a cutBytes
  // of 5 leaves 28.
  s.resize(r.cutBytes < s.size() ? s.size() - r.cutBytes : 0);
  return s;
}

std::string TableBytes(const std::vector<Record>& records) {
  ResFileWriter w;
  for (const Record& r : records) w.Add(r.key, RecordBytes(r));
  return w.Build();
}

Record SpawnArea(uint32_t key, int32_t col0, int32_t row0, int32_t col1, int32_t row1, std::vector<int32_t> ids) {
  Record r;
  r.key = key;
  r.a = col0;
  r.b = row0;
  r.c = col1;
  r.d = row1;
  r.kind = 0;
  r.ids = std::move(ids);
  return r;
}

Record BossArea(uint32_t key, int32_t col0, int32_t row0, int32_t col1, int32_t row1, int32_t bosses,
                std::vector<int32_t> ids) {
  Record r = SpawnArea(key, col0, row0, col1, row1, std::move(ids));
  r.kind = 6;
  r.e = bosses;
  return r;
}

Record StartPos(uint32_t key, int32_t x, int32_t z, int32_t index) {
  Record r;
  r.key = key;
  r.a = x;
  r.b = z;
  r.kind = 1;
  r.e = index;
  return r;
}

Record Portal(uint32_t key, int32_t x, int32_t z, int32_t destX, int32_t destZ, int32_t destMap,
              std::vector<int32_t> ids) {
  Record r;
  r.key = key;
  r.a = x;
  r.b = z;
  r.c = destX;
  r.d = destZ;
  r.kind = 3;
  r.e = destMap;
  r.ids = std::move(ids);
  return r;
}

Record DefList(uint32_t key, uint8_t kind, std::vector<int32_t> ids) {
  Record r;
  r.key = key;
  r.kind = kind;
  r.ids = std::move(ids);
  return r;
}

}  // namespace map_info_writer
