/*
 * Compares item id predicates and id maps with written-out tables, id by id. A table row pairs a
 * function with the ids it must accept, or with the pairs it must map; IdListText makes the list
 * text searchable, and ExpectAgreesOverIdRange walks the ids and compares both sides. Some answers
 * depend on the global g_iNationCode, so the nation loops set it before comparing and the fixture
 * puts it back to 0. The closing tests spell out edge ids and rebuild the unions from their member
 * predicates.
 */
#include "core/util/item_id_family.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "support/id_list_text.h"

namespace {
using Predicate = bool (*)(int);
using Map = int (*)(int);

// A predicate whose answer must not change with the nation code. In the list text a dash spans
// both of its ends: "47200-47205" includes 47200 and 47205. The name only labels failures.
struct ListCase {
  const char* name;
  Predicate fn;
  const char* ids;  // as the item tables write them
};

// Members without a nation column, with their lists as the tables give them.
const ListCase kItemLists[] = {
    {"IsItemDefId", IsItemDefId, "40000-49999"},
    {"IsBodyCompoDefId", IsBodyCompoDefId, "30000-39999"},
    {"IsHpPotionItemId", IsHpPotionItemId, "47701, 48001, 48010, 48012, 48046, 49125, 49145, 49172, 49274"},
    {"IsMpPotionItemId", IsMpPotionItemId, "47702, 48002, 48011, 48013, 49126, 49146, 49173, 49274"},
    {"IsThirdPotionItemId", IsThirdPotionItemId, "49305-49308, 49310"},
    {"IsItemId47701", IsItemId47701, "47701"},
    {"IsItemId47702", IsItemId47702, "47702"},
    {"IsPotionItemId", IsPotionItemId,
     "47701, 47702, 47851, 48001, 48002, 48010-48013, 48046, 49125, 49126, 49145, 49146, 49172, 49173, 49274, "
     "49305-49308, 49310, 49543-49545"},
    {"IsItemGroup49125", IsItemGroup49125, "49125, 49126"},
    {"IsDalItemId", IsDalItemId, "47816-47821, 48004-48009, 48028-48045, 49116-49118"},
    {"IsDalBaseItemId", IsDalBaseItemId, "47816-47821"},
    {"IsMergeableDalItemId", IsMergeableDalItemId, "48004-48009, 48028-48039"},
    {"IsSplittableDalItemId", IsSplittableDalItemId, "48028-48045"},
    {"IsDalKind1", IsDalKind1, "47816, 48004, 48028, 48034, 48040"},
    {"IsDalKind2", IsDalKind2, "47817, 48005, 48029, 48035, 48041, 49116"},
    {"IsDalKind3", IsDalKind3, "47818, 48006, 48030, 48036, 48042"},
    {"IsDalKind4", IsDalKind4, "47819, 48007, 48031, 48037, 48043, 49117"},
    {"IsDalKind5", IsDalKind5, "47820, 48008, 48032, 48038, 48044"},
    {"IsDalKind6", IsDalKind6, "47821, 48009, 48033, 48039, 48045, 49118"},
    {"IsItemGroup47816", IsItemGroup47816, "47816, 47817"},
    {"IsItemGroup47818", IsItemGroup47818, "47818, 47819"},
    {"IsItemGroup49116", IsItemGroup49116, "49116-49118"},
    {"IsItemId49116", IsItemId49116, "49116"},
    {"IsItemId49117", IsItemId49117, "49117"},
    {"IsItemId49118", IsItemId49118, "49118"},
    {"IsMagicStoneItemId", IsMagicStoneItemId, "49586-49590"},
    {"IsMergeableMagicStoneId", IsMergeableMagicStoneId, "49586-49589"},
    {"IsSplittableMagicStoneId", IsSplittableMagicStoneId, "49587-49590"},
    {"IsRainbowItemId", IsRainbowItemId, "49100-49106"},
    {"IsMergeableRainbowItemId", IsMergeableRainbowItemId, "49100-49105"},
    {"IsEffectItemFamily1", IsEffectItemFamily1, "47725, 47729, 47733, 47810"},
    {"IsEffectItemFamily2", IsEffectItemFamily2, "47713, 47717, 47721, 47809, 47987, 47989, 47991, 47993"},
    {"IsEffectItemFamily3", IsEffectItemFamily3, "47737, 47741, 47745, 47811, 49823"},
    {"IsEffectItemFamily4", IsEffectItemFamily4, "47749, 47753, 47757, 47812, 49826"},
    {"IsEffectItemFamily5", IsEffectItemFamily5, "47761, 47765, 47769, 47813, 49828"},
    {"IsItemId47785", IsItemId47785, "47785"},
    {"IsItemId47950", IsItemId47950, "47950"},
    {"IsItemGroup47943", IsItemGroup47943, "47943, 49809, 49812"},
    {"IsItemGroup47864", IsItemGroup47864, "47864, 47869, 47874, 47879"},
    {"IsItemId47883", IsItemId47883, "47883"},
    {"IsItemId47885", IsItemId47885, "47885"},
    {"IsItemId47887", IsItemId47887, "47887"},
    {"IsItemId47892", IsItemId47892, "47892"},
    {"IsItemId47944", IsItemId47944, "47944"},
    {"IsItemId47946", IsItemId47946, "47946"},
    {"IsItemId47948", IsItemId47948, "47948"},
    {"IsItemGroup49814", IsItemGroup49814, "49814, 49816, 49818, 49820"},
    {"IsItemGroup47797", IsItemGroup47797, "47797-47799, 48354"},
    {"IsItemGroup48365", IsItemGroup48365, "48365-48370, 48398"},
    {"IsItemGroup48377", IsItemGroup48377, "48377, 48379"},
    {"IsItemId48377", IsItemId48377, "48377"},
    {"IsItemId48379", IsItemId48379, "48379"},
    {"IsItemGroup48336", IsItemGroup48336, "48336-48339"},
    {"IsItemGroup49652", IsItemGroup49652, "49652, 49726"},
    {"IsItemGroup49628", IsItemGroup49628, "49628-49631"},
    {"IsItemGroup49701", IsItemGroup49701, "49701-49704"},
    {"IsItemGroup49690", IsItemGroup49690, "49690-49693, 49711-49714"},
    {"IsItemGroup49690A", IsItemGroup49690A, "49690-49693"},
    {"IsItemGroup49711", IsItemGroup49711, "49711-49714"},
    {"IsItemGroup49422", IsItemGroup49422, "49422-49453"},
    {"IsItemGroup49060", IsItemGroup49060, "49060-49091"},
    {"IsItemGroup48340", IsItemGroup48340, "48340-48353"},
    {"IsItemGroup49738", IsItemGroup49738, "49738-49769"},
    {"IsItemGroup42700", IsItemGroup42700, "42700-42731"},
    {"IsWorldCupFlagItemId", IsWorldCupFlagItemId, "48441-48472"},
    {"IsHoeQuestStage1ItemId", IsHoeQuestStage1ItemId, "49634-49637, 49665, 49666"},
    {"IsHoeQuestStage2ItemId", IsHoeQuestStage2ItemId, "49639-49642, 49667, 49668"},
    {"IsHoeQuestStage3ItemId", IsHoeQuestStage3ItemId, "49643-49646, 49669, 49670"},
    {"IsCommonProcessMaterialId", IsCommonProcessMaterialId, "47955-47962"},
    {"IsItemGroup49003", IsItemGroup49003, "47707, 49003"},
    {"IsItemGroup49110", IsItemGroup49110, "47835, 49110"},
    {"IsItemGroup49109", IsItemGroup49109, "47834, 49109"},
    {"IsSohwansuLevelCopyItemId", IsSohwansuLevelCopyItemId, "49149"},
    {"IsLuckyMarbleItemId", IsLuckyMarbleItemId, "48334, 49167-49169, 49174, 49175, 49285"},
    {"IsItemGroup49167", IsItemGroup49167, "49167-49169, 49175, 49285"},
    {"IsItemGroup49174", IsItemGroup49174, "48334, 49174"},
    {"IsLuckyMarbleItemIdB", IsLuckyMarbleItemIdB, "49716, 49717"},
    {"IsItemId49716", IsItemId49716, "49716"},
    {"IsItemId49717", IsItemId49717, "49717"},
    {"IsItemGroup48049", IsItemGroup48049, "48049, 48070-48073"},
    {"IsItemGroup48358", IsItemGroup48358, "48358, 48359"},
    {"IsItemGroup48050", IsItemGroup48050, "48050-48065"},
    {"IsCardItemRangeId", IsCardItemRangeId, "48015-48027"},
    {"IsSohwansuItemId", IsSohwansuItemId, "44200-44230, 44300-44318, 44321, 44322"},
    {"IsItemGroup47400", IsItemGroup47400, "47400-47409"},
    {"IsItemGroup41715", IsItemGroup41715, "41715-41717"},
    {"IsItemGroup41750", IsItemGroup41750, "41750, 41751, 47200-47205, 47207-47222, 47225-47231, 47250-47260"},
    {"IsItemGroup42000", IsItemGroup42000, "42000-42012"},
    {"IsItemGroup42000A", IsItemGroup42000A, "42000-42002"},
    {"IsItemGroup42003", IsItemGroup42003, "42003-42005"},
    {"IsItemGroup42006", IsItemGroup42006, "42006-42008"},
    {"IsItemGroup42009", IsItemGroup42009, "42009-42012"},
    {"IsItemId48014", IsItemId48014, "48014"},
    {"IsItemId49417", IsItemId49417, "49417"},
    {"IsItemId47792", IsItemId47792, "47792"},
    {"IsItemGroup47639", IsItemGroup47639, "47639-47647, 48372, 48383, 49464, 49467, 49474"},
    {"IsItemGroup49460", IsItemGroup49460, "49460-49463, 49796"},
    {"IsItemId49470", IsItemId49470, "49470"},
    {"IsItemGroup49996", IsItemGroup49996, "49996-49998"},
    {"IsItemGroup49277", IsItemGroup49277, "49277-49283, 49455, 49456"},
    {"IsItemGroup47787", IsItemGroup47787, "47787, 49017"},
    {"IsItemGroup49835", IsItemGroup49835, "49835-49844, 49965-49969, 49986-49995"},
    {"IsItemGroup49155", IsItemGroup49155, "49155-49160"},
    {"IsItemGroup49155Odd", IsItemGroup49155Odd, "49155, 49157, 49159"},
    {"IsItemGroup49155Even", IsItemGroup49155Even, "49156, 49158, 49160"},
    {"IsItemGroup49623", IsItemGroup49623, "49623-49625"},
    {"IsItemGroup49335", IsItemGroup49335, "49335, 49336"},
    {"IsItemGroup49653", IsItemGroup49653, "49653-49656, 49671, 49672"},
    {"IsItemGroup49662", IsItemGroup49662, "49662, 49663"},
    {"IsItemGroup48325", IsItemGroup48325, "48325, 48327, 48329, 49658, 49659, 49662"},
    {"IsItemGroup48326", IsItemGroup48326, "48326, 48328, 48330, 49660, 49661, 49663"},
    {"IsItemGroup49773", IsItemGroup49773, "49773-49775"},
    {"IsItemGroup49697", IsItemGroup49697, "49697-49700"},
    {"IsItemGroup48319", IsItemGroup48319, "48319-48322"},
    {"IsItemGroup48364", IsItemGroup48364, "48364, 48381, 48384, 49729"},
    {"IsItemGroup47927", IsItemGroup47927, "47927-47931, 49318-49322"},
    {"IsItemGroup47927A", IsItemGroup47927A, "47927-47931"},
    {"IsItemGroup47937", IsItemGroup47937, "47937-47941, 49323-49327"},
    {"IsItemGroup47937A", IsItemGroup47937A, "47937-47941"},
    {"IsItemGroup47907C", IsItemGroup47907C, "47907-47911, 47917-47921, 49300-49304, 49311-49315"},
    {"IsItemGroup47907", IsItemGroup47907, "47907-47911, 47917-47921"},
    {"IsItemGroup47917", IsItemGroup47917, "47917-47921, 49311-49315"},
    {"IsItemGroup47907B", IsItemGroup47907B, "47907-47911, 49300-49304"},
    {"IsItemGroup49200", IsItemGroup49200, "49200-49203"},
    {"IsItemGroup49212", IsItemGroup49212, "49212-49215"},
    {"IsItemGroup49224", IsItemGroup49224, "49224-49227"},
    {"IsItemGroup49228", IsItemGroup49228, "49228-49231"},
    {"IsItemGroup49232", IsItemGroup49232, "49232-49235"},
    {"IsItemGroup49236", IsItemGroup49236, "49236-49239"},
    {"IsItemGroup49240", IsItemGroup49240, "49240-49243"},
    {"IsItemGroup49248", IsItemGroup49248, "49248-49251"},
    {"IsItemGroup49252", IsItemGroup49252, "49252-49255"},
    {"IsItemGroup49256", IsItemGroup49256, "49256-49259"},
    {"IsItemGroup49260", IsItemGroup49260, "49260-49263"},
    {"IsItemGroup44320", IsItemGroup44320, "44320, 45076, 45152, 47570"},
    {"IsItemGroup44292", IsItemGroup44292, "44292, 44293, 45067, 45068, 45138, 45139, 47561, 47562"},
    {"IsJupItemId", IsJupItemId, "49500-49545"},
    {"IsItemGroup48479", IsItemGroup48479,
     "48479, 49164, 49165, 49170-49173, 49266-49269, 49274-49276, 49294, 49295, 49335, 49336, 49551, 49555, "
     "49556, 49558-49562, 49600, 49602, 49676, 49737, 49770, 49778, 49779"},
    {"IsItemGroup48046", IsItemGroup48046,
     "48046-48049, 48070-48073, 49001-49006, 49010-49056, 49092-49097, 49107-49115, 49119-49147, 49161"},
};

// The trade-special union's own lists, as its row writes them.
const char* const kTradeSpecialListA =
    "48318, 48323, 48331, 48332, 48378, 48385, 48475, 48476, 48478, 49270, 49286, 49287, 49471, 49486, 49488, "
    "49490, 49495, 49499, 49546-49549, 49563, 49591, 49626, 49632, 49633, 49673, 49720, 49732, 49734, 49735, "
    "49771, 49849, 49850, 49970, 49982, 49983, 49999";
// Lists A, B and C stay separate because member groups stand between them in the row. NationLists
// joins them into one long text, while the union test asks each one by itself.
const char* const kTradeSpecialListB = "48375, 48376, 48440, 48473, 48474, 48480, 49719, 49722, 49727";
const char* const kTradeSpecialListC = "49733, 49780, 49783, 49784, 49789, 49793";

// Here the expected ids hold for one nation code only. They are an owned string because some are
// put together at run time, whereas ListCase can point at literals.
struct NationListCase {
  const char* name;
  Predicate fn;
  int nation;
  std::string ids;
};

// Gives one row for each predicate and nation code: two predicates times the codes 0 to 4 make ten
// rows.
std::vector<NationListCase> NationLists() {
  // The member groups are written out as ids instead of being asked through their predicates, so a
  // mistake in a member cannot change both sides of the comparison at once. The first operand must
  // be a std::string, since two character pointers cannot be added. When a group gains or loses an
  // id, its list in kItemLists and this text have to change together.
  std::string tradeSpecial = std::string(kTradeSpecialListA) + ", 48365-48370, 48398, 49628-49631, 48336-48339, " +
                             "49652, 49726, 49422-49453, 49738-49769, 42700-42731, 48441-48472, 49060-49091, " +
                             "49701-49704, 49690-49693, 49711-49714, 48340-48353, " + kTradeSpecialListB +
                             ", 48377, 48379, " + kTradeSpecialListC + ", 49609";
  std::vector<NationListCase> cases;
  for (int nation = 0; nation <= 4; ++nation) {
    // The word "nothing" has no ids in it, so under the codes 0, 2, 3 and 4 the predicate must
    // refuse every id asked.
    cases.push_back({"IsNation1NoTradeItemId", IsNation1NoTradeItemId, nation,
                     nation == 1 ? "47949, 47955-47962, 49159, 49160" : "nothing"});
    // The added pieces begin with a comma because they continue the shared list. Code 3 gets 49059
    // and 49162 in place of 47954 and 47950, not on top of them.
    cases.push_back({"IsTradeSpecialItemId", IsTradeSpecialItemId, nation,
                     tradeSpecial + (nation == 3 ? ", 49059, 49162" : ", 47954, 47950")});
  }
  return cases;
}

// Each pair is an id and its expected answer. An id without a pair is expected to give 0, so
// leaving a pair out is itself a claim about the map.
struct MapCase {
  const char* name;
  Map fn;
  std::vector<std::pair<int, int>> pairs;
};

// A dal split leads one tier down, but not by a fixed distance: 48028 gives 48004, which is 24
// lower, while 48034 gives 48028, which is 6 lower. HoeQuestNextItemId goes from stage 1 ids
// straight to stage 3 ids, as 49634 to 49643, and has no pairs for stage 2. LookupSpecialItemValue
// may give several ids the same value, so its answer cannot be turned back into an id.
const MapCase kItemMaps[] = {
    {"GetDalSplitResultId",
     GetDalSplitResultId,
     {{48028, 48004},
      {48029, 48005},
      {48030, 48006},
      {48031, 48007},
      {48032, 48008},
      {48033, 48009},
      {48034, 48028},
      {48035, 48029},
      {48036, 48030},
      {48037, 48031},
      {48038, 48032},
      {48039, 48033},
      {48040, 48034},
      {48041, 48035},
      {48042, 48036},
      {48043, 48037},
      {48044, 48038},
      {48045, 48039}}},
    {"GetMagicStoneSplitResultId",
     GetMagicStoneSplitResultId,
     {{49587, 49586}, {49588, 49587}, {49589, 49588}, {49590, 49589}}},
    {"HoeQuestNextItemId",
     HoeQuestNextItemId,
     {{49634, 49643}, {49635, 49644}, {49636, 49645}, {49637, 49646}, {49665, 49669}, {49666, 49670}}},
    {"LookupSpecialItemValue",
     LookupSpecialItemValue,
     {{48480, 350},
      {48398, 400},
      {48365, 500},
      {48474, 500},
      {49783, 500},
      {49784, 500},
      {49789, 500},
      {49793, 500},
      {48366, 600},
      {48367, 700},
      {48368, 800},
      {48369, 900},
      {48331, 1000},
      {48370, 1000},
      {48385, 1000},
      {49999, 1000},
      {49633, 1501}}},
    {"GetItemSummonUnitId", GetItemSummonUnitId, {{49996, 19029}, {49997, 19030}, {49998, 19031}}},
    {"GetToolItemUnitId", GetToolItemUnitId, {{49773, 19086}, {49774, 19087}, {49775, 19088}}},
};

// Holds fn against the list over the whole id range; reports the first
// few wrong ids only.
void ExpectMatchesList(const char* name, int nation, Predicate fn, const IdListText& list) {
  // The label carries the nation code because the same predicate is run once per code, and a
  // failure would otherwise not tell which run it came from.
  ExpectAgreesOverIdRange(std::string(name) + " nation " + std::to_string(nation), fn,
                          [&](int id) { return list.Contains(id); });
  // These ids resemble real ones: -47701 is 47701 with its sign changed, and 147701 is 47701 with
  // a digit in front. A predicate that lost the sign or looked at the last five digits alone would
  // accept them.
  for (int id : {INT_MIN, -40000, -47701, INT_MAX, 147701})
    EXPECT_FALSE(fn(id)) << name << " nation " << nation << " id " << id;
}

class ItemIdFamilyTest : public ::testing::Test {
 protected:
  // The nation code is a global that would carry over into whichever test runs next. GoogleTest
  // calls TearDown even after an ASSERT has ended the test early, so the reset does not depend on
  // reaching the last line of a test.
  void TearDown() override { g_iNationCode = 0; }
};
}  // namespace

