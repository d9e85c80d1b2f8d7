// The make-500-to-hero-tears window (57) on the null device: which bag
// items it takes (grade chain, no creature, marked cells refused with a
// line), the drop into slot 0 with the material slot left empty, the fee by
// edition compared in 64 bits, request 226 without a guard, and the answer
// texts that keep the held item.
#include "windows/itemproc/make_hero_tears_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_window_place.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"

namespace {
// Sent after the requests under test as an end mark. When it is the next packet out, nothing was
// sent before it, so a refusal can be checked without waiting for a timeout.
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
// The refused items differ from kChain in one property each: kLowGrade has the link to a next
// grade but is grade 450, and kNoNext is grade 500 without a link. A refusal therefore points to
// one rule.
constexpr int kChain = 40500, kNext = 40501, kLowGrade = 40502, kNoNext = 40503;

std::string T(int id) { return "text " + std::to_string(id); }

class HeroTearsTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 639, 641, 741};
    InsertNumberedTexts(kTexts);
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(MAKE_500_TO_HERO_TEARS_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    Item(kChain, 500, kNext);
    Item(kNext, 600, 0);
    Item(kLowGrade, 450, kNext);
    Item(kNoNext, 500, 0);
    // The mailbox is global, so an answer left by another test would be shown by the first poll
    // here.
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    // g_bcUI holds a plain pointer to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    g_bcUI.SetPanel(MAKE_500_TO_HERO_TEARS_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  void Item(int id, int grade, int next) {
    Def(id, {.grade = grade});
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    // A failed ASSERT leaves only this helper, not the test that called it. It is here to stop the
    // writes below from going through a null pointer.
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iNextGradeDefId = next;
  }
  // An item at a cell; a creature id makes it a creature item, a mark a
  // marked cell.
  void PutAt(int id, int cell, uint32_t creature = 0, int mark = 0) {
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    if (creature) {
      // The bag keeps the first record a cell gets.
      CreatureRecord record{};
      record.creatureDefId = creature;
      uint8_t options[ITEM_OPTION_COUNT] = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &record, 0, 0, 0, options, 0, 0, 0, 0);
    } else {
      // A mark sets both tie fields: mark 7 becomes flag 1 with value 7, and mark 0 leaves both at
      // 0.
      Put(id, cell, {.tieFlag = mark ? 1 : 0, .tieValue = mark});
    }
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cells count along rows of eight, so cell 10 is column 2 of row 1 and cell 21 is column 5 of
  // row 2. The 3 pixels move the click off the cell's edge.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  BCMake500ToHeroTearsPanel m_panel;
  GameConnCapture m_conn;
};

TEST_F(HeroTearsTest, BagItemsItTakes) {
  struct Case {
    const char* name;
    int id;
    uint32_t creature;
    int mark;
    // The result does not tell whether the item was taken: the silent refusals return 1 as well,
    // and only the marked cell returns 0. The slots have to be checked too.
    int result;  // of the right click
    bool taken;
    std::vector<std::string> chat;
  } cases[] = {
      {"a grade-chain item", kChain, 0, 0, 1, true, {}},
      {"grade 450", kLowGrade, 0, 0, 1, false, {}},
      {"no next grade", kNoNext, 0, 0, 1, false, {}},
      {"an item carrying a creature", kChain, 13001, 0, 1, false, {}},
      {"a marked cell", kChain, 0, 7, 0, false, {T(741)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cell 10 is used by every case, and a cell keeps its first record, so the bag is emptied
    // before the next item goes in.
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.id, 10, c.creature, c.mark);
    // Opening also empties the slots. The refused cases rely on it, because they expect slot 0 to
    // be empty right after a case that filled it.
    m_panel.OpenWith(0);
    EXPECT_EQ(m_panel.OnRButtonUp(CellX(10), CellY(10)), c.result);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.taken ? c.id : 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
    EXPECT_EQ(TakeSystemChatLines(), c.chat);
    // The left click judges the same way.
    EXPECT_EQ(m_panel.OnLButtonUp(CellX(10), CellY(10)), c.result);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.taken ? c.id : 0);
    TakeSystemChatLines();
  }
}

TEST_F(HeroTearsTest, DropLandsInSlotZeroAndTheMaterialStaysEmpty) {
  PutAt(kChain, 3);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(CellX(3), CellY(3));
  ASSERT_EQ(m_panel.m_heldSlot.iItemId, kChain);
  m_panel.OnLButtonUp(kLeft + 600, kTop + 5);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kChain) << "outside the frame it stays held";
  // The frame is the material rectangle's own: (18, 13)-(96, 90).
  m_panel.OnLButtonUp(kLeft + 230 + 96, kTop + 300 + 90);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kChain);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 3);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
}

