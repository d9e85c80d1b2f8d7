// The cash shop on the recording null device: page arithmetic, cell
// geometry and the purchase rules as tables; opening, paging, clicks and
// every request checked byte for byte at a loopback server; the balance
// answer through UI event 64; the balloon's lines.
#include "windows/trade/cash_shop_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "frontend/char_slots.h"
#include "frontend/login_state.h"
#include "objects/bullet_def.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/balloon_msg_menu.h"
#include "ui/message_menu.h"
#include "ui/text_services.h"
#include "ui/toggle_button.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/cash_item_balloon.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/shop_player_unit.h"

namespace {

// All eight bytes of the two values differ, so a swapped byte order or an exchanged field shows up
// when a packet body is compared.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kPlain = 40100;    // a plain catalogue item, price 1000
constexpr int kDear = 40101;     // price 1,500,000
constexpr int kFree = 40102;     // trade value 0: never bought
constexpr int kPack = 40103;     // a pack whose third item is of effect family 3
constexpr int kFamily3 = 47737;  // IsEffectItemFamily3
constexpr int kStack = 40104;    // stackable, for the window's own count box
constexpr int kMissing = 40999;  // listed without a definition

// A page holds 24 items and a part page counts as a whole one: 25 items take 2 pages and 500 take
// 21. An empty or negative count still gives 1, so there is always a first page to stand on.
TEST(CashPages, CountsFromTheItems) {
  struct Row {
    int items, pages;
  } rows[] = {{0, 1}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}, {500, 21}, {-5, 1}};
  for (const Row& r : rows) EXPECT_EQ(CashPageCount(r.items), r.pages) << r.items;
}

// Cells run along the rows, three to a row: cell 13 is row 4, column 1. The boxes are listed in
// numbers because neither their widths nor the row steps are even: column 0 is 46 pixels wide and
// the others 48, and the rows begin at 94, 156, 345 for row 4 and 535 for row 7.
TEST(CashPages, CellBoxesAndTheirEdges) {
  struct Row {
    int k, left, top, right, bottom;
  } rows[] = {{0, 22, 94, 67, 140},  {1, 186, 94, 233, 140},   {2, 351, 94, 398, 140},
              {3, 22, 156, 67, 203}, {23, 351, 535, 398, 582}, {13, 186, 345, 233, 392}};
  for (const Row& r : rows) {
    const CashCellBox b = CashCatalogueCell(r.k);
    EXPECT_EQ(b.left, r.left) << r.k;
    EXPECT_EQ(b.top, r.top) << r.k;
    EXPECT_EQ(b.right, r.right) << r.k;
    EXPECT_EQ(b.bottom, r.bottom) << r.k;
  }
  // All four edges belong to the box, so 67,140 is still cell 0 and 68,140 is outside. The gaps
  // between columns and between rows answer -1 and do not fall to the nearest cell.
  struct Hit {
    int x, y, k;
  } hits[] = {{22, 94, 0},   {67, 140, 0},   {68, 140, -1},  {21, 94, -1},  {100, 100, -1},
              {186, 156, 4}, {398, 582, 23}, {398, 583, -1}, {22, 141, -1}, {233, 535, 22}};
  for (const Hit& h : hits) EXPECT_EQ(CashCatalogueCellAt(h.x, h.y), h.k) << h.x << "," << h.y;
}

// There are five buttons but six tab numbers. Only the last button differs by nation, and a button
// index outside 0 to 4 answers -1 in either case.
TEST(CashTabs, NationOneShowsTabFiveInsteadOfFour) {
  for (int nation : {0, 2, 3, 4})
    for (int k = 0; k < 5; ++k) EXPECT_EQ(CashTabOfButton(k, nation), k) << nation;
  const int quarv[] = {0, 1, 2, 3, 5};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(CashTabOfButton(k, 1), quarv[k]);
  EXPECT_EQ(CashTabOfButton(5, 0), -1);
  EXPECT_EQ(CashTabOfButton(-1, 1), -1);
}

// The limit is exact: half of INT64_MAX, rounded down, times 2 gives INT64_MAX - 1 and passes, and
// one more in the price would need 2^63 and is refused. A count of 0 is a valid cost of 0, so
// callers must turn it away themselves. A negative price is refused.
TEST(CashRules, CostIn64BitsRefusesAnOverflow) {
  struct Row {
    int64_t price;
    int count;
    int ok;
    int64_t cost;
  } rows[] = {{1000, 1, 1, 1000},
              {1000, 999, 1, 999000},
              {3000000000LL, 999, 1, 2997000000000LL},
              {INT64_MAX / 2, 2, 1, INT64_MAX - 1},
              {INT64_MAX / 2 + 1, 2, 0, -1},
              {INT64_MAX, 999, 0, -1},
              {5, 0, 1, 0},
              {-1, 1, 0, -1}};
  for (const Row& r : rows) {
    int64_t cost = -1;
    EXPECT_EQ(CashCost(r.price, r.count, &cost), r.ok) << r.price << " x " << r.count;
    EXPECT_EQ(cost, r.cost) << r.price << " x " << r.count;
  }
}

// Neighbouring ids can be bound to different kinds, so the rule cannot be read as one range: 47864
// lets 13000 and 14000 in, 47860 lets 10000 in but not 12000. Kinds 10010, 12001 and 13001 check
// that it is not tied to the round thousands.
TEST(CashRules, ClassBoundItemsByPlayerKind) {
  struct Row {
    int item, kind, allowed;
  } rows[] = {{47875, 13000, 0}, {47875, 14000, 1}, {47878, 12000, 0}, {47864, 13000, 1}, {47864, 14000, 1},
              {47860, 10000, 1}, {47863, 10010, 1}, {47860, 12000, 0}, {47865, 13001, 1}, {47868, 14000, 0},
              {47870, 12001, 1}, {47873, 13000, 0}, {47869, 10000, 1}, {47874, 10000, 1}, {47879, 13000, 1}};
  for (const Row& r : rows) EXPECT_EQ(CashClassAllows(r.item, r.kind), r.allowed) << r.item << " " << r.kind;
}

// Both conditions must hold: a grade below 3 and a balance of at least 50000. Grade -1 counts as
// below 3, and 49999 is already free of the check.
TEST(CashRules, VerificationByGradeAndBalance) {
  struct Row {
    int grade, balance;
    bool needs;
  } rows[] = {{2, 50000, true}, {0, 60000, true}, {3, 50000, false}, {2, 49999, false}, {-1, INT32_MAX, true}};
  for (const Row& r : rows) {
    g_iCashTradeAccountValue.store(r.grade);
    g_iCashBalance = r.balance;
    EXPECT_EQ(NeedsSmsVerification(), r.needs) << r.grade << " " << r.balance;
  }
  // This test has no fixture to clean up after it, so the two globals are put back by hand.
  g_iCashTradeAccountValue.store(0);
  g_iCashBalance = 0;
}