// Each list is held against all five nation codes, so a predicate in kItemLists that begins to
// depend on the nation fails here and belongs in NationLists instead.
TEST_F(ItemIdFamilyTest, EveryListMemberHoldsExactlyItsIdsInEveryNation) {
  for (const ListCase& c : kItemLists) {
    IdListText list(c.ids);
    // A list text that yields no ids would agree with a predicate that refuses everything, so an
    // empty list stops the test instead of passing unnoticed.
    ASSERT_GT(list.Count(), 0) << c.name;
    for (int nation = 0; nation <= 4; ++nation) {
      // The code has to be set before the comparison, since a predicate can read the global at the
      // moment it is called.
      g_iNationCode = nation;
      ExpectMatchesList(c.name, nation, c.fn, list);
    }
  }
}

TEST_F(ItemIdFamilyTest, NationMembersHoldTheirNationsList) {
  for (const NationListCase& c : NationLists()) {
    g_iNationCode = c.nation;
    // No count check stands here, unlike in the test before, because the "nothing" rows are empty
    // on purpose.
    ExpectMatchesList(c.name, c.nation, c.fn, IdListText(c.ids));
  }
}

TEST_F(ItemIdFamilyTest, MapsAnswerTheirPairsAndZeroForEveryOtherId) {
  for (const MapCase& c : kItemMaps) {
    for (int nation = 0; nation <= 4; ++nation) {
      g_iNationCode = nation;
      ExpectAgreesOverIdRange(std::string(c.name) + " nation " + std::to_string(nation), c.fn, [&](int id) {
        // The expected answer starts at 0 and changes only when a pair names the id: 48028 becomes
        // 48004, while 48027 stays 0. If an id were listed twice, the later pair would win.
        int want = 0;
        for (const auto& [from, to] : c.pairs)
          if (from == id) want = to;
        return want;
      });
      // INT_MIN less a positive base overflows an int, which matters to a map that works by
      // offset, so it is asked separately.
      EXPECT_EQ(c.fn(INT_MIN), 0) << c.name;
    }
  }
}

