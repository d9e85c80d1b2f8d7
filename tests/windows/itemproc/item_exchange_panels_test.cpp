// The rare-option (41) and grade (40) exchange windows: which bag items
// each takes (ids, kinds, options, grade and process kind, the locked mark
// with its chat line), the staged item that survives a miss and an answer,
// the worn items that only give a chat line, the change button's roads to
// requests 142 and 140 (fees per edition, the 500 ms guard of the grade
// exchange) and the answer codes' texts.
#include "windows/itemproc/item_exchange_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_window_place.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {
// Runs the rare-option and grade exchange windows through one shared fixture, from the click on a
// bag item to the request on a captured connection and back through the answer mailbox. A left
// click stages an item in m_heldSlot, a click on the slot or a right click moves it into
// m_inputSlots[0], and the change button checks the fee and sends. Poll() then takes
// g_itemMakeResult and shows its text. Separate tests cover the layout per edition and clicks on
// worn items. Edition, clock and mailbox are globals, so tests set them before use.
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kLocked = ITEM_EXCHANGE_LOCKED_MARK;

std::string T(int id) { return "text " + std::to_string(id); }

// Makes the item one cell in size, so items put in neighbouring cells such as 3 and 4 do not
// overlap and a click on a cell finds just that item.
void OneCell(int id) {
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
  ASSERT_NE(def, nullptr);
  def->m_byCellWidth = 1;
  def->m_byCellHeight = 1;
}

template <class Panel>
class ExchangeTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 481, 484, 745, 769};
    InsertNumberedTexts(kTexts);
    g_bcTextList.Insert(309, MoneyUnitText());
    InitUILayout();
    // Placed before Layout(), because SlotX() and SlotY() use the resulting rectangle as screen
    // points.
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    // The mailbox is global; an answer left from another test would be shown by the first Poll().
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    // m_panel dies with the fixture, so the plain pointer in g_bcUI must go first.
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, nullptr);
    ItemRequestWorld::TearDown();
  }
  void Item(int id, const DefSpec& spec) {
    Def(id, spec);
    OneCell(id);
  }
  // The definition must exist before this call, so Item() comes first. PutDefAt() also places it
  // in the bag, in addition to the cell record that Put() writes.
  void PutAt(int id, int cell, const CellSpec& spec = {}) {
    Put(id, cell, spec);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cell 37 is column 5, row 4 of the eight-column grid; 3 pixels more puts the click inside the
  // cell.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int SlotX() const { return m_panel.m_rcInputSlots[0].left + 1; }
  int SlotY() const { return m_panel.m_rcInputSlots[0].top + 1; }
  // A press that sent nothing shows as iMsgId -1, which the tests below compare with.
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  // The answer codes: chat line and box, the input slot emptied and a
  // staged item kept.
  void AnswerRoad(int staged, int input) {
    struct Case {
      uint8_t code;
      int text;
    } cases[] = {{0, 464}, {1, 465}, {2, 54}, {3, 12}, {4, 393}, {7, 55}};
    m_panel.OpenWith(0);
    for (const Case& c : cases) {
      SCOPED_TRACE(int(c.code));
      // Staged and input item get different ids, so the checks can tell which of the two an answer
      // removed.
      m_panel.m_heldSlot = {staged, 0, 1, 0};
      m_panel.m_inputSlots[0] = {input, 0, 2, 0};
      // The value 1 only has to differ from PANEL_RESULT_NONE for Poll() to see an answer. Poll()
      // puts NONE back, so each answer is shown once.
      g_itemMakeResult = PanelResult{c.code, 1, 0, 0};
      m_panel.Poll();
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(c.text)});
      EXPECT_EQ(TakeBox(), "box:" + T(c.text));
      EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
      EXPECT_EQ(m_panel.m_heldSlot.iItemId, staged) << "the staged item stays";
    }
    m_panel.Poll();
    EXPECT_TRUE(TakeSystemChatLines().empty()) << "-1 shows nothing";
  }

  Panel m_panel;
  GameConnCapture m_conn;
};

// ---- the rare-option exchange

constexpr int kRing = 40300, kPlain = 40301, kGroup49701 = 49701, kGroup48336 = 48336;
// Both ids are used with kind 1000, where being taken depends on the id and on the edition.
constexpr int kKind1000Accepted = 49296, kKind1000Other = 49400;

using RareExchangeTest = ExchangeTest<BCExchangeRareOptionPanel>;