// The group has gaps: 47773 and 47777 belong to it while 47774 and 47776 do not. A range check in
// its place would take in wrong items.
TEST(CashRules, ItemGroupsKeptWithTheShop) {
  for (int id : {47773, 47777, 47781, 47822, 47996, 47999, 49802, 49805}) EXPECT_TRUE(IsItemGroup47773(id)) << id;
  for (int id : {47772, 47774, 47776, 47823, 49803, 0}) EXPECT_FALSE(IsItemGroup47773(id)) << id;
  EXPECT_TRUE(IsItemId47881(47881));
  EXPECT_FALSE(IsItemId47881(47880));
  EXPECT_FALSE(IsItemId47881(47882));
  EXPECT_EQ(CashPackRefusalBoxType(2), MESSAGE_TYPE_CASH_OK);
  for (int nation : {0, 1, 3, 4}) EXPECT_EQ(CashPackRefusalBoxType(nation), MESSAGE_TYPE_OK);
}

// Gives each test an opened UI manager, a player, a small set of item definitions and a catalogue
// record under the shop's list id. The server capture is optional: a test that looks at packets
// calls Connect first.
class CashShopTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    const int texts[] = {22, 23, 25, 30, 36, 37, 38, 155, 156, 269, 343, 400, 427, 552};
    // Each of these texts reads as the word text and its number, so an expected line such as "text
    // 400" names the entry that was used.
    InsertNumberedTexts(texts);
    // The nation must stand before the layout and the panels are made, because the fifth tab
    // button gets its tab number from it at that time.
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_win = dynamic_cast<BCCashTradePanel*>(g_bcUI.GetPanel(CASH_TRADE_PANEL_INDEX));
    ASSERT_NE(m_win, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShopPlayer(m_me, int32_t(kActor), true));
    g_iServerTick = kTick;
    Def(kPlain, 1000, 1);
    Def(kDear, 1500000, 1);
    Def(kFree, 10, 0);
    BCEquipmentDef* pack = Def(kPack, 500, 2);
    // The third entry of the pack's second table names its part. The purchase looks that part up
    // by id, so tests spoil a pack by changing this entry alone.
    pack->m_aiTable2[2] = kFamily3;
    Def(kFamily3, 10, 1);
    Def(kStack, 10, 1)->m_iStackable = 1;
    g_bZoneActive = 1;
    // Grade 3 keeps the verification out of the way, so a test that wants it lowers the grade. The
    // balance starts at 0, so a test that buys has to raise it.
    g_iCashTradeAccountValue.store(3);
    g_iCashBalance = 0;
    g_bNoCharAboveLevel50 = 0;
    // The time of the last purchase is kept outside the panel and would carry over from the test
    // before. With the fake clock a test can step over the one-second limit without waiting.
    ResetCashPurchaseGuards();
    PlatSetFakeClock(100000);
    g_bcNpcTradeList.Clear();
    ASSERT_EQ(g_bcNpcTradeList.Alloc(1), 1);
    ASSERT_EQ(g_bcNpcTradeList.AddRecord(0, CASH_SHOP_LIST_ID), 1);
    // Lines written during the set-up are thrown away, so a test reads only what its own actions
    // wrote.
    TakeSystemChatLines();
  }
  void TearDown() override {
    if (m_conn) m_conn->Close();
    delete m_conn;
    m_win->Close();
    g_bcUI.CloseBalloonMenu();
    g_bcNpcTradeList.Clear();
    PlatClearFakeClock();
    g_bZoneActive = 0;
    g_bcMyUnit.Reset();
    // The definitions go with the test: a later test that finds one of
    // these ids would take its price and wear flag for its own.
    for (int id : {kPlain, kDear, kFree, kPack, kFamily3, kStack})
      if (BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id))) g_bcVoDefMgr.RemoveDef(def);
    UIManagerTest::TearDown();
  }
  // Derived fixtures override this to run under another nation. It works because SetUp runs after
  // the whole object is built; a call from the constructor would still reach this version.
  virtual int Nation() const { return 0; }
  // Makes a one-cell item and hands it to the definition manager. A trade value of 0 makes the
  // item unsellable. The returned pointer lets a test change the item afterwards and must not be
  // deleted by it.
  static BCEquipmentDef* Def(int id, int64_t price, int tradeValue) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iPriceA = price;
    def->m_iSpecialKind = tradeValue;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    return def;
  }
  // Tab `tab` of the catalogue holds the ids.
  static void Tab(int tab, const std::vector<int>& ids) {
    // Writes straight into the list record without telling the panel. Ids beyond the new count
    // stay in the array, so the count alone decides what is on offer.
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(CASH_SHOP_LIST_ID, tab);
    ASSERT_NE(list, nullptr);
    list->iItemCount = int(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) list->aiItems[i] = ids[i];
  }
  static std::vector<int> Plains(int n) { return std::vector<int>(size_t(n), kPlain); }
  void Connect() {
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  SentPacket Next(int timeoutMs = 300) { return m_conn->Next(timeoutMs); }
  void OpenShop() {
    m_win->Open();
    ASSERT_EQ(m_win->m_bVisible, 1);
    // The balance request is read off here, so the next packet a test takes is the one its own
    // action caused. Without a connection there is nothing to read.
    if (m_conn) {
      const SentPacket p = Next();
      EXPECT_EQ(p.iMsgId, MSG_REQ_CASH_BALANCE);
      EXPECT_EQ(p.body, "");
    }
  }
  static std::string Buy(int id, int count) {
    return UnitCmdBody(kTick, UNIT_CMD_BUY_CASH_ITEM, kActor, uint32_t(id), uint32_t(count), 0);
  }
  void ExpectBuy(int id, int count) {
    const SentPacket p = Next();
    EXPECT_EQ(p.iMsgId, 201);
    EXPECT_EQ(p.body, Buy(id, count));
  }
  // An id of -1 means the wait ran out with no packet. The shorter wait keeps the many checks of
  // this sort quick.
  void ExpectNothingSent() { EXPECT_EQ(Next(100).iMsgId, -1); }
  static bool BoxShown() { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }
  static std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }
  static int BoxType() { return g_bcUI.GetMsgBox(0)->m_iType; }
  static bool BalloonShown() { return g_bcUI.m_pBalloonMenu && g_bcUI.m_pBalloonMenu->m_bVisible; }
  // The centre of cell k on the screen.
  int CellX(int k) const {
    const CashCellBox b = CashCatalogueCell(k);
    return m_win->A2x() + (b.left + b.right) / 2;
  }
  int CellY(int k) const {
    const CashCellBox b = CashCatalogueCell(k);
    return m_win->A2y() + (b.top + b.bottom) / 2;
  }
  // The global pointer position and the arguments are set to the same point, the centre of cell k,
  // so it does not matter which of the two a handler reads.
  int Click(int k, bool right = false) {
    g_wMouseX = uint16_t(CellX(k));
    g_wMouseY = uint16_t(CellY(k));
    return right ? m_win->OnRButtonUp(CellX(k), CellY(k)) : m_win->OnLButtonUp(CellX(k), CellY(k));
  }
  // One item at the cell of a bag (a warehouse page, the main bag).
  static void PutIn(BCInvBag& bag, int cell, int id) {
    BagRecordFixtureEntry e;
    e.cellPlusOne = uint8_t(cell + 1);
    e.flags = BAG_REC_COUNT;
    e.defId = uint16_t(id);
    e.anchor = uint16_t(cell);
    e.count = 1;
    const std::string bytes = WriteBagRecordList({e});
    ASSERT_GT(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  // The digits go in one at a time as key presses, so the box's own input rules apply before
  // ConfirmBuyCount reads the number.
  void TypeBuyCount(int id, const char* digits) {
    g_bcUI.OpenBuyCountBox(id);
    for (const char* c = digits; *c; ++c) g_bcUI.m_inputBox[18].OnChar(*c);
  }

  BCCashTradePanel* m_win = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

TEST_F(CashShopTest, OpeningAsksTheBalanceAndStartsAtZero) {
  Connect();
  Tab(0, Plains(3));
  // Balance and page are given stale values first; otherwise a start at zero would prove nothing.
  g_iCashBalance = 777;
  m_win->m_iPage = 3;
  OpenShop();
  EXPECT_EQ(g_iCashBalance, 0);
  EXPECT_EQ(m_win->m_iPage, 0);
  EXPECT_EQ(m_win->m_iListId, CASH_SHOP_LIST_ID);
}

TEST_F(CashShopTest, AMissingListPageKeepsTheWindowClosedAfterTheRequest) {
  Connect();
  g_bcNpcTradeList.Clear();
  m_win->Open();
  EXPECT_EQ(m_win->m_bVisible, 0);
  const SentPacket p = Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CASH_BALANCE) << "the request goes before the list is looked at";
}

TEST_F(CashShopTest, WithoutAPlayerNothingOpensOrIsSent) {
  Connect();
  // The missing player is looked at before anything else, so not even the balance request goes
  // out, unlike the case of a missing list.
  g_bcMyUnit.Reset();
  m_win->Open();
  EXPECT_EQ(m_win->m_bVisible, 0);
  ExpectNothingSent();
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 0);
}

