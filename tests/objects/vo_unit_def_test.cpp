/*
 * Packs unit records into definition files, opens them and checks the unit definition that the
 * manager builds. A test fills a UnitRecordSpec, Load turns it into bytes and fetches the
 * definition by id, and the expectations compare its fields with the values after scaling, cutting
 * and the adjustments for the nation number. Linked records must be added before Load, because
 * Load writes and opens the files.
 */
#include "objects/vo_unit_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "objects/def_sound_index.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"

namespace {
class VoUnitDefTest : public DefFilesTest {
 protected:
  // The sound lookup and the bonus rate are process-wide and outlive a test, so a value left set
  // here would change the results of later ones.
  void TearDown() override {
    SetDefSoundIndexLookup(nullptr);
    g_iUnitRewardBonusRate = 0;
    DefFilesTest::TearDown();
  }
  // Answers null when the files do not open, the id has no definition or the definition is not a
  // unit's, so callers assert the result before reading fields.
  BCVoUnitDef* Load(uint32_t id, const UnitRecordSpec& spec, int nation = 0) {
    File(DEF_FILE_UNIT).Add(id, UnitRecordBytes(spec));
    if (WriteAndOpen(nation) != 1) return nullptr;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(id);
    return def ? def->AsUnitDef() : nullptr;
  }
};
}  // namespace

