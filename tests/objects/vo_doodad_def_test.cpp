/*
 * Writes prop definition records into definition files, opens them through the shared fixture and
 * checks what the definition manager builds from them. Each test fills a DoodadRecordSpec, turns
 * it into bytes, adds it under an id and then calls WriteAndOpen, so records are added before that
 * call. A definition is built only when GetDef asks for it, and model files are loaded and errors
 * logged at that point. The tests then compare fields, the fallback between model levels, linked
 * effect definitions and the log. The texture loader, pack table and packed-mode flag are
 * process-wide, so teardown resets them.
 */
#include "objects/vo_doodad_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/sfx_def.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/pack_writer.h"

namespace mw = model_writer;

namespace {
class VoDoodadDefTest : public DefFilesTest {
 protected:
  // Resets the globals before the base fixture cleans up. The pack slot matters because the
  // packed-mode test stores the address of a local BCPackFile there, and that address is dead once
  // the test body returns.
  void TearDown() override {
    ClearModelTextureLoader();
    g_bPackedMode = 0;
    g_bcPackTable[PACK_GROUP_DOODAD][0] = nullptr;
    DefFilesTest::TearDown();
  }
  // Builds a definition through the manager, so a second call with the same id adds a second one.
  // Answers null when the manager refuses the record.
  BCVoDoodadDef* Get(uint32_t id) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(id);
    return def ? def->AsDoodadDef() : nullptr;
  }
  // Names the effect's first part after its id, so 80007 gives "fx80007" and a test can tell which
  // record a definition was read from.
  void AddEffect(uint32_t id) {
    SfxRecordSpec s;
    s.parts[0].file = "fx" + std::to_string(id);
    File(DEF_FILE_SFX).Add(id, SfxRecordBytes(s));
  }
  // Counts list nodes instead of stopping at the first, because the same id can stand in the list
  // more than once.
  static int CountInList(uint32_t id) {
    int n = 0;
    for (const BCVoDefMgr::Node* node = g_bcVoDefMgr.GetDoodadList(); node; node = node->pNext)
      n += uint32_t(node->pDef->m_iDefId) == id;
    return n;
  }
};
}  // namespace

