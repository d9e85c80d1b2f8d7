/*
 * Tests the small rules behind the UI's decisions: event brackets by level, item lookups and
 * groups, the experience curve, name matching, date text and shop marks. Several rules come in two
 * forms, one that takes its state, level and nation as arguments and is driven by tables, and one
 * that reads g_bcMyUnit and the process-wide records. Outputs start at -7, so a rule that misses
 * must be seen to write 0. A test that sets g_bcMyUnit to a local unit clears it again before that
 * unit goes out of scope.
 */
#include "uimgr/ui_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_tables.h"

namespace {
// The race's brackets by level, type and nation: the edges of each bracket.
TEST(UiRulesTest, RaceBracketsByLevelAndNation) {
  // For nation 0 the types cover 100-250, 251-399, 400-799, 800-1199 and 1200 upward. Nation 3 has
  // two brackets, type 0 up to 399 and type 1 from 400. Types -1 and 5 match no level.
  struct Case {
    int nation, type, level, in;
  } cases[] = {
      {0, 0, 99, 0},   {0, 0, 100, 1},  {0, 0, 250, 1}, {0, 1, 251, 1},  {0, 1, 399, 1},  {0, 1, 400, 0},
      {0, 2, 400, 1},  {0, 2, 799, 1},  {0, 3, 800, 1}, {0, 3, 1199, 1}, {0, 4, 1199, 0}, {0, 4, 1200, 1},
      {4, 4, 9999, 1}, {2, 0, 251, 0},  {3, 0, 100, 1}, {3, 0, 399, 1},  {3, 0, 250, 1},  {3, 1, 399, 0},
      {3, 1, 400, 1},  {3, 1, 5000, 1}, {3, 2, 500, 0}, {3, 4, 1300, 0}, {0, 5, 1300, 0}, {0, -1, 100, 0},
  };
  for (const Case& c : cases) {
    RaceEventState race{1, c.type, 0};
    int out = -7;
    EXPECT_EQ(GetRaceBracketOf(race, c.level, c.nation, &out), c.in) << c.nation << " " << c.type << " " << c.level;
    // A miss writes 0, which is also a valid type, so a caller has to look at the return value
    // first.
    EXPECT_EQ(out, c.in ? c.type : 0);
  }
  // Not running: no bracket.
  int out = -7;
  // Level 150 would fit type 0 in nation 0, so the inactive flag alone causes this 0.
  EXPECT_EQ(GetRaceBracketOf(RaceEventState{0, 0, 500}, 150, 0, &out), 0);
  EXPECT_EQ(out, 0);
}

TEST(UiRulesTest, RaceOpensAtEightyParticipantsInItsBracket) {
  // While the race runs, the level must fit the bracket and the count must reach 80: level 150 is
  // refused at 79 and let in at 80, and level 251 is refused even at 80.
  struct Case {
    int active, nation, type, level, participants, open;
  } cases[] = {
      {0, 0, 0, 1, 0, 1},                                                   // not running: open to all
      {1, 0, 0, 150, 79, 0}, {1, 0, 0, 150, 80, 1}, {1, 0, 0, 251, 80, 0},  // out of its bracket
      {1, 0, 2, 400, 80, 1}, {1, 3, 0, 50, 80, 1},                          // nation 3's type 0: anything below 400
      {1, 3, 0, 50, 79, 0},  {1, 3, 0, 400, 80, 0}, {1, 3, 1, 400, 80, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRaceOpenForPlayerOf(RaceEventState{c.active, c.type, c.participants}, c.level, c.nation), c.open)
        << c.active << " " << c.nation << " " << c.type << " " << c.level << " " << c.participants;
}

TEST(UiRulesTest, LevelAloneFindsItsMissionBracket) {
  // The types run 100-250, 251-400, 401-550, 551-700, 701-850, 851-1000, 1001-1200 and 1201
  // upward. The edges differ from the race's: level 400 is still type 1 here. In nation 3 type 5
  // has no upper end, so level 1201 gives 5 where nation 0 gives 7.
  struct Case {
    int nation, level, found, type;
  } cases[] = {
      {0, 99, 0, 0},   {0, 100, 1, 0},  {0, 250, 1, 0},  {0, 251, 1, 1},  {0, 400, 1, 1},  {0, 401, 1, 2},
      {0, 550, 1, 2},  {0, 551, 1, 3},  {0, 700, 1, 3},  {0, 701, 1, 4},  {0, 850, 1, 4},  {0, 851, 1, 5},
      {0, 1000, 1, 5}, {0, 1001, 1, 6}, {0, 1200, 1, 6}, {0, 1201, 1, 7}, {1, 9000, 1, 7}, {3, 850, 1, 4},
      {3, 851, 1, 5},  {3, 1201, 1, 5}, {3, 99, 0, 0},
  };
  for (const Case& c : cases) {
    int slot = -7, type = -7;
    EXPECT_EQ(GetBracketForLevel(c.level, c.nation, &slot, &type), c.found) << c.nation << " " << c.level;
    EXPECT_EQ(type, c.type) << c.nation << " " << c.level;
    // Even types belong to slot 0 and odd ones to slot 1: level 1001 is type 6 in slot 0, level
    // 1201 type 7 in slot 1.
    EXPECT_EQ(slot, c.type % 2) << c.nation << " " << c.level;
  }
}

TEST(UiRulesTest, MissionBracketNeedsTheActiveSlotOfThatType) {
  struct Case {
    // A slot state is written as active, type, counter. The level gives a type, the type's parity
    // gives the slot, and that slot must be active and hold exactly that type. Level 300 is type
    // 1, so slot 1 decides and slot 0 has no say.
    MissionSlotState s0, s1;
    int nation, level, found, slot, type;
  } cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 0, 150, 0, 0, 0},   // neither active
      {{1, 0, 0}, {0, 1, 0}, 0, 150, 1, 0, 0},   // slot 0 type 0
      {{1, 0, 0}, {1, 1, 0}, 0, 300, 1, 1, 1},   // slot 1 type 1
      {{1, 2, 0}, {0, 1, 0}, 0, 300, 0, 0, 0},   // slot 1 holds type 1 but is off
      {{1, 6, 0}, {1, 7, 0}, 0, 1100, 1, 0, 6},  // type 6
      {{1, 6, 0}, {1, 7, 0}, 3, 1100, 0, 0, 0},  // no type 6 in nation 3
      {{1, 4, 0}, {1, 5, 0}, 3, 1500, 1, 1, 5},  // nation 3's type 5 is open ended
      {{1, 2, 0}, {1, 3, 0}, 0, 250, 0, 0, 0},   // 250 is type 0, held by no slot
      {{1, 1, 0}, {1, 0, 0}, 0, 150, 0, 0, 0},   // a slot with the other parity's type is never read
  };
  for (const Case& c : cases) {
    MissionSlotState slots[2] = {c.s0, c.s1};
    int slot = -7, type = -7;
    EXPECT_EQ(GetMissionBracketOf(slots, c.level, c.nation, &slot, &type), c.found) << c.nation << " " << c.level;
    EXPECT_EQ(slot, c.slot) << c.level;
    EXPECT_EQ(type, c.type) << c.level;
  }
}

