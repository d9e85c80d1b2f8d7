// The inventory window's left release on the bags, read at the peer byte for
// byte: picks, put-downs, the target modes on bag items, the second bag's
// refusals and the page gate of the hand item and the class-29 mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/price_fee_tables.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "inv_input_fixture.h"
#include "platform/input/scan_codes.h"
#include "rules/key_test_window.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/sdl_event_push.h"
#include "ui/text_input_mgr.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/social/chat_input.h"

namespace {
constexpr uint8_t kDikLeftShift = 0x2A;

class InvBagClicksTest : public InvInputTest {
 protected:
  void TearDown() override {
    if (g_pKeyboard) DestroyKeyboard();
    InvInputTest::TearDown();
  }
  BCInvBag& Main() { return m_me.m_unitPD->m_mainBag; }
  BCInvBag& Second() { return m_me.m_unitPD->m_bag2; }
  int Click(int column, int row) { return m_inv->OnLButtonUp(CellX(column), CellY(row)); }
  int Click2(int column, int row) {
    return m_inv->OnLButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[column] + 10,
                              g_rcBagGrid.top + g_uiLayout.grid14.aiRows[row] + 10);
  }
  void Hold(int id) { Main().m_wHandDefId = uint16_t(id); }
  std::vector<SentPacket> Expect(size_t n) {
    std::vector<SentPacket> sent = Sent();
    EXPECT_EQ(sent.size(), n);
    return sent;
  }
  void ExpectOnly(int msgId, const std::string& body) {
    std::vector<SentPacket> sent = Expect(1);
    if (sent.size() != 1) return;
    EXPECT_EQ(sent[0].iMsgId, msgId);
    EXPECT_EQ(sent[0].body, body);
  }
  void HoldShift() {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(kDikLeftShift), 0, true);
    PollKeyboard();
    ASSERT_EQ(IsKeyDown(kDikLeftShift), 1);
  }
};

TEST_F(InvBagClicksTest, PickAndPutDownInTheMainBag) {
  BCEquipmentDef* big = ItemDef(40200, 1);
  big->m_byCellWidth = 2;
  big->m_byCellHeight = 2;
  PutInBag(8 * 1 + 2, 40200, 1);
  // Any covered cell picks the item by its anchor.
  for (int c : {2, 3}) {
    EXPECT_EQ(Click(c, 2), 1);
    ExpectOnly(201, Cmd(5007, 10));
  }
  // An empty cell with an empty hand sends nothing.
  EXPECT_EQ(Click(6, 5), 1);
  Expect(0);
  Hold(40200);
  EXPECT_EQ(Click(6, 5), 1);
  ExpectOnly(201, Cmd(5009, 5 * 8 + 6));
}

// The last column's right-most six pixels lie past the bag's clickable area.
TEST_F(InvBagClicksTest, TheLastColumnsRightMostSixPixelsTakeNoClick) {
  PutInBag(7, 40201, 1);
  const int y = CellY(0);
  for (int x = m_inv->m_iLeft + 215; x <= m_inv->m_iLeft + 220; ++x) m_inv->OnLButtonUp(x, y);
  Expect(0);
  m_inv->OnLButtonUp(m_inv->m_iLeft + 214, y);
  ExpectOnly(201, Cmd(5007, 7));
}

TEST_F(InvBagClicksTest, ShiftClickLinksInsteadOfPickingAndDoesNothingInEditionZero) {
  PutInBag(3, 40203, 1);
  PutInBag(2, 40204, 1, true);
  HoldShift();
  EXPECT_EQ(Click(3, 0), 1);
  EXPECT_EQ(Click2(2, 0), 1);
  Expect(0);
}

