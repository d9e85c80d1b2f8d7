// The rainbow merge window on the null device: the pair in either order,
// the material only from the third bag onto its own slot, and both roads
// to message 150: the fixed merge (the UI manager's request and guard) and
// the counted merge (the count box's OK and its own guard), with the fee of
// the counted merge in 64 bits.
#include "windows/itemproc/merge_rainbow_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/main_window_state.h"
#include "merge_window_fixture.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "ui/tooltip_box.h"

namespace {
constexpr int kRainbow = 49102, kStone = MERGE_RAINBOW_STONE_ID, kMaterial = 47957;

class MergeRainbowTest : public MergeWindowWorld<BCMergeRainbowPanel> {
 protected:
  void SetUp() override {
    MergeWindowWorld::SetUp();
    g_mergeRainbowCountSendTime.Reset();
  }
  // The 36 bytes of message 150: the rainbow item first in each pair.
  static std::string Body150(int rainbowCell, int stoneCell, int count, int material) {
    return WordBytes({uint32_t(kRainbow), uint32_t(kStone), uint32_t(rainbowCell), uint32_t(stoneCell), 0, 0,
                      uint32_t(count), 0, uint32_t(material)});
  }
  void Press(const char* typed) {
    BCButton* action = m_panel.m_apButtons[1];
    ASSERT_NE(action, nullptr);
    action->m_pfnLCallback(0, 0, action);
    if (typed == nullptr) return;
    ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1);
    EXPECT_EQ(TakeSent().iMsgId, -1);
    m_panel.m_countBox.m_pInput1->SetText(typed);
    OnMergeRainbowCountOk(0, 0, nullptr);
  }
  // The stone in input 0, the rainbow item in input 1, the material placed.
  void Fill() {
    Drop(4, 0);
    Drop(3, 1);
    m_panel.OnLButtonUp(BagX(2), BagY(2));
    m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  }
  void World(int64_t money) {
    Stack(kRainbow, 1, 3);
    Stack(kStone, 1, 4);
    Def(kMaterial);
    Put(kMaterial, 2, {}, true);
    m_me.m_i64Money = money;
  }
};

TEST_F(MergeRainbowTest, ThePairInEitherOrderAndTheMaterialOnlyOnItsSlot) {
  World(0);
  Stack(kRainbow + 4, 1, 5);  // 49106 does not merge
  Put(kMaterial, 6);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  m_panel.OnLButtonUp(X(5), Y(5));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // A material of the main bag is picked but is no input.
  m_panel.OnLButtonUp(X(6), Y(6));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  m_panel.OnLButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  // A stone dropped on the material slot stays picked.
  m_panel.OnLButtonUp(X(4), Y(4));
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kStone);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  // One rainbow item: input 0 then input 1 moves it.
  Drop(3, 0);
  Drop(3, 1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kRainbow);
  EXPECT_EQ(m_panel.IsSameMaterial(), 0);
  Drop(4, 0);
  EXPECT_EQ(m_panel.IsSameMaterial(), 1);
  CraftSlotsRecord record;
  record.Clear();
  m_panel.FillRequest(&record);
  EXPECT_EQ(record.m_aiSlots[0], kRainbow) << "the rainbow item leads whichever slot it is in";
  EXPECT_EQ(record.m_aiSlots[2], 3);
  EXPECT_EQ(record.m_aiSlots[1], kStone);
  EXPECT_EQ(record.m_aiSlots[3], 4);
  // The third bag's material goes to its slot with source 3.
  m_panel.OnLButtonUp(BagX(2), BagY(2));
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 3);
}

TEST_F(MergeRainbowTest, FixedAndCountedMergeTable) {
  struct Case {
    const char* what;
    int mode;
    const char* typed;
    int64_t money;
    std::string box;
    int count;
  } cases[] = {
      {"fixed at exactly 300,000", 0, nullptr, 300000, "", 0},
      {"fixed short", 0, nullptr, 299999, "box:text 12", 0},
      {"count 3 short", 1, "3", 1199999, "box:text 12", 0},
      {"count 3 paid", 1, "3", 1200000, "", 3},
      {"count 9999 past 32 bits short", 1, "9999", 3999599999LL, "box:text 12", 0},
      {"count 9999 paid", 1, "9999", 3999600000LL, "", 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    World(c.money);
    g_bcUI.m_itemRequestThrottles = {};
    g_mergeRainbowCountSendTime.Reset();
    m_panel.OpenWith(c.mode);
    Fill();
    Press(c.typed);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, MSG_REQ_MERGE_RAINBOW);
      EXPECT_EQ(sent.body, Body150(3, 4, c.count, kMaterial));
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, c.mode) << "a refusal leaves the box open";
    }
  }
}

TEST_F(MergeRainbowTest, TheTwoGuardsAreIndependentAndABadCountDoesNothing) {
  World(1LL << 40);
  m_panel.OpenWith(1);
  Press("5");  // empty slots: the box opened anyway, OK shows 499
  EXPECT_EQ(TakeBox(), "box:text 499");
  m_panel.CloseCountBox();
  Fill();
  m_panel.OpenCountBox(0);
  for (const char* typed : {"", "0", "-1", "x"}) {
    SCOPED_TRACE(typed);
    m_panel.m_countBox.m_pInput1->SetText(typed);
    EXPECT_EQ(OnMergeRainbowCountOk(0, 0, nullptr), 0);
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_EQ(TakeBox(), "");
  }
  m_panel.m_countBox.m_pInput1->SetText("2");
  OnMergeRainbowCountOk(0, 0, nullptr);
  EXPECT_EQ(TakeSent().body, Body150(3, 4, 2, kMaterial));
  // Within 1000 ms the count box's OK sends nothing and closes the box.
  PlatAdvanceFakeClock(500);
  Press("2");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  // A fixed send is not held back by the counted one.
  g_bcUI.RequestMergeRainbow();
  EXPECT_EQ(TakeSent().body, Body150(3, 4, 0, kMaterial));
  PlatAdvanceFakeClock(501);
  Press("2");
  EXPECT_EQ(TakeSent().iMsgId, MSG_REQ_MERGE_RAINBOW);
  // The count box's cancel closes only the box.
  Press(nullptr);
  m_panel.m_countBox.m_apButtons[1]->m_pfnLCallback(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  EXPECT_EQ(m_panel.m_bVisible, 1);
}

TEST_F(MergeRainbowTest, WithoutAUnitTheWindowStaysClosedAndEmpty) {
  World(0);
  m_panel.OpenWith(0);
  Fill();
  m_panel.Close();
  g_bcMyUnit.ClearUnit();
  m_panel.OpenWith(1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  g_bcMyUnit.Set(&m_me);
}
}  // namespace

namespace {
// The window still draws with its count box open but shows no tooltip.
TEST_F(MergeRainbowTest, NoTooltipWhileTheCountBoxIsOpen) {
  World(0);
  m_panel.OpenWith(1);
  g_wMouseX = uint16_t(X(3));
  g_wMouseY = uint16_t(Y(3));
  g_tooltipBox.Clear();
  m_panel.DrawTooltip();
  EXPECT_NE(g_tooltipBox.m_bVisible, 0) << "the rainbow item under the pointer";
  OnOpenMergeRainbowCount(0, 0, nullptr);
  ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1);
  g_tooltipBox.Clear();
  m_panel.DrawTooltip();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}
}  // namespace
