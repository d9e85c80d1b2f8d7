/*
 * Loads map object files into vectors, changes the lists in memory and writes the result under
 * another name, so the sources stay as they were. LoadMapObjectFile and SaveMapObjectFile mirror
 * each other field by field, so a change to a record's layout has to be made in the readers, the
 * writers and the record size constants together. Each conversion answers 0 before writing
 * anything when one of its inputs fails to load.
 */
#include "devtools/dev_tools_map.h"

#include <algorithm>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/util/mem_reader.h"

namespace {
// Reads a count and that many records; a count the image cannot hold fails.
template <typename Record, typename ReadOne>
bool ReadList(CMemReader& reader, int recordSize, std::vector<Record>* out, ReadOne readOne) {
  int32_t count = 0;
  if (!reader.ReadU32(&count)) return false;
  if (count <= 0) return true;
  // Checked before the resize, so a damaged count cannot ask for a huge allocation. The product
  // needs 64 bits: 100000000 records of 24 bytes already exceed a 32-bit int.
  if (int64_t(count) * recordSize > int64_t(reader.m_iSize) - reader.m_iPosition) return false;
  out->resize(size_t(count));
  for (Record& record : *out) readOne(reader, record);
  return !reader.m_bError;
}

// The order of the reads is the file layout: six values of 4 bytes make the 24 of
// MAP_OBJECT_PROP_RECORD_SIZE, which ReadList uses for its size check.
void ReadProp(CMemReader& reader, DevMapProp& prop) {
  reader.ReadU32(&prop.iDefId);
  reader.ReadU32(&prop.fX);
  reader.ReadU32(&prop.fY);
  reader.ReadU32(&prop.fZ);
  reader.ReadU32(&prop.fAngle);
  reader.ReadU32(&prop.fScale);
}

void ReadUnit(CMemReader& reader, DevMapUnit& unit) {
  reader.ReadU32(&unit.iDefId);
  reader.ReadU32(&unit.fX);
  reader.ReadU32(&unit.fY);
  reader.ReadU32(&unit.fZ);
  reader.ReadU32(&unit.fExtra);
}

// Shifting writes the lowest byte first on any host: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, uint32_t(v)); }
// The float's bits are copied, not its value converted: 1.0 is 0x3F800000 and goes out as 00 00 80
// 3F.
void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  PutU32(out, bits);
}

// The count comes before the records, as ReadList expects it, and is written even for an empty
// list.
void PutUnits(std::vector<uint8_t>& out, const std::vector<DevMapUnit>& units) {
  PutI32(out, int32_t(units.size()));
  for (const DevMapUnit& u : units) {
    PutI32(out, u.iDefId);
    PutF32(out, u.fX);
    PutF32(out, u.fY);
    PutF32(out, u.fZ);
    PutF32(out, u.fExtra);
  }
}

bool IsAddedKnightLandProp(int32_t id) {
  return std::find(std::begin(KNIGHT_LAND_ADDED_PROP_IDS), std::end(KNIGHT_LAND_ADDED_PROP_IDS), id) !=
         std::end(KNIGHT_LAND_ADDED_PROP_IDS);
}

// Matching records are added at the end in their source order. They are not compared with those
// already in the target, so one present in both files appears twice.
template <typename Record>
void AppendAdded(std::vector<Record>& to, const std::vector<Record>& from) {
  for (const Record& r : from)
    if (IsAddedKnightLandProp(r.iDefId)) to.push_back(r);
}

bool LoadBoth(const char* first, const char* second, DevMapObjectFile* a, DevMapObjectFile* b) {
  return LoadMapObjectFile(first, a) && LoadMapObjectFile(second, b);
}
}  // namespace

int LoadMapObjectFile(const char* path, DevMapObjectFile* out) {
  *out = DevMapObjectFile{};
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(path, &size);
  if (image == nullptr) {
    WriteErrorLog("LoadMapObjectFile Open Error[%s]", path);
    return 0;
  }
  CMemReader reader;
  reader.Init(image, int(size));
  // The chain of && keeps the reads in file order and stops at the first failure. Bytes after the
  // monster list are ignored.
  bool ok = reader.ReadU32(&out->iVersion) && ReadList(reader, MAP_OBJECT_PROP_RECORD_SIZE, &out->props, ReadProp) &&
            ReadList(reader, MAP_OBJECT_UNIT_RECORD_SIZE, &out->npcs, ReadUnit) &&
            ReadList(reader, MAP_OBJECT_UNIT_RECORD_SIZE, &out->monsters, ReadUnit);
  delete[] image;
  if (!ok) {
    WriteErrorLog("LoadMapObjectFile Size Error[%s]", path);
    *out = DevMapObjectFile{};
    return 0;
  }
  return 1;
}

