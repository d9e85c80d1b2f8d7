// The three copy windows on the item-processing base: which items each
// grid and page gives to which slot, the marks that refuse them, the Alt
// rule of the right click, the item-use mode of the copy-jewel window, the
// requests' edge cases through the real windows (fees, grade differences,
// mark rule, the 1000 ms guard, the grade byte), and the answer of
// message 52 that empties the slots but keeps the held item.
#include "windows/itemproc/copy_item_panels.h"
#include "item_window_place.h"
#include "one_request_capture.h"
#include "windows/itemproc/merge_item_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/input/input_facade.h"
#include "frontend/apply_options.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "platform/input/scan_codes.h"
#include "rules/key_test_window.h"
#include "rules/npc_action_table.h"
#include "rules/tables/item_value_set.h"
#include "support/game_conn_capture.h"
#include "ui/button.h"
#include "ui/change_guild_job_menu_panel.h"
#include "ui/chingu_option_menu_panel.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/ui_item_requests.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr uint16_t kMarker = 4444;
// PlaceItemWindow gets this origin, and CellX and CellY add it to the grid offsets. The two have
// to agree, or computed clicks would miss the window's grid.
constexpr int kLeft = 100, kTop = 20;
constexpr int kMaterial10 = 49003, kMaterial50 = 47707;
constexpr int kJewelA = 40100, kJewelB = 40101, kPlain = 40102, kType1000 = 40103, kType1000B = 40104;
constexpr int kRare47708 = 47708, kRare47815 = 47815, kRare49598 = 49598, kRare49797 = 49797;
constexpr int kGrade49110 = 49110, kGrade49109 = 49109, kGrade47835 = 47835;

// Base for the tests of all four windows. A test defines items with Item, puts them in a bag with
// PutAt, opens a window with Place, and drives it with clicks computed from the layout. It then
// drains what came out: requests through TakeSent, chat lines and boxes through the world's Take
// helpers. The take helpers also empty what they read, so a later check sees only what happened
// since.
class CopyWindowTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    // Added to the world's table (a second InsertNumberedTexts would start
    // it afresh).
    static std::map<int, std::string> texts;
    // Ids that tests expect but that are not listed here, such as 12, 309 and 775, have to come
    // from the world's own table. The map is static and its nodes never move, so the pointers
    // passed to Insert stay valid beyond the test.
    for (int id : {54, 55, 153, 154, 393, 736, 737, 738, 740, 774, 778, 886, 887, 1073, 1626}) {
      std::string& text = texts[id];
      text = "text " + std::to_string(id);
      g_bcTextList.Insert(id, text.c_str());
    }
    InitUILayout();
    // BagX and BagY build their clicks from this rectangle. It starts at x 600, y 500, away from
    // the window's origin at 100, 20, so a click on the second bag is told apart by position.
    g_rcBagGrid = {600, 500, 810, 580};
    ASSERT_EQ(m_conn.Open(), 1);
  }
  // Windows are locals of the tests. A failed ASSERT leaves a test before its own
  // SetPanel(nullptr), so the registrations are dropped here too, or g_bcUI would keep pointers to
  // destroyed windows. The keyboard exists only if HoldAlt was used.
  void TearDown() override {
    m_conn.Close();
    for (int id : {COPY_JEWEL_PANEL_ID, COPY_RARE_PANEL_ID, COPY_ITEM_GRADE_PANEL_ID, MERGE_ITEM_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    if (g_pKeyboard) DestroyKeyboard();
    ItemRequestWorld::TearDown();
  }

  // Places a window as the UI manager would and opens it.
  void Place(ItemProcPanel& panel, int arg = 0) {
    // The position is set before Layout, and tests read m_rcMainSlot and m_rcInputSlots for their
    // clicks only after this helper. Registering under the window's own id matters as well:
    // several button callbacks are called with a null button, so they can reach the window only
    // through g_bcUI.
    PlaceItemWindow(panel, kLeft, kTop);
    panel.Layout(0);
    g_bcUI.SetPanel(panel.Spec().iPanelId, &panel);
    panel.OpenWith(arg);
    ASSERT_EQ(panel.m_bVisible, 1);
  }

  // A one-cell item definition; a jewel or donor carries the processing
  // flag.
  static void Item(int id, const DefSpec& spec = {}, bool processable = false, int kind = 0) {
    // The process flag is written in both cases, while the kind code is written only when it is
    // not 0, so a kind of 0 leaves whatever Def set. Cells are made 1 by 1 so that neighbouring
    // cell indexes in the tests never overlap.
    Def(id, spec);
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_byProcessFlag = processable ? 1 : 0;
    if (kind) def->m_iKindCode = kind;
  }
  // An item the grid finds, in the main bag or the second.
  void PutAt(int id, int cell, const CellSpec& spec = {}, bool second = false) {
    // Put writes the cell's record (marks, options, level byte) and PutDefAt makes the grid find
    // the item there. A click needs both. The id must already be defined through Item.
    Put(id, cell, spec, second);
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Grids are eight cells wide. Cell 11, for example, is column 11 % 8 = 3 and row 11 / 8 = 1. The
  // 3 added pixels put the click inside the cell and not on its edge.
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // These read the rectangles of the window itself, so they give a usable point only once Place or
  // Layout has run.
  static int InX(const ItemProcPanel& p, int i) { return p.m_rcInputSlots[i].left + 2; }
  static int InY(const ItemProcPanel& p, int i) { return p.m_rcInputSlots[i].top + 2; }
  static int MainX(const ItemProcPanel& p) { return p.m_rcMainSlot.left + 2; }
  static int MainY(const ItemProcPanel& p) { return p.m_rcMainSlot.top + 2; }

  // The keyboard is created on the first call and reused until TearDown. Each push is followed by
  // a poll so that the very next click sees the new Alt state. A test that presses Alt has to
  // release it, or later right clicks would still go to input 1.
  void HoldAlt(bool down) {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, down);
    PollKeyboard();
  }

  // The message id is -1 when nothing was sent, which is how the tests prove a refusal.
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  static std::string Line(int id) { return "text " + std::to_string(id); }
  static std::string BoxOf(int id) { return "box:text " + std::to_string(id); }

  // The value 0 counts as a waiting answer, because the empty state is PANEL_RESULT_NONE and not
  // 0. Both fields are written under the lock that guards the shared result.
  static void Answer(int code) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    g_itemCopyResult.byCode = uint8_t(code);
    g_itemCopyResult.iValue = 0;
  }

  GameConnCapture m_conn;
};

// ---- which grid gives what, and the marks

struct GridCase {
  const char* what;
  int panel;         // 31, 36 or 42
  int id;            // the item clicked
  bool second;       // in the second bag
  bool marked;       // the cell carries a mark
  // Three outcomes are told apart: an id means the click returns 1 and the item is held, 0 means
  // it returns 1 but nothing is picked, and -1 means it returns 0 and nothing is picked.
  int leftHeld;      // the held item after a left click (-1: refused)
  int rightSlot;     // -1 refused, 0 nothing, 1 main slot, 2 input 0
  std::string line;  // the chat line of a refusal
};

