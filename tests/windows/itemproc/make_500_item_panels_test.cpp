// The make-500 (46) and make-500-to-400 (47) windows on the null device: the
// fee by steps in 64 bits at the money edge, the grade chooser's rows and
// preselection, a stale or empty choice sending nothing, the two requests'
// bodies, the answer texts by code (through UI events 60 and 63 as well),
// a short answer record, the shared make mailbox, Escape, and the picks.
#include "windows/itemproc/make_500_item_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_window_place.h"
#include "one_request_capture.h"
#include "platform/system/little_endian.h"
#include "support/game_conn_capture.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
// The raising chain: 41004 (grade 400) links to 41005 (500) ... 41015 (1500).
constexpr int kUp = 41000;
// The lowering chain: 42015 (grade 1500) links to 42014 (1400) ... 42004 (400).
constexpr int kDown = 42000;
constexpr int kNoNext = 41900;  // grade 700, links to an id with no definition
constexpr int kMain500 = 49135, kMain500b = 47837, kMain400 = 49136, kMain400b = 47838;
constexpr int kMaterial = 47955;

std::string T(int id) { return "text " + std::to_string(id); }

// Both windows live in one world and share one place on the screen. The tests call their methods
// directly, or reach them through the button callbacks and UI events, and then look at the chat
// lines, the message box and the captured packet.
class Make500Test : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    // These are the text ids the tests expect through T; a test for another text needs its id
    // added here.
    static const int kTexts[] = {12,  54,  55,  393,  520,  522,  523,  525,  746,
                                 747, 893, 894, 1778, 1779, 1780, 1786, 1787, 1788};
    InsertNumberedTexts(kTexts);
    g_rcBagGrid = {700, 500, 930, 600};
    // The button callbacks and the UI events are given no window, so each window is registered
    // under its own panel id for them to find.
    for (BCGradeChangePanel* window :
         {static_cast<BCGradeChangePanel*>(&m_up), static_cast<BCGradeChangePanel*>(&m_down)}) {
      PlaceItemWindow(*window, kLeft, kTop);
      window->Layout(0);
      window->SetupGradeBox();
      g_bcUI.SetPanel(window->Rules().iPanelId, window);
    }
    ASSERT_EQ(m_conn.Open(), 1);
    // Builds both chains in one pass. Grade 700 gives 41007 linking on to 41008, and 42007 linking
    // down to 42006. The ends, 41015 and 42004, get 0 for no next grade.
    for (int grade = 400; grade <= 1500; grade += 100) {
      Item(kUp + grade / 100, grade, grade < 1500 ? kUp + grade / 100 + 1 : 0);
      Item(kDown + grade / 100, grade, grade > 400 ? kDown + grade / 100 - 1 : 0);
    }
    Item(kNoNext, 700, 44444);
    for (int id : {kMain500, kMain500b, kMain400, kMain400b, kMaterial}) Item(id, 0, 0);
    // The mailbox is a global, so a value left by one test would otherwise be seen by the next.
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    // The windows are members of the fixture and die with it, so the global UI must drop its
    // pointers first.
    g_bcUI.SetPanel(MAKE_500_ITEM_PANEL_ID, nullptr);
    g_bcUI.SetPanel(MAKE_500_TO_400_ITEM_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  void Item(int id, int grade, int next) {
    Def(id, {.grade = grade});
    // The cast gives null for a missing definition or one that is not equipment, and the assertion
    // then leaves before anything is written. One cell by one keeps items in neighbouring cells,
    // such as 9 and 10, from overlapping.
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iNextGradeDefId = next;
  }
  // An item needs both its record, made by Put, and its place in the bag's cell grid, made by
  // PutDefAt. The state goes in as the tie flag; the tests use 2 for an item the windows must
  // refuse.
  void PutAt(int id, int cell, int state = 0, bool second = false) {
    Put(id, cell, {.tieFlag = state}, second);
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cells count along rows of eight, so cell 9 is column 1, row 1 and cell 20 is column 4, row 2.
  // The 3 pixels move the click inside the cell's edge. BagX and BagY do the same for the second
  // bag's own grid.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int BagX(int cell) const { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  int BagY(int cell) const { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // When nothing was sent the packet's iMsgId is -1, which is how the tests check for silence.
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  // Opens the window with its main item at cell 0 and the grade item at
  // cell 9, both placed by right clicks.
  void Stage(BCGradeChangePanel& window, int main, int grade) {
    PutAt(main, 0);
    PutAt(grade, 9);
    window.OpenAt(0, 0);
    ASSERT_EQ(window.m_bVisible, 1);
    window.OnRButtonUp(CellX(0), CellY(0));
    window.OnRButtonUp(CellX(9), CellY(9));
    ASSERT_EQ(window.m_mainSlot.iItemId, main);
    ASSERT_EQ(window.m_inputSlots[0].iItemId, grade);
  }
  // Finds the rows by trying to select each value of the window's grade table, which ends at -1.
  // This moves the selection, so read the preselected grade before calling it.
  std::vector<int> ListedGrades(BCGradeChangePanel& window) {
    std::vector<int> grades;
    // A grade the list does not hold leaves the selection on another row.
    BCDropDownList& list = window.m_gradeBox.m_list;
    for (const BCDropDownItem* row = window.Rules().pGradeList; row->value != -1; ++row) {
      list.SelectByValue(row->value);
      if (list.GetSelectedValue() == row->value) grades.push_back(row->value);
    }
    return grades;
  }

  BCMake500ItemPanel m_up;
  BCMake500To400ItemPanel m_down;
  GameConnCapture m_conn;
};

TEST_F(Make500Test, FeeBySteps) {
  struct Case {
    bool raises;
    int steps;
    // One step has its own price, 5000000 up and 3000000 down; the longer cases cost 1000000000 a
    // step. Eleven steps make 11000000000, which no 32-bit integer can hold.
    int64_t fee;
  } cases[] = {{true, 0, 0},  {true, 1, 5000000},  {true, 2, 2000000000},  {true, 11, 11000000000},
               {false, 0, 0}, {false, 1, 3000000}, {false, 2, 2000000000}, {false, 11, 11000000000}};
  for (const Case& c : cases) EXPECT_EQ(GradeChangeFee(c.steps, c.raises), c.fee) << c.raises << " " << c.steps;
  // Steps from the definition: one for target 0 and for a target not above
  // (below, when lowering) the grade.
  BCVoObjectDef* g400 = g_bcVoDefMgr.GetDef(kUp + 4);
  BCVoObjectDef* g1500 = g_bcVoDefMgr.GetDef(kDown + 15);
  EXPECT_EQ(GradeChangeSteps(g400, 0, true), 1);
  EXPECT_EQ(GradeChangeSteps(g400, 500, true), 1);
  EXPECT_EQ(GradeChangeSteps(g400, 600, true), 2);
  EXPECT_EQ(GradeChangeSteps(g400, 1500, true), 11);
  EXPECT_EQ(GradeChangeSteps(g400, 400, true), 1);
  EXPECT_EQ(GradeChangeSteps(g1500, 0, false), 1);
  EXPECT_EQ(GradeChangeSteps(g1500, 400, false), 11);
  // With grade 0 and no next grade there is no step to take, so even target 0, otherwise one step,
  // gives 0.
  EXPECT_EQ(GradeChangeSteps(g_bcVoDefMgr.GetDef(kMaterial), 0, true), 0);
}

TEST_F(Make500Test, MoneyEqualToTheFeePassesAndTheBodyCarriesSlotsAndGrade) {
  struct Case {
    const char* name;
    bool raises;
    int grade;  // of the staged item
    // Target 0 asks for one step. It costs the same as naming the neighbouring grade, but the body
    // carries the 0 as it is.
    int target;
    int64_t fee;
  } cases[] = {
      {"one step up", true, 400, 0, 5000000},       {"100 above", true, 400, 500, 5000000},
      {"two steps up", true, 400, 600, 2000000000}, {"400 to 1500", true, 400, 1500, 11000000000},
      {"one step down", false, 1500, 0, 3000000},   {"1500 to 400", false, 1500, 400, 11000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two windows have different types, so one branch is cast to the base class for the
    // conditional to have a common type.
    BCGradeChangePanel& window = c.raises ? static_cast<BCGradeChangePanel&>(m_up) : m_down;
    const int main = c.raises ? kMain500 : kMain400;
    const int item = (c.raises ? kUp : kDown) + c.grade / 100;
    Stage(window, main, item);
    // One below the fee must be refused with text 12 in a box, no chat line and no packet; the
    // exact fee must pass. Together they pin the comparison down, for example 10999999999 against
    // 11000000000.
    m_me.m_i64Money = c.fee - 1;
    EXPECT_EQ(window.SendRequest(c.target), 0);
    EXPECT_EQ(TakeBox(), "box:" + T(12));
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_TRUE(TakeSystemChatLines().empty());
    m_me.m_i64Money = c.fee;
    // The mailbox is given a pending value of 7 first, so that the reset done by sending can be
    // seen.
    g_itemMakeResult = PanelResult{2, 7, 0, 0};
    EXPECT_EQ(window.SendRequest(c.target), 1);
    EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE) << "sending resets the make mailbox";
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, c.raises ? 160 : 163);
    // The words are the main item's id, cell and source, the same three for the grade item, then
    // the material's id and the target grade.
    EXPECT_EQ(sent.body, WordBytes({uint32_t(main), 0, 0, uint32_t(item), 9, 0, 0, uint32_t(c.target)}));
    EXPECT_EQ(window.m_inputSlots[0].iItemId, item) << "the slots stay after sending";
    window.Close();
    // Empties cells 0 and 9 for the next case, which stages its items there again.
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  }
}