TEST_F(VoDoodadDefTest, ReadsEveryFieldOfTheRecord) {
  // The file must exist before Get, since the own model is loaded while the definition is built.
  // The record holds only "rock_h"; the folder and extension are added during the load.
  WriteFile("doodad/rock_h.B3D", mw::Write(mw::MakeBox()));
  AddEffect(80007);
  AddEffect(80009);
  DoodadRecordSpec s;
  s.kind = 2;
  s.transparent = 3;
  s.valueA = 4;
  s.heightModelMode = 2;
  // The same id also fills effect slot 9, so the link and the slot can both be compared with one
  // FindDef answer.
  s.linkedId = 80009;
  s.structure = 6;
  s.lightMapped = 7;
  // Four different bytes, here and in valueB to valueE, make a read at a wrong offset or in the
  // wrong byte order give a different number.
  s.fadeDistance = 0x01020304;
  s.flowKind = 9;
  s.valueB = 0x0A0B0C0D;
  s.valueC = 0x11121314;
  s.models[0] = "rock0";
  s.alphaModels[0] = "rock0a";
  s.models[1] = "rock1";
  s.alphaModels[1] = "rock1a";
  s.models[2] = "rock2";
  s.alphaModels[2] = "rock2a";
  s.name = "Rock";
  s.ownModel = "rock_h";
  s.effectIds[2] = 80007;
  s.effectIds[9] = 80009;
  s.valueD = 0x21222324;
  s.valueE = 0x31323334;
  s.valueF = 22;
  s.shadowCaster = 23;
  // Slot 0 is left without a name, to show that a gap neither moves the later slot down nor keeps
  // m_bHasExtraModels at 0.
  s.extraModels[1] = "moss1";
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* d = Get(50001);
  ASSERT_NE(d, nullptr);

  EXPECT_EQ(d->m_byKind, 2);
  EXPECT_EQ(d->m_byTransparent, 3);
  EXPECT_EQ(d->m_byValueA, 4);
  EXPECT_EQ(d->m_byHeightModelMode, 2);
  EXPECT_EQ(d->m_uLinkedDefId, 80009u);
  EXPECT_EQ(d->m_byStructure, 6);
  EXPECT_EQ(d->m_byLightMapped, 7);
  EXPECT_EQ(d->m_uFadeDistance, 0x01020304u);
  EXPECT_EQ(d->m_byFlowKind, 9);
  EXPECT_EQ(d->m_uValueB, 0x0A0B0C0Du);
  EXPECT_EQ(d->m_uValueC, 0x11121314u);
  for (int level = 0; level < 3; ++level) {
    const std::string main = "rock" + std::to_string(level);
    EXPECT_EQ(std::string(d->m_aModels[level].pszName), main);
    // The hash is stored beside the name and must come from the same second argument, 7919.
    // Another value would fail here even with the right name.
    EXPECT_EQ(d->m_aModels[level].iHash, StringHash(main.c_str(), 7919));
    EXPECT_EQ(std::string(d->m_aAlphaModels[level].pszName), main + "a");
  }
  EXPECT_STREQ(d->GetName(), "Rock");
  ASSERT_NE(d->m_pOwnModel, nullptr);
  EXPECT_NE(d->m_pOwnModel->FindFrame("Box"), nullptr);
  // Its boxes were measured while it was read, and measuring is off again.
  EXPECT_LT(d->m_pOwnModel->m_vMin.x, d->m_pOwnModel->m_vMax.x);
  EXPECT_EQ(GetModelComputeBounds(), 0);
  // Slot 0 is empty here and m_bHasEffects must still be 1, so the flag cannot depend on the first
  // slot alone.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d->m_auEffectIds[i], i == 2 ? 80007u : i == 9 ? 80009u : 0u) << i;
  EXPECT_EQ(d->m_bHasEffects, 1);
  EXPECT_EQ(d->m_uValueD, 0x21222324u);
  EXPECT_EQ(d->m_uValueE, 0x31323334u);
  EXPECT_EQ(d->m_byValueF, 22);
  EXPECT_EQ(d->m_byShadowCaster, 23);
  EXPECT_EQ(d->m_aExtraModels[0].pszName, nullptr);
  EXPECT_STREQ(d->m_aExtraModels[1].pszName, "moss1");
  EXPECT_EQ(d->m_bHasExtraModels, 1);

  // The cast gives null unless the slot holds an effect definition, and the part name then shows
  // it came from record 80007.
  BCSfxDef* fx = dynamic_cast<BCSfxDef*>(d->m_apEffectDefs[2]);
  ASSERT_NE(fx, nullptr);
  EXPECT_STREQ(fx->GetPartFileEntry(0)->pszName, "fx80007");
  // The test never asks for 80009 itself, so building the prop must have registered the effect
  // with the manager.
  EXPECT_EQ(d->m_apEffectDefs[9], g_bcVoDefMgr.FindDef(80009));
  EXPECT_EQ(d->m_apEffectDefs[0], nullptr);
  EXPECT_EQ(d->m_pLinkedDef, g_bcVoDefMgr.FindDef(80009));
  // Building a definition leaves this loader installed with context 1, which is why TearDown
  // clears it.
  EXPECT_EQ(GetModelTextureLoader(), &FillDefTextureParams);
  EXPECT_EQ(GetModelTextureLoaderContext(), 1);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(VoDoodadDefTest, AllNullNamesLeaveNoModelsNoEffectsAndNoOwnModel) {
  DoodadRecordSpec s;
  // The mixed case shows that the null name is matched without regard to case. Taken as a file
  // name, it would leave a non-null own model.
  s.ownModel = "nuLL";
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* d = Get(50001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_pOwnModel, nullptr);
  EXPECT_EQ(d->m_bHasEffects, 0);
  EXPECT_EQ(d->m_bHasExtraModels, 0);
  EXPECT_STREQ(d->GetName(), "");
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(d->GetModelEntry(DOODAD_MODEL_MAIN, level), nullptr);
    EXPECT_EQ(d->GetModel(level, 0), nullptr);
    EXPECT_EQ(d->GetAlphaModel(level), nullptr);
    EXPECT_EQ(d->GetExtraModel(level), nullptr);
  }
}

