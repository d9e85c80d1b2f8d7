// The quest sources' small shared functions: the quick-slot page buttons
// and their bar, the page value, the search of the player's two bags and
// the clearing of the name-list record.
#include "windows/quest/shared_small_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_slot_painters.h"
#include "ui/panel.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_state.h"

namespace {

// The quick-slot bar's slots as the page and button functions reach them.
class FakeBar : public BCPanel {
 public:
  FakeBar() : BCPanel(PANEL_HOT_SLOT_BAR) {}
  // Stores the page as it stands at the moment of the call, which lets a test see that the page
  // changed before the bar was reopened.
  void Reopen() override { reopenPages.push_back(g_iHotSlotPage); }
  void SetDragSource(int a, int b) override { drags.push_back({a, b}); }
  void UseHotSlotAt(int a, int b) override { uses.push_back({a, b}); }
  std::vector<int> reopenPages;
  std::vector<std::pair<int, int>> drags, uses;
};

class HotSlotPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iHotSlotPage = 0;
    // The slot block is a global shared by the tests, so it starts from zeros each time.
    std::memset(g_hotSlotBlock, 0, sizeof g_hotSlotBlock);
  }
  void TearDown() override {
    // The bar is a member of the fixture and g_bcUI would otherwise keep a pointer to it after the
    // test.
    g_bcUI.SetPanel(PANEL_HOT_SLOT_BAR, nullptr);
    g_iHotSlotPage = 0;
  }
  FakeBar m_bar;
};

TEST_F(HotSlotPageTest, ThePageButtonsWrapBetweenZeroAndThreeAndReopenTheBar) {
  g_bcUI.SetPanel(PANEL_HOT_SLOT_BAR, &m_bar);
  struct Case {
    int from;
    bool next;
    int to;
  } cases[] = {{0, true, 1}, {2, true, 3}, {3, true, 0}, {0, false, 3}, {3, false, 2}, {1, false, 0}};
  for (const Case& c : cases) {
    g_iHotSlotPage = c.from;
    m_bar.reopenPages.clear();
    // The arguments 7 and 8 have no influence on the page: the result follows from the starting
    // page alone.
    EXPECT_EQ(c.next ? HotSlotPageNext(7, 8, nullptr) : HotSlotPagePrev(7, 8, nullptr), 1);
    EXPECT_EQ(g_iHotSlotPage, c.to) << c.from << (c.next ? " next" : " prev");
    // Reopened once, after the page changed.
    EXPECT_EQ(m_bar.reopenPages, std::vector<int>{c.to});
  }
}

TEST_F(HotSlotPageTest, WithoutTheBarThePageStillTurns) {
  // Guards the premise: with a bar registered, the calls below would prove nothing about its
  // absence.
  ASSERT_EQ(g_bcUI.GetPanel(PANEL_HOT_SLOT_BAR), nullptr);
  EXPECT_EQ(HotSlotPagePrev(0, 0, nullptr), 1);
  EXPECT_EQ(g_iHotSlotPage, 3);
  EXPECT_EQ(HotSlotPageNext(0, 0, nullptr), 1);
  EXPECT_EQ(g_iHotSlotPage, 0);
  // The buttons report 1 with no bar to receive the arguments, so a caller can't tell the two
  // situations apart by the result.
  EXPECT_EQ(OnHotSlotDragButton(1, 2, nullptr), 1);
  EXPECT_EQ(OnHotSlotUseButton(1, 2, nullptr), 1);
}

TEST_F(HotSlotPageTest, TheDragAndUseButtonsHandTheirArgumentsToTheBar) {
  g_bcUI.SetPanel(PANEL_HOT_SLOT_BAR, &m_bar);
  EXPECT_EQ(OnHotSlotDragButton(3, 9, nullptr), 1);
  EXPECT_EQ(OnHotSlotUseButton(120, 45, nullptr), 1);
  // Each pair holds two different numbers, so swapped arguments would show.
  EXPECT_EQ(m_bar.drags, (std::vector<std::pair<int, int>>{{3, 9}}));
  EXPECT_EQ(m_bar.uses, (std::vector<std::pair<int, int>>{{120, 45}}));
  EXPECT_TRUE(m_bar.reopenPages.empty());
}

