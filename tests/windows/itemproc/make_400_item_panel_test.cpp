// The make-400 window (38) on the null device: the three kinds of item and
// their slots, the right-click quick placement, the marked and creature
// refusals of the main grid, the second grid's materials (source 3), the
// fee at the edge, request 132 and the answer texts that keep the staged
// item.
#include "windows/itemproc/make_400_item_panel.h"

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
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kSword = 40300, kGrade400 = 40301, kNoLink = 40302, kCommon = 47955, kOther = 40400;
constexpr int kMaterial = MAKE_400_MATERIAL_ID;

// Builds the string that InsertNumberedTexts stores for an id, so that expected lines can be
// written as numbers.
std::string T(int id) { return "text " + std::to_string(id); }

class Make400Test : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 462, 464, 465, 768, 1102, 1689};
    InsertNumberedTexts(kTexts);
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    // The second grid is not placed by the window's corner but by this global rectangle, from
    // which BagX and BagY measure.
    g_rcBagGrid = {700, 500, 930, 600};
    g_bcUI.SetPanel(MAKE_400_ITEM_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    // kGrade400 differs from the sword only in its grade and kNoLink only in its missing upgrade
    // link, so each refusal has a single cause. The 49097 material has a grade below 400 and a
    // link as well, so its way into the main slot shows that the id decides.
    Item(kSword, 350, 40310);
    Item(kGrade400, 400, 40310);
    Item(kNoLink, 350, 0);
    Item(kMaterial, 100, 40310);
    Item(kCommon, 0, 0);
    Item(kOther, 0, 0);
    // The mailbox is global, and an answer left in it would be shown by the first Poll of a test.
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    // The global UI keeps a plain pointer to the fixture's panel, which must be gone before the
    // panel is destroyed.
    g_bcUI.SetPanel(MAKE_400_ITEM_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  // Defines an item and then sets the fields Def is not given here. A failed ASSERT leaves only
  // this helper, and the calling SetUp goes on.
  void Item(int id, int grade, int upgrade) {
    Def(id, {.grade = grade});
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    // One cell by one lets the tests put items side by side, as in cells 0, 1 and 2.
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iUpgradeDefId = upgrade;
  }
  // Writes the cell's record and then places the definition in the same cell of the same bag. A
  // mark other than 0 goes into tieFlag, which the main grid refuses with text 768.
  void PutAt(int id, int cell, int mark = 0, bool second = false) {
    Put(id, cell, {.tieFlag = mark}, second);
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Does the work of PutAt with a record that names a creature, which is what brings the refusal
  // with text 1102.
  void PutCreatureItem(int id, int cell) {
    CreatureRecord record{};
    record.creatureDefId = 13001;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    bag.SetCellRecord(id, cell, uint16_t(cell), 1, &record, 0, 0, 0, options, 0, 0, 0, 0);
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cells count along rows of 8, so cell 12 is column 4 of row 1. The 3 pixels move the point from
  // the cell's corner to its inside.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int BagX(int cell) const { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  int BagY(int cell) const { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // Gives the id -1 when the window has sent nothing.
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  BCMake400ItemPanel m_panel;
  GameConnCapture m_conn;
};

TEST_F(Make400Test, RightClickPlacesByKind) {
  struct Case {
    const char* name;
    int id;
    int main, input, held;
  } cases[] = {
      {"49097 into the main slot", kMaterial, kMaterial, 0, 0},
      {"an input item into input slot 0", kSword, 0, kSword, 0},
      {"grade exactly 400", kGrade400, 0, 0, 0},
      {"no upgrade link", kNoLink, 0, 0, 0},
      {"a common material stays staged", kCommon, 0, 0, kCommon},
      {"any other item", kOther, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an emptied bag, so cell 12 holds only its own item.
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.id, 12);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    // The release answers 1 even for an item that is not staged, and no chat line appears, unlike
    // the marked and creature items, which answer 0 with a line.
    EXPECT_EQ(m_panel.OnRButtonUp(CellX(12), CellY(12)), 1);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, c.main);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.input);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.held);
    EXPECT_TRUE(TakeSystemChatLines().empty());
  }
}

TEST_F(Make400Test, MarkedAndCreatureItemsAreRefusedWithTheirLines) {
  PutAt(kSword, 3, 1);
  // kNoLink is ignored without a line when it is an ordinary item, so text 1102 shows that the
  // creature check comes before the check of the kind.
  PutCreatureItem(kNoLink, 4);
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.OnRButtonUp(CellX(3), CellY(3)), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(768)});
  EXPECT_EQ(m_panel.OnLButtonUp(CellX(4), CellY(4)), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(1102)});
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
}