class CopyGridTest : public CopyWindowTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(CopyGridTest, GridClicksByWindowSourceAndMark) {
  // Each case clicks one cell twice, first left and then right, on a fresh window. All the items
  // are defined, but only the case's own item is put in a bag, at cell 9 (column 1, row 1).
  const GridCase& c = GetParam();
  Item(kMaterial10);
  Item(kRare49797);
  Item(kRare47708);
  Item(kGrade49110);
  Item(kJewelA, {.grade = 100}, true);
  Item(kPlain, {.grade = 100});
  Item(kType1000, {.grade = 100}, false, 1000);
  PutAt(c.id, 9, {.tieValue = c.marked ? 7 : 0}, c.second);
  BCCopyJewelPanel jewel;
  BCCopyRarePanel rare;
  BCCopyItemGradePanel grade;
  CopyItemPanel* panel = c.panel == 31   ? static_cast<CopyItemPanel*>(&jewel)
                         : c.panel == 36 ? static_cast<CopyItemPanel*>(&rare)
                                         : static_cast<CopyItemPanel*>(&grade);
  Place(*panel);
  const int x = c.second ? BagX(9) : CellX(9), y = c.second ? BagY(9) : CellY(9);
  EXPECT_EQ(panel->OnLButtonUp(x, y), c.leftHeld == -1 ? 0 : 1);
  EXPECT_EQ(panel->m_heldSlot.iItemId, c.leftHeld == -1 ? 0 : c.leftHeld);
  // The record has to name where the item lies, since the request sends cell and source: 3 stands
  // for the second bag and 0 for the main bag.
  if (c.leftHeld > 0) {
    EXPECT_EQ(panel->m_heldSlot.iCell, 9);
    EXPECT_EQ(panel->m_heldSlot.bySource, c.second ? 3 : 0);
  }
  // The left click's lines are set aside and the hand is emptied, so the right click is judged on
  // the slots alone and not as a drop of the earlier pick.
  const std::vector<std::string> leftLines = TakeSystemChatLines();
  panel->m_heldSlot = {};
  EXPECT_EQ(panel->OnRButtonUp(x, y), c.rightSlot == -1 ? 0 : 1);
  EXPECT_EQ(panel->m_mainSlot.iItemId, c.rightSlot == 1 ? c.id : 0);
  EXPECT_EQ(panel->m_inputSlots[0].iItemId, c.rightSlot == 2 ? c.id : 0);
  if (c.rightSlot == 1) {
    EXPECT_EQ(panel->m_mainSlot.bySource, c.second ? 3 : 0);
  }
  std::vector<std::string> lines = leftLines;
  for (const std::string& l : TakeSystemChatLines()) lines.push_back(l);
  // A refusal line is searched for and not counted, because one or both clicks may give it. A
  // marked jewel in the copy-jewel window gives 736 for the right click only, while in the
  // copy-rare window each click returns 0.
  if (c.line.empty())
    EXPECT_TRUE(lines.empty());
  else
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
}

// Traced for JewelMarkedLeftTakenRightRefused: the left click returns 1 and holds 40100 from cell
// 9, source 0; the right click then returns 0, leaves both slots empty and adds "text 736". The
// first member of each case becomes part of the test's name, so it must be unique and contain only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyGridTest,
    ::testing::Values(
        // copy jewel: material from both bags; jewels from the main bag only;
        // a marked cell is refused by the right click alone (736).
        GridCase{"JewelMaterialMain", 31, kMaterial10, false, false, kMaterial10, 1, ""},
        GridCase{"JewelMaterialSecond", 31, kMaterial10, true, false, kMaterial10, 1, ""},
        GridCase{"JewelJewelMain", 31, kJewelA, false, false, kJewelA, 2, ""},
        GridCase{"JewelJewelSecondIgnored", 31, kJewelA, true, false, 0, 0, ""},
        GridCase{"JewelPlainIgnored", 31, kPlain, false, false, 0, 0, ""},
        GridCase{"JewelMarkedLeftTakenRightRefused", 31, kJewelA, false, true, kJewelA, -1, "text 736"},
        GridCase{"JewelMarkedSecondTaken", 31, kMaterial10, true, true, kMaterial10, 1, ""},
        // copy rare: 49797 and type 1000 from the main bag only; marks 737.
        GridCase{"Rare49797Main", 36, kRare49797, false, false, kRare49797, 1, ""},
        GridCase{"Rare49797SecondIgnored", 36, kRare49797, true, false, 0, 0, ""},
        GridCase{"Rare47708Second", 36, kRare47708, true, false, kRare47708, 1, ""},
        GridCase{"RareType1000Main", 36, kType1000, false, false, kType1000, 2, ""},
        GridCase{"RareType1000SecondIgnored", 36, kType1000, true, false, 0, 0, ""},
        GridCase{"RareDonorMain", 36, kJewelA, false, false, kJewelA, 2, ""},
        GridCase{"RareMarkedMain", 36, kJewelA, false, true, -1, -1, "text 737"},
        GridCase{"RareMarkedSecondTaken", 36, kRare47708, true, true, kRare47708, 1, ""},
        // copy grade: copy items from both bags, inputs from the main bag;
        // 738 on every left click of a marked cell, the second bag's right
        // click takes it.
        GridCase{"GradeCopyMain", 42, kGrade49110, false, false, kGrade49110, 1, ""},
        GridCase{"GradeCopySecond", 42, kGrade49110, true, false, kGrade49110, 1, ""},
        GridCase{"GradeInputMain", 42, kJewelA, false, false, kJewelA, 2, ""},
        GridCase{"GradeType1000Ignored", 42, kType1000, false, false, 0, 0, ""},
        GridCase{"GradeMarkedMain", 42, kJewelA, false, true, -1, -1, "text 738"},
        GridCase{"GradeMarkedSecondLeftRefusedRightTaken", 42, kGrade49110, true, true, -1, 1, "text 738"}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.what); });

// ---- drop and the Alt rule

TEST_F(CopyWindowTest, RightClickFillsInputZeroOrWithAltInputOneAndMovesTheItem) {
  // One jewel in cell 5 is right-clicked three times: plain, with Alt, and plain again. It goes to
  // input 0, then input 1, then back to input 0, and each placement has to clear the slot it came
  // from. Otherwise one item would be both donor and recipient.
  Item(kJewelA, {.grade = 100}, true);
  PutAt(kJewelA, 5);
  BCCopyJewelPanel panel;
  Place(panel);
  panel.m_heldSlot = {kMaterial10, 0, 3, 0};  // a placement empties the hand
  ASSERT_EQ(panel.OnRButtonUp(CellX(5), CellY(5)), 1);
  EXPECT_EQ(panel.m_inputSlots[0].iItemId, kJewelA);
  EXPECT_EQ(panel.m_heldSlot.iItemId, 0);
  HoldAlt(true);
  ASSERT_EQ(panel.OnRButtonUp(CellX(5), CellY(5)), 1);
  EXPECT_EQ(panel.m_inputSlots[1].iItemId, kJewelA);
  EXPECT_EQ(panel.m_inputSlots[1].iCell, 5);
  EXPECT_EQ(panel.m_inputSlots[0].iItemId, 0) << "one item never sits in two slots";
  HoldAlt(false);
  ASSERT_EQ(panel.OnRButtonUp(CellX(5), CellY(5)), 1);
  EXPECT_EQ(panel.m_inputSlots[0].iItemId, kJewelA);
  EXPECT_EQ(panel.m_inputSlots[1].iItemId, 0);
}

