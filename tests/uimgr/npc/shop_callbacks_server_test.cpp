// The NPC shop's, the skill and riding-animal lists' and the warehouse's
// requests, checked byte for byte at the test server: what each choice and
// count box sends, and that every refusal shows its report and sends
// nothing.
#include "uimgr/npc/shop_callbacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/numbered_texts.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/ui.h"
#include "windows/box_actions/window_box_actions.h"
#include "windows/social/gm_switches.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {
// The four bytes of each value differ, so a swapped byte order would show in the logged body:
// kTick must arrive as 0d 0c 0b 0a.
constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;
constexpr int kNpc = 18005;
// Ids that go into a bag must stay below 65536, because PutItem stores them in a 16-bit field.
constexpr int kStackId = 47001, kSwordId = 47002, kRestrictedId = 47003, kSkillId = 42001, kAnimalId = 19500;
constexpr int kSpecialStorableId = 49789;  // one of the warehouse's special list

// An item definition whose trade category the test chooses.
class ShopItemDef : public BCEquipmentDef {
 public:
  // The shop tests charge priceA for a purchase, and the sale question prints priceB. Bag items
  // given a nonzero stackable go through the count box, the others move as one piece.
  ShopItemDef(int id, int stackable, int64_t priceA, int64_t priceB, int category)
      : BCEquipmentDef(&g_bcVoDefMgr, id), m_iCategory(category) {
    m_iDefId = id;
    m_iStackable = stackable;
    m_iPriceA = priceA;
    m_iPriceB = priceB;
  }
  int GetTradeKind() override { return m_iCategory; }
  int m_iCategory;
};

// The NPC shop window as the callbacks use it: two count boxes and what
// was typed into them.
class FakeShop : public BCPlainPanel {
 public:
  // The panel number matches the slot SetUp puts the window in, and the callbacks find it through
  // that slot.
  FakeShop() : BCPlainPanel(2) {}
  void OpenInputBox1() override { ++m_iOpen1; }
  void CloseInputBox1() override { ++m_iClose1; }
  void OpenInputBox2() override { ++m_iOpen2; }
  void CloseInputBox2() override { ++m_iClose2; }
  int64_t GetInputAmount() override { return m_iAmount1; }
  int64_t GetInputAmount2() override { return m_iAmount2; }
  // Opens and closes are counted rather than flagged, so a test also notices a box that is closed
  // twice or not closed on a refusal.
  int m_iOpen1 = 0, m_iClose1 = 0, m_iOpen2 = 0, m_iClose2 = 0;
  int64_t m_iAmount1 = 0, m_iAmount2 = 0;
};

// The warehouse window: its count, money and password boxes.
class FakeWarehouse : public BCPlainPanel {
 public:
  FakeWarehouse() : BCPlainPanel(15) {}
  void CloseStorageBox() override { ++m_iCountCloses; }
  void CloseDepositBox() override { ++m_iMoneyCloses; }
  int64_t GetInputAmount() override { return m_iCount; }
  int64_t GetStorageAmount() override { return m_iMoney; }
  const char* GetPasswordInput() override { return m_password.c_str(); }
  void ResetStorage() override { ++m_iResets; }
  int m_iCountCloses = 0, m_iMoneyCloses = 0, m_iResets = 0;
  // Both are 64-bit because the money test types amounts such as 9000000001, which no 32-bit field
  // holds.
  int64_t m_iCount = 0, m_iMoney = 0;
  std::string m_password;
};