TEST_F(CashShopTest, PagesOfTabsAndTheirLimits) {
  struct Row {
    int items, pages, lastPageCells;
  } rows[] = {{0, 1, 0}, {24, 1, 24}, {25, 2, 1}, {49, 3, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.items);
    Tab(0, Plains(r.items));
    OpenShop();
    EXPECT_EQ(m_win->GetPageCount(), r.pages);
    m_win->PrevPage();
    EXPECT_EQ(m_win->m_iPage, 0) << "no page before the first";
    // Two steps more than there are pages, so the stop at the last page is reached and then pushed
    // against.
    for (int i = 0; i < r.pages + 2; ++i) m_win->NextPage();
    EXPECT_EQ(m_win->m_iPage, r.pages - 1) << "no page after the last";
    int filled = 0;
    for (int k = 0; k < CASH_PAGE_SIZE; ++k) filled += m_win->CatalogueIdAt(k) != 0;
    EXPECT_EQ(filled, r.lastPageCells);
    m_win->Close();
  }
}

TEST_F(CashShopTest, TheTwentyFifthItemStandsAloneOnPageTwo) {
  std::vector<int> ids = Plains(24);
  ids.push_back(kDear);
  Tab(0, ids);
  OpenShop();
  EXPECT_EQ(m_win->CatalogueIdAt(23), kPlain);
  m_win->NextPage();
  EXPECT_EQ(m_win->CatalogueIdAt(0), kDear);
  EXPECT_EQ(m_win->CatalogueIdAt(1), 0);
  m_win->SelectTab(2);
  EXPECT_EQ(m_win->m_iPage, 0) << "a tab change returns to page 1";
  EXPECT_EQ(m_win->m_iTab, 2);
  m_win->Close();
  m_win->SelectTab(0);
  // The tab is set while the window is closed, so the value seen after opening can only have been
  // kept; opening resets the page but not the tab.
  m_win->m_iTab = 4;
  OpenShop();
  EXPECT_EQ(m_win->m_iTab, 4) << "the tab survives closing";
}

TEST_F(CashShopTest, TabButtonsSelectTheirPagesByEdition) {
  for (int k = 0; k < CASH_TABS_SHOWN; ++k) {
    ASSERT_NE(m_win->m_pTabButtons[k], nullptr);
    EXPECT_EQ(m_win->m_pTabButtons[k]->m_iLArg1, k);
  }
  // The button array has a sixth place that stays empty, so code that walks it must stop at
  // CASH_TABS_SHOWN or test for null.
  EXPECT_EQ(m_win->m_pTabButtons[5], nullptr);
  EXPECT_EQ(m_win->m_pTabButtons[0]->GetCheck(), 1);
  OnCashTabButton(3, 0, nullptr);
  EXPECT_EQ(m_win->m_iTab, 3);
  // The buttons act as one group: choosing one has to clear the check of the one before.
  for (int k = 0; k < CASH_TABS_SHOWN; ++k) EXPECT_EQ(m_win->m_pTabButtons[k]->GetCheck(), k == 3 ? 1 : 0);
}

// A damaged list: a count past the 500 ids, a negative one, a page or tab
// index out of range. None reads an id outside the list.
TEST_F(CashShopTest, PageAndCellIndexesAreCheckedBeforeAnIdIsRead) {
  Tab(0, Plains(3));
  OpenShop();
  BSNpcTradeRecord* list = g_bcNpcTradeList.Find(CASH_SHOP_LIST_ID, 0);
  list->iItemCount = 100000;
  for (int i = 0; i < TRADE_MAX_ITEMS; ++i) list->aiItems[i] = kPlain;
  // The page count trusts the list's count even when it is absurd, here 4167 pages. That is why
  // the id lookup needs a limit of its own at 500 ids.
  EXPECT_EQ(m_win->GetPageCount(), CashPageCount(100000));
  m_win->m_iPage = TRADE_MAX_ITEMS / CASH_PAGE_SIZE;  // page 20 holds ids 480..499
  EXPECT_EQ(m_win->CatalogueIdAt(19), kPlain);
  EXPECT_EQ(m_win->CatalogueIdAt(20), 0) << "id 500 lies past the list";
  m_win->m_iPage = 21;
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) EXPECT_EQ(m_win->CatalogueIdAt(k), 0);
  list->iItemCount = -7;
  m_win->m_iPage = 0;
  EXPECT_EQ(m_win->GetPageCount(), 1);
  EXPECT_EQ(m_win->CatalogueIdAt(0), 0);
  list->iItemCount = 3;
  // INT_MAX is here because page times 24 would overflow an int, so the page has to be checked
  // before it is multiplied. Page 1 is a valid number but begins at index 24, past the 3 items.
  for (int page : {-1, 1, INT_MAX}) {
    m_win->m_iPage = page;
    EXPECT_EQ(m_win->CatalogueIdAt(0), 0) << page;
  }
  m_win->m_iPage = 0;
  // Tab numbers run from 0 to 5, so -1 and 6 are the first ones outside. SelectTab may take such a
  // number; the lookups then behave as on an empty tab.
  for (int tab : {-1, 6, 1000}) {
    m_win->SelectTab(tab);
    EXPECT_EQ(m_win->CatalogueIdAt(0), 0) << tab;
    EXPECT_EQ(m_win->GetPageCount(), 1) << tab;
  }
  EXPECT_EQ(m_win->CatalogueIdAt(-1), 0);
  EXPECT_EQ(m_win->CatalogueIdAt(24), 0);
}

