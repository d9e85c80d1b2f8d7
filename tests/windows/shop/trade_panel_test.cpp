// The NPC shop window on the recording device: page arithmetic and the
// refusals as tables, the goods bags' item objects across openings, and the
// buy and sell clicks checked byte for byte at a loopback server.
#include "windows/shop/trade_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/social/gm_switches.h"
#include "windows/trade/shop_player_unit.h"

namespace {

// Runs the NPC shop panel against goods lists, bags and a connection made for the test. Shop fills
// the goods lists, Fill loads the player's bag, OpenWith shows the window, and clicks at computed
// points lead to commands that are compared with Cmd. The server tick and the clock are fixed, so
// the expected bytes and the buying delay are exact. Many of the objects behind this are global,
// so SetUp resets them and TearDown takes them down in order.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kSword = 40100;   // 1 x 2, not stackable
constexpr int kPotion = 40200;  // stackable
constexpr int kShopNpc = 18000;

// A page holds 36 goods and an empty list still has one page. For 500 goods, 13 full pages take
// 468 and the other 32 need a fourteenth. Stepping wraps at both ends: back from page 0 of 3 gives
// page 2, and with a single page either step stays on 0.
TEST(TradePages, CountsAndWrapping) {
  struct Row {
    int goods, pages;
  } rows[] = {{0, 1}, {1, 1}, {36, 1}, {37, 2}, {72, 2}, {73, 3}, {500, 14}};
  for (const Row& r : rows) EXPECT_EQ(TradePageCount(r.goods), r.pages) << r.goods;
  struct Step {
    int page, pages, step, want;
  } steps[] = {{0, 2, -1, 1}, {1, 2, -1, 0}, {1, 2, 1, 0}, {0, 2, 1, 1}, {0, 1, -1, 0}, {0, 1, 1, 0}, {0, 3, -1, 2}};
  for (const Step& s : steps) EXPECT_EQ(TradeStepPage(s.page, s.pages, s.step), s.want) << s.page << " " << s.step;
}

// The refusal text depends on the shop's NPC id; an id that belongs to no known shop gives 0,
// meaning no text.
TEST(TradeRefusal, TextsByShop) {
  struct Row {
    int npc, text;
  } rows[] = {{18000, 13}, {18100, 501}, {18200, 505}, {18300, 507}, {18400, 532}, {12345, 0}};
  for (const Row& r : rows) EXPECT_EQ(TradeRefusalText(r.npc), r.text) << r.npc;
}

// The fixture's window belongs to the UI manager, while the unit and the connection belong to the
// fixture. A derived fixture changes the nation by overriding Nation.
class TradePanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    InitEquipmentPool(64, 64);
    ASSERT_EQ(g_bcDelayedCallList.Init(), 1);
    const int texts[] = {12, 13, 370, 403, 445, 734, 834};
    InsertNumberedTexts(texts);
    // Set before the layout and the UI manager are initialised, since both are set up for a
    // nation. The virtual call reaches a derived fixture's override because SetUp runs after
    // construction.
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_win = dynamic_cast<BCTradePanel*>(g_bcUI.GetPanel(TRADE_PANEL_INDEX));
    ASSERT_NE(m_win, nullptr);
    // An ASSERT inside a helper only leaves the helper; this wrapper makes SetUp stop too.
    ASSERT_NO_FATAL_FAILURE(SetUpShopPlayer(m_me, int32_t(kActor), false));
    // Commands carry the server tick, so it is pinned to the value that Cmd writes into the
    // expected bytes.
    g_iServerTick = kTick;
    Def(kSword, 1, 2, 0);
    Def(kPotion, 1, 1, 1);
    g_bGmPowerUser = 0;
    g_bZoneActive = 1;
    // The throttle is global and would otherwise remember a purchase made by an earlier test, at a
    // time that means nothing on this test's fake clock.
    g_shopBuyThrottle.Reset();
    PlatSetFakeClock(100000);
    g_bcNpcTradeList.Clear();
    // Room for two records: tests put the ordinary shop at index 0 and the remote one at index 1.
    // Tests that need another layout clear the list and allocate again.
    ASSERT_EQ(g_bcNpcTradeList.Alloc(2), 1);
    TakeSystemChatLines();
  }
  void TearDown() override {
    if (m_conn) m_conn->Close();
    delete m_conn;
    m_win->Close();
    g_bcNpcTradeList.Clear();
    PlatClearFakeClock();
    g_bZoneActive = 0;
    // The unit is a fixture member and outlives this function, so its worn-item handles are
    // emptied before the instance manager clears the objects they refer to.
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) m_me.m_hEquip[slot].Set(nullptr);
    g_bcMyUnit.Reset();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    FreeEquipmentPool();
    UIManagerTest::TearDown();
  }
  virtual int Nation() const { return 0; }
  // Width and height are in bag cells. The stackable flag decides whether a click on the item acts
  // at once or asks for a count.
  static void Def(int id, int w, int h, int stackable) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = uint8_t(w);
    def->m_byCellHeight = uint8_t(h);
    def->m_iStackable = stackable;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // A shop with n goods on each of the six pages (swords and potions by turns).
  static void Shop(int index, int npc, int goods) {
    // The record has to exist before Find can return its page lists, and index has to be within
    // the number allocated.
    ASSERT_EQ(g_bcNpcTradeList.AddRecord(index, npc), 1);
    for (int page = 0; page < TRADE_GOODS_TABS; ++page) {
      BSNpcTradeRecord* list = g_bcNpcTradeList.Find(npc, page);
      ASSERT_NE(list, nullptr);
      list->iItemCount = goods;
      // Even positions are swords and odd ones potions, which lets a test tell from the item which
      // position it sees: 35 is a potion, 36 a sword.
      for (int i = 0; i < goods; ++i) list->aiItems[i] = i % 2 ? kPotion : kSword;
    }
  }
  // Setting options gives the item non-zero option bytes, which makes the shop ask before selling
  // it.
  struct Put {
    int cell, id, count;
    bool options = false;
  };
  void Fill(const std::vector<Put>& items, int hand = 0) {
    std::vector<BagRecordFixtureEntry> entries;
    for (const Put& p : items) {
      BagRecordFixtureEntry e;
      e.cellPlusOne = uint8_t(p.cell + 1);
      e.flags = BAG_REC_COUNT;
      e.defId = uint16_t(p.id);
      e.anchor = uint16_t(p.cell);
      e.count = p.count;
      if (p.options) {
        e.flags |= BAG_REC_OPTIONS;
        e.options[0] = 1;
        e.options[3] = 7;
      }
      entries.push_back(e);
    }
    // A non-zero hand adds a last record with no cell filled in; it becomes the item on the
    // cursor.
    if (hand) {
      BagRecordFixtureEntry e;
      e.flags = 1;
      e.defId = uint16_t(hand);
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(
        m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  void Connect() {
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  // An empty string stands for "nothing arrived in time", so tests can compare it directly. Checks
  // of silence pass a shorter wait, because they always run to the end of it.
  std::string NextBody(int timeoutMs = 300) {
    const SentPacket p = m_conn->Next(timeoutMs);
    if (p.iMsgId == -1) return "";
    EXPECT_EQ(p.iMsgId, 201);
    return p.body;
  }
  // Bag cells are placed relative to the window's corner, while GoodX and GoodY below use the
  // goods grid's constants as they are, with no corner added.
  int MainX(int c) { return m_win->X1() + g_uiLayout.grid13.aiColumns[c] + 5; }
  int MainY(int r) { return m_win->Y1() + g_uiLayout.grid13.aiRows[r] + 5; }
  static int GoodX(int c) { return TRADE_CELL_LEFT + TRADE_CELL_PITCH * c + 40; }
  static int GoodY(int r) { return TRADE_CELL_TOP + TRADE_CELL_PITCH * r + 40; }
  // Builds the expected body with the pinned tick and actor; parameters left out are sent as 0.
  static std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    return UnitCmdBody(kTick, code, kActor, p1, p2, p3);
  }
  static bool BoxShown() { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }
  static std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }

  BCTradePanel* m_win = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

TEST_F(TradePanelTest, PagesOfTheTabFollowTheListLength) {
  struct Row {
    int goods, pages;
  } rows[] = {{36, 1}, {37, 2}, {0, 1}};
  int index = 0;
  for (const Row& r : rows) {
    const int npc = 18500 + index;
    // The list is rebuilt in each round with a single record, so the window sees just the length
    // under test.
    g_bcNpcTradeList.Clear();
    ASSERT_EQ(g_bcNpcTradeList.Alloc(1), 1);
    Shop(0, npc, r.goods);
    m_win->OpenWith(npc);
    ASSERT_EQ(m_win->m_bVisible, 1) << r.goods;
    EXPECT_EQ(m_win->PageCount(), r.pages) << r.goods;
    m_win->PageBack();
    EXPECT_EQ(m_win->m_iPage, r.pages - 1) << "back from page 0 wraps to the last";
    m_win->Close();
    ++index;
  }
}

TEST_F(TradePanelTest, SecondPageShowsTheRestAndEmptyCells) {
  Shop(0, kShopNpc, 40);
  m_win->OpenWith(kShopNpc);
  ASSERT_EQ(m_win->m_bVisible, 1);
  // Of 40 goods, positions 0 to 35 fill the first page and 36 to 39 the first four cells of the
  // second, so cell 4 there is empty and gives 0.
  EXPECT_EQ(m_win->GoodAt(35), kPotion);
  m_win->PageForward();
  EXPECT_EQ(m_win->m_iPage, 1);
  EXPECT_EQ(m_win->GoodAt(0), kSword);
  EXPECT_EQ(m_win->GoodAt(3), kPotion);
  EXPECT_EQ(m_win->GoodAt(4), 0);
  m_win->PageForward();
  EXPECT_EQ(m_win->m_iPage, 0);
  // Goes to the second page first, so that the page 0 seen after SelectTab comes from the tab
  // change.
  m_win->PageForward();
  m_win->SelectTab(2);
  EXPECT_EQ(m_win->m_iTab, 2);
  EXPECT_EQ(m_win->m_iPage, 0) << "a new tab starts on its first page";
}

TEST_F(TradePanelTest, PkCountAboveTenIsRefusedButTheRemoteShopOpens) {
  Shop(0, kShopNpc, 3);
  // The remote shop's list has 37 goods against 3 in the ordinary one, so a page count of 2 proves
  // which list was opened.
  Shop(1, TRADE_REMOTE_NPC, 37);
  m_me.m_sPkProtectCount = 11;
  m_win->OpenWith(kShopNpc);
  EXPECT_EQ(m_win->m_bVisible, 0);
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  ASSERT_EQ(m_win->m_bVisible, 1);
  // Two ids are kept apart: the talk NPC stays the id the window was opened with, while the goods
  // come from the list of TRADE_REMOTE_NPC.
  EXPECT_EQ(g_iTalkNpc, TRADE_REMOTE_SHOP);
  EXPECT_EQ(m_win->m_iShopNpc, TRADE_REMOTE_NPC);
  EXPECT_EQ(m_win->PageCount(), 2);
  m_win->Close();
  m_me.m_sPkProtectCount = 10;
  m_win->OpenWith(kShopNpc);
  EXPECT_EQ(m_win->m_bVisible, 1) << "a PK count of 10 still trades";
}

// Every opening fills six bags with item objects; none may outlive the
// window, whichever tab it closes on and whether it closes at all.
TEST_F(TradePanelTest, OpeningsAndClosingsKeepThePoolSize) {
  Shop(0, kShopNpc, 37);
  // Each of the six tabs: 19 swords and one stack of the 18 potions (the
  // merged pieces leave the world).
  constexpr int kObjectsPerOpening = 6 * (19 + 1);
  // Objects that left the world go at the frame's delayed calls.
  auto settle = [] {
    // Removal is deferred, so a count taken right after a close would still include objects on
    // their way out. The tick moves on before each run of the delayed calls, and two rounds let
    // them finish.
    for (int i = 0; i < 2; ++i) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    }
  };
  // Counts are compared with this starting value, so objects that exist for other reasons do not
  // matter.
  const int before = g_bcInstMgr.GetObjectCount();
  m_win->OpenWith(kShopNpc);
  ASSERT_EQ(m_win->m_bVisible, 1);
  settle();
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + kObjectsPerOpening);
  // Opens again without closing: the count must stay at 120 above the start and not grow to 240.
  m_win->OpenWith(kShopNpc);
  settle();
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + kObjectsPerOpening) << "a new opening releases what the bags held";
  for (int i = 0; i < 100; ++i) {
    m_win->OpenWith(kShopNpc);
    // Closes on a different tab from round to round, so a bag released only while its tab is
    // showing would be noticed.
    m_win->SelectTab(i % TRADE_GOODS_TABS);
    m_win->Close();
    settle();
    // An ASSERT, so the loop ends at the first round that keeps an object, and the message gives
    // its number.
    ASSERT_EQ(g_bcInstMgr.GetObjectCount(), before) << i;
  }
}

