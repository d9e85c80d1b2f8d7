// The boss-monster list: per zone the boss units whose animation state is
// set when the zone is entered, from ".\res\bmob_list" (any keys; record
// body: the boss unit definition id and the zone number, 32-bit each).
#pragma once

#include <cstdint>
#include <vector>

inline constexpr const char* BOSS_MOB_LIST_FILE_NAME = ".\\res\\bmob_list";
inline constexpr int BOSS_ZONE_COUNT = 45;

struct BossMobEntry {
  uint32_t iDefId;
  uint32_t iZone;
};

class BossMobList {
 public:
  // Empties every zone, then reads every record in file order: 1, or 0 when
  // the file cannot be opened. A record too short for its two words is
  // logged and skipped.
  int Load(const char* baseName);
  // Appends the pair to its zone's list: 1, or 0 for a zone above 44.
  int Add(uint32_t defId, uint32_t zone);
  // The bosses of a zone; an empty list outside 0 .. 44.
  const std::vector<BossMobEntry>& GetZone(int zone) const;
  void Clear();

 private:
  std::vector<BossMobEntry> m_zones[BOSS_ZONE_COUNT];
};

extern BossMobList g_bossMobList;
