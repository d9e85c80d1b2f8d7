/*
 * Runs the start-up load of the definitions on records that the tests write themselves, and checks
 * how model subsets are bound to textures by name. The fixture tests add records to the definition
 * files, open them with WriteAndOpen and call LoadDefinitions, then read the outcome back from the
 * definition manager, the caches, the string pools and the captured trace. These are process-wide
 * objects, so switches changed on the way are set back to 0 at the end. The texture test needs no
 * files and calls the fill functions directly.
 */
#include "objects/load_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/state/loading_progress.h"
#include "core/text/string_pool.h"
#include "core/util/string_hash.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/model/btf_subset.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/def_name_pool.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/def_files_fixture.h"

namespace {
class LoadDefinitionsTest : public DefFilesTest {
 protected:
  // Runs even when an ASSERT has ended the test body early, so a packed mode of 1 does not reach
  // the next test.
  void TearDown() override {
    g_bPackedMode = 0;
    SetForceDdsTextures(0);
    DefFilesTest::TearDown();
  }
};
}  // namespace

TEST_F(LoadDefinitionsTest, LoadsTheStartUpDefinitionsWithTracesAndProgress) {
  EquipmentRecordSpec item;
  for (uint32_t id : {40001u, 40002u, 48003u}) File(DEF_FILE_EQUIPMENT).Add(id, EquipmentRecordBytes(item));
  File(DEF_FILE_UNIT).Add(16344, UnitRecordBytes(UnitRecordSpec{}));
  File(DEF_FILE_UNIT).Add(10001, UnitRecordBytes(UnitRecordSpec{}));
  // The actor record holds just a unit id; after the load, preload slot 0 must point at the
  // definition of unit 10001.
  File(DEF_FILE_ACTOR).Add(1, Le32(10001));
  ASSERT_EQ(WriteAndOpen(), 1);
  g_bPackedMode = 1;

  testing::internal::CaptureStdout();
  EXPECT_EQ(LoadDefinitions(), 1);
  std::string out = testing::internal::GetCapturedStdout();

  // These fragments may stand anywhere in the output; their order is checked separately below.
  for (const char* line : {"LoadDefinitions Mem Size[0]0\n", "LoadDefinitions Mem SIZE[0,5934,9000,951]1\n",
                           "LoadDefinitions Mem Size[0]2\n", "LoadDefinitions Mem Size[0]4\n",
                           "LoadDefinitions Mem Size[0]6\n", "LoadDefinitions Mem Size[0]8\n", "]6\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  // Each search starts where the previous step was found, so the endings "]1" to "]6" must appear
  // in rising order.
  size_t last = 0;
  for (int step = 1; step <= 6; ++step) {
    size_t at = out.find("]" + std::to_string(step) + "\n", last);
    EXPECT_NE(out.find("LDEF TIME["), std::string::npos);
    ASSERT_NE(at, std::string::npos) << step;
    last = at;
  }
  EXPECT_EQ(g_iLoadingProgress, 90);
  EXPECT_EQ(GetForceDdsTextures(), 0);
  for (uint32_t id : {40001u, 40002u, 48003u, 10001u, 16344u}) EXPECT_NE(g_bcVoDefMgr.FindDef(id), nullptr) << id;
  // Pointers are compared, not contents: the globals must refer to the manager's own definitions.
  EXPECT_EQ(g_pUnitDef16344, g_bcVoDefMgr.FindDef(16344));
  EXPECT_EQ(g_pItemDef48003, g_bcVoDefMgr.FindDef(48003));
  EXPECT_EQ(g_bcVoDefMgr.GetActorPreload(0), g_bcVoDefMgr.FindDef(10001));

  EXPECT_STREQ(g_bcBodyCompoBTFMgr.GetFolder(), ".\\bodycompo\\");
  EXPECT_STREQ(g_bcEquipmentBTFMgr.GetFolder(), ".\\equipment\\");
  EXPECT_STREQ(g_bcAniB3RMgr.GetFolder(), ".\\anikey\\");
  EXPECT_STREQ(g_bcDoodadBTFMgr.GetFolder(), ".\\doodad\\");
  EXPECT_EQ(g_bcDoodadBTFMgr.GetTexGroup(), 1);
  EXPECT_EQ(g_bcEquipmentBTFMgr.GetTexGroup(), 2);
  EXPECT_STREQ(g_bcInvImgTexCache.GetFolder(), ".\\img\\invimg\\");
  EXPECT_STREQ(g_bcGuildMarkTexCache.GetFolder(), ".\\GMARK\\");
  EXPECT_STREQ(g_bcSfxBSIMgr.GetFolder(), ".\\img\\sfx\\");
  EXPECT_EQ(g_bcAniB3AMgr.GetPackReader(), &ReadFromAnikeyPack);
  EXPECT_EQ(g_bcDoodadBTFMgr.GetPackReader(), &ReadFromDoodadPack);
  EXPECT_EQ(g_bcEquipmentBTFMgr.GetPackReader(), &ReadFromEquipmentPack);
  EXPECT_EQ(g_bcBodyCompoBTFMgr.GetPackReader(), &ReadFromBodyCompoPack);
}