TEST_F(Make500Test, MaterialAndSecondBagMainGoIntoTheRaisingBody) {
  PutAt(kUp + 7, 9);
  PutAt(kMaterial, 3);
  PutAt(kMain500b, 2, 0, true);
  m_up.OpenAt(0, 0);
  // A right click on a material only picks it; a left click on the
  // material slot places it.
  m_up.OnRButtonUp(CellX(3), CellY(3));
  EXPECT_EQ(m_up.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(m_up.m_materialSlot.iItemId, 0);
  m_up.OnLButtonUp(m_up.m_rcMaterialSlot.left, m_up.m_rcMaterialSlot.top);
  EXPECT_EQ(m_up.m_materialSlot.iItemId, kMaterial);
  EXPECT_EQ(m_up.m_heldSlot.iItemId, 0);
  // The second bag's 47837 goes straight into the main slot, source 3.
  m_up.OnRButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_up.m_mainSlot.iItemId, kMain500b);
  EXPECT_EQ(m_up.m_mainSlot.bySource, 3);
  m_up.OnRButtonUp(CellX(9), CellY(9));
  // The same item in input slot 1 too: drawn, never sent.
  m_up.m_inputSlots[1] = m_up.m_inputSlots[0];
  m_me.m_i64Money = 5000000;
  ASSERT_EQ(SendMake500Request(0, 0, nullptr), 1);
  // The material came from cell 3, but only its id is in the body. The last word is 0 because the
  // plain change button asks for one step.
  EXPECT_EQ(TakeSent().body, WordBytes({uint32_t(kMain500b), 2, 3, uint32_t(kUp + 7), 9, 0, uint32_t(kMaterial), 0}));
  // The lowering window takes no material.
  PutAt(kUp + 15, 20);
  m_down.OpenAt(0, 0);
  m_down.OnRButtonUp(CellX(3), CellY(3));
  EXPECT_EQ(m_down.m_heldSlot.iItemId, 0);
  // Both windows stand at the same place, so the raising window's slot corner is the same screen
  // point for this one, where it must not count as a slot.
  EXPECT_EQ(m_down.IsInResultSlot(m_up.m_rcMaterialSlot.left, m_up.m_rcMaterialSlot.top), 0);
  // Nor the raising window's main ids.
  m_down.OnRButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_down.m_mainSlot.iItemId, 0);
}