TEST_F(TradePanelTest, AMissingListKeepsTheWindowClosedAndHoldsNothing) {
  const int before = g_bcInstMgr.GetObjectCount();
  m_win->OpenWith(18777);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
}

TEST_F(TradePanelTest, RightClickOnAGoodBuysOnceWithinHalfASecond) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  Connect();
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  ASSERT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(m_win->OnRButtonUp(GoodX(0), GoodY(0)), 1);
  // The command names TRADE_REMOTE_SHOP, the id the window was opened with, and not the NPC whose
  // list supplied the goods.
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_BUY_ONE, kSword, TRADE_REMOTE_SHOP));
  // The limit includes its end: exactly 500 ms after a purchase the click is still dropped, and at
  // 501 ms it buys. The dropped click does not start a new wait, or the next one would fail as
  // well.
  PlatAdvanceFakeClock(500);
  m_win->OnRButtonUp(GoodX(2), GoodY(0));
  EXPECT_EQ(NextBody(100), "") << "within 500 ms nothing is sent";
  PlatAdvanceFakeClock(1);
  m_win->OnRButtonUp(GoodX(2), GoodY(0));
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_BUY_ONE, kSword, TRADE_REMOTE_SHOP));
  // A stackable good asks its count in the buy box.
  m_win->OnRButtonUp(GoodX(1), GoodY(0));
  // The clock has not moved since the last purchase, so opening the count box is not held back by
  // the half-second limit.
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 1);
  // Empty cells of the page buy nothing.
  m_win->CloseInputBox1();
  // Moves well past the limit, so that the silence after the next click comes from the empty cell
  // and not from the throttle.
  PlatAdvanceFakeClock(1000);
  m_win->OnRButtonUp(GoodX(5), GoodY(5));
  EXPECT_EQ(NextBody(100), "");
}

