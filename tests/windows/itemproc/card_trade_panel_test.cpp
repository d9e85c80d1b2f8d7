// The card trade window on the null device: its opening with both
// arguments and the card picture, the bag picks and their refusals, the
// placing into slot 0, the change button's road to message 53 (the request
// is the UI manager's; here it runs on the real window), the answer texts
// and the two UI events that reach them.
#include "windows/itemproc/card_trade_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui_event.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
constexpr int kSword = 40001, kShield = 40002, kGem = 49702, kMask = 48337;

std::string T(int id) { return "text " + std::to_string(id); }

class CardTradeTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(CARD_TRADE_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    m_panel.Close();
    g_bcUI.SetPanel(CARD_TRADE_PANEL_ID, nullptr);
    CardWindowWorld::TearDown();
  }
  int X(int column) const { return CellX(kLeft, column); }
  int Y(int row) const { return CellY(kTop, row); }
  int SlotX() const { return m_panel.m_rcInputSlots[0].left + 1; }
  int SlotY() const { return m_panel.m_rcInputSlots[0].top + 1; }
  // The 164 bytes of message 53: the mode word, then slot 0's id, cell,
  // source and extra at the head of their ten-word arrays.
  static std::string Body53(int32_t head, int id, int cell) {
    std::vector<uint32_t> words(41, 0);
    words[0] = uint32_t(head);
    words[1] = uint32_t(id);
    words[11] = uint32_t(cell);
    return WordBytes(words);
  }
  // One answer as UI event 65 carries it: the code byte, then the value.
  static void PostAnswer(uint8_t code, int32_t value) {
    UIEvent event = MakeUIEvent(UIE_CARD_TRADE_RESULT);
    event.data()[0] = code;
    std::memcpy(event.data() + 1, &value, sizeof value);
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
  }

  BCCardTradePanel m_panel;
};

TEST_F(CardTradeTest, OpeningKeepsBothArgumentsAndLoadsThePictureEachTime) {
  m_panel.m_aiInputExtra[3] = 9;
  m_panel.OpenAt(7, 1);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_iOpenArg, 7);
  EXPECT_EQ(m_panel.m_bChargeFee, 1);
  EXPECT_EQ(m_panel.IsPaidTrade(), 1);
  ASSERT_NE(m_panel.m_apImages[2], nullptr) << "the card picture";
  EXPECT_EQ(m_panel.m_aiInputExtra[3], 9) << "the extra words outlive an opening";
  m_panel.Close();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[2], nullptr) << "closing frees the picture";
  // Toggle reopens with first argument 0 and the last fee flag.
  EXPECT_EQ(m_panel.Toggle(), 1);
  EXPECT_EQ(m_panel.m_iOpenArg, 0);
  EXPECT_EQ(m_panel.m_bChargeFee, 1);
  EXPECT_NE(m_panel.m_apImages[2], nullptr) << "loaded again";
  EXPECT_EQ(m_panel.Toggle(), 0);

  // Without the picture or without a player the window stays hidden.
  std::filesystem::remove(std::filesystem::path(m_dir) / "img/inter/card/rare_change.tga");
  m_panel.OpenAt(3, 0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[2], nullptr);
  WritePicture("img/inter/card/rare_change.tga");
  g_bcMyUnit.ClearUnit();
  m_panel.OpenAt(3, 0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_iOpenArg, 3) << "the arguments are kept before the unit check";
}

