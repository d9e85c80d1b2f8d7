// The warehouse window on the recording device: its layout, opening and its
// level rule, the tabs by edition, the pages' level limits, the password
// box and the wait, Close's request, Escape and the keys, and every click
// of the grids and the equipment page checked byte for byte at a loopback
// server.
#include "windows/warehouse/chango_panel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/sound/ds_sound.h"
#include "engine/sound/sound_mgr.h"
#include "engine/sound/volume_options.h"
#include "net/msg_dispatcher.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "platform/audio/audio_device.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/sdl_event_push.h"
#include "support/sound_def_writer.h"
#include "support/sound_fixtures.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "support/wav_writer.h"
#include "ui/button.h"
#include "ui/input_handlers.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/requests/password_action.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/shop_player_unit.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {

LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kSword = 40100;      // 1 x 2, not stackable
constexpr int kArrow = 40200;      // stackable
constexpr int kRod = 40300;        // class 11, the fishing rod
constexpr int kHelmet = 40400;     // worn in slot 3
constexpr int kTwoSlot = 40500;    // a two-slot weapon
constexpr int kBagItem = 40600;    // trade kind 1: may go into the second bag
constexpr int kNotStored = 47843;  // on the warehouse's special list
constexpr int kPage4Key = 47885;

// An item definition whose trade kind a test chooses.
class KindDef : public BCEquipmentDef {
 public:
  KindDef(int id, int tradeKind) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iTradeKind(tradeKind) {}
  int GetTradeKind() override { return m_iTradeKind; }
  int m_iTradeKind;
};

class ChangoPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    const int texts[] = {33,  56,  417, 418, 419, 420, 421, 422, 553, 760,  764,
                         765, 766, 793, 797, 798, 799, 813, 881, 883, 1003, 1125};
    InsertNumberedTexts(texts);
    WriteFile("img/inter/npc_dialog/chango_pwd.tga", WriteTga(300, 120, std::vector<uint32_t>(300 * 120, 0xFF202020u)));
    // The tabs' three frames each, so that a press finds them.
    for (int k = 1; k <= CHANGO_PAGE_TABS; ++k)
      for (int f = 0; f < 3; ++f)
        WriteFile("img/inter/inv/" + std::to_string(k) + "but" + std::to_string(f) + ".tga",
                  WriteTga(20, 20, std::vector<uint32_t>(20 * 20, 0xFF808080u)));
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_win = dynamic_cast<BCChangoPanel*>(g_bcUI.GetPanel(CHANGO_PANEL_INDEX));
    ASSERT_NE(m_win, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShopPlayer(m_me, int32_t(kActor), true));
    g_iServerTick = kTick;
    Def(kSword, 1, 2, 0, 0);
    Def(kArrow, 1, 1, 1, 0);
    Def(kRod, 1, 2, 0, 11);
    Def(kHelmet, 1, 1, 0, 0);
    Def(kTwoSlot, 1, 3, 0, 0)->m_bTwoHanded = 1;
    Def(kBagItem, 1, 1, 0, 0, 1);
    Def(kNotStored, 1, 1, 0, 0);
    Def(kPage4Key, 1, 1, 0, 0);
    for (int bound : {47864, 47869, 47874, 47879}) Def(bound, 1, 1, 0, 0);
    g_iWarehousePwState.store(0);
    g_bGmPowerUser = 0;
    g_bZoneActive = 1;
    g_changoStackMove = {};
    TakeSystemChatLines();
  }
  void TearDown() override {
    if (m_conn) m_conn->Close();
    delete m_conn;
    PlatClearFakeClock();
    g_bZoneActive = 0;
    for (int s = 0; s < UNIT_EQUIP_SLOTS; ++s) m_me.m_hEquip[s].Set(nullptr);
    m_me.SetCompanion(nullptr);
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    if (m_window) DestroyKeyboard();
    // The definitions go with the test, so a later one may use the ids.
    for (int id : s_defIds)
      if (BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id))) g_bcVoDefMgr.RemoveDef(def);
    s_defIds.clear();
    UIManagerTest::TearDown();
  }
  virtual int Nation() const { return 0; }

  static BCEquipmentDef* Def(int id, int w, int h, int stackable, int itemClass, int tradeKind = 0) {
    auto* def = new KindDef(id, tradeKind);
    def->m_iDefId = id;
    def->m_byCellWidth = uint8_t(w);
    def->m_byCellHeight = uint8_t(h);
    def->m_iStackable = stackable;
    def->m_iItemClass = itemClass;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    s_defIds.push_back(id);
    return def;
  }
  inline static std::vector<int> s_defIds;
  // Loads a bag from the record list the server sends: (cell, id, count).
  struct Put {
    int cell, id, count;
  };
  static void Fill(BCInvBag* bag, const std::vector<Put>& items, int hand = 0) {
    std::vector<BagRecordFixtureEntry> entries;
    for (const Put& p : items) {
      BagRecordFixtureEntry e;
      e.cellPlusOne = uint8_t(p.cell + 1);
      e.flags = BAG_REC_COUNT;
      e.defId = uint16_t(p.id);
      e.anchor = uint16_t(p.cell);
      e.count = p.count;
      entries.push_back(e);
    }
    if (hand) {
      BagRecordFixtureEntry e;
      e.flags = 1;
      e.defId = uint16_t(hand);
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  static void Empty(BCInvBag* bag, int rows = INV_BAG_ROWS_MAIN) {
    ASSERT_EQ(bag->Init(INV_BAG_COLUMNS, rows), 1);
    bag->m_wHandDefId = 0;
  }
  BCInvBag* Main() { return &m_me.m_unitPD->m_mainBag; }
  BCInvBag* Second() { return &m_me.m_unitPD->m_bag2; }
  BCInvBag* Page(int p) { return m_me.m_unitPD->m_chango.GetPage(uint32_t(p)); }
  void Protect(uint32_t time, int unlocked) {
    m_me.m_playerBlock.record.dwP = time;
    m_me.m_bByteASet = unlocked;
  }
  void Connect() {
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  // The next unit command's body, or "" when none came within a short wait.
  std::string NextBody(int timeoutMs = 300) {
    const SentPacket p = m_conn->Next(timeoutMs);
    if (p.iMsgId == -1) return "";
    EXPECT_EQ(p.iMsgId, 201);
    return p.body;
  }
  void Open() {
    m_win->OpenWith(100);
    ASSERT_EQ(m_win->m_bVisible, 1);
  }
  // Screen points of cells.
  int MainX(int c) { return m_win->X1() + g_uiLayout.grid13.aiColumns[c] + 5; }
  int MainY(int r) { return m_win->Y1() + g_uiLayout.grid13.aiRows[r] + 5; }
  int PageX(int c) { return m_win->X3() + g_uiLayout.grid71.aiColumns[c] + 5; }
  int PageY(int r) { return m_win->Y3() + g_uiLayout.grid71.aiRows[r] + 5; }
  int BagX(int c) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[c] + 5; }
  int BagY(int r) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[r] + 5; }
  static std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    return UnitCmdBody(kTick, code, kActor, p1, p2, p3);
  }
  void Wear(int slot, int id) {
    auto* item = new BCEquipment;
    item->m_pDef = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    item->m_iDefId = id;
    ASSERT_NE(g_bcInstMgr.Add(item), 0);
    m_me.m_hEquip[slot].Set(item);
    ASSERT_EQ(m_me.GetEquip(slot), item);
  }

  static bool BoxShown() { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }
  static std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }

  // Alt and the other keys through the real keyboard's polled state.
  static void Key(uint8_t dik, bool down) {
    PushKey(PlatScancodeFromDik(dik), 0, down);
    PollKeyboard();
  }

  // A horse carrier (kind 12100) in the world, owned by the instance table.
  static BCVoUnit* AddHorse() {
    auto* horse = new BCVoUnit;
    horse->InitFromDef(nullptr);
    horse->m_iDefId = 12100;
    horse->m_bInWorld = 1;
    if (g_bcInstMgr.Add(horse)) return horse;
    delete horse;
    return nullptr;
  }

  BCChangoPanel* m_win = nullptr;
  HWND m_window = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

class ChangoPanelKelTest : public ChangoPanelTest {
 protected:
  int Nation() const override { return 3; }
};

