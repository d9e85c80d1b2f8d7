// A test folder for the prop tests: prop and effect definitions, prop
// models in the prop folder and the prop model cache pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "support/def_files_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/unit_model_fixture.h"

class DoodadFilesTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    g_bZoneActive = 0;
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
    m_pfnPackReader = g_bcDoodadBTFMgr.GetPackReader();
    g_bcDoodadBTFMgr.SetPackReader(nullptr);
    g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcVoDefMgr.Clear();
    g_bcDoodadBTFMgr.FreeAll();
    g_bcDoodadBTFMgr.SetPackReader(m_pfnPackReader);
    g_bcSfxBSIMgr.FreeAll();
    ClearModelTextureLoader();
    DefFilesTest::TearDown();
  }

  void WriteModel(const std::string& name, const model_writer::File& file) {
    WriteFile("doodad/" + name + ".B3D", model_writer::Write(file));
  }
  // A prop model: a box of the given half size around (cx, cy, cz), plus
  // named empty frames at their points below the root.
  static model_writer::File BoxWithFrames(float cx, float cy, float cz, float half,
                                          const std::vector<unit_fixture::NamedPoint>& frames = {},
                                          const std::string& texture = "rock.tga") {
    model_writer::File f = unit_fixture::MakeBoxModel("Box", cx, cy, cz, half, texture);
    for (const unit_fixture::NamedPoint& p : frames) {
      model_writer::Frame frame;
      frame.name = p.name;
      frame.local = frame.rest = frame.combined = model_writer::Translation(p.x, p.y, p.z);
      f.tree->children.push_back(frame);
    }
    return f;
  }
  void AddDoodad(int id, const DoodadRecordSpec& spec) {
    File(DEF_FILE_DOODAD).Add(uint32_t(id), DoodadRecordBytes(spec));
  }
  void AddEffect(int id) {
    SfxRecordSpec s;
    s.parts[0].file = "fx" + std::to_string(id);
    File(DEF_FILE_SFX).Add(uint32_t(id), SfxRecordBytes(s));
  }
  BCVoDoodadDef* DoodadDef(int id) {
    // The database keeps props in their own list, which GetDef does not search.
    BCVoObjectDef* def = g_bcVoDefMgr.FindDoodadDef(uint32_t(id));
    if (def == nullptr) def = g_bcVoDefMgr.GetDef(uint32_t(id));
    return def ? def->AsDoodadDef() : nullptr;
  }
  // A new prop of the definition, as the map loader makes it.
  BCVoDoodad* NewDoodad(int id) {
    BCVoDoodadDef* def = DoodadDef(id);
    BCVoObject* object = def ? def->NewInstance() : nullptr;
    return object ? object->AsDoodad() : nullptr;
  }

  PackReaderFn m_pfnPackReader = nullptr;
};
