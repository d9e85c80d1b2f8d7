/*
 * Checks the id predicates and id maps of the unit rules against tables of expected ids written
 * out as text. Most tests walk a table of cases, set the global g_iNationCode where the answer may
 * depend on the nation, and compare the function under test with the expected list over a whole
 * range of ids. Expected unions are computed from the member predicates themselves, so a list and
 * its parts cannot drift apart unnoticed. The later tests pin edges and derived values: level
 * windows, evolution stages, part variants, jewel options and their maxima. The fixture puts the
 * nation back to 0 after each test.
 */
#include "rules/tables/unit_id_family.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/util/id_predicates.h"
#include "support/id_list_text.h"

namespace {
using Predicate = bool (*)(int);
using Map = int (*)(int);

// One predicate with its expected ids. The list is the full truth: an id inside the swept range
// that is absent from the text must answer false, so adding an id to a rule means adding it here
// too.
struct ListCase {
  const char* name;
  Predicate fn;
  // Comma-separated single ids and inclusive ranges, so "12000, 12001" and "12000-12001" mean the
  // same. The word "nothing" stands for a list with no ids.
  const char* ids;
};

// Members without a nation column.
const ListCase kUnitLists[] = {
    {"IsMountUnitId", IsMountUnitId, "10001-10009, 12100-12106, 12108-12131, 14176-14189, 14300-14306, 14311, 14314"},
    {"IsUnitGroup12000", IsUnitGroup12000, "12000, 12001"},
    {"IsUnitId13000", IsUnitId13000, "13000"},
    {"IsNpcGroup18400", IsNpcGroup18400, "18400, 18402, 18407-18409, 18411, 18418"},
    {"IsNpcGroup18000", IsNpcGroup18000,
     "18000-18011, 18100-18105, 18200-18204, 18300-18306, 18400, 18402, 18407-18409, 18411, 18418"},
    {"IsSpecialNpcGroup", IsSpecialNpcGroup,
     "16265, 18403, 18405, 18414, 18415, 18417, 18420, 18421, 18423, 18428, 18429, 18432-18434, 18442, 18443, "
     "18445, 18446"},
    {"IsBattleTeamAStructure", IsBattleTeamAStructure, "18357, 18358, 18368, 18370"},
    {"IsBattleTeamBStructure", IsBattleTeamBStructure, "18359, 18360, 18369, 18371"},
    {"IsBattleTeamStructure", IsBattleTeamStructure, "18357-18360, 18368-18371"},
    {"IsBossMonsterIdC", IsBossMonsterIdC,
     "16117, 16121, 16127, 16135, 16138, 16146, 16166-16168, 16174-16176, 16196, 16197, 16228, 16236, 16273, "
     "16281-16284, 16287-16297, 16316-16318"},
    {"IsMonsterGroup16099", IsMonsterGroup16099, "16099-16104"},
    {"IsMonsterGroup16238", IsMonsterGroup16238, "16238-16260, 16285, 16286"},
    {"IsMonsterGroup16266", IsMonsterGroup16266, "16266-16273"},
    {"IsMonsterGroup16322", IsMonsterGroup16322, "16322-16343"},
    {"IsMonsterId16318", IsMonsterId16318, "16318"},
    {"IsMonsterId16319", IsMonsterId16319, "16319"},
    {"IsSiegeWarpUnitId", IsSiegeWarpUnitId, "19012-19019"},
    {"IsCastleStructureKindA", IsCastleStructureKindA, "19021, 19027"},
    {"IsCastleStructureKindB", IsCastleStructureKindB, "19020, 19025, 19026"},
    {"IsCastleStructureUnitId", IsCastleStructureUnitId, "19020, 19021, 19025-19027"},
    {"IsUnitGroup19000", IsUnitGroup19000, "19000-19005"},
    {"IsUnitGroup19000B", IsUnitGroup19000B, "19000, 19002-19004"},
    {"IsUnitGroup19009", IsUnitGroup19009, "19009-19011"},
    {"IsUnitGroup19033", IsUnitGroup19033, "19033-19053"},
    {"IsUnitGroup19033B", IsUnitGroup19033B, "19033-19053"},
    {"AlwaysFalseUnitRule", AlwaysFalseUnitRule, "nothing"},
    {"IsItemSummonUnitId", IsItemSummonUnitId, "19029-19031"},
    {"IsSohwansuEvolveStageId", IsSohwansuEvolveStageId,
     "14100-14102, 14190, 14191, 14259-14261, 14285-14289, 14312, 14317"},
    {"IsSohwansuGroup14124", IsSohwansuGroup14124, "14124-14126, 14204, 14205"},
    {"IsSohwansuLine14124Id", IsSohwansuLine14124Id,
     "14124, 14125, 14126, 14204, 14205, 14221, 14224, 14225, 14244, 14254, 14271, 14272, 14282, 14308, 14318"},
    {"IsBodyCompoGroup30222", IsBodyCompoGroup30222, "30222, 34426, 34523, 34712"},
    {"IsBodyCompoGroup30223", IsBodyCompoGroup30223, "30223, 34427, 34524, 34713"},
    {"IsPartGroup30222", IsPartGroup30222, "30222, 30223, 34426, 34427, 34523, 34524, 34712, 34713"},
    {"IsPartGroup30218", IsPartGroup30218,
     "30218, 30219, 30318, 30319, 31032, 31033, 31230, 31231, 32799, 32819, 32839, 33760, 33860, 33937, 33977, "
     "34017, 34057, 34097, 34137, 34313, 34333, 34422, 34423, 34519, 34520, 34618, 34619, 34708, 34709, 44269, "
     "44285, 45064, 45135, 47558"},
    {"IsPartGroup30248", IsPartGroup30248,
     "30248, 30249, 30338, 30339, 33770, 33870, 34346, 34347, 34452, 34453, 34549, 34550, 34638, 34639, 34738, "
     "34739, 44320, 45076, 45152, 47570"},
    {"IsPartGroup30227", IsPartGroup30227,
     "30227-30234, 34430-34437, 34527-34534, 34716-34723, 40238, 40240, 40546, 40548, 41753, 41754, 43661, "
     "43662, 44292-44295, 44610, 44611, 45067, 45068, 45138, 45139, 47032, 47034, 47470, 47471, 47561, 47562"},
    {"IsBodyCompoVariantPartA", IsBodyCompoVariantPartA,
     "30227, 30229, 30231, 30233, 34430, 34432, 34434, 34436, 34527, 34529, 34531, 34533, 34716, 34718, 34720, "
     "34722"},
    {"IsBodyCompoVariantPartB", IsBodyCompoVariantPartB,
     "30228, 30230, 30232, 30234, 34431, 34433, 34435, 34437, 34528, 34530, 34532, 34534, 34717, 34719, 34721, "
     "34723"},
    {"IsBulletDefGroup60376", IsBulletDefGroup60376, "60376-60380"},
    {"IsBulletDefGroup60381", IsBulletDefGroup60381, "60381-60385"},
    {"IsBulletDefGroup60386", IsBulletDefGroup60386, "60386-60390"},
    {"IsBulletDefGroup60391", IsBulletDefGroup60391, "60391-60395"},
    {"IsBulletDefGroup60396", IsBulletDefGroup60396, "60396-60400"},
    {"IsSkillIdGroup77", IsSkillIdGroup77, "77-83, 394, 395"},
    {"IsQuestGroup14", IsQuestGroup14, "14-20"},
    {"IsQuestId13", IsQuestId13, "13"},
    {"IsCode261Group", IsCode261Group, "261-266"},
    {"IsRareJewelAUpperId", IsRareJewelAUpperId, "49923-49942"},
    {"IsRareJewelBUpperId", IsRareJewelBUpperId, "49943-49962"},
};

// Differs from the IsBossMonsterIdC list above by also holding 16262-16264, 18414 and 18417.
const char* const kBossList =
    "16117, 16121, 16127, 16135, 16138, 16146, 16166-16168, 16174-16176, 16196, 16197, 16228, 16236, 16262-16264, "
    "16273, 16281-16284, 16287-16297, 16316-16318, 18414, 18417";
// The same as kBossList except that 16273 is left out; keep the two in step when an id changes for
// all nations.
const char* const kBossListKel =
    "16117, 16121, 16127, 16135, 16138, 16146, 16166-16168, 16174-16176, 16196, 16197, 16228, 16236, 16262-16264, "
    "16281-16284, 16287-16297, 16316-16318, 18414, 18417";

// A predicate whose answer depends on g_iNationCode, with one list for nation 3 and one shared by
// the other four nations tested.
struct NationListCase {
  const char* name;
  Predicate fn;
  const char* other;  // nations 0, 1, 2 and 4
  const char* kel;    // nation 3
};

// The nation can add ids as well as remove them: IsBossMonsterIdB gains 16289-16297 in nation 3,
// while IsLevelWindowMonsterId, which holds those same ids elsewhere, becomes empty there.
const NationListCase kNationLists[] = {
    {"IsBossMonsterId", IsBossMonsterId, kBossList, kBossListKel},
    {"IsBossMonsterIdB", IsBossMonsterIdB, "16281-16284, 16287, 16288", "16281-16284, 16287-16297"},
    {"IsMonsterGroup16262", IsMonsterGroup16262, "16262-16264, 16273", "16262-16264"},
    {"IsLevelWindowMonsterId", IsLevelWindowMonsterId, "16289-16297, 16316", "nothing"},
};

// An id-to-value function and its non-zero answers. Ids that are not a first element in pairs are
// expected to give 0, so 0 can be read as "no entry".
struct MapCase {
  const char* name;
  Map fn;
  std::vector<std::pair<int, int>> pairs;
};

// The siege warp map is its own inverse: 19012 gives 19013 and 19013 gives 19012. The two castle
// maps invert each other, but the order is not parallel: 50365 pairs with 19027 and 50366 with
// 19026, so a constant offset cannot replace the table.
const MapCase kUnitMaps[] = {
    {"GetSiegeWarpPartnerId",
     GetSiegeWarpPartnerId,
     {{19012, 19013},
      {19013, 19012},
      {19014, 19015},
      {19015, 19014},
      {19016, 19017},
      {19017, 19016},
      {19018, 19019},
      {19019, 19018}}},
    {"CastleDoodadToUnitId",
     CastleDoodadToUnitId,
     {{50345, 19020}, {50346, 19021}, {50364, 19025}, {50365, 19027}, {50366, 19026}}},
    {"CastleUnitToDoodadId",
     CastleUnitToDoodadId,
     {{19020, 50345}, {19021, 50346}, {19025, 50364}, {19026, 50366}, {19027, 50365}}},
    {"GetItemSummonUnitValue", GetItemSummonUnitValue, {{19029, 10}, {19030, 10}, {19031, 10}}},
};

// Compares the predicate with the list in both directions, so a missing id and a surplus id both
// fail. The name goes into the failure text because many predicates share this code.
void ExpectMatchesList(const std::string& name, Predicate fn, const IdListText& list) {
  ExpectAgreesOverIdRange(name, fn, [&](int id) { return list.Contains(id); });
  // Extremes tried on top of the sweep. -14100 mirrors 14100, an id that IsSohwansuEvolveStageId
  // holds, so a predicate that lost the sign of its argument would be caught.
  for (int id : {INT_MIN, -14100, INT_MAX}) EXPECT_FALSE(fn(id)) << name << " id " << id;
}

// Shared by the tests below because the rules read the nation from a global rather than from an
// argument.
class UnitIdFamilyTest : public ::testing::Test {
 protected:
  // Runs even after a failed expectation, so a test that ends with nation 4 set does not change
  // the answers seen by the next one.
  void TearDown() override { g_iNationCode = 0; }
};
}  // namespace