// Only slots 0 and 1 are laid out (on the work area's square); the other
// eight stay all zero. The Kel edition has its own square and buttons.
TEST_F(CardTradeTest, LayoutOfTheSlotsAndBothButtonTables) {
  const int x3 = kLeft + 230, y3 = kTop + 300;
  struct Case {
    int nation;
    ItemProcRect square;
    int buttons;
    int closeX, closeY, changeX, changeY, cancelY;
  } cases[] = {
      {0, {18, 13, 96, 90}, 3, kLeft + 230 + 237, kTop + 26, x3 + 15, y3 + 93, y3 + 121},
      {3, {8, 9, 85, 86}, 4, kLeft + 230 + 219, kTop + 5, x3 + 13, y3 + 91, y3 + 114},
      {4, {18, 13, 96, 90}, 3, kLeft + 230 + 237, kTop + 26, x3 + 15, y3 + 93, y3 + 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    BCCardTradePanel window;
    window.m_iLeft = kLeft;
    window.m_iTop = kTop;
    window.m_imageOffset[1] = {230, 0};
    window.m_imageOffset[2] = {230, 300};
    window.Layout(0);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(window.m_rcInputSlots[i].left, x3 + c.square.left) << i;
      EXPECT_EQ(window.m_rcInputSlots[i].top, y3 + c.square.top) << i;
      EXPECT_EQ(window.m_rcInputSlots[i].right, x3 + c.square.right) << i;
      EXPECT_EQ(window.m_rcInputSlots[i].bottom, y3 + c.square.bottom) << i;
    }
    EXPECT_EQ(window.m_rcMainSlot.left, x3 + c.square.left);
    for (int i = 2; i < ITEM_PROC_MAX_INPUTS; ++i) {
      const ItemProcRect& r = window.m_rcInputSlots[i];
      EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) << i;
      EXPECT_EQ(window.IsInInputSlot(x3 + 20, y3 + 20, i), 0) << i;
    }
    int made = 0;
    for (BCButton* button : window.m_apButtons) made += button != nullptr;
    EXPECT_EQ(made, c.buttons);
    ASSERT_NE(window.m_apButtons[2], nullptr);
    EXPECT_EQ(window.m_apButtons[0]->m_iLeft, c.closeX);
    EXPECT_EQ(window.m_apButtons[0]->m_iTop, c.closeY);
    EXPECT_EQ(window.m_apButtons[1]->m_iLeft, c.changeX);
    EXPECT_EQ(window.m_apButtons[1]->m_iTop, c.changeY);
    EXPECT_EQ(window.m_apButtons[2]->m_iTop, c.cancelY);
    EXPECT_EQ(window.m_apButtons[1]->m_pfnLCallback, &OnCardTradeButton);
    EXPECT_EQ(window.m_apButtons[2]->m_pfnLCallback, &OnCardTradeCloseButton);
    // A move keeps the table's places.
    window.m_iLeft += 10;
    window.Layout(1);
    EXPECT_EQ(window.m_apButtons[1]->m_iLeft, c.changeX + 10);
    EXPECT_EQ(window.m_rcInputSlots[2].left, 0);
  }
}

// The bag pick, case by case: what the held record becomes and which
// line a refusal shows.
TEST_F(CardTradeTest, GridPickAcceptsOnlyOptionedTradeableItems) {
  struct Row {
    const char* name;
    int id;
    DefSpec def;
    CellSpec cell;
    int result;        // of the click
    bool picked;       // the held record took the item
    const char* line;  // "" none
  };
  const Row rows[] = {
      {"an optioned sword", kSword, {.grade = 300}, {.optionByte = 5}, 1, true, ""},
      {"no options", kSword, {.grade = 300}, {}, 1, false, ""},
      {"group 49701-49704", kGem, {.grade = 300}, {.optionByte = 5}, 1, false, ""},
      {"group 48336-48339", kMask, {.grade = 300}, {.optionByte = 5}, 1, false, ""},
      {"a marked cell", kSword, {.grade = 300}, {.optionByte = 5, .tieValue = 77}, 0, false, "text 770"},
      {"grade 1", kSword, {.grade = 1}, {.optionByte = 5}, 0, false, "text 1745"},
      {"grade 1 of type 1000", kSword, {.grade = 1, .equipKind = 1000}, {.optionByte = 5}, 1, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_bcVoDefMgr.Clear();
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    Def(row.id, row.def);
    Put(row.id, 10, row.cell);
    m_panel.OpenAt(0, 0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    EXPECT_EQ(m_panel.OnLButtonUp(X(2), Y(1)), row.result);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, row.picked ? row.id : 0);
    if (row.picked) {
      EXPECT_EQ(m_panel.m_heldSlot.iCell, 10);
      EXPECT_EQ(m_panel.m_heldSlot.bySource, 0);
    }
    const std::vector<std::string> lines = TakeSystemChatLines();
    if (*row.line)
      EXPECT_EQ(lines, std::vector<std::string>{row.line});
    else
      EXPECT_TRUE(lines.empty());
    // The right button tests the same and places at once.
    m_panel.m_heldSlot = {};
    EXPECT_EQ(m_panel.OnRButtonUp(X(2), Y(1)), row.result);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, row.picked ? row.id : 0);
    TakeSystemChatLines();
  }
}

