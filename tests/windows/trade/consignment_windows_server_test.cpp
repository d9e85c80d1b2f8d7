// The consignment windows against the test server, opened by their NPC
// actions (96 and 97) as the NPC dialog's lines call them, every request
// read back byte for byte in the server's log:
// - the own listings: the opening's 396, an item picked from the bag, its
//   count and price, the register button's question and yes (11017), the
//   402 that shows the new row, and its withdraw button's yes (11018);
// - the market: the opening's first page (403) and the next after a batch
//   of 20, the category list's change reloading category 2, the price
//   order, a buy button with 3 and Enter (11019, no question), the 407
//   that updates the row, and the box's button that asks first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/npc_action_table.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/server_test_helpers.h"
#include "support/test_server_connect.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/market_listing_json.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

constexpr int kItem = 45008;
constexpr uint32_t kActor = 4242;

// 22 listings of category 0 by Brann (ids 101..122, so a page of 20 and one
// of 2) and 3 of category 2 by Cid (ids 201..203, prices 30, 10, 20).
std::string Script() {
  std::string market;
  for (int i = 1; i <= 22; ++i) AddMarketListingJson(market, 100 + i, 0, i * 10, 10, "Brann");
  AddMarketListingJson(market, 201, 2, 30, 10, "Cid");
  AddMarketListingJson(market, 202, 2, 10, 10, "Cid");
  AddMarketListingJson(market, 203, 2, 20, 10, "Cid");
  return R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
         R"("social":{"market_register":{"item":45008,"category":0},"market":[)" +
         market + "]}}]";
}

std::string Name17(const char* name) {
  std::string s(name);
  s.resize(17, '\0');
  return s;
}

std::string PageBody(int64_t cursor, int category) {
  return Hex(Name17("Hero") + LeBytes(uint64_t(cursor), 8) + char(category));
}

std::string UnitCmdBody(uint32_t code, const std::string& tail) {
  return Hex(std::string(1, '\0') + LeBytes(0, 4) + LeBytes(code, 4) + LeBytes(kActor, 4) + tail);
}

class ConsignmentWindowsServerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0;
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    g_bZoneActive = 1;
    m_me.InitFromDef(nullptr);
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_iDefId = 12000;
    m_me.m_wLevel = 120;
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = int32_t(kActor);
    m_me.m_i64Money = 1000;
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    PublishPlayerUnitName("Hero");
    if (g_bcVoDefMgr.GetDef(kItem) == nullptr) {
      auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kItem);
      def->m_iDefId = kItem;
      def->m_byCellWidth = 1;
      def->m_byCellHeight = 1;
      def->m_byFlagT = 1;
      def->m_byInventory = 1;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kItem)), 1);
    }
    m_own = GetMyConsignmentPanel();
    m_market = GetTradeConsignmentPanel();
    ASSERT_NE(m_own, nullptr);
    ASSERT_NE(m_market, nullptr);
    ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(m_server, g_bcMsgThread, Script()));
    ASSERT_EQ(m_control.Connect(m_server), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    m_control.Close();
    g_bcMyUnit.Reset();
    PublishPlayerUnitName(nullptr);
    g_bZoneActive = 0;
    g_bcUI.Release();
    UIManagerTest::TearDown();
  }
  bool WaitReceived(int id, int count) {
    return m_control.WaitFor(R"({"event":"packet","id":)" + std::to_string(id) + "}", count, 20000) == 1;
  }
  std::vector<std::string> Bodies(int id) { return LoggedBodies(m_server, id); }
  static void Press(BCButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_pfnLCallback, nullptr);
    b->m_pfnLCallback(b->m_iLArg1, b->m_iLArg2, b);
  }
  static void PressYes() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
    Press(box->m_apButtons[0]);
  }
  static bool AskShown() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    return box && box->m_iState == MENU_STATE_OPEN && box->m_iType == MESSAGE_TYPE_YES_NO;
  }
  // Polls the own-listings window (as every frame does) until it shows n.
  bool WaitOwnCount(int n) {
    return PollUntil([&] {
      m_own->Poll();
      return m_own->m_iListingCount == n;
    });
  }

  BCVoUnit m_me;
  BCMyConsignmentPanel* m_own = nullptr;
  BCTradeConsignmentPanel* m_market = nullptr;
  TestServerProcess m_server;
  TestServerControl m_control;
  BCButton m_line;
};

