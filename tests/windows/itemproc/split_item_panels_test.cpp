// The Dal and magic-stone split windows on the null device: the main bag
// only, no pick or drop by a right click or from the pages, the count box
// of the UI manager and the request behind it (messages 173 and 518 with
// the count at offset 28, the 64-bit fee per piece, the count refused
// outside the box's four digits), and the answer of g_itemMakeResult.
#include "windows/itemproc/split_item_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "merge_window_fixture.h"
#include "net/chat_msg_queue.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/panel_results.h"

namespace {
constexpr int kDal = 48030, kStone = 49588;

// The 40 bytes of messages 173 and 518.
std::string Body(int id, int cell, int count) {
  return WordBytes({0, 0, 0, uint32_t(id), uint32_t(cell), 0, 0, uint32_t(count), 0, 0});
}

class SplitDalTest : public MergeWindowWorld<BCSplitDalPanel> {
 protected:
  // The action button, the count typed into box 4 and its OK.
  void Split(const char* typed) {
    BCButton* action = m_panel.m_apButtons[1];
    ASSERT_NE(action, nullptr);
    action->m_pfnLCallback(0, 0, action);
    ASSERT_EQ(g_bcUI.m_inputBox[4].m_bOpen, 1);
    Type(4, typed);
    ConfirmSplitDalCount(0, 0, nullptr);
    EXPECT_EQ(g_bcUI.m_inputBox[4].m_bOpen, 0) << "OK closes the box whatever the request did";
  }
};

class SplitMagicStoneTest : public MergeWindowWorld<BCSplitMagicStonePanel> {};

TEST_F(SplitDalTest, TakesOnlyDalFromTheMainBagAndRightClicksChangeNothing) {
  Stack(kDal, 5, 9);
  Stack(48027, 5, 10);
  Stack(48046, 5, 11);
  Put(kDal, 3, {.count = 2}, true);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  for (int cell : {10, 11}) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << cell;
  }
  m_panel.OnLButtonUp(BagX(3), BagY(3));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "the third bag gives nothing";
  // A release over the slot with nothing held leaves it empty.
  m_panel.OnLButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  // A right click neither picks nor drops.
  m_panel.OnRButtonUp(X(9), Y(9));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnLButtonUp(X(9), Y(9));
  m_panel.OnRButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  m_panel.OnLButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kDal);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 9);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

TEST_F(SplitDalTest, CountStockAndFeeTable) {
  struct Case {
    const char* what;
    int nation;
    const char* typed;
    int stock;
    int64_t money;
    std::string box;  // "" when sent
  } cases[] = {
      {"two at exactly 1,000,000", 0, "2", 5, 1000000, ""},
      {"two at 999,999", 0, "2", 5, 999999, "box:1000000text 309"},
      {"empty count", 0, "", 5, 1000000, "box:text 633"},
      {"three of two", 0, "3", 2, 1000000000, "box:'Jup'text 634"},
      {"Kel 2000 past 32 bits short", 3, "2000", 2000, 3999999999LL, "box:4000000000text 309"},
      {"Kel 2000 paid", 3, "2000", 2000, 4000000000LL, ""},
      // The test's box takes more digits than the game's: a count past four
      // digits is refused before it is priced, stock and money enough.
      {"a count past four digits", 0, "10000", 20000, 1LL << 40, "box:text 633"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    Stack(kDal, c.stock, 9);
    m_me.m_i64Money = c.money;
    m_panel.OpenWith(0);
    Drop(9, 0);
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kDal);
    Split(c.typed);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, 173);
      EXPECT_EQ(sent.body, Body(kDal, 9, std::stoi(c.typed)));
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "a send empties the slot";
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kDal) << "a refusal keeps the item";
    }
  }
  g_iNationCode = 0;
}

TEST_F(SplitDalTest, AnAnswerIsShownOnlyByTheOpenWindowAndEmptiesTheSlot) {
  Stack(kDal, 5, 9);
  Stack(kDal + 1, 5, 10);
  auto post = [](int code) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    g_itemMakeResult.byCode = uint8_t(code);
    g_itemMakeResult.iValue = 0;
  };
  // Closed: the answer waits, and opening drops it.
  post(0);
  m_panel.Poll();
  EXPECT_EQ(TakeBox(), "");
  m_panel.OpenWith(0);
  m_panel.Poll();
  EXPECT_EQ(TakeBox(), "");
  struct {
    int code;
    const char* text;
  } rows[] = {{0, "text 464"}, {1, "text 465"}, {2, "text 54"}, {3, "text 12"}, {4, "text 393"}, {7, "text 55"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    TakeSystemChatLines();
    Drop(9, 0);
    m_panel.OnLButtonUp(X(10), Y(10));  // held, not dropped
    post(row.code);
    m_panel.Poll();
    EXPECT_EQ(TakeBox(), std::string("box:") + row.text);
    const auto lines = TakeSystemChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], row.text);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kDal + 1) << "the pointer keeps what it carried";
    m_panel.Poll();
    EXPECT_EQ(TakeBox(), "") << "shown once";
  }
}

TEST_F(SplitMagicStoneTest, StonesOnlyAndTheFeeOf9999In64Bits) {
  Stack(kDal, 5, 8);
  Stack(kStone, 9999, 9);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(X(8), Y(8));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  Drop(9, 0);
  ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kStone);
  struct {
    int64_t money;
    std::string box;
  } rows[] = {{9998999999LL, "box:9999000000text 309"}, {9999000000LL, ""}};
  for (const auto& row : rows) {
    m_me.m_i64Money = row.money;
    Drop(9, 0);
    m_panel.m_apButtons[1]->m_pfnLCallback(0, 0, m_panel.m_apButtons[1]);
    ASSERT_EQ(g_bcUI.m_inputBox[5].m_bOpen, 1);
    Type(5, "9999");
    ConfirmSplitMagicStoneCount(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), row.box);
    if (row.box.empty())
      EXPECT_EQ(sent.body, Body(kStone, 9, 9999));
    else
      EXPECT_EQ(sent.iMsgId, -1);
  }
  // The cancel of box 5 only closes it.
  m_panel.m_apButtons[1]->m_pfnLCallback(0, 0, m_panel.m_apButtons[1]);
  CloseSplitMagicStoneCountBox(0, 0, nullptr);
  EXPECT_EQ(g_bcUI.m_inputBox[5].m_bOpen, 0);
  EXPECT_EQ(m_panel.m_bVisible, 1);
}
}  // namespace