// The private-shop window as its boxes' OKs ask it.
class FakePrivateShop : public BCPlainPanel, public PrivateShopBoxSource {
 public:
  FakePrivateShop() : BCPlainPanel(30) {}
  int GetSetupStep() override { return m_iStep; }
  const char* GetTitleText() override { return m_title.c_str(); }
  const char* GetOwnInputText() override { return m_ownInput.c_str(); }
  void CloseTitleBox() override { ++m_iTitleCloses; }
  const char* GetRegisterCountText() override { return m_count.c_str(); }
  const char* GetRegisterPriceText() override { return m_price.c_str(); }
  // Item id 0 stands for nothing chosen and makes the answer 0. The bag is reported as 0 in every
  // case, so registration is tested with the main bag only.
  int GetChosenItem(int* itemId, int* cell, int* bag) override {
    *itemId = m_iItem;
    *cell = m_iCell;
    *bag = 0;
    return m_iItem != 0;
  }
  int IsChosenItemRegistered() override { return m_bRegistered; }
  // Keeps each accepted pair in order, which lets the test prove that refused rows registered
  // nothing.
  void RegisterChosenItem(int count, int64_t price) override { m_registered.push_back({count, price}); }
  void CloseRegisterBox() override { ++m_iRegisterCloses; }
  // A row always counts as chosen here, so the purchase test reaches only the checks on the count.
  int GetChosenBuyRow(int* row, int* available) override {
    *row = m_iRow;
    *available = m_iAvailable;
    return 1;
  }
  const char* GetBuyCountText() override { return m_buyCount.c_str(); }
  void CloseBuyBox() override { ++m_iBuyCloses; }
  void SetShopTitle(const char* title) override { m_stored = title; }
  void CloseShopSetup() override { ++m_iSetupCloses; }
  int m_iStep = 0, m_iTitleCloses = 0, m_iRegisterCloses = 0, m_iBuyCloses = 0, m_iSetupCloses = 0;
  int m_iItem = 0, m_iCell = 0, m_bRegistered = 0, m_iRow = 0, m_iAvailable = 0;
  std::string m_title, m_ownInput, m_count, m_price, m_buyCount, m_stored;
  std::vector<std::pair<int, int64_t>> m_registered;
};

// Lowest byte first: 8002 is 0x1F42 and becomes 42 1f 00 00. The string is built with its length,
// so zero bytes inside it survive.
std::string Le32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}
// Message 201's body of the player's action, as the server log writes it.
std::string ActionHex(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
  // The body is 37 bytes: one zero byte, six 32-bit values and twelve zero bytes, written as 24
  // hex digits. Those last twelve are the field the warehouse password travels in, empty for the
  // other actions.
  return "00" + Hex(Le32(kTick) + Le32(code) + Le32(kActor) + Le32(p1) + Le32(p2) + Le32(p3)) + std::string(24, '0');
}