TEST_F(ConsignmentWindowsServerTest, TheOwnListingsRegisterAnItemAndWithdrawIt) {
  ASSERT_EQ(RunNpcAction(96, 301, 0, &m_line), 1);
  ASSERT_EQ(m_own->m_bVisible, 1);
  ASSERT_TRUE(WaitReceived(396, 1));
  ASSERT_EQ(m_control.WaitFor(R"({"event":"answered","id":397})", 1, 20000), 1);
  m_own->Poll();
  EXPECT_EQ(m_own->m_iListingCount, 0);

  // The item at column 2, row 1 of the main bag, picked with a click.
  BagRecordFixtureEntry e;
  e.cellPlusOne = uint8_t(INV_BAG_COLUMNS + 2 + 1);
  e.flags = BAG_REC_COUNT;
  e.defId = uint16_t(kItem);
  e.anchor = uint16_t(INV_BAG_COLUMNS + 2);
  e.count = 1;
  const std::string bytes = WriteBagRecordList({e});
  ASSERT_GT(m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())),
            0);
  ASSERT_EQ(m_own->OnLButtonUp(m_own->X1() + g_uiLayout.grid13.aiColumns[2] + 5,
                               m_own->Y1() + g_uiLayout.grid13.aiRows[1] + 5),
            1);
  ASSERT_EQ(m_own->IsRegisterBoxOpen(), 1);
  ASSERT_NE(m_own->m_registerBox.m_pInput1, nullptr);
  ASSERT_NE(m_own->m_registerBox.m_pInput2, nullptr);
  m_own->m_registerBox.m_pInput1->SetText("500");
  m_own->m_registerBox.m_pInput2->SetText("1");
  Press(m_own->m_registerBox.m_apButtons[0]);
  ASSERT_TRUE(AskShown()) << "the register button asks first";
  PressYes();
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_registered","price":500,"count":1})", 1, 20000), 1);
  ASSERT_TRUE(WaitOwnCount(1));
  const int64_t id = m_own->m_listings[0].listingId;
  EXPECT_EQ(+m_own->m_listings[0].unitPrice, 500);
  EXPECT_EQ(+m_own->m_listings[0].itemId, kItem);

  Press(m_own->m_apButtons[2]);  // row 0's withdraw button
  ASSERT_TRUE(AskShown());
  PressYes();
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_withdrawn","found":true})", 1, 20000), 1);
  ASSERT_TRUE(WaitOwnCount(0));

  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_EQ(Bodies(396), std::vector<std::string>{Hex(Name17("Hero"))});
  const std::vector<std::string> commands = Bodies(201);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0],
            UnitCmdBody(UNIT_CMD_CONSIGN_REGISTER, std::string("\x02\x01\x00\x00", 4) + LeBytes(1, 4) + LeBytes(0, 4) +
                                                       LeBytes(500, 8) + std::string(4, '\0')));
  EXPECT_EQ(commands[1], UnitCmdBody(UNIT_CMD_CONSIGN_WITHDRAW, LeBytes(kItem, 4) + LeBytes(1, 4) + LeBytes(0, 4) +
                                                                    LeBytes(uint64_t(id), 8) + std::string(4, '\0')));
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

TEST_F(ConsignmentWindowsServerTest, TheMarketPagesReloadsByCategorySortsAndBuys) {
  ASSERT_EQ(RunNpcAction(97, 301, 0, &m_line), 1);
  ASSERT_EQ(m_market->m_bVisible, 1);
  ASSERT_TRUE(PollUntil([this] { return m_market->GetRowCount() == 22; }));
  ASSERT_TRUE(WaitReceived(403, 2));

  // Category 2 from the drop-down list reloads.
  m_market->m_kindList.SelectByValue(2);
  OnMarketCategoryChanged(1, 0, &m_market->m_kindList);
  ASSERT_TRUE(PollUntil([this] {
    std::lock_guard<std::recursive_mutex> lock(m_market->m_csList);
    return m_market->m_rows.size() == 3 && m_market->m_rows[0]->item.listingId > 200;
  }));
  // The descending price order puts listing 201 (30) first.
  m_market->m_sortList.SelectByValue(1);
  m_market->SortListings();
  MarketItemRecord first;
  first.Clear();
  m_market->CopyListingAt(0, &first, nullptr);
  EXPECT_EQ(+first.listingId, 201);

  // Row 0's buy button, 3 and Enter: bought without the question.
  Press(m_market->m_apButtons[2]);
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  ASSERT_NE(m_market->m_buyBox.m_pInput1, nullptr);
  m_market->m_buyBox.m_pInput1->SetText("3");
  m_market->OnKeyDown(INPUT_BOX_KEY_ENTER);
  EXPECT_FALSE(AskShown());
  EXPECT_EQ(m_market->IsBuyBoxOpen(), 0);
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_bought","id":201,"count":3,"remaining":7})", 1, 20000), 1);
  ASSERT_TRUE(PollUntil([this] {
    g_bcUI.ProcessEvents();
    std::lock_guard<std::recursive_mutex> lock(m_market->m_csList);
    for (const ConsignmentListRow* row : m_market->m_rows)
      if (row->item.listingId == 201) return row->item.soldCount == 3;
    return false;
  }));
  // The box's own button asks first and sends nothing.
  Press(m_market->m_apButtons[2]);
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  m_market->m_buyBox.m_pInput1->SetText("1");
  Press(m_market->m_buyBox.m_apButtons[0]);
  EXPECT_TRUE(AskShown());
  g_bcUI.CloseMsgBox();

  // A marker of this test's own: once it is in, nothing more is on the way.
  RequestMarketPage(1, 9);
  ASSERT_TRUE(WaitReceived(403, 4));
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_EQ(Bodies(403), (std::vector<std::string>{PageBody(INT64_MAX, 0), PageBody(103, 0), PageBody(INT64_MAX, 2),
                                                   PageBody(1, 9)}));
  const std::vector<std::string> commands = Bodies(201);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], UnitCmdBody(UNIT_CMD_CONSIGN_BUY, LeBytes(kItem, 2) + LeBytes(3, 2) + LeBytes(30, 8) +
                                                               LeBytes(201, 8) + std::string(4, '\0')));
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

}  // namespace