TEST_F(Make500Test, EmptySlotsAndRefusedPicks) {
  PutAt(kUp + 5, 9, 2);  // state byte 2
  PutAt(kDown + 9, 10, 2);
  m_up.OpenAt(0, 0);
  // More than the dearest change costs, so a lack of money cannot be the cause of any refusal
  // below.
  m_me.m_i64Money = 50000000000;
  // Raising: the change and the fast button name the empty slot.
  EXPECT_EQ(SendMake500Request(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1779)});
  // With the main slot filled by hand only the grade item is missing, and the text changes from
  // 1779 to 1778.
  m_up.m_mainSlot = {kMain500, 0, 0, 0};
  EXPECT_EQ(OnMake500FastButton(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1778)});
  // Either mouse button on the item with state 2 gives its own line of text 746 and leaves the
  // held and input slots empty. The lowering window answers with 747 instead.
  EXPECT_EQ(m_up.OnLButtonUp(CellX(9), CellY(9)), 0);
  EXPECT_EQ(m_up.OnRButtonUp(CellX(9), CellY(9)), 0);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{T(746), T(746)}));
  EXPECT_EQ(m_up.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_up.m_inputSlots[0].iItemId, 0);
  // Lowering: the change button is silent, the fast button names the slot.
  m_down.OpenAt(0, 0);
  EXPECT_EQ(SendMake500To400Request(0, 0, nullptr), 0);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(OnMake500To400FastButton(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1787)});
  m_down.m_mainSlot = {kMain400, 0, 0, 0};
  EXPECT_EQ(OnMake500To400FastButton(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1786)});
  EXPECT_EQ(m_down.OnRButtonUp(CellX(10), CellY(10)), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(747)});
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