// Where links exist, Shift links the clicked item with its place instead of
// sending, on the bags and on the page, in zones 37 and 38 too.
TEST_F(InvBagClicksTest, ShiftLinksTheItemWithItsPlaceInAnEditionWithLinks) {
  g_iNationCode = 1;
  g_iCurrentZone = 37;
  PutInBag(8 + 2, 40205, 1);
  PutInBag(4, 40206, 1, true);
  WearItem(&m_me, 7, 40207, 1);
  WearBody(&m_me, 2, 30207, 1);
  HoldShift();
  struct Case {
    int x, y;
    int source, slot, id;
  } cases[] = {
      {CellX(2), CellY(1), 0, 10, 40205},
      {g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[4] + 10, g_rcBagGrid.top + g_uiLayout.grid14.aiRows[0] + 10, 1, 4,
       40206},
      {m_inv->X2() + 120, m_inv->Y2() + 80, 2, 7, 40207},
      {m_inv->X2() + 150, m_inv->Y2() + 140, 3, 2, 30207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A line takes three links: each case has a line of its own.
    TextInputMgr chat(200, 0, 0, nullptr, nullptr, nullptr);
    g_pChatInput = &chat;
    EXPECT_EQ(m_inv->OnLButtonUp(c.x, c.y), 1);
    EXPECT_EQ(chat.GetLinkCount(), 1);
    ASSERT_NE(chat.m_pLinks, nullptr);
    EXPECT_EQ(chat.m_pLinks->iSourceKind, c.source);
    EXPECT_EQ(chat.m_pLinks->iSlot, c.slot);
    EXPECT_EQ(chat.m_pLinks->iDefId, c.id);
    g_pChatInput = nullptr;
  }
  Expect(0);
  EXPECT_EQ(Chat(), std::vector<std::string>{});
}

// The global edition puts the cost between the two lines of text 309.
TEST_F(InvBagClicksTest, TheGlobalEditionsCostBoxSplitsTheText) {
  g_iNationCode = 4;
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(309, "Costs <BR> gold");
  BCEquipmentDef* tool = ItemDef(49300, 1);
  tool->m_aiTable1[1] = 15;
  ItemDef(40225, 2)->m_iRequiredLevel = 1200;
  PutInBag(0, 40225, 2);
  const uint32_t cost = GetItemServiceCost(1200, 15);
  ASSERT_GT(cost, 0u);
  m_me.m_i64Money = 0;
  g_bItemTargetMode = 1;
  g_iItemTargetId = 49300;
  EXPECT_EQ(Click(0, 0), 0);
  EXPECT_EQ(BoxText(), "Costs " + std::to_string(cost) + " gold");
  Expect(0);
}

TEST_F(InvBagClicksTest, RepairModeOnBagItems) {
  BCEquipmentDef* worn = ItemDef(40210, 1);
  worn->m_iMaxDurability = 100;
  BCEquipmentDef* stack = ItemDef(40211, 1);
  stack->m_iMaxDurability = 100;
  stack->m_iStackable = 1;
  ItemDef(40212, 1);  // no durability
  BCEquipmentDef* bait = ItemDef(40213, 12);
  bait->m_iMaxDurability = 100;
  PutInBag(0, 40210, 1);
  PutInBag(1, 40211, 1);
  PutInBag(2, 40212, 1);
  PutInBag(3, 40213, 12);
  g_bRepairMode = 1;
  for (int c : {1, 2, 3}) EXPECT_EQ(Click(c, 0), 1) << c;
  Expect(0);
  EXPECT_EQ(g_bRepairMode, 1);
  EXPECT_EQ(Click(0, 0), 1);
  ExpectOnly(201, Cmd(8007, 40210, 0, 0));
  EXPECT_EQ(g_bRepairMode, 0);
}

TEST_F(InvBagClicksTest, ServiceToolOnBagItemsChecksClassMoneyThenMark) {
  BCEquipmentDef* tool = ItemDef(49300, 1);
  tool->m_aiTable1[1] = 3;
  BCEquipmentDef* target = ItemDef(40220, 2);
  target->m_iRequiredLevel = 820;
  ItemDef(40221, 1);
  PutInBag(9, 40220, 2);
  PutInBag(10, 40221, 1);
  g_bItemTargetMode = 1;
  g_iItemTargetId = 49300;
  EXPECT_EQ(Click(2, 1), 0);
  EXPECT_EQ(Chat(), std::vector<std::string>{"text 727"});
  const uint32_t cost = GetItemServiceCost(820, 3);
  ASSERT_GT(cost, 0u);
  m_me.m_i64Money = int64_t(cost) - 1;
  EXPECT_EQ(Click(1, 1), 0);
  EXPECT_EQ(BoxText(), std::to_string(cost) + "text 309");
  g_bcUI.CloseMsgBox();
  m_me.m_i64Money = int64_t(cost);
  Main().m_pbyExpiryKind[9] = 2;
  EXPECT_EQ(Click(1, 1), 0);
  EXPECT_EQ(Chat(), std::vector<std::string>{"text 772"});
  g_iItemTargetId = 49311;  // a tool of group 47917 for kind 2, without a definition
  EXPECT_EQ(Click(1, 1), 0);
  Expect(0);
  EXPECT_EQ(g_bItemTargetMode, 1);
  g_iItemTargetId = 49300;
  Main().m_pbyExpiryKind[9] = 1;  // 49300 is of group 47907B
  EXPECT_EQ(Click(1, 1), 1);
  ExpectOnly(244, Service(49300, 40220, 9, 0));
  EXPECT_EQ(g_bItemTargetMode, 0);
}

TEST_F(InvBagClicksTest, Mode49328NeedsAMarkAndTheCreatureModeStays) {
  ItemDef(40230, 3);
  PutInBag(4, 40230, 3);
  g_bItemTargetMode2 = 1;
  EXPECT_EQ(Click(4, 0), 0);
  Expect(0);
  EXPECT_EQ(g_bItemTargetMode2, 1);
  Main().m_pbyExpiryKind[4] = 1;
  EXPECT_EQ(Click(4, 0), 1);
  ExpectOnly(201, Cmd(8013, 40230, 4, 0));
  EXPECT_EQ(g_bItemTargetMode2, 0);

  ItemDef(44210, 1);
  PutInBag(20, 44210, 1);
  Main().m_pCreatures[20].creatureDefId = 7021;
  Main().m_pCreatures[20].hp = 1;
  g_bCreatureRepairMode = 1;
  EXPECT_EQ(Click(4, 2), 1);
  Expect(0);
  Main().m_pCreatures[20].hp = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Click(4, 2), 1);
    ExpectOnly(49, Service(0, 7021, 20, 0));
  }
  EXPECT_EQ(g_bCreatureRepairMode, 1);
}