TEST_F(Make400Test, LeftDropsGoOnlyToTheirOwnSlot) {
  PutAt(kMaterial, 0);
  PutAt(kSword, 1);
  PutAt(kCommon, 2);
  PutAt(kCommon, 5, 1, true);  // marked, in the second grid: still taken
  PutAt(kOther, 6, 0, true);
  m_panel.OpenWith(0);
  // The frames are read from the open window, so the drops below follow its layout and not fixed
  // numbers.
  const ItemProcRect main = m_panel.m_rcMainSlot, in0 = m_panel.m_rcInputSlots[0];
  const ItemProcRect extra = m_panel.m_rcExtraSlot;
  // 49097 dropped on input slot 0 stays staged, on the main slot it goes in.
  m_panel.OnLButtonUp(CellX(0), CellY(0));
  m_panel.OnLButtonUp(in0.left + 1, in0.top + 1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  // The right and bottom edges still count as inside the slot. The drops on the extra slot test
  // its left and top edges the same way, then its right and bottom ones.
  m_panel.OnLButtonUp(main.right, main.bottom);
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kMaterial);
  // Where slots 0 and 1 overlap, slot 0 takes it.
  m_panel.OnLButtonUp(CellX(1), CellY(1));
  m_panel.OnLButtonUp(in0.left + 1, in0.top + 1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
  // A material from either grid into the extra slot, with its source.
  m_panel.OnRButtonUp(CellX(2), CellY(2));
  // The right release before this only staged the material, as no quick placement fills the extra
  // slot; it takes a left drop to get there.
  m_panel.OnLButtonUp(extra.left, extra.top);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kCommon);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 0);
  m_panel.OnLButtonUp(BagX(6), BagY(6));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "no material: ignored";
  // The extra slot is already filled from cell 2, and the new drop replaces it. The id is the
  // same, so only cell 5 and source 3 tell the two apart.
  m_panel.OnLButtonUp(BagX(5), BagY(5));
  m_panel.OnLButtonUp(extra.right, extra.bottom);
  EXPECT_EQ(m_panel.m_extraSlot.iCell, 5);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 3);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(Make400Test, FeeEdgeAndRequest132) {
  PutAt(kMaterial, 0);
  PutAt(kSword, 9);
  PutAt(kCommon, 2);
  // One below the fee of 3000000: the first press must give text 12 and send nothing, while the
  // exact amount is enough for the second.
  m_me.m_i64Money = 3000000 - 1;
  m_panel.OpenWith(0);
  m_panel.OnRButtonUp(CellX(0), CellY(0));
  m_panel.OnRButtonUp(CellX(9), CellY(9));
  m_panel.OnRButtonUp(CellX(2), CellY(2));
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left, m_panel.m_rcExtraSlot.top);
  OnMake400ItemButton(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "box:" + T(12));
  EXPECT_EQ(TakeSent().iMsgId, -1);
  m_me.m_i64Money = 3000000;
  // The refused press has kept the slots, so the money is all that had to change.
  OnMake400ItemButton(0, 0, nullptr);
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 132);
  // Main and input slot each give id, cell and source, but the material gives only its id: seven
  // words, with 9 as the sword's cell.
  EXPECT_EQ(sent.body, WordBytes({uint32_t(kMaterial), 0, 0, uint32_t(kSword), 9, 0, uint32_t(kCommon)}));
  // Input slot 1 alone sends nothing.
  m_panel.m_inputSlots[1] = m_panel.m_inputSlots[0];
  m_panel.m_inputSlots[0] = {};
  OnMake400ItemButton(0, 0, nullptr);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
}

TEST_F(Make400Test, AnswerTexts) {
  std::vector<std::pair<int, int>> cases = {{0, 464}, {1, 465}, {2, 54}, {3, 12}, {4, 393}};
  // Codes 0 to 4 have texts of their own. The loop runs through every other value a byte can hold,
  // and all of them must fall back to text 55.
  for (int code = 5; code <= 255; ++code) cases.push_back({code, 55});
  m_panel.OpenWith(0);
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    // The slots are filled anew for each code, because the Poll of the case before emptied all but
    // the held one.
    m_panel.m_heldSlot = {kCommon, 0, 2, 0};
    m_panel.m_mainSlot = {kMaterial, 0, 0, 0};
    m_panel.m_inputSlots[0] = {kSword, 0, 9, 0};
    m_panel.m_extraSlot = {kCommon, 0, 3, 0};
    // The value 1 only marks the answer as pending; the text follows from the code.
    g_itemMakeResult = PanelResult{uint8_t(code), 1, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(text)});
    EXPECT_EQ(TakeBox(), "box:" + T(text));
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCommon) << "the staged item stays";
  }
  // Nothing pending: the slots stay.
  m_panel.m_extraSlot = {kCommon, 0, 3, 0};
  // The last Poll of the loop has taken its answer, so this one finds an empty mailbox and must
  // not touch the slot.
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kCommon);
}
}  // namespace
