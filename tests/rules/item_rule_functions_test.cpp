// The small item rules: option kinds, the grade chain, rainbow bands, id
// groups, collection counters, the name order, the 30-byte appender and the
// reach queries under their rule names.
#include "rules/item_rule_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "objects/unit_area_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/my_pd.h"

namespace {
// Answers grade and link from its constructor arguments, so a chain can be built without
// definition files.
class GradeDef : public BCVoObjectDef {
 public:
  GradeDef(int id, int grade, int link) : BCVoObjectDef(&g_bcVoDefMgr, id), m_iGrade(grade), m_iLink(link) {
    m_iDefId = id;
  }
  int GetRequiredLevel() override { return m_iGrade; }
  int GetNextGradeDefId() override { return m_iLink; }
  int m_iGrade, m_iLink;
};

class GradeChainTest : public ::testing::Test {
 protected:
  // The definition manager is global; ids left in it would be found by later tests.
  void TearDown() override { g_bcVoDefMgr.Clear(); }
  GradeDef* Add(int id, int grade, int link) {
    // Made on the heap because the manager keeps this pointer and the chain walk hands it back.
    auto* def = new GradeDef(id, grade, link);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    return def;
  }
};
}  // namespace

TEST(ItemRuleFunctionsTest, OptionKindsAndCaps) {
  EXPECT_EQ(IsOptionKind(0), 1);
  EXPECT_EQ(IsOptionKind(22), 1);
  EXPECT_EQ(IsOptionKind(23), 0);
  EXPECT_EQ(IsOptionKind(-1), 0);
  // Classes 2 and 3 divide the kinds: 9 belongs to class 2 only, 3 to class 3 only, and 0 to both.
  // A kind outside the general range, such as 23 or -1, is refused even for these classes.
  struct Case {
    int itemClass, kind, expected;
  } cases[] = {
      {2, 23, 0}, {2, 9, 1}, {3, 9, 0}, {2, 22, 1}, {3, 3, 1}, {3, 13, 1},
      {2, 3, 0},  {2, 0, 1}, {3, 0, 1}, {1, 9, 0},  {4, 3, 0}, {3, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsOptionKindOfClass(c.itemClass, c.kind), c.expected) << c.itemClass << "/" << c.kind;
  // Collecting the kinds with cap 100 lets one comparison catch both a missing kind and an extra
  // one. The loop runs past 22, the last valid kind, to cover the fallback of 50.
  std::vector<int> hundred;
  for (uint32_t kind = 0; kind < 30; ++kind) {
    const int cap = GetOptionKindCap(kind);
    EXPECT_TRUE(cap == 50 || cap == 100) << kind;
    if (cap == 100) hundred.push_back(int(kind));
  }
  EXPECT_EQ(hundred, (std::vector<int>{3, 4, 5, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  // This is -1 as an unsigned value; it must fall back to 50 as well.
  EXPECT_EQ(GetOptionKindCap(0xFFFFFFFFu), 50);
}

TEST_F(GradeChainTest, FiveHundredToSevenHundredInTwoSteps) {
  GradeDef* g500 = Add(41500, 500, 41600);
  Add(41600, 600, 41700);
  GradeDef* g700 = Add(41700, 700, 41800);
  Add(41800, 800, 0);
  int steps = 0;
  // The walk follows 41500 to 41600 to 41700, and each link followed counts as one step.
  EXPECT_EQ(GetGradeUpgradeDef(g500, 700, &steps), g700);
  EXPECT_EQ(steps, 2);
  // A target equal to or below the starting grade is no upgrade, though the chain itself is
  // intact.
  for (int target : {500, 400}) EXPECT_EQ(GetGradeUpgradeDef(g500, target, &steps), nullptr) << target;
  // Target 0 answers the link itself.
  EXPECT_EQ(GetGradeUpgradeDef(g500, 0, &steps), g_bcVoDefMgr.FindDef(41600));
  EXPECT_EQ(steps, 1);
  // Past the end of the chain.
  EXPECT_EQ(GetGradeUpgradeDef(g500, 900, &steps), nullptr);
}

TEST_F(GradeChainTest, BrokenOrForeignLinksAndNonGradeDefinitions) {
  GradeDef* broken = Add(42500, 500, 42600);  // 42600 is not there
  // The step count is optional, so null may be passed for it.
  EXPECT_EQ(GetGradeUpgradeDef(broken, 600, nullptr), nullptr);
  // A chain that skips the target grade gives nothing.
  GradeDef* skip = Add(43500, 500, 43700);
  Add(43700, 700, 0);
  EXPECT_EQ(GetGradeUpgradeDef(skip, 600, nullptr), nullptr);
  struct Case {
    int grade, link, expected;
  } cases[] = {{400, 1, 1}, {1400, 1, 1}, {1500, 1, 0}, {300, 1, 0}, {450, 1, 0}, {500, 0, 0}};
  for (const Case& c : cases) {
    // The definition is not added to the manager and link 1 names nothing there, so the link only
    // has to be nonzero, not to lead anywhere.
    GradeDef def(44000, c.grade, c.link);
    EXPECT_EQ(IsGradeItemDef(&def), c.expected) << c.grade << "/" << c.link;
  }
  EXPECT_EQ(IsGradeItemDef(nullptr), 0);
}

TEST(ItemRuleFunctionsTest, RainbowBandsAndValues) {
  // The tested values start at 400 and rise by 15 per id, with 15 more on the last level of the
  // id's band. For 49105 at level 59 that is 400 + 5 * 15 + 15 = 490. The last id, 49106, gets no
  // such extra and stays at 400 + 6 * 15 = 490, and 49107 falls back to 400.
  EXPECT_EQ(GetRainbowGradeValue(49100, 8), 400);
  EXPECT_EQ(GetRainbowGradeValue(49100, 9), 415);
  EXPECT_EQ(GetRainbowGradeValue(49101, 18), 415);
  EXPECT_EQ(GetRainbowGradeValue(49101, 19), 430);
  EXPECT_EQ(GetRainbowGradeValue(49105, 59), 490);
  EXPECT_EQ(GetRainbowGradeValue(49106, 69), 490);
  EXPECT_EQ(GetRainbowGradeValue(49107, 9), 400);
  // Bands are ten levels wide and follow the id: 49100 covers 0 to 9, 49103 covers 30 to 39 and
  // 49106 covers 60 to 69.
  EXPECT_EQ(IsRainbowLevelBand(49100, 0), 1);
  EXPECT_EQ(IsRainbowLevelBand(49100, 10), 0);
  EXPECT_EQ(IsRainbowLevelBand(49103, 35), 1);
  EXPECT_EQ(IsRainbowLevelBand(49106, 69), 1);
  EXPECT_EQ(IsRainbowLevelBand(49106, 70), 0);
  EXPECT_EQ(IsRainbowLevelBand(49099, 5), 0);
}

TEST(ItemRuleFunctionsTest, IdGroups) {
  // The loop goes one id past each end, so a bound that is off by one shows up.
  for (int id = 48015; id <= 48025; ++id) EXPECT_EQ(IsCardItemId(id), id >= 48016 && id <= 48024) << id;
  for (int id : {47708, 47814, 47815, 47823}) {
    EXPECT_TRUE(IsItemGroup47708(id) && IsItemGroup47708B(id) && IsRareOptionCopyItemId(id));
  }
  // The copy group is wider than group 47708: it adds 49598, and the Ex form also takes 49797.
  EXPECT_TRUE(IsRareOptionCopyItemId(49598));
  EXPECT_FALSE(IsItemGroup47708(49598));
  EXPECT_FALSE(IsRareOptionCopyItemId(49797));
  EXPECT_TRUE(IsRareOptionCopyItemIdEx(49797));
  EXPECT_TRUE(IsItemId49797(49797));
  for (int id = 49330; id <= 49335; ++id) EXPECT_EQ(IsItemGroup49331(id), id >= 49331 && id <= 49334) << id;
}

TEST(ItemRuleFunctionsTest, CollectionCounters) {
  ItemSummonCounters c;
  // A marker in the field beside the counters, to show that refused ids write nothing there.
  c.m_iReserved = 7;
  EXPECT_EQ(SetItemSummonUnitCount(&c, 19030, 5), 5);
  EXPECT_EQ(AddItemSummonUnitCount(&c, 19030, 3), 8);
  // Counts are not held at zero: 0 + -2 stays -2.
  EXPECT_EQ(AddItemSummonUnitCount(&c, 19031, -2), -2);
  EXPECT_EQ(GetItemSummonUnitCount(&c, 19029), 0);
  EXPECT_EQ(GetItemSummonUnitCount(&c, 19030), 8);
  // The ids just outside 19029 to 19031 answer 0 and store nothing.
  for (int id : {19028, 19032}) {
    EXPECT_EQ(SetItemSummonUnitCount(&c, id, 9), 0);
    EXPECT_EQ(AddItemSummonUnitCount(&c, id, 9), 0);
    EXPECT_EQ(GetItemSummonUnitCount(&c, id), 0);
  }
  EXPECT_EQ(c.m_iReserved, 7);
  ClearItemSummonCounters(&c);
  EXPECT_EQ(c.m_iReserved, 0);
  EXPECT_EQ(GetItemSummonUnitCount(&c, 19031), 0);
}

TEST(ItemRuleFunctionsTest, NamesSortIgnoringCase) {
  struct NameRecord {
    // The comparison receives the address of the whole record, so the name must stay its first
    // member.
    char szName[17];
    int value;
  };
  std::vector<NameRecord> names = {{"delta", 1}, {"Alpha", 2}, {"charlie", 3}, {"BRAVO", 4}};
  std::sort(names.begin(), names.end(),
            [](const NameRecord& a, const NameRecord& b) { return CompareNamesNoCase(&a, &b) < 0; });
  EXPECT_EQ(names[0].value, 2);
  EXPECT_EQ(names[1].value, 4);
  EXPECT_EQ(names[2].value, 3);
  EXPECT_EQ(names[3].value, 1);
  NameRecord a{"Hero", 0}, b{"hERO", 0};
  // Names that differ only in letter case compare as equal.
  EXPECT_EQ(CompareNamesNoCase(&a, &b), 0);
}

TEST(ItemRuleFunctionsTest, AppendBytes30TwiceWritesOnlyTheFirstTwenty) {
  BSBytes30 record;
  uint8_t first[20], second[20];
  std::memset(first, 0x11, sizeof first);
  std::memset(second, 0x22, sizeof second);
  record.AppendBytes30(first, 20);
  // An append that does not fit is dropped whole, not cut short: 20 + 20 is over 30, so the
  // position stays at 20 and the last ten bytes stay zero.
  record.AppendBytes30(second, 20);
  EXPECT_EQ(record.m_iPos, 20);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(record.m_abyData[i], i < 20 ? 0x11 : 0) << i;
  // Exactly to the end still fits.
  record.AppendBytes30(second, 10);
  EXPECT_EQ(record.m_iPos, 30);
  EXPECT_EQ(record.m_abyData[29], 0x22);
  // A negative length must not move the position back.
  record.AppendBytes30(second, -1);
  EXPECT_EQ(record.m_iPos, 30);
  EXPECT_EQ(BSMyPD::GetHeaderSize(), 14);
}

TEST(ItemRuleFunctionsTest, FindUnitNearAtTenAndTenAndAHalf) {
  BCVoUnit listed, near, far, other;
  listed.SetPosF(0.0f, 0.0f, 0.0f);
  // The reach belongs to the listed unit and includes its edge: the near unit is at the root of 36
  // + 64, exactly 10, while 10.5 is outside.
  listed.m_iAreaEffectRadius = 10;
  std::strcpy(listed.m_szGuildName, "Owls");
  near.SetPosF(6.0f, 0.0f, 8.0f);  // distance 10
  // Written in another case than the listed unit's guild, yet it must still match.
  std::strcpy(near.m_szGuildName, "owls");
  far.SetPosF(0.0f, 0.0f, 10.5f);
  std::strcpy(far.m_szGuildName, "Owls");
  g_areaEffectListA.PushAreaEffectUnit(&listed);
  BCVoUnit* found = nullptr;
  EXPECT_EQ(g_areaEffectListA.FindUnitNear(&near, &found), 1);
  EXPECT_EQ(found, &listed);
  EXPECT_EQ(g_areaEffectListA.FindUnitNear(&far, &found), 0);
  // A miss clears the result, so the unit found before does not linger.
  EXPECT_EQ(found, nullptr);
  // The membership is tested against the other unit: a guildless one only
  // finds nothing, the listed unit itself finds itself.
  EXPECT_EQ(g_areaEffectListA.FindUnitNearExcept(&near, &other, &found), 0);
  EXPECT_EQ(g_areaEffectListA.FindUnitNearExcept(&near, &listed, &found), 1);
  EXPECT_EQ(found, &listed);
  EXPECT_EQ(g_areaEffectListA.FindUnitNearExcept(&far, &listed, &found), 0);
  EXPECT_EQ(g_areaEffectListA.FindUnitNearExcept(nullptr, &listed, &found), 0);
  // The list holds pointers to units on this test's stack, so it must be emptied before they go.
  g_areaEffectListA.ClearAreaEffectList();
  EXPECT_EQ(g_areaEffectListA.FindUnitNearExcept(&near, &listed, &found), 0);
}

// The jewel-to-item input test by id and edition: the never-wearable group
// in every edition, group 49331 only in nation 0, their neighbours never;
// the definition form and the item form agree, and null answers 0.
TEST(ItemRuleFunctionsTest, JewelToItemInputsByGroupAndEdition) {
  struct Case {
    int id;
    int nation0;  // the answer in nation 0
    int others;   // the answer in nations 1 to 4
  } cases[] = {
      {49652, 1, 1}, {49726, 1, 1}, {49331, 1, 0}, {49334, 1, 0}, {49330, 0, 0},
      {49335, 0, 0}, {49651, 0, 0}, {49653, 0, 0}, {40001, 0, 0}, {0, 0, 0},
  };
  // The edition is global, so it is put back after the loop for the tests that follow.
  const int savedNation = g_iNationCode;
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    for (const Case& c : cases) {
      // For example, 49331 expects 1 in nation 0 and 0 in nation 3, while 49652 expects 1 in both.
      const int expected = nation == 0 ? c.nation0 : c.others;
      // Grade and link are 0 because only the id should decide.
      GradeDef def(c.id, 0, 0);
      EXPECT_EQ(IsJewel2ItemInputDef(&def), expected) << c.id << " nation " << nation;
      BCVoObject item;
      item.m_iDefId = c.id;
      EXPECT_EQ(IsJewel2ItemInputItem(&item), expected) << c.id << " nation " << nation;
    }
  }
  g_iNationCode = savedNation;
  EXPECT_EQ(IsJewel2ItemInputDef(nullptr), 0);
  EXPECT_EQ(IsJewel2ItemInputItem(nullptr), 0);
}