TEST_F(RareExchangeTest, BagItemsItTakes) {
  struct Case {
    const char* name;
    int nation;
    int id;
    int kind;
    int options;
    int mark;
    bool taken;
    std::vector<std::string> chat;
  } cases[] = {
      {"an item with options", 0, kRing, 0, 3, 0, true, {}},
      {"an item without options", 0, kPlain, 0, 0, 0, false, {}},
      {"group 49701", 0, kGroup49701, 0, 3, 0, false, {}},
      {"group 48336", 0, kGroup48336, 0, 3, 0, false, {}},
      {"kind 1000 of the accepted groups", 0, kKind1000Accepted, 1000, 3, 0, true, {}},
      {"kind 1000 of another id", 0, kKind1000Other, 1000, 3, 0, false, {}},
      {"kind 1000 outside the Korean edition", 4, kKind1000Accepted, 1000, 3, 0, false, {}},
      {"a mark-1 item", 0, kRing, 0, 3, 1, true, {}},
      {"a locked (mark-2) item", 0, kRing, 0, 3, kLocked, false, {T(745)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases reuse kRing, and one id is used with more than one edition, so definitions and
    // bag start afresh for each case.
    g_bcVoDefMgr.Clear();
    Item(c.id, {.equipKind = c.kind});
    g_iNationCode = c.nation;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.id, 10, {.optionByte = c.options, .tieFlag = c.mark});
    m_panel.OpenWith(0);
    // The return value does not say whether the item was taken: a refused item also gives 1, and 0
    // comes from the locked one.
    EXPECT_EQ(m_panel.OnRButtonUp(CellX(10), CellY(10)), c.mark == kLocked ? 0 : 1);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.taken ? c.id : 0);
    EXPECT_EQ(TakeSystemChatLines(), c.chat);
  }
}

TEST_F(RareExchangeTest, StagedItemWaitsForTheSlotOrAnyRightClick) {
  Item(kRing, {});
  Item(kPlain, {});
  PutAt(kRing, 3, {.optionByte = 2});
  PutAt(kPlain, 4);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(CellX(3), CellY(3));
  ASSERT_EQ(m_panel.m_heldSlot.iItemId, kRing);
  // This point is outside the window, which starts at (100, 20), so it is neither a bag cell nor
  // the slot.
  m_panel.OnLButtonUp(5, 5);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kRing) << "a click on an empty spot keeps it";
  // A right click on a refused item still moves the staged one in.
  m_panel.OnRButtonUp(CellX(4), CellY(4));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRing);
  // Cell 3 shows that the staged ring moved in, not the item in cell 4 under the pointer.
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 3);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // The slot is emptied so that the second way in, a left click on the slot itself, is seen to
  // fill it.
  m_panel.m_inputSlots[0] = {};
  m_panel.OnLButtonUp(CellX(3), CellY(3));
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRing);
  // A layout empties every record.
  m_panel.m_heldSlot = {kRing, 0, 3, 0};
  m_panel.Layout(1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

// The fee is the option sum times the edition's amount; the send empties
// the window.
TEST_F(RareExchangeTest, ChangeButtonRoadToRequest142) {
  struct Row {
    const char* name;
    int nation;
    int64_t money;
    std::string box;
    bool sends;
  } rows[] = {
      {"Korean fee met", 0, 3 * 500000, "", true},
      {"Korean fee short", 0, 3 * 500000 - 1, "box:1500000text 309", false},
      {"Kel fee met", 3, 3 * 1000000, "", true},
      {"global fee short", 4, 3 * 5000 - 1, "box:You need 15000 more", false},
  };
  Item(kRing, {});
  // The option sum is 3 in every row, so the fees are 1,500,000, 3,000,000 and 15,000. Exactly the
  // fee is enough and one less is refused.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_iNationCode = row.nation;
    // Where the text has a <BR> the amount replaces it, giving "You need 15000 more"; otherwise
    // the amount goes in front of the text.
    SetMoneyUnitText(row.nation == 4 ? "You need <BR> more" : "text 309");
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(kRing, 37, {.optionByte = 3});
    m_me.m_i64Money = row.money;
    m_panel.OpenWith(0);
    m_panel.OnRButtonUp(CellX(37), CellY(37));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kRing);
    EXPECT_EQ(OnExchangeRareOptionButton(0, 0, nullptr), 1);
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (!row.sends) {
      EXPECT_EQ(sent.iMsgId, -1);
      // A fee that is too high leaves the item in its slot, so the player can press again once the
      // money is there.
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRing);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, MSG_REQ_ITEMOP_RARE_OPTION);
    // The fourth value is the item id and the fifth its bag cell; the other eight are zero.
    EXPECT_EQ(Hex(sent.body), Hex(WordBytes({0, 0, 0, kRing, 37, 0, 0, 0, 0, 0})));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  }
}