// A picked material stays picked over a jewel slot, a picked jewel over
// the material slot; each drops on its own slot. A left click on an item no
// slot takes keeps the earlier pick.
TEST_F(CopyWindowTest, DropsOnlyOnTheMatchingSlot) {
  Item(kMaterial10);
  Item(kJewelA, {.grade = 100}, true);
  Item(kPlain);
  PutAt(kMaterial10, 1);
  PutAt(kJewelA, 2);
  PutAt(kPlain, 3);
  for (int which : {31, 36, 42}) {
    SCOPED_TRACE(which);
    const int copyId = which == 31 ? kMaterial10 : which == 36 ? kRare47708 : kGrade49110;
    // The bag and the definitions live through all three rounds, so the material, jewel and plain
    // item are placed once. The other copy items get cells of their own: 37 for window 36 and 43
    // for window 42, clear of cells 1 to 3.
    if (which != 31 && !g_bcVoDefMgr.FindDef(uint32_t(copyId))) {
      Item(copyId);
      PutAt(copyId, 1 + which);
    }
    const int copyCell = which == 31 ? 1 : 1 + which;
    BCCopyJewelPanel jewel;
    BCCopyRarePanel rare;
    BCCopyItemGradePanel grade;
    CopyItemPanel& p = which == 31   ? static_cast<CopyItemPanel&>(jewel)
                       : which == 36 ? static_cast<CopyItemPanel&>(rare)
                                     : static_cast<CopyItemPanel&>(grade);
    Place(p);
    // The copy item is picked and tried on input 0, which must leave both the slot and the hand
    // unchanged. The plain item in cell 3 must not replace the pick either. Only the drop on the
    // main slot empties the hand.
    p.OnLButtonUp(CellX(copyCell), CellY(copyCell));
    p.OnLButtonUp(InX(p, 0), InY(p, 0));
    EXPECT_EQ(p.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(p.m_heldSlot.iItemId, copyId);
    p.OnLButtonUp(CellX(3), CellY(3));
    EXPECT_EQ(p.m_heldSlot.iItemId, copyId) << "an item no slot takes leaves the pick";
    p.OnLButtonUp(MainX(p), MainY(p));
    EXPECT_EQ(p.m_mainSlot.iItemId, copyId);
    EXPECT_EQ(p.m_heldSlot.iItemId, 0);
    // Now the reverse: the jewel is picked and tried on the main slot, which keeps its copy item
    // while the jewel stays in the hand. Input 0 takes it. Picking the same cell again and
    // dropping on input 1 has to empty input 0.
    p.OnLButtonUp(CellX(2), CellY(2));
    p.OnLButtonUp(MainX(p), MainY(p));
    EXPECT_EQ(p.m_mainSlot.iItemId, copyId);
    EXPECT_EQ(p.m_heldSlot.iItemId, kJewelA);
    p.OnLButtonUp(InX(p, 0), InY(p, 0));
    EXPECT_EQ(p.m_inputSlots[0].iItemId, kJewelA);
    p.OnLButtonUp(CellX(2), CellY(2));
    p.OnLButtonUp(InX(p, 1), InY(p, 1));
    EXPECT_EQ(p.m_inputSlots[1].iItemId, kJewelA);
    EXPECT_EQ(p.m_inputSlots[0].iItemId, 0) << "the same item moves";
    // The slot array has a third entry that can be read through GetInputSlot, yet a hit test at
    // that slot's own origin answers 0. A click can therefore never drop an item into it.
    EXPECT_EQ(p.GetInputSlot(2), &p.m_inputSlots[2]);
    EXPECT_EQ(p.IsInInputSlot(p.OriginX(2), p.OriginY(2), 2), 0) << "input 2 is never laid out";
    g_bcUI.SetPanel(which, nullptr);
  }
}

// ---- the pages

// A worn object of a character page: what each window does with it.
TEST_F(CopyWindowTest, CharacterPageObjectsByWindow) {
  // The mark is reported even for an item the window would not take: marked kPlain gives 736 or
  // 738, unmarked kPlain gives no line. The copy-rare window words a marked page object as 736,
  // although its grid uses 737.
  struct Case {
    const char* what;
    int panel;
    int id;
    bool processable, marked;
    int held;  // the held item afterwards
    std::string line;
  } cases[] = {
      {"JewelWornJewel", 31, kJewelA, true, false, 0, "text 1073"},
      {"JewelWornMarked", 31, kPlain, false, true, 0, "text 736"},
      {"JewelWornPlain", 31, kPlain, false, false, 0, ""},
      {"RareWornDonor", 36, kJewelA, true, false, kJewelA, ""},
      {"RareWornCopyItem", 36, kRare47708, false, false, kRare47708, ""},
      {"RareWorn49797Ignored", 36, kRare49797, false, false, 0, ""},
      {"RareWornMarked", 36, kJewelA, true, true, 0, "text 736"},
      {"GradeWornProcessable", 42, kJewelA, true, false, 0, "text 778"},
      {"GradeWornMarked", 42, kPlain, false, true, 0, "text 738"},
      {"GradeWornPlain", 42, kPlain, false, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same id returns with other flags in later cases, so each case starts from an empty
    // definition table.
    g_bcVoDefMgr.Clear();
    Item(c.id, {.grade = 100}, c.processable);
    BCEquipment worn;
    worn.m_iDefId = c.id;
    if (c.marked) worn.SetItemValueH(2);
    BCCopyJewelPanel jewel;
    BCCopyRarePanel rare;
    BCCopyItemGradePanel grade;
    CopyItemPanel& p = c.panel == 31   ? static_cast<CopyItemPanel&>(jewel)
                       : c.panel == 36 ? static_cast<CopyItemPanel&>(rare)
                                       : static_cast<CopyItemPanel&>(grade);
    Place(p);
    // The object is offered as slot 4 of source 1, and a taken item has to carry both numbers in
    // its record. The result is 0 exactly when a refusal line is expected. An item that is merely
    // ignored gives 1 with an empty hand.
    const int result = p.OnPageItem(&worn, 4, 1);
    EXPECT_EQ(result, c.line.empty() ? 1 : 0);
    EXPECT_EQ(p.m_heldSlot.iItemId, c.held);
    if (c.held) {
      EXPECT_EQ(p.m_heldSlot.iCell, 4);
      EXPECT_EQ(p.m_heldSlot.bySource, 1);
    }
    const std::vector<std::string> lines = TakeSystemChatLines();
    EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.line);
    g_bcUI.SetPanel(c.panel, nullptr);
  }
}

// ---- the item-use mode and the copy-jewel request

class CopyJewelRequestTest : public CopyWindowTest {
 protected:
  void SetUp() override {
    CopyWindowTest::SetUp();
    Item(kMaterial10);
    Item(kMaterial50);
  }
  // Source jewel grade g0 at cell 10, target grade g1 at cell 11.
  void Fill(BCCopyJewelPanel& p, int material, int g0, int g1, int tie0 = 0, int tie1 = 0) {
    // The jewels are defined on the first call only; later calls change just their grade, which is
    // kept in m_iRequiredLevel. Both get class 2, so a class difference cannot be what refuses a
    // case.
    for (int id : {kJewelA, kJewelB})
      if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Item(id, {.itemClass = 2}, true);
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kJewelA)))->m_iRequiredLevel = g0;
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kJewelB)))->m_iRequiredLevel = g1;
    // The main bag is set up afresh so that cells 3, 10 and 11 can be filled again by the next
    // case. The slot records below name these same cells, and the request is checked against them.
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(material, 3);
    PutAt(kJewelA, 10, {.tieFlag = tie0 ? 1 : 0, .tieValue = tie0});
    PutAt(kJewelB, 11, {.tieFlag = tie1 ? 1 : 0, .tieValue = tie1});
    p.m_mainSlot = {material, 0, 3, 0};
    p.m_inputSlots[0] = {kJewelA, 0, 10, 0};
    p.m_inputSlots[1] = {kJewelB, 0, 11, 0};
  }
  // Presses the action button as the player does.
  static void Press(BCCopyJewelPanel& p) { OnCopyJewelButton(0, 0, p.m_apButtons[1]); }
};

