/*
 * Keeps the boss entries in one vector per zone, filled by Load through Add and handed out by
 * reference through GetZone. Load clears the lists before it opens the file, so a failed open
 * leaves them empty.
 */
#include "core/defs/boss_mob_list.h"

#include <memory>
#include <new>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"

BossMobList g_bossMobList;

void BossMobList::Clear() {
  for (std::vector<BossMobEntry>& zone : m_zones) zone.clear();
}

int BossMobList::Add(uint32_t defId, uint32_t zone) {
  if (zone >= uint32_t(BOSS_ZONE_COUNT)) return 0;
  m_zones[zone].push_back(BossMobEntry{defId, zone});
  return 1;
}

const std::vector<BossMobEntry>& BossMobList::GetZone(int zone) const {
  // Static, so the reference answered for a bad zone outlives the call.
  static const std::vector<BossMobEntry> kNone;
  return (zone >= 0 && zone < BOSS_ZONE_COUNT) ? m_zones[zone] : kNone;
}

int BossMobList::Load(const char* baseName) {
  Clear();
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;
  for (uint32_t i = 0; i < file->GetCount(); ++i) {
    const uint8_t* body = file->LocateMemByIndex(i);
    BCDefRecordReader r(body, file->GetCursorEnd());
    uint32_t defId = r.ReadU32();
    uint32_t zone = r.ReadU32();
    // The reader takes a null body and answers zeros, so testing after both reads is enough.
    if (body == nullptr || r.Failed()) {
      WriteErrorLog("BossMobList::Load Damaged Record[%s,%u]", baseName, i);
      continue;
    }
    Add(defId, zone);
  }
  return 1;
}