// The class-29 mode keeps both the page and the bag quiet.
TEST_F(InvBagClicksTest, Class29ModeSendsNothing) {
  WearItem(&m_me, 7, 40007, 1);
  PutInBag(0, 40240, 1);
  g_bItemKindTargetMode = 1;
  g_iItemKindTargetId = 47100;
  EXPECT_EQ(m_inv->OnLButtonUp(m_inv->X2() + 120, m_inv->Y2() + 80), 1);
  EXPECT_EQ(Click(0, 0), 1);
  Expect(0);
  g_bItemKindTargetMode = 0;
  EXPECT_EQ(m_inv->OnLButtonUp(m_inv->X2() + 120, m_inv->Y2() + 80), 1);
  ExpectOnly(201, Cmd(5005, 7));
}

// A held item whose definition does not wear from the page never reaches
// the page's rows.
TEST_F(InvBagClicksTest, AHandItemThatDoesNotWearSkipsThePage) {
  WearItem(&m_me, 7, 40007, 1);
  BCEquipmentDef* scroll = ItemDef(40250, 1);
  scroll->m_byFlagT = 0;
  Hold(40250);
  EXPECT_EQ(m_inv->OnLButtonUp(m_inv->X2() + 120, m_inv->Y2() + 80), 1);
  Expect(0);
  EXPECT_EQ(Chat(), std::vector<std::string>{});
}

TEST_F(InvBagClicksTest, SecondBagPicksPutsDownAndRefuses) {
  PutInBag(8 + 3, 40260, 1, true);
  EXPECT_EQ(Click2(3, 1), 1);
  ExpectOnly(201, Cmd(5064, 11));
  EXPECT_EQ(Click2(5, 2), 1);
  Expect(0);
  // Only items of a restriction kind go into the second bag.
  ItemDef(40261, 1);
  Hold(40261);
  EXPECT_EQ(Click2(5, 2), 0);
  EXPECT_EQ(Chat(), std::vector<std::string>{"text 813"});
  Expect(0);
  Hold(40262);  // no definition
  EXPECT_EQ(Click2(5, 2), 0);
  Expect(0);
  BCEquipmentDef* bound = ItemDef(40263, 1);
  bound->m_iSpecialKind = 3;
  Hold(40263);
  EXPECT_EQ(Click2(5, 2), 1);
  ExpectOnly(201, Cmd(5065, 2 * 8 + 5));
  Hold(0);
  // Any target mode refuses the second bag.
  int* modes[] = {&g_bRepairMode, &g_bItemTargetMode, &g_bItemTargetMode2, &g_bCreatureRepairMode,
                  &g_bItemKindTargetMode};
  for (int* mode : modes) {
    *mode = 1;
    EXPECT_EQ(Click2(3, 1), 0);
    *mode = 0;
  }
  Expect(0);
}
}  // namespace