TEST_F(CashShopTest, AClickOpensTheBalloonButNotARightClickOrAnEmptyCell) {
  Tab(0, {kPlain, kMissing});
  OpenShop();
  Click(0, true);
  EXPECT_FALSE(BalloonShown()) << "a right click opens nothing";
  Click(1);
  EXPECT_FALSE(BalloonShown()) << "an id without a definition is an empty cell";
  EXPECT_EQ(m_win->CatalogueDefAt(1), nullptr);
  Click(2);
  EXPECT_FALSE(BalloonShown());
  Click(0);
  ASSERT_TRUE(BalloonShown());
  EXPECT_EQ(g_bcUI.m_pBalloonMenu->m_aszLines[10], std::string("text 38: 1,000 "));
}

TEST_F(CashShopTest, ABuyAtTheBalanceGoesOneMoreRefusesWithText400) {
  Connect();
  g_iCashBalance = 1000;
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 1);
  ExpectBuy(kPlain, 1);
  g_iCashBalance = 999;
  // Five seconds pass so that the one-second limit cannot be what stops the second purchase.
  PlatAdvanceFakeClock(5000);
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 0);
  ExpectNothingSent();
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 400");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
}

// A purchase inside the limit still returns 1, so the caller cannot tell it was dropped. Exactly
// 1000 ms is still too soon and 1001 passes. The dropped try does not restart the wait: the third
// one comes only 1 ms after it and is sent.
TEST_F(CashShopTest, TwoBuysWithinOneSecondSendOne) {
  Connect();
  g_iCashBalance = 100000;
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 1);
  ExpectBuy(kPlain, 1);
  PlatAdvanceFakeClock(1000);
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 1) << "dropped silently";
  ExpectNothingSent();
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(OnCashBuyOne(kPlain, 0, nullptr), 1);
  ExpectBuy(kPlain, 1);
}

// Neither case shows a box or writes a chat line, so the return value 0 is all a caller gets.
TEST_F(CashShopTest, NoDefinitionOrNoTradeValueEndsWithoutAMessage) {
  Connect();
  g_iCashBalance = 100000;
  for (int id : {kFree, kMissing}) {
    EXPECT_EQ(OnCashBuyOne(id, 0, nullptr), 0) << id;
    EXPECT_FALSE(BoxShown()) << id;
  }
  ExpectNothingSent();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(CashShopTest, GradeTwoWithFiftyThousandVerifiesInsteadOfBuying) {
  Connect();
  struct Row {
    int grade, balance;
    bool verifies;
  } rows[] = {{2, 50000, true}, {2, 60000, true}, {3, 60000, false}, {2, 49999, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.grade) + " " + std::to_string(r.balance));
    g_iCashTradeAccountValue.store(r.grade);
    g_iCashBalance = r.balance;
    PlatAdvanceFakeClock(2000);
    Tab(0, {kPlain});
    // A row that verifies leaves its balloon open, so it is closed before the next row; otherwise
    // that row would start with the old one.
    OnCashBalloonClose(0, 0, nullptr);
    ShowCashItemBalloon(10, 10, g_bcVoDefMgr.GetDef(kPlain));
    ASSERT_TRUE(BalloonShown());
    const int result = OnCashBuyOne(kPlain, 0, nullptr);
    const SentPacket p = Next();
    if (r.verifies) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(p.iMsgId, MSG_REQ_SMS_VERIFY);
      // The verification replaces the purchase: its body is four zero bytes, no buy packet
      // follows, and the result is 0.
      EXPECT_EQ(p.body, std::string(4, '\0'));
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"SMS"});
      EXPECT_TRUE(BalloonShown()) << "the balloon stays";
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(p.iMsgId, 201);
      EXPECT_EQ(p.body, Buy(kPlain, 1));
      EXPECT_FALSE(BalloonShown());
    }
  }
}

TEST_F(CashShopTest, ClassBoundItemsRefuseWithText552) {
  Connect();
  g_iCashBalance = 100000;
  Def(47875, 100, 1);
  Def(47864, 100, 1);
  m_me.m_iDefId = 13000;
  EXPECT_EQ(OnCashBuyOne(47875, 0, nullptr), 0);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 552");
  ExpectNothingSent();
  g_bcUI.CloseMsgBox();
  // This goes through although the clock has not moved since the refusal, so a refused purchase
  // does not start the one-second wait.
  EXPECT_EQ(OnCashBuyOne(47864, 0, nullptr), 1);
  ExpectBuy(47864, 1);
  m_me.m_iDefId = 14000;
  PlatAdvanceFakeClock(2000);
  EXPECT_EQ(OnCashBuyOne(47875, 0, nullptr), 1);
  ExpectBuy(47875, 1);
}

// The same pack is bought once before the part is owned and refused once it is, so the item on the
// warehouse page is the only difference. The bags the player carries stay empty throughout.
TEST_F(CashShopTest, APackIsRefusedWhenItsFamilyLiesOnAWarehousePage) {
  Connect();
  g_iCashBalance = 100000;
  EXPECT_EQ(OnCashBuyOne(kPack, 0, nullptr), 1) << "nothing of the family is owned yet";
  ExpectBuy(kPack, 1);
  PutIn(m_me.m_unitPD->m_chango.m_aPages[8], 17, kFamily3);
  PlatAdvanceFakeClock(2000);
  EXPECT_EQ(OnCashBuyOne(kPack, 0, nullptr), 0);
  ExpectNothingSent();
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 427");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
}

// One bad part stops the whole pack, even though the pack itself has a definition, a price and a
// trade value. An unknown part and one with trade value 0 end alike.
TEST_F(CashShopTest, APackWithAnUndefinedOrUnsellablePartEndsSilently) {
  Connect();
  g_iCashBalance = 100000;
  auto* pack = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kPack));
  pack->m_aiTable2[2] = kMissing;
  EXPECT_EQ(OnCashBuyOne(kPack, 0, nullptr), 0);
  pack->m_aiTable2[2] = kFree;
  EXPECT_EQ(OnCashBuyOne(kPack, 0, nullptr), 0);
  EXPECT_FALSE(BoxShown());
  ExpectNothingSent();
}

