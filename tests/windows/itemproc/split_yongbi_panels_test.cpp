// The two mercenary split windows (94 and 95, one behaviour): picking a
// mercenary item from the bag copy (source 0) or the second item grid
// (source 3), the split button's own request 523 or 535 (words 3, 4, 5 and
// 7), the bag read again at the record's cell before the send, the answer's
// text with the staged item kept, and the Kel edition's slot.
#include "windows/itemproc/split_yongbi_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "ui/button.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/grid_tooltips.h"

namespace {
// Runs each test once per window through a shared base pointer, so both must behave alike apart
// from their ids and callbacks. SetUp lays the window out at a fixed place, registers it with
// g_bcUI and opens a captured connection in place of a server. A click moves an item from a grid
// into m_heldSlot and from there into m_inputSlots[0]; the split callback turns that record into a
// request. Answers are written straight into g_itemMakeResult and shown by Poll. Several tests
// write the records directly to reach states that clicks would not give.
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kMerc = 47708, kMerc2 = 47814, kMerc3 = 47815, kMerc4 = 47823, kNotMerc = 47709;

std::string T(int id) { return "text " + std::to_string(id); }

// Changes the shared definition, so it affects what is placed afterwards. A failed ASSERT here
// only leaves this helper; the calling test goes on.
void Cells(int id, int w, int h) {
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
  ASSERT_NE(def, nullptr);
  def->m_byCellWidth = uint8_t(w);
  def->m_byCellHeight = uint8_t(h);
}

// Which window, which request id, which buttons.
struct Variant {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  int panelId;
  uint16_t msgId;
  // The callbacks are given no window, and the tests pass a null button, so the panel has to be
  // registered under panelId before they are called.
  int32_t (*split)(intptr_t, intptr_t, BCButton*);
  int32_t (*close)(intptr_t, intptr_t, BCButton*);
};
const Variant kVariants[] = {
    {"BCSplitYongbiPanel", SPLIT_YONGBI_PANEL_ID, MSG_REQ_SPLIT_YONGBI, OnSplitYongbiButton, OnSplitYongbiCloseButton},
    {"BCSplitYongbiToChoboYongbiPanel", SPLIT_YONGBI_TO_CHOBO_PANEL_ID, MSG_REQ_SPLIT_YONGBI_TO_CHOBO,
     OnSplitYongbiToChoboYongbiButton, OnSplitYongbiToChoboYongbiCloseButton},
};

std::unique_ptr<SplitYongbiPanelBase> MakeVariant(int panelId) {
  if (panelId == SPLIT_YONGBI_PANEL_ID) return std::make_unique<BCSplitYongbiPanel>();
  return std::make_unique<BCSplitYongbiToChoboYongbiPanel>();
}

class SplitYongbiTest : public ItemRequestWorld, public ::testing::WithParamInterface<Variant> {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 634};
    InsertNumberedTexts(kTexts);
    InitUILayout();
    // Placed well away from the window at (100, 20), so a click meant for the second grid cannot
    // land on the window's own cells.
    g_rcBagGrid = {600, 500, 600 + 210, 500 + 80};
    m_panel = MakeVariant(GetParam().panelId);
    m_panel->m_iLeft = kLeft;
    m_panel->m_iTop = kTop;
    // Set by hand before Layout, which adds them to the window's corner to place the slot and the
    // buttons.
    m_panel->m_imageOffset[1] = {230, 0};
    m_panel->m_imageOffset[2] = {230, 300};
    m_panel->Layout(0);
    g_bcUI.SetPanel(GetParam().panelId, m_panel.get());
    ASSERT_EQ(m_conn.Open(), 1);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
    for (int id : {kMerc, kMerc2, kMerc3, kMerc4, kNotMerc}) {
      // The shared name is what the refusal box quotes as 'Merc', whichever id is refused.
      Def(id, {.name = "Merc"});
      Cells(id, 1, 1);
    }
  }
  void TearDown() override {
    m_conn.Close();
    // Unregistered before the reset, since the manager would otherwise keep a pointer to a
    // destroyed panel.
    g_bcUI.SetPanel(GetParam().panelId, nullptr);
    m_panel.reset();
    ItemRequestWorld::TearDown();
  }
  // Fills the bag copy as well as what Put sets up, because the window picks and rechecks items
  // there. The third flag means m_bag2, the bag that records call source 3.
  void PutAt(int id, int cell, bool third = false) {
    Put(id, cell, {}, third);
    BCInvBag& bag = third ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cells count along rows of eight: cell 19 is column 3, row 2. The 3 added pixels move the point
  // off the cell's edge and inside it.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int Bag3X(int cell) const { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  int Bag3Y(int cell) const { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  int SlotX() const { return m_panel->m_rcInputSlots[0].left + 1; }
  int SlotY() const { return m_panel->m_rcInputSlots[0].top + 1; }
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  // Word 3 is the id, 4 the cell, 5 the source; word 7 is a count of 1 in each request.
  static std::string Body(int id, int cell, int source) {
    return WordBytes({0, 0, 0, uint32_t(id), uint32_t(cell), uint32_t(source), 0, 1, 0, 0});
  }

  std::unique_ptr<SplitYongbiPanelBase> m_panel;
  GameConnCapture m_conn;
};