// Each test calls the callbacks directly against the fake windows, collects the bodies it expects,
// and compares them once at the end with what a real server process logged. A request that should
// not have gone out therefore shows up as an extra packet, even where the callback's return value
// does not reveal it.
class ShopCallbacksServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every text id a test expects as "text N" has to be in this list; add the id here when a new
    // report is checked.
    static const int kTexts[] = {12,  13,  15,  58,  263, 264, 265,  266,  267,  268,  283,  284,  403,  429,
                                 445, 760, 764, 789, 796, 881, 1124, 1137, 1139, 1140, 1503, 1504, 1505, 1702};
    InsertNumberedTexts(kTexts);
    g_bZoneActive = 1;
    // Throws away lines left by an earlier test, since the tests compare the whole list of lines.
    TakeSystemChatLines();
    // Time stands still until a test advances it, which makes the throttle limits exact to the
    // millisecond. The password test expects this same number as its wait start.
    PlatSetFakeClock(100000);
    g_iSendSeq = 0;
    g_iServerTick = kTick;
    g_iNationCode = 0;
    g_bGmPowerUser = 0;
    g_iTalkNpc = kNpc;
    g_pendingTrade = BSPendingTrade{};
    // The throttles are globals and every test starts at the same fake time, so a purchase stamped
    // by an earlier test would look recent and swallow this test's first one.
    g_shopBuyThrottle.Reset();
    g_animalBuyThrottle.Reset();
    g_iWarehousePwState = WAREHOUSE_PW_NONE;
    m_me.m_iServerId = int(kActor);
    m_me.m_wLevel = 50;
    // Exactly the price of 100 stack items at 10 each, so 101 is the first count that costs too
    // much.
    m_me.m_i64Money = 1000;
    m_me.m_unitPD = new BSUnitPD;
    // The bags need their cells before PutItem can write into them.
    m_me.m_unitPD->m_mainBag.Init(8, 18);
    m_me.m_unitPD->m_bag2.Init(8, 3);
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The panels are members of the fixture, so the manager only borrows them; TearDown has to
    // empty these slots before the members are destroyed.
    g_bcUI.SetPanel(2, &m_shop);
    g_bcUI.SetPanel(3, &m_skills);
    g_bcUI.SetPanel(15, &m_warehouse);
    g_bcUI.SetPanel(30, &m_privateShop);
    Def(kStackId, 1, 10, 4, 0);
    Def(kSwordId, 0, 300, 150, 0);
    Def(kRestrictedId, 0, 300, 150, 1);
    Def(kSpecialStorableId, 1, 10, 4, 0);
    // The required level is set through the returned pointer, as the constructor has no argument
    // for it.
    Def(kSkillId, 0, 500, 0, 0)->m_iRequiredLevel = 40;
    Def(kAnimalId, 0, 800, 0, 0)->m_iRequiredLevel = 45;
    // The order matters: the port is known once the server runs, the thread's rings must exist
    // before it connects, and the tests send only after the server has reported the connection.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // This also runs when an ASSERT in SetUp fails, so it must cope with a connection that was never
  // made.
  void TearDown() override {
    PlatClearFakeClock();
    g_bcUI.SetPanel(2, nullptr);
    g_bcUI.SetPanel(3, nullptr);
    g_bcUI.SetPanel(15, nullptr);
    g_bcUI.SetPanel(30, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_bcVoDefMgr.Clear();
    g_bGmPowerUser = 0;
    g_iNationCode = 0;
    g_bZoneActive = 0;
    // Undoes the 0x80 the riding-animal test puts here, which would otherwise refuse purchases in
    // later tests with box 789.
    g_playerBlockValues.awValues62[0] = 0;
    g_iWarehousePwState = WAREHOUSE_PW_NONE;
  }
  static ShopItemDef* Def(int id, int stackable, int64_t priceA, int64_t priceB, int category) {
    auto* def = new ShopItemDef(id, stackable, priceA, priceB, category);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    return def;
  }
  // Writes the cell arrays directly, with no check for room or for an item already there. The item
  // takes one cell and is its own anchor, whatever size its definition has.
  static void PutItem(BCInvBag& bag, int itemId, int cell, int count = 1) {
    bag.m_pItemCells[cell].defId = uint16_t(itemId);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = count;
  }
  BCInvBag& Main() { return m_me.m_unitPD->m_mainBag; }
  BCInvBag& Second() { return m_me.m_unitPD->m_bag2; }
  // The text box 0 shows ("" when it is closed), then box 0 closed.
  static std::string TakeBoxText() {
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    // The text is copied before the box closes, and the box is closed even when it was not open,
    // so the next check starts from a closed box.
    std::string text = box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
    g_bcUI.CloseMsgBox();
    return text;
  }
  // Closing the connection and waiting for the server to exit comes before reading the log, so
  // packets beyond the expected count are in the list too. It ends the connection, so a test can
  // call it once, after its last request.
  std::vector<std::string> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }
  void ExpectPackets(const std::vector<std::string>& want) {
    std::vector<std::string> packets = Finish(want.size());
    // The sizes must match before the loop indexes both lists. A failure here leaves only this
    // helper, not the calling test.
    ASSERT_EQ(packets.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(JsonField(packets[i], "id"), "201");
      EXPECT_EQ(JsonField(packets[i], "body"), want[i]);
      EXPECT_EQ(JsonField(packets[i], "checksum_ok"), "true");
    }
  }

  BCVoUnit m_me;
  FakeShop m_shop;
  BCPlainPanel m_skills{3};
  FakeWarehouse m_warehouse;
  FakePrivateShop m_privateShop;
  TestServerProcess m_server;
};