TEST_F(CardTradeTest, PlacingIntoSlotZeroOnly) {
  Def(kSword, {.grade = 300});
  Def(kShield, {.grade = 300});
  Put(kSword, 3, {.optionByte = 5});
  Put(kShield, 9, {.optionByte = 5});
  m_panel.OpenAt(0, 0);
  // A left click on the slot with nothing picked changes nothing.
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  // Pick, then anywhere in the slot's square places it.
  m_panel.OnLButtonUp(X(3), Y(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "not yet placed";
  const ItemProcRect& rc = m_panel.m_rcInputSlots[0];
  m_panel.OnLButtonUp(rc.right, rc.bottom);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // A second item replaces the first; a right click anywhere places the
  // picked item.
  m_panel.OnLButtonUp(X(1), Y(1));
  m_panel.OnRButtonUp(5, 5);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kShield);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 9);
  for (int i = 1; i < ITEM_PROC_MAX_INPUTS; ++i) EXPECT_EQ(m_panel.m_inputSlots[i].iItemId, 0) << i;
  // The item stays in the bag; hidden, nothing is taken.
  EXPECT_EQ(m_me.m_unitPD->m_mainBag.GetItemIdAt(9), kShield);
  m_panel.Close();
  EXPECT_EQ(m_panel.OnRButtonUp(X(3), Y(0)), 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kShield);
}

// The change button's road on the real window, row by row: the mode word,
// the fee by grade, the two confirmations and their thresholds.
TEST_F(CardTradeTest, ChangeButtonRoadToMessage53) {
  struct Row {
    const char* name;
    int a, b;  // the opening
    int grade;
    CellSpec cell;
    int64_t money;
    std::string line, box;
    std::string body;  // "" nothing sent
  };
  const Row rows[] = {
      {"action 10: the entry's argument, no fee",
       5,
       0,
       500,
       {.optionByte = 5},
       0,
       "",
       "wait:" + T(158),
       Body53(5, kSword, 21)},
      {"action 107: -4 and grade x 10,000",
       5,
       1,
       500,
       {.optionByte = 5},
       5000000,
       "",
       "wait:" + T(158),
       Body53(-4, kSword, 21)},
      {"fee one short", 5, 1, 500, {.optionByte = 5}, 4999999, T(12), "", ""},
      {"option sum 99 goes", 0, 0, 300, {.optionByte = 99}, 0, "", "wait:" + T(158), Body53(0, kSword, 21)},
      {"option sum 100 asks", 0, 0, 300, {.optionByte = 100}, 0, "", "ask:" + T(1593), ""},
      {"grade 400 with value 11 asks", 0, 0, 400, {.levelByte = 1, .optionByte = 5}, 0, "", "ask:" + T(777), ""},
      {"grade 399 with value 11 goes",
       0,
       0,
       399,
       {.levelByte = 1, .optionByte = 5},
       0,
       "",
       "wait:" + T(158),
       Body53(0, kSword, 21)},
      {"a locked value", 0, 0, 300, {.attackPlus = 1, .optionByte = 5}, 0, T(1592), "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_bcVoDefMgr.Clear();
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    Def(kSword, {.grade = row.grade});
    Put(kSword, 21, row.cell);
    m_me.m_i64Money = row.money;
    m_panel.OpenAt(row.a, row.b);
    m_panel.OnRButtonUp(X(5), Y(2));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
    ASSERT_NE(m_panel.m_apButtons[1], nullptr);
    m_panel.m_apButtons[1]->m_pfnLCallback(0, 0, m_panel.m_apButtons[1]);
    const std::vector<std::string> lines = TakeSystemChatLines();
    EXPECT_EQ(lines, row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.line});
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (row.body.empty()) {
      EXPECT_EQ(sent.iMsgId, -1);
    } else {
      EXPECT_EQ(sent.iMsgId, 53);
      EXPECT_EQ(sent.body.size(), 164u);
      EXPECT_EQ(Hex(sent.body), Hex(row.body));
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword) << "the slot keeps its item";
    }
  }
  // An empty slot: text 835, nothing sent.
  m_panel.OpenAt(0, 0);
  OnCardTradeButton(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "box:" + T(835));
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