TEST_F(CashShopTest, CountPurchasesThroughBoxEighteen) {
  Connect();
  // 999 pieces at 1000 cost exactly this balance, so the row shows that spending everything is
  // allowed. With grade 0 this balance would bring up the verification for a single purchase.
  g_iCashBalance = 999000;
  g_iCashTradeAccountValue.store(0);  // the count path never verifies
  struct Row {
    const char* typed;
    int sent;  // 0: nothing
  } rows[] = {{"0", 0}, {"999", 999}, {"1", 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    PlatAdvanceFakeClock(2000);
    TypeBuyCount(kPlain, r.typed);
    EXPECT_EQ(ConfirmBuyCount(0, 0, nullptr), r.sent ? 1 : 0);
    EXPECT_EQ(g_bcUI.IsInputBox18Open(), 0);
    if (r.sent)
      ExpectBuy(kPlain, r.sent);
    else
      ExpectNothingSent();
  }
  // One short of 999 x 1000: the whole cost is compared, not the price of one piece.
  g_iCashBalance = 998999;
  PlatAdvanceFakeClock(2000);
  TypeBuyCount(kPlain, "999");
  EXPECT_EQ(ConfirmBuyCount(0, 0, nullptr), 0);
  EXPECT_EQ(BoxLine(), "text 400");
  ExpectNothingSent();
}

TEST_F(CashShopTest, ACountWhoseCostLeaves64BitsRefusesWithText400) {
  Connect();
  g_iCashBalance = INT32_MAX;
  // The price alone fits in 64 bits, but 999 times it is nearly ten times too large. If the
  // product wrapped round it could come out small or negative and pass the balance check.
  Def(40110, INT64_MAX / 100, 1);
  TypeBuyCount(40110, "999");
  EXPECT_EQ(ConfirmBuyCount(0, 0, nullptr), 0);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 400");
  ExpectNothingSent();
}

TEST_F(CashShopTest, CountAskClosesTheBalloonAndOpensBoxEighteen) {
  ShowCashItemBalloon(10, 10, g_bcVoDefMgr.GetDef(kPlain));
  ASSERT_TRUE(BalloonShown());
  // The first argument is the item id, which the count box keeps as its value until it is
  // confirmed. The same id is read back below.
  EXPECT_EQ(OnCashBuyCountAsk(48364, 0, nullptr), 1);
  EXPECT_FALSE(BalloonShown());
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 1);
  EXPECT_EQ(g_bcUI.GetBuyCountValue(), 48364);
  CloseBuyCountBox(0, 0, nullptr);
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 0);
}

// This box belongs to the window and is separate from input box 18: its keys go through the
// panel's OnChar, and the item comes from g_pendingTrade, not from the box. An item that is not
// stackable is refused even with a valid count typed.
TEST_F(CashShopTest, TheWindowsOwnCountBoxBuysTheChosenStack) {
  Connect();
  Tab(0, {kStack});
  OpenShop();
  g_pendingTrade.iBuyItemId = kStack;
  m_win->OpenInputBox1();
  ASSERT_EQ(m_win->m_countBox1.m_bOpen, 1);
  for (char c : std::string("25")) m_win->OnChar(c);
  EXPECT_EQ(OnCashCountBoxOk(0, 0, nullptr), 1);
  EXPECT_EQ(m_win->m_countBox1.m_bOpen, 0);
  ExpectBuy(kStack, 25);
  g_pendingTrade.iBuyItemId = kPlain;  // not stackable
  PlatAdvanceFakeClock(2000);
  m_win->OpenInputBox1();
  m_win->OnChar('3');
  EXPECT_EQ(OnCashCountBoxOk(0, 0, nullptr), 0);
  ExpectNothingSent();
}

// A first value of 1 reports a failure: it writes text 400 and leaves the balance as it was, so
// the second row still expects 60000 although it carries 0. Any other value listed, even -1, takes
// over the balance sent. The rows build on each other and must keep their order.
TEST_F(CashShopTest, TheBalanceAnswerSetsTheBalanceOnTheMainThread) {
  struct Row {
    int a, c, balance;
    bool line;
  } rows[] = {{0, 60000, 60000, false}, {1, 0, 60000, true}, {2, 40000, 40000, false}, {-1, 5, 5, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a);
    const int before = g_iCashBalance;
    g_bcUI.PostUIEventInt2(UIE_TEXT400_NOTICE, r.a, r.c);
    EXPECT_EQ(g_iCashBalance, before) << "the balance changes only when the queue drains";
    g_bcUI.Update();
    EXPECT_EQ(g_iCashBalance, r.balance);
    const std::vector<std::string> lines = TakeSystemChatLines();
    EXPECT_EQ(lines.size(), r.line ? 1u : 0u);
    if (r.line && !lines.empty()) {
      EXPECT_EQ(lines[0], "text 400");
    }
  }
}

// Each call closes one layer: first the window's own count box, then box 18, then the window. The
// balloon is no layer of its own; the last call takes it away together with the window.
TEST_F(CashShopTest, EscapeClosesTheInnermostFirst) {
  Tab(0, {kPlain});
  OpenShop();
  m_win->OpenInputBox1();
  g_bcUI.OpenBuyCountBox(kPlain);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_countBox1.m_bOpen, 0);
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 1);
  m_win->CloseTopmost();
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  ShowCashItemBalloon(10, 10, g_bcVoDefMgr.GetDef(kPlain));
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_FALSE(BalloonShown());
}

class CashShopQuarvTest : public CashShopTest {
 protected:
  int Nation() const override { return 2; }
};

TEST_F(CashShopQuarvTest, ThePackRefusalIsOfBoxTypeFour) {
  Connect();
  g_iCashBalance = 100000;
  // The family item lies on the first warehouse page here and on page 8 in the other pack test, so
  // the search has to cover more than one page.
  PutIn(m_me.m_unitPD->m_chango.m_aPages[0], 0, kFamily3);
  EXPECT_EQ(OnCashBuyOne(kPack, 0, nullptr), 0);
  EXPECT_EQ(BoxLine(), "text 427");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_CASH_OK);
  ExpectNothingSent();
}

class CashShopNationOneTest : public CashShopTest {
 protected:
  int Nation() const override { return 1; }
};

TEST_F(CashShopNationOneTest, TheFifthTabButtonSelectsPageFive) {
  ASSERT_NE(m_win->m_pTabButtons[4], nullptr);
  // Place and tab number differ under this nation: the button at index 4 carries 5. Handlers have
  // to use the number stored in the button, never its index.
  EXPECT_EQ(m_win->m_pTabButtons[4]->m_iLArg1, 5);
  Tab(5, {kDear});
  OpenShop();
  OnCashTabButton(m_win->m_pTabButtons[4]->m_iLArg1, 0, nullptr);
  EXPECT_EQ(m_win->m_iTab, 5);
  EXPECT_EQ(m_win->CatalogueIdAt(0), kDear);
  for (int k = 0; k < CASH_TABS_SHOWN; ++k) EXPECT_NE(m_win->m_pTabButtons[k]->m_iLArg1, 4) << k;
}

// --- The frame on the recording device and the tooltips.

struct TooltipCall {
  int x, y, mode;
  BCVoObjectDef* def;
};
// The tooltip sink is a plain function pointer and cannot carry the fixture with it, so the calls
// are collected in a global that SetUp empties.
std::vector<TooltipCall> g_tooltips;
void RecordTooltip(int x, int y, BCVoObjectDef* def, int mode, int, BCVoObject*, int, int, int, const uint8_t*, int,
                   int, int, int, int, int, int, int) {
  g_tooltips.push_back({x, y, mode, def});
}