// The fee at nation code 0 is 5000 per grade: 300 x 5000 = 1,500,000, and ten times that,
// 15,000,000, in the item-use mode. Holding exactly the fee is enough, one less is refused with
// the amount in front of text 309. Material 49003 allows a grade difference of 10 and 47707 one of
// 50, and the sign does not matter: 150/100 goes, while 151/100 and 100/151 both give 406.
TEST_F(CopyJewelRequestTest, FeeAndGradeDifferenceTable) {
  struct Case {
    int material, g0, g1, nation;
    int64_t money;
    bool itemUse;
    std::string box;  // "" when sent
  } cases[] = {
      {kMaterial10, 300, 300, 0, 1500000, false, ""},
      {kMaterial10, 300, 300, 0, 1499999, false, "box:1500000text 309"},
      {kMaterial10, 300, 300, 0, 15000000, true, ""},
      {kMaterial10, 300, 300, 0, 14999999, true, "box:15000000text 309"},
      {kMaterial10, 110, 100, 0, 1 << 30, false, ""},
      {kMaterial10, 100, 110, 0, 1 << 30, false, ""},
      {kMaterial10, 111, 100, 0, 1 << 30, false, "box:text 311"},
      {kMaterial50, 150, 100, 0, 1 << 30, false, ""},
      {kMaterial50, 151, 100, 0, 1 << 30, false, "box:text 406"},
      {kMaterial50, 100, 151, 0, 1 << 30, false, "box:text 406"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g0) + "/" + std::to_string(c.g1) + (c.itemUse ? " item use" : ""));
    g_iNationCode = c.nation;
    BCCopyJewelPanel p;
    Place(p, c.itemUse ? COPY_JEWEL_ITEM_USE_ARG : 0);
    Fill(p, c.material, c.g0, c.g1);
    m_me.m_i64Money = c.money;
    // The fake clock does not move between cases, so without this reset the guard would swallow
    // each press that follows a sent one.
    g_bcUI.m_itemRequestThrottles = {};
    Press(p);
    // In the item-use mode the button only asks. The fee and grade checks show their result after
    // the confirmation, so both calls are needed before the request or the refusal can be looked
    // at.
    if (c.itemUse) {
      ASSERT_EQ(TakeBox(), "ask:text 1626") << "the item-use mode asks first";
      OnCopyJewelRemoteConfirm(0, 0, nullptr);
    }
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, 102);
      // Ten words make up the body: id, cell and source of the material, of the source jewel and
      // of the target jewel, then the item-use flag. With 49003 in cell 3 it starts 49003, 3, 0.
      EXPECT_EQ(sent.body,
                WordBytes({uint32_t(c.material), 3, 0, kJewelA, 10, 0, kJewelB, 11, 0, c.itemUse ? 1u : 0u}));
      EXPECT_EQ(p.m_mainSlot.iItemId, 0) << "a send empties the slots";
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(p.m_mainSlot.iItemId, c.material) << "a refusal keeps the slots";
    }
    g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, nullptr);
  }
}

// The mark rule: exactly one marked jewel, or two marks of different kinds.
TEST_F(CopyJewelRequestTest, MarkRule) {
  // Equal marks pass: 5 and 5 send 102 just as two unmarked jewels do. One mark alone gives 1735
  // whichever jewel carries it, and 5 against 6 gives 1737. Fill sets the tie flag only for a
  // value other than 0.
  struct Case {
    int tie0, tie1;
    std::string box;
  } cases[] = {{0, 0, ""}, {5, 0, "box:text 1735"}, {0, 5, "box:text 1735"}, {5, 6, "box:text 1737"}, {5, 5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tie0) + "/" + std::to_string(c.tie1));
    BCCopyJewelPanel p;
    Place(p);
    Fill(p, kMaterial10, 100, 100, c.tie0, c.tie1);
    m_me.m_i64Money = 1 << 30;
    g_bcUI.m_itemRequestThrottles = {};
    Press(p);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    EXPECT_EQ(sent.iMsgId, c.box.empty() ? 102 : -1);
    g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, nullptr);
  }
}

// In the item-use mode of the Kel edition a grade-999 jewel costs
// 999 x 50000 x 10 = 499,500,000; a grade of 5000 passes 2^31 and the fee
// is shown whole, not wrapped to a negative amount.
TEST_F(CopyJewelRequestTest, FeePast32BitsIsComparedAndShownWhole) {
  g_iNationCode = 1;
  BCCopyJewelPanel p;
  Place(p, COPY_JEWEL_ITEM_USE_ARG);
  Fill(p, kMaterial10, 999, 999);
  m_me.m_i64Money = 499499999;
  Press(p);
  ASSERT_EQ(TakeBox(), "ask:text 1626");
  OnCopyJewelRemoteConfirm(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "box:499500000text 309");
  // The confirmation is called again without a new press, so it has to work out the fee from the
  // slots as they are now. 5000 x 50000 x 10 = 2,500,000,000 is above 2,147,483,647 and would wrap
  // to -1,794,967,296 in 32 bits. The grades differ by 5, within the 10 that material 49003
  // allows, so only the money can refuse it.
  Fill(p, kMaterial10, 5000, 4995);
  m_me.m_i64Money = int64_t(2499999999);
  OnCopyJewelRemoteConfirm(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "box:2500000000text 309");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // Exactly the fee is enough here too. Only the last word of the body is compared, which starts
  // at byte 36 after nine words of four bytes.
  m_me.m_i64Money = int64_t(2500000000);
  OnCopyJewelRemoteConfirm(0, 0, nullptr);
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, 102);
  EXPECT_EQ(sent.body.substr(36), WordBytes({1}));
}

