// The card exchange: the tables of every edition in their row form, the
// multiset match of a set against them, and the bag check.
#include "Share/card_exchange_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Share/bag_holder_fixture.h"
#include "core/state/app_globals.h"

namespace {

using Set = std::array<int, CARD_SET_SIZE>;

// The lookups choose their table by the global g_iNationCode, which these tests change freely;
// TearDown puts it back to 0 so that no edition leaks into the next test.
class CardTableTest : public ::testing::Test {
 protected:
  void TearDown() override { g_iNationCode = 0; }
  static int Reward(int nation, Set set) {
    g_iNationCode = nation;
    return GetNationSetReward(set.data());
  }
};

// Pins the row layout: a 0, four card ids, a -1, then the reward. Row counts are fixed per
// edition, so adding or removing a row means changing the number here.
TEST_F(CardTableTest, EveryEditionHasItsRowsInTheSevenIntForm) {
  struct Edition {
    int nation;
    int rows;
  };
  for (const Edition& e : {Edition{0, 41}, Edition{1, 27}, Edition{2, 41}, Edition{3, 35}, Edition{4, 38}}) {
    g_iNationCode = e.nation;
    const CardRow* table = GetNationCardTable();
    // An ASSERT, because the checks below would read through a null table.
    ASSERT_NE(table, nullptr) << e.nation;
    EXPECT_EQ(CountCardTableRows(table), e.rows) << e.nation;
    for (int r = 0; r < e.rows; ++r) {
      EXPECT_EQ(table[r][0], 0) << e.nation << " row " << r;
      EXPECT_EQ(table[r][5], -1) << e.nation << " row " << r;
      EXPECT_GT(table[r][6], 0) << e.nation << " row " << r;
      EXPECT_NE(table[r][1], 0) << e.nation << " row " << r;  // no empty set
    }
    // The end row begins with -1 where card rows begin with 0, and sits right behind the last
    // counted row.
    EXPECT_EQ(table[e.rows][0], -1);
  }
  // Nations 0 and 2 share one table.
  g_iNationCode = 0;
  const CardRow* korean = GetNationCardTable();
  g_iNationCode = 2;
  // Compares the pointers, so an equal copy of the table would not pass.
  EXPECT_EQ(GetNationCardTable(), korean);
  // The nearest codes on either side of 0-4 have no table, and a lookup there gives 0 instead of
  // reading through null.
  for (int nation : {5, -1}) {
    g_iNationCode = nation;
    EXPECT_EQ(GetNationCardTable(), nullptr);
    EXPECT_EQ(GetNationSetReward(Set{48015, 0, 0, 0}.data()), 0);
  }
}

// The same cards can pay differently by edition: two of 48017 give 48088 for nation 0 and 48033
// for nation 3. A reward of 0 stands for no matching row.
TEST_F(CardTableTest, RewardsAsTables) {
  struct Case {
    int nation;
    Set set;
    int reward;
  };
  const Case cases[] = {
      {0, {48016, 48017, 0, 0}, 49265},
      {0, {0, 48017, 0, 48016}, 49265},  // order and empty places are free
      {0, {48017, 48016, 0, 0}, 49265},
      {0, {48017, 48017, 0, 0}, 48088},
      {3, {48017, 48017, 0, 0}, 48033},
      {0, {48017, 48017, 48017, 0}, 49017},
      {3, {48017, 0, 48017, 48017}, 49003},
      {0, {48027, 0, 0, 0}, 48357},
      {2, {0, 0, 0, 48027}, 48357},
      {1, {48027, 0, 0, 0}, 0},
      {3, {48027, 0, 0, 0}, 0},
      {4, {48027, 0, 0, 0}, 0},
      {4, {48024, 48024, 0, 0}, 49599},
      {1, {48024, 48024, 0, 0}, 0},
      {1, {48019, 48019, 0, 0}, 49099},
      {1, {48019, 48018, 0, 0}, 0},
      {0, {48018, 48019, 0, 0}, 49882},
      {3, {48018, 48017, 0, 0}, 48029},
      {0, {48016, 48016, 48016, 48016}, 49149},
      {0, {48016, 48016, 48016, 0}, 49150},
      {3, {48016, 48016, 48016, 0}, 48031},
      {3, {48016, 48016, 0, 0}, 49150},
      {0, {48015, 0, 0, 0}, 48091},
      {0, {48046, 48046, 48046, 48046}, 49556},
      {0, {48046, 48046, 48046, 0}, 0},  // a short set is not a row
      {1, {48073, 0, 0, 0}, 48073},
      {4, {49091, 49067, 49074, 49072}, 49067},
      {3, {49090, 49089, 49084, 49077}, 49077},
      {0, {49064, 49068, 49071, 49071}, 0},  // one id too often, one missing
      {0, {48016, 48017, 48015, 0}, 0},      // an extra card
      {0, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reward(c.nation, c.set), c.reward)
        << "nation " << c.nation << " set " << c.set[0] << "," << c.set[1] << "," << c.set[2] << "," << c.set[3];
}

// Nation 2 is absent because it shares nation 0's table. The test would also fail if two rows of a
// table held the same cards with different rewards.
TEST_F(CardTableTest, EveryRowFindsItsOwnRewardInAnyOrder) {
  for (int nation : {0, 1, 3, 4}) {
    g_iNationCode = nation;
    const CardRow* table = GetNationCardTable();
    for (int r = 0, n = CountCardTableRows(table); r < n; ++r) {
      Set set = {table[r][1], table[r][2], table[r][3], table[r][4]};
      // next_permutation reaches all orders only from the sorted one. Equal values are not swapped
      // into repeats: three equal cards and an empty place give 4 orders, four different cards
      // give 24.
      std::sort(set.begin(), set.end());
      do {
        ASSERT_EQ(GetNationSetReward(set.data()), table[r][6]) << nation << " row " << r;
      } while (std::next_permutation(set.begin(), set.end()));
    }
  }
}

// Id 0 is counted like any other value, so asking for it gives the number of empty places. One
// non-zero place, wherever it stands, makes a set non-empty.
TEST_F(CardTableTest, SetHelpers) {
  const Set set = {48016, 0, 48016, 48017};
  EXPECT_EQ(CountIdInSet(set.data(), 48016), 2);
  EXPECT_EQ(CountIdInSet(set.data(), 0), 1);
  EXPECT_EQ(CountIdInSet(set.data(), 48018), 0);
  EXPECT_FALSE(IsSetEmpty(set.data()));
  EXPECT_TRUE(IsSetEmpty(Set{0, 0, 0, 0}.data()));
  EXPECT_FALSE(IsSetEmpty(Set{0, 0, 0, 1}.data()));
}

// Offers two stackable cards and one that does not stack, so that both ways of counting can be
// tested.
class CardBagTest : public BagHolderTest {
 protected:
  void SetUp() override {
    BagHolderTest::SetUp();
    AddCellItem(48016, true);
    AddCellItem(48017, true);
    AddCellItem(49064, false);
    // An ASSERT in SetUp keeps the test body from running without item definitions.
    ASSERT_EQ(OpenDefs(), 1);
  }
};

TEST_F(CardBagTest, ThreeOfACardNeedThreeInTheMainBag) {
  const Set three = {48016, 48016, 48016, 0};
  BCVoUnit* unit = MakeHolder();
  // Two in one stack against a need of three: the check has to compare counts, not just find the
  // id.
  Give(MainBag(unit), 48016, 2, 0);
  EXPECT_FALSE(HasItemsForSet(unit, three.data()));
  // Three in the second bag do not count.
  Give(&unit->m_unitPD->m_bag2, 48016, 3, 0);
  EXPECT_FALSE(HasItemsForSet(unit, three.data()));
  BCVoUnit* rich = MakeHolder();
  // Cell 5 shows that the search goes beyond the first cell.
  Give(MainBag(rich), 48016, 3, 5);
  EXPECT_TRUE(HasItemsForSet(rich, three.data()));
  // A surplus is accepted, and the card may stand in any place of the set.
  EXPECT_TRUE(HasItemsForSet(rich, Set{0, 48016, 0, 0}.data()));
  EXPECT_FALSE(HasItemsForSet(rich, Set{48016, 48017, 0, 0}.data()));  // the second card is missing
}

// Two separate cells with a count of 1 add up to two, enough for a pair but not for three.
TEST_F(CardBagTest, ItemsThatDoNotStackCountByCell) {
  BCVoUnit* unit = MakeHolder();
  Give(MainBag(unit), 49064, 1, 0);
  Give(MainBag(unit), 49064, 1, 9);
  EXPECT_TRUE(HasItemsForSet(unit, Set{49064, 49064, 0, 0}.data()));
  EXPECT_FALSE(HasItemsForSet(unit, Set{49064, 49064, 49064, 0}.data()));
}

TEST_F(CardBagTest, NoUnitNoDataOrAnEmptySetIsRefused) {
  const Set one = {48016, 0, 0, 0};
  EXPECT_FALSE(HasItemsForSet(nullptr, one.data()));
  // This unit exists but has no persistent data, so there is no bag to search.
  EXPECT_FALSE(HasItemsForSet(MakeHolder(false), one.data()));
  BCVoUnit* unit = MakeHolder();
  Give(MainBag(unit), 48016, 5, 0);
  // Shows that the unit does hold enough cards, so the refusal below comes from the empty set
  // alone.
  EXPECT_TRUE(HasItemsForSet(unit, one.data()));
  EXPECT_FALSE(HasItemsForSet(unit, Set{0, 0, 0, 0}.data()));
}

}  // namespace
