// The item-use OK handlers and the zone and gamble-lock rules, and every
// request of the inventory's clicks at the scripted test server byte for
// byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Share/price_fee_tables.h"
#include "Share/unit/unit_status_table.h"
#include "core/util/item_id_family.h"
#include "inv_input_fixture.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/server_test_helpers.h"
#include "ui/menu.h"
#include "ui/message_menu.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/item_use_requests.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/quest/shared_small_functions.h"

namespace {
// The handlers are called directly instead of through a click on the box, so a test opens box 0 by
// hand and checks whether the handler closed it.
class InvItemRequestsTest : public InvInputTest {
 protected:
  void OpenBox() { g_bcUI.m_pMsgMenu[0]->m_iState = MENU_STATE_OPEN; }
  bool BoxOpen() const { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; }
  void ExpectOnly(const std::string& body) {
    std::vector<SentPacket> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].iMsgId, 201);
    EXPECT_EQ(sent[0].body, body);
  }
  // The counter belongs to the status row of bit 0x80 in word 4, the same bit ReachUseLimit() sets
  // in m_dwStatus4. The value is written straight through the pointer into the player's own data.
  void SetTimeLeft(uint32_t n) {
    const StatusRow* row = FindStatusRow(4, 0x80);
    ASSERT_NE(row, nullptr);
    uint32_t* counter = GetStatusCounter(&m_me, *row);
    ASSERT_NE(counter, nullptr);
    *counter = n;
  }
  // The status that reaches the use limit of the gamble items.
  void ReachUseLimit() {
    // Both bits are needed, and 840, 400 and 11 are the lowest values that reach the limit: 839,
    // 399 or 10 alone lifts it.
    m_me.m_dwStatus4 = 0x80 | 0x100;
    m_me.m_unitPD->m_iStatus4Value = 840;
    m_me.m_iEffectValue7 = 400;
    SetTimeLeft(11);
  }
};

