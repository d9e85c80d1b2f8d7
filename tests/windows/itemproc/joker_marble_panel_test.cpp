// The joker-lucky-marble window on the null device: marbles and class 2 or
// 3 items with the processing flag from the main bag, worn items from the
// pages (the slot-1 box gives a two-handed slot-0 item with cell 0), drops
// by kind, the marble-class rule of the request (635, 636) and its 224 with
// extra 0 once a second, and the answers: the success names the answer's
// item, cut on a character boundary within 256 bytes; an unknown id shows
// nothing.
#include "windows/itemproc/joker_marble_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "objects/equipment_def.h"
#include "ui/button.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
// The names carry the item class that each marble suits: 49167 and 49716 go with class 3, 48334
// and 49717 with class 2.
constexpr int kMarble3 = 49167, kMarble2 = 48334, kMarble3b = 49716, kMarble2b = 49717;
constexpr int kItem2 = 40030, kItem3 = 40031, kNoFlag = 40032, kClass5 = 40033;

class JokerMarbleTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 64, 632, 635, 636, 1493, 1496};
    InsertNumberedTexts(kTexts);
    // All four marbles get the same default definition, so the window can tell them from other
    // items, and from one another, only by id.
    for (int id : {kMarble3, kMarble2, kMarble3b, kMarble2b}) Def(id, {});
    Def(kItem2, {.itemClass = 2, .name = "Blade"});
    Def(kItem3, {.itemClass = 3});
    Def(kNoFlag, {.itemClass = 3});
    Def(kClass5, {.itemClass = 5});
    // The flag is set on the finished definitions, so they must exist by now. kNoFlag is left out
    // and differs from kItem3 in the flag alone, while kClass5 has the flag and can be refused
    // only for its class.
    for (int id : {kItem2, kItem3, kClass5})
      static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_byProcessFlag = 1;
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(JOKER_MARBLE_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    // g_bcUI holds a plain pointer to a member of this fixture, so it is taken out before the
    // panel is destroyed. The nation code is global too and would carry over into the next test.
    m_panel.Close();
    g_bcUI.SetPanel(JOKER_MARBLE_PANEL_ID, nullptr);
    g_iNationCode = 0;
    CardWindowWorld::TearDown();
  }
  static int X(int cell) { return CellX(kLeft, cell % 8); }
  static int Y(int cell) { return CellY(kTop, cell / 8); }
  // 230 and 300 repeat the offset PlaceItemWindow gives the third picture, so dx and dy count from
  // that picture's corner: Bx(150), By(30) is the screen point (480, 350).
  static int Bx(int dx) { return kLeft + 230 + dx; }
  static int By(int dy) { return kTop + 300 + dy; }
  // The first release stages the item of the cell in m_heldSlot and the second tries to drop it at
  // the body point. A drop that no slot accepts leaves the item held.
  void PickDrop(int cell, int dx, int dy) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    m_panel.OnLButtonUp(Bx(dx), By(dy));
  }

  BCJokerLuckyMarbleItemPanel m_panel;
};

TEST_F(JokerMarbleTest, PicksAndDrops) {
  Put(kMarble3, 1);
  Put(kItem3, 2);
  Put(kNoFlag, 3);
  Put(kClass5, 4);
  m_panel.OnLButtonUp(X(3), Y(3));
  m_panel.OnLButtonUp(X(4), Y(4));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "no flag, class 5: nothing";
  // (40, 40) lies in an input frame, so the marble stays held and the next release, on the marble
  // slot, needs no new pick.
  PickDrop(1, 40, 40);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMarble3) << "a marble only goes to its slot";
  m_panel.OnLButtonUp(Bx(150), By(30));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kMarble3);
  EXPECT_EQ(m_panel.m_mainSlot.iCell, 1);
  PickDrop(2, 150, 30);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kItem3) << "an item never goes to the marble slot";
  m_panel.OnLButtonUp(Bx(12), By(12));
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kItem3) << "the strip of frame 1 outside frame 0";
  // Cell 2 is picked again after its item went to input 1: staging does not take the item out of
  // the bag. (40, 40) lies in frame 0, so this time slot 0 gets it.
  PickDrop(2, 40, 40);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem3);
  const ItemSlotRecord before = m_panel.m_inputSlots[0];
  // Cell 1 holds a marble that a left release would stage, so the empty held slot shows that the
  // right release does not pick either.
  m_panel.OnRButtonUp(X(1), Y(1));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, before.iItemId) << "a right click changes no slot";
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

TEST_F(JokerMarbleTest, RightReleaseAnswersZeroWithoutThePlayer) {
  EXPECT_EQ(m_panel.OnRButtonUp(X(1), Y(1)), 1);
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(m_panel.OnRButtonUp(X(1), Y(1)), 0);
  // The player is put back before the window closes, so the last 0 can come only from the closed
  // window.
  g_bcMyUnit.Set(&m_me);
  m_panel.Close();
  EXPECT_EQ(m_panel.OnRButtonUp(X(1), Y(1)), 0) << "a closed window answers 0";
}