// Adds an icon file for the plain item and takes over the tooltip output, so tests can check where
// both appear. No other item of the set gets an icon here.
class CashShopDrawTest : public CashShopTest {
 protected:
  void SetUp() override {
    CashShopTest::SetUp();
    // The contents are TGA data although the name ends in .dds. The 25 x 25 size is what the
    // centring test counts on.
    WriteFile("img/invimg/cash_icon.dds", WriteTga(25, 25, std::vector<uint32_t>(25 * 25, 0xFF30A0E0u)));
    g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
    auto* def = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kPlain));
    std::snprintf(def->m_aIcons[1].szName, sizeof def->m_aIcons[1].szName, "%s", "cash_icon");
    def->m_aIcons[1].iHash = 0;
    m_savedSinks = g_gridTooltipSinks;
    g_gridTooltipSinks.pfnShowItem = RecordTooltip;
    g_tooltips.clear();
  }
  void TearDown() override {
    // The sinks are global, so they are put back; a later test would otherwise send its tooltips
    // into this file's list.
    g_gridTooltipSinks = m_savedSinks;
    g_bcInvImgTexCache.FreeAll();
    CashShopTest::TearDown();
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // The screen boxes of the catalogue icons one Draw gives.
  std::vector<RecordedQuad> IconQuads() {
    // Draws the panel once and keeps only the quads that carry the plain item's icon texture,
    // which leaves out the frame and the buttons. Draws and vertices are cleared together because
    // they are matched by index.
    BCImage* icon = g_bcVoDefMgr.GetDef(kPlain)->GetIconTexture(1, 1);
    EXPECT_NE(icon, nullptr);
    GfxTexture* t = icon ? icon->GetFrameTexture(0) : nullptr;
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    m_win->Draw();
    std::vector<RecordedQuad> out;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  GridTooltipSinks m_savedSinks{};
};

// A 25-pixel icon is centred in its cell's box: (box - 25) / 2 from its
// left and top.
TEST_F(CashShopDrawTest, TheFirstPageDrawsTwentyFourIconsAtTheirCells) {
  Tab(0, Plains(25));
  OpenShop();
  const std::vector<RecordedQuad> q = IconQuads();
  ASSERT_EQ(q.size(), 24u);
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    const CashCellBox b = CashCatalogueCell(k);
    // The box includes its right and bottom edge, hence the + 1. Cell 0 is 46 wide and 47 high, so
    // the icon stands at 22 + 21 / 2 = 32 and 94 + 22 / 2 = 105. The window's origin is left out,
    // so the numbers hold only while the catalogue begins at the screen's corner.
    const float x = float(b.left + (b.right - b.left + 1 - 25) / 2), y = float(b.top + (b.bottom - b.top + 1 - 25) / 2);
    EXPECT_FLOAT_EQ(q[size_t(k)].x0 + 0.5f, x) << k;
    EXPECT_FLOAT_EQ(q[size_t(k)].y0 + 0.5f, y) << k;
  }
  m_win->NextPage();
  const std::vector<RecordedQuad> second = IconQuads();
  ASSERT_EQ(second.size(), 1u) << "the 25th alone";
  EXPECT_FLOAT_EQ(second[0].x0 + 0.5f, 22.0f + 10.0f);
  EXPECT_FLOAT_EQ(second[0].y0 + 0.5f, 94.0f + 11.0f);
  Tab(0, {});
  EXPECT_TRUE(IconQuads().empty()) << "an empty tab draws no icon";
  EXPECT_EQ(m_win->GetPageCount(), 1);
}

TEST_F(CashShopDrawTest, NothingDrawsWhileClosedOrWithoutAPlayer) {
  Tab(0, Plains(3));
  EXPECT_TRUE(IconQuads().empty());
  OpenShop();
  g_bcMyUnit.Reset();
  EXPECT_TRUE(IconQuads().empty());
  // The click still counts as handled without a player; only its effect is missing.
  EXPECT_EQ(m_win->OnLButtonUp(CellX(0), CellY(0)), 1);
  EXPECT_FALSE(BalloonShown());
}

// The point is that of the cell and not of the mouse: halving in whole numbers gives 374 and 117
// for cell 2.
TEST_F(CashShopDrawTest, TheCatalogueTooltipIsAtTheCellsCentreInModeThree) {
  Tab(0, {kPlain, kMissing, kPlain});
  OpenShop();
  g_wMouseX = uint16_t(CellX(2));
  g_wMouseY = uint16_t(CellY(2));
  m_win->DrawTooltip();
  ASSERT_EQ(g_tooltips.size(), 1u);
  EXPECT_EQ(g_tooltips[0].x, (351 + 398) / 2);
  EXPECT_EQ(g_tooltips[0].y, (94 + 140) / 2);
  EXPECT_EQ(g_tooltips[0].mode, 3);
  EXPECT_EQ(g_tooltips[0].def, g_bcVoDefMgr.GetDef(kPlain));
  g_tooltips.clear();
  g_wMouseX = uint16_t(CellX(1));
  m_win->DrawTooltip();
  EXPECT_TRUE(g_tooltips.empty()) << "an id without a definition has no tooltip";
  // An item on the pointer: no tooltip at all.
  g_wMouseX = uint16_t(CellX(0));
  // A non-zero id here means an item hangs on the pointer. It is cleared again before the count
  // box check, so that each of the two reasons is tested alone.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(kPlain);
  m_win->DrawTooltip();
  EXPECT_TRUE(g_tooltips.empty());
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  m_win->OpenInputBox1();
  m_win->DrawTooltip();
  EXPECT_TRUE(g_tooltips.empty()) << "nor while a count box is open";
}

// The catalogue's texts are laid out when what they read changes and kept
// otherwise: each change below shows at the next frame.
class CashShopTextTest : public CashShopDrawTest {
 protected:
  void SetUp() override {
    CashShopDrawTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_TRUE(MakeDxFont(8, 9));
    ASSERT_TRUE(MakeWrapFont(9));
    // The definition only borrows the characters of m_name. The string is a member so that it
    // lives as long as the definition uses it, and the pointer has to be set again whenever the
    // string may have moved its buffer.
    PlainDef()->m_pszDescription = m_name.c_str();
  }
  void TearDown() override {
    FreeWrapFont();
    FreeDxFont(8);
    m_fonts.Release();
    CashShopDrawTest::TearDown();
  }
  static BCEquipmentDef* PlainDef() { return static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kPlain)); }
  // What the frame drew in cell k: its name lines, then its price line.
  std::vector<std::string> CellShown(int k) const {
    // Reads the texts the panel keeps per cell, not the pixels. A cell whose kept definition is
    // null counts as empty, whatever old text its buffers still hold.
    const BCCashTradePanel::CellText& cell = m_win->m_aCellText[k];
    std::vector<std::string> out;
    if (cell.def == nullptr) return out;
    for (int i = 0; i < cell.lineCount; ++i) out.emplace_back(cell.lines[i]);
    out.emplace_back(cell.price);
    return out;
  }
  // The same texts made from nothing kept, as every frame made them before.
  static std::vector<std::string> Expected(BCVoObjectDef* def) {
    // Builds the expected lines straight from the definition, the fonts and the text table as they
    // are now: up to three wrapped name lines, then the price. Comparing with it shows whether a
    // kept text is out of date.
    char lines[3][WRAP_LINE_BYTES] = {};
    const int n = WrapTextToLines(def->GetItemAttrM(), CASH_TEXT_COLUMN_WIDTH, 3, lines);
    std::vector<std::string> out(lines, lines + n);
    char number[64];
    FormatNumberWithCommas(number, def->GetPriceA());
    out.push_back(std::string(TextOf(38)) + ": " + number);
    return out;
  }
  // The text column begins at the right edge of the cell's box, and the line is centred in it by
  // its width in font 8. A new font therefore moves the line even when its words stay the same.
  int CentredX(const char* text) const {
    const CashCellBox b = CashCatalogueCell(0);
    return b.right + (CASH_TEXT_COLUMN_WIDTH - TextWidthIn(g_pDxFonts[8], text)) / 2;
  }

  UiFontSet m_fonts;
  std::string m_name = "A cash item whose name wraps over two lines";
  std::string m_other = "Short";
};