// These lists must not vary with the nation. A rule that starts to depend on it fails here and
// belongs in kNationLists instead.
TEST_F(UnitIdFamilyTest, EveryListMemberHoldsExactlyItsIdsInEveryNation) {
  for (const ListCase& c : kUnitLists) {
    IdListText list(c.ids);
    for (int nation = 0; nation <= 4; ++nation) {
      g_iNationCode = nation;
      // The nation is part of the label because the same predicate is swept five times against one
      // list.
      ExpectMatchesList(std::string(c.name) + " nation " + std::to_string(nation), c.fn, list);
    }
  }
}

TEST_F(UnitIdFamilyTest, NationMembersHoldTheirNationsList) {
  for (const NationListCase& c : kNationLists)
    for (int nation = 0; nation <= 4; ++nation) {
      // Must be set before the sweep, since the predicate reads the global at the time of each
      // call.
      g_iNationCode = nation;
      ExpectMatchesList(std::string(c.name) + " nation " + std::to_string(nation), c.fn,
                        IdListText(nation == 3 ? c.kel : c.other));
    }
}

TEST_F(UnitIdFamilyTest, MapsAnswerTheirPairsAndZeroForEveryOtherId) {
  for (const MapCase& c : kUnitMaps) {
    ExpectAgreesOverIdRange(c.name, c.fn, [&](int id) {
      // Stays 0 unless a pair starts with this id. The first elements within each map are
      // distinct, so at most one pair can set it; siege warp id 19016 gives 19017, and 19020
      // leaves it at 0.
      int want = 0;
      for (const auto& [from, to] : c.pairs)
        if (from == id) want = to;
      return want;
    });
  }
}