// The edges the item tables call out, spelled out on their own.
TEST_F(ItemIdFamilyTest, CalledOutEdges) {
  // 49274 counts as an HP potion and as an MP potion. Code that tests one kind first must not take
  // a yes as ruling out the other.
  EXPECT_TRUE(IsHpPotionItemId(49274));
  EXPECT_TRUE(IsMpPotionItemId(49274));
  EXPECT_TRUE(IsPotionItemId(49274));
  // The group looks like one span from 47200 to 47260 but has holes. 47206 is a single missing id,
  // and 47223 and 47224 lie between two spans; the two checks that follow take the members right
  // beside them, 47205 and 47225.
  for (int gap : {47206, 47223, 47224}) EXPECT_FALSE(IsItemGroup41750(gap)) << gap;
  EXPECT_TRUE(IsItemGroup41750(47205));
  EXPECT_TRUE(IsItemGroup41750(47225));
  // Tier 4 and the base set do not merge; tier 1 and the base set do not split.
  EXPECT_FALSE(IsMergeableDalItemId(48040));
  EXPECT_FALSE(IsMergeableDalItemId(47816));
  EXPECT_FALSE(IsSplittableDalItemId(48004));
  EXPECT_FALSE(IsSplittableDalItemId(47821));
  // 48004 is in the lowest tier that merges and has nothing to split into. The map says so with 0,
  // in step with IsSplittableDalItemId refusing the same id.
  EXPECT_EQ(GetDalSplitResultId(48004), 0);
  EXPECT_EQ(GetDalSplitResultId(48028), 48004);
  // The stones form a chain from 49586 to 49590. The bottom one can merge but not split, the top
  // one can split but not merge, and the three between can do both.
  EXPECT_EQ(GetMagicStoneSplitResultId(49586), 0);
  EXPECT_FALSE(IsMergeableMagicStoneId(49590));
  EXPECT_FALSE(IsMergeableRainbowItemId(49106));
  // These three consecutive ids belong to kinds 2, 4 and 6, not to neighbouring kinds as in the
  // runs of six such as 48028 to 48033. Working out a kind from the offset within a run would
  // therefore be wrong for them.
  EXPECT_TRUE(IsDalKind2(49116) && IsDalKind4(49117) && IsDalKind6(49118));
  EXPECT_FALSE(IsDalKind1(49116) || IsDalKind3(49117) || IsDalKind5(49118));
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    // 47950 is accepted under every code here except 3, the reverse of 49059 on the next check.
    EXPECT_EQ(IsTradeSpecialItemId(47950), nation != 3) << nation;
    EXPECT_EQ(IsTradeSpecialItemId(49059), nation == 3) << nation;
    EXPECT_EQ(IsNation1NoTradeItemId(47949), nation == 1) << nation;
  }
}