TEST_F(HotSlotPageTest, ThePageValueIsTheFirstWordOfTheCurrentPagesRecord) {
  // The first value has four different bytes, which exposes a wrong byte order, and the third has
  // its top bit set.
  const uint32_t values[HOT_SLOT_PAGE_COUNT] = {0x11223344u, 0x0000FFFFu, 0x80000001u, 7u};
  for (int p = 0; p < HOT_SLOT_PAGE_COUNT; ++p) {
    uint8_t* record = g_hotSlotBlock + p * HOT_SLOT_PAGE_BYTES;
    // Written lowest byte first: 0x11223344 becomes 44 33 22 11 in the record.
    for (int i = 0; i < 4; ++i) record[i] = uint8_t(values[p] >> (8 * i));
    record[4] = 0xEE;  // the next bytes are not part of the value
  }
  // A second loop, so that all four records are filled before the first is read and a read from
  // the wrong page gives a wrong value.
  for (int p = 0; p < HOT_SLOT_PAGE_COUNT; ++p) {
    g_iHotSlotPage = p;
    // Compared as unsigned, so that 0x80000001 matches whatever the sign of the returned type.
    EXPECT_EQ(uint32_t(GetCurrentHotSlotPageValue()), values[p]) << p;
  }
}

class PlayerBagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override { g_bcMyUnit.Reset(); }
  // Only the item id is set, cut to 16 bits, so ids in these tests must stay below 65536. The cell
  // index has to lie within the size given to Init.
  void Put(BCInvBag& bag, int cell, int id) { bag.m_pItemCells[cell].defId = uint16_t(id); }
  BCVoUnit m_me;
};

TEST_F(PlayerBagsTest, TheMainBagIsSearchedFirstThenTheSecondBag) {
  BCInvBag& main = m_me.m_unitPD->m_mainBag;
  BCInvBag& second = m_me.m_unitPD->m_bag2;
  Put(main, 17, 40100);
  // The cell number here is lower than in the main bag, so the answer 17 comes from the order of
  // the bags and not from the lower cell.
  Put(second, 5, 40100);  // in both: the main bag answers
  Put(second, 22, 40200);
  Put(main, 140, 40300);
  struct Case {
    int id;
    bool found;
    int cell, bag;
  } cases[] = {{40100, true, 17, 0}, {40200, true, 22, 1}, {40300, true, 140, 0}, {40400, false, -1, 1}};
  for (const Case& c : cases) {
    // 99 is neither a cell nor a bag expected here, so an output left unwritten is noticed.
    int cell = 99, bag = 99;
    EXPECT_EQ(FindItemInPlayerBags(c.id, &cell, &bag), c.found) << c.id;
    EXPECT_EQ(cell, c.cell) << c.id;
    EXPECT_EQ(bag, c.bag) << c.id;
  }
}

TEST_F(PlayerBagsTest, NoPlayerNoBagsAndItemZeroFindNothing) {
  int cell = 99, bag = 99;
  // Item 0 would otherwise match the first empty cell.
  EXPECT_FALSE(FindItemInPlayerBags(0, &cell, &bag));
  // The item is really in the bag, so the two failures below come from the missing data and the
  // missing player.
  Put(m_me.m_unitPD->m_mainBag, 3, 40100);
  BSUnitPD* pd = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  EXPECT_FALSE(FindItemInPlayerBags(40100, &cell, &bag));
  // Given back to the unit before the next step, so that there only the player is missing.
  m_me.m_unitPD = pd;
  g_bcMyUnit.Reset();
  EXPECT_FALSE(FindItemInPlayerBags(40100, &cell, &bag));
  // Unlike a search that runs through both bags without a match, these early refusals leave the
  // outputs as they were.
  EXPECT_EQ(cell, 99);
  EXPECT_EQ(bag, 99);
}

// Stack counts: pure green below 10000, white from there.
TEST(StackCountColourTest, GreenBelowTenThousandWhiteFromIt) {
  struct Case {
    int count;
    uint32_t colour;
  } cases[] = {{0, 0xFF00FF00u}, {1, 0xFF00FF00u}, {9999, 0xFF00FF00u}, {10000, 0xFFFFFFFFu}, {250000, 0xFFFFFFFFu}};
  for (const Case& c : cases) EXPECT_EQ(GetStackCountColor(c.count), c.colour) << c.count;
}

TEST(NameListRecordTest, ClearsExactlyTheCountNamesTailAndLastByte) {
  // Four bytes longer than the record, so a write past its end is caught by the loop below.
  uint8_t record[NAME_LIST_RECORD_SIZE + 4];
  // A fill other than zero, so that a cleared byte can be told from one left alone.
  std::memset(record, 0xAB, sizeof record);
  EXPECT_EQ(ClearNameListRecord(record), record);
  std::vector<int> cleared = {0, 1, 154, 155, 156, 157, 158, 159, 160, 161, 162};
  // Gives 18, 35, 52 and so on to 137: one byte for each of eight names that lie 17 bytes apart.
  // The other bytes of the names must keep the fill.
  for (int k = 0; k < 8; ++k) cleared.push_back(18 + 17 * k);
  for (int i = 0; i < int(sizeof record); ++i) {
    const bool expectZero = std::find(cleared.begin(), cleared.end(), i) != cleared.end();
    EXPECT_EQ(record[i], expectZero ? 0 : 0xAB) << "byte " << i;
  }
}

}  // namespace