TEST_F(CashShopTextTest, AChangeOfWhatTheCatalogueShowsShowsAtTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each entry changes one thing the cell texts depend on. The second one swaps "A cash" for
  // "Other ", six characters for six, so the string keeps its address and length; a check that
  // compared only pointers would go on showing the old name.
  const Case cases[] = {
      {"the item's name", [this] { PlainDef()->m_pszDescription = m_other.c_str(); }},
      {"the name's bytes in place", [this] { m_name.replace(0, 6, "Other "); }},
      {"the price", [] { PlainDef()->m_iPriceA = 2500000; }},
      {"the price word",
       [] {
         g_bcTextList.Init(2000);
         g_bcTextList.Insert(38, "Cost");
       }},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }},
      {"the catalogue font", [] { ASSERT_TRUE(MakeDxFont(8, 14)); }},
      {"another item in the cell",
       [] {
         Tab(0, {kDear, kPlain});
       }},
      {"the tab", [this] { m_win->SelectTab(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every change outlasts its round, so name, price, text, fonts, tab and lists are all set back
    // first. The window stays open between rounds and keeps the texts it laid out before.
    m_name = "A cash item whose name wraps over two lines";
    PlainDef()->m_pszDescription = m_name.c_str();
    PlainDef()->m_iPriceA = 1000;
    InsertNumberedTexts({38});
    ASSERT_TRUE(MakeWrapFont(9));
    ASSERT_TRUE(MakeDxFont(8, 9));
    m_win->SelectTab(0);
    Tab(0, {kPlain, kPlain});
    Tab(1, {kDear});
    PlainDef()->m_pszDescription = m_name.c_str();
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kDear))->m_pszDescription = m_other.c_str();
    if (!m_win->m_bVisible) OpenShop();
    // This first frame fills the kept texts. Without it the frame after the change would lay
    // everything out anew and could not show a stale cell.
    m_win->Draw();
    const std::vector<std::string> before = CellShown(0);
    ASSERT_EQ(before, Expected(PlainDef()));
    ASSERT_GE(before.size(), 3u) << "the name takes two lines";
    c.change();
    m_win->Draw();
    BCVoObjectDef* shown = m_win->CatalogueDefAt(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CellShown(0), Expected(shown));
    const BCCashTradePanel::CellText& cell = m_win->m_aCellText[0];
    // The positions are kept along with the words, so they have to follow the change too.
    EXPECT_EQ(cell.lineX[0], CentredX(cell.lines[0]));
    EXPECT_EQ(cell.priceX, CentredX(cell.price));
    // The second cell follows the same reads.
    if (BCVoObjectDef* second = m_win->CatalogueDefAt(1))
      EXPECT_EQ(CellShown(1), Expected(second));
    else
      EXPECT_TRUE(CellShown(1).empty());
  }
}

TEST_F(CashShopTextTest, ThePageNumberFollowsThePageAndTheCount) {
  Tab(0, Plains(25));
  OpenShop();
  m_win->Draw();
  EXPECT_STREQ(m_win->m_szPageText, "1/2");
  m_win->NextPage();
  m_win->Draw();
  EXPECT_STREQ(m_win->m_szPageText, "2/2");
  EXPECT_TRUE(CellShown(1).empty()) << "page two's second cell is empty";
  // The list grows while page two is on show, and no method of the panel is called in between. The
  // new item has index 25, which is cell 1 of that page, and the draw has to notice it.
  Tab(0, Plains(26));
  m_win->Draw();
  EXPECT_EQ(CellShown(1), Expected(PlainDef())) << "and fills when the list grows into it";
  Tab(0, Plains(49));
  m_win->Draw();
  EXPECT_STREQ(m_win->m_szPageText, "2/3") << "a count changed in the list itself";
}

TEST_F(CashShopTest, BagCellsFromTheLayoutEdges) {
  Tab(0, {kPlain});
  OpenShop();
  const int x0 = m_win->A0x(), y0 = m_win->A0y();
  const int32_t* cols = g_uiLayout.grid13.aiColumns;
  const int32_t* rows = g_uiLayout.grid13.aiRows;
  // A cell runs from its own edge up to, but not including, the next: cols[1] - 1 is still column
  // 0 and cols[1] is column 1. The grid has 8 columns and 18 rows. The two axes are judged apart,
  // so a point right of the grid gives column -1 and still row 0. Both outputs start at 9 to show
  // they are written on a miss as well.
  struct Row {
    int x, y, c, r, found;
  } cases[] = {{x0 + cols[0], y0 + rows[0], 0, 0, 1},   {x0 + cols[1] - 1, y0 + rows[1] - 1, 0, 0, 1},
               {x0 + cols[1], y0 + rows[17], 1, 17, 1}, {x0 + cols[8] - 1, y0 + rows[18] - 1, 7, 17, 1},
               {x0 + cols[8], y0 + rows[0], -1, 0, 0},  {x0 + cols[0] - 1, y0 + rows[18], -1, -1, 0}};
  for (const Row& r : cases) {
    int c = 9, row = 9;
    EXPECT_EQ(m_win->GetInvCellAt(r.x, r.y, &c, &row), r.found) << r.x << "," << r.y;
    EXPECT_EQ(c, r.c) << r.x << "," << r.y;
    EXPECT_EQ(row, r.r) << r.x << "," << r.y;
  }
  EXPECT_EQ(m_win->IsInInvGrid(x0 + 6, y0 + 6), 1);
  EXPECT_EQ(m_win->IsInInvGrid(x0 + 214, y0 + 475), 1);
  EXPECT_EQ(m_win->IsInInvGrid(x0 + 215, y0 + 475), 0);
  EXPECT_EQ(m_win->IsInBagGrid(g_rcBagGrid.left, g_rcBagGrid.top), 1);
  EXPECT_EQ(m_win->IsInBagGrid(g_rcBagGrid.right + 1, g_rcBagGrid.top), 0);
  int c = 0, r = 0;
  // This grid's edges are counted from the corner of g_rcBagGrid, unlike the one above, whose
  // edges start at the window's origin.
  EXPECT_EQ(m_win->GetBagCellAt(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[2],
                                g_rcBagGrid.top + g_uiLayout.grid14.aiRows[2], &c, &r),
            1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 2);
}