TEST_F(VoUnitDefTest, ReadsTheRecordInFileOrder) {
  SetDefSoundIndexLookup([](int id) { return id - 1; });
  UnitRecordSpec s;
  s.bodyType = 2;
  // Needs more than 32 bits: a read cut to 32 bits would give 5. value5 below does the same with
  // 9.
  s.hp = 0x100000005LL;
  s.mp = 1003;
  s.value1 = 4;
  s.classStats = 5;
  s.speed = 250;
  s.value2 = 0xBEEF;
  s.value3 = 1007;
  for (int i = 0; i < 6; ++i) s.baseValues[i] = uint16_t(2000 + i);
  s.value4 = 8;
  s.value5 = 0x200000009LL;
  s.value6 = 1010;
  s.value7 = 11;
  s.value8 = 12;
  s.kind = 13;
  s.reward = 1000;
  s.value9 = 14;
  s.value10 = 1015;
  s.rate1 = 1500000;
  s.rate2 = 2500000;
  s.level1 = 1018;
  s.level2 = 1019;
  s.rate3 = 3000000;
  s.rate4 = 500000;
  s.listA[1] = 7;
  s.listA[4] = 9;
  s.value11 = 22;
  s.size1 = 101;
  s.value12 = 1023;
  s.value13 = 1024;
  s.value14 = 25;
  for (int i = 0; i < 4; ++i) s.values15[i] = 1026 + i;
  s.flag1 = 30;
  s.flag2 = 31;
  s.listB = {5, 0, 6};
  s.names[0] = "Knight";
  s.value19 = 1032;
  s.icon = "knight_icon";
  s.soundId = 77;
  s.value20 = 1033;
  s.value21 = 1034;
  s.size2 = 41;
  s.size3 = -41;
  s.translucent = 1;
  s.textureSet = 13;
  s.scrollMode = 2;
  s.modelScale = 150;
  s.scrollRate = 2500;
  BCVoUnitDef* d = Load(10001, s);
  ASSERT_NE(d, nullptr);

  EXPECT_EQ(d->m_iBodyType, 2);
  EXPECT_EQ(d->m_iHP, 0x100000005LL);
  EXPECT_EQ(d->m_iMP, 1003);
  EXPECT_EQ(d->m_byValue1, 4);
  EXPECT_EQ(d->m_bClassStats, 5);
  EXPECT_EQ(d->m_iSpeed, 250);
  EXPECT_FLOAT_EQ(d->m_fSpeed, 2.5f);
  EXPECT_EQ(d->m_wValue2, 0xBEEF);
  EXPECT_EQ(d->m_iValue3, 1007);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d->m_awBaseValues[i], 2000 + i);
  EXPECT_EQ(d->m_byValue4, 8);
  EXPECT_EQ(d->m_iValue5, 0x200000009LL);
  EXPECT_EQ(d->m_iValue6, 1010);
  EXPECT_EQ(d->m_byValue7, 11);
  EXPECT_EQ(d->m_byValue8, 12);
  EXPECT_EQ(d->GetUnitKind(), 13);
  EXPECT_EQ(d->m_iReward, 1100);  // x 110 / 100
  EXPECT_EQ(d->m_byValue9, 14);
  EXPECT_EQ(d->m_iValue10, 1015);
  // The rates are stored in millionths, so 1500000 reads as 1.5; speed and model scale are in
  // hundredths and the scroll rate in thousandths.
  EXPECT_FLOAT_EQ(d->m_fRate1, 1.5f);
  EXPECT_FLOAT_EQ(d->m_fRate2, 2.5f);
  EXPECT_EQ(d->m_iLevel1, 1018);
  EXPECT_EQ(d->m_iLevel2, 1019);
  EXPECT_FLOAT_EQ(d->m_fRate3, 3.0f);
  EXPECT_FLOAT_EQ(d->m_fRate4, 0.5f);
  EXPECT_EQ(d->m_aiListA[1], 7);
  EXPECT_EQ(d->m_aiListA[4], 9);
  EXPECT_EQ(d->m_iListACount, 2);
  EXPECT_EQ(d->m_byValue11, 22);
  EXPECT_EQ(d->m_iSize1, 50);  // 101 x 0.5, truncated
  EXPECT_EQ(d->m_iValue12, 1023);
  EXPECT_EQ(d->m_iValue13, 1024);
  EXPECT_EQ(d->m_byValue14, 25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->m_aiValues15[i], 1026 + i);
  EXPECT_EQ(d->m_byFlag1, 30);
  EXPECT_EQ(d->m_byFlag2, 31);
  EXPECT_EQ(d->m_aiListB[0], 5);
  EXPECT_EQ(d->m_aiListB[2], 6);
  // The zero between 5 and 6 is not counted, yet 6 stays in slot 2: entries are not moved
  // together.
  EXPECT_EQ(d->m_iListBCount, 2);
  EXPECT_STREQ(d->GetName(), "Knight");
  EXPECT_EQ(d->m_iValue19, 1032);
  EXPECT_STREQ(d->m_szIconName, "knight_icon");
  EXPECT_EQ(d->m_iIconHash, StringHash("knight_icon", 7919));
  EXPECT_EQ(d->m_iSoundId, 77);
  EXPECT_EQ(d->m_iSoundIndex, 76);
  EXPECT_EQ(d->m_iValue20, 1033);
  EXPECT_EQ(d->m_iValue21, 1034);
  EXPECT_EQ(d->m_iSize2, 20);
  // -41 x 0.5 is -20.5, which is cut toward zero; rounding down would give -21.
  EXPECT_EQ(d->m_iSize3, -20);
  EXPECT_EQ(d->m_iTranslucent, 1);
  EXPECT_EQ(d->m_iTextureSet, 13);
  EXPECT_EQ(d->m_iTexScrollMode, 2);
  EXPECT_FLOAT_EQ(d->m_fModelScale, 1.5f);
  EXPECT_FLOAT_EQ(d->m_fTexScrollRate, 2.5f);
  EXPECT_FLOAT_EQ(d->GetTurnStep(), 0.2617994f);
  EXPECT_EQ(d->m_iCountValue, 1);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(VoUnitDefTest, EditionAdjustments) {
  // Nation 4 turns a value10 of 250 into 2 and of 50 into 1, not 0. Nation 1 halves the raised
  // reward, 1000 to 1100 to 550, and lowers level 401 to 390 but keeps 400. In the last row reward
  // x 110 passes 64 bits although the result fits, so a plain 64-bit product before the division
  // would go wrong.
  struct Case {
    int nation;
    int64_t reward;
    int32_t value10, level;
    int64_t value5;
    int64_t wantReward;
    int32_t wantValue10, wantLevel;
    int64_t wantValue5;
  } const cases[] = {
      {4, 100, 50, 401, 250, 110, 1, 401, 2},
      {4, 100, 250, 401, 250, 110, 2, 401, 2},
      {1, 1, 7, 401, 250, 1, 7, 390, 250},  // 1 x 110 / 100 = 1, halved to 0, raised to 1
      {1, 1000, 7, 400, 250, 550, 7, 400, 250},
      {0, 1000, 0, 401, 250, 1100, 0, 401, 250},
      {0, -1000, 0, 401, 250, -1100, 0, 401, 250},
      // Rewards whose tenth more passes the range stay at its ends.
      {0, INT64_MAX, 0, 401, 250, INT64_MAX, 0, 401, 250},
      {0, INT64_MIN, 0, 401, 250, INT64_MIN, 0, 401, 250},
      {0, INT64_MAX / 110 * 100, 0, 401, 250, INT64_MAX / 110 * 110, 0, 401, 250},
  };
  // A fresh id for each row keeps a definition loaded for an earlier nation from being answered
  // again.
  uint32_t id = 10001;
  for (const Case& c : cases) {
    UnitRecordSpec s;
    s.reward = c.reward;
    s.value10 = c.value10;
    s.level1 = c.level;
    s.level2 = c.level;
    s.value5 = c.value5;
    File(DEF_FILE_UNIT).Add(id, UnitRecordBytes(s));
    ASSERT_EQ(WriteAndOpen(c.nation), 1);
    BCVoUnitDef* d = g_bcVoDefMgr.GetDef(id)->AsUnitDef();
    EXPECT_EQ(d->m_iReward, c.wantReward) << id;
    EXPECT_EQ(d->m_iValue10, c.wantValue10) << id;
    EXPECT_EQ(d->m_iLevel1, c.wantLevel) << id;
    EXPECT_EQ(d->m_iLevel2, c.wantLevel) << id;
    EXPECT_EQ(d->m_iValue5, c.wantValue5) << id;
    ++id;
  }
}