// The four mercenary ids from either grid, with their grid's source; any
// other id, an empty cell and the equipment pages pick nothing.
TEST_P(SplitYongbiTest, PicksMercenaryItemsFromEitherGrid) {
  PutAt(kMerc, 2);
  PutAt(kMerc2, 9);
  PutAt(kNotMerc, 10);
  PutAt(kMerc3, 5, true);
  PutAt(kMerc4, 17, true);
  m_panel->OpenWith(0);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  struct Case {
    const char* name;
    int x, y;
    // The record's fields are id, one the tests leave 0, cell and source; an empty record means
    // that nothing may be picked.
    ItemSlotRecord held;
  } cases[] = {
      {"47708 in the bag", CellX(2), CellY(2), {kMerc, 0, 2, 0}},
      {"47814 in the bag", CellX(9), CellY(9), {kMerc2, 0, 9, 0}},
      {"47815 in the second grid", Bag3X(5), Bag3Y(5), {kMerc3, 0, 5, 3}},
      {"47823 in the second grid", Bag3X(17), Bag3Y(17), {kMerc4, 0, 17, 3}},
      {"another item", CellX(10), CellY(10), {}},
      {"an empty cell", CellX(40), CellY(40), {}},
      {"an empty second-grid cell", Bag3X(0), Bag3Y(0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a click that picks nothing shows as id 0 and not as the item held
    // before. The click still returns 1.
    m_panel->m_heldSlot = {};
    EXPECT_EQ(m_panel->OnLButtonUp(c.x, c.y), 1);
    EXPECT_EQ(m_panel->m_heldSlot.iItemId, c.held.iItemId);
    EXPECT_EQ(m_panel->m_heldSlot.iCell, c.held.iCell);
    EXPECT_EQ(m_panel->m_heldSlot.bySource, c.held.bySource);
  }
  // The window claims the second item grid for its hit test.
  EXPECT_EQ(m_panel->HitTest(Bag3X(3), Bag3Y(3)), 1);
  m_panel->Close();
  EXPECT_EQ(m_panel->HitTest(Bag3X(3), Bag3Y(3)), 0);
}

// A several-cell mercenary item is picked from any of its cells with its
// anchor; a right click places at once and drops what was staged.
TEST_P(SplitYongbiTest, AnchorPickPlaceAndRightClick) {
  // Sized before PutAt, so the item goes into the bag as two by two: anchor 19 also covers 20, 27
  // and 28, the last two being one row of eight further on.
  Cells(kMerc, 2, 2);
  PutAt(kMerc, 19);
  PutAt(kMerc2, 0, true);
  m_panel->OpenWith(0);
  m_panel->OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, 0) << "nothing staged, nothing placed";
  for (int cell : {19, 20, 27, 28}) {
    m_panel->m_heldSlot = {};
    m_panel->OnLButtonUp(CellX(cell), CellY(cell));
    EXPECT_EQ(m_panel->m_heldSlot.iCell, 19) << cell;
  }
  m_panel->OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, kMerc);
  EXPECT_EQ(m_panel->m_heldSlot.iItemId, 0);
  // Stages the first item again while it is still in the slot, so the right click has both a held
  // record to drop and a slot record to replace.
  m_panel->OnLButtonUp(CellX(20), CellY(20));
  m_panel->OnRButtonUp(Bag3X(0), Bag3Y(0));
  EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, kMerc2);
  EXPECT_EQ(m_panel->m_inputSlots[0].bySource, 3);
  EXPECT_EQ(m_panel->m_heldSlot.iItemId, 0) << "the right click drops what was staged";
  m_panel->OnLButtonUp(CellX(20), CellY(20));
  m_panel->OnRButtonUp(5, 5);
  EXPECT_EQ(m_panel->m_heldSlot.iItemId, kMerc) << "a right click on nothing keeps the staged item";
}