// Complements the literal lists: here the expected side is the live member predicates. Changing a
// member without its union fails this test even if the member's own list was updated.
TEST_F(UnitIdFamilyTest, UnionsAnswerTheOrOfTheirMembers) {
  struct UnionCase {
    const char* name;
    Predicate fn;
    // A std::function rather than a plain function pointer, because the IsNpcGroup18000 entry
    // captures the npcs list.
    std::function<bool(int)> members;
  };
  // The part of the IsNpcGroup18000 list that IsNpcGroup18400 does not supply. It is captured by
  // reference below, so it has to outlive the unions array.
  IdListText npcs("18000-18011, 18100-18105, 18200-18204, 18300-18306");
  const UnionCase unions[] = {
      {"IsMountUnitId", IsMountUnitId,
       [](int id) {
         return IsMecaCarrierKind(id) || IsHorseCarrierKind(id) || IsTigerCarrierKind(id) || IsKemuCarrierKind(id);
       }},
      {"IsNpcGroup18000", IsNpcGroup18000, [&](int id) { return npcs.Contains(id) || IsNpcGroup18400(id); }},
      {"IsBattleTeamStructure", IsBattleTeamStructure,
       [](int id) { return IsBattleTeamAStructure(id) || IsBattleTeamBStructure(id); }},
      {"IsCastleStructureUnitId", IsCastleStructureUnitId,
       [](int id) { return IsCastleStructureKindA(id) || IsCastleStructureKindB(id); }},
      {"IsPartGroup30222", IsPartGroup30222,
       [](int id) { return IsBodyCompoGroup30222(id) || IsBodyCompoGroup30223(id); }},
  };
  for (const UnionCase& u : unions) {
    for (int nation = 0; nation <= 4; ++nation) {
      g_iNationCode = nation;
      ExpectAgreesOverIdRange(std::string(u.name) + " nation " + std::to_string(nation), u.fn, u.members);
    }
  }
}

