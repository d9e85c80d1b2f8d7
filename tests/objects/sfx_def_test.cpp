/*
 * Builds effect records in memory, writes them to definition files and opens these through
 * g_bcVoDefMgr, then compares what BCSfxDef holds with what went in. One test sends a full record
 * through and looks at each of its ten parts, the other checks that a missing and a truncated
 * record give no definition and log an error. Records must be added before WriteAndOpen, since the
 * lookups read what it opened.
 */
#include "objects/sfx_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/util/string_hash.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/object_def_writer.h"

namespace {
class SfxDefTest : public DefFilesTest {
 protected:
  // Null comes back both for an id without a definition and for a definition of another class.
  BCSfxDef* Get(uint32_t id) { return dynamic_cast<BCSfxDef*>(g_bcVoDefMgr.GetDef(id)); }
};
}  // namespace

TEST_F(SfxDefTest, ReadsEveryPartOfTheRecord) {
  SfxRecordSpec s;
  s.groundHeight = 3;
  s.followBodyPoint = 4;
  for (int i = 0; i < 10; ++i) {
    SfxPartSpec& p = s.parts[i];
    // Offsets keep the fields of a part apart, so a swapped field or index shows up as a wrong
    // number. Part 2 has base 300, draw 3, start tick 13 and life 302.
    int base = 100 * (i + 1);
    p.draw = uint8_t(i + 1);
    p.startTick = uint8_t(i + 11);
    p.loop = uint8_t(i + 21);
    p.fadeStart = base + 1;
    p.life = base + 2;
    p.randomLife = uint8_t(i + 31);
    p.startSize = base + 3;
    // Negative, so that a size read as unsigned would fail.
    p.endSize = -(base + 4);
    p.spare = uint8_t(i + 41);
    p.emission = base + 5;
    p.bursts = base + 6;
    p.spawn[0] = base + 7;
    p.spawn[1] = base + 8;
    p.spawn[2] = base + 9;
    p.additive = uint8_t(i + 51);
    // Part 6 carries the no-file name in mixed case, and its entry has to come back null.
    p.file = i == 6 ? "Null" : "part" + std::to_string(i) + ".bsi";
  }
  File(DEF_FILE_SFX).Add(80001, SfxRecordBytes(s));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfxDef* d = Get(80001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_byGroundHeight, 3);
  EXPECT_EQ(d->m_byFollowBodyPoint, 4);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    int base = 100 * (i + 1);
    EXPECT_EQ(d->m_abyDraw[i], i + 1);
    EXPECT_EQ(d->m_abyStartTick[i], i + 11);
    EXPECT_EQ(d->m_abyLoop[i], i + 21);
    EXPECT_EQ(d->m_aiFadeStart[i], base + 1);
    EXPECT_EQ(d->m_aiParticleLife[i], base + 2);
    EXPECT_EQ(d->m_abyRandomLife[i], i + 31);
    EXPECT_EQ(d->m_aiStartSize[i], base + 3);
    EXPECT_EQ(d->m_aiEndSize[i], -(base + 4));
    EXPECT_EQ(d->m_abySpare[i], i + 41);
    EXPECT_EQ(d->m_aiEmissionCount[i], base + 5);
    EXPECT_EQ(d->m_aiBurstCount[i], base + 6);
    EXPECT_EQ(d->m_aiSpawnX[i], base + 7);
    EXPECT_EQ(d->m_aiSpawnY[i], base + 8);
    EXPECT_EQ(d->m_aiSpawnZ[i], base + 9);
    EXPECT_EQ(d->m_abyAdditive[i], i + 51);
    const DefNameRef* file = d->GetPartFileEntry(i);
    if (i == 6) {
      EXPECT_EQ(file, nullptr);
    } else {
      const std::string want = "part" + std::to_string(i) + ".bsi";
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(std::string(file->pszName), want);
      EXPECT_EQ(file->iHash, StringHash(want.c_str(), 7919));
    }
  }
  // Indices run from 0 to 9, and the neighbours on both sides must give null, not a read outside
  // the array.
  EXPECT_EQ(d->GetPartFileEntry(10), nullptr);
  EXPECT_EQ(d->GetPartFileEntry(-1), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(SfxDefTest, MissingOrShortRecordsAreRefused) {
  std::string bytes = SfxRecordBytes(SfxRecordSpec());
  // One byte short is enough to refuse the record. Id 80001 is deliberately not added, so it
  // stands for the missing one.
  File(DEF_FILE_SFX).Add(80002, bytes.substr(0, bytes.size() - 1));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(80001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCSfxDef::BCSfxDef GetMemLoadPtr Error[80001]"));
  EXPECT_EQ(g_bcVoDefMgr.GetDef(80002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCSfxDef::BCSfxDef Damaged Record[80002]"));
}