TEST_F(ShopCallbacksServerTest, ShopChoicesAndCountBoxesSendTheirActions) {
  std::vector<std::string> want;
  // A stackable purchase opens the count box with the room left in the bag.
  PutItem(Main(), kStackId, 5, 99000);
  EXPECT_EQ(OnShopBuyChoice(kStackId, 0, nullptr), 1);
  EXPECT_EQ(m_shop.m_iOpen1, 1);
  EXPECT_EQ(g_pendingTrade.iBuyItemId, kStackId);
  // 99000 pieces are already held, and 99999 - 99000 leaves 999.
  EXPECT_EQ(g_pendingTrade.iBuyLimit, 999);
  // Its OK: 0 and 100000 are refused silently, a price over the money
  // shows box 12, 100 at 10 each goes as 8002.
  for (int64_t bad : {int64_t(0), int64_t(100000)}) {
    m_shop.m_iAmount1 = bad;
    EXPECT_EQ(ConfirmShopCount(0, 0, nullptr), 0) << bad;
  }
  m_shop.m_iAmount1 = 101;
  // 101 pieces at 10 cost 1010, ten more than the player has.
  EXPECT_EQ(ConfirmShopCount(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 12");
  m_shop.m_iAmount1 = 100;
  EXPECT_EQ(ConfirmShopCount(0, 0, nullptr), 1);
  // One close for each of the four tries: 0, 100000, 101 and 100.
  EXPECT_EQ(m_shop.m_iClose1, 4) << "the box closes before every check";
  want.push_back(ActionHex(8002, kStackId, kNpc, 100));

  // A one-piece purchase: money short, then 7006, then a second one within
  // 500 ms sends nothing and answers 1.
  m_me.m_i64Money = 299;
  EXPECT_EQ(OnShopBuyChoice(kSwordId, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 12");
  // Money equal to the price is enough.
  m_me.m_i64Money = 300;
  EXPECT_EQ(OnShopBuyChoice(kSwordId, 0, nullptr), 1);
  want.push_back(ActionHex(7006, kSwordId, kNpc));
  PlatAdvanceFakeClock(500);
  // Exactly 500 ms is still too early, and one more millisecond lets the next purchase through.
  // Both calls answer 1, so only the packet list tells them apart.
  EXPECT_EQ(OnShopBuyChoice(kSwordId, 0, nullptr), 1);
  PlatAdvanceFakeClock(1);
  // The money is still 300 although a sword was bought, so the client does not take the price off
  // by itself.
  EXPECT_EQ(OnShopBuyChoice(kSwordId, 0, nullptr), 1);
  want.push_back(ActionHex(7006, kSwordId, kNpc));
  EXPECT_EQ(OnShopBuyChoice(99999, 0, nullptr), 0) << "no definition";

  // The other choices: 7010, 7011 and 8006 with the cell, the NPC and 1.
  EXPECT_EQ(OnShopActionChoice(0, 12, nullptr), 1);
  EXPECT_EQ(OnShopActionChoice(1, 13, nullptr), 1);
  EXPECT_EQ(OnShopActionChoice(2, 14, nullptr), 1);
  want.push_back(ActionHex(7010, 12, kNpc, 1));
  want.push_back(ActionHex(7011, 13, kNpc, 1));
  want.push_back(ActionHex(8006, 14, kNpc, 1));

  // Selling: modes 0 and 1 do nothing; a sword goes as 8006 with count 1;
  // a stack opens the sell box whose OK sends the typed count.
  PutItem(Main(), kSwordId, 20);
  EXPECT_EQ(OnShopSellChoice(0, 20, nullptr), 1);
  EXPECT_EQ(OnShopSellChoice(1, 20, nullptr), 1);
  EXPECT_EQ(OnShopSellChoice(2, 20, nullptr), 1);
  want.push_back(ActionHex(8006, 20, kNpc, 1));
  // An empty cell is the one choice here that answers 0; modes 0 and 1 answer 1 although they send
  // nothing.
  EXPECT_EQ(OnShopSellChoice(2, 21, nullptr), 0) << "an empty cell";
  EXPECT_EQ(OnShopSellChoice(2, 5, nullptr), 1);
  EXPECT_EQ(m_shop.m_iOpen2, 1);
  m_shop.m_iAmount2 = 0;
  EXPECT_EQ(ConfirmShopSellCount(0, 0, nullptr), 0);
  m_shop.m_iAmount2 = 250;
  EXPECT_EQ(ConfirmShopSellCount(0, 0, nullptr), 1);
  // A sale names the cell, 5, where a purchase names the item id.
  want.push_back(ActionHex(8006, 5, kNpc, 250));
  // The second bag's stack goes as 8017.
  PutItem(Second(), kStackId, 3, 40);
  EXPECT_EQ(OnShopSellChoice3(2, 3, nullptr), 1);
  // This mark outlives the choice and tells the shared OK handler which bag to sell from, and so
  // whether to send 8006 or 8017.
  EXPECT_EQ(g_pendingTrade.iSellFromBag2, 1);
  m_shop.m_iAmount2 = 40;
  EXPECT_EQ(ConfirmShopSellCount(0, 0, nullptr), 1);
  want.push_back(ActionHex(8017, 3, kNpc, 40));

  // The skill list: level short (box 13), then 7007 and window 3 closes.
  m_skills.m_bVisible = 1;
  // The skill costs 500, so the 300 left from the sword would bring up the money box before the
  // level is looked at.
  m_me.m_i64Money = 1000;
  m_me.m_wLevel = 39;
  EXPECT_EQ(OnSkillBuy(kSkillId, 7, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 13");
  m_me.m_wLevel = 40;
  EXPECT_EQ(OnSkillBuy(kSkillId, 7, nullptr), 1);
  EXPECT_EQ(m_skills.m_bVisible, 0);
  // The 7 is the callback's second argument passed on; the NPC the player talks to is not used for
  // a skill.
  want.push_back(ActionHex(7007, kSkillId, 7));

  // A riding animal: 5016, then nothing within 2000 ms, then 5016 again.
  m_me.m_wLevel = 45;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 1);
  want.push_back(ActionHex(5016, kAnimalId));
  // The animal throttle has the same edge as the sword's: 2000 ms is refused, 2001 ms passes.
  PlatAdvanceFakeClock(2000);
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 1);
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 1);
  want.push_back(ActionHex(5016, kAnimalId));

  ExpectPackets(want);
  // Every refusal in this test was either silent or a box, so no chat line may be left over.
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(ShopCallbacksServerTest, PowerUserSellsWholeStacksAndRestrictedItems) {
  std::vector<std::string> want;
  PutItem(Main(), kRestrictedId, 1);
  PutItem(Main(), kStackId, 2, 321);
  // The cells may be filled before the definition of 48440 exists, because PutItem looks nothing
  // up.
  PutItem(Main(), 48440, 3);
  Def(48440, 0, 1, 1, 0);
  // Without the mode: line 403, line 445, and the stack asks its count.
  EXPECT_EQ(OnShopSellChoice(2, 1, nullptr), 1);
  // A refused sale still answers 1, so the chat lines and the packet list are what prove the
  // refusal.
  EXPECT_EQ(OnShopSellChoice(2, 3, nullptr), 1);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 403", "text 445"}));
  EXPECT_EQ(OnShopSellChoice(2, 2, nullptr), 1);
  EXPECT_EQ(m_shop.m_iOpen2, 1);
  // With it: each goes at once, the stack whole, without a count box.
  g_bGmPowerUser = 1;
  EXPECT_EQ(OnShopSellChoice(2, 1, nullptr), 1);
  EXPECT_EQ(OnShopSellChoice(2, 3, nullptr), 1);
  EXPECT_EQ(OnShopSellChoice(2, 2, nullptr), 1);
  // Still the one opening from before the mode was switched on.
  EXPECT_EQ(m_shop.m_iOpen2, 1);
  want.push_back(ActionHex(8006, 1, kNpc, 1));
  want.push_back(ActionHex(8006, 3, kNpc, 1));
  want.push_back(ActionHex(8006, 2, kNpc, 321));
  ExpectPackets(want);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(ShopCallbacksServerTest, QuarvEditionAsksTheSaleQuestionFirst) {
  g_iNationCode = 1;
  // The price is above the 32-bit range, and the name holds a break so that the cut after its
  // first line can be seen.
  Def(kSwordId + 100, 0, 300, 5000000000LL, 0)->m_pszName = "Blade<br>of old";
  PutItem(Main(), kSwordId + 100, 9);
  EXPECT_EQ(OnShopSellChoice(2, 9, nullptr), 1);
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
  // The 64-bit price is printed whole; the name is its first line.
  EXPECT_STREQ(box->m_aszLines[0], "text 15035000000000text 58text 15041text 263Bladetext 1505");
  // The call carries the count but not the cell. Cell 9 in the packet comes from what the sale
  // choice remembered.
  EXPECT_EQ(OnSaleConfirmYes(1, 0, nullptr), 1);
  EXPECT_NE(box->m_iState, MENU_STATE_OPEN) << "the answered question closes";
  // A counted sale from the second bag asks with its count, and its yes
  // checks the second bag's own item and sends 8017.
  PutItem(Second(), kStackId, 6, 12);
  EXPECT_EQ(OnShopSellChoice3(2, 6, nullptr), 1);
  m_shop.m_iAmount2 = 12;
  EXPECT_EQ(ConfirmShopSellCount(0, 0, nullptr), 1);
  // The 4 is the price of one piece, not 48 for the twelve. The 12 after text 1504 is the count,
  // and the name between the last two texts is empty because this definition was given none.
  EXPECT_STREQ(box->m_aszLines[0], "text 15034text 58text 150412text 263text 1505");
  EXPECT_EQ(OnSaleConfirmYes(12, 0, nullptr), 1);
  ExpectPackets({ActionHex(8006, 9, kNpc, 1), ActionHex(8017, 6, kNpc, 12)});
}

TEST_F(ShopCallbacksServerTest, RidingAnimalRefusalsComeInTheirOrder) {
  // Each row lifts the refusal before it; the last row passes.
  m_me.m_i64Money = 799;
  // All the obstacles are set up together and removed one at a time, so each report also proves
  // that its check comes before those still blocked.
  m_me.m_wLevel = 44;
  m_me.m_dwCompanionFlags = 1;
  g_playerBlockValues.awValues62[0] = 0x80;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 12");
  m_me.m_i64Money = 800;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 13");
  m_me.m_wLevel = 45;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 15");
  m_me.m_dwCompanionFlags = 0;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 789");
  g_playerBlockValues.awValues62[0] = 0;
  // A fishing rod (item class 11) in the hand, then a hoe-quest item.
  InstallObjHandleHooks();
  // The instance manager must be ready before the rod is added, and the rod added before the
  // hand's handle is set to it.
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  ShopItemDef* rodDef = Def(40201, 0, 0, 0, 0);
  rodDef->m_iItemClass = 11;
  // It gets no item class, so the hoe is recognised by its id.
  ShopItemDef* hoeDef = Def(49634, 0, 0, 0, 0);
  auto* held = new BCEquipment;
  held->m_pDef = rodDef;
  held->m_iDefId = 40201;
  ASSERT_NE(g_bcInstMgr.Add(held), 0);
  m_me.m_hEquip[0].Set(held);
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 796"});
  // The held object is changed in place, which keeps the handle in the hand valid; the definition
  // and the id have to change together.
  held->m_pDef = hoeDef;
  held->m_iDefId = 49634;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 1124"});
  // The hand lets go of the object before the manager clears its instances.
  m_me.m_hEquip[0].Set(nullptr);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  // The global edition's class skills: class 0 needs 42356 (line 1137).
  g_iNationCode = 4;
  BCVoUnitDef classDef(nullptr, 30001);
  classDef.m_byKind = 0;
  m_me.m_pUnitDef = &classDef;
  m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 1137"});
  EXPECT_EQ(OnAnimalBuy(99999, 0, nullptr), 0) << "no definition";
  EXPECT_EQ(TakeBoxText(), "");
  // The clock has not moved since the first refusal, so this success also shows that a refused
  // purchase does not start the throttle.
  m_me.AddSkill(42356, 1, 1);
  EXPECT_EQ(OnAnimalBuy(kAnimalId, 0, nullptr), 1);
  // classDef is a local of this test while m_me lives on in the fixture, so the pointer must be
  // cleared before the test returns.
  m_me.m_pUnitDef = nullptr;
  ExpectPackets({ActionHex(5016, kAnimalId)});
}

TEST_F(ShopCallbacksServerTest, WarehouseCountAndMoneyBoxesReadTheStackMoveRecord) {
  std::vector<std::string> want;
  struct Row {
    // Direction 1 puts items into the warehouse and 0 takes them out; 2 goes out under its own
    // code, 8015.
    int direction;
    uint32_t code;
  };
  for (const Row& row : {Row{1, 8003}, Row{2, 8015}, Row{0, 8004}}) {
    g_changoStackMove = {kStackId, 500, row.direction, 4};
    m_warehouse.m_iCount = 120;
    EXPECT_EQ(ConfirmWarehouseCount(0, 0, nullptr), 1) << row.direction;
    // The typed 120 is sent, not the record's 500, and the record's last field travels as the
    // third value.
    want.push_back(ActionHex(row.code, kStackId, 120, 4));
  }
  // Counts outside 1..99999, a single item and a special item into the
  // warehouse send nothing; the special one says line 881.
  for (int64_t bad : {int64_t(0), int64_t(100000)}) {
    m_warehouse.m_iCount = bad;
    EXPECT_EQ(ConfirmWarehouseCount(0, 0, nullptr), 0);
  }
  m_warehouse.m_iCount = 1;
  g_changoStackMove = {kSwordId, 1, 1, 0};
  EXPECT_EQ(ConfirmWarehouseCount(0, 0, nullptr), 0);
  g_changoStackMove = {kSpecialStorableId, 5, 1, 0};
  EXPECT_EQ(ConfirmWarehouseCount(0, 0, nullptr), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 881"});
  // The special item is refused only on its way in. The typed count is still 1 from above.
  g_changoStackMove.iDirection = 0;
  EXPECT_EQ(ConfirmWarehouseCount(0, 0, nullptr), 1) << "taken out of the warehouse it may move";
  want.push_back(ActionHex(8004, kSpecialStorableId, 1, 0));
  // Three sent moves, two bad counts, the single item and the special item twice make eight: the
  // box closes on refusals as well.
  EXPECT_EQ(m_warehouse.m_iCountCloses, 8);

  // Money: 4,000,000,000 is quotient 1, just below it quotient 0.
  struct Money {
    int direction;
    int64_t amount;
    // The amount is split by 4,000,000,000, so the remainder stays below 2^32 and fits its field.
    // 9000000001 gives 2 and 1000000001.
    uint32_t code, quotient, remainder;
  };
  for (const Money& m : {Money{1, 4000000000LL, 7039, 1, 0}, Money{0, 3999999999LL, 7040, 0, 3999999999u},
                         Money{1, 9000000001LL, 7039, 2, 1000000001u}}) {
    g_changoStackMove.iDirection = m.direction;
    m_warehouse.m_iMoney = m.amount;
    EXPECT_EQ(ConfirmWarehouseMoney(0, 0, nullptr), 1);
    want.push_back(ActionHex(m.code, m.quotient, m.remainder));
  }
  m_warehouse.m_iMoney = 0;
  EXPECT_EQ(ConfirmWarehouseMoney(0, 0, nullptr), 0);
  // Three sent amounts and the refused zero; this box closes either way too.
  EXPECT_EQ(m_warehouse.m_iMoneyCloses, 4);
  ExpectPackets(want);
}

TEST_F(ShopCallbacksServerTest, WarehousePasswordTravelsInItsTwelveByteField) {
  m_warehouse.m_password = "";
  EXPECT_EQ(ConfirmWarehousePassword(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 760");
  // An empty password must not start the wait, since no answer would come to end it.
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_NONE);
  m_warehouse.m_password = "pass1234";
  EXPECT_EQ(ConfirmWarehousePassword(0, 0, nullptr), 1);
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_WAITING);
  EXPECT_EQ(g_dwChangoWaitStart, 100000u);
  EXPECT_EQ(m_warehouse.m_iResets, 1);
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_STREQ(box->m_aszLines[0], "text 764");
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_NOTICE);
  // A text longer than the field keeps 11 bytes and the zero.
  m_warehouse.m_password = "abcdefghijklmnop";
  // A second password goes out although the state is still waiting for the first answer.
  EXPECT_EQ(ConfirmWarehousePassword(0, 0, nullptr), 1);
  // Action 2001 leaves its three values zero and puts the text in the twelve bytes after them,
  // which gives the same 37 bytes as the other actions.
  const std::string head = "00" + Hex(Le32(kTick) + Le32(2001) + Le32(kActor) + std::string(12, '\0'));
  ExpectPackets({head + Hex(std::string("pass1234") + std::string(4, '\0')),
                 head + Hex(std::string("abcdefghijk") + std::string(1, '\0'))});
}
TEST_F(ShopCallbacksServerTest, PrivateShopTitleRegistrationAndPurchase) {
  // The title: empty is box 264; step 2 stores it; step 4 sends 421 whose
  // 41-byte body keeps a double-byte character whole; another step stores
  // it and opens the window with 0.
  EXPECT_EQ(ConfirmShopTitle(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 264");
  m_privateShop.m_title = "Cheap";
  m_privateShop.m_iStep = 2;
  EXPECT_EQ(ConfirmShopTitle(0, 0, nullptr), 1);
  EXPECT_EQ(m_privateShop.m_stored, "Cheap");
  EXPECT_EQ(m_privateShop.m_iTitleCloses, 1);
  m_privateShop.m_iStep = 4;
  // Step 4 reads this text and not m_title. The body has room for 40 text bytes and a zero; after
  // 39 letters the two-byte character would need bytes 40 and 41, so it is dropped whole, along
  // with what follows it.
  m_privateShop.m_ownInput = std::string(39, 'a') + "\xB0\xA1" + "zz";
  EXPECT_EQ(ConfirmShopTitle(0, 0, nullptr), 1);
  m_privateShop.m_iStep = 3;
  m_privateShop.m_title = "Shop";
  EXPECT_EQ(ConfirmShopTitle(0, 0, nullptr), 1);
  EXPECT_EQ(m_privateShop.m_stored, "Shop");
  EXPECT_EQ(m_privateShop.m_iSetupCloses, 1);
  EXPECT_EQ(m_privateShop.m_iOpenedWith, 0);

  // Registration.
  m_privateShop.m_iItem = kStackId;
  m_privateShop.m_iCell = 7;
  PutItem(Main(), kStackId, 7, 30);
  struct Reg {
    const char *count, *price;
    int result;
    const char* box;
  };
  // The rows sit on the limits: 99999999999999 is the highest price that passes and one more is
  // refused without a box, while 31 is one above the 30 pieces in the cell.
  const Reg regs[] = {{"", "5", 0, "text 265"},       {"3", "", 0, "text 266"},        {"3", "0", 0, "text 429"},
                      {"0", "5", 0, "text 1702"},     {"3", "100000000000000", 0, ""}, {"31", "5", 0, "text 268"},
                      {"30", "99999999999999", 1, ""}};
  for (const Reg& r : regs) {
    SCOPED_TRACE(std::string(r.count) + "/" + r.price);
    m_privateShop.m_count = r.count;
    m_privateShop.m_price = r.price;
    EXPECT_EQ(ConfirmShopRegister(0, 0, nullptr), r.result);
    EXPECT_EQ(TakeBoxText(), r.box);
  }
  m_privateShop.m_bRegistered = 1;
  m_privateShop.m_count = "2";
  m_privateShop.m_price = "7";
  EXPECT_EQ(ConfirmShopRegister(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 267");
  // An item marked as registered is refused with a count of 2 but accepted with 1.
  m_privateShop.m_count = "1";
  EXPECT_EQ(ConfirmShopRegister(0, 0, nullptr), 1);
  ASSERT_EQ(m_privateShop.m_registered.size(), 2u);
  EXPECT_EQ(m_privateShop.m_registered[0], (std::pair<int, int64_t>{30, 99999999999999LL}));
  EXPECT_EQ(m_privateShop.m_registered[1], (std::pair<int, int64_t>{1, 7}));
  // Only the two accepted registrations closed the box; a refused one leaves it open for
  // correction, unlike the warehouse boxes.
  EXPECT_EQ(m_privateShop.m_iRegisterCloses, 2);

  // Purchase: no count (283), more than offered (284), then 99.
  m_privateShop.m_iRow = 5;
  m_privateShop.m_iAvailable = 300;
  // m_buyCount has not been set yet, so this is the empty input.
  EXPECT_EQ(ConfirmShopBuy(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 283");
  m_privateShop.m_buyCount = "301";
  EXPECT_EQ(ConfirmShopBuy(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 284");
  m_privateShop.m_buyCount = "300";
  EXPECT_EQ(ConfirmShopBuy(0, 0, nullptr), 1);
  EXPECT_EQ(m_privateShop.m_iBuyCloses, 1);

  // ExpectPackets cannot be used here, because it insists on message 201 and these two are 421 and
  // 99.
  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "421");
  EXPECT_EQ(JsonField(packets[0], "body"), Hex(std::string(39, 'a') + std::string(2, '\0')));
  EXPECT_EQ(JsonField(packets[1], "id"), "99");
  // Row 5 takes one byte and the count two, lowest first: 300 is 0x012C, so 2c 01.
  EXPECT_EQ(JsonField(packets[1], "body"), "052c01");
}
// Each cancel is called once from fresh counters, so a value of 1 also shows that no cancel closes
// another's box.
TEST_F(ShopCallbacksServerTest, TheWindowsBoxCancelsCloseTheirBoxes) {
  EXPECT_EQ(CloseWarehouseMoneyBox(0, 0, nullptr), 1);
  EXPECT_EQ(CloseWarehouseCountBox(0, 0, nullptr), 1);
  EXPECT_EQ(m_warehouse.m_iMoneyCloses, 1);
  EXPECT_EQ(m_warehouse.m_iCountCloses, 1);
  m_warehouse.m_bVisible = 1;
  EXPECT_EQ(CloseWarehouseWindow(0, 0, nullptr), 1);
  EXPECT_EQ(m_warehouse.m_bVisible, 0) << "the password box's cancel closes the window";
  EXPECT_EQ(CloseShopCountBox(0, 0, nullptr), 1);
  EXPECT_EQ(CloseShopConfirmBox(0, 0, nullptr), 1);
  EXPECT_EQ(m_shop.m_iClose1, 1);
  EXPECT_EQ(m_shop.m_iClose2, 1);
  EXPECT_EQ(CloseShopRegister(0, 0, nullptr), 1);
  EXPECT_EQ(CloseShopBuy(0, 0, nullptr), 1);
  EXPECT_EQ(CloseShopSetup(0, 0, nullptr), 1);
  EXPECT_EQ(m_privateShop.m_iRegisterCloses, 1);
  EXPECT_EQ(m_privateShop.m_iBuyCloses, 1);
  EXPECT_EQ(m_privateShop.m_iSetupCloses, 1);
  // With nothing expected there is no wait for a packet. The server's exit completes the log, and
  // the log must be empty.
  ExpectPackets({});
}
}  // namespace