TEST_F(RareExchangeTest, AnswerCodesShowTheirTexts) { AnswerRoad(kRing, kPlain); }

// ---- the grade exchange

constexpr int kBlade = 40400, kHighBlade = 40401, kOtherKind = 40402;

using GradeExchangeTest = ExchangeTest<BCExchangeGradeItemPanel>;

TEST_F(GradeExchangeTest, BagItemsItTakes) {
  struct Case {
    const char* name;
    int grade, kind, mark;
    bool taken;
    std::vector<std::string> chat;
  } cases[] = {
      {"grade 399, process kind 1", 399, 1, 0, true, {}},
      {"grade 400", 400, 1, 0, false, {}},
      {"process kind 2", 100, 2, 0, false, {}},
      {"process kind 0", 100, 0, 0, false, {}},
      {"a locked (mark-2) item", 100, 1, kLocked, false, {T(769)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bcVoDefMgr.Clear();
    Item(kBlade, {.grade = c.grade, .equipKind = c.kind});
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(kBlade, 10, {.tieFlag = c.mark});
    m_panel.OpenWith(0);
    EXPECT_EQ(m_panel.OnLButtonUp(CellX(10), CellY(10)), c.mark == kLocked ? 0 : 1);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.taken ? kBlade : 0);
    // The left click may have staged the item. Clearing it makes the right click prove by itself
    // that it takes an item straight from the bag.
    m_panel.m_heldSlot = {};
    m_panel.OnRButtonUp(CellX(10), CellY(10));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.taken ? kBlade : 0);
    // Drops the lines of the two clicks above, so the last check sees the line of a single click.
    TakeSystemChatLines();
    m_panel.OnLButtonUp(CellX(10), CellY(10));
    EXPECT_EQ(TakeSystemChatLines(), c.chat);
  }
}

// A staged item whose definition no longer passes stays staged.
TEST_F(GradeExchangeTest, StagedItemIsJudgedAgainBeforeItMoves) {
  Item(kBlade, {.grade = 100, .equipKind = 1});
  PutAt(kBlade, 5);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(CellX(5), CellY(5));
  ASSERT_EQ(m_panel.m_heldSlot.iItemId, kBlade);
  // The grade limit is read from this field of the definition. Raising it to 400 after staging
  // makes the item fail when it is checked again on the move.
  dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kBlade))->m_iRequiredLevel = 400;
  m_panel.OnLButtonUp(SlotX(), SlotY());
  // Tries the other way into the slot, a right click away from the bag, which must refuse the
  // staged item too.
  m_panel.OnRButtonUp(5, 5);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kBlade);
}

TEST_F(GradeExchangeTest, FeePerEditionAndTheRecordsStayAfterTheSend) {
  struct Row {
    const char* name;
    int nation;
    int64_t money;
    std::string box;
    bool sends;
  } rows[] = {
      {"350,000 met exactly", 0, 350000, "", true},  {"350,000 one short", 0, 349999, "box:350000text 309", false},
      {"Kel 10,500,000 met", 3, 10500000, "", true}, {"Kel one short", 3, 10499999, "box:10500000text 309", false},
      {"global 3,500 met", 4, 3500, "", true},       {"global one short", 4, 3499, "box:You need 3500 more", false},
  };
  // For grade 350 the fees in the table are 350 times 1,000, 350 times 30,000 and 350 times 10.
  Item(kHighBlade, {.grade = 350, .equipKind = 1});
  PutAt(kHighBlade, 44);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_iNationCode = row.nation;
    SetMoneyUnitText(row.nation == 4 ? "You need <BR> more" : "text 309");
    m_me.m_i64Money = row.money;
    // Gets past the 500 ms guard, which would otherwise hold back a row that follows a send.
    PlatAdvanceFakeClock(1000);
    m_panel.OpenWith(0);
    m_panel.OnRButtonUp(CellX(44), CellY(44));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kHighBlade);
    EXPECT_EQ(OnExchangeGradeItemButton(0, 0, nullptr), 1);
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, row.sends ? MSG_REQ_ITEMOP_GRADE : -1);
    // Item id and cell stand at the same places in the body as in request 142.
    if (row.sends) {
      EXPECT_EQ(Hex(sent.body), Hex(WordBytes({0, 0, 0, kHighBlade, 44, 0, 0, 0, 0, 0})));
    }
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kHighBlade) << "the request does not empty the slot";
  }
}

