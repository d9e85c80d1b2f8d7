/*
 * Writes bullet and effect records into definition files, opens them and checks the definition
 * objects the manager builds from the bytes. Records have to be added before WriteAndOpen, because
 * the manager is asked for an id only after the files are open. The sound lookup is global state
 * that a test installs and the fixture takes away again. A refused record is judged by two signs
 * together, a null definition and a line in the error log.
 */
#include "objects/bullet_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/util/string_hash.h"
#include "objects/def_sound_index.h"
#include "objects/sfx_def.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/object_def_writer.h"

namespace {
class BulletDefTest : public DefFilesTest {
 protected:
  void TearDown() override {
    // The lookup is global, so a lambda left installed would go on answering sound ids in later
    // tests.
    SetDefSoundIndexLookup(nullptr);
    DefFilesTest::TearDown();
  }
  // An effect record whose first part file names the effect, so a resolved
  // link shows which id it came from.
  void AddEffect(uint32_t id) {
    SfxRecordSpec s;
    s.parts[0].file = "fx" + std::to_string(id);
    File(DEF_FILE_SFX).Add(id, SfxRecordBytes(s));
  }
  // The cast gives null for a null pointer as well as for another type, so an unresolved link
  // compares as an empty name instead of crashing the test.
  static std::string EffectName(BCVoObjectDef* def) {
    BCSfxDef* sfx = dynamic_cast<BCSfxDef*>(def);
    return sfx && sfx->GetPartFileEntry(0) ? sfx->GetPartFileEntry(0)->pszName : "";
  }
  BCBulletDef* Get(uint32_t id) { return dynamic_cast<BCBulletDef*>(g_bcVoDefMgr.GetDef(id)); }
};
}  // namespace

TEST_F(BulletDefTest, ReadsEveryFieldAndResolvesItsEffects) {
  // Subtracting 1000 keeps index and id apart: sound id 1077 has to come out as index 77, which a
  // plain copy of the id would not give.
  SetDefSoundIndexLookup([](int id) { return id - 1000; });
  BulletRecordSpec s;
  // The fields get values that differ from one another, so two fields read in swapped order fail
  // the checks.
  for (int i = 0; i < 9; ++i) s.values[i] = 101 + i;
  s.value36 = 136;
  s.value40 = 140;
  // The record holds the speed in hundredths, so 1250 is read as 12.5.
  s.speed100 = 1250;
  s.bodyPoint[0] = 1;
  s.bodyPoint[1] = 2;
  s.flightKind = BULLET_FLIGHT_ARC;
  s.value54 = 154;
  s.pointImpact = 158;
  s.areaRadius = 162;
  s.byte66 = 66;
  s.beamWidth = 187;
  s.picture = "arrow.tga";
  // The hundreds tell the table and the last digit the band, so a wrong link names its source:
  // fx80302 is the first impact effect of band 2.
  for (int b = 0; b < 5; ++b) {
    s.trailIds[b] = int32_t(80100 + b);
    s.flightIds[b] = int32_t(80200 + b);
    s.impactIds[b][0] = int32_t(80300 + b);
    s.impactIds[b][1] = int32_t(80400 + b);
  }
  s.extraImpactId = 80500;
  s.soundId = 1077;
  for (int b = 0; b < 5; ++b)
    for (uint32_t base : {80100u, 80200u, 80300u, 80400u}) AddEffect(base + uint32_t(b));
  AddEffect(80500);
  File(DEF_FILE_BULLET).Add(60001, BulletRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCBulletDef* d = Get(60001);
  ASSERT_NE(d, nullptr);

  for (int i = 0; i < 9; ++i) EXPECT_EQ(d->m_aiValues[i], 101 + i);
  EXPECT_EQ(d->m_iValue36, 136);
  EXPECT_EQ(d->m_iValue40, 140);
  EXPECT_FLOAT_EQ(d->m_fSpeed, 12.5f);
  EXPECT_EQ(d->m_abyBodyPoint[0], 1);
  EXPECT_EQ(d->m_abyBodyPoint[1], 2);
  EXPECT_EQ(d->m_iFlightKind, BULLET_FLIGHT_ARC);
  EXPECT_EQ(d->m_iValue54, 154);
  EXPECT_EQ(d->m_iPointImpact, 158);
  EXPECT_EQ(d->m_iAreaRadius, 162);
  EXPECT_EQ(d->m_byValue66, 66);
  EXPECT_EQ(d->m_iBeamWidth, 187);
  EXPECT_STREQ(d->m_imageName.pszName, "arrow.tga");
  EXPECT_EQ(d->m_imageName.iHash, StringHash("arrow.tga", 7919));
  EXPECT_EQ(d->m_iExtraImpactId, 80500);
  EXPECT_EQ(d->m_iSoundId, 1077);
  EXPECT_EQ(d->m_iSoundIndex, 77);
  for (int b = 0; b < 5; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(d->m_aiTrailIds[b], 80100 + b);
    EXPECT_EQ(EffectName(d->m_apTrailDefs[b]), "fx" + std::to_string(80100 + b));
    EXPECT_EQ(EffectName(d->m_apFlightDefs[b]), "fx" + std::to_string(80200 + b));
    EXPECT_EQ(EffectName(d->m_apImpactDefs[b][0]), "fx" + std::to_string(80300 + b));
    EXPECT_EQ(EffectName(d->m_apImpactDefs[b][1]), "fx" + std::to_string(80400 + b));
  }
  EXPECT_EQ(EffectName(d->m_pExtraImpactDef), "fx80500");
  // The record carries only a picture name; loading it sets neither the owner item nor the image,
  // and both stay null.
  EXPECT_EQ(d->m_pOwnerItemDef, nullptr);
  EXPECT_EQ(d->m_pImage, nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(BulletDefTest, AbsentLinksStayNull) {
  // This lookup answers whatever id it is given, so the index of -1 expected at the end cannot
  // come from a lookup that failed.
  SetDefSoundIndexLookup([](int id) { return id; });
  BulletRecordSpec s;
  s.picture = "null";
  s.flightIds[2] = 80999;  // no record
  File(DEF_FILE_BULLET).Add(60001, BulletRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCBulletDef* d = Get(60001);
  ASSERT_NE(d, nullptr);
  // The picture name "null" is read as no picture and leaves a null pointer, not the text.
  EXPECT_EQ(d->m_imageName.pszName, nullptr);
  EXPECT_EQ(d->m_apFlightDefs[2], nullptr);
  // A link to an id without a record is logged and left null, but the bullet definition itself
  // still loads.
  EXPECT_TRUE(ErrorLogged("BCSfxDef::BCSfxDef GetMemLoadPtr Error[80999]"));
  EXPECT_EQ(d->m_apImpactDefs[0][0], nullptr);
  // No sound id: no index, whatever the sound table would answer.
  EXPECT_EQ(d->m_iSoundIndex, -1);
}

TEST_F(BulletDefTest, MissingOrShortRecordsAreRefused) {
  std::string bytes = BulletRecordBytes(BulletRecordSpec());
  // One byte less than a full record is enough to be refused. Id 60001 is never added, which gives
  // the other case, an absent record with its own log text.
  File(DEF_FILE_BULLET).Add(60002, bytes.substr(0, bytes.size() - 1));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(60001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCBulletDef::BCBulletDef GetMemLoadPtr Error[60001]"));
  EXPECT_EQ(g_bcVoDefMgr.GetDef(60002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCBulletDef::BCBulletDef Damaged Record[60002]"));
}