TEST(UiRulesTest, MissionOpensAtSixtyOrOneHundredFiftyInNation3) {
  // The counter must reach 60, or 150 in nation 3. It is the counter of the player's own slot: at
  // level 150 slot 0 applies, which is off, so the 999 in slot 1 does not help.
  struct Case {
    int nation, counter, level, open;
  } cases[] = {
      {0, 59, 300, 0},  {0, 60, 300, 1}, {4, 60, 300, 1},  {3, 149, 300, 0},
      {3, 150, 300, 1}, {3, 60, 300, 0}, {0, 999, 150, 0},  // 150 is type 0, slot 1 holds type 1
  };
  for (const Case& c : cases) {
    MissionSlotState slots[2] = {{0, 0, 0}, {1, 1, c.counter}};
    EXPECT_EQ(IsMissionOpenForPlayerOf(slots, c.level, c.nation), c.open) << c.nation << " " << c.counter;
  }
  MissionSlotState none[2] = {};
  // With neither slot active there is nothing to restrict, so even level 1 is let in.
  EXPECT_EQ(IsMissionOpenForPlayerOf(none, 1, 0), 1);
}

TEST(UiRulesTest, HuntKindsTakeAlternateHundreds) {
  // Kind 0 takes the odd hundreds and kind 1 the even ones: 1399 / 100 = 13 goes to kind 0, 1299 /
  // 100 = 12 to kind 1. From 1400 the alternation ends and kind 1 has the levels to itself, so
  // 1500 is not kind 0 although 15 is odd. Levels below 100 match neither kind.
  struct Case {
    int kind, level, match;
  } cases[] = {
      {0, 99, 0},   {0, 100, 1},  {0, 199, 1},  {0, 200, 0}, {0, 1399, 1}, {0, 1400, 0},
      {0, 1500, 0}, {1, 199, 0},  {1, 200, 1},  {1, 299, 1}, {1, 300, 0},  {1, 1299, 1},
      {1, 1300, 0}, {1, 1400, 1}, {1, 2500, 1}, {1, 50, 0},  {2, 150, 0},
  };
  for (const Case& c : cases) {
    int out = -7;
    EXPECT_EQ(GetHuntBracketOf(1, c.kind, c.level, &out), c.match) << c.kind << " " << c.level;
    EXPECT_EQ(out, c.match ? c.kind : 0);
  }
  int out = -7;
  // Level 150 fits kind 0, so the 0 comes from the inactive flag in the first argument.
  EXPECT_EQ(GetHuntBracketOf(0, 0, 150, &out), 0);
  EXPECT_EQ(out, 0);
}