// AlwaysTrueItemRule ignores its argument, so a yes from it does not show that an id is valid. The
// listed predicates all refuse 0 and the negative ids tried here.
TEST_F(ItemIdFamilyTest, OnlyAlwaysTrueItemRuleAcceptsZeroAndNegativeIds) {
  for (int id : {INT_MIN, -99999, -1, 0, 1, 40000, 99999, INT_MAX}) EXPECT_TRUE(AlwaysTrueItemRule(id)) << id;
  for (const ListCase& c : kItemLists)
    for (int id : {0, -1, -40000, INT_MIN}) EXPECT_FALSE(c.fn(id)) << c.name << " " << id;
}

// Every union answers exactly the OR of the members it names, over the
// whole range and every nation.
TEST_F(ItemIdFamilyTest, UnionsAnswerTheOrOfTheirMembers) {
  // The lambda for IsTradeSpecialItemId captures these lists by reference, so they have to be
  // declared before the table and live as long as it does.
  IdListText listA(kTradeSpecialListA), listB(kTradeSpecialListB), listC(kTradeSpecialListC);
  struct UnionCase {
    const char* name;
    Predicate fn;
    // This is a std::function and not a plain pointer like fn, because a lambda with captures does
    // not convert to a function pointer.
    std::function<bool(int)> members;
  };
  // IsHoeQuestItemId has no row in the list tables, so this is where its answers are checked. The
  // other two are also compared with written ids through NationLists; here the same answers are
  // rebuilt from the member predicates, which shows that union and members stay in step when one
  // of them changes.
  const UnionCase unions[] = {
      {"IsHoeQuestItemId", IsHoeQuestItemId,
       [](int id) { return IsHoeQuestStage1ItemId(id) || IsHoeQuestStage2ItemId(id) || IsHoeQuestStage3ItemId(id); }},
      {"IsNation1NoTradeItemId", IsNation1NoTradeItemId,
       [](int id) {
         // The nation check covers the whole expression: under code 1, 47955 passes through the
         // material range and 47949 by its own comparison, while under another code both fail.
         return g_iNationCode == 1 && (IsCommonProcessMaterialId(id) || id == 47949 || id == 49159 || id == 49160);
       }},
      {"IsTradeSpecialItemId", IsTradeSpecialItemId,
       [&](int id) {
         // One matching term is enough, so 48370 passes through IsItemGroup48365 without being in
         // a list. 49609 belongs to no group or list used here and is compared directly.
         bool all = listA.Contains(id) || IsItemGroup48365(id) || IsItemGroup49628(id) || IsItemGroup48336(id) ||
                    IsItemGroup49652(id) || IsItemGroup49422(id) || IsItemGroup49738(id) || IsItemGroup42700(id) ||
                    IsWorldCupFlagItemId(id) || IsItemGroup49060(id) || IsItemGroup49701(id) || IsItemGroup49690(id) ||
                    IsItemGroup48340(id) || listB.Contains(id) || IsItemGroup48377(id) || listC.Contains(id) ||
                    id == 49609;
         // The two pairs exclude each other. Under code 3, 49059 passes and 47954 fails; under 0,
         // 1, 2 and 4 it is the other way round.
         bool nation = g_iNationCode == 3 ? (id == 49059 || id == 49162) : (id == 47954 || IsItemId47950(id));
         return all || nation;
       }},
  };
  for (const UnionCase& u : unions)
    for (int nation = 0; nation <= 4; ++nation) {
      // The member lambdas read the global when called, so one table row serves all five codes and
      // both sides see the same value.
      g_iNationCode = nation;
      ExpectAgreesOverIdRange(std::string(u.name) + " nation " + std::to_string(nation), u.fn, u.members);
    }
}