TEST_F(TradePanelTest, RightClicksOnBagItemsSell) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  // Three bag items for the three answers to a right click: a stack, a plain sword and a sword
  // with option bytes.
  Fill({{0, kPotion, 20}, {1, kSword, 1}, {2, kSword, 1, true}});
  Connect();
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  ASSERT_EQ(m_win->m_bVisible, 1);
  m_win->OnRButtonUp(MainX(1), MainY(0));
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_SELL, 1, TRADE_REMOTE_SHOP, 1)) << "a plain sword sells at once";
  m_win->OnRButtonUp(MainX(2), MainY(0));
  EXPECT_EQ(NextBody(100), "");
  ASSERT_TRUE(BoxShown()) << "a sword with option bytes asks first";
  EXPECT_NE(BoxLine().find("370"), std::string::npos) << BoxLine();
  // Closed before the next click so that the question does not stand in the way of the count box.
  g_bcUI.CloseMsgBox();
  m_win->OnRButtonUp(MainX(0), MainY(0));
  EXPECT_EQ(m_win->m_sellBox.m_bOpen, 1) << "a stack asks its count";
  EXPECT_EQ(g_pendingTrade.iSellCell, 0);
}

TEST_F(TradePanelTest, NothingSellsWithAnItemOnTheCursor) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  // The sword by itself would sell at once, as the previous test shows; the potion on the cursor
  // is the only difference.
  Fill({{1, kSword, 1}}, kPotion);
  Connect();
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  ASSERT_EQ(m_win->m_bVisible, 1);
  m_win->OnRButtonUp(MainX(1), MainY(0));
  EXPECT_EQ(NextBody(100), "");
  EXPECT_EQ(m_win->m_sellBox.m_bOpen, 0);
}

