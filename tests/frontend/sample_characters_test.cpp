// The sample world's front-end characters as start-up loads them: every
// class body, its animation keys for the creation, standing and selected
// actions, the default face and hair with their models, the class effects
// and the pick models all reach the look-up the front end uses, which sees
// only what start-up loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/sampledata/sample_characters.h"
#include "core/defs/def_files.h"
#include "engine/cache/btf_manager.h"
#include "engine/model/btf.h"
#include "frontend/char_looks.h"
#include "frontend/front_end_scene.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/equipment_def.h"
#include "objects/load_definitions.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/def_writer.h"
#include "support/sound_def_writer.h"
#include "support/temp_dir.h"

namespace {
// SetUp writes a unit record for each of these ids. The bodies named by the looks tables must be
// among the loaded definitions, or the first test stops.
const std::vector<uint32_t> kBodies = {10000u, 10010u, 12000u, 12001u, 13000u, 13001u, 14000u};

// Loads the sample definitions and models from a temporary directory without starting a scene, so
// these checks need no display.
class SampleCharactersTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::vector<ResFileWriter> files(DEF_FILE_COUNT);
    std::vector<SoundDefRecord> sounds;
    for (uint32_t id : kBodies) {
      UnitRecordSpec body;
      body.aniKeyId = SAMPLE_CHAR_ANI_KEY;
      files[DEF_FILE_UNIT].Add(id, UnitRecordBytes(body));
    }
    AddSampleCharacterDefs(files, sounds, kBodies);
    // Copied only after the call above has had its chance to add sounds; the last test looks ids
    // up in this list, not in the loaded definitions.
    m_sounds = sounds;
    for (int i = 0; i < DEF_FILE_COUNT; ++i)
      WriteFile(DefFilePath(i, 0), i == DEF_FILE_SOUND ? SoundDefFile(sounds) : files[size_t(i)].Build());
    WriteSampleCharacterModels(std::filesystem::path(m_dir));
    // With the pack readers cleared for the test, the old ones are kept in the order of Caches()
    // for TearDown.
    for (BCBTFManager* cache : Caches()) {
      m_readers.push_back(cache->GetPackReader());
      cache->SetPackReader(nullptr);
    }
    // Opening and loading come last, once every definition file and model is written.
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
    ASSERT_EQ(LoadDefinitions(), 1);
  }
  void TearDown() override {
    FreeDefinitions();
    // The index ties each saved reader to its cache, so Caches() has to return the same order on
    // both calls.
    for (size_t i = 0; i < m_readers.size(); ++i) Caches()[i]->SetPackReader(m_readers[i]);
    TempDirTest::TearDown();
  }
  static std::vector<BCBTFManager*> Caches() {
    return {&g_bcBodyCompoBTFMgr, &g_bcEquipmentBTFMgr, &g_bcAniB3AMgr, &g_bcAniB3RMgr, &g_bcAniB3BMgr};
  }
  std::vector<PackReaderFn> m_readers;
  std::vector<SoundDefRecord> m_sounds;
};

TEST_F(SampleCharactersTest, EveryClassBodyIsLoadedWithItsModelAndActionKeys) {
  for (int charClass = 0; charClass < FRONT_END_CLASSES; ++charClass)
    for (int variant = 0; variant < FRONT_END_VARIANTS; ++variant) {
      // The character view and the creation screen have looks of their own, and the first entry of
      // either is the body's id. The null check has to come before that entry is read.
      for (const int32_t* looks : {GetViewLooks(charClass, variant), GetCreationLooks(charClass, variant)}) {
        ASSERT_NE(looks, nullptr);
        BCVoObjectDef* found = g_bcVoDefMgr.FindDefBase(uint32_t(looks[0]));
        ASSERT_NE(found, nullptr) << "body " << looks[0] << " not loaded at start-up";
        BCVoUnitDef* body = found->AsUnitDef();
        ASSERT_NE(body, nullptr) << looks[0];
        BCAniKeyDef* keys = body->m_pAniKeyDef;
        ASSERT_NE(keys, nullptr) << looks[0];
        EXPECT_NE(keys->GetB3RModel(0, 0), nullptr) << "base model of " << looks[0];
        EXPECT_NE(keys->GetB3BModel(0), nullptr) << "skeleton of " << looks[0];
        // The row must hold exactly one key, so the random pick below has a single candidate and
        // the test gives the same result on each run.
        for (int action : {2, 35, 36}) {
          ASSERT_EQ(keys->GetRowKeyCount(action), 1) << "action " << action;
          const int key = keys->PickRandomKey(action, 0, 0, 0);
          EXPECT_NE(keys->GetKeyAnimation(action, key, 0, 0), nullptr) << "action " << action;
        }
      }
    }
}

TEST_F(SampleCharactersTest, DefaultFaceAndHairCarryModelsInTheirSlots) {
  BCVoObjectDef* face = g_bcVoDefMgr.FindDefBase(45008);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->AsEquipmentDef(), nullptr);
  // The face must name the face slot in its first part entry, besides having a model.
  EXPECT_EQ(face->AsEquipmentDef()->m_aiPartSlots[0], FACE_EQUIP_SLOT);
  EXPECT_NE(face->AsEquipmentDef()->GetPartModel(0, 0, 0), nullptr);
  BCVoObjectDef* hair = g_bcVoDefMgr.FindDefBase(33000);
  ASSERT_NE(hair, nullptr);
  ASSERT_NE(hair->AsBodyCompoDef(), nullptr);
  EXPECT_NE(hair->AsBodyCompoDef()->GetPartModel(0, 0, 0), nullptr);
  // Outside the slots the looks pass over.
  const int slot = hair->AsBodyCompoDef()->m_iBodySlot;
  // Slots 7, 8, 9 and 10 are refused, while 6 or 11 would pass. Hair in a refused slot would load
  // and still be left out of the looks.
  EXPECT_FALSE(slot >= 7 && slot <= 10);
}

TEST_F(SampleCharactersTest, ClassEffectsPickModelsAndSoundsAreListed) {
  for (int charClass = 0; charClass < FRONT_END_CLASSES; ++charClass) {
    for (int variant = 0; variant < FRONT_END_VARIANTS; ++variant) {
      const int effect = GetClassEffectId(charClass, variant);
      EXPECT_NE(g_bcVoDefMgr.FindDefBase(uint32_t(effect)), nullptr) << "effect " << effect;
      // A fresh object for each name, so that an earlier load cannot hide a failed one.
      CBTF pick;
      EXPECT_EQ(pick.LoadB3D(GetPickModelName(charClass, variant)), 1) << GetPickModelName(charClass, variant);
    }
    const int sound = GetClassSoundId(charClass);
    bool listed = false;
    // An id missing from the list leaves listed false, and so does an entry with an empty name.
    // The loop runs to the end, so with a repeated id the last entry decides.
    for (const SoundDefRecord& s : m_sounds)
      if (int(s.id) == sound) listed = !s.name.empty();
    EXPECT_TRUE(listed) << "sound " << sound;
  }
}
}  // namespace
