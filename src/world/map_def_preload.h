// The definitions a map needs, made in one go before the map loads so that
// the terrain loader finds them, and their release when the map is left.
// Each preload turns the forced ".dds" model textures on (they stay on),
// opens the definition files for its reads and closes them again. A table
// that is missing ends the preload with 0; the caller goes on, and the
// definitions are then made on first use.
#pragma once

#include <cstddef>
#include <vector>

class BCVoObjectDef;

// The definitions the front-end maps' kind-4 records list; it grows as
// needed and every preload empties it first.
struct LoginKeepDefList {
  void Add(BCVoObjectDef* def) {
    if (def) m_defs.push_back(def);
  }
  void Clear() { m_defs.clear(); }
  // Forgets every entry that is def.
  void Remove(const BCVoObjectDef* def);
  // Forgets the map-prop definitions (ids 5xxxx), which the flushes free.
  void RemoveDoodadDefs();
  int GetCount() const { return int(m_defs.size()); }
  BCVoObjectDef* Get(int i) const { return i >= 0 && i < GetCount() ? m_defs[size_t(i)] : nullptr; }

  std::vector<BCVoObjectDef*> m_defs;
};
extern LoginKeepDefList g_loginKeepDefs;

// The ids every zone preloads first, in this order.
inline constexpr int ZONE_FIXED_PRELOAD_COUNT = 7;
extern const int g_aiZoneFixedPreloadIds[ZONE_FIXED_PRELOAD_COUNT];

inline constexpr const char* LOGIN_MAP_INFO_TABLE = "Login";
inline constexpr const char* CHAR_SELECT_MAP_INFO_TABLE = "knight_land";

// The kind-4 definitions of the tables "Login" and then "knight_land",
// each kept in g_loginKeepDefs. 1, or 0 when a table cannot be opened.
int PreloadLoginMapDefs();
// The fixed ids, then every id of the map's records of kinds 0, 4, 5 and 6
// (kind 4 also kept in g_loginKeepDefs). 1, or 0 when the table cannot be
// opened (g_loginKeepDefs then stays as it was).
int PreloadMapDefs(const char* mapName);
// One body under two names: frees the map-prop definitions and the cached
// terrain and prop textures; the first when the front-end scenes are left,
// the second when a zone is left.
void FlushZoneDoodadDefUI();
void FlushZoneDoodadDefs();
// Removes from the database the definitions that the map's records of
// kinds 0, 5 and 6 list (no caller). 1, or 0 when the table cannot be
// opened.
int UnloadMapDefs(const char* mapName);