// A zone change may free and load the definitions again: their texts go
// with them instead of piling up in the process-wide pool.
TEST_F(LoadDefinitionsTest, FreeingTheDefinitionsFreesTheirTexts) {
  // The number makes the texts differ from record to record: n = 299 gives id 40299,
  // "item_model_299", "item_icon_299" and five names "Item number 299".
  for (uint32_t n = 0; n < 300; ++n) {
    EquipmentRecordSpec item;
    item.models[0][0] = "item_model_" + std::to_string(n);
    item.icons[0] = "item_icon_" + std::to_string(n);
    for (int v = 0; v < 5; ++v) item.names[v] = "Item number " + std::to_string(n);
    File(DEF_FILE_EQUIPMENT).Add(40000 + n, EquipmentRecordBytes(item));
  }
  File(DEF_FILE_UNIT).Add(16344, UnitRecordBytes(UnitRecordSpec{}));
  ASSERT_EQ(WriteAndOpen(), 1);
  g_bcVoDefMgr.ResFileClose();
  // The baseline is taken before the first load; each cycle must bring the shared pool back to
  // this count.
  const int shared = g_bcStringPool.BlockCount();
  testing::internal::CaptureStdout();
  // What a reload finds is what the first load found.
  std::vector<std::string> firstNames;
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
    EXPECT_EQ(LoadDefinitions(), 1);
    g_bcVoDefMgr.ResFileClose();
    // The files are already closed here, so a definition must stay usable without them.
    ASSERT_NE(g_bcVoDefMgr.FindDef(40299), nullptr) << cycle;
    std::vector<std::string> names;
    for (uint32_t id : {40000u, 40150u, 40299u}) {
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(id);
      ASSERT_NE(def, nullptr) << id;
      // Copied into std::string because the first cycle's names are compared again after
      // FreeDefinitions has run.
      names.push_back(std::string(def->GetName() ? def->GetName() : "(none)") + "/" +
                      std::to_string(def->GetCellWidth()) + "x" + std::to_string(def->GetCellHeight()));
    }
    if (cycle == 0) firstNames = names;
    EXPECT_EQ(names[2].rfind("Item number 299/", 0), 0u) << names[2];
    EXPECT_EQ(names, firstNames) << cycle;
    // Shows that the texts really went into this pool; without it, the count of 0 after freeing
    // would prove little.
    EXPECT_GT(g_bcDefStringPool.BlockCount(), 2) << cycle;
    FreeDefinitions();
    EXPECT_EQ(g_bcVoDefMgr.FindDef(40299), nullptr);
    EXPECT_EQ(g_bcStringPool.BlockCount(), shared) << cycle;
    EXPECT_EQ(g_bcDefStringPool.BlockCount(), 0) << cycle;
  }
  testing::internal::GetCapturedStdout();
}

// In the rows, the plain and equipment fills take the context as group, while the sfx fill answers
// 3 for contexts 7 and 2 alike. Type 1 becomes 0 for context 2, and for the plain fill also under
// forced DDS; equipment keeps type 2 and alone answers 1.
TEST(DefTextureParams, BindSubsetsByName) {
  struct Case {
    const char* what;
    int (*fill)(const char*, BTFSubset*, int);
    const char* name;
    int context, forceDds;
    int answer, group, type;
  } const cases[] = {
      {"def", FillDefTextureParams, "skin.tga", 5, 0, 0, 5, 1},
      {"def dds", FillDefTextureParams, "skin.tga", 5, 1, 0, 5, 0},
      {"def context 2", FillDefTextureParams, "skin.tga", 2, 0, 0, 2, 0},
      {"sfx", FillSfxTextureParams, "fire.tga", 7, 0, 0, 3, 1},
      {"sfx context 2", FillSfxTextureParams, "fire.tga", 2, 0, 0, 3, 0},
      {"equipment", FillEquipmentTextureParams, "blade.tga", 2, 1, 1, 2, 2},
      {"equipment empty", FillEquipmentTextureParams, "", 4, 0, 0, 4, 2},
  };
  for (const Case& c : cases) {
    SetForceDdsTextures(c.forceDds);
    BTFSubset subset;
    EXPECT_EQ(c.fill(c.name, &subset, c.context), c.answer) << c.what;
    // An empty name is expected in bucket 0 without hashing, yet still counts as bound by name.
    EXPECT_EQ(subset.m_iTexBucket, c.name[0] ? StringHash(c.name, 7919) : 0) << c.what;
    EXPECT_EQ(subset.m_iTexGroup, c.group) << c.what;
    EXPECT_EQ(subset.m_bTexByName, 1) << c.what;
    EXPECT_EQ(subset.m_iTexType, c.type) << c.what;
  }
  // A plain TEST has no fixture TearDown, so the switch is put back here.
  SetForceDdsTextures(0);
}