// 400 ms apart: one request; 600 ms apart: two; the guard runs from the
// last send, up to 500 ms inclusive.
TEST_F(GradeExchangeTest, PressesWithin500MillisecondsSendOnce) {
  Item(kHighBlade, {.grade = 350, .equipKind = 1});
  PutAt(kHighBlade, 44);
  // Enough money that the fee cannot stop a press, which leaves the guard as the reason for a
  // refusal. The cast comes first because a shift by 40 does not fit a 32-bit int.
  m_me.m_i64Money = int64_t(1) << 40;
  m_panel.OpenWith(0);
  m_panel.OnRButtonUp(CellX(44), CellY(44));
  struct Step {
    uint32_t advance;
    bool sends;
  } steps[] = {{1000, true}, {400, false}, {600, true}, {600, true}, {500, false}, {1, true}};
  // Added up, the presses come at 1000, 1400, 2000, 2600, 3100 and 3101 ms. The one at 2000 is
  // 1000 ms after the last send. The one at 3100 is exactly 500 ms after a send and is blocked;
  // the one at 3101 passes, so a blocked press does not restart the guard.
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    OnExchangeGradeItemButton(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, s.sends ? MSG_REQ_ITEMOP_GRADE : -1) << s.advance;
  }
}

TEST_F(GradeExchangeTest, AnswerCodesShowTheirTexts) { AnswerRoad(kBlade, kHighBlade); }

// The Kel edition's slot, its ".IMX" buttons and the help button; the other
// editions have three buttons.
TEST(ItemExchangeLayoutTest, SlotAndButtonsPerEdition) {
  struct Case {
    int nation;
    int panel;
    ItemProcRect slot;
    int buttons;
    int changeY;
    intptr_t helpPage;
  } cases[] = {
      {0, EXCHANGE_RARE_OPTION_PANEL_ID, {18, 13, 96, 90}, 3, 93, 0},
      {3, EXCHANGE_RARE_OPTION_PANEL_ID, {9, 9, 85, 84}, 4, 44, 19},
      {0, EXCHANGE_GRADE_ITEM_PANEL_ID, {18, 13, 96, 90}, 3, 93, 0},
      {3, EXCHANGE_GRADE_ITEM_PANEL_ID, {9, 9, 85, 84}, 4, 46, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.panel << "/" << c.nation);
    g_iNationCode = c.nation;
    // New panels for each case, made after the edition is set, so no buttons or rectangles from
    // another edition's layout remain.
    BCExchangeRareOptionPanel rare;
    BCExchangeGradeItemPanel grade;
    // The cast gives both branches the common base type, so one reference can stand for either
    // window.
    ItemProcPanel& panel = c.panel == EXCHANGE_RARE_OPTION_PANEL_ID ? static_cast<ItemProcPanel&>(rare) : grade;
    panel.m_imageOffset[1] = {230, 0};
    panel.m_imageOffset[2] = {230, 300};
    panel.Layout(0);
    // The slot is measured from the third image's offset: 230 + 18 = 248 for the left edge and 300
    // + 90 = 390 for the bottom in edition 0.
    EXPECT_EQ(panel.m_rcInputSlots[0].left, 230 + c.slot.left);
    EXPECT_EQ(panel.m_rcInputSlots[0].bottom, 300 + c.slot.bottom);
    // Buttons fill the array from the front, so with three of them the fourth pointer must stay
    // null.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.m_apButtons[i] != nullptr, i < c.buttons) << i;
    ASSERT_NE(panel.m_apButtons[1], nullptr);
    EXPECT_EQ(panel.m_apButtons[1]->m_iTop, 300 + c.changeY);
    // A help page of 0 marks the editions without a help button; there m_apButtons[3] is null and
    // must not be read.
    if (c.helpPage) {
      EXPECT_EQ(panel.m_apButtons[3]->m_pfnLCallback, &OnHelpPageButton);
      EXPECT_EQ(panel.m_apButtons[3]->m_iLArg1, c.helpPage);
      EXPECT_EQ(panel.m_apButtons[3]->m_iLeft, 230 + 201);
    }
  }
  // This test has no fixture to restore the edition, and later tests would read the global.
  g_iNationCode = 0;
}

// ---- worn items on the pages

using namespace equip_page_world;

// Sets up a character with worn equipment and the chat queues for clicks on the equipment page.
// Tests call StartWorld() themselves, and TearDown() ends that world and switches the zone flag
// back off.
class ExchangePageTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    InitUILayout();
    const int texts[] = {481, 484, 745};
    InsertNumberedTexts(texts);
    InitChatQueues();
    g_bZoneActive = 1;
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
  }
  template <class Panel>
  static void Place(Panel& window) {
    // The page is found from the window position plus the second image's offset, so both are set
    // to match the kPageX and kPageY used for the row tables.
    window.m_iLeft = kWindowX;
    window.m_iTop = kWindowY;
    window.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
  }
};