// The yes of a confirmation sends without asking again.
TEST_F(CardTradeTest, ConfirmationYesSends) {
  Def(kSword, {.grade = 300});
  Put(kSword, 21, {.optionByte = 120});
  m_panel.OpenAt(2, 0);
  m_panel.OnRButtonUp(X(5), Y(2));
  OnCardTradeButton(0, 0, nullptr);
  UIButtonCallback yes = YesCallback();
  EXPECT_EQ(TakeBox(), "ask:" + T(1593));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  yes(0, 0, nullptr);
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 53);
  EXPECT_EQ(Hex(sent.body), Hex(Body53(2, kSword, 21)));
}

// The answer codes, through UI event 65 (and 62 with sub-code 127): each
// shows its text in the chat and in a box and empties the slots; the held
// record stays; a hidden window shows nothing.
TEST_F(CardTradeTest, AnswersShowTheirTextsAndEmptyTheSlots) {
  Def(kSword, {.grade = 300, .name = "Long sword"});
  Def(kShield, {.grade = 300});  // no name
  struct Row {
    const char* name;
    int nation;
    uint8_t code;
    int32_t value;
    std::string text;
  } rows[] = {
      {"code 0 names the item", 0, 0, kSword, "Long sword" + T(159)},
      {"code 0, global edition", 4, 0, kSword, T(159) + " Long sword."},
      {"code 0, unknown id", 0, 0, 49999, T(159)},
      {"code 0, unknown id, global edition", 4, 0, 49999, T(159)},
      {"code 0, a nameless definition", 4, 0, kShield, T(159)},
      {"code 1", 0, 1, 0, T(160)},
      {"code 2", 0, 2, 0, T(54)},
      {"code 24", 0, 24, 0, T(1792)},
      {"code 7", 0, 7, 0, T(55)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_iNationCode = row.nation;
    m_panel.OpenAt(0, 0);
    m_panel.m_inputSlots[0] = {kSword, 0, 21, 0};
    m_panel.m_aiInputExtra[0] = 4;
    m_panel.m_mainSlot = {kSword, 0, 1, 0};
    m_panel.m_heldSlot = {kShield, 0, 2, 0};
    PostAnswer(row.code, row.value);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{row.text});
    EXPECT_EQ(TakeBox(), "box:" + row.text);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel.m_aiInputExtra[0], 0);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kShield) << "the held record is kept";
  }
  g_iNationCode = 0;
  // UI event 62 with sub-code 127 is code 24.
  m_panel.m_inputSlots[0] = {kSword, 0, 21, 0};
  UIEvent event = MakeUIEvent(UIE_RESULT126);
  event.a = 127;
  g_bcUI.PostUIEvent(&event);
  g_bcUI.Update();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1792)});
  EXPECT_EQ(TakeBox(), "box:" + T(1792));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  // Hidden: the answer is lost and the slots are not touched.
  m_panel.Close();
  m_panel.m_inputSlots[0] = {kSword, 0, 21, 0};
  PostAnswer(1, 0);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
}

TEST_F(CardTradeTest, CloseButtonClosesAndPollShowsNothing) {
  m_panel.OpenAt(0, 0);
  g_cardTradeResult = PanelResult{1, 1, 0, 0};
  m_panel.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(OnCardTradeCloseButton(0, 0, nullptr), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[2], nullptr);
}
}  // namespace