TEST_F(ChangoPanelTest, StandsOverTheScreenWithItsThreeAreas) {
  EXPECT_EQ(m_win->m_iLeft, 0);
  EXPECT_EQ(m_win->m_iTop, 0);
  EXPECT_EQ(m_win->X1(), 1024 - 496);
  EXPECT_EQ(m_win->X2(), 1024 - 264);
  EXPECT_EQ(m_win->X3(), 0);
  EXPECT_EQ(m_win->m_rcInvGrid[0], m_win->X1() + 6);
  EXPECT_EQ(m_win->m_rcInvGrid[3], m_win->Y1() + 475);
  EXPECT_EQ(m_win->m_rcChangoGrid[0], 4);
  EXPECT_EQ(m_win->m_rcChangoGrid[1], 52);
  EXPECT_EQ(m_win->m_rcChangoGrid[2], 214);
  EXPECT_EQ(m_win->m_rcChangoGrid[3], 570);
  struct Row {
    int id, x, y;
  } rows[] = {{0, m_win->X2() + 237, 26}, {1, m_win->X2() + 56, 261}, {2, 22, 548}, {3, 208, 21}};
  for (const Row& r : rows) {
    ASSERT_NE(m_win->m_apButtons[r.id], nullptr);
    EXPECT_EQ(m_win->m_apButtons[r.id]->m_iLeft, r.x) << r.id;
    EXPECT_EQ(m_win->m_apButtons[r.id]->m_iTop, r.y) << r.id;
  }
  for (int k = 0; k < CHANGO_PAGE_TABS; ++k) {
    ASSERT_NE(m_win->m_pPageTab[k], nullptr);
    EXPECT_EQ(m_win->m_pPageTab[k]->m_iLeft, 13 + 23 * k);
    EXPECT_EQ(m_win->m_pPageTab[k]->m_iTop, 45);
    EXPECT_EQ(m_win->m_pPageTab[k]->m_iLArg1, k);
  }
  EXPECT_EQ(m_win->m_bVisible, 0);
}

TEST_F(ChangoPanelKelTest, KelControlsAndTabs) {
  struct Row {
    int id, dx, dy, area;
  } rows[] = {{0, 219, 5, 2}, {1, 35, 234, 2}, {2, 32, 534, 3}, {3, 194, 5, 3}};
  for (const Row& r : rows) {
    const int x = (r.area == 2 ? m_win->X2() : m_win->X3()) + r.dx;
    EXPECT_EQ(m_win->m_apButtons[r.id]->m_iLeft, x) << r.id;
  }
  EXPECT_EQ(m_win->m_pPageTab[2]->m_iLeft, 4 + 46);
  EXPECT_EQ(m_win->m_pPageTab[2]->m_iTop, 32);
}

