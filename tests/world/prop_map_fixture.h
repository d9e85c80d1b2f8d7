// A test folder with a flat map whose object file places the props the test
// gives, the prop definitions and models those props name, and the prop
// model cache pointed at them. The props are loaded into g_bcTerrain (the
// map information table works on it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "support/map_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"

class PropMapTest : public MapTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A prop definition of the kind with the model named (mode 2: the level-0
  // model is its height model); flow nonzero makes it a water surface.
  void AddPropDef(int id, int kind, const std::string& model, int flow = 0);
  // ".\doodad\<name>.B3D": a block centred on the prop in x and z, half
  // wide, from y0 to y1 (its top face first), or a flat slab at y.
  void WriteBlockModel(const std::string& name, float half, float y0, float y1);
  void WriteSlabModel(const std::string& name, float half, float y);
  // Writes the definition files and opens them (once per test).
  void OpenDefs(int nationCode = 0);
  // A flat map of tiles x tiles at height 0 holding the props.
  void WritePropMap(const std::string& name, const std::vector<map_writer::Prop>& props, int tiles = 8);
  // The map written and loaded by the zone loader (1) or the front-end
  // loader.
  int LoadPropMap(const std::string& name, const std::vector<map_writer::Prop>& props, int zone = 1, int tiles = 8);

  std::map<int, ResFileWriter> m_defFiles;
  bool m_bDefsOpen = false;
};