// The player forms read the unit's level and the process-wide records, and
// answer 0 without a unit.
TEST(UiRulesTest, PlayerFormsReadTheUnitAndTheRecords) {
  g_iNationCode = 0;
  int a = -7, b = -7;
  // Active, type 1, 80 participants: exactly enough to be open for a level between 251 and 399.
  g_raceEvent = {1, 1, 80};
  // The battle's sides: side 0 on slot 0 with no count, side 1 on slot 1
  // with 60.
  LevelBandEventState band{};
  // Both sides are active. aiSlot[0] stays 0 from the initializer, so the two sides fill different
  // mission slots.
  band.abActive[0] = band.abActive[1] = 1;
  band.aiSlot[1] = 1;
  band.aiCount[1] = 60;
  g_levelBandEvent.Write(band);
  EXPECT_EQ(IsRaceOpenForPlayer(), 0);
  EXPECT_EQ(IsMissionOpenForPlayer(), 0);
  EXPECT_EQ(GetRaceBracket(&a), 0);
  EXPECT_EQ(GetPlayerMissionBracket(&a, &b), 0);

  BCVoUnit me;
  me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  // Level 300 is type 1 for the race (251-399) and for the mission (251-400). The mission
  // therefore reads slot 1, whose count of 60 just meets the limit outside nation 3.
  me.m_wLevel = 300;
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(GetRaceBracket(&a), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(IsRaceOpenForPlayer(), 1);
  EXPECT_EQ(GetMissionBracket(&a, &b), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(IsMissionOpenForPlayer(), 1);
  EXPECT_EQ(GetPlayerMissionBracket(&a, &b), 1);
  EXPECT_EQ(b, 1);

  EXPECT_EQ(GetHuntBracket(&a), 0);
  // Level 300 is an odd hundred, so kind 0 matches and kind 1 below does not.
  g_msg312State.iActive = 1;
  g_msg312State.iKind = 0;
  EXPECT_EQ(GetHuntBracket(&a), 1);
  g_msg312State.iKind = 1;
  EXPECT_EQ(GetHuntBracket(&a), 0);
  g_bcMyUnit.ClearUnit();
  g_levelBandEvent.Clear();
}

TEST(UiRulesTest, EquippedItemBySlotFlagReadsTheBitsFirstValue) {
  EXPECT_EQ(GetEquippedItemBySlotFlag(0x40000), 0) << "no player unit";
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(GetEquippedItemBySlotFlag(0x40000), 0) << "no persistent data";
  me.m_unitPD = new BSUnitPD;  // the unit's own
  // Each bit's two values told apart, through the unit's own setter.
  for (int i = 0; i < 9; ++i) {
    // Nine flags, from 0x40000 to 0x4000000, get the ids 42900 to 42908. The second value is 7
    // throughout, so reading the wrong one of the pair shows at once.
    me.SetPDStatus2Param(0x40000u << i, 0, 42900 + i);
    me.SetPDStatus2Param(0x40000u << i, 1, 7);
  }
  // A flag counts when it is exactly one of the nine bits. The neighbours 0x20000 and 0x8000000,
  // two bits together, no bits and -1 give 0, and so does 18, which is the bit's number and not
  // its mask (1 << 18 is 0x40000).
  const struct {
    int flag;
    int32_t id;
  } cases[] = {
      {0x40000, 42900},
      {0x80000, 42901},
      {0x100000, 42902},
      {0x800000, 42905},
      {0x4000000, 42908},
      {0x20000, 0},
      {0x8000000, 0},
      {0x40000 | 0x80000, 0},
      {0, 0},
      {int(0x80000000u), 0},
      {-1, 0},
      {18, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetEquippedItemBySlotFlag(c.flag), c.id) << std::hex << c.flag;
  g_bcMyUnit.ClearUnit();
}

TEST(UiRulesTest, PlayerValue5564IsThePlayersGmFlag) {
  EXPECT_EQ(GetPlayerValue5564(), 0) << "no player unit";
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  // The field comes back unchanged and is not reduced to 0 or 1, so the top-bit value stays
  // negative.
  for (int32_t flag : {0, 1, 0x7FFFFFFF, int32_t(0x80000000u)}) {
    me.m_bGmRights = flag;
    EXPECT_EQ(GetPlayerValue5564(), flag);
  }
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(GetPlayerValue5564(), 0);
}

TEST(UiRulesTest, SohwansuMaxExpFollowsItsCurve) {
  // The base value before the level factor: r(0) is (1 + 4) * 3 = 15. The int64_t argument keeps
  // the whole product in 64 bits, as r(1200) is already 6937953615.
  auto r = [](int64_t a) { return ((a + 1) * (a + 1) + (a + 2) * (a + 2)) * (2 * a + 3); };
  // Outside nation 3 the factor climbs in hundredths, from 100 / 100 at 300 to 199 / 100 at 399,
  // and then stands at 2, 4, 8, 16 and 32 at the levels listed. From 1200 on, 64 hundredths of the
  // base are added per level above 1199, so 1201 adds 2 * 64 / 100. The division comes last,
  // because dividing first would lose the fraction. Nation 3 multiplies in double and truncates.
  struct Case {
    int nation, level;
    int64_t expected;
  } cases[] = {
      {0, 0, 15},  // (1 + 4) * 3
      {0, 299, r(299)},
      {0, 300, r(300)},  // 100 / 100
      {0, 399, r(399) * 199 / 100},
      {0, 400, r(400) * 2},
      {0, 750, r(750) * 4},
      {0, 1029, r(1029) * 8},
      {0, 1030, r(1030) * 16},
      {0, 1199, r(1199) * 32},
      {0, 1200, r(1200) * 32 + r(1200) * 64 / 100},
      {0, 1201, r(1201) * 32 + r(1201) * 2 * 64 / 100},
      {3, 299, r(299)},
      {3, 300, int64_t(double(r(300)) * 1.01)},
      {3, 1000, int64_t(double(r(1000)) * 8.1)},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSohwansuMaxExpFor(c.level, c.nation), c.expected) << c.level;
  // 1200's second term: R = 2 * 1201^2 + ... exceeds 32 bits well before
  // the factor, so the curve must be reckoned in 64 bits.
  EXPECT_GT(GetSohwansuMaxExpFor(1200, 0), int64_t(1) << 32);
  // GetSohwansuMaxExp takes the nation from this global, which is put back to 0 for the tests that
  // follow.
  g_iNationCode = 3;
  EXPECT_EQ(GetSohwansuMaxExp(1000), int64_t(double(r(1000)) * 8.1));
  g_iNationCode = 0;
}

TEST(UiRulesTest, ItemGroupsAndPairs) {
  // The group is the closed range 49296 to 49299, and the loop tries one id beyond either end.
  for (int id = 49295; id <= 49300; ++id) EXPECT_EQ(IsItemGroup49296(id), id >= 49296 && id <= 49299) << id;
  // A pair is two separate ids and not a range, hence the neighbours of both are refused below.
  for (int id : {49099, 49845}) EXPECT_TRUE(IsItemPair49099(id));
  for (int id : {49098, 49100, 49844, 48089}) EXPECT_FALSE(IsItemPair49099(id));
  for (int id : {48089, 47788}) EXPECT_TRUE(IsItemPair48089(id));
  for (int id : {48088, 47789, 49099}) EXPECT_FALSE(IsItemPair48089(id));
}

TEST(UiRulesTest, CellInGridIsHalfOpen) {
  // Valid cells run from 0 to width - 1 and 0 to height - 1, so (7, 17) is the last one in an 8 by
  // 18 grid.
  struct Case {
    int x, y, in;
  } cases[] = {{0, 0, 1}, {7, 17, 1}, {8, 0, 0}, {0, 18, 0}, {-1, 0, 0}, {0, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsCellInGrid(c.x, c.y, 8, 18), c.in) << c.x << "," << c.y;
}

TEST(UiRulesTest, NamedPairComparesSixteenBytesOfUnendedFields) {
  NamedPairState pair;
  pair.bSet = 1;
  // Seventeen bytes of name and no zero: only the first sixteen count.
  std::memcpy(pair.szFirst, "ABCDEFGHIJKLMNOPQ", PAIR_NAME_SIZE);
  // Nine bytes are the eight letters and the closing zero, unlike the first field, which is filled
  // to its end.
  std::memcpy(pair.szSecond, "Alliance", 9);
  // The sixteen letters match although the field goes on with Q. A changed sixteenth letter or a
  // mere prefix such as "ABCDEFG" does not match.
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "ABCDEFGHIJKLMNOP", ""), 1);
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "ABCDEFGHIJKLMNOX", ""), 0);
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "ABCDEFG", ""), 0);
  // One matching name is enough: "Hero" differs from the first field, but the second field agrees.
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "Hero", "Alliance"), 1);
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "Hero", "Allian"), 0);
  // An empty name matches nothing, not even an empty field.
  NamedPairState empty;
  empty.bSet = 1;
  EXPECT_EQ(IsPlayerNamedInPairOf(empty, "", ""), 0);
  // Both names would match now, so the cleared bSet alone makes the answer 0.
  pair.bSet = 0;
  EXPECT_EQ(IsPlayerNamedInPairOf(pair, "ABCDEFGHIJKLMNOP", "Alliance"), 0);

  BCVoUnit me;
  // The player form compares the nickname with the first field and the alliance name with the
  // second. The first field is empty here, so the match comes from the alliance name.
  std::strcpy(me.m_szNickName, "Hero");
  std::strcpy(me.m_szGuildYonhabName, "Alliance");
  g_namedPair = NamedPairState{};
  g_namedPair.bSet = 1;
  std::strcpy(g_namedPair.szSecond, "Alliance");
  EXPECT_EQ(IsPlayerNamedInPair(), 0);  // no unit
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(IsPlayerNamedInPair(), 1);
  g_bcMyUnit.ClearUnit();
}