TEST_F(HeroTearsTest, FeeByEditionAndTheRequest) {
  // The cases come in pairs, the exact fee and one less: 10,000,000 for nation 0, 30,000,000 for
  // nation 3 and 100,000 for nation 4. Having exactly the fee is enough.
  struct Case {
    int nation;
    int64_t money;
    bool sends;
  } cases[] = {
      {0, 10000000, true},  {0, 9999999, false}, {3, 30000000, true},
      {3, 29999999, false}, {4, 100000, true},   {4, 99999, false},
  };
  PutAt(kChain, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.money));
    g_iNationCode = c.nation;
    m_me.m_i64Money = c.money;
    m_panel.OpenWith(0);
    m_panel.OnRButtonUp(CellX(21), CellY(21));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kChain);
    // A stale answer is placed in the mailbox so that the check below can see the request clear it
    // when it sends.
    g_itemMakeResult = PanelResult{3, 5, 0, 0};
    g_bcUI.RequestMake500ToHeroTears();
    const SentPacket sent = TakeSent();
    if (c.sends) {
      EXPECT_EQ(sent.iMsgId, 226);
      // Seven 32-bit words: id, cell and source of the material, which stay 0, then id, cell and
      // source of the item, then a last word of 0.
      EXPECT_EQ(sent.body, WordBytes({0, 0, 0, uint32_t(kChain), 21, 0, 0}));
      EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
      EXPECT_EQ(TakeBox(), "");
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(TakeBox(), "box:" + T(12));
    }
  }
  // Money past 32 bits still compares as money.
  g_iNationCode = 0;
  // 2^33 has only zeros in its low 32 bits, so a comparison cut to 32 bits would see no money and
  // refuse with text 12. Slot 0 is still filled from the last case.
  m_me.m_i64Money = int64_t(1) << 33;
  g_bcUI.RequestMake500ToHeroTears();
  EXPECT_EQ(TakeSent().iMsgId, 226);
}

TEST_F(HeroTearsTest, TwoPressesSendTwoAndAnEmptySlotSendsNothing) {
  PutAt(kChain, 21);
  // More than the 10,000,000 fee, so the silence below comes from the empty slot and not from the
  // money.
  m_me.m_i64Money = 50000000;
  m_panel.OpenWith(0);
  g_bcUI.RequestMake500ToHeroTears();
  EXPECT_EQ(TakeSent().iMsgId, -1) << "no item: nothing, silently";
  EXPECT_EQ(TakeBox(), "");
  m_panel.OnRButtonUp(CellX(21), CellY(21));
  OnMake500ToHeroTearsButton(0, 0, nullptr);
  OnMake500ToHeroTearsButton(0, 0, nullptr);
  // With the marker as the third packet, exactly two requests went out before it.
  SendRequestBody(kMarker, nullptr, 0);
  EXPECT_EQ(m_conn.Next().iMsgId, 226);
  EXPECT_EQ(m_conn.Next().iMsgId, 226) << "no resend guard";
  EXPECT_EQ(m_conn.Next().iMsgId, kMarker);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kChain) << "the slot waits for the answer";
}

TEST_F(HeroTearsTest, AnswerTextsKeepTheHeldItem) {
  // Code 9 stands for a code without a text of its own and gives 55, the same text as code 1.
  struct Case {
    uint8_t code;
    int text;
  } cases[] = {{0, 641}, {1, 55}, {2, 54}, {3, 12}, {4, 393}, {9, 55}};
  m_panel.OpenWith(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    // The held item differs from the one in slot 0, so the checks can tell that the answer empties
    // the input slot and leaves the held one alone.
    m_panel.m_heldSlot = {kNext, 0, 4, 0};
    m_panel.m_inputSlots[0] = {kChain, 0, 3, 0};
    g_itemMakeResult = PanelResult{c.code, 1, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(c.text)});
    EXPECT_EQ(TakeBox(), "box:" + T(c.text));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kNext);
    EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
  }
  // Left while closed, the answer is dropped by the next opening.
  m_panel.Close();
  // Code 0 would show text 641, so the empty chat at the end proves that opening threw this answer
  // away.
  g_itemMakeResult = PanelResult{0, 1, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_itemMakeResult.iValue, 1);
  m_panel.OpenWith(0);
  m_panel.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}
}  // namespace