// A second press within 1000 ms sends nothing; after it, the next goes.
TEST_F(CopyJewelRequestTest, ResendGuardOf1000Ms) {
  BCCopyJewelPanel p;
  Place(p);
  m_me.m_i64Money = 1 << 30;
  Fill(p, kMaterial10, 100, 100);
  Press(p);
  EXPECT_EQ(TakeSent().iMsgId, 102);
  // The send emptied the slots, so they are filled again; otherwise the second press could fail
  // for want of items and prove nothing about the guard.
  Fill(p, kMaterial10, 100, 100);
  // These times count from a first press at clock 100000. A gap of exactly 1000 is still refused,
  // without any box, and 1001 is the first that goes through.
  PlatSetFakeClock(100000 + 1000);
  Press(p);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(p.m_mainSlot.iItemId, kMaterial10) << "a guarded press keeps the slots";
  PlatSetFakeClock(100000 + 1001);
  Press(p);
  EXPECT_EQ(TakeSent().iMsgId, 102);
}

// The item-use mode is kept from the opening: a later plain opening ends it.
TEST_F(CopyJewelRequestTest, ItemUseModeFollowsTheOpening) {
  // Each opening sets the mode from its argument. If the flag outlived Close, the press at the end
  // would ask 1626 and send nothing, and the fee would be ten times as high.
  BCCopyJewelPanel p;
  Place(p, COPY_JEWEL_ITEM_USE_ARG);
  EXPECT_EQ(p.IsRemoteMode(), 1);
  p.Close();
  p.OpenWith(21);
  EXPECT_EQ(p.IsRemoteMode(), 0);
  m_me.m_i64Money = 1 << 30;
  Fill(p, kMaterial10, 100, 100);
  Press(p);
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(TakeSent().iMsgId, 102) << "no question outside the item-use mode";
}

// ---- the copy-rare and copy-grade requests

TEST_F(CopyWindowTest, CopyRareEdgeCases) {
  // With 49797 each grade may be at most 350, whichever slot it is in, and the gap is free: 350
  // with 10 goes, 351 gives 1740. The fee is again 5000 per grade, 100 x 5000 = 500,000. Two
  // type-1000 items pass with 47815 even 100 grades apart but give 1642 with 49598, and a single
  // one gives 1641. With 47708 a gap of 51 gives 406.
  struct Case {
    const char* what;
    int copy, g0, g1;
    int kind0, kind1;  // 1000 for type-1000 items
    int64_t money;
    std::string box;
  } cases[] = {
      {"49797Low", kRare49797, 350, 10, 0, 0, 1 << 30, ""},
      {"49797DonorHigh", kRare49797, 351, 10, 0, 0, 1 << 30, "box:text 1740"},
      {"49797RecipientHigh", kRare49797, 10, 351, 0, 0, 1 << 30, "box:text 1740"},
      {"Cost", kRare47708, 100, 100, 0, 0, 500000, ""},
      {"CostShort", kRare47708, 100, 100, 0, 0, 499999, "box:500000text 309"},
      {"47815Type1000Wide", kRare47815, 200, 100, 1000, 1000, 1 << 30, ""},
      {"49598Type1000", kRare49598, 100, 100, 1000, 1000, 1 << 30, "box:text 1642"},
      {"OneType1000", kRare47708, 100, 100, 1000, 0, 1 << 30, "box:text 1641"},
      {"47708Far", kRare47708, 151, 100, 0, 0, 1 << 30, "box:text 406"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_bcVoDefMgr.Clear();
    Item(c.copy);
    // Despite the constants' names, these two ids are of type 1000 only where the case says so. In
    // the other cases they are processable donors of kind 0, and premium is set together with the
    // type.
    Item(kType1000, {.grade = c.g0, .itemClass = 2, .premium = c.kind0 == 1000}, c.kind0 != 1000, c.kind0);
    Item(kType1000B, {.grade = c.g1, .itemClass = 2, .premium = c.kind1 == 1000}, c.kind1 != 1000, c.kind1);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.copy, 2);
    PutAt(kType1000, 3);
    PutAt(kType1000B, 4);
    BCCopyRarePanel p;
    Place(p);
    // The slots are filled through real right clicks, so a case also proves that the window
    // accepts these items: the copy item goes to the main slot, the next to input 0 and, with Alt
    // held, the last to input 1.
    p.OnRButtonUp(CellX(2), CellY(2));
    p.OnRButtonUp(CellX(3), CellY(3));
    HoldAlt(true);
    p.OnRButtonUp(CellX(4), CellY(4));
    HoldAlt(false);
    ASSERT_EQ(p.m_mainSlot.iItemId, c.copy);
    ASSERT_EQ(p.m_inputSlots[0].iItemId, kType1000);
    ASSERT_EQ(p.m_inputSlots[1].iItemId, kType1000B);
    m_me.m_i64Money = c.money;
    g_bcUI.m_itemRequestThrottles = {};
    OnCopyRareButton(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, 126);
      EXPECT_EQ(sent.body, WordBytes({uint32_t(c.copy), 2, 0, kType1000, 3, 0, kType1000B, 4, 0, 0}));
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
    }
    g_bcUI.SetPanel(COPY_RARE_PANEL_ID, nullptr);
  }
}

