/*
 * Tests how a glow definition is built from its record and the files it names. Each test writes
 * animation and model files, adds a glow record, opens the definition files and then asks the
 * manager for the definition. The cases cover both sets of models, the fallback to the normal set,
 * files that are missing or damaged, reading from a pack, and records that are refused. Loading
 * touches the global texture loader and pack settings, which the fixture resets after each test.
 */
#include "objects/glow_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/pack_writer.h"

namespace mw = model_writer;

namespace {
class GlowDefTest : public DefFilesTest {
 protected:
  void TearDown() override {
    ClearModelTextureLoader();
    g_bPackedMode = 0;
    g_bcPackTable[PACK_GROUP_GLOW][0] = nullptr;
    DefFilesTest::TearDown();
  }
  // Null both when the manager refuses the record and when the definition is of another type.
  BCGlowDef* Get(uint32_t id) { return dynamic_cast<BCGlowDef*>(g_bcVoDefMgr.GetDef(id)); }
};

// A normal set and an alternate set with animations of their own lengths,
// the normal models on slots 0 and 2, the alternate one on slot 3.
GlowRecordSpec TwoSets(uint8_t hasAlternate) {
  GlowRecordSpec s;
  s.hasAlternate = hasAlternate;
  s.animations[0] = "spin";
  s.animations[1] = "pulse";
  s.models[0][0] = "star";
  s.models[0][2] = "STAR";
  s.models[1][3] = "star";
  // Three different values, so that a byte read into the wrong slot or set shows up.
  s.axisTurn[0][0] = 1;
  s.axisTurn[0][2] = 2;
  s.axisTurn[1][3] = 3;
  return s;
}
}  // namespace

TEST_F(GlowDefTest, LoadsEachNamedModelFromTheGlowFolder) {
  // The lengths 12 and 5 tell the two animations apart after loading.
  WriteFile("glow/spin.B3A", mw::Write(mw::MakeAnimation(12, 12)));
  WriteFile("glow/pulse.B3A", mw::Write(mw::MakeAnimation(5, 5)));
  WriteFile("glow/star.B3D", mw::Write(mw::MakeBox()));
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(TwoSets(1)));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCGlowDef* d = Get(70001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_bHasAlternate, 1);
  ASSERT_NE(d->GetAnimation(0), nullptr);
  EXPECT_EQ(d->GetAnimation(0)->m_wAniFrameCount, 12);
  ASSERT_NE(d->GetAnimation(1), nullptr);
  EXPECT_EQ(d->GetAnimation(1)->m_wAniFrameCount, 5);
  ASSERT_NE(d->GetModel(0, 0), nullptr);
  EXPECT_NE(d->GetModel(0, 0)->FindFrame("Box"), nullptr);
  EXPECT_NE(d->GetModel(2, 0), nullptr);            // names match without regard to case
  EXPECT_NE(d->GetModel(0, 0), d->GetModel(2, 0));  // each entry owns its model
  EXPECT_EQ(d->GetModel(1, 0), nullptr);
  // The accessor takes the slot first and the set second, the reverse of the member arrays. Slot 3
  // is empty in the normal set and filled in the alternate one, so swapped arguments would be
  // noticed.
  EXPECT_EQ(d->GetModel(3, 0), nullptr);
  EXPECT_EQ(d->GetModel(0, 1), nullptr);
  EXPECT_NE(d->GetModel(3, 1), nullptr);
  // Slots run from 0 to 3; one past the last answers null.
  EXPECT_EQ(d->GetModel(4, 0), nullptr);
  EXPECT_EQ(d->m_abyAxisTurn[0][0], 1);
  EXPECT_EQ(d->m_abyAxisTurn[0][2], 2);
  EXPECT_EQ(d->m_abyAxisTurn[1][3], 3);
  // Loading leaves this loader and its context installed globally, which is why TearDown clears
  // them.
  EXPECT_EQ(GetModelTextureLoader(), &FillDefTextureParams);
  EXPECT_EQ(GetModelTextureLoaderContext(), 2);
}

TEST_F(GlowDefTest, WithoutTheAlternateByteBothSetsAnswerTheNormalOne) {
  WriteFile("glow/spin.B3A", mw::Write(mw::MakeAnimation(12, 12)));
  WriteFile("glow/pulse.B3A", mw::Write(mw::MakeAnimation(5, 5)));
  WriteFile("glow/star.B3D", mw::Write(mw::MakeBox()));
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(TwoSets(0)));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCGlowDef* d = Get(70001);
  ASSERT_NE(d, nullptr);
  // The same pointer, not just an equal animation: without the alternate byte "pulse" is never
  // handed out, although its file exists.
  EXPECT_EQ(d->GetAnimation(1), d->GetAnimation(0));
  EXPECT_EQ(d->GetAnimation(1)->m_wAniFrameCount, 12);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->GetModel(i, 1), d->GetModel(i, 0)) << i;
  // The alternate set is still read, so the record stays in step.
  EXPECT_NE(d->m_apModels[1][3], nullptr);
}

TEST_F(GlowDefTest, AMissingOrDamagedFileLeavesItsEntryNull) {
  // Two kinds of failure in one record: "spin" exists but cannot be read as a model, and "pulse"
  // has no file. Each costs only its own entry; the definition and its "star" model still load.
  WriteFile("glow/spin.B3A", "not a model");
  WriteFile("glow/star.B3D", mw::Write(mw::MakeBox()));
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(TwoSets(1)));  // no "pulse"
  ASSERT_EQ(WriteAndOpen(), 1);
  BCGlowDef* d = Get(70001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetAnimation(0), nullptr);
  EXPECT_EQ(d->GetAnimation(1), nullptr);
  EXPECT_NE(d->GetModel(0, 0), nullptr);
}

TEST_F(GlowDefTest, PackedModeReadsTheGlowPack) {
  WritePackPair("glow/glow0",
                {{"spin.B3A", mw::Write(mw::MakeAnimation(12, 12))}, {"star.B3D", mw::Write(mw::MakeBox())}});
  WriteFile("glow/pulse.B3A", mw::Write(mw::MakeAnimation(5, 5)));  // loose files are not read
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\glow\\glow0"), 1);
  // The pack and the mode flag have to be in place before the definition is requested, since that
  // is when its files are read.
  g_bcPackTable[PACK_GROUP_GLOW][0] = &pack;
  g_bPackedMode = 1;
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(TwoSets(1)));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCGlowDef* d = Get(70001);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetAnimation(0), nullptr);
  EXPECT_EQ(d->GetAnimation(0)->m_wAniFrameCount, 12);
  EXPECT_NE(d->GetModel(0, 0), nullptr);
  // "pulse" exists only as a loose file, so in packed mode its entry stays null.
  EXPECT_EQ(d->GetAnimation(1), nullptr);
  // The pack is a local and ends before TearDown runs, so the definitions loaded from it are
  // dropped while it is still open.
  g_bcVoDefMgr.Clear();
}

TEST_F(GlowDefTest, MissingOrShortRecordsAreRefused) {
  std::string bytes = GlowRecordBytes(GlowRecordSpec());
  // Cut two bytes short. The files still open without error; the record is refused only when its
  // definition is requested, with a message different from that for 70001, which was never added.
  File(DEF_FILE_GLOW).Add(70002, bytes.substr(0, bytes.size() - 2));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(70001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCGlowDef::BCGlowDef GetMemLoadPtr Error[70001]"));
  EXPECT_EQ(g_bcVoDefMgr.GetDef(70002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCGlowDef::BCGlowDef Damaged Record[70002]"));
}
