// The alggagi window on the recording device: NPC 18302's kind rule, what
// may be picked and where it may be dropped, the button's request at a
// loopback server byte for byte, and the result mailbox written from a
// second thread.
#include "windows/shop/alggagi_panel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/little_endian.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"

namespace {

// Tests the alggagi panel through its own entry points: mouse releases pick items from the bag and
// drop them on slots, the button callback sends the request, and Poll takes the result. The
// fixture borrows the panel from the UI manager and makes a level 60 unit of kind 14000 whose bag
// the tests load from written records. Tests that look at traffic open a capture connection first,
// and the result test shares a global mailbox and its lock with a second thread.
constexpr int kStone = 48050;     // slot 1
constexpr int kCreature = 44200;  // slot 2
constexpr int kThird = ALGGAGI_THIRD_ITEM;
constexpr int kOther = 40100;

// AlggagiSlotOf counts slots from 1 and answers 0 for an item that fits none, while the panel's
// m_slot array counts from 0, so a stone of slot 1 ends up in m_slot[0]. The pair 48065 and 48066
// pins the upper end of the stone range. Codes 7 and 255 share text 55, which stands for results
// other than 0, 1 and 2.
TEST(AlggagiRules, ResultTextsAndSlots) {
  struct Text {
    int code, text;
  } texts[] = {{0, 52}, {1, 53}, {2, 54}, {7, 55}, {255, 55}};
  for (const Text& t : texts) EXPECT_EQ(AlggagiResultText(t.code), t.text) << t.code;
  struct Slot {
    int id, slot;
  } slots[] = {{48050, 1}, {48065, 1}, {48066, 0}, {44200, 2}, {44318, 2}, {47859, 3}, {40100, 0}};
  for (const Slot& s : slots) EXPECT_EQ(AlggagiSlotOf(s.id), s.slot) << s.id;
}

class AlggagiPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The instance manager, the handle hooks and the equipment pool come up before a bag is
    // loaded, because loading records creates item objects.
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    InitEquipmentPool(16, 16);
    ASSERT_EQ(g_bcDelayedCallList.Init(), 1);
    const int texts[] = {40, 52, 53, 54, 55, 512};
    // Each inserted text reads "text" and its number, which is how the result test recognises the
    // line a code produced.
    InsertNumberedTexts(texts);
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    m_win = dynamic_cast<BCAlggagiPanel*>(g_bcUI.GetPanel(ALGGAGI_PANEL_INDEX));
    ASSERT_NE(m_win, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 14000;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_wLevel = 60;
    m_me.m_iServerId = 0x0A0B0C0D;
    // InitFromDef got no definition, so the unit's data block is created here unless the unit
    // already has one; the bags below live in it.
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    for (int id : {kStone, kCreature, kCreature + 1, kThird, kOther}) Def(id);
    g_bZoneActive = 1;
    // Empties the chat capture so that a test's line count starts at zero.
    TakeSystemChatLines();
  }
  void TearDown() override {
    // The connection goes first, then the window, then the unit holder, and the instance manager
    // and its pool last, so that nothing still open refers to objects already released.
    if (m_conn) m_conn->Close();
    delete m_conn;
    m_win->Close();
    g_bZoneActive = 0;
    g_bcMyUnit.Reset();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    FreeEquipmentPool();
    UIManagerTest::TearDown();
  }
  // Registers a one-cell bag item under its id. Records carry the id in 16 bits, so a new test id
  // has to stay below 65536.
  static void Def(int id) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // A creature of 0 means the item carries none; another value adds the creature part to the
  // record.
  struct Put {
    int cell, id;
    uint32_t creature = 0;
  };
  void Fill(const std::vector<Put>& items) {
    std::vector<BagRecordFixtureEntry> entries;
    for (const Put& p : items) {
      BagRecordFixtureEntry e;
      // The record holds the cell twice: cellPlusOne is one higher than the cell and anchor is the
      // cell itself, so cell 9 is written as 10 and 9.
      e.cellPlusOne = uint8_t(p.cell + 1);
      e.defId = uint16_t(p.id);
      e.anchor = uint16_t(p.cell);
      e.flags = BAG_REC_COUNT;
      e.count = 1;
      if (p.creature) {
        e.flags |= BAG_REC_CREATURE;
        e.creatureDefId = p.creature;
        e.level = 3;
      }
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(
        m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  // Column and row offsets are relative to the window's corner; the 5 pixels move the point off
  // the cell's edge and into it.
  int MainX(int c) { return m_win->X1() + g_uiLayout.grid13.aiColumns[c] + 5; }
  int MainY(int r) { return m_win->Y1() + g_uiLayout.grid13.aiRows[r] + 5; }
  int SlotX(int s) { return (m_win->m_rcSlot[s][0] + m_win->m_rcSlot[s][2]) / 2; }
  int SlotY(int s) { return (m_win->m_rcSlot[s][1] + m_win->m_rcSlot[s][3]) / 2; }
  // Picks the item at bag cell (c, 0) and drops it on slot s (0-2).
  void Move(int c, int s) {
    // Both steps are button releases: the first takes the item onto the cursor, the second offers
    // it to the slot. A refused drop leaves it on the cursor, so a later Move would start with a
    // full cursor.
    m_win->OnLButtonUp(MainX(c), MainY(0));
    m_win->OnLButtonUp(SlotX(s), SlotY(s));
  }
  static bool BoxShown() { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }

  // Owned by the UI manager; the fixture closes it but does not delete it.
  BCAlggagiPanel* m_win = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

TEST_F(AlggagiPanelTest, NpcKemuServesOnlyKind14000) {
  m_me.m_iDefId = 12000;
  m_win->OpenWith(ALGGAGI_KEMU_NPC);
  EXPECT_EQ(m_win->m_bVisible, 0);
  m_win->OpenWith(18303);
  EXPECT_EQ(m_win->m_bVisible, 1) << "other NPCs serve every kind";
  m_win->Close();
  m_me.m_iDefId = 14000;
  m_win->OpenWith(ALGGAGI_KEMU_NPC);
  EXPECT_EQ(m_win->m_bVisible, 1);
}

TEST_F(AlggagiPanelTest, PickingAndDropping) {
  Fill({{0, kStone}, {1, kCreature}, {2, kThird}, {3, kOther}, {4, kCreature + 1, 10001}});
  m_win->OpenWith(ALGGAGI_KEMU_NPC);
  ASSERT_EQ(m_win->m_bVisible, 1);
  // Item 47859 dropped on slot 1 stays on the cursor.
  Move(2, 0);
  EXPECT_EQ(m_win->m_slot[0].iItemId, 0);
  EXPECT_EQ(m_win->m_picked.iItemId, kThird);
  // The item is still on the cursor after the refusal, so one release on the third slot is enough.
  // iCell then still names bag cell 2, where it came from.
  m_win->OnLButtonUp(SlotX(2), SlotY(2));
  EXPECT_EQ(m_win->m_slot[2].iItemId, kThird);
  EXPECT_EQ(m_win->m_slot[2].iCell, 2);
  EXPECT_EQ(m_win->m_picked.iItemId, 0);
  // Items of other kinds and creature items that carry a creature are not picked.
  m_win->OnLButtonUp(MainX(3), MainY(0));
  EXPECT_EQ(m_win->m_picked.iItemId, 0);
  m_win->OnLButtonUp(MainX(4), MainY(0));
  EXPECT_EQ(m_win->m_picked.iItemId, 0);
  Move(0, 0);
  Move(1, 1);
  EXPECT_EQ(m_win->m_slot[0].iItemId, kStone);
  EXPECT_EQ(m_win->m_slot[1].iItemId, kCreature);
  EXPECT_EQ(m_win->m_slot[1].iCell, 1);
  EXPECT_EQ(m_win->m_slot[1].bySource, ITEM_SLOT_SOURCE_BAG);
}

TEST_F(AlggagiPanelTest, TheButtonSendsMessage37OnlyWithSlotsOneAndTwo) {
  // The creature sits in cell 9, column 1 of the second row with eight cells to a row, so its cell
  // number in the request cannot be mistaken for a zero or a slot number.
  Fill({{0, kStone}, {9, kCreature}, {2, kThird}});
  m_conn = new GameConnCapture;
  ASSERT_EQ(m_conn->Open(), 1);
  m_win->OpenWith(ALGGAGI_KEMU_NPC);
  Move(0, 0);
  OnAlggagiButton(0, 0, nullptr);
  EXPECT_EQ(m_conn->Next(100).iMsgId, -1) << "one slot filled sends nothing";
  m_win->OnLButtonUp(MainX(1), MainY(1));
  m_win->OnLButtonUp(SlotX(1), SlotY(1));
  ASSERT_EQ(m_win->m_slot[1].iItemId, kCreature);
  OnAlggagiButton(0, 0, nullptr);
  SentPacket p = m_conn->Next(300);
  EXPECT_EQ(p.iMsgId, 37);
  std::string want;
  // The body is nine 32-bit words, three to a slot, beginning with the item id and its bag cell.
  // The empty third slot is sent as three zeros.
  for (uint32_t v : {uint32_t(kStone), 0u, 0u, uint32_t(kCreature), 9u, 0u, 0u, 0u, 0u}) {
    uint8_t b[4];
    StoreU32(b, v);
    want.append(reinterpret_cast<const char*>(b), 4);
  }
  EXPECT_EQ(p.body, want);
  Move(2, 2);
  OnAlggagiButton(0, 0, nullptr);
  p = m_conn->Next(300);
  EXPECT_EQ(p.iMsgId, 37);
  ASSERT_EQ(p.body.size(), 36u);
  // The third slot's words start at byte 24, after two slots of 12 bytes; its cell follows at byte
  // 28.
  EXPECT_EQ(LoadU32(reinterpret_cast<const uint8_t*>(p.body.data()) + 24), uint32_t(kThird));
  EXPECT_EQ(LoadU32(reinterpret_cast<const uint8_t*>(p.body.data()) + 28), 2u);
}

// The network thread writes the mailbox; Poll shows the text and empties
// the slots but keeps the picked item.
TEST_F(AlggagiPanelTest, ResultsFromASecondThreadShowTheirTexts) {
  Fill({{0, kStone}, {1, kCreature}, {2, kThird}});
  m_win->OpenWith(ALGGAGI_KEMU_NPC);
  // The writer thread locks through this pointer, so it has to exist before the thread starts.
  ASSERT_NE(g_csSohwansuResult, nullptr);
  struct Row {
    uint8_t code;
    const char* text;
  } rows[] = {{0, "text 52"}, {1, "text 53"}, {2, "text 54"}, {7, "text 55"}};
  for (const Row& r : rows) {
    // Poll empties the slots at the end of a row, so they are filled again here from the same bag
    // cells.
    Move(0, 0);
    Move(1, 1);
    m_win->OnLButtonUp(MainX(2), MainY(0));
    ASSERT_EQ(m_win->m_picked.iItemId, kThird);
    // A poll with no result waiting has to leave the slots alone. From the second row on this also
    // shows that the previous result was used up.
    m_win->Poll();
    EXPECT_EQ(m_win->m_slot[0].iItemId, kStone) << "no result yet";
    std::thread writer([&] {
      std::lock_guard<std::recursive_mutex> lock(*g_csSohwansuResult);
      g_sohwansuResult.byCode = r.code;
      // A value other than PANEL_RESULT_NONE marks the mailbox as full; byCode picks the text.
      g_sohwansuResult.iValue = 1;
    });
    // Joining before the poll guarantees that the write is complete, so the outcome does not
    // depend on thread timing.
    writer.join();
    m_win->Poll();
    const std::vector<std::string> lines = TakeSystemChatLines();
    ASSERT_EQ(lines.size(), 1u) << int(r.code);
    EXPECT_EQ(lines[0], r.text);
    EXPECT_TRUE(BoxShown());
    g_bcUI.CloseMsgBox();
    EXPECT_EQ(m_win->m_slot[0].iItemId, 0);
    EXPECT_EQ(m_win->m_slot[1].iItemId, 0);
    EXPECT_EQ(m_win->m_picked.iItemId, kThird);
    EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
    // Clears the cursor; otherwise the next row's first Move would begin with the third item still
    // held.
    m_win->m_picked = {};
  }
}

}  // namespace