// With 49110 a gap of 5 goes and one of 19 gives 311, while a donor of 400 gives 492. 47835 allows
// a gap of 50. 49109 instead wants a donor of at least 400: 399 gives 493, and a recipient of 1500
// does not matter. The fee is 1000 per grade, 300 x 1000 = 300,000.
TEST_F(CopyWindowTest, CopyItemGradeEdgeCases) {
  struct Case {
    const char* what;
    int copy, g0, g1, nation, gradeByte;
    int64_t money;
    std::string box;
    // Kept apart from the box text because an empty box does not always mean a request went out:
    // in 49110To400Korean, 390 onto 400 neither sends nor shows anything.
    bool sent;
  } cases[] = {
      {"49110Near", kGrade49110, 395, 390, 0, 3, 1 << 30, "", true},
      {"49110Far", kGrade49110, 399, 380, 0, 3, 1 << 30, "box:text 311", false},
      {"49110To400Korean", kGrade49110, 390, 400, 0, 3, 1 << 30, "", false},
      {"49110High", kGrade49110, 400, 390, 0, 3, 1 << 30, "box:text 492", false},
      {"47835Wide", kGrade47835, 350, 300, 0, 3, 1 << 30, "", true},
      {"49109High", kGrade49109, 400, 1500, 0, 3, 1 << 30, "", true},
      {"49109Low", kGrade49109, 399, 1500, 0, 3, 1 << 30, "box:text 493", false},
      {"Cost300", kGrade49110, 300, 300, 0, 3, 300000, "", true},
      {"Cost300Short", kGrade49110, 300, 300, 0, 3, 299999, "box:300000text 309", false},
      {"GradeByte0", kGrade49110, 300, 300, 0, 0, 1 << 30, "box:text 487", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    g_bcVoDefMgr.Clear();
    Item(c.copy);
    Item(kJewelA, {.grade = c.g0, .itemClass = 2}, true);
    Item(kJewelB, {.grade = c.g1, .itemClass = 2}, true);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.copy, 2);
    PutAt(kJewelA, 3, {.levelByte = c.gradeByte});
    PutAt(kJewelB, 4);
    BCCopyItemGradePanel p;
    Place(p);
    p.OnRButtonUp(CellX(2), CellY(2));
    p.OnRButtonUp(CellX(3), CellY(3));
    HoldAlt(true);
    p.OnRButtonUp(CellX(4), CellY(4));
    HoldAlt(false);
    m_me.m_i64Money = c.money;
    g_bcUI.m_itemRequestThrottles = {};
    // The grade byte is read before the guard: a press just after a send
    // still shows 487.
    if (c.gradeByte == 0) g_bcUI.m_itemRequestThrottles.copyItemGrade.MarkSent(timeGetTime());
    OnCopyItemGradeButton(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    EXPECT_EQ(sent.iMsgId, c.sent ? 146 : -1);
    if (c.sent) {
      EXPECT_EQ(sent.body, WordBytes({uint32_t(c.copy), 2, 0, kJewelA, 3, 0, kJewelB, 4, 0, 0}));
    }
    g_bcUI.SetPanel(COPY_ITEM_GRADE_PANEL_ID, nullptr);
  }
}

// ---- the answer

TEST_F(CopyWindowTest, AnswerCodesShowTheirTextAndEmptyTheSlotsButNotTheHand) {
  // The grid of cases runs every code in each of the three windows, which share one result,
  // g_itemCopyResult. The held item is given a value of its own so that emptying the slots can be
  // told from emptying the hand.
  struct Case {
    int code, text;
  } cases[] = {{0, 153}, {1, 154}, {2, 54}, {3, 12}, {9, 55}};
  for (int which : {31, 36, 42}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(which) + " code " + std::to_string(c.code));
      BCCopyJewelPanel jewel;
      BCCopyRarePanel rare;
      BCCopyItemGradePanel grade;
      CopyItemPanel& p = which == 31   ? static_cast<CopyItemPanel&>(jewel)
                         : which == 36 ? static_cast<CopyItemPanel&>(rare)
                                       : static_cast<CopyItemPanel&>(grade);
      Place(p);
      p.m_mainSlot = {kMaterial10, 0, 1, 0};
      p.m_inputSlots[0] = {kJewelA, 0, 2, 0};
      p.m_inputSlots[1] = {kJewelB, 0, 3, 0};
      p.m_heldSlot = {kPlain, 0, 4, 0};
      // The answer has to be set after Place, because opening a window drops a waiting one. Poll
      // then shows it and puts the result back to PANEL_RESULT_NONE.
      Answer(c.code);
      p.Poll();
      EXPECT_EQ(TakeBox(), BoxOf(c.text));
      const std::vector<std::string> lines = TakeSystemChatLines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], Line(c.text));
      EXPECT_EQ(p.m_mainSlot.iItemId, 0);
      EXPECT_EQ(p.m_inputSlots[0].iItemId, 0);
      EXPECT_EQ(p.m_inputSlots[1].iItemId, 0);
      EXPECT_EQ(p.m_heldSlot.iItemId, kPlain);
      EXPECT_EQ(g_itemCopyResult.iValue, PANEL_RESULT_NONE);
      p.Poll();
      EXPECT_EQ(TakeBox(), "") << "an answer is shown once";
      g_bcUI.SetPanel(which, nullptr);
    }
  }
}

// An answer that came while the window was hidden is dropped by the
// opening.
TEST_F(CopyWindowTest, OpeningDropsAPendingAnswer) {
  // Poll on a closed window neither shows nor consumes the result, so it is OpenWith that must
  // clear it. Otherwise the reopened window would show text 153 for a request of its earlier use
  // and empty slots the player had just filled.
  BCCopyRarePanel p;
  Place(p);
  p.Close();
  Answer(0);
  p.Poll();
  EXPECT_EQ(g_itemCopyResult.iValue, 0) << "a hidden window leaves the answer";
  p.OpenWith(0);
  p.Poll();
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(g_itemCopyResult.iValue, PANEL_RESULT_NONE);
}

// ---- records read where their source names them

struct ShownItem {
  int defId = 0, grade = 0;
  BCVoObject* object = nullptr;
};
std::vector<ShownItem> g_shown;
// Takes the place of the tooltip's drawing and keeps only what the tests compare: definition id,
// grade and object. A null definition is recorded as id 0. The parameters must match pfnShowItem,
// so the unused ones stay unnamed.
void RecordItem(int, int, BCVoObjectDef* def, int, int, BCVoObject* item, int, int, int, const uint8_t*, int, int,
                int grade, int, int, int, int, int) {
  g_shown.push_back({def ? def->m_iDefId : 0, grade, item});
}

// Adds live worn objects to the window tests, so that a record with source 1 has a real object
// behind it, and records what a tooltip would show.
class CopyRecordSourceTest : public CopyWindowTest {
 protected:
  void SetUp() override {
    CopyWindowTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    m_saved = g_gridTooltipSinks;
    g_gridTooltipSinks.pfnShowItem = RecordItem;
    g_shown.clear();
  }
  void TearDown() override {
    g_gridTooltipSinks = m_saved;
    // The equipment handles are cleared before the manager clears its objects, so none is left
    // naming an object that is gone. The base teardown runs last.
    for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) m_me.m_hEquip[i].Set(nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    CopyWindowTest::TearDown();
  }
  // A worn item in an equipment slot of the player.
  BCEquipment* Wear(int slot, int id, int optionByte) {
    // The definition must exist already. The new object is registered in g_bcInstMgr, which
    // TearDown clears, so callers must not delete it. An option byte of 0 leaves the options
    // unset, which makes an item that the overwrite question passes over.
    auto* item = new BCEquipment(static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id))));
    item->m_iDefId = id;
    if (optionByte) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      options[0] = uint8_t(optionByte);
      item->SetOptions(options);
    }
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    m_me.m_hEquip[slot].Set(item);
    return item;
  }
  GridTooltipSinks m_saved{};
};

// The overwrite question of the rare copy reads a recipient taken from the
// character page at its worn object, not the main bag's cell of that index.
TEST_F(CopyRecordSourceTest, RareRecipientFromThePageIsAskedAboutByItsOwnOptions) {
  Item(kRare47708);
  Item(kJewelA, {.grade = 100, .itemClass = 2}, true);
  Item(kJewelB, {.grade = 100, .itemClass = 2}, true);
  Item(kPlain, {.grade = 100});
  PutAt(kRare47708, 2);
  PutAt(kJewelA, 3);
  // The main bag's cell 4 holds an item with options: it must not decide.
  PutAt(kPlain, 4, {.optionByte = 5});
  m_me.m_i64Money = 1 << 30;
  struct Case {
    int wornOption;
    std::string box;
    int sent;
  } cases[] = {{3, "ask:text 1292", -1}, {0, "", 126}};
  // Main bag cell 4 and equipment slot 4 share the index on purpose. With worn option 3 the
  // question 1292 comes and nothing is sent; with 0 the request 126 goes at once, although the
  // bag's cell 4 carries option 5. Reading by index alone would ask in both cases. The second Wear
  // replaces the object in the slot.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wornOption);
    Wear(4, kJewelB, c.wornOption);
    BCCopyRarePanel p;
    Place(p);
    p.m_mainSlot = {kRare47708, 0, 2, 0};
    p.m_inputSlots[0] = {kJewelA, 0, 3, 0};
    p.m_inputSlots[1] = {kJewelB, 0, 4, 1};
    g_bcUI.m_itemRequestThrottles = {};
    OnCopyRareButton(0, 0, nullptr);
    EXPECT_EQ(TakeBox(), c.box);
    EXPECT_EQ(TakeSent().iMsgId, c.sent);
    g_bcUI.SetPanel(COPY_RARE_PANEL_ID, nullptr);
  }
}