TEST_F(VoUnitDefTest, CountValueByIdAndEdition) {
  // For nation 0 the value is 50 at both 16238 and 16260 and 1 just outside them, then 50 again at
  // 16285 and 16286. Nation 3 gives 2 at 16275 and 16280 and 1 at 16281.
  const struct {
    uint32_t id;
    int nation, want;
  } cases[] = {{16237, 0, 1},  {16238, 0, 50}, {16260, 0, 50}, {16261, 0, 1}, {16285, 0, 50},
               {16286, 0, 50}, {16275, 3, 2},  {16280, 3, 2},  {16275, 0, 1}, {16281, 3, 1}};
  for (const auto& c : cases) File(DEF_FILE_UNIT).Add(c.id, UnitRecordBytes(UnitRecordSpec{}));
  for (const auto& c : cases) {
    ASSERT_EQ(WriteAndOpen(c.nation), 1);
    EXPECT_EQ(g_bcVoDefMgr.GetDef(c.id)->AsUnitDef()->m_iCountValue, c.want) << c.id << " nation " << c.nation;
    // 16275 is listed for nation 3 and again for nation 0; dropping the definitions makes the
    // later row load it anew.
    g_bcVoDefMgr.Clear();
  }
}

TEST_F(VoUnitDefTest, AllNullNamesAndIconGiveEmptyText) {
  BCVoUnitDef* d = Load(10001, UnitRecordSpec{});
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetName(), nullptr);
  EXPECT_STREQ(d->GetName(), "");
  EXPECT_STREQ(d->m_szIconName, "");
  EXPECT_EQ(d->m_iIconHash, 0);
  EXPECT_EQ(d->m_iSoundIndex, -1);
}

TEST_F(VoUnitDefTest, LongNamesAreCutToTheirFields) {
  UnitRecordSpec s;
  s.names[0] = std::string(60, 'n');
  s.icon = std::string(35, 'i');
  BCVoUnitDef* d = Load(10001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(d->GetName()), std::string(47, 'n'));
  EXPECT_EQ(std::string(d->m_szIconName), std::string(31, 'i'));
  // The log carries all 35 characters of the icon name, not the 31 that were kept.
  EXPECT_TRUE(ErrorLogged("NAME LEN TOO BIG[" + std::string(35, 'i') + "]"));
}

TEST_F(VoUnitDefTest, LinkedDefinitionsAreResolved) {
  UnitRecordSpec linked;
  linked.names[0] = "pet";
  File(DEF_FILE_UNIT).Add(10002, UnitRecordBytes(linked));
  EquipmentRecordSpec item;
  item.names[0] = "sword";
  File(DEF_FILE_EQUIPMENT).Add(40001, EquipmentRecordBytes(item));
  UnitRecordSpec s;
  s.links6[0] = 10002;
  s.links6[3] = 10099;  // missing: null, not counted
  s.links6[5] = 40001;
  s.link1 = 40001;
  s.links3[2] = 10002;
  s.links20[19] = 40001;
  BCVoUnitDef* d = Load(10001, s);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->m_apLinks6[0], nullptr);
  EXPECT_STREQ(d->m_apLinks6[0]->GetName(), "pet");
  EXPECT_EQ(d->m_apLinks6[3], nullptr);
  EXPECT_EQ(d->m_apLinks6[5], g_bcVoDefMgr.FindDef(40001));
  // Slots 0 and 5 were resolved. Slot 3 stays null in its place, so code that walks the slots must
  // test each one and not stop at this count.
  EXPECT_EQ(d->m_iLinks6Found, 2);
  EXPECT_EQ(d->m_pLink1, g_bcVoDefMgr.FindDef(40001));
  EXPECT_EQ(d->m_apLinks3[2], g_bcVoDefMgr.FindDef(10002));
  EXPECT_EQ(d->m_apLinks20[19], g_bcVoDefMgr.FindDef(40001));
  EXPECT_EQ(d->m_pAniKeyDef, nullptr);
}

TEST_F(VoUnitDefTest, ScaledRewardUsesTheBonusRate) {
  UnitRecordSpec s;
  s.reward = 1000;  // 1100 after load
  BCVoUnitDef* d = Load(10001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetScaledReward(), 1100);
  // The rate changes after load, so it must be applied at the call and not stored in the
  // definition: 1100 + 1100 x 50 / 100 = 1650.
  g_iUnitRewardBonusRate = 50;
  EXPECT_EQ(d->GetScaledReward(), 1650);
}