// The split button: the checks in order, the at-cell read, the request
// and the slots empty at once.
TEST_P(SplitYongbiTest, SplitButtonRoad) {
  // An empty body means that nothing is sent. The id is judged before the bag: 47709 really lies
  // at cell 22 and 47999 has no definition, yet both are refused without a box. Only a mercenary
  // item that fails the bag check gets text 634. The outside cells 144, 24 and -8 are all
  // multiples of eight, so their column is 0 and only the row is out of range.
  struct Row {
    const char* name;
    ItemSlotRecord slot;
    std::string box;
    std::string body;
  } rows[] = {
      {"from the bag", {kMerc, 0, 21, 0}, "", Body(kMerc, 21, 0)},
      {"from the second grid", {kMerc3, 0, 5, 3}, "", Body(kMerc3, 5, 3)},
      {"an empty slot", {}, "", ""},
      {"not a mercenary item", {kNotMerc, 0, 22, 0}, "", ""},
      {"no definition", {47999, 0, 21, 0}, "", ""},
      {"gone from its cell", {kMerc, 0, 30, 0}, "box:'Merc'" + T(634), ""},
      {"another item at the cell", {kMerc2, 0, 21, 0}, "box:'Merc'" + T(634), ""},
      {"a cell outside the bag", {kMerc, 0, 144, 0}, "box:'Merc'" + T(634), ""},
      {"a cell outside the second bag", {kMerc3, 0, 24, 3}, "box:'Merc'" + T(634), ""},
      {"a negative cell", {kMerc, 0, -8, 0}, "box:'Merc'" + T(634), ""},
  };
  PutAt(kMerc, 21);
  PutAt(kNotMerc, 22);
  PutAt(kMerc3, 5, true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Opening drops the records of the previous row, so both slots must be written after it.
    m_panel->OpenWith(0);
    m_panel->m_inputSlots[0] = row.slot;
    // Held alongside the slot to show that a send clears both records and a refusal neither.
    m_panel->m_heldSlot = {kMerc, 0, 21, 0};
    EXPECT_EQ(GetParam().split(0, 0, nullptr), row.body.empty() ? 0 : 1);
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (row.body.empty()) {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, row.slot.iItemId) << "the slot stays";
      EXPECT_EQ(m_panel->m_heldSlot.iItemId, kMerc);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, GetParam().msgId);
    EXPECT_EQ(Hex(sent.body), Hex(row.body));
    EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, 0) << "empty at once";
    EXPECT_EQ(m_panel->m_heldSlot.iItemId, 0);
    // A second click finds the slot empty, so one staged item cannot be sent twice before the
    // answer comes.
    EXPECT_EQ(GetParam().split(0, 0, nullptr), 0);
    EXPECT_EQ(TakeSent().iMsgId, -1);
  }
  // Hidden or missing: nothing.
  m_panel->m_inputSlots[0] = {kMerc, 0, 21, 0};
  m_panel->Close();
  EXPECT_EQ(GetParam().split(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  m_panel->OpenWith(0);
  EXPECT_EQ(GetParam().close(0, 0, nullptr), 1);
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_P(SplitYongbiTest, AnswerShowsItsTextAndKeepsTheStagedItem) {
  struct Case {
    uint8_t code;
    int text;
  } cases[] = {{0, 464}, {1, 465}, {2, 54}, {3, 12}, {4, 393}, {7, 55}};
  m_panel->OpenWith(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    m_panel->m_inputSlots[0] = {kMerc, 0, 21, 0};
    m_panel->m_heldSlot = {kMerc2, 0, 3, 0};
    // The second field is iValue: anything but PANEL_RESULT_NONE marks an answer as waiting, and
    // the code alone picks the text.
    g_itemMakeResult = PanelResult{c.code, 1, 0, 0};
    m_panel->Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(c.text)});
    EXPECT_EQ(TakeBox(), "box:" + T(c.text));
    EXPECT_EQ(m_panel->m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel->m_heldSlot.iItemId, kMerc2);
  }
  // Closing and reopening drops an unshown answer and every record.
  g_itemMakeResult = PanelResult{7, 1, 0, 0};
  // A closed window's Poll must leave the answer pending; it is the next OpenWith that discards
  // it, so an old result never appears in a fresh window.
  m_panel->Close();
  m_panel->Poll();
  EXPECT_EQ(g_itemMakeResult.iValue, 1);
  m_panel->OpenWith(0);
  EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(m_panel->m_heldSlot.iItemId, 0);
  m_panel->Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_P(SplitYongbiTest, KelSlotAndTheSameButtons) {
  struct Case {
    int nation;
    // Relative to the image offsets (230, 300). For nation 0 the left edge is 100 + 230 + 18 = 348
    // and the bottom 20 + 300 + 90 = 410; for nation 3 they are 339 and 404.
    ItemProcRect slot;
  } cases[] = {{0, {18, 13, 96, 90}}, {3, {9, 9, 85, 84}}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    // The slot is worked out during layout, so a changed nation code shows only after another
    // call.
    m_panel->Layout(1);
    EXPECT_EQ(m_panel->m_rcInputSlots[0].left, kLeft + 230 + c.slot.left) << c.nation;
    EXPECT_EQ(m_panel->m_rcInputSlots[0].bottom, kTop + 300 + c.slot.bottom) << c.nation;
    // Button 0, the close button, takes only the 230 across; the two below also move down by 300.
    // None of them depends on the nation.
    const int rows[3][2] = {{230 + 237, 26}, {230 + 15, 300 + 93}, {230 + 15, 300 + 121}};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(m_panel->m_apButtons[i], nullptr);
      EXPECT_EQ(m_panel->m_apButtons[i]->m_iLeft, kLeft + rows[i][0]) << i;
      EXPECT_EQ(m_panel->m_apButtons[i]->m_iTop, kTop + rows[i][1]) << i;
    }
  }
  EXPECT_EQ(m_panel->m_apButtons[1]->m_pfnLCallback, GetParam().split);
  EXPECT_EQ(m_panel->m_apButtons[0]->m_pfnLCallback, GetParam().close);
  EXPECT_EQ(m_panel->m_wMsgId, GetParam().msgId);
}