TEST_F(CashShopTest, AClickOnTheBagsDoesNothingHere) {
  Connect();
  Tab(0, {kPlain});
  OpenShop();
  PutIn(m_me.m_unitPD->m_mainBag, 0, kPlain);
  // Five pixels inside the first cell, where the item was just put, so the click does land on
  // something.
  const int x = m_win->A0x() + g_uiLayout.grid13.aiColumns[0] + 5, y = m_win->A0y() + g_uiLayout.grid13.aiRows[0] + 5;
  g_wMouseX = uint16_t(x);
  g_wMouseY = uint16_t(y);
  EXPECT_EQ(m_win->OnLButtonUp(x, y), 1);
  EXPECT_EQ(m_win->OnRButtonUp(x, y), 1);
  EXPECT_FALSE(BalloonShown());
  ExpectNothingSent();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

// --- The balloon's lines.

class CashBalloonTest : public CashShopTest {};

TEST_F(CashBalloonTest, NameLinesPackCountAndPrice) {
  auto* def = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kDear));
  def->m_pszName = "Big<br>Box<BR>Three";
  def->m_aiTable1[0] = 3;
  CashBalloonText text;
  ASSERT_EQ(BuildCashItemBalloon(def, &text), 1);
  EXPECT_EQ(std::string(text.aszLines[0]), "Big");
  EXPECT_EQ(std::string(text.aszLines[1]), "Box");
  EXPECT_EQ(std::string(text.aszLines[2]), "Three");
  for (int i = 3; i < 9; ++i) EXPECT_EQ(text.aszLines[i][0], '\0') << i;
  EXPECT_EQ(std::string(text.aszLines[9]), "text 269: 3");
  EXPECT_EQ(std::string(text.aszLines[10]), "text 38: 1,500,000 ");
  EXPECT_EQ(text.buy.pfnCallback, &OnCashBuyOne);
  EXPECT_EQ(text.buy.iArg1, kDear);
  EXPECT_EQ(text.close.pfnCallback, &OnCashBalloonClose);
  def->m_pszName = "Single";
  ASSERT_EQ(BuildCashItemBalloon(def, &text), 1);
  EXPECT_EQ(std::string(text.aszLines[0]), "Single");
  EXPECT_EQ(text.aszLines[1][0], '\0');
  EXPECT_EQ(BuildCashItemBalloon(nullptr, &text), 0);
}

TEST_F(CashBalloonTest, StatLinesByValue) {
  struct Row {
    const char* what;
    int defence, durability, bonus1, bonus2;
    int64_t price;
    const char* line;
  } rows[] = {
      {"price 0", 0, 0, 0, 0, 0, ""},
      {"armour", 40, 100, 0, 0, 500, " text 25: 40 "},
      {"durability only", 0, 100, 0, 0, 500, ""},
      {"two bonuses", 0, 0, 5, 7, 500, "text 155: +5text 156: +7 "},
      {"bonus and defence", 12, 0, 5, 0, 500, "text 155: +5 text 25: 12 "},
  };
  auto* def = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kPlain));
  for (const Row& r : rows) {
    def->m_iBaseStatA = r.defence;
    def->m_iMaxDurability = r.durability;
    def->m_aiStats[0] = r.bonus1;
    def->m_aiStats[1] = r.bonus2;
    def->m_iPriceA = r.price;
    CashBalloonText text;
    ASSERT_EQ(BuildCashItemBalloon(def, &text), 1);
    EXPECT_EQ(std::string(text.aszLines[10]), r.line) << r.what;
  }
}

// The first value is a percentage applied to the low and high ones, cut towards zero: 21 x 150 /
// 100 is 31.5 and shows 31, and -150 x 1 / 100 shows -1, not -2.
TEST_F(CashBalloonTest, AWeaponShowsItsScaledAttackRangeAndNoPrice) {
  BCBulletDef shot(&g_bcVoDefMgr, 63500);
  struct Row {
    int percent, low, high;
    const char* line;
  } rows[] = {
      {150, 10, 21, "text 23: (15,31) "}, {100, -150, 3, "text 23: (-150,3) "}, {1, -150, 99, "text 23: (-1,0) "}};
  auto* def = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kDear));
  def->m_pBulletDef = &shot;
  for (const Row& r : rows) {
    shot.m_aiValues[0] = r.percent;
    shot.m_aiValues[7] = r.low;
    shot.m_aiValues[8] = r.high;
    CashBalloonText text;
    ASSERT_EQ(BuildCashItemBalloon(def, &text), 1);
    EXPECT_EQ(std::string(text.aszLines[10]), r.line) << r.percent;
  }
  // The bullet definition is a local variable, while the item lives on in the manager until
  // TearDown, so the pointer is taken back before it goes out of scope.
  def->m_pBulletDef = nullptr;
}

// This box has its own rule, apart from the grade, which stays at 3 here. It verifies only if no
// character is above level 50, the player's own level is at most 50, and the balance is at least
// 50000. The rows after the first break one condition each.
TEST_F(CashShopTest, TheOwnCountBoxVerifiesYoungAccountsWithFiftyThousand) {
  Connect();
  Tab(0, {kStack});
  OpenShop();
  g_pendingTrade.iBuyItemId = kStack;
  struct Row {
    int noneAbove50, level, balance;
    bool verifies;
  } rows[] = {{1, 50, 50000, true}, {1, 51, 50000, false}, {0, 50, 50000, false}, {1, 50, 49999, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.noneAbove50) + " " + std::to_string(r.level) + " " + std::to_string(r.balance));
    g_bNoCharAboveLevel50 = r.noneAbove50;
    m_me.m_wLevel = uint16_t(r.level);
    g_iCashBalance = r.balance;
    PlatAdvanceFakeClock(2000);
    m_win->OpenInputBox1();
    m_win->OnChar('2');
    const int result = OnCashCountBoxOk(0, 0, nullptr);
    const SentPacket p = Next();
    if (r.verifies) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(p.iMsgId, MSG_REQ_SMS_VERIFY);
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"SMS"});
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(p.iMsgId, 201);
      EXPECT_EQ(p.body, Buy(kStack, 2));
    }
  }
}

// The id decides which text and which numbers the line shows, and some ids give a range such as +3
// - +9. The part with text 343 comes from the first entry of the second table and is left out when
// that is 0.
TEST_F(CashBalloonTest, DalItemsShowTheirDalLineAndCountItemsAskTheCount) {
  struct Row {
    int id, bonus;
    const char* line;
  } rows[] = {{47816, 0, "text 30: text 23 +3"},
              {48004, 0, "text 30: text 23 +3"},
              {47818, 0, "text 30: text 25 +3"},
              {48043, 2, "text 30: text 25 +3 - +9 text 343: +2"},
              {47821, 4, "text 30: text 22 -1 - -3 text 343: +4"},
              {49118, 0, "text 30: text 22 -1 - -3"}};
  for (const Row& r : rows) {
    BCEquipmentDef* def = Def(r.id, 10, 1);
    def->m_aiTable2[0] = r.bonus;
    CashBalloonText text;
    ASSERT_EQ(BuildCashItemBalloon(def, &text), 1);
    EXPECT_EQ(std::string(text.aszLines[9]), r.line) << r.id;
  }
  // For these ids the buy button leads to the count question and not straight to a purchase of
  // one. The button still carries the item's id, which the count box needs.
  for (int id : {48364, 48381, 48384, 49729}) {
    CashBalloonText text;
    ASSERT_EQ(BuildCashItemBalloon(Def(id, 10, 1), &text), 1);
    EXPECT_EQ(text.buy.pfnCallback, &OnCashBuyCountAsk) << id;
    EXPECT_EQ(text.buy.iArg1, id);
  }
}

}  // namespace