TEST_F(VoDoodadDefTest, ModelLevelsFallBackToTheLevelBelowThenLevelZero) {
  struct Case {
    const char* names[3];
    const char* want[3];  // answered for levels 0, 1, 2
  };
  // With a, NULL, c, level 1 is empty and takes a from level 0, while level 2 has its own c. With
  // a, NULL, NULL, level 2 finds level 1 empty too and goes on to level 0. Level 0 has nothing to
  // fall back to, so NULL, b, NULL answers null there.
  const Case cases[] = {
      {{"a", "NULL", "NULL"}, {"a", "a", "a"}},
      {{"a", "b", "NULL"}, {"a", "b", "b"}},
      {{"a", "NULL", "c"}, {"a", "a", "c"}},
      {{"NULL", "b", "NULL"}, {nullptr, "b", "b"}},
      {{"NULL", "NULL", "c"}, {nullptr, nullptr, "c"}},
  };
  uint32_t id = 50001;
  for (const Case& c : cases) {
    DoodadRecordSpec s;
    // All three lists get the same names, so one table proves that they share one fallback rule.
    for (int level = 0; level < 3; ++level)
      s.alphaModels[level] = s.extraModels[level] = s.models[level] = c.names[level];
    File(DEF_FILE_DOODAD).Add(id++, DoodadRecordBytes(s));
  }
  ASSERT_EQ(WriteAndOpen(), 1);
  id = 50001;
  for (const Case& c : cases) {
    // Taken before Get moves id on, so a failure names the record being checked.
    SCOPED_TRACE(id);
    BCVoDoodadDef* d = Get(id++);
    ASSERT_NE(d, nullptr);
    for (DoodadModelList list : {DOODAD_MODEL_MAIN, DOODAD_MODEL_ALPHA, DOODAD_MODEL_EXTRA}) {
      for (int level = 0; level < 3; ++level) {
        const DefNameRef* ref = d->GetModelEntry(list, level);
        if (c.want[level] == nullptr) {
          EXPECT_EQ(ref, nullptr) << list << "/" << level;
        } else {
          ASSERT_NE(ref, nullptr) << list << "/" << level;
          EXPECT_STREQ(ref->pszName, c.want[level]) << list << "/" << level;
        }
      }
      // A level outside 0 to 2 answers null and does not fall back, even when level 2 has an
      // entry.
      EXPECT_EQ(d->GetModelEntry(list, 3), nullptr);
      EXPECT_EQ(d->GetModelEntry(list, -1), nullptr);
    }
  }
}

TEST_F(VoDoodadDefTest, ALongNameIsReportedCutAndReadPast) {
  DoodadRecordSpec s;
  // Forty characters need 41 bytes with the zero, but only 31 fit, so 30 characters are kept. The
  // effect id and shadow caster are set to show that reading goes on after the whole stored name,
  // not after the part that was kept.
  s.name = std::string(40, 'n');
  s.effectIds[0] = 80001;
  s.shadowCaster = 5;
  DoodadRecordSpec fits;
  fits.name = std::string(30, 'f');  // 31 bytes with its zero
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  File(DEF_FILE_DOODAD).Add(50002, DoodadRecordBytes(fits));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* d = Get(50001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(d->GetName()), std::string(30, 'n'));
  EXPECT_TRUE(ErrorLogged("ERROR CODE[752341]"));
  EXPECT_EQ(d->m_auEffectIds[0], 80001u);
  EXPECT_EQ(d->m_byShadowCaster, 5);
  // The second definition is built only by the next Get, so from here the log can hold only its
  // messages.
  RemoveErrorLogs();
  BCVoDoodadDef* f = Get(50002);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::string(f->GetName()), std::string(30, 'f'));
  EXPECT_FALSE(ErrorLogged("752341"));
}