// The main slot's description is the item its record names: a material
// from the second bag shows the second bag's cell, a copy item from the
// page the worn object, one from the main bag the main bag's cell.
TEST_F(CopyRecordSourceTest, MainSlotTooltipReadsTheRecordsSource) {
  Item(kMaterial10);
  Item(kRare47708);
  Item(kPlain);
  PutAt(kPlain, 6);                                                                   // main bag cell 6: another item
  PutAt(kMaterial10, 6, {.levelByte = 7}, true);                                      // second bag cell 6: the material
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kRare47708))->m_byInventory = 1;  // describable
  BCEquipment* worn = Wear(6, kRare47708, 0);
  BCCopyJewelPanel jewel;
  Place(jewel);
  // The right click makes the window itself write source 3 into the record. The tooltip must then
  // show 49003 with level byte 7 from the second bag; the main bag's cell 6 would give kPlain with
  // no level byte.
  jewel.OnRButtonUp(BagX(6), BagY(6));
  ASSERT_EQ(jewel.m_mainSlot.bySource, 3);
  // DrawTooltip takes no position and works from the global mouse position, so that is moved onto
  // the main slot first.
  g_wMouseX = uint16_t(MainX(jewel));
  g_wMouseY = uint16_t(MainY(jewel));
  jewel.DrawTooltip();
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].defId, kMaterial10);
  EXPECT_EQ(g_shown[0].grade, 7);
  g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, nullptr);

  g_shown.clear();
  BCCopyRarePanel rare;
  Place(rare);
  rare.m_mainSlot = {kRare47708, 0, 6, 1};
  g_wMouseX = uint16_t(MainX(rare));
  g_wMouseY = uint16_t(MainY(rare));
  rare.DrawTooltip();
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].defId, kRare47708);
  // Comparing the object pointer, and not just the id, proves that the description was read from
  // the worn item in slot 6.
  EXPECT_EQ(g_shown[0].object, worn);

  // The grade window's copy slot has no description.
  g_shown.clear();
  BCCopyItemGradePanel grade;
  Place(grade);
  // The record names an item that really lies in main bag cell 6, so an empty result cannot come
  // from a missing item.
  grade.m_mainSlot = {kPlain, 0, 6, 0};
  g_wMouseX = uint16_t(MainX(grade));
  g_wMouseY = uint16_t(MainY(grade));
  grade.DrawTooltip();
  EXPECT_TRUE(g_shown.empty());
}
// The crafting NPC's lines: actions 21, 27 and 34 open the three windows
// (the jewel window outside its item-use mode).
TEST_F(CopyWindowTest, NpcActionsOpenTheThreeWindows) {
  struct Case {
    int action, panel;
  } cases[] = {{21, COPY_JEWEL_PANEL_ID}, {27, COPY_RARE_PANEL_ID}, {34, COPY_ITEM_GRADE_PANEL_ID}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    BCCopyJewelPanel jewel;
    BCCopyRarePanel rare;
    BCCopyItemGradePanel grade;
    CopyItemPanel& p = c.panel == COPY_JEWEL_PANEL_ID  ? static_cast<CopyItemPanel&>(jewel)
                       : c.panel == COPY_RARE_PANEL_ID ? static_cast<CopyItemPanel&>(rare)
                                                       : static_cast<CopyItemPanel&>(grade);
    // Place is not used here because it would open the window itself; being visible afterwards has
    // to be the work of the NPC action.
    p.m_iLeft = kLeft;
    p.m_iTop = kTop;
    p.Layout(0);
    g_bcUI.SetPanel(c.panel, &p);
    // The mode is switched on beforehand, so finding it off later proves that the opening reset it
    // and not merely that it was never set.
    jewel.m_bItemUseMode = 1;
    ASSERT_NE(g_NpcActionTable[c.action], nullptr);
    g_NpcActionTable[c.action](7, 0, nullptr);
    EXPECT_EQ(p.m_bVisible, 1);
    if (c.panel == COPY_JEWEL_PANEL_ID) {
      EXPECT_EQ(jewel.IsRemoteMode(), 0) << "the NPC's opening is not the item use";
    }
    g_bcUI.SetPanel(c.panel, nullptr);
  }
}
// ---- the item merge window (17), on the same pick and placement

constexpr int kMergeMaterial1 = 48089, kMergeMaterial3 = 49099, kSwordKind1 = 40200, kShieldKind2 = 40201;

class MergeItemTest : public CopyWindowTest {
 protected:
  // The sword has merge kind 1, which the window takes, and the shield kind 2, which it does not.
  // The money is far above the sword's fee of 5000, so no test here is refused for its cost.
  void SetUp() override {
    CopyWindowTest::SetUp();
    Item(kMergeMaterial1);
    Item(kMergeMaterial3);
    Item(kSwordKind1, {.grade = 100, .equipKind = 1, .fee = 5000});
    Item(kShieldKind2, {.grade = 100, .equipKind = 2});
    m_me.m_i64Money = 1 << 30;
  }
};

TEST_F(MergeItemTest, GridsMarksAndTheAltRule) {
  PutAt(kSwordKind1, 4);
  PutAt(kMergeMaterial1, 5, {.tieValue = 3});  // marked in the main bag
  PutAt(kMergeMaterial3, 6);
  PutAt(kShieldKind2, 7);
  PutAt(kMergeMaterial1, 2, {.tieValue = 3}, true);  // marked in the second bag
  BCMergeItemPanel p;
  Place(p);
  EXPECT_EQ(p.OnRButtonUp(CellX(4), CellY(4)), 1);
  EXPECT_EQ(p.m_inputSlots[0].iItemId, kSwordKind1);
  HoldAlt(true);
  EXPECT_EQ(p.OnRButtonUp(CellX(4), CellY(4)), 1);
  HoldAlt(false);
  EXPECT_EQ(p.m_inputSlots[1].iItemId, kSwordKind1);
  EXPECT_EQ(p.m_inputSlots[0].iItemId, 0) << "the item moves";
  // Material 49099 goes to the main slot without Alt. The shield's click afterwards returns 1 but
  // changes nothing, which shows that an item of the wrong kind is ignored silently and not
  // refused.
  EXPECT_EQ(p.OnRButtonUp(CellX(6), CellY(6)), 1);
  EXPECT_EQ(p.m_mainSlot.iItemId, kMergeMaterial3);
  EXPECT_EQ(p.OnRButtonUp(CellX(7), CellY(7)), 1);
  EXPECT_EQ(p.m_inputSlots[0].iItemId, 0) << "merge kind 2 is not taken";
  EXPECT_TRUE(TakeSystemChatLines().empty());
  // A marked material in the main bag gives 740 by either button; from the
  // second bag it is taken.
  EXPECT_EQ(p.OnRButtonUp(CellX(5), CellY(5)), 0);
  EXPECT_EQ(p.OnLButtonUp(CellX(5), CellY(5)), 0);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 740", "text 740"}));
  EXPECT_EQ(p.m_mainSlot.iItemId, kMergeMaterial3);
  EXPECT_EQ(p.OnRButtonUp(BagX(2), BagY(2)), 1);
  EXPECT_EQ(p.m_mainSlot.iItemId, kMergeMaterial1);
  EXPECT_EQ(p.m_mainSlot.bySource, 3);
  // The left pick and drop: an item never onto the main slot.
  p.OnLButtonUp(CellX(4), CellY(4));
  // The held sword must not replace the material and stays in the hand. Dropping it on input 0
  // then moves it there from input 1, where the Alt click had put it, by the same rule of one slot
  // per item.
  p.OnLButtonUp(MainX(p), MainY(p));
  EXPECT_EQ(p.m_mainSlot.iItemId, kMergeMaterial1);
  EXPECT_EQ(p.m_heldSlot.iItemId, kSwordKind1);
  p.OnLButtonUp(InX(p, 0), InY(p, 0));
  EXPECT_EQ(p.m_inputSlots[0].iItemId, kSwordKind1);
  EXPECT_EQ(p.m_inputSlots[1].iItemId, 0);
}