// Globals, because the sink is a plain function pointer and can carry no state of its own.
int g_tipCalls = 0;
BCVoObjectDef* g_tipDef = nullptr;
void RecordTip(int, int, BCVoObjectDef* def, int, int, BCVoObject*, int, int, int, const uint8_t*, int, int, int, int,
               int, int, int, int) {
  ++g_tipCalls;
  g_tipDef = def;
}

// Over the slot the input item's box, read from its own bag: the second
// bag for source 3; a record whose cell lies outside its bag reads nothing.
TEST_P(SplitYongbiTest, SlotTooltipReadsTheRecordsOwnBag) {
  const GridTooltipSinks saved = g_gridTooltipSinks;
  // The sinks are shared by the whole program and put back on the last line. Keep to EXPECT in
  // this body: a failed ASSERT would return before the restore.
  g_gridTooltipSinks.pfnShowItem = RecordTip;
  PutAt(kMerc3, 5, true);
  m_panel->OpenWith(0);
  // The same item and cell 5 with source 0 must give no tooltip, which shows that the bag is
  // chosen by the record's source. Cell 29 is also in column 5, but in row 3, past the second
  // bag's 24 cells.
  struct Case {
    const char* name;
    ItemSlotRecord slot;
    bool overSlot;
    int calls;
  } cases[] = {{"source 3 over the slot", {kMerc3, 0, 5, 3}, true, 1},
               {"off the slot", {kMerc3, 0, 5, 3}, false, 0},
               {"the main bag's cell 5 is empty", {kMerc3, 0, 5, 0}, true, 0},
               {"a cell outside the second bag", {kMerc3, 0, 29, 3}, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_tipCalls = 0;
    g_tipDef = nullptr;
    m_panel->m_inputSlots[0] = c.slot;
    // The point (2, 2) lies outside the window, whose corner is at (100, 20).
    g_wMouseX = uint16_t(c.overSlot ? SlotX() : 2);
    g_wMouseY = uint16_t(c.overSlot ? SlotY() : 2);
    m_panel->DrawTooltip();
    EXPECT_EQ(g_tipCalls, c.calls);
    if (c.calls) {
      EXPECT_EQ(g_tipDef, g_bcVoDefMgr.GetDef(kMerc3));
    }
  }
  g_gridTooltipSinks = saved;
}

INSTANTIATE_TEST_SUITE_P(BothWindows, SplitYongbiTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });
}  // namespace