TEST(UiRulesTest, AllianceFollowsTheAllianceName) {
  EXPECT_EQ(IsPlayerInAlliance(), 0);  // no unit
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(IsPlayerInAlliance(), 0);
  // The answer follows the unit's current alliance name, so setting or emptying the name is enough
  // to change it.
  me.SetGuildYonhabName("Union");
  EXPECT_EQ(IsPlayerInAlliance(), 1);
  me.SetGuildYonhabName("");  // what the leave notice does
  EXPECT_EQ(IsPlayerInAlliance(), 0);
  g_bcMyUnit.ClearUnit();
}

TEST(UiRulesTest, DateTimeHasTwoDigitTimeFields) {
  // Year, month and day are written without padding, while hour, minute and second get two digits.
  struct Case {
    int y, mo, d, h, mi, s;
    const char* text;
  } cases[] = {
      {2024, 1, 2, 3, 4, 5, "2024-1-2 03:04:05"},
      {2024, 12, 31, 23, 59, 59, "2024-12-31 23:59:59"},
      {7, 1, 1, 0, 0, 0, "7-1-1 00:00:00"},
      {2024, 3, 9, 10, 9, 10, "2024-3-9 10:09:10"},
  };
  for (const Case& c : cases) {
    char out[64];
    // The return value is the length of the text without its closing zero.
    EXPECT_EQ(FormatDateTime(out, sizeof out, c.y, c.mo, c.d, c.h, c.mi, c.s), int(std::strlen(c.text)));
    EXPECT_STREQ(out, c.text);
  }
  // A short buffer is cut and ended, never overrun.
  char small[8];
  // The x bytes make a write beyond the given size visible. A size of 6 leaves room for five
  // characters and the zero, so index 6 must still hold its x.
  std::memset(small, 'x', sizeof small);
  FormatDateTime(small, 6, 2024, 1, 2, 3, 4, 5);
  EXPECT_STREQ(small, "2024-");
  EXPECT_EQ(small[6], 'x');
}