TEST_F(UnitIdFamilyTest, CalledOutUnitEdges) {
  // 12107 is the one-id gap between 12100-12106 and 12108-12131. 14190 is one past the end of
  // 14176-14189 and is an evolution stage id instead.
  EXPECT_FALSE(IsMountUnitId(12107));
  EXPECT_FALSE(IsMountUnitId(14190));
  // 18432-18434 is a short run with 18430, 18431 and 18435 as its outside neighbours, which shows
  // both ends are inclusive.
  for (int id : {18432, 18433, 18434}) EXPECT_TRUE(IsSpecialNpcGroup(id)) << id;
  for (int id : {18430, 18431, 18435}) EXPECT_FALSE(IsSpecialNpcGroup(id)) << id;
}

// Both bounds of a window are inclusive. For unit 16289 level 179 fails, 180 and 299 pass, and 300
// fails.
TEST_F(UnitIdFamilyTest, LevelWindows) {
  struct Window {
    int unit, lo, hi;
  };
  // Neighbouring windows overlap, with one exception: 16294 ends at 899 and 16295 starts at 900,
  // so those two only touch.
  const Window windows[] = {{16289, 180, 299},   {16290, 280, 399},  {16291, 380, 499},  {16292, 460, 599},
                            {16293, 560, 699},   {16294, 660, 899},  {16295, 900, 1099}, {16296, 1050, 1199},
                            {16297, 1180, 1399}, {16316, 1380, 1500}};
  for (const Window& w : windows) {
    EXPECT_FALSE(CanAttackLevelWindow(w.unit, w.lo - 1)) << w.unit;
    EXPECT_TRUE(CanAttackLevelWindow(w.unit, w.lo)) << w.unit;
    EXPECT_TRUE(CanAttackLevelWindow(w.unit, w.hi)) << w.unit;
    EXPECT_FALSE(CanAttackLevelWindow(w.unit, w.hi + 1)) << w.unit;
  }
  // The named edges, and the overlap of the first two windows.
  EXPECT_TRUE(CanAttackLevelWindow(16289, 299));
  EXPECT_FALSE(CanAttackLevelWindow(16289, 300));
  EXPECT_TRUE(CanAttackLevelWindow(16316, 1500));
  EXPECT_FALSE(CanAttackLevelWindow(16316, 1501));
  // Level 285 lies in both 180-299 and 280-399, so a level does not pick out a single unit.
  EXPECT_TRUE(CanAttackLevelWindow(16289, 285) && CanAttackLevelWindow(16290, 285));
  // Compared unsigned: a negative level is above every window.
  for (const Window& w : windows)
    for (int level : {-1, -200, INT_MIN}) EXPECT_FALSE(CanAttackLevelWindow(w.unit, level)) << w.unit << " " << level;
  // Other units have no window at any level.
  for (int unit : {16288, 16298, 16317, 0, -1})
    for (int level : {1, 200, 1400}) EXPECT_FALSE(CanAttackLevelWindow(unit, level)) << unit;
}

