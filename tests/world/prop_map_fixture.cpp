/*
 * Builds a small world on disk and loads it into the global managers. Definitions gather in
 * m_defFiles while models go straight to the test folder; OpenDefs then writes the gathered
 * definitions, and LoadPropMap writes a map and loads it into g_bcTerrain. A test therefore adds
 * its definitions before the first open or load.
 */
#include "prop_map_fixture.h"

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad_def.h"
#include "support/def_writer.h"
#include "support/prop_model_writer.h"
#include "world/doodad_grid.h"
#include "world/map_marker_list.h"
#include "world/terrain.h"

void PropMapTest::SetUp() {
  MapTest::SetUp();
  g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
  g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
  g_bcDoodadBTFMgr.SetPackReader(nullptr);
}

void PropMapTest::TearDown() {
  g_bcTerrain.FreeMap();
  g_bcDoodadGrid.Clear();
  g_mapMarkerList.Clear();
  g_bcVoDefMgr.Clear();
  g_bcDoodadBTFMgr.FreeAll();
  ClearModelTextureLoader();
  g_iNationCode = 0;
  MapTest::TearDown();
}

void PropMapTest::AddPropDef(int id, int kind, const std::string& model, int flow) {
  DoodadRecordSpec s;
  s.kind = uint8_t(kind);
  s.heightModelMode = DOODAD_HEIGHT_FROM_LEVEL0;
  s.flowKind = uint8_t(flow);
  if (!model.empty()) s.models[0] = model;
  s.name = "prop" + std::to_string(id);
  m_defFiles[DEF_FILE_DOODAD].Add(uint32_t(id), DoodadRecordBytes(s));
}

void PropMapTest::WriteBlockModel(const std::string& name, float half, float y0, float y1) {
  // The argument is half the side: 50 gives a block from -50 to 50 in x and z.
  WriteFile("doodad/" + name + ".B3D",
            model_writer::Write(prop_model_writer::Block(-half, y0, -half, half, y1, half, "prop.tga")));
}

void PropMapTest::WriteSlabModel(const std::string& name, float half, float y) {
  WriteFile("doodad/" + name + ".B3D",
            model_writer::Write(prop_model_writer::Slab(-half, -half, half, half, y, "prop.tga")));
}

void PropMapTest::OpenDefs(int nationCode) {
  // Later calls do nothing, so a definition added after the first open is not written. A test that
  // needs a nonzero nation code calls this itself before LoadPropMap, which asks for 0.
  if (m_bDefsOpen) return;
  // Files without records are written too: operator[] creates an empty writer for a missing
  // number.
  for (int i = 0; i < 13; ++i) WriteFile(DefFilePath(i, nationCode), m_defFiles[i].Build());
  g_iNationCode = nationCode;
  // A failed assertion returns from this method alone and leaves m_bDefsOpen false; the caller
  // goes on.
  ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  // The zone's preload puts the prop definitions where the loader finds them.
  g_bcVoDefMgr.PreloadDoodadDefs();
  m_bDefsOpen = true;
}

void PropMapTest::WritePropMap(const std::string& name, const std::vector<map_writer::Prop>& props, int tiles) {
  map_writer::MapSpec spec = SmallMapSpec();
  spec.tiles = tiles;
  spec.height = [](int, int) { return 0.0f; };
  spec.npcs.clear();
  spec.monsters.clear();
  spec.props = props;
  WriteTileTexture("grass");
  WriteTileTexture("rock");
  WriteMap(name, map_writer::MakeMap(spec));
}

int PropMapTest::LoadPropMap(const std::string& name, const std::vector<map_writer::Prop>& props, int zone, int tiles) {
  OpenDefs();
  WritePropMap(name, props, tiles);
  return zone ? g_bcTerrain.Load(name.c_str()) : g_bcTerrain.LoadForInterface(name.c_str());
}