TEST(UiRulesTest, ShopMarksKeepTheFirstOfAnIdAndStopAt256) {
  // The list is process-wide, so it is emptied first to make the counts below start from zero.
  ClearShopMarks();
  EXPECT_EQ(AddShopMark(1000, 3), 1);
  EXPECT_EQ(AddShopMark(1000, 9), 0);  // listed: the first value stays
  ASSERT_EQ(GetShopMarkCount(), 1);
  EXPECT_EQ(GetShopMark(0)->byValue, 3);
  // Id 1000 already holds index 0, so these 255 ids fill the list to 256 and id n lands at index
  // n. That is why index 255 is expected to hold id 255.
  for (uint32_t id = 1; id < SHOP_MARK_CAPACITY; ++id) EXPECT_EQ(AddShopMark(id, uint8_t(id)), 1) << id;
  ASSERT_EQ(GetShopMarkCount(), 256);
  // The 257th is dropped and the list is unchanged.
  EXPECT_EQ(AddShopMark(5000, 1), 0);
  EXPECT_EQ(GetShopMarkCount(), 256);
  EXPECT_EQ(GetShopMark(255)->dwId, 255u);
  // An index equal to the count gives null, so a caller can detect the end without reading past
  // the list.
  EXPECT_EQ(GetShopMark(256), nullptr);
  ClearShopMarks();
  EXPECT_EQ(GetShopMarkCount(), 0);
  // The id that the full list dropped is accepted once the list has been cleared.
  EXPECT_EQ(AddShopMark(5000, 1), 1);
}
}  // namespace