int SaveMapObjectFile(const char* path, const DevMapObjectFile& file) {
  std::vector<uint8_t> out;
  // The 16 bytes are the version and the three counts.
  out.reserve(16 + file.props.size() * MAP_OBJECT_PROP_RECORD_SIZE +
              (file.npcs.size() + file.monsters.size()) * MAP_OBJECT_UNIT_RECORD_SIZE);
  PutI32(out, file.iVersion);
  PutI32(out, int32_t(file.props.size()));
  for (const DevMapProp& p : file.props) {
    PutI32(out, p.iDefId);
    PutF32(out, p.fX);
    PutF32(out, p.fY);
    PutF32(out, p.fZ);
    PutF32(out, p.fAngle);
    PutF32(out, p.fScale);
  }
  PutUnits(out, file.npcs);
  PutUnits(out, file.monsters);
  // The file is created only once the whole image stands in memory, so it goes out in a single
  // write.
  HANDLE h = FileCreateWrite(path, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    WriteErrorLog("SaveMapObjectFile Create Error[%s]", path);
    return 0;
  }
  int written = FileWriteBytes(h, out.data(), uint32_t(out.size()));
  // Closed even after a failed write, so the handle is given back; a failed close counts as a
  // failed save too.
  int closed = FileClose(h);
  if (!written || !closed) {
    WriteErrorLog("SaveMapObjectFile Write Error[%s]", path);
    return 0;
  }
  return 1;
}

int MergeKnightLandAddedProps() {
  DevMapObjectFile first, second;
  if (!LoadBoth(KNIGHT_LAND_FIRST_FILE, KNIGHT_LAND_SECOND_FILE, &first, &second)) return 0;
  AppendAdded(first.props, second.props);
  AppendAdded(first.npcs, second.npcs);
  AppendAdded(first.monsters, second.monsters);
  // The output also carries the first file's version, since only the lists were extended.
  return SaveMapObjectFile(KNIGHT_LAND_OUT_FILE, first);
}

int MergeKnightLandPropList() {
  DevMapObjectFile first, second;
  if (!LoadBoth(KNIGHT_LAND_FIRST_FILE, KNIGHT_LAND_SECOND_FILE, &first, &second)) return 0;
  first.props = std::move(second.props);
  return SaveMapObjectFile(KNIGHT_LAND_OUT_FILE, first);
}

int JoinSinjungMapObjects() {
  DevMapObjectFile props, units;
  if (!LoadBoth(SINJUNG_PROP_SOURCE_FILE, SINJUNG_UNIT_SOURCE_FILE, &props, &units)) return 0;
  // Only the two unit lists move over; the version and the props remain those of the prop source.
  props.npcs = std::move(units.npcs);
  props.monsters = std::move(units.monsters);
  return SaveMapObjectFile(SINJUNG_JOINED_FILE, props);
}

int CutSinjungGridMonsters() {
  DevMapObjectFile grid;
  if (!LoadMapObjectFile(SINJUNG_GRID_FILE, &grid)) return 0;
  // The tile is the position over 128 truncated toward zero; comparing the
  // quotient itself gives the same answer without converting a float that
  // may be out of the integer range.
  std::erase_if(grid.monsters, [](const DevMapUnit& m) {
    // The smallest x kept is 170 * 128 = 21760. For z, 18687 is still in tile 145 and stays, while
    // 18688 begins tile 146 and goes. A position that is not a number fails its comparison, so
    // that monster is dropped.
    float tileX = m.fX / MAP_TILE_SIZE;
    float tileZ = m.fZ / MAP_TILE_SIZE;
    bool keep = tileX >= float(SINJUNG_CUT_MIN_TILE_X) && tileZ < float(SINJUNG_CUT_MAX_TILE_Z + 1);
    return !keep;
  });
  return SaveMapObjectFile(SINJUNG_GRID_OUT_FILE, grid);
}