// The Kel edition's page: columns from 5, rows from 52, 26 apart; the
// hit rectangle is the other editions', so no strip is dead on the right.
TEST_F(ChangoPanelKelTest, KelPageCells) {
  Open();
  struct Case {
    int dx, dy, result, column, row;
  } cases[] = {{5, 52, 1, 0, 0},    {4, 60, 0, -1, 0},   {212, 60, 1, 7, 0},
               {213, 60, 0, -1, 0}, {31, 519, 1, 1, 17}, {31, 520, 0, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    int column = 99, row = 99;
    EXPECT_EQ(m_win->GetChangoCellAt(m_win->X3() + c.dx, m_win->Y3() + c.dy, &column, &row), c.result);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  EXPECT_EQ(m_win->IsInChangoGrid(m_win->X3() + 214, m_win->Y3() + 570), 1);
  EXPECT_EQ(m_win->IsInChangoGrid(m_win->X3() + 215, m_win->Y3() + 570), 0);
}

TEST_F(ChangoPanelTest, LevelNineGetsTheMessageAndLevelTenOpensOnPageZero) {
  m_me.m_wLevel = 9;
  m_win->OpenWith(100);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 33 10text 56");
  g_bcUI.CloseMsgBox();
  m_me.m_wLevel = 10;
  m_win->m_iPage = 5;
  m_win->OpenWith(100);
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(m_win->m_iPage, 0);
  for (int k = 0; k < CHANGO_PAGE_TABS; ++k) EXPECT_EQ(m_win->m_pPageTab[k]->GetCheck(), k == 0) << k;
}

// Tabs 0 to 2 always; 3 to 8 by edition, 4 and 5 in nations 0, 2 and 4
// only when an upper page holds an item.
TEST_F(ChangoPanelTest, TabsByEdition) {
  struct Case {
    int nation;
    bool upperItem;
    int lastTab;
  } cases[] = {{0, false, 3}, {0, true, 5},  {1, false, 5}, {1, true, 5}, {2, false, 3},
               {2, true, 5},  {3, false, 8}, {4, false, 3}, {4, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " item " << c.upperItem);
    g_iNationCode = c.nation;
    Empty(Page(7));
    if (c.upperItem) Fill(Page(7), {{20, kSword, 1}});
    m_win->OpenWith(100);
    ASSERT_EQ(m_win->m_bVisible, 1);
    for (int k = 0; k < CHANGO_PAGE_TABS; ++k) {
      EXPECT_EQ(m_win->m_pPageTab[k]->m_bShown, k <= c.lastTab) << k;
      EXPECT_EQ(m_win->m_pPageTab[k]->m_bActive, k <= c.lastTab) << k;
    }
    m_win->Close();
  }
}

TEST_F(ChangoPanelTest, PageLevelLimits) {
  struct Case {
    int level, page, nation, shown;
    const char* text;  // null: no message
  } cases[] = {
      {29, 1, 0, 0, "text 33 30text 56"},
      {30, 1, 0, 1, nullptr},
      {49, 2, 0, 0, "text 33 50text 56"},
      {50, 2, 0, 2, nullptr},
      {10, 3, 0, 3, nullptr},
      {10, 8, 0, 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " page " << c.page);
    g_iNationCode = c.nation;
    m_me.m_wLevel = uint16_t(c.level);
    Open();
    g_bcUI.CloseMsgBox();
    m_win->SelectStoragePage(c.page);
    EXPECT_EQ(m_win->m_iPage, c.shown);
    for (int k = 0; k < CHANGO_PAGE_TABS; ++k) EXPECT_EQ(m_win->m_pPageTab[k]->GetCheck(), k == c.shown) << k;
    EXPECT_EQ(BoxShown(), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(BoxLine(), c.text);
    }
    m_win->Close();
  }
}

class ChangoPanelGlobalTest : public ChangoPanelTest {
 protected:
  int Nation() const override { return 4; }
  void SetUp() override {
    ChangoPanelTest::SetUp();
    g_bcTextList.Init(2000);
    g_bcTextList.Insert(33, "text 33");
    g_bcTextList.Insert(56, "Ab <BR>Cd");
  }
};

// The global edition puts text 33 and the level between the halves of
// text 56; the pages' text has a blank before the number, the opening's
// none.
TEST_F(ChangoPanelGlobalTest, LevelTextsSplitText56) {
  m_me.m_wLevel = 9;
  m_win->OpenWith(100);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(BoxLine(), "Ab text 3310Cd");
  g_bcUI.CloseMsgBox();
  m_me.m_wLevel = 29;
  Open();
  m_win->SelectStoragePage(1);
  EXPECT_EQ(m_win->m_iPage, 0);
  EXPECT_EQ(BoxLine(), "Ab text 33 30Cd");
}

// A tab's press goes through the UI manager to the page selection, and a
// refused page leaves the current tab checked.
TEST_F(ChangoPanelTest, ATabPressSelectsItsPageThroughTheUIManager) {
  m_me.m_wLevel = 40;
  Open();
  BCToggleButton* tab3 = m_win->m_pPageTab[3];
  m_win->OnLButtonDown(tab3->m_iLeft + 2, tab3->m_iTop + 2);
  EXPECT_EQ(m_win->m_iPage, 3);
  BCToggleButton* tab2 = m_win->m_pPageTab[2];
  m_win->OnLButtonDown(tab2->m_iLeft + 2, tab2->m_iTop + 2);
  EXPECT_EQ(m_win->m_iPage, 3);
  EXPECT_EQ(tab2->GetCheck(), 0);
  EXPECT_EQ(tab3->GetCheck(), 1);
}

TEST_F(ChangoPanelTest, AProtectedWarehouseAsksForItsPasswordUnlessUnlocked) {
  Connect();
  struct Case {
    uint32_t time;
    int unlocked;
    int box;
  } cases[] = {{0, 0, 0}, {1709647629u, 0, 1}, {1709647629u, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " unlocked " << c.unlocked);
    Protect(c.time, c.unlocked);
    Open();
    EXPECT_EQ(m_win->m_passwordBox.m_bOpen, c.box);
    EXPECT_EQ(m_win->IsWaitingResult(), c.box);
    EXPECT_EQ(g_bcUI.IsKeyInputBlocked(), c.box);
    m_win->Close();
    // Leaving a protected warehouse tells the server.
    EXPECT_EQ(NextBody(), c.time ? Cmd(CHANGO_ACT_LEAVE) : "");
  }
  // Closing a window that is not open says nothing.
  Protect(1709647629u, 0);
  m_win->Close();
  EXPECT_EQ(NextBody(), "");
}

// Escape: the count box, else the money box, else the window (the password
// box goes with the window).
TEST_F(ChangoPanelTest, EscapeClosesTheCountBoxThenTheMoneyBoxThenTheWindow) {
  Open();
  m_win->OpenStorageBox();
  m_win->OpenDepositBox();
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_moneyBox.m_bOpen, 1);
  EXPECT_EQ(g_changoStackMove.iDirection, 1);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_moneyBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_bVisible, 0);
  Protect(1709647629u, 0);
  Open();
  ASSERT_EQ(m_win->m_passwordBox.m_bOpen, 1);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(m_win->m_passwordBox.m_bOpen, 0);
  // The boxes open only while the window shows.
  m_win->OpenWithdrawBox();
  m_win->OpenStorageBox();
  EXPECT_EQ(m_win->m_moneyBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
}

// Keys go to the first open box; typed digits are the box's number.
TEST_F(ChangoPanelTest, KeysGoToTheFirstOpenBox) {
  Open();
  EXPECT_EQ(m_win->OnChar('5'), 0) << "no box open";
  m_win->OpenWithdrawBox();
  EXPECT_EQ(g_changoStackMove.iDirection, 0);
  for (char ch : std::string("1200")) EXPECT_EQ(m_win->OnChar(ch), 1);
  EXPECT_EQ(m_win->GetStorageAmount(), 1200);
  m_win->CloseDepositBox();
  m_win->OpenInputBox1();
  for (char ch : std::string("37")) m_win->OnChar(ch);
  EXPECT_EQ(m_win->GetInputAmount(), 37);
  EXPECT_EQ(m_win->GetStorageAmount(), 1200) << "the money box keeps its own";
  m_win->CloseInputBox1();
  EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
}

TEST_F(ChangoPanelTest, ThePasswordBoxMasksAndTakesWhatIsTyped) {
  Protect(1709647629u, 0);
  Open();
  for (char ch : std::string("4949")) EXPECT_EQ(m_win->OnChar(ch), 1);
  EXPECT_STREQ(m_win->GetPasswordInput(), "4949");
  m_win->ResetStorage();
  EXPECT_EQ(m_win->m_passwordBox.m_bOpen, 0);
  EXPECT_EQ(m_win->IsWaitingResult(), 0);
}

// The password request: the unit command 2001 without parameters, the
// password and its NUL from byte 25 over the floats.
std::string PasswordCmd(const std::string& password) {
  std::string body = UnitCmdBody(kTick, 2001, kActor);
  body.replace(UNIT_CMD_PASSWORD_OFFSET, UNIT_CMD_PASSWORD_FIELD, std::string(UNIT_CMD_PASSWORD_FIELD, '\0'));
  body.replace(UNIT_CMD_PASSWORD_OFFSET, password.size(), password);
  return body;
}

// Digits typed into the protected warehouse's password box and Enter send
// the password and show the waiting box; Enter on an empty box sends
// nothing and says text 760.
TEST_F(ChangoPanelTest, DigitsAndEnterSendThePassword) {
  Connect();
  struct Case {
    const char* typed;
    std::string body;
    const char* box;
    int32_t state;
  } cases[] = {{"4949", PasswordCmd("4949"), "text 764", WAREHOUSE_PW_WAITING},
               {"", "", "text 760", WAREHOUSE_PW_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Protect(1709647629u, 0);
    Open();
    ASSERT_EQ(m_win->m_passwordBox.m_bOpen, 1);
    for (const char* p = c.typed; *p; ++p) EXPECT_EQ(m_win->OnChar(*p), 1);
    EXPECT_EQ(m_win->OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
    EXPECT_EQ(NextBody(), c.body);
    EXPECT_EQ(NextBody(), "") << "one request";
    EXPECT_EQ(g_iWarehousePwState.load(), c.state);
    EXPECT_EQ(m_win->m_passwordBox.m_bOpen, c.state == WAREHOUSE_PW_WAITING ? 0 : 1);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxLine(), c.box);
    m_win->Close();
    NextBody();
    g_bcUI.CloseMsgBox();
  }
}

// The game window's keyboard handlers, installed with the zone's chat
// line, bring the keys to the open password box: each digit's key press
// and character, then Enter's key press and its character.
TEST_F(ChangoPanelTest, TheGameWindowsKeysReachThePasswordBox) {
  Connect();
  SetCharInputHandler(nullptr);
  SetKeyDownInputHandler(nullptr);
  SetImeCompositionInputHandler(nullptr);
  CreateChatInput();
  ASSERT_NE(g_pfnCharInput, nullptr);
  ASSERT_NE(g_pfnKeyDownInput, nullptr);
  ASSERT_NE(g_pfnImeCompositionInput, nullptr);
  Protect(1709647629u, 0);
  Open();
  for (char ch : std::string("4949")) {
    g_pfnKeyDownInput(WPARAM(ch));
    g_pfnCharInput(WPARAM(ch));
  }
  EXPECT_STREQ(m_win->GetPasswordInput(), "4949");
  g_pfnKeyDownInput(WPARAM(INPUT_BOX_KEY_ENTER));
  g_pfnCharInput(WPARAM(INPUT_BOX_KEY_ENTER));
  EXPECT_EQ(NextBody(), PasswordCmd("4949"));
  EXPECT_EQ(NextBody(), "");
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_WAITING);
  EXPECT_EQ(BoxLine(), "text 764");
  m_win->Close();
  NextBody();
  SetCharInputHandler(nullptr);
  SetKeyDownInputHandler(nullptr);
  SetImeCompositionInputHandler(nullptr);
  DeleteChatInput();
}

// The wait: silence closes the window after 20,000 ms (and says 1018),
// 26 shows text 765, 27 shows text 766 and reopens the box.
TEST_F(ChangoPanelTest, ThePasswordWaitOnAFakeClock) {
  Connect();
  Protect(1709647629u, 0);
  PlatSetFakeClock(0xFFFFF000u);  // the wait crosses the timer's wrap
  Open();
  m_win->ResetStorage();
  g_iWarehousePwState.store(WAREHOUSE_PW_WAITING);
  g_dwChangoWaitStart = timeGetTime();
  g_bcUI.ShowMsgBox("wait", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  PlatAdvanceFakeClock(19999);
  m_win->Poll();
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(NextBody(), "");
  PlatAdvanceFakeClock(1);
  m_win->Poll();
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_NONE);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(NextBody(), Cmd(CHANGO_ACT_LEAVE));

  struct Case {
    int32_t answer;
    const char* line;
    int box;
  } cases[] = {{WAREHOUSE_PW_ANSWER_A, "text 765", 0}, {WAREHOUSE_PW_ANSWER_B, "text 766", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Open();
    m_win->ResetStorage();
    TakeSystemChatLines();
    g_bcUI.ShowMsgBox("wait", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    g_iWarehousePwState.store(c.answer);
    m_win->Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(m_win->m_bVisible, 1);
    EXPECT_EQ(m_win->m_passwordBox.m_bOpen, c.box);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_NONE);
    m_win->Close();
    NextBody();
  }
  // An answer that came while the window was closed waits for the next
  // opening's poll.
  g_iWarehousePwState.store(WAREHOUSE_PW_ANSWER_A);
  m_win->Poll();
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_A);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(ChangoPanelTest, HitTestTakesTheSecondBagAndNothingWhileClosed) {
  EXPECT_EQ(m_win->HitTest(BagX(0), BagY(0)), 0);
  Open();
  EXPECT_EQ(m_win->HitTest(BagX(0), BagY(0)), 1);
  EXPECT_EQ(m_win->OnLButtonUp(5, 5), 1) << "the window takes clicks over the screen";
  m_win->Close();
  EXPECT_EQ(m_win->OnLButtonUp(5, 5), 0);
  EXPECT_EQ(m_win->OnRButtonUp(5, 5), 0);
  EXPECT_EQ(m_win->OnMouseMove(5, 5), 0);
}

// The cells under a point, with the strips past the hit rectangles.
TEST_F(ChangoPanelTest, GridCellsAndTheDeadStrips) {
  Open();
  struct Case {
    int x, y;
    bool inMain, inPage;
  } cases[] = {
      {MainX(0), MainY(0), true, false},
      {m_win->X1() + 214, MainY(3), true, false},
      {m_win->X1() + 215, MainY(3), false, false},  // column 7 reaches 220
      {MainX(2), m_win->Y1() + 475, true, false},
      {MainX(2), m_win->Y1() + 476, false, false},  // row 17 reaches 480
      {PageX(0), PageY(0), false, true},
      {m_win->X3() + 215, PageY(4), false, false},
      {m_win->X3() + 214, PageY(4), false, true},
      {PageX(3), m_win->Y3() + 538, false, true},  // the rows end at 539, inside the rectangle
      {PageX(3), m_win->Y3() + 539, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    int col = -1, row = -1;
    EXPECT_EQ(m_win->IsInInvGrid(c.x, c.y) && m_win->GetInvCellAt(c.x, c.y, &col, &row), c.inMain);
    EXPECT_EQ(m_win->IsInChangoGrid(c.x, c.y) && m_win->GetChangoCellAt(c.x, c.y, &col, &row), c.inPage);
  }
  // The warehouse lookup needs the persistent record.
  BSUnitPD* pd = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  int col = -1, row = -1;
  EXPECT_EQ(m_win->GetChangoCellAt(PageX(0), PageY(0), &col, &row), 0);
  m_me.m_unitPD = pd;
}

// Every click of the three grids: what it sends, byte for byte, and what it
// answers.
TEST_F(ChangoPanelTest, GridClicksSendTheirMoves) {
  Connect();
  // Points are cells: grid 0 main bag, 1 warehouse page, 2 second bag.
  struct Click {
    int grid, col, row;
  };
  struct Row {
    const char* what;
    int page;
    std::vector<Put> main, second, onPage;
    int hand;
    Click at;
    int right;
    std::string sent;
    int result;
  };
  const Row rows[] = {
      {"pick from the main bag", 0, {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 0, Cmd(5007, 9), 1},
      {"put into the main bag", 0, {}, {}, {}, kSword, {0, 2, 3}, 0, Cmd(5009, 26), 1},
      {"quick move to the page", 2, {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 1, Cmd(7019, 9, 2), 1},
      {"quick move of an item never stored", 0, {{4, kNotStored, 1}}, {}, {}, 0, {0, 4, 0}, 1, "", 0},
      {"quick move into a locked page", 4, {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 1, "", 1},
      {"quick move with the key in the second bag",
       4,
       {{9, kSword, 1}},
       {{0, kPage4Key, 1}},
       {},
       0,
       {0, 1, 1},
       1,
       Cmd(7019, 9, 4),
       1},
      {"put on the page", 1, {}, {}, {}, kSword, {1, 3, 2}, 0, Cmd(7012, 19, 1), 1},
      {"put an item never stored", 0, {}, {}, {}, kNotStored, {1, 3, 2}, 0, "", 0},
      {"put on a locked page", 4, {}, {}, {}, kSword, {1, 3, 2}, 0, "", 1},
      {"put on page 4 with its key", 4, {}, {{5, kPage4Key, 1}}, {}, kSword, {1, 3, 2}, 0, Cmd(7012, 19, 4), 1},
      {"pick from the page", 0, {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 0, Cmd(7013, 10, 0), 1},
      {"quick move from a locked page", 8, {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 1, Cmd(7020, 10, 8), 1},
      {"kind-bound item for another kind", 0, {}, {}, {{0, 47869, 1}}, 0, {1, 0, 0}, 0, "", 0},
      {"kind-bound item for its kind", 0, {}, {}, {{0, 47874, 1}}, 0, {1, 0, 0}, 0, Cmd(7013, 0, 0), 1},
      {"pick from the second bag", 0, {}, {{9, kSword, 1}}, {}, 0, {2, 1, 1}, 0, Cmd(5064, 9), 1},
      {"second bag refuses a kind-0 item", 0, {}, {}, {}, kSword, {2, 0, 0}, 0, "", 0},
      {"put into the second bag", 0, {}, {}, {}, kBagItem, {2, 2, 1}, 0, Cmd(5065, 10), 1},
      {"second bag quick move", 1, {}, {{3, kSword, 1}}, {}, 0, {2, 3, 0}, 1, Cmd(7044, 3, 1), 1},
      {"second bag item never stored", 1, {}, {{3, kNotStored, 1}}, {}, 0, {2, 3, 0}, 1, "", 0},
  };
  for (const Row& c : rows) {
    SCOPED_TRACE(c.what);
    Empty(Main());
    Empty(Second(), 3);
    Empty(Page(c.page));
    Fill(Main(), c.main, c.hand);
    Fill(Second(), c.second);
    Fill(Page(c.page), c.onPage);
    Open();
    m_win->SelectStoragePage(c.page);
    ASSERT_EQ(m_win->m_iPage, c.page);
    TakeSystemChatLines();
    g_bcUI.CloseMsgBox();
    int x = 0, y = 0;
    switch (c.at.grid) {
      case 0: x = MainX(c.at.col), y = MainY(c.at.row); break;
      case 1: x = PageX(c.at.col), y = PageY(c.at.row); break;
      default: x = BagX(c.at.col), y = BagY(c.at.row); break;
    }
    EXPECT_EQ(m_win->OnButtonLButtonUp(x, y, c.right), c.result);
    EXPECT_EQ(NextBody(), c.sent);
    m_win->Close();
  }
}

// The refusals' texts: the chat line for an item never stored and a
// second-bag kind, the message box for a kind-bound item.
TEST_F(ChangoPanelTest, RefusalsShowTheirTexts) {
  Open();
  Fill(Main(), {{4, kNotStored, 1}});
  EXPECT_EQ(m_win->OnButtonLButtonUp(MainX(4), MainY(0), 1), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 881"});
  Empty(Main());
  Fill(Main(), {}, kSword);
  EXPECT_EQ(m_win->OnButtonLButtonUp(BagX(0), BagY(0), 0), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 813"});
  Empty(Main());
  m_me.m_iDefId = 13000;
  Fill(Page(0), {{0, 47874, 1}});
  EXPECT_EQ(m_win->OnButtonLButtonUp(PageX(0), PageY(0), 0), 0);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 553");
}

TEST(ChangoKindBound, WhoMayTakeWhat) {
  struct Case {
    int item, kind, may;
  } cases[] = {{47864, 10000, 1}, {47864, 10010, 1}, {47864, 12000, 0}, {47869, 13001, 1}, {47869, 14000, 0},
               {47874, 12001, 1}, {47874, 13000, 0}, {47879, 14000, 1}, {47879, 10000, 0}, {40100, 13000, 1}};
  for (const Case& c : cases) EXPECT_EQ(ChangoKindMayTake(c.item, c.kind), c.may) << c.item << " " << c.kind;
}

// Stacks: a quick move asks the count box with the stack's record; power
// users move the whole stack at once; Alt with a left click is a quick
// move, a plain left click picks the stack up.
TEST_F(ChangoPanelTest, StackMovesAskTheCountOrMoveAtOnce) {
  Connect();
  m_window = CreateTestWindow(NoProc);
  ASSERT_NE(m_window, nullptr);
  ASSERT_EQ(CreateKeyboard(nullptr, m_window, 0), 1);
  Fill(Main(), {{6, kArrow, 250}});
  Fill(Second(), {{1, kArrow, 40}});
  Fill(Page(2), {{3, kArrow, 77}});
  Open();
  m_win->SelectStoragePage(2);
  struct Case {
    int grid, col, row;
    bool alt;
    ChangoStackMove record;
    uint32_t powerAction;
  } cases[] = {{0, 6, 0, false, {kArrow, 250, 1, 2}, 8003},
               {0, 6, 0, true, {kArrow, 250, 1, 2}, 8003},
               {2, 1, 0, false, {kArrow, 40, 2, 2}, 8015},
               {1, 3, 0, false, {kArrow, 77, 0, 2}, 8004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << " alt " << c.alt);
    const int x = c.grid == 0 ? MainX(c.col) : c.grid == 1 ? PageX(c.col) : BagX(c.col);
    const int y = c.grid == 0 ? MainY(c.row) : c.grid == 1 ? PageY(c.row) : BagY(c.row);
    for (int power = 0; power < 2; ++power) {
      g_bGmPowerUser = power;
      g_changoStackMove = {};
      if (c.alt) Key(0x38, true);
      EXPECT_EQ(m_win->OnButtonLButtonUp(x, y, c.alt ? 0 : 1), 1);
      if (c.alt) Key(0x38, false);
      EXPECT_EQ(g_changoStackMove.iItemId, c.record.iItemId);
      EXPECT_EQ(g_changoStackMove.iCount, c.record.iCount);
      EXPECT_EQ(g_changoStackMove.iDirection, c.record.iDirection);
      EXPECT_EQ(g_changoStackMove.iPage, c.record.iPage);
      if (power) {
        EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
        EXPECT_EQ(NextBody(), Cmd(c.powerAction, kArrow, uint32_t(c.record.iCount), 2));
      } else {
        EXPECT_EQ(m_win->m_countBox.m_bOpen, 1);
        EXPECT_EQ(NextBody(), "");
        m_win->CloseStorageBox();
      }
    }
  }
  // A plain left click on the stack picks it up.
  g_bGmPowerUser = 0;
  EXPECT_EQ(m_win->OnButtonLButtonUp(MainX(6), MainY(0), 0), 1);
  EXPECT_EQ(NextBody(), Cmd(5007, 6));
  // A click with a box open goes to the box, never to the grids.
  m_win->OpenStorageBox();
  EXPECT_EQ(m_win->OnRButtonUp(MainX(6), MainY(0)), 0);
  EXPECT_EQ(NextBody(), "");
}

// The equipment page of kind 12000: the rod refusals on slot 0, the
// two-slot weapon taken from slot 1, the helmet's quick move by the page's
// key.
TEST_F(ChangoPanelTest, EquipmentPageMoves) {
  Connect();
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(EQUIP_TABLE_12000, 0, m_win->X2(), m_win->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  auto slotPoint = [&](int kind, int slot, int* x, int* y) {
    for (int i = 0; i < n; ++i)
      if (rows[i].byKind == kind && rows[i].iSlot == slot) {
        *x = (rows[i].iLeft + rows[i].iRight) / 2;
        *y = (rows[i].iTop + rows[i].iBottom) / 2;
        return;
      }
    FAIL() << "no slot " << slot;
  };
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, x3 = 0, y3 = 0;
  slotPoint(SLOT_HIT_EQUIP, 0, &x0, &y0);
  slotPoint(SLOT_HIT_EQUIP, 1, &x1, &y1);
  slotPoint(SLOT_HIT_EQUIP, 3, &x3, &y3);
  Open();

  // A rod held over slot 0 while riding, in an action, in the stance or
  // taking it.
  Fill(Main(), {}, kRod);
  struct Rod {
    const char* what;
    void (*set)(BCVoUnit*);
    const char* text;
  } rods[] = {
      {"riding", [](BCVoUnit* u) { u->m_dwCompanionFlags |= 1u; }, "text 793"},
      {"in an action", [](BCVoUnit* u) { u->m_cmd.m_iCmdCode = 4003; }, "text 797"},
      {"in the stance", [](BCVoUnit* u) { u->m_bStance = 1; }, "text 798"},
      {"taking the stance", [](BCVoUnit* u) { u->m_cmd.m_iCmdCode = 1013; }, "text 799"},
  };
  for (const Rod& r : rods) {
    SCOPED_TRACE(r.what);
    r.set(&m_me);
    TakeSystemChatLines();
    m_win->OnButtonLButtonUp(x0, y0, 0);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{r.text});
    EXPECT_EQ(NextBody(), "");
    // Slot 1 takes it.
    m_win->OnButtonLButtonUp(x1, y1, 0);
    EXPECT_EQ(NextBody(), Cmd(5008, 1));
    m_me.m_dwCompanionFlags = 0;
    m_me.m_cmd.m_iCmdCode = 0;
    m_me.m_bStance = 0;
  }
  m_win->OnButtonLButtonUp(x0, y0, 0);
  EXPECT_EQ(NextBody(), Cmd(5008, 0));
  Empty(Main());

  // A two-slot weapon in slot 0: a click on the empty slot 1 takes it.
  Wear(0, kTwoSlot);
  m_win->OnButtonLButtonUp(x1, y1, 0);
  EXPECT_EQ(NextBody(), Cmd(5005, 0));

  // The helmet: a quick move needs the page's key.
  Wear(3, kHelmet);
  m_win->SelectStoragePage(4);
  m_win->OnButtonLButtonUp(x3, y3, 1);
  EXPECT_EQ(NextBody(), "");
  Fill(Main(), {{0, kPage4Key, 1}});
  m_win->OnButtonLButtonUp(x3, y3, 1);
  EXPECT_EQ(NextBody(), Cmd(7021, 3, 4));
  m_win->OnButtonLButtonUp(x3, y3, 0);
  EXPECT_EQ(NextBody(), Cmd(5005, 3));
}

// The placement tint of a held 2 by 3 item: over the main bag's column 7
// only the visible column, red; over the page, red on a taken cell and
// blue elsewhere; the second bag gets none.
TEST_F(ChangoPanelTest, PlacementTintOverTheMainBagAndThePage) {
  auto blank = [] {
    auto* image = new BCImage;
    EXPECT_EQ(image->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return image;
  };
  g_pRedTex = blank();
  g_pBlueTex = blank();
  constexpr int kBig = 40700;
  Def(kBig, 2, 3, 0, 0);
  Fill(Main(), {}, kBig);
  Fill(Page(0), {{8 * 4 + 2, kHelmet, 1}});
  Open();
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  auto quadsOf = [device](const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = device->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(device->m_vertices[i]));
    return out;
  };
  struct Case {
    const char* what;
    int x, y, red, blue;
    float firstRedX;
  } cases[] = {
      {"main bag column 7", MainX(7), MainY(0), 3, 0, float(m_win->X1() + 13 + 26 * 7)},
      {"page over a taken cell", PageX(1), PageY(3), 1, 5, float(m_win->X3() + 13 + 26 * 2)},
      {"page's last rows", PageX(4), PageY(16), 4, 0, float(m_win->X3() + 13 + 26 * 4)},
      {"second bag", BagX(1), BagY(0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_wMouseX = uint16_t(c.x);
    g_wMouseY = uint16_t(c.y);
    device->ClearRecord();
    device->m_vertices.clear();
    m_win->Draw();
    const std::vector<RecordedQuad> red = quadsOf(g_pRedTex), blue = quadsOf(g_pBlueTex);
    EXPECT_EQ(int(red.size()), c.red);
    EXPECT_EQ(int(blue.size()), c.blue);
    if (!red.empty()) {
      EXPECT_EQ(red[0].x0 + 0.5f, c.firstRedX);
      EXPECT_EQ(red[0].x1 - red[0].x0, 25.0f);
    }
  }
  for (BCImage** tint : {&g_pRedTex, &g_pBlueTex}) {
    delete *tint;
    *tint = nullptr;
  }
}

// The page's tooltip: the item under the pointer described at the centre
// of its anchor cell with its page's count; none while the count box is
// open or an item is held.
struct ShownItem {
  int x, y, count, defId;
};
std::vector<ShownItem> g_shownItems;
void RecordItem(int x, int y, BCVoObjectDef* def, int, int count, BCVoObject*, int, int, int, const uint8_t*, int, int,
                int, int, int, int, int, int) {
  g_shownItems.push_back({x, y, count, def ? def->m_iDefId : 0});
}

TEST_F(ChangoPanelTest, ThePagesTooltipStandsAtTheItemsAnchorCell) {
  const GridTooltipSinks saved = g_gridTooltipSinks;
  g_gridTooltipSinks.pfnShowItem = RecordItem;
  g_shownItems.clear();
  Fill(Page(0), {{10, kSword, 1}, {30, kArrow, 12}});
  Open();
  const int cx = m_win->X3() + 13 + 26 * 2 + 13, cy = m_win->Y3() + 71 + 26 * 1 + 13;
  g_wMouseX = uint16_t(PageX(2));
  g_wMouseY = uint16_t(PageY(2));  // the sword's lower cell
  m_win->DrawTooltip();
  ASSERT_EQ(g_shownItems.size(), 1u);
  EXPECT_EQ(g_shownItems[0].x, cx);
  EXPECT_EQ(g_shownItems[0].y, cy);
  EXPECT_EQ(g_shownItems[0].defId, kSword);
  g_wMouseX = uint16_t(PageX(6));
  g_wMouseY = uint16_t(PageY(3));
  m_win->DrawTooltip();
  ASSERT_EQ(g_shownItems.size(), 2u);
  EXPECT_EQ(g_shownItems[1].count, 12);
  m_win->OpenStorageBox();
  m_win->DrawTooltip();
  m_win->CloseStorageBox();
  Main()->m_wHandDefId = kSword;
  m_win->DrawTooltip();
  EXPECT_EQ(g_shownItems.size(), 2u) << "none with the count box open or an item held";
  Main()->m_wHandDefId = 0;
  g_gridTooltipSinks = saved;
}

// The horse's page below the equipment page of kind 12000: a held item,
// the take, the quick move and its page key.
TEST_F(ChangoPanelTest, CompanionPageMoves) {
  Connect();
  BCVoUnit* horse = AddHorse();
  ASSERT_NE(horse, nullptr);
  WriteFile("img/inter/inv/c_horse_iven1.tga", WriteTga(64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FFFFu)));
  m_me.SetCompanion(horse);
  m_me.m_dwCompanionFlags |= 1u;
  auto* saddle = new BCEquipment;
  saddle->m_pDef = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(kHelmet)));
  saddle->m_iDefId = kHelmet;
  ASSERT_NE(g_bcInstMgr.Add(saddle), 0);
  horse->m_hEquip[18].Set(saddle);
  auto* part = new BCBodyCompo;
  part->m_iDefId = 30001;
  ASSERT_NE(g_bcInstMgr.Add(part), 0);
  horse->m_hBodyCompo[2].Set(part);
  Open();
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n =
      BuildEquipTable(EQUIP_TABLE_HORSE_TIGER, 0, m_win->X2(), m_win->CompanionY(), EQUIP_TABLE_FOR_PAGE, rows);
  auto centreOf = [&](int kind, int slot, int* x, int* y) {
    for (int i = 0; i < n; ++i)
      if (rows[i].byKind == kind && rows[i].iSlot == slot) {
        *x = (rows[i].iLeft + rows[i].iRight) / 2;
        *y = (rows[i].iTop + rows[i].iBottom) / 2;
        return;
      }
    FAIL() << "no slot " << slot;
  };
  int ex = 0, ey = 0, bx = 0, by = 0;
  centreOf(SLOT_HIT_EQUIP, 18, &ex, &ey);
  centreOf(SLOT_HIT_BODY, 2, &bx, &by);
  m_win->OnButtonLButtonUp(ex, ey, 0);
  EXPECT_EQ(NextBody(), Cmd(5018, 18));
  m_win->OnButtonLButtonUp(ex, ey, 1);
  EXPECT_EQ(NextBody(), Cmd(7023, 18, 0));
  m_win->OnButtonLButtonUp(bx, by, 0);
  EXPECT_EQ(NextBody(), Cmd(5037, 2));
  m_win->SelectStoragePage(5);
  m_win->OnButtonLButtonUp(bx, by, 1);
  EXPECT_EQ(NextBody(), "") << "page 5 is locked";
  m_win->SelectStoragePage(1);
  m_win->OnButtonLButtonUp(bx, by, 1);
  EXPECT_EQ(NextBody(), Cmd(7024, 2, 1));
  Fill(Main(), {}, kSword);
  m_win->OnButtonLButtonUp(bx, by, 0);
  EXPECT_EQ(NextBody(), Cmd(5017, 2));
  Empty(Main());
  horse->m_hEquip[18].Set(nullptr);
  horse->m_hBodyCompo[2].Set(nullptr);
}

// Kind 13000 has no companion page: a click below its page does nothing.
TEST_F(ChangoPanelTest, Kind13000HasNoCompanionPage) {
  Connect();
  m_me.m_iDefId = 13000;
  m_me.m_dwCompanionFlags |= 1u;
  Open();
  m_win->OnButtonLButtonUp(m_win->X2() + 60, m_win->CompanionY() + 40, 0);
  EXPECT_EQ(NextBody(), "");
}

// A companion picture that fails is tried once per opening, not on every
// frame; a new opening tries again.
TEST_F(ChangoPanelTest, AMissingCompanionPictureIsTriedOncePerOpening) {
  BCVoUnit* horse = AddHorse();
  ASSERT_NE(horse, nullptr);
  Open();
  m_me.SetCompanion(horse);
  m_me.m_dwCompanionFlags |= 1u;
  ASSERT_NE(m_me.GetCompanionUnit(), nullptr);
  ResetErrorLogs();
  for (int frame = 0; frame < 5; ++frame) m_win->Draw();
  EXPECT_EQ(m_win->m_companionFrame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(m_win->m_companionFrame.m_bTried, 1);
  const size_t afterFrames = ReadErrorLogs().size();
  for (int frame = 0; frame < 5; ++frame) m_win->Draw();
  EXPECT_EQ(ReadErrorLogs().size(), afterFrames) << "no further reads";
  // Opening with the companion and no picture keeps the window closed.
  m_win->Close();
  m_win->OpenWith(100);
  EXPECT_EQ(m_win->m_bVisible, 0);
  // With the picture the window opens and the picture stands below the page.
  WriteFile("img/inter/inv/c_horse_iven1.tga", WriteTga(64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FFFFu)));
  m_win->OpenWith(100);
  ASSERT_EQ(m_win->m_bVisible, 1);
  ASSERT_NE(m_win->m_companionFrame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(m_win->m_companionFrame.m_rcCompanionFrame.left, m_win->X2());
  EXPECT_EQ(m_win->m_companionFrame.m_rcCompanionFrame.top, m_win->Y2() + 300);
  EXPECT_EQ(m_win->HitTest(m_win->X2() + 10, m_win->Y2() + 310), 1);
  m_win->Close();
  EXPECT_EQ(m_win->m_companionFrame.m_pCompanionFrame, nullptr);
}

// The picture's rectangle holds its pixels, edges included: a 64 by 32
// picture ends 63 and 31 pixels on, also after the window moved.
TEST_F(ChangoPanelTest, TheCompanionPictureRectangleEndsOnItsLastPixel) {
  BCVoUnit* horse = AddHorse();
  ASSERT_NE(horse, nullptr);
  m_me.SetCompanion(horse);
  m_me.m_dwCompanionFlags |= 1u;
  WriteFile("img/inter/inv/c_horse_iven1.tga", WriteTga(64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FFFFu)));
  m_win->OpenWith(100);
  ASSERT_EQ(m_win->m_bVisible, 1);
  const CompanionFrameRect& rc = m_win->m_companionFrame.m_rcCompanionFrame;
  for (int move : {0, 17}) {
    if (move) {
      m_win->m_iLeft += move;
      m_win->m_iTop += move;
      m_win->Layout(1);
    }
    EXPECT_EQ(rc.left, m_win->X2()) << move;
    EXPECT_EQ(rc.top, m_win->CompanionY()) << move;
    EXPECT_EQ(rc.right, m_win->X2() + 63) << move;
    EXPECT_EQ(rc.bottom, m_win->CompanionY() + 31) << move;
  }
  m_win->Close();
}

// The password's verdict comes on the connection's worker while the main
// thread runs its UI updates (run under ThreadSanitizer).
class ChangoPasswordThreadTest : public ChangoPanelTest {
 protected:
  void TearDown() override {
    ClearServerNotices();
    ChangoPanelTest::TearDown();
  }
  // Message 86 with the notice code, as the worker hands it on.
  static void Deliver(uint32_t code) {
    uint8_t packet[8];
    StoreU16(packet, 4);
    StoreU16(packet + 2, 86);
    StoreU32(packet + 4, code);
    MsgContext ctx{};
    ctx.m_iMsgId = 86;
    ctx.m_iBodyLength = 4;
    ctx.m_in.AttachReader(packet);
    OnServerNoticeMsg(ctx);
  }
  // Runs UI updates until the state is back to idle; false when it never is.
  static bool UpdateUntilIdle() {
    for (int i = 0; i < 2000000; ++i) {
      g_bcUI.Update();
      if (g_iWarehousePwState.load() == WAREHOUSE_PW_NONE) return true;
      std::this_thread::yield();
    }
    return false;
  }
};

TEST_F(ChangoPasswordThreadTest, NoticesFromTheWorkerEndTheWait) {
  PlatSetFakeClock(1000);
  Protect(1709647629u, 0);
  Open();
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    const bool accepted = round % 2 == 0;
    m_win->ResetStorage();
    g_iWarehousePwState.store(WAREHOUSE_PW_WAITING);
    g_dwChangoWaitStart = timeGetTime();
    TakeSystemChatLines();
    std::thread worker(Deliver, accepted ? 26u : 27u);
    const bool idle = UpdateUntilIdle();
    worker.join();
    ASSERT_TRUE(idle);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{accepted ? "text 765" : "text 766"});
    EXPECT_EQ(m_win->m_bVisible, 1);
    EXPECT_EQ(m_win->m_passwordBox.m_bOpen, accepted ? 0 : 1);
  }
}

// The state written whole from a second thread, as the notice's handler
// may: the main thread's poll sees 2 or 3, never a torn value.
TEST_F(ChangoPasswordThreadTest, AStateWrittenFromASecondThreadIsSeenWhole) {
  PlatSetFakeClock(1000);
  Open();
  std::atomic<int> rounds{0};
  for (int round = 0; round < 200; ++round) {
    const int32_t answer = round % 2 ? WAREHOUSE_PW_ANSWER_B : WAREHOUSE_PW_ANSWER_A;
    g_iWarehousePwState.store(WAREHOUSE_PW_WAITING);
    g_dwChangoWaitStart = timeGetTime();
    std::thread writer([answer, &rounds] {
      g_iWarehousePwState.store(answer);
      rounds.fetch_add(1);
    });
    TakeSystemChatLines();
    while (g_iWarehousePwState.load() != WAREHOUSE_PW_NONE) {
      m_win->Poll();
      std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(TakeSystemChatLines(),
              std::vector<std::string>{answer == WAREHOUSE_PW_ANSWER_A ? "text 765" : "text 766"})
        << round;
  }
  EXPECT_EQ(rounds.load(), 200);
  EXPECT_EQ(m_win->m_bVisible, 1) << "no answer took 20 s on the fake clock";
}

// The wait box of the UI manager whose closing, which Poll does between
// reading the state and clearing it, first runs what the test gives it
// (once).
class NoticeOnCloseBox : public BCMessageMenu {
 public:
  std::function<void()> m_onClose;
  void Close() override {
    if (m_onClose) {
      const std::function<void()> run = std::move(m_onClose);
      m_onClose = nullptr;
      run();
    }
    BCMessageMenu::Close();
  }
};

// Verdict 2 (accepted) is polled; while Poll closes the wait box a second
// thread writes verdict 3 (refused), as the notice's handler may. It is not
// lost: it stays for the next poll, which shows text 766 and opens the
// password box again.
TEST_F(ChangoPasswordThreadTest, AVerdictWrittenWhilePollHandlesTheLastWaitsForTheNextPoll) {
  PlatSetFakeClock(1000);
  Open();
  NoticeOnCloseBox box;
  // The UI manager's own box comes back however the test ends.
  struct KeptBox {
    BCMessageMenu* box;
    ~KeptBox() { g_bcUI.m_pMsgMenu[0] = box; }
  } kept{g_bcUI.m_pMsgMenu[0]};
  g_bcUI.m_pMsgMenu[0] = &box;
  m_win->ResetStorage();
  g_bcUI.ShowMsgBox("wait", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  TakeSystemChatLines();
  g_iWarehousePwState.store(WAREHOUSE_PW_ANSWER_A);
  bool delivered = false;
  box.m_onClose = [&delivered] {
    std::thread worker([] { g_iWarehousePwState.store(WAREHOUSE_PW_ANSWER_B); });
    worker.join();
    delivered = true;
  };
  m_win->Poll();
  EXPECT_TRUE(delivered) << "the worker ran inside the poll";
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 765"});
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_B) << "the second verdict is kept";
  EXPECT_EQ(m_win->m_passwordBox.m_bOpen, 0);
  m_win->Poll();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 766"});
  EXPECT_EQ(m_win->m_passwordBox.m_bOpen, 1);
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_NONE);
}

TEST(ChangoProtectDate, FiveMarch2024) {
  const int texts[] = {417, 418, 419, 420, 421, 422};
  InsertNumberedTexts(texts);
  struct tm local = {};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  const std::string bracketed = "[24text 4173text 4185text 41914text 4207text 4219text 422]";
  struct Case {
    int nation;
    std::string text;
  } cases[] = {{0, bracketed}, {1, bracketed}, {2, bracketed}, {3, bracketed}, {4, "2024-3-5 14:07:09"}};
  for (const Case& c : cases) {
    char out[256];
    const int n = FormatChangoProtectDate(local, c.nation, out, sizeof out);
    EXPECT_EQ(std::string(out), c.text) << c.nation;
    EXPECT_EQ(n, int(c.text.size()));
  }
  // Hours, minutes and seconds below ten get their zero in nation 4 only.
  local.tm_hour = 4;
  local.tm_min = 10;
  local.tm_sec = 0;
  char out[256];
  FormatChangoProtectDate(local, 4, out, sizeof out);
  EXPECT_STREQ(out, "2024-3-5 04:10:00");
}

// ---- the clicks and tooltips checked against their own rules: the item
// sound, the storing and taking codes of a locked page, the right click
// that never reaches the buttons, and the tooltips of all three grids.

// Where a unit command's body holds its code.
constexpr size_t kCodeAt = 5;

class ChangoSoundTest : public ChangoPanelTest {
 protected:
  void SetUp() override {
    ChangoPanelTest::SetUp();
    UseQuietAudioDriver();
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iEffectLevel = 1;
    ApplyEffectVolumeOption();
    g_bAppActive = 1;
    const std::string silence = WavFile(WavFormat{1, 1, 22050, 8}, SilentSamples8(66150));
    WriteFile("RES/SOUND.RES", SoundDefFile({{BUTTON_CLICK_SOUND_ID, 0, "click"}, {SOUND_UI_ITEM, 0, "item"}}));
    WriteFile("snd/click.WAV", silence);
    WriteFile("snd/item.WAV", silence);
    ASSERT_EQ(InitSoundSystem(nullptr), 1);
  }
  void TearDown() override {
    ShutdownSoundSystem();
    while (PlatAudioIsOpen()) PlatAudioClose();
    ChangoPanelTest::TearDown();
  }
  static void StopAll() {
    for (SoundChannel& c : g_soundChannels)
      if (c.m_pSound) c.m_pSound->Stop();
  }
  static std::vector<int32_t> PlayingIds() {
    std::vector<int32_t> ids;
    for (const SoundChannel& c : g_soundChannels)
      if (c.m_pSound && c.m_pSound->IsPlaying()) ids.push_back(c.m_iSoundId);
    return ids;
  }
};

// Each of the nine plain moves is followed by the item sound (92005, not
// the button click); the three stack moves of power-user mode are silent;
// a move whose packet cannot go (no connection) plays nothing.
TEST_F(ChangoSoundTest, ThePlainMovesPlayTheItemSoundAndTheStackMovesNone) {
  struct Click {
    int grid, col, row;
  };
  struct Row {
    const char* what;
    std::vector<Put> main, second, onPage;
    int hand;
    Click at;
    int right;
    uint32_t code;
    bool sound;
  };
  const Row rows[] = {
      {"5007", {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 0, 5007, true},
      {"5009", {}, {}, {}, kSword, {0, 2, 3}, 0, 5009, true},
      {"7019", {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 1, 7019, true},
      {"7012", {}, {}, {}, kSword, {1, 3, 2}, 0, 7012, true},
      {"7013", {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 0, 7013, true},
      {"7020", {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 1, 7020, true},
      {"5064", {}, {{9, kSword, 1}}, {}, 0, {2, 1, 1}, 0, 5064, true},
      {"5065", {}, {}, {}, kBagItem, {2, 2, 1}, 0, 5065, true},
      {"7044", {}, {{3, kSword, 1}}, {}, 0, {2, 3, 0}, 1, 7044, true},
      {"8003", {{6, kArrow, 250}}, {}, {}, 0, {0, 6, 0}, 1, 8003, false},
      {"8004", {}, {}, {{3, kArrow, 77}}, 0, {1, 3, 0}, 1, 8004, false},
      {"8015", {}, {{1, kArrow, 40}}, {}, 0, {2, 1, 0}, 1, 8015, false},
  };
  g_bGmPowerUser = 1;
  for (int connected = 1; connected >= 0; --connected) {
    if (connected) Connect();
    for (const Row& c : rows) {
      SCOPED_TRACE(testing::Message() << c.what << (connected ? "" : " without a connection"));
      Empty(Main());
      Empty(Second(), 3);
      Empty(Page(0));
      Fill(Main(), c.main, c.hand);
      Fill(Second(), c.second);
      Fill(Page(0), c.onPage);
      Open();
      StopAll();
      int x = 0, y = 0;
      switch (c.at.grid) {
        case 0: x = MainX(c.at.col), y = MainY(c.at.row); break;
        case 1: x = PageX(c.at.col), y = PageY(c.at.row); break;
        default: x = BagX(c.at.col), y = BagY(c.at.row); break;
      }
      EXPECT_EQ(m_win->OnButtonLButtonUp(x, y, c.right), 1);
      if (connected) {
        const std::string body = NextBody();
        ASSERT_GE(body.size(), 9u);
        EXPECT_EQ(LoadU32(reinterpret_cast<const uint8_t*>(body.data()) + kCodeAt), c.code);
      }
      const bool expectSound = c.sound && connected;
      EXPECT_EQ(PlayingIds(), expectSound ? std::vector<int32_t>{SOUND_UI_ITEM} : std::vector<int32_t>{});
      m_win->Close();
      if (connected) NextBody();  // the close's own request
    }
    if (connected) {
      m_conn->Close();
      delete m_conn;
      m_conn = nullptr;
    }
  }
}

// Page 3 and above without its key item in either bag: every code that
// stores into the warehouse is held back, every code that takes out of it
// goes, in power-user mode too.
TEST_F(ChangoPanelTest, ALockedPageRefusesTheStoringCodesAndSendsTheTakingOnes) {
  Connect();
  struct Click {
    int grid, col, row;
  };
  struct Row {
    uint32_t code;
    std::vector<Put> main, second, onPage;
    int hand;
    Click at;
    int right;
    bool stores;
  };
  const Row rows[] = {
      {7012, {}, {}, {}, kSword, {1, 3, 2}, 0, true},
      {7019, {{9, kSword, 1}}, {}, {}, 0, {0, 1, 1}, 1, true},
      {7044, {}, {{3, kSword, 1}}, {}, 0, {2, 3, 0}, 1, true},
      {8003, {{6, kArrow, 250}}, {}, {}, 0, {0, 6, 0}, 1, true},
      {8015, {}, {{1, kArrow, 40}}, {}, 0, {2, 1, 0}, 1, true},
      {7013, {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 0, false},
      {7020, {}, {}, {{10, kSword, 1}}, 0, {1, 2, 1}, 1, false},
      {8004, {}, {}, {{3, kArrow, 77}}, 0, {1, 3, 0}, 1, false},
  };
  g_bGmPowerUser = 1;
  for (int page : {3, 5, 8}) {
    for (const Row& c : rows) {
      SCOPED_TRACE(testing::Message() << c.code << " on page " << page);
      Empty(Main());
      Empty(Second(), 3);
      Empty(Page(page));
      Fill(Main(), c.main, c.hand);
      Fill(Second(), c.second);
      Fill(Page(page), c.onPage);
      Open();
      m_win->SelectStoragePage(page);
      ASSERT_EQ(m_win->m_iPage, page);
      int x = 0, y = 0;
      switch (c.at.grid) {
        case 0: x = MainX(c.at.col), y = MainY(c.at.row); break;
        case 1: x = PageX(c.at.col), y = PageY(c.at.row); break;
        default: x = BagX(c.at.col), y = BagY(c.at.row); break;
      }
      EXPECT_EQ(m_win->OnButtonLButtonUp(x, y, c.right), 1);
      const std::string body = NextBody();
      if (c.stores) {
        EXPECT_EQ(body, "");
      } else {
        // The taken item's anchor and the page, or the stack's id, count
        // and page.
        const uint32_t p = uint32_t(page);
        EXPECT_EQ(body, c.code == 8004 ? Cmd(8004, kArrow, 77, p) : Cmd(c.code, 10, p));
      }
      m_win->Close();
      NextBody();
    }
  }
}

// Item 47879 goes only to kind 14000: a kind-12000 character taking it out
// gets text 553 in a message box, by a left or a right click, and nothing
// is sent.
TEST_F(ChangoPanelTest, Item47879TakenOutByKind12000ShowsText553) {
  Connect();
  for (int right : {0, 1}) {
    SCOPED_TRACE(right);
    g_bcUI.CloseMsgBox();
    Empty(Page(0));
    Fill(Page(0), {{0, 47879, 1}});
    Open();
    EXPECT_EQ(m_win->OnButtonLButtonUp(PageX(0), PageY(0), right), 0);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxLine(), "text 553");
    EXPECT_EQ(NextBody(), "");
  }
  g_bcUI.CloseMsgBox();
  m_me.m_iDefId = 14000;
  EXPECT_EQ(m_win->OnButtonLButtonUp(PageX(0), PageY(0), 0), 1);
  EXPECT_EQ(NextBody(), Cmd(7013, 0, 0));
}

// A right click ends in the grids' handler: a pressed button of the window
// is not released by it, wherever the pointer is; the left click that
// follows releases it.
TEST_F(ChangoPanelTest, ARightClickNeverReachesTheButtons) {
  // The close button's three frames, so that it has a size to be hit.
  for (int f = 0; f < 3; ++f)
    WriteFile("img/inter/common/menu_x" + std::to_string(f) + ".tga",
              WriteTga(16, 16, std::vector<uint32_t>(16 * 16, 0xFF808080u)));
  m_win->Layout(0);
  Connect();
  Open();
  BCButton* close = m_win->m_apButtons[CHANGO_BUTTON_CLOSE2];
  ASSERT_NE(close, nullptr);
  const int bx = close->m_iLeft + 2, by = close->m_iTop + 2;
  ASSERT_EQ(close->HitTest(bx, by), 1);
  m_win->OnLButtonDown(bx, by);
  EXPECT_EQ(m_win->OnButtonLButtonUp(bx, by, 1), 1);
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(NextBody(), "");
  EXPECT_EQ(m_win->OnButtonLButtonUp(bx, by, 0), 1);
  EXPECT_EQ(m_win->m_bVisible, 0);
}

// The tooltip pass: the main bag and the second bag through the shared
// grid tooltips, the page through its own, each at its item's anchor; none
// while hidden, with the count box open or an item held.
TEST_F(ChangoPanelTest, TheTooltipsOfAllThreeGrids) {
  const GridTooltipSinks saved = g_gridTooltipSinks;
  g_gridTooltipSinks.pfnShowItem = RecordItem;
  Fill(Main(), {{9, kSword, 1}});
  Fill(Second(), {{2, kArrow, 30}});
  Fill(Page(0), {{4, kArrow, 12}});
  struct Case {
    const char* where;
    int x, y;
    int defId, count;
  } cases[] = {
      {"main bag", MainX(1), MainY(2), kSword, 1},
      {"second bag", BagX(2), BagY(0), kArrow, 30},
      {"page", PageX(4), PageY(0), kArrow, 12},
      {"an empty cell", PageX(5), PageY(5), 0, 0},
  };
  m_win->m_bVisible = 0;
  g_wMouseX = uint16_t(MainX(1));
  g_wMouseY = uint16_t(MainY(2));
  g_shownItems.clear();
  m_win->DrawTooltip();
  EXPECT_TRUE(g_shownItems.empty()) << "hidden";
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    g_shownItems.clear();
    g_wMouseX = uint16_t(c.x);
    g_wMouseY = uint16_t(c.y);
    m_win->DrawTooltip();
    if (c.defId == 0) {
      EXPECT_TRUE(g_shownItems.empty());
      continue;
    }
    ASSERT_EQ(g_shownItems.size(), 1u);
    EXPECT_EQ(g_shownItems[0].defId, c.defId);
    EXPECT_EQ(g_shownItems[0].count, c.count);
  }
  g_gridTooltipSinks = saved;
}

}  // namespace