TEST_F(Make500Test, ChooserRowsAndPreselection) {
  struct Case {
    const char* name;
    bool raises;
    int item;
    std::vector<int> grades;
    // Raising lists the grades strictly above the item's and preselects the highest; lowering
    // lists those strictly below and preselects the lowest. Either way the choice starts at the
    // farthest grade.
    int selected;
  } cases[] = {
      {"raise 1400", true, kUp + 14, {1500}, 1500},
      {"raise 400", true, kUp + 4, {500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500}, 1500},
      {"lower 500", false, kDown + 5, {400}, 400},
      {"lower 1500", false, kDown + 15, {400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BCGradeChangePanel& window = c.raises ? static_cast<BCGradeChangePanel&>(m_up) : m_down;
    window.OpenAt(0, 0);
    window.m_mainSlot = {c.raises ? kMain500 : kMain400, 0, 0, 0};
    window.m_inputSlots[0] = {c.item, 0, 9, 0};
    ASSERT_EQ(window.OnFastButton(), 1);
    EXPECT_TRUE(window.IsGradeBoxOpen());
    EXPECT_EQ(window.IsWaitingResult(), 1);
    // Has to come before ListedGrades, which moves the selection.
    EXPECT_EQ(window.GetChosenGrade(), c.selected);
    // ListedGrades can see only values from the window's own table, and each just once. The count
    // also catches a stray or repeated row.
    EXPECT_EQ(window.m_gradeBox.m_list.GetCount(), int(c.grades.size()));
    EXPECT_EQ(ListedGrades(window), c.grades);
    window.Close();
  }
  // An item without a next grade: no chooser, nothing sent.
  m_up.OpenAt(0, 0);
  m_up.m_mainSlot = {kMain500, 0, 0, 0};
  m_up.m_inputSlots[0] = {kNoNext, 0, 9, 0};
  EXPECT_EQ(OnMake500FastButton(0, 0, nullptr), 0);
  EXPECT_FALSE(m_up.IsGradeBoxOpen());
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

TEST_F(Make500Test, ChooserOkSendsTheChosenGradeAndAStaleChoiceSendsNothing) {
  Stage(m_up, kMain500, kUp + 4);
  // Enough for all eleven steps, so when nothing goes out later, the stale choice is the reason
  // and not the price.
  m_me.m_i64Money = 11000000000;
  ASSERT_EQ(OnMake500FastButton(0, 0, nullptr), 1);
  m_up.m_gradeBox.SelectListValue(1000, 0);
  EXPECT_EQ(OnMake500GradeOk(0, 0, nullptr), 1);
  SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 160);
  EXPECT_EQ(sent.body, WordBytes({uint32_t(kMain500), 0, 0, uint32_t(kUp + 4), 9, 0, 0, 1000}));
  EXPECT_TRUE(m_up.IsGradeBoxOpen()) << "the answer closes the chooser";
  // The item changed under the open chooser to one at grade 1200: 1000 is
  // no longer above it, so nothing goes out (it would be priced as one step).
  m_up.m_inputSlots[0] = {kUp + 12, 0, 9, 0};
  // The OK callback returns 1 here as well, so its result does not tell whether a request went
  // out; the captured packet does.
  EXPECT_EQ(OnMake500GradeOk(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // A grade the chooser never listed, and no selection at all.
  m_up.m_inputSlots[0] = {kUp + 4, 0, 9, 0};
  m_up.m_gradeBox.m_list.ClearItems();
  EXPECT_EQ(m_up.GetChosenGrade(), -1);
  EXPECT_EQ(OnMake500GradeOk(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // The lowering chooser's OK.
  Stage(m_down, kMain400, kDown + 9);
  // From grade 900 the chooser preselects 400, and OK is pressed without touching the list, so the
  // body must end in 400.
  ASSERT_EQ(OnMake500To400FastButton(0, 0, nullptr), 1);
  EXPECT_EQ(OnMake500To400GradeOk(0, 0, nullptr), 1);
  sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 163);
  EXPECT_EQ(sent.body, WordBytes({uint32_t(kMain400), 0, 0, uint32_t(kDown + 9), 9, 0, 0, 400}));
  // Cancel closes the chooser.
  EXPECT_EQ(OnMake500To400GradeCancel(0, 0, nullptr), 1);
  EXPECT_FALSE(m_down.IsGradeBoxOpen());
}

TEST_F(Make500Test, EscapeClosesTheChooserFirstThenTheWindow) {
  Stage(m_up, kMain500, kUp + 14);
  ASSERT_EQ(m_up.OnFastButton(), 1);
  // While the chooser is open the keys go to it and there is no pick.
  EXPECT_EQ(m_up.OnKeyDown('5'), 1);
  m_up.CloseTopmost();
  EXPECT_FALSE(m_up.IsGradeBoxOpen());
  EXPECT_EQ(m_up.m_bVisible, 1);
  EXPECT_EQ(m_up.OnKeyDown('5'), 0);
  EXPECT_EQ(m_up.IsWaitingResult(), 0);
  m_up.CloseTopmost();
  EXPECT_EQ(m_up.m_bVisible, 0);
}

TEST_F(Make500Test, AnswerTextsClearTheSlotsAndCloseTheChooser) {
  struct Case {
    bool raises;
    int code;
    int32_t value;
    int text;  // -1: none
  };
  // The value matters only for raising code 1: 0 gives 893, 1 gives 894 and 2 shows nothing. The
  // first case sends value 9 with code 0 to show that success ignores it. Codes 0, 1 and 5 have
  // different texts in the two windows.
  std::vector<Case> cases = {{true, 0, 9, 522},  {true, 1, 0, 893},  {true, 1, 1, 894}, {true, 1, 2, -1},
                             {true, 2, 0, 54},   {true, 3, 0, 12},   {true, 4, 0, 393}, {true, 5, 0, 1780},
                             {false, 0, 0, 525}, {false, 1, 0, 55},  {false, 2, 0, 54}, {false, 3, 0, 12},
                             {false, 4, 0, 393}, {false, 5, 0, 1788}};
  // The code is one byte, so this covers the 250 codes left, in both windows; each must fall back
  // to text 55.
  for (int code = 6; code <= 255; ++code) {
    cases.push_back({true, code, 0, 55});
    cases.push_back({false, code, 0, 55});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raises) + " code " + std::to_string(c.code) + " value " + std::to_string(c.value));
    BCGradeChangePanel& window = c.raises ? static_cast<BCGradeChangePanel&>(m_up) : m_down;
    window.OpenAt(0, 0);
    // Every slot is filled, so clearing shows in each of them, while the held item is the one that
    // must survive. They are set by hand, so the raising ids serve for both windows.
    window.m_heldSlot = {kMaterial, 0, 3, 0};
    window.m_mainSlot = {kMain500, 0, 0, 0};
    window.m_inputSlots[0] = {kUp + 5, 0, 9, 0};
    window.m_inputSlots[1] = {kUp + 5, 0, 9, 0};
    window.m_materialSlot = {kMaterial, 0, 4, 0};
    window.OpenGradeChooser(500, 1500);
    // Through the UI event, as the answer message posts it.
    UIEvent event = MakeUIEvent(c.raises ? UIE_MAKE500_RESULT : UIE_MAKE500TO400_RESULT);
    // The event holds the code in byte 0 and the value in the next four, low byte first: code 1
    // with value 1 is 01 01 00 00 00.
    event.data()[0] = uint8_t(c.code);
    StoreU32(event.data() + 1, uint32_t(c.value));
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    const std::vector<std::string> lines = TakeSystemChatLines();
    // An answer without a text still has to clear the slots and close the chooser, so the checks
    // after this branch run for it too.
    if (c.text < 0) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(TakeBox(), "");
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{T(c.text)});
      EXPECT_EQ(TakeBox(), "box:" + T(c.text));
    }
    EXPECT_EQ(window.m_mainSlot.iItemId, 0);
    EXPECT_EQ(window.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(window.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(window.m_materialSlot.iItemId, 0);
    EXPECT_EQ(window.m_heldSlot.iItemId, kMaterial) << "the held item stays";
    EXPECT_FALSE(window.IsGradeBoxOpen());
  }
}

TEST_F(Make500Test, ShortRecordShowsTheDefaultTextAndHiddenWindowsShowNothing) {
  m_up.OpenAt(0, 0);
  // Code 0, then the value 1 in four bytes. Code and value need five bytes, so sizes 0, 1 and 4
  // are too short and 5 is enough. With size 1 the success code is already readable, but the
  // success text must not appear.
  const uint8_t record[GRADE_ANSWER_SIZE] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  for (size_t size : {size_t(0), size_t(1), size_t(4)}) {
    SCOPED_TRACE(size);
    // Filled again each time round, because even a short answer clears it.
    m_up.m_mainSlot = {kMain500, 0, 0, 0};
    EXPECT_EQ(m_up.ShowResult(record, size), 1);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(55)}) << "not the success text";
    EXPECT_EQ(m_up.m_mainSlot.iItemId, 0);
  }
  EXPECT_EQ(m_up.ShowResult(nullptr, GRADE_ANSWER_SIZE), 1);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(55)});
  EXPECT_EQ(m_up.ShowResult(record, 5), 1);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(522)});
  TakeBox();
  // Hidden: the answer is lost and the slots stay.
  m_up.m_mainSlot = {kMain500, 0, 0, 0};
  m_up.Close();
  EXPECT_EQ(m_up.ShowResult(record, GRADE_ANSWER_SIZE), 0);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(m_up.m_mainSlot.iItemId, kMain500);
}

TEST_F(Make500Test, OnlyTheRaisingWindowShowsTheMakeMailbox) {
  m_up.OpenAt(0, 0);
  m_down.OpenAt(0, 0);
  m_down.m_mainSlot = {kMain400, 0, 0, 0};
  g_itemMakeResult = PanelResult{4, 1, 0, 0};
  // The lowering window polls first, while the mailbox is still full; the raising window's poll
  // empties it.
  m_down.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(g_itemMakeResult.iValue, 1);
  EXPECT_EQ(m_down.m_mainSlot.iItemId, kMain400);
  m_up.OpenGradeChooser(500, 1500);
  m_up.Poll();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(393)});
  EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_TRUE(m_up.IsGradeBoxOpen()) << "the poll leaves the chooser open";
  // A pending answer is dropped by the next opening.
  g_itemMakeResult = PanelResult{0, 1, 0, 0};
  m_up.OpenAt(0, 0);
  EXPECT_FALSE(m_up.IsGradeBoxOpen());
  m_up.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}
}  // namespace