TEST_F(VoDoodadDefTest, AnUnreadableOwnModelIsLoggedAndKeptEmpty) {
  DoodadRecordSpec s;
  s.ownModel = "absent";
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* d = Get(50001);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->m_pOwnModel, nullptr);
  // A failed load keeps a model object without a root frame, whereas the name NULL gives no
  // object. A null check on m_pOwnModel therefore does not tell that the model was loaded.
  EXPECT_EQ(d->m_pOwnModel->m_pRootFrame, nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoDoodadDef::BCVoDoodadDef LoadB3DFile Error[absent]"));
}

TEST_F(VoDoodadDefTest, PackedModeReadsTheOwnModelFromThePropPack) {
  // The test writes the model into the pack only, so finding the frame "Box" shows where it was
  // read from.
  WritePackPair("doodad/doodad0", {{"rock_h.B3D", mw::Write(mw::MakeBox())}});
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\doodad\\doodad0"), 1);
  g_bcPackTable[PACK_GROUP_DOODAD][0] = &pack;
  g_bPackedMode = 1;
  DoodadRecordSpec s;
  s.ownModel = "rock_h";
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* d = Get(50001);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->m_pOwnModel, nullptr);
  EXPECT_NE(d->m_pOwnModel->FindFrame("Box"), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
  // Drops the definitions while the local pack still exists; TearDown runs only after it has been
  // destroyed.
  g_bcVoDefMgr.Clear();
}

TEST_F(VoDoodadDefTest, EachAskMakesAnotherDefinitionAndTheNewestIsFound) {
  DoodadRecordSpec s;
  s.name = "Tree";
  File(DEF_FILE_DOODAD).Add(50001, DoodadRecordBytes(s));
  DoodadRecordSpec other;
  other.name = "bush";
  File(DEF_FILE_DOODAD).Add(50002, DoodadRecordBytes(other));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* first = g_bcVoDefMgr.GetDef(50001);
  BCVoObjectDef* bush = g_bcVoDefMgr.GetDef(50002);
  // Asking again builds a new object and keeps the first in the list. Lookups by id and by name
  // then answer the newer one.
  BCVoObjectDef* second = g_bcVoDefMgr.GetDef(50001);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(CountInList(50001), 2);
  EXPECT_EQ(CountInList(50002), 1);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50001), second);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(50001), nullptr);  // props are not in the hash
  // Name lookup ignores case but needs the whole name: "tREE" finds "Tree", "Tre" finds nothing.
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDefByName("tREE"), second);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDefByName("Bush"), bush);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDefByName("Tre"), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDefByName(nullptr), nullptr);
  g_bcVoDefMgr.ClearDoodadDefs();
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDefByName("Tree"), nullptr);
}

TEST_F(VoDoodadDefTest, MissingOrShortRecordsAreRefused) {
  std::string bytes = DoodadRecordBytes(DoodadRecordSpec());
  // One byte short is the smallest damage possible, and 50001 is not added at all, so the two
  // refusals can be told apart by their log text.
  File(DEF_FILE_DOODAD).Add(50002, bytes.substr(0, bytes.size() - 1));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(50001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoDoodadDef::BCVoDoodadDef GetMemLoadPtr Error[50001]"));
  EXPECT_EQ(g_bcVoDefMgr.GetDef(50002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoDoodadDef::BCVoDoodadDef Damaged Record[50002]"));
  // A refused build must leave nothing behind, neither a list node nor bounds measuring switched
  // on for later model loads.
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
  EXPECT_EQ(GetModelComputeBounds(), 0);
}