TEST_F(TradePanelTest, CloseTopmostClosesTheBoxFirst) {
  Shop(0, kShopNpc, 3);
  m_win->OpenWith(kShopNpc);
  m_win->OpenInputBox1();
  ASSERT_EQ(m_win->m_buyBox.m_bOpen, 1);
  // One call closes one layer: the first takes the count box and leaves the window, the second
  // takes the window.
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_bVisible, 0);
}

// The same fixture under nation 3, which goes into the global code, the layout and the UI manager
// alike.
class TradePanelKelTest : public TradePanelTest {
 protected:
  int Nation() const override { return 3; }
};

// Kel's right click is a plain click: the balloon, no sale.
TEST_F(TradePanelKelTest, RightClickOnABagItemOpensItsBalloonInsteadOfSelling) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  Fill({{1, kSword, 1}});
  Connect();
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  ASSERT_EQ(m_win->m_bVisible, 1);
  m_win->OnRButtonUp(MainX(1), MainY(0));
  EXPECT_EQ(NextBody(100), "");
  // The plain path's own click still sells through the choice.
  m_win->OnButtonLButtonUp(MainX(1), MainY(0), 1);
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_SELL, 1, TRADE_REMOTE_SHOP, 1));
}

// The buy box holds five digits, so 99999 is the largest count it sends;
// the sixth digit of 100000 is not taken.
TEST_F(TradePanelTest, BuyCountsUpTo99999AreSent) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  Connect();
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  struct Row {
    const char* typed;
    // Typing 100000 keeps the first five digits, so 10000 is bought; a count of 0 closes the box
    // and sends nothing.
    uint32_t sent;  // 0: nothing
  } rows[] = {{"99999", 99999}, {"100000", 10000}, {"0", 0}, {"5", 5}};
  for (const Row& r : rows) {
    // The box is opened anew for each row and has to start empty, or digits from the row before
    // would use up its five places.
    m_win->OnRButtonUp(GoodX(1), GoodY(0));
    ASSERT_EQ(m_win->m_buyBox.m_bOpen, 1) << r.typed;
    for (const char* c = r.typed; *c; ++c) m_win->OnChar(*c);
    // Calls the box's OK callback directly, as a press on the button would. The fake clock stands
    // still through all rows, so purchases by count are not subject to the half-second limit.
    OnShopBuyCountOk(0, 0, nullptr);
    EXPECT_EQ(m_win->m_buyBox.m_bOpen, 0);
    if (r.sent)
      EXPECT_EQ(NextBody(), UnitCmdBody(kTick, SHOP_CMD_BUY_COUNT, kActor, kPotion, TRADE_REMOTE_SHOP, r.sent))
          << r.typed;
    else
      EXPECT_EQ(NextBody(100), "") << r.typed;
  }
}

