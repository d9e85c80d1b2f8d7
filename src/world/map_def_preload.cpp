/*
 * Walks a map's table and has the definition manager make, or remove, the definition of each
 * listed id. The loops read a record's head, test its kind and read the tail only for the kinds
 * they want; a record that fails is skipped and the walk goes on. g_loginKeepDefs holds plain
 * pointers to definitions it does not own, so entries must leave the list before their definitions
 * are freed. The definition files are open only while a table is walked, and the failure paths
 * close them too.
 */
#include "world/map_def_preload.h"

#include <algorithm>

#include "core/defs/def_files.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "world/game_map_res_file.h"

LoginKeepDefList g_loginKeepDefs;

const int g_aiZoneFixedPreloadIds[ZONE_FIXED_PRELOAD_COUNT] = {50004, 54000, 50346, 50365, 50345, 50364, 50366};

namespace {
void OpenDefFiles() {
  SetForceDdsTextures(1);
  g_bcVoDefMgr.ResFileOpen();
}

bool IsPreloadedKind(uint8_t kind) {
  return kind == MAP_INFO_SPAWN_AREA || kind == MAP_INFO_KEEP_DEFS || kind == MAP_INFO_PRELOAD_DEFS ||
         kind == MAP_INFO_BOSS_AREA;
}

// The kind-4 records of one front-end table; 0 when it cannot be opened.
int PreloadKeepDefs(const char* table) {
  GameMapResFile file;
  if (!file.Open(table)) return 0;
  MapInfoRecord rec;
  for (uint32_t i = 0; i < file.GetCount(); ++i) {
    if (!file.ReadHead(i, &rec) || rec.byKind != MAP_INFO_KEEP_DEFS || !file.ReadTail(&rec)) continue;
    // Add ignores null, so an id that yields no definition leaves no entry.
    for (int32_t id : rec.ids) g_loginKeepDefs.Add(g_bcVoDefMgr.GetDef(uint32_t(id)));
  }
  file.Close();
  return 1;
}
}  // namespace

void LoginKeepDefList::Remove(const BCVoObjectDef* def) {
  // Erases every match, because Add does not look for duplicates and a definition listed twice is
  // entered twice.
  m_defs.erase(std::remove(m_defs.begin(), m_defs.end(), def), m_defs.end());
}

void LoginKeepDefList::RemoveDoodadDefs() {
  // Reads m_iDefId through each pointer, so this must run while the definitions still exist.
  m_defs.erase(
      std::remove_if(m_defs.begin(), m_defs.end(),
                     [](const BCVoObjectDef* d) { return DefKindOf(uint32_t(d->m_iDefId)) == DEF_KIND_DOODAD; }),
      m_defs.end());
}

int PreloadLoginMapDefs() {
  OpenDefFiles();
  g_loginKeepDefs.Clear();
  // The && stops at the first table that fails, so the second is then not read; the files are
  // closed either way.
  const int ok = PreloadKeepDefs(LOGIN_MAP_INFO_TABLE) && PreloadKeepDefs(CHAR_SELECT_MAP_INFO_TABLE);
  g_bcVoDefMgr.ResFileClose();
  return ok;
}

int PreloadMapDefs(const char* mapName) {
  OpenDefFiles();
  GameMapResFile file;
  if (!file.Open(mapName)) {
    g_bcVoDefMgr.ResFileClose();
    return 0;
  }
  g_loginKeepDefs.Clear();
  for (int id : g_aiZoneFixedPreloadIds) g_bcVoDefMgr.GetDef(uint32_t(id));
  MapInfoRecord rec;
  for (uint32_t i = 0; i < file.GetCount(); ++i) {
    if (!file.ReadHead(i, &rec) || !IsPreloadedKind(rec.byKind) || !file.ReadTail(&rec)) continue;
    for (int32_t id : rec.ids) {
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
      if (rec.byKind == MAP_INFO_KEEP_DEFS) g_loginKeepDefs.Add(def);
    }
  }
  file.Close();
  g_bcVoDefMgr.ResFileClose();
  return 1;
}

void FlushZoneDoodadDefs() {
  // The kept list must not point at the definitions freed here.
  g_loginKeepDefs.RemoveDoodadDefs();
  g_bcVoDefMgr.ClearDoodadDefs();
  g_bcTexMgr.FreeZoneTextures();
}

void FlushZoneDoodadDefUI() { FlushZoneDoodadDefs(); }

int UnloadMapDefs(const char* mapName) {
  g_bcVoDefMgr.ResFileOpen();
  GameMapResFile file;
  if (!file.Open(mapName)) {
    g_bcVoDefMgr.ResFileClose();
    return 0;
  }
  MapInfoRecord rec;
  for (uint32_t i = 0; i < file.GetCount(); ++i) {
    if (!file.ReadHead(i, &rec)) continue;
    // Kind 4 is left out, so a kept definition stays unless a record of another kind lists the
    // same id.
    if (rec.byKind != MAP_INFO_SPAWN_AREA && rec.byKind != MAP_INFO_PRELOAD_DEFS && rec.byKind != MAP_INFO_BOSS_AREA)
      continue;
    if (!file.ReadTail(&rec)) continue;
    for (int32_t id : rec.ids) {
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
      if (def == nullptr) continue;
      // Unlisted before RemoveDef, so that the kept list does not point at a removed definition.
      g_loginKeepDefs.Remove(def);
      g_bcVoDefMgr.RemoveDef(def);
    }
  }
  file.Close();
  g_bcVoDefMgr.ResFileClose();
  return 1;
}