// A worn item gives the window's line once per row under the point and is
// never taken; the rare exchange stops at a locked worn item.
TEST_F(ExchangePageTest, WornItemsOnlyGiveTheirLine) {
  StartWorld(12000);
  Wear(m_me, 7, 40107, nullptr);
  // A worn item carries its lock mark in expiryKind, whereas the bag items above carry it in
  // tieFlag.
  Wear(m_me, 3, 40103, nullptr, {.expiryKind = kLocked});
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  // The table for the same 12000 page gives the screen rectangles of the worn slots, so the click
  // points follow the layout and are not written out as numbers.
  const int n = BuildEquipPageTable(EQUIP_TABLE_12000, kPageX, kPageY, EQUIP_PAGE_FOR_HOVER, rows);
  const EquipSlotRect *seven = nullptr, *three = nullptr;
  for (int i = 0; i < n; ++i) {
    // Rows from other sources may bear the same slot number, so just the equipment rows count.
    if (rows[i].bySource != EQUIP_PAGE_ROW_EQUIP) continue;
    if (rows[i].iSlot == 7) seven = &rows[i];
    if (rows[i].iSlot == 3) three = &rows[i];
  }
  ASSERT_TRUE(seven && three);
  BCExchangeRareOptionPanel rare;
  BCExchangeGradeItemPanel grade;
  Place(rare);
  Place(grade);
  // The page handler is called directly, so neither window has to be open here.
  EXPECT_EQ(rare.OnCharPageInput1(seven->iLeft + 1, seven->iTop + 1, &m_me, 0), 1);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(484)});
  EXPECT_EQ(rare.OnCharPageInput1(three->iLeft + 1, three->iTop + 1, &m_me, 0), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(745)});
  EXPECT_EQ(grade.OnCharPageInput1(three->iLeft + 1, three->iTop + 1, &m_me, 0), 1);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(481)});
  EXPECT_EQ(rare.m_heldSlot.iItemId, 0);
  EXPECT_EQ(grade.m_heldSlot.iItemId, 0);
  EXPECT_EQ(grade.OnCharPageInput1(2, 2, &m_me, 0), 1);
  EXPECT_TRUE(TakeSystemChatLines().empty()) << "off the rows nothing";
}
// A left click reaches the page with an empty hand or a hand item that
// lets clicks through; the rare exchange also keeps a held 49701 item off
// the page.
TEST_F(ExchangePageTest, HandItemDecidesWhetherTheClickReachesThePage) {
  StartWorld(12000);
  Wear(m_me, 7, 40107, nullptr);
  // Both definitions get the flag that lets clicks through, so the different outcome for 49701
  // comes from its id.
  for (int id : {49701, 40900}) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_byFlagT = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
  }
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  const int n = BuildEquipPageTable(EQUIP_TABLE_12000, kPageX, kPageY, EQUIP_PAGE_FOR_HOVER, rows);
  const EquipSlotRect* seven = nullptr;
  for (int i = 0; i < n; ++i)
    if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP && rows[i].iSlot == 7) seven = &rows[i];
  ASSERT_NE(seven, nullptr);
  struct Case {
    const char* name;
    int hand;
    std::vector<std::string> rare, grade;
  } cases[] = {{"an empty hand", 0, {T(484)}, {T(481)}},
               {"a hand item that lets clicks through", 40900, {T(484)}, {T(481)}},
               {"a held 49701 item", 49701, {}, {T(481)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page click depends on what the hand holds; 0 means an empty hand.
    m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(c.hand);
    BCExchangeRareOptionPanel rare;
    BCExchangeGradeItemPanel grade;
    Place(rare);
    Place(grade);
    // OnLButtonUp() is the full way in, unlike the direct page call in the test above, so the
    // windows are opened first.
    rare.OpenWith(0);
    grade.OpenWith(0);
    ASSERT_EQ(rare.m_bVisible, 1);
    rare.OnLButtonUp(seven->iLeft + 1, seven->iTop + 1);
    // Both windows write to the same chat queue, so the rare window's lines are taken before the
    // grade window is clicked.
    EXPECT_EQ(TakeSystemChatLines(), c.rare);
    grade.OnLButtonUp(seven->iLeft + 1, seven->iTop + 1);
    EXPECT_EQ(TakeSystemChatLines(), c.grade);
  }
  // Empties the hand again before TearDown() stops the world.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
}
}  // namespace