TEST_F(TradePanelTest, AWornItemAnswersText834AndSellsNothing) {
  Shop(1, TRADE_REMOTE_NPC, 3);
  Connect();
  auto* item = new BCEquipment;
  item->m_pDef = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(kSword)));
  item->m_iDefId = kSword;
  // Once added, the item belongs to the instance manager, and TearDown's ClearAll removes it; the
  // test must not delete it.
  ASSERT_NE(g_bcInstMgr.Add(item), 0);
  m_win->OpenWith(TRADE_REMOTE_SHOP);
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  // Takes the slot rectangles from the table builder, placed from the window's second corner, so
  // the click follows the layout and not fixed pixels.
  const int n = BuildEquipTable(EQUIP_TABLE_12000, 0, m_win->X2(), m_win->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  ASSERT_GT(n, 0);
  int row = 0;
  while (row < n && rows[row].byKind != SLOT_HIT_EQUIP) ++row;
  // The search stops at n when no equipment row exists, so this check has to come before rows[row]
  // is read.
  ASSERT_LT(row, n);
  m_me.m_hEquip[rows[row].iSlot].Set(item);
  const int x = (rows[row].iLeft + rows[row].iRight) / 2, y = (rows[row].iTop + rows[row].iBottom) / 2;
  // Drops lines written while the window opened, so that the single line counted below is the
  // answer to the click.
  TakeSystemChatLines();
  m_win->OnRButtonUp(x, y);
  const std::vector<std::string> lines = TakeSystemChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "text 834");
  EXPECT_EQ(NextBody(100), "");
}

}  // namespace