TEST_F(MergeItemTest, AnswerByCodeAndValueAlwaysEmptiesTheSlots) {
  // The value counts only for code 1: 0, 1 and 2 give 154, 887 and 886, while 3 has no text. Even
  // then Poll must empty the slots and consume the answer. Code 0 gives 153 although its value is
  // 5.
  struct Case {
    int code, value, text;  // 0: no text
  } cases[] = {{0, 5, 153}, {1, 0, 154}, {1, 1, 887}, {1, 2, 886}, {1, 3, 0},
               {2, 0, 54},  {3, 0, 12},  {4, 0, 393}, {9, 0, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.value));
    EXPECT_EQ(MergeItemAnswerText(c.code, c.value), c.text);
    BCMergeItemPanel p;
    Place(p);
    p.m_mainSlot = {kMergeMaterial1, 0, 1, 0};
    p.m_inputSlots[0] = {kSwordKind1, 0, 2, 0};
    p.m_inputSlots[1] = {kSwordKind1, 0, 3, 0};
    p.m_heldSlot = {kSwordKind1, 0, 4, 0};
    {
      // The result is written by hand because Answer stores 0 as the value, and these cases need
      // others.
      std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
      g_itemCopyResult.byCode = uint8_t(c.code);
      g_itemCopyResult.iValue = c.value;
    }
    p.Poll();
    EXPECT_EQ(TakeBox(), c.text ? BoxOf(c.text) : "");
    EXPECT_EQ(TakeSystemChatLines(), c.text ? std::vector<std::string>{Line(c.text)} : std::vector<std::string>{});
    EXPECT_EQ(p.m_mainSlot.iItemId, 0);
    EXPECT_EQ(p.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(p.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(p.m_heldSlot.iItemId, kSwordKind1);
    EXPECT_EQ(g_itemCopyResult.iValue, PANEL_RESULT_NONE);
    g_bcUI.SetPanel(MERGE_ITEM_PANEL_ID, nullptr);
  }
}

TEST_F(MergeItemTest, WornItemsAreRefusedNeverTaken) {
  // The sword and the material, which the grid would accept, give 774 when worn. The shield is
  // ignored unless it is marked; then 740 comes even though its kind is never taken. The hand
  // stays empty in every case.
  struct Case {
    int id;
    bool marked;
    std::string line;
  } cases[] = {{kSwordKind1, false, "text 774"},
               {kMergeMaterial1, false, "text 774"},
               {kShieldKind2, true, "text 740"},
               {kShieldKind2, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BCEquipment worn;
    worn.m_iDefId = c.id;
    if (c.marked) worn.SetItemValueH(1);
    BCMergeItemPanel p;
    Place(p);
    EXPECT_EQ(p.OnPageItem(&worn, 3, 1), c.line.empty() ? 1 : 0);
    EXPECT_EQ(p.m_heldSlot.iItemId, 0);
    const std::vector<std::string> lines = TakeSystemChatLines();
    EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.line);
    g_bcUI.SetPanel(MERGE_ITEM_PANEL_ID, nullptr);
  }
}

// The merge button sends 51 with the material and the two items; the
// request leaves the slots to the answer. Items with options ask 775 first
// and its yes sends the same 51.
TEST_F(MergeItemTest, TheButtonSends51AndTheQuestionsYesSendsItToo) {
  PutAt(kSwordKind1, 4);
  // Option byte 3 on the second sword is what brings up the question. Until it is answered with
  // yes, nothing may be sent.
  PutAt(kSwordKind1, 12, {.optionByte = 3});
  PutAt(kMergeMaterial1, 5);
  BCMergeItemPanel p;
  Place(p);
  p.m_mainSlot = {kMergeMaterial1, 0, 5, 0};
  p.m_inputSlots[0] = {kSwordKind1, 0, 4, 0};
  p.m_inputSlots[1] = {kSwordKind1, 0, 12, 0};
  OnMergeItemButton(0, 0, nullptr);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  ASSERT_EQ(TakeBox(), "ask:text 775");
  OnMergeItemOk(0, 0, nullptr);
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, 51);
  EXPECT_EQ(sent.body, WordBytes({kMergeMaterial1, 5, 0, kSwordKind1, 4, 0, kSwordKind1, 12, 0, 0}));
  // This differs from the copy windows, whose slots are already empty once their request is sent.
  // Here the material must still be in place until Poll handles the answer.
  EXPECT_EQ(p.m_mainSlot.iItemId, kMergeMaterial1) << "the answer empties the slots, not the request";
}
}  // namespace

namespace {

// A help window that keeps the pages it is asked to open.
class PageHelpWindow : public BCPanel {
 public:
  void OpenPage(int page) override { m_pages.push_back(page); }
  std::vector<int> m_pages;
};

constexpr int kHelpWindow = 28;

// In the Kel edition the merge window's help button (page 12) and the
// copy-jewel window's (page 13) open their page in the help window and
// bring it to the front, as the other item windows' help buttons do.
TEST(ItemWindowHelpButtonTest, KelHelpButtonsOpenTheirPageAtTheFront) {
  g_iNationCode = 3;
  BCMergeItemPanel merge;
  BCCopyJewelPanel jewel;
  struct Case {
    ItemProcPanel* window;
    int index, page;
  } cases[] = {{&merge, MERGE_ITEM_PANEL_ID, 12}, {&jewel, COPY_JEWEL_PANEL_ID, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PageHelpWindow help;
    g_bcUI.SetPanel(kHelpWindow, &help);
    g_bcUI.SetPanel(c.index, c.window);
    c.window->Layout(0);
    BCButton* button = c.window->m_apButtons[3];
    ASSERT_NE(button, nullptr);
    // The item window is put at the front first, and that is checked, so that the help window in
    // front after the click can only be the button's doing.
    g_bcUI.BringPanelToFront(c.index);
    ASSERT_EQ(g_bcUI.m_aiDepthOrder[0], c.index);
    EXPECT_EQ(button->Click(), 1);
    EXPECT_EQ(help.m_pages, std::vector<int>{c.page});
    EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], kHelpWindow);
    g_bcUI.SetPanel(c.index, nullptr);
    g_bcUI.SetPanel(kHelpWindow, nullptr);
  }
  // This test has no fixture to restore the global edition code, so it is put back here for the
  // tests that run after it.
  g_iNationCode = 0;
}

}  // namespace