// The unit may be any id of its line, not just the first, and the stage counts from 1. A stage
// below 1 or past the end gives the line's last id, while a unit in no line gives 0.
TEST_F(UnitIdFamilyTest, EvolutionStages) {
  struct StageCase {
    int nation, unit, stage, want;
  };
  const StageCase cases[] = {
      {0, 14103, 9, 14264},   // line 2: above its eight stages, the last id
      {0, 14103, 0, 14264},   // stage 0 gives the last id too
      {0, 14264, -5, 14264},  // and a negative stage
      {0, 14262, 1, 14103},  {0, 14262, 8, 14264},
      {0, 14100, 15, 14317},  // line 1 in full
      {0, 14317, 9, 14285},  {0, 14100, 16, 14317},
      {3, 14100, 8, 14261},  // the Kel edition's line 1 stops at its eighth id
      {3, 14100, 9, 14261},  {3, 14100, 0, 14261},
      {3, 14261, 1, 14100},  {3, 14285, 1, 0},  // so the later ids are in no line there
      {3, 14103, 9, 14264},                     // other lines are whole
      {0, 14142, 13, 14294},                    // line 12 has thirteen stages
      {0, 14142, 14, 14294}, {0, 14121, 1, 0},  // in no line
      {0, 0, 1, 0},          {0, -1, 1, 0},
  };
  for (const StageCase& c : cases) {
    g_iNationCode = c.nation;
    EXPECT_EQ(GetSohwansuStageUnitId(c.unit, c.stage), c.want)
        << "nation " << c.nation << " unit " << c.unit << " stage " << c.stage;
  }
}

// Each function owns four ids spaced two apart and writes the index 0 to 3. From 30227 the ids
// 30227, 30229, 30231 and 30233 give 0, 1, 2 and 3; the even ids between them belong to the 30228
// function.
TEST_F(UnitIdFamilyTest, BodyPartVariants) {
  using VariantFn = bool (*)(int, int*);
  struct Family {
    const char* name;
    VariantFn fn;
    int first;
  };
  const Family families[] = {
      {"30227", GetBodyCompoVariant30227, 30227}, {"30228", GetBodyCompoVariant30228, 30228},
      {"34430", GetBodyCompoVariant34430, 34430}, {"34431", GetBodyCompoVariant34431, 34431},
      {"34527", GetBodyCompoVariant34527, 34527}, {"34528", GetBodyCompoVariant34528, 34528},
      {"34716", GetBodyCompoVariant34716, 34716}, {"34717", GetBodyCompoVariant34717, 34717},
  };
  for (const Family& f : families) {
    for (int v = 0; v < 4; ++v) {
      // Starts outside 0 to 3, so a call that returns true without writing is noticed, even for
      // variant 0.
      int out = -7;
      EXPECT_TRUE(f.fn(f.first + 2 * v, &out)) << f.name;
      EXPECT_EQ(out, v) << f.name;
    }
    // Ids between, below and above the family leave the out value alone.
    for (int id : {f.first - 2, f.first + 1, f.first + 3, f.first + 8, 0, -1}) {
      // For the 30227 function the near misses are 30225, 30228, 30230 and 30235: one step below,
      // two ids of the sibling family and one step above. The odd start value reveals a write on
      // failure.
      int out = 1234;
      EXPECT_FALSE(f.fn(id, &out)) << f.name << " " << id;
      EXPECT_EQ(out, 1234) << f.name << " " << id;
    }
  }
  int out = 99;
  EXPECT_FALSE(GetBodyCompoVariant30227(30228, &out));
  EXPECT_EQ(out, 99);
}