namespace {
// The tab buttons carry their tab: a press selects it, starts at page 0
// and checks only that button.
TEST_F(TradePanelTest, TabButtonsSelectTheirTabAndCheckOnlyItself) {
  g_bcNpcTradeList.Clear();
  ASSERT_EQ(g_bcNpcTradeList.Alloc(1), 1);
  // With 80 goods a tab has three pages, so the page 1 set in the loop is a real one.
  Shop(0, 18600, 80);
  m_win->OpenWith(18600);
  ASSERT_EQ(m_win->m_bVisible, 1);
  for (int tab : {2, 1, 0}) {
    SCOPED_TRACE(tab);
    // Puts the window on another page first, so that a press which forgot to reset the page would
    // show.
    m_win->m_iPage = 1;
    BCToggleButton* button = m_win->m_pTabs[tab];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_pfnLCallback, &OnTradeTabButton);
    EXPECT_EQ(button->m_iLArg1, tab);
    // Passes the argument stored in the button, as a real press does, so a button wired to the
    // wrong tab fails here.
    EXPECT_EQ(OnTradeTabButton(button->m_iLArg1, 0, button), 1);
    EXPECT_EQ(m_win->m_iTab, tab);
    EXPECT_EQ(m_win->m_iPage, 0);
    for (int k = 0; k < TRADE_TAB_BUTTONS; ++k) {
      // Some positions may hold no button; they are skipped.
      if (m_win->m_pTabs[k] == nullptr) continue;
      EXPECT_EQ(m_win->m_pTabs[k]->GetCheck(), k == tab ? 1 : 0) << k;
    }
  }
  // Without the shop window the button does nothing and still answers 1.
  m_win->Close();
  BCPanel* shop = g_bcUI.GetPanel(TRADE_PANEL_INDEX);
  // Takes the panel out of the manager for one call and puts it back afterwards, because the
  // manager has to hold it again for the teardown.
  g_bcUI.SetPanel(TRADE_PANEL_INDEX, nullptr);
  EXPECT_EQ(OnTradeTabButton(1, 0, nullptr), 1);
  g_bcUI.SetPanel(TRADE_PANEL_INDEX, shop);
}
}  // namespace
