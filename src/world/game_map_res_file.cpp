/*
 * Reads one map's records in two steps over a shared reader. ReadHead locates a record and leaves
 * the reader just behind the kind byte; ReadTail goes on from there, so it must follow a
 * successful ReadHead of the same record. Callers can thus look at the kind first and skip the
 * tail.
 */
#include "world/game_map_res_file.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/files/file_access.h"

int GameMapResFile::Open(const char* mapName) {
  m_file.Close();
  char path[MAX_FILE_NAME_LEN];
  const int n = std::snprintf(path, sizeof path, "%s%s", MAP_INFO_FOLDER, mapName ? mapName : "");
  // snprintf returns the length it wanted, so a result of the buffer size or more means a cut
  // path, which must not be opened.
  if (n <= 0 || size_t(n) >= sizeof path) return 0;
  return m_file.OpenRes(path);
}

int GameMapResFile::ReadHead(uint32_t index, MapInfoRecord* out) {
  *out = MapInfoRecord{};
  m_reader.Clear();
  if (index >= m_file.GetCount()) return 0;
  out->uKey = m_file.GetKey(index);
  const uint8_t* body = m_file.LocateMemByKey(out->uKey);
  if (body == nullptr) return 0;
  m_reader.Init(body, int(m_file.GetCursorEnd() - body));
  m_reader.ReadU32(&out->iA);
  m_reader.ReadU32(&out->iB);
  m_reader.ReadU32(&out->iC);
  m_reader.ReadU32(&out->iD);
  m_reader.ReadU8(&out->byKind);
  if (m_reader.m_bError) {
    WriteErrorLog("GameMapResFile::ReadHead Short Record[%d]", int(out->uKey));
    return 0;
  }
  return 1;
}

int GameMapResFile::ReadTail(MapInfoRecord* out) {
  int32_t count = 0;
  m_reader.ReadU32(&out->iE);
  m_reader.ReadU32(&count);
  if (m_reader.m_bError) {
    WriteErrorLog("GameMapResFile::ReadTail Short Record[%d]", int(out->uKey));
    return 0;
  }
  // Whole ids only: 10 bytes left hold 2, so a count of 5 is cut to 2 and a count of -1 becomes 0.
  const int held = m_reader.Left() / 4;
  if (count < 0 || count > held) {
    WriteErrorLog("GameMapResFile::ReadTail Id Count Error[%d][%d,%d]", int(out->uKey), count, held);
    count = count < 0 ? 0 : held;
  } else if (m_reader.Left() != count * 4) {
    // The ids end before the record does: the count or the record is off.
    WriteErrorLog("GameMapResFile::ReadTail Trailing Bytes[%d][%d]", int(out->uKey), m_reader.Left() - count * 4);
  }
  out->ids.resize(size_t(count));
  for (int32_t& id : out->ids) m_reader.ReadU32(&id);
  return 1;
}
