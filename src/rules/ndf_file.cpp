#include "rules/ndf_file.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/system/little_endian.h"
#include "world/map_files.h"

namespace {
// A new array with the records, or null for none; count gets the number
// kept (0 when the array cannot be had).
template <typename Record>
Record* CopyRecords(const std::vector<Record>& from, int* count) {
  *count = 0;
  if (from.empty()) return nullptr;
  Record* to = new (std::nothrow) Record[from.size()];
  if (to == nullptr) return nullptr;
  std::memcpy(to, from.data(), from.size() * sizeof(Record));
  *count = int(from.size());
  return to;
}

// Little-endian words through a small buffer, so that a list costs a few
// writes, not one per field. ok falls to 0 at the first failed write.
class NdfWriter {
 public:
  explicit NdfWriter(HANDLE h) : m_hFile(h) {}
  void Int(int32_t v) { Word(uint32_t(v)); }
  void Float(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Word(bits);
  }
  int Flush() {
    if (m_uUsed > 0 && m_bOk) m_bOk = FileWriteBytes(m_hFile, m_abyBuffer, m_uUsed);
    m_uUsed = 0;
    return m_bOk;
  }

 private:
  void Word(uint32_t v) {
    if (m_uUsed + 4 > sizeof m_abyBuffer) Flush();
    StoreU32(m_abyBuffer + m_uUsed, v);
    m_uUsed += 4;
  }

  HANDLE m_hFile;
  uint8_t m_abyBuffer[4096];
  uint32_t m_uUsed = 0;
  int m_bOk = 1;
};

void PutRecord(NdfWriter& w, const MapPropRecord& p) {
  w.Int(p.iDefId);
  w.Float(p.fX);
  w.Float(p.fY);
  w.Float(p.fZ);
  w.Float(p.fAngle);
  w.Float(p.fScale);
}
void PutRecord(NdfWriter& w, const MapNpcRecord& n) {
  w.Int(n.iDefId);
  w.Float(n.fX);
  w.Float(n.fY);
  w.Float(n.fZ);
  w.Float(n.fAngle);
}
void PutRecord(NdfWriter& w, const MapMonsterRecord& m) {
  w.Int(m.iDefId);
  w.Float(m.fX);
  w.Float(m.fY);
  w.Float(m.fZ);
  w.Int(m.iUnused);
}

// The count and, when it is positive, its records; 0 for a positive count
// without records.
template <typename Record>
int PutList(NdfWriter& w, int count, const Record* records) {
  w.Int(count);
  if (count <= 0) return 1;
  if (records == nullptr) return 0;
  for (int i = 0; i < count; ++i) PutRecord(w, records[i]);
  return 1;
}
}  // namespace

int NdfFile::Load(const char* path) {
  Free();
  m_hFile = FileOpenRead(path, nullptr);
  if (m_hFile == INVALID_HANDLE_VALUE) return 0;
  const uint32_t size = FileGetSize(m_hFile);
  uint8_t* image = size == 0xFFFFFFFFu ? nullptr : new (std::nothrow) uint8_t[size ? size : 1];
  const int read = image != nullptr && FileReadBytes(m_hFile, image, size);
  FileClose(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;

  MapObjectFile objects;
  int whole = read && ParseObjectFile(image, size, 0, &objects);
  delete[] image;
  m_iVersion = objects.iVersion;
  m_pProps = CopyRecords(objects.props, &m_iPropCount);
  m_pNpcs = CopyRecords(objects.npcs, &m_iNpcCount);
  m_pMonsters = CopyRecords(objects.monsters, &m_iMonsterCount);
  if (size_t(m_iPropCount) != objects.props.size() || size_t(m_iNpcCount) != objects.npcs.size() ||
      size_t(m_iMonsterCount) != objects.monsters.size())
    whole = 0;
  if (!whole) {
    WriteErrorLog("NdfFile::Load Damaged File[%s]", path);
    return 0;
  }
  // A negative count reads as an empty list, as the format allows, but no
  // map writer makes one: the file is damaged there, and says so.
  if (objects.iNegativeCounts) WriteErrorLog("NdfFile::Load Negative Counts[%d][%s]", objects.iNegativeCounts, path);
  return 1;
}

void NdfFile::Free() {
  delete[] m_pProps;
  delete[] m_pNpcs;
  delete[] m_pMonsters;
  m_pProps = nullptr;
  m_pNpcs = nullptr;
  m_pMonsters = nullptr;
  m_iPropCount = m_iNpcCount = m_iMonsterCount = 0;
  m_hFile = INVALID_HANDLE_VALUE;
}

int SaveNdfFile(const char* path, int propCount, const MapPropRecord* props, int npcCount, const MapNpcRecord* npcs,
                int monsterCount, const MapMonsterRecord* monsters) {
  HANDLE h = FileCreateWrite(path, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    WriteErrorLog("SaveNdfFile Create Error[%s]", path);
    return 0;
  }
  NdfWriter w(h);
  w.Int(OBJECT_FILE_VERSION);
  const int complete = PutList(w, propCount, props) && PutList(w, npcCount, npcs) && PutList(w, monsterCount, monsters);
  const int written = w.Flush();
  const int closed = FileClose(h);
  if (!complete) {
    WriteErrorLog("SaveNdfFile Null Records[%s]", path);
    return 0;
  }
  if (!written || !closed) {
    WriteErrorLog("SaveNdfFile Write Error[%s]", path);
    return 0;
  }
  return 1;
}