TEST_F(InvItemRequestsTest, EachHandlerSendsItsCommandAndClosesBoxZero) {
  // OnUsePendingItemOk takes the item and cell from these two globals; the other handlers in the
  // table take theirs from the arguments or send none.
  g_iPendingUseItemId = 49001;
  g_iPendingUseItemCell = 77;
  struct Case {
    UIButtonCallback fn;
    intptr_t a, b;
    std::string body;
  } cases[] = {
      {OnUseItemOk, 49010, 5, Cmd(8005, 49010, 5)},
      {OnUseItemOk2, 49011, 6, Cmd(8005, 49011, 6)},
      {OnUseSecondBagItemOk, 49012, 7, Cmd(8016, 49012, 7)},
      {OnUseSecondBagItemOk2, 49013, 8, Cmd(8016, 49013, 8)},
      {OnItem49330Ok, 0, 0, Cmd(1019)},
      {OnItem49329Ok, 0, 0, Cmd(1020)},
      {OnUsePendingItemOk, 0, 0, Cmd(8005, 49001, 77)},
      {OnUseLimitedItemOk, 49014, 9, Cmd(8005, 49014, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    OpenBox();
    EXPECT_EQ(c.fn(c.a, c.b, nullptr), 1);
    ExpectOnly(c.body);
    EXPECT_FALSE(BoxOpen());
  }
  // None of these uses hides the inventory, not even OnUseLimitedItemOk, because 49014 is no
  // gamble item.
  EXPECT_EQ(m_inv->m_bVisible, 1);
}

TEST_F(InvItemRequestsTest, HandlersThatNeedThePlayersDataSendNothingWithoutIt) {
  // The checks in the loop are EXPECTs, which do not leave the test, so the record is put back
  // below even when one fails.
  BSUnitPD* pd = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  for (UIButtonCallback fn : {OnItem49330Ok, OnItem49329Ok, OnUsePendingItemOk, OnUsePendingPaidItemOk}) {
    OpenBox();
    EXPECT_EQ(fn(0, 0, nullptr), 0);
    EXPECT_TRUE(BoxOpen());
  }
  m_me.m_unitPD = pd;
  EXPECT_TRUE(Sent().empty());
}

// The paid use costs the second table's amount at the player's level and
// the item's mask: exactly that much sends, one less shows the cost box.
TEST_F(InvItemRequestsTest, PendingPaidUseCostsExactlyTheTablesAmount) {
  BCEquipmentDef* def = ItemDef(49020, 1);
  def->m_aiTable1[1] = 15;
  m_me.m_wLevel = 700;
  const uint32_t cost = GetItemServiceCost2(700, 15);
  ASSERT_GT(cost, 0u);
  g_iPendingUseItemId = 49020;
  g_iPendingUseItemCell = 12;
  // The first argument of the handler picks the bag: 0 sends 8005, 1 sends 8016, both with the
  // pending id and cell.
  struct Case {
    int64_t money;
    intptr_t secondBag;
    int result;
    uint32_t code;
  } cases[] = {{int64_t(cost) - 1, 0, 0, 0}, {int64_t(cost), 0, 1, 8005}, {int64_t(cost), 1, 1, 8016}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    m_me.m_i64Money = c.money;
    OpenBox();
    // A text of its own in the open box shows that the refusal really replaced it with the cost.
    std::snprintf(g_bcUI.m_pMsgMenu[0]->m_aszLines[0], sizeof g_bcUI.m_pMsgMenu[0]->m_aszLines[0], "question");
    EXPECT_EQ(OnUsePendingPaidItemOk(c.secondBag, 0, nullptr), c.result);
    if (c.code) {
      ExpectOnly(Cmd(c.code, 49020, 12));
      EXPECT_FALSE(BoxOpen());
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(BoxText(), std::to_string(cost) + "text 309");
      g_bcUI.CloseMsgBox();
    }
  }
}

// A pending item without a definition would be read through a null pointer:
// the OK sends nothing.
TEST_F(InvItemRequestsTest, PendingPaidUseWithoutDefinitionSendsNothing) {
  g_iPendingUseItemId = 49021;
  m_me.m_i64Money = 1000000000;
  OpenBox();
  EXPECT_EQ(OnUsePendingPaidItemOk(0, 0, nullptr), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(InvItemRequestsTest, GroupOf47927ACostsNothing) {
  // Level 700 and mask 15 give a cost above zero in the test of the priced item, so a send with no
  // money at all shows that the group is exempt.
  ItemDef(47927, 1)->m_aiTable1[1] = 15;
  m_me.m_wLevel = 700;
  m_me.m_i64Money = 0;
  ASSERT_TRUE(IsItemGroup47927A(47927));
  g_iPendingUseItemId = 47927;
  g_iPendingUseItemCell = 3;
  EXPECT_EQ(OnUsePendingPaidItemOk(0, 0, nullptr), 1);
  ExpectOnly(Cmd(8005, 47927, 3));
}

TEST_F(InvItemRequestsTest, GambleItemsAreRefusedAtTheUseLimitAndHideTheInventory) {
  ReachUseLimit();
  ASSERT_TRUE(IsItemUseBlockedByStatus());
  for (int id : {48333, 48386, 49472}) {
    // The || skips Toggle() while the window is still visible, as in the first round, and reopens
    // it after a round has hidden it.
    ASSERT_EQ(m_inv->m_bVisible || m_inv->Toggle(), 1);
    OpenBox();
    EXPECT_EQ(OnUseLimitedItemOk(id, 4, nullptr), 0) << id;
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(m_inv->m_bVisible, 0);
    EXPECT_EQ(Chat(), std::vector<std::string>{"text 1817"});
  }
  EXPECT_TRUE(Sent().empty());
  // Another item is used at the limit; below it a gamble item is used and
  // still hides the inventory.
  ASSERT_EQ(m_inv->Toggle(), 1);
  EXPECT_EQ(OnUseLimitedItemOk(49015, 4, nullptr), 1);
  ExpectOnly(Cmd(8005, 49015, 4));
  EXPECT_EQ(m_inv->m_bVisible, 1);
  m_me.m_iEffectValue7 = 399;
  EXPECT_EQ(OnUseLimitedItemOk(48386, 4, nullptr), 1);
  ExpectOnly(Cmd(8005, 48386, 4));
  EXPECT_EQ(m_inv->m_bVisible, 0);
}

// Each of the four conditions of the use limit, one short.
TEST_F(InvItemRequestsTest, UseLimitNeedsEveryCondition) {
  // amountA goes to m_iStatus4Value and amountB to m_iEffectValue7. The first row meets every
  // condition; each later row breaks a single one, such as 0x080, which lacks bit 0x100.
  struct Case {
    uint32_t status;
    int32_t amountA, amountB;
    uint32_t timeLeft;
    bool reached;
  } cases[] = {
      {0x180, 840, 400, 11, true},  {0x080, 840, 400, 11, false}, {0x100, 840, 400, 11, false},
      {0x180, 839, 400, 11, false}, {0x180, 840, 399, 11, false}, {0x180, 840, 400, 10, false},
  };
  for (const Case& c : cases) {
    m_me.m_dwStatus4 = c.status;
    m_me.m_unitPD->m_iStatus4Value = c.amountA;
    m_me.m_iEffectValue7 = c.amountB;
    SetTimeLeft(c.timeLeft);
    EXPECT_EQ(IsItemUseBlockedByStatus(), c.reached) << c.status << " " << c.amountA << " " << c.amountB;
  }
  g_bcMyUnit.Reset();
  EXPECT_FALSE(IsItemUseBlockedByStatus());
}

TEST(Item49286ZoneTest, BlockedZones) {
  // Every number from 0 to 59 is checked, so a zone blocked by mistake fails as well as one left
  // out.
  for (int zone = 0; zone < 60; ++zone) {
    const bool blocked = zone == 18 || zone == 24 || zone == 25 || zone == 26 || zone == 28 || zone == 30 ||
                         zone == 31 || zone == 35 || zone == 37 || zone == 38 || zone == 42;
    EXPECT_EQ(IsItem49286BlockedZone(zone), blocked) << zone;
  }
}

// Every request of the clicks and the handlers from the null device over the
// real connection, as the test server logs it.
class InvRequestsServerTest : public InvInputTest {
 protected:
  // With the scripted server the capture connection is not opened, so these tests can't use Sent()
  // and collect their expectations instead.
  bool UseTestServer() const override { return true; }
  // Packets are compared by position, so each call has to stand in the order in which the clicks
  // send. The body is turned to hex because the server logs it that way.
  void Expect(int id, const std::string& body) { m_expected.emplace_back(std::to_string(id), Hex(body)); }
  std::vector<std::pair<std::string, std::string>> m_expected;
};

TEST_F(InvRequestsServerTest, EveryRequestArrivesByteForByte) {
  const int ex2 = m_inv->X2(), ey2 = m_inv->Y2(), cy = m_inv->CarrierY();
  ItemDef(47907, 1);
  ItemDef(40300, 1)->m_iMaxDurability = 10;
  PutInBag(8 * 2 + 1, 40300, 1);
  PutInBag(8 + 4, 40301, 2, true);
  // Class 2 and expiry kind 1 on the four worn items let the target modes near the end take them.
  WearItem(&m_me, 7, 40307, 2, 1);
  WearBody(&m_me, 2, 30302, 2, 1);
  BCVoUnit* horse = Ride(12100);
  WearItem(horse, 18, 40318, 2, 1);
  WearBody(horse, 0, 30310, 2, 1);
  const int e7x = ex2 + 120, e7y = ey2 + 80, b2x = ex2 + 150, b2y = ey2 + 140;
  const int h18x = ex2 + 40, h18y = cy + 60, h0x = ex2 + 80, h0y = cy + 50;
  auto left = [&](int x, int y) { m_inv->OnLButtonUp(x, y); };

  // The bags.
  left(CellX(1), CellY(2));
  Expect(201, Cmd(5007, 17));
  // The pick above only sends a request and leaves 40300 at cell 17, where the repair click finds
  // it again, so the test sets the hand itself.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 40300;
  left(CellX(5), CellY(3));
  Expect(201, Cmd(5009, 29));
  // The second bag takes a held item when its definition has a restriction kind.
  ItemDef(40302, 1)->m_iSpecialKind = 4;
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 40302;
  m_inv->OnLButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[6] + 10,
                     g_rcBagGrid.top + g_uiLayout.grid14.aiRows[2] + 10);
  Expect(201, Cmd(5065, 22));
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  m_inv->OnLButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[4] + 10,
                     g_rcBagGrid.top + g_uiLayout.grid14.aiRows[1] + 10);
  Expect(201, Cmd(5064, 12));
  // Repair mode ends by itself once the request is sent, so it is set anew before each later use.
  g_bRepairMode = 1;
  left(CellX(1), CellY(2));
  Expect(201, Cmd(8007, 40300, 0, 17));
  ItemDef(40303, 2);
  PutInBag(30, 40303, 2);
  m_me.m_unitPD->m_mainBag.m_pbyExpiryKind[30] = 1;
  g_bItemTargetMode2 = 1;
  left(CellX(6), CellY(3));
  Expect(201, Cmd(8013, 40303, 30, 0));
  g_bItemTargetMode = 1;
  g_iItemTargetId = 47907;
  left(CellX(6), CellY(3));
  Expect(244, Service(47907, 40303, 30, 0));
  ItemDef(44201, 1);
  PutInBag(40, 44201, 1);
  // The mode sends for a creature whose hp is 0, so hp isn't set here; the request names the
  // creature's id 7031, not the item's 44201.
  m_me.m_unitPD->m_mainBag.m_pCreatures[40].creatureDefId = 7031;
  g_bCreatureRepairMode = 1;
  left(CellX(0), CellY(5));
  Expect(49, Service(0, 7031, 40, 0));
  // This mode does not end with its request as repair mode does, and would still be on for the
  // page clicks.
  g_bCreatureRepairMode = 0;

  // The player's page, then the carrier's.
  left(e7x, e7y);
  Expect(201, Cmd(5005, 7));
  left(b2x, b2y);
  Expect(201, Cmd(5006, 2));
  BCBodyCompoDef* part = BodyDef(30303, 1);
  part->m_iBodySlot = 2;
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 30303;
  left(b2x, b2y);
  Expect(201, Cmd(5008, 2));
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 40300;
  left(h18x, h18y);
  Expect(201, Cmd(5017, 18));
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  left(h18x, h18y);
  Expect(201, Cmd(5018, 18));
  left(h0x, h0y);
  Expect(201, Cmd(5037, 0));
  g_bRepairMode = 1;
  left(e7x, e7y);
  Expect(201, Cmd(8007, 40307, 1, 7));
  g_bRepairMode = 1;
  left(h18x, h18y);
  Expect(201, Cmd(8007, 40318, 2, 18));
  // The source tells where the target lies: 1 and 2 are the player's worn item and body part, 3
  // and 4 the carrier's, and 0 is the main bag. The repair request counts differently and gives
  // the carrier's item 2.
  const struct {
    int x, y, id, slot, source;
  } targets[] = {{e7x, e7y, 40307, 7, 1}, {b2x, b2y, 30302, 2, 2}, {h18x, h18y, 40318, 18, 3}, {h0x, h0y, 30310, 0, 4}};
  for (const auto& t : targets) {
    g_bItemTargetMode2 = 1;
    left(t.x, t.y);
    Expect(201, Cmd(8013, uint32_t(t.id), uint32_t(t.slot), uint32_t(t.source)));
  }
  for (const auto& t : targets) {
    g_bItemTargetMode = 1;
    g_iItemTargetId = 47907;
    left(t.x, t.y);
    Expect(244, Service(47907, t.id, t.slot, t.source));
  }

  // The right clicks and the confirmation handlers.
  m_inv->OnCharPageRightClick1(e7x, e7y, &m_me);
  Expect(201, Cmd(8023, 40307, 7));
  m_inv->OnCharPageRightClick1(h18x, h18y, &m_me);
  Expect(201, Cmd(8024, 40318, 18));
  OnUseItemOk(49040, 3, nullptr);
  Expect(201, Cmd(8005, 49040, 3));
  OnUseSecondBagItemOk(49041, 4, nullptr);
  Expect(201, Cmd(8016, 49041, 4));
  OnItem49330Ok(0, 0, nullptr);
  Expect(201, Cmd(1019));
  OnItem49329Ok(0, 0, nullptr);
  Expect(201, Cmd(1020));

  // This closes the connection, so every click has to come before it.
  const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
  ASSERT_EQ(got.size(), m_expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, m_expected[i].first) << i;
    EXPECT_EQ(got[i].second, m_expected[i].second) << i;
  }
}
}  // namespace