TEST_F(UnitIdFamilyTest, RareJewelOptions) {
  // Indexed by the id's offset from the start of its range. It holds each option from 3 to 22
  // once, so an answer of 0 cannot be mistaken for an option.
  const int options[20] = {16, 18, 20, 17, 19, 21, 14, 15, 3, 4, 6, 10, 8, 12, 5, 7, 9, 11, 22, 13};
  for (int offset = 0; offset < 20; ++offset) {
    // Both jewels use the same order, each with a lower and an upper range of twenty ids. The
    // ranges alternate: A from 49883, B from 49903, A from 49923, B from 49943.
    EXPECT_EQ(GetRareJewelOptionA(49883 + offset), options[offset]) << offset;
    EXPECT_EQ(GetRareJewelOptionA(49923 + offset), options[offset]) << offset;
    EXPECT_EQ(GetRareJewelOptionB(49903 + offset), options[offset]) << offset;
    EXPECT_EQ(GetRareJewelOptionB(49943 + offset), options[offset]) << offset;
  }
  // 49891 - 49883 is 8 and so is 49931 - 49923, and options[8] is 3. 49901 has offset 18, which
  // gives 22.
  EXPECT_EQ(GetRareJewelOptionA(49891), 3);
  EXPECT_EQ(GetRareJewelOptionA(49931), 3);
  EXPECT_EQ(GetRareJewelOptionA(49901), 22);
  // Just outside each range, and the other jewel's ranges.
  for (int id : {49882, 49903, 49922, 49943, 0, -1}) EXPECT_EQ(GetRareJewelOptionA(id), 0) << id;
  // 49902, 49923 and 49942 are A's ids and must give 0 here; 49963 is one past B's upper range.
  for (int id : {49902, 49923, 49942, 49963, 0, -1}) EXPECT_EQ(GetRareJewelOptionB(id), 0) << id;
}

TEST_F(UnitIdFamilyTest, RareOptionsByClassAndTheirMaxima) {
  // Together the two lists cover 3 to 22 with no option in both, so an option is valid for exactly
  // one of these classes.
  IdListText class2("9, 10, 14-22"), class3("3-8, 11-13");
  for (int option = -1; option <= 30; ++option) {
    EXPECT_EQ(IsRareOptionForClass(option, 2), class2.Contains(option)) << option;
    EXPECT_EQ(IsRareOptionForClass(option, 3), class3.Contains(option)) << option;
    for (int itemClass : {0, 1, 4, 8, 32, -2}) EXPECT_FALSE(IsRareOptionForClass(option, itemClass));
  }
  EXPECT_TRUE(IsRareOptionForClass(9, 2));
  EXPECT_FALSE(IsRareOptionForClass(9, 3));
  EXPECT_FALSE(IsRareOptionForClass(22, 3));

  IdListText low("6-9, 11, 22"), high("3-5, 10, 12-21");
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    for (int option = -1; option <= 30; ++option) {
      // An option in neither list expects 50 in nation 3 as well, not the raised 70. Option 10 is
      // in the high list and gives 100, or 130 in nation 3; option 0 gives 50 in both.
      int want = low.Contains(option)    ? (nation == 3 ? 70 : 50)
                 : high.Contains(option) ? (nation == 3 ? 130 : 100)
                                         : 50;
      EXPECT_EQ(GetRareOptionMax(option), want) << "nation " << nation << " option " << option;
    }
  }
}

// Kind 0 accepts odd hundreds and kind 1 even ones, by level / 100: 199 gives 1 and 200 gives 2.
// Other kinds answer false.
TEST_F(UnitIdFamilyTest, LevelInHundredParity) {
  struct Case {
    int kind, level;
    bool want;
  };
  // The parity has limits. Kind 0 stops below 1400, so 1500 is false although 15 is odd, and kind
  // 1 rejects level 0 although 0 is even. Negative levels are false for both kinds.
  const Case cases[] = {
      {0, 99, false},   {0, 100, true},   {0, 199, true},   {0, 200, false},  {0, 1300, true},  {0, 1399, true},
      {0, 1400, false}, {0, 1500, false}, {0, -100, false}, {0, -150, false}, {1, 199, false},  {1, 200, true},
      {1, 299, true},   {1, 300, false},  {1, 1299, true},  {1, 1300, false}, {1, 1399, false}, {1, 1400, true},
      {1, 5000, true},  {1, 0, false},    {1, -200, false}, {2, 200, false},  {-1, 100, false}, {2, 1400, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLevelInHundredParity(c.kind, c.level), c.want) << "kind " << c.kind << " level " << c.level;
}

// A null definition or item must answer false instead of being read.
TEST_F(UnitIdFamilyTest, RareOptionClassOfNothingIsFalse) {
  EXPECT_FALSE(IsRareOptionClassDef(nullptr));
  EXPECT_FALSE(IsRareOptionClassItem(nullptr));
}