TEST_F(JokerMarbleTest, KelEditionHasOneInputFrame) {
  g_iNationCode = ITEM_PROC_KEL_NATION;
  // SetUp prepared the window under nation 0, so the layout is run again for the new code. The
  // point (12, 12), which belongs to input 1 in the other layout, now falls in input 0.
  m_panel.Layout(1);
  Put(kItem3, 2);
  PickDrop(2, 12, 12);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem3);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
}

// The marble-class rule: class 3 takes 49167-49169, 49175, 49285, 49716;
// class 2 takes 48334, 49174, 49717.
TEST_F(JokerMarbleTest, MarbleMustSuitTheItemsClass) {
  struct Case {
    int marble, item;
    const char* box;
  } cases[] = {
      {kMarble2, kItem3, "box:text 636"},
      {kMarble3, kItem2, "box:text 635"},
      {kMarble3b, kItem3, ""},
      {kMarble2b, kItem2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.marble) + " " + std::to_string(c.item));
    // The send limit outlasts a single case, so the clock moves past 1000 ms or the press of the
    // case before would block this one.
    PlatAdvanceFakeClock(1001);
    m_panel.m_mainSlot = {c.marble, 0, 1, 0};
    // The last value is the source: 1 is what an item picked from the character page carries, and
    // it must reach the request unchanged.
    m_panel.m_inputSlots[0] = {c.item, 0, 2, 1};
    OnJokerLuckyMarbleAction(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (*c.box) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, 224);
    // Seven words: id, cell and source of the marble, the same three for the item, then the extra
    // 0.
    EXPECT_EQ(sent.body, WordBytes({uint32_t(c.marble), 1, 0, uint32_t(c.item), 2, 1, 0}));
    OnJokerLuckyMarbleAction(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, -1) << "two presses within 1000 ms send one";
  }
}

TEST_F(JokerMarbleTest, AnswersEmptyTheSlotsAndKeepTheHeldItem) {
  struct Case {
    uint8_t code;
    // 45999 has no definition here, so there is no name to show: neither chat line nor box
    // appears, yet the slots are emptied and the answer is used up. Nation 4 puts text 632 in
    // front, followed by a space.
    int32_t value;
    int nation;
    std::vector<std::string> lines;
  } cases[] = {
      {0, kItem2, 0, {"text 1496Bladetext 1493text 632"}},
      {0, kItem2, 4, {"text 632 text 1496Bladetext 1493"}},
      {0, 45999, 0, {}},
      {1, 0, 0, {"text 64"}},
      {2, 0, 0, {"text 54"}},
      {3, 0, 0, {"text 12"}},
      {7, 0, 0, {"text 55"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.value));
    g_iNationCode = c.nation;
    m_panel.m_mainSlot = {kMarble3, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kItem3, 0, 2, 0};
    m_panel.m_inputSlots[1] = {kItem3, 0, 2, 0};
    m_panel.m_heldSlot = {kItem2, 0, 3, 0};
    g_itemConvertResult.byCode = c.code;
    // A value other than PANEL_RESULT_NONE is what makes the answer pending. The failure codes
    // carry 0 and are still shown, so 0 counts as an answer.
    g_itemConvertResult.iValue = c.value;
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), c.lines);
    EXPECT_EQ(TakeBox(), c.lines.empty() ? "" : "box:" + c.lines[0]);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kItem2);
    // Poll must reset the mailbox, or the next Poll would show the same answer again.
    EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE);
  }
}

// A 300-byte composition is cut at 255 bytes, never inside a double-byte
// character.
TEST_F(JokerMarbleTest, LongMessageIsCutOnACharacterBoundary) {
  static const std::string longName = std::string(300, 'n');
  char out[JOKER_MESSAGE_SIZE];
  ComposeJokerMessage(out, sizeof out, longName.c_str());
  // The 9 bytes of text 1496 and 246 of the 300 name bytes make 255, and the terminator takes the
  // last byte of the buffer.
  EXPECT_EQ(std::strlen(out), 255u);
  EXPECT_EQ(std::string(out).substr(0, 9), "text 1496");
  // Double-byte characters from byte 10 on: the 255-byte limit falls in
  // the middle of the 123rd, which is left out whole.
  std::string wide = "a";
  // The single a moves the pairs to even offsets: 122 of them fill bytes 10 to 253, and the next
  // would need bytes 254 and 255. Without it, 123 pairs would end exactly at 255 and nothing would
  // be split.
  for (int i = 0; i < 150; ++i) wide += "\xB0\xA1";
  ComposeJokerMessage(out, sizeof out, wide.c_str());
  EXPECT_EQ(std::strlen(out), 254u);
  // Byte 253 is the second half of the 122nd pair, so the text ends on a whole character.
  EXPECT_EQ(static_cast<unsigned char>(out[253]), 0xA1u);
}
}  // namespace
