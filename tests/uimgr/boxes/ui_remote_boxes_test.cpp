// The warehouse opened from the inventory, the zone-31 cell-move box, the
// friend-campaign level check and the seasonal exchange buttons, over
// stand-in windows and a player with real bags.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "support/game_conn_capture.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/npc/npc_actions_warehouse.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
// The ids select different outcomes: the first opens the warehouse with no packet, the second
// opens it and sends a use action, and the third must lie in the main bag before the cash move box
// opens.
constexpr int kFreeItem = 49492, kPassItem = 47706, kCashMoveItem = 49417;

// A stand-in that counts its refreshes and answers a typed name.
class TestWindow : public BCPlainPanel {
 public:
  using BCPlainPanel::BCPlainPanel;
  void SetDirty() override { ++m_iDirty; }
  int Deactivate() override {
    ++m_iDeactivated;
    return 1;
  }
  // The pointer goes into m_name, so it holds only until the test assigns another name.
  const char* GetCampaignNameInput() override { return m_name.c_str(); }
  int m_iDirty = 0;
  int m_iDeactivated = 0;
  std::string m_name;
};

// Reads four little-endian bytes, highest first, shifting the sum up by eight each time. Bytes 45
// 1F 00 00 give 0x1F45, which is 8005. The cast to uint8_t stops a byte of 0x80 or more from being
// sign-extended into the upper bits. The body must hold at least at + 4 bytes.
uint32_t U32At(const std::string& body, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(body[at + size_t(i)]);
  return v;
}

class UIRemoteBoxesTest : public BagWorldTest {
 protected:
  // The item definitions have to be added before OpenDefs. Afterwards the global player and UI
  // point into this fixture, so TearDown has to unhook them again.
  void SetUp() override {
    BagWorldTest::SetUp();
    BagItemSpec one;
    for (int id : {kFreeItem, kPassItem, kCashMoveItem, 40100}) AddItemDef(id, one);
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : {12, 101, 424, 602, 604, 612, 730, 1088}) {
      // The strings live in the fixture, so the pointers handed to the text list stay good for the
      // whole test. The text is "T" plus the id, which lets a test name the expected line by
      // number.
      m_texts[id] = "T" + std::to_string(id);
      g_bcTextList.Insert(id, m_texts[id].c_str());
    }
    g_bZoneActive = 1;
    InitChatQueues();
    g_iCurrentZone = 1;
    m_me.InitFromDef(nullptr);
    m_me.m_iServerId = 0x01020304;
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      // Each slot of the panel table gets a window, so a missing window occurs only where a test
      // sets its slot to null.
      m_windows[i] = std::make_unique<TestWindow>(i);
      g_bcUI.SetPanel(i, m_windows[i].get());
    }
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
  }
  void TearDown() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    // The cash move test ends with this box open, and the box belongs to the global UI, so it is
    // shut here for the tests that follow.
    g_bcUI.m_inputBox[20].m_bOpen = 0;
    g_bcMyUnit.ClearUnit();
    g_iCurrentZone = 0;
    g_bZoneActive = 0;
    BagWorldTest::TearDown();
  }
  // Places one item of the given id in the main or second bag, with no options set. The cell must
  // lie inside the chosen bag; the second has just three rows.
  void Put(bool second, int id, int cell) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    bag.SetCellRecord(id, cell, uint16_t(cell), 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  // Sets both bags up again with the sizes from SetUp, so a case in a table starts without the
  // item of the case before it.
  void EmptyBags() {
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3);
  }
  // The newest system line, or "" when none was added since the last call.
  std::string NewLine() {
    // Compares the queue's count with the count at the previous call and then remembers the new
    // one. The newest entry is read only after growth, so an empty queue is not touched. If two
    // lines arrive between calls, just the later one is returned.
    const int count = g_bcSystemChatQueue.GetCount();
    std::string line = count > m_iLines ? g_bcSystemChatQueue.GetNewest()->szText : "";
    m_iLines = count;
    return line;
  }
  TestWindow* W(int i) { return m_windows[i].get(); }
  const BCMessageMenu& Box0() { return *g_bcUI.m_pMsgMenu[0]; }

  BCVoUnit m_me;
  std::unique_ptr<TestWindow> m_windows[PANEL_TABLE_SIZE];
  // Indexed by text id, hence the same 2000 as the text list's size.
  std::string m_texts[2000];
  int m_iLines = 0;
};

// Bag, zone and item decide the outcome together. The pass sends action 8005 from the main bag but
// 8016 when it lies in the second, while the free item opens the window without a packet. In zone
// 38 the pass is refused and not spent.
TEST_F(UIRemoteBoxesTest, TheWarehouseOpensByItsItemsAndZone) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  struct Case {
    const char* name;
    int item;
    bool second;
    int zone;
    bool opens;
    const char* line;
    uint32_t action;  // 0: no item is used
  };
  const Case cases[] = {
      {"free item in the main bag", kFreeItem, false, 1, true, "", 0},
      {"free item in the second bag", kFreeItem, true, 1, true, "", 0},
      {"pass in the main bag", kPassItem, false, 1, true, "", 8005},
      {"pass only in the second bag", kPassItem, true, 1, true, "", 8016},
      {"neither item", 40100, false, 1, false, "T424", 0},
      {"zone 37", kFreeItem, false, 37, false, "T730", 0},
      {"zone 38 with the pass", kPassItem, false, 38, false, "T730", 0},
      {"zone 28 is not refused", kFreeItem, false, 28, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBags();
    Put(c.second, c.item, 5);
    g_iCurrentZone = c.zone;
    // The flag is written directly, so the toggle starts from a hidden window without a Close call
    // being involved.
    W(15)->m_bVisible = 0;
    W(15)->m_iDirty = 0;
    // An impossible start value, so the 100 expected below must come from this toggle and not from
    // the case before.
    W(15)->m_iOpenedWith = -1;
    g_bcUI.ToggleChangoPanel();
    EXPECT_EQ(W(15)->m_bVisible, c.opens ? 1 : 0);
    EXPECT_EQ(NewLine(), c.line);
    if (c.opens) {
      EXPECT_EQ(W(15)->m_iOpenedWith, 100);
      EXPECT_EQ(W(15)->m_iDirty, 1);
      // Index 0 of the depth order is the front, so the warehouse opens above the other windows.
      EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 15);
    }
    if (c.action) {
      const SentPacket sent = conn.Next();
      ASSERT_EQ(sent.iMsgId, MSG_REQ_UNIT_CMD);
      // The body has one leading byte, then 32-bit fields: the tick at 1, the action at 5, the
      // unit at 9 and the parameters from 13. The first parameter is therefore the item id, and
      // the second, at 17, is -1 seen as unsigned.
      EXPECT_EQ(U32At(sent.body, 5), c.action);
      EXPECT_EQ(U32At(sent.body, 13), uint32_t(kPassItem));
      EXPECT_EQ(U32At(sent.body, 17), 0xFFFFFFFFu);
    }
  }
  // A message id of -1 means nothing more arrived. This catches a packet sent by a refused case or
  // by the free item, which the loop does not look for.
  EXPECT_EQ(conn.Next(200).iMsgId, -1) << "only the pass is used";
  conn.Close();
}

TEST_F(UIRemoteBoxesTest, TheWarehouseToggleClosesAndKeepsOutOfTradesAndConsignments) {
  // With the pass in the bag the toggle would normally open the warehouse, so the refusals below
  // come from the open trade or consignment window, the absent player or the absent panel.
  Put(false, kPassItem, 5);
  W(15)->Open();
  g_bcUI.ToggleChangoPanel();
  EXPECT_EQ(W(15)->m_bVisible, 0) << "a shown warehouse closes";
  // Visibility alone could not tell a plain close from a close followed by a new opening; the
  // count of OpenWith calls can.
  EXPECT_EQ(W(15)->m_iOpenWithCount, 0);
  for (int blocking : {11, 78, 79}) {
    W(blocking)->Open();
    g_bcUI.ToggleChangoPanel();
    EXPECT_EQ(W(15)->m_bVisible, 0) << blocking;
    EXPECT_EQ(NewLine(), "") << blocking;
    // Closed again so that the next number is the sole blocking window in its turn.
    W(blocking)->Close();
  }
  g_bcMyUnit.ClearUnit();
  g_bcUI.ToggleChangoPanel();
  EXPECT_EQ(W(15)->m_bVisible, 0) << "no player";
  // The player returns before the panel is removed, leaving the missing window as the one cause
  // for the last check.
  g_bcMyUnit.Set(&m_me);
  g_bcUI.SetPanel(15, nullptr);
  g_bcUI.ToggleChangoPanel();
  EXPECT_EQ(NewLine(), "") << "no warehouse window: nothing at all";
}

TEST_F(UIRemoteBoxesTest, TheInventoryButtonOpensTheWarehouseAndClosesTheInventoryAndBox) {
  // The free item needs no use action, so this test runs without a connection.
  Put(false, kFreeItem, 0);
  W(0)->Open();
  g_bcUI.ShowMsgBox("q", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(OnInvWarehouseButton(1, 0, nullptr), 1);
  EXPECT_EQ(W(15)->m_bVisible, 1);
  EXPECT_EQ(W(0)->m_bVisible, 0);
  // The box is told to close and is in its closing state right after the button, not yet idle.
  EXPECT_EQ(Box0().m_iState, MENU_STATE_CLOSING);
  // Pressed again: the warehouse closes.
  EXPECT_EQ(OnInvWarehouseButton(0, 0, nullptr), 1);
  EXPECT_EQ(W(15)->m_bVisible, 0);
  // Without the inventory window the rest still happens.
  g_bcUI.SetPanel(0, nullptr);
  EXPECT_EQ(OnInvWarehouseButton(0, 0, nullptr), 1);
  EXPECT_EQ(W(15)->m_bVisible, 1);
}

TEST_F(UIRemoteBoxesTest, ThePaidWarehouseChargesOnlyInTheKelEdition) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  // The nation code is a global that other tests read, so its value is kept and put back at the
  // end.
  const int saved = g_iNationCode;
  struct Case {
    int nation;
    int64_t money;
    bool opens, sends;
    const char* line;
  };
  // 20000 is the lowest sum that passes under nation 3: 19999 is refused with text 12 and sends
  // nothing. Nation 0 opens the warehouse with no money at all and sends no packet.
  const Case cases[] = {{3, 20000, true, true, ""}, {3, 19999, false, false, "T12"}, {0, 0, true, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.money));
    g_iNationCode = c.nation;
    m_me.m_i64Money = c.money;
    // In the opening cases the window is already shown before the paid call, so visibility proves
    // little there. The OpenWith count, reset on the next line, shows that the call did the
    // opening. The refused case starts hidden and must stay so.
    W(15)->Open();
    W(15)->m_iOpenWithCount = 0;
    if (!c.opens) W(15)->Close();
    g_bcUI.OpenChangoPanelPaid(9);
    EXPECT_EQ(W(15)->m_bVisible, c.opens ? 1 : 0);
    EXPECT_EQ(W(15)->m_iOpenWithCount, c.opens ? 1 : 0);
    EXPECT_EQ(NewLine(), c.line);
    if (c.sends) {
      const SentPacket sent = conn.Next();
      ASSERT_EQ(sent.iMsgId, MSG_REQ_UNIT_CMD);
      EXPECT_EQ(U32At(sent.body, 5), 1021u);
      // The first parameter is zero: the packet names the action but does not state the price.
      EXPECT_EQ(U32At(sent.body, 13), 0u);
    }
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  g_iNationCode = saved;
  conn.Close();
}

TEST_F(UIRemoteBoxesTest, TheNpcWarehouseEntriesSplitOnZone28) {
  struct Case {
    int kind, zone;
    bool opens;
  };
  const Case cases[] = {{5, 1, true}, {5, 28, false}, {73, 28, true}, {73, 1, false}};
  BCNpcDialog dialog;
  // The dialog is a local object registered in the global UI, so the slot is cleared again before
  // the test returns.
  g_bcUI.m_apNpcDialogs[0] = &dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " in " + std::to_string(c.zone));
    g_iCurrentZone = c.zone;
    W(15)->Close();
    W(0)->m_iDeactivated = 0;
    dialog.m_bVisible = 1;
    const auto action = c.kind == 5 ? NpcActionChango : NpcActionChangoZone28;
    // A wrong zone still returns 1; it shows in the warehouse staying hidden and the dialog
    // staying open. The result 0 is seen below, when there is no player.
    EXPECT_EQ(action(18005, 7, nullptr), 1);
    EXPECT_EQ(W(15)->m_bVisible, c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(W(15)->m_iOpenedWith, 7);
    }
    EXPECT_EQ(dialog.m_bVisible, c.opens ? 0 : 1);
    // Opening through an NPC also deactivates window 0 once, and a refused entry leaves it alone.
    EXPECT_EQ(W(0)->m_iDeactivated, c.opens ? 1 : 0);
  }
  g_bcUI.m_apNpcDialogs[0] = nullptr;
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(NpcActionChango(18005, 7, nullptr), 0);
  EXPECT_EQ(NpcActionChangoZone28(18005, 7, nullptr), 0);
}

// Obstacles are lifted one at a time, so each refusal has a single cause. A missing item is
// silent, a wrong zone answers with text 730 and a set move flag with text 1088.
TEST_F(UIRemoteBoxesTest, TheCashMoveBoxOpensOnlyInZone31WithoutTheMoveFlag) {
  BCMoneyInputBox& box = g_bcUI.m_inputBox[20];
  g_iCurrentZone = 31;
  g_bcUI.OpenCashMoveBox();
  EXPECT_EQ(box.m_bOpen, 0) << "no item 49417";
  EXPECT_EQ(NewLine(), "");
  Put(true, kCashMoveItem, 2);
  g_bcUI.OpenCashMoveBox();
  EXPECT_EQ(box.m_bOpen, 0) << "the second bag does not count";
  EXPECT_EQ(NewLine(), "");
  // From here the item condition is met, and the zone and then the flag are what keep the box
  // shut.
  Put(false, kCashMoveItem, 7);
  g_iCurrentZone = 30;
  g_bcUI.OpenCashMoveBox();
  EXPECT_EQ(box.m_bOpen, 0);
  EXPECT_EQ(NewLine(), "T730");
  g_iCurrentZone = 31;
  m_me.m_iZone31MoveFlag = 2;
  g_bcUI.OpenCashMoveBox();
  EXPECT_EQ(box.m_bOpen, 0);
  EXPECT_EQ(NewLine(), "T1088");
  m_me.m_iZone31MoveFlag = 0;
  g_bcUI.OpenCashMoveBox();
  EXPECT_EQ(box.m_bOpen, 1);
  EXPECT_EQ(NewLine(), "");
}

TEST_F(UIRemoteBoxesTest, TheCampaignLevelBoxChecksLevelAndName) {
  m_me.m_wLevel = 60;
  struct Case {
    int level;
    const char* name;
    int result;
    const char* text;  // null: the confirmation form
  };
  // The player is level 60 and named Hero. 61 is above the player's level and refused, while 60
  // itself passes on to the name check. "hERO" is refused as the player's own name, so case is
  // ignored; "Heroine" passes, so the whole name is compared and not just its start.
  const Case cases[] = {
      {61, "Ann", 0, "T602"},  {60, "", 0, "T101"},         {60, "hERO", 0, "T604"},
      {60, "Ann", 1, nullptr}, {50, "Heroine", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.name);
    // Both globals are cleared so that a refusal can be seen to leave the name empty and a
    // confirmation to fill in both.
    g_szCampaignName[0] = 0;
    g_iCampaignValue = 0;
    W(61)->m_name = c.name;
    // The box is put back to idle; otherwise an open state left by the previous case would satisfy
    // the check below.
    g_bcUI.m_pMsgMenu[0]->m_iState = MENU_STATE_IDLE;
    EXPECT_EQ(OnCampaignLevelOk(c.level, 0, nullptr), c.result);
    EXPECT_EQ(Box0().m_iState, MENU_STATE_OPEN);
    if (c.text) {
      EXPECT_STREQ(Box0().m_szShort, "") << "a plain one-button box";
      EXPECT_STREQ(g_szCampaignName, "");
    } else {
      EXPECT_STREQ(Box0().m_szShort, c.name);
      EXPECT_STREQ(g_szCampaignName, c.name);
      EXPECT_EQ(g_iCampaignValue, c.level);
    }
  }
  g_bcMyUnit.ClearUnit();
  g_bcUI.m_pMsgMenu[0]->m_iState = MENU_STATE_IDLE;
  EXPECT_EQ(OnCampaignLevelOk(1, 0, nullptr), 0);
  EXPECT_NE(Box0().m_iState, MENU_STATE_OPEN) << "no player: nothing shown";
}

TEST_F(UIRemoteBoxesTest, TheCampaignNameIsCutAtSixteenBytes) {
  // Of the twenty letters the sixteen up to P are kept. The null name given next clears the stored
  // one instead of leaving the old text.
  g_bcUI.ShowCampaignInvite2("ABCDEFGHIJKLMNOPQRST", 200);
  EXPECT_STREQ(g_szCampaignName, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(g_iCampaignValue, 200);
  g_bcUI.ShowCampaignInvite2(nullptr, 1);
  EXPECT_STREQ(g_szCampaignName, "");
}

TEST_F(UIRemoteBoxesTest, TheSeasonalOkButtonsAskForTheirExchanges) {
  // Both windows shown without input: each button reaches its exchange,
  // which refuses with its own box.
  static std::string texts[] = {"T831", "T997"};
  // SetUp does not load these two numbers, so the test adds them itself.
  g_bcTextList.Insert(831, texts[0].c_str());
  g_bcTextList.Insert(997, texts[1].c_str());
  W(58)->m_bVisible = 1;
  W(63)->m_bVisible = 1;
  EXPECT_EQ(OnXMasMarbleOk(0, 0, nullptr), 1);
  EXPECT_EQ(Box0().m_iState, MENU_STATE_OPEN);
  EXPECT_STREQ(Box0().m_aszLines[0], "T831");
  // The first box is still open here; the second exchange replaces its text.
  EXPECT_EQ(OnWaterMelonOk(0, 0, nullptr), 1);
  EXPECT_STREQ(Box0().m_aszLines[0], "T997");
}

TEST(PanelSubRectTest, TheExtraRectangleIsRelativeToTheWindowWithItsEdges) {
  BCPanel window(8);
  window.m_iLeft = 100;
  window.m_iTop = 50;
  const LayoutRect rect{10, 20, 30, 40};
  struct Case {
    int x, y, in;
  };
  // The window's corner (100, 50) is added to the rectangle, giving x 110 to 130 and y 70 to 90.
  // The last two fields are therefore right and bottom offsets, not a width and height. Both edges
  // count as inside, so 130 is in and 131 is out. The point (10, 20) fails because it matches only
  // without the window's offset.
  const Case cases[] = {{110, 70, 1}, {130, 90, 1}, {120, 80, 1}, {109, 80, 0},
                        {131, 80, 0}, {120, 69, 0}, {120, 91, 0}, {10, 20, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsInPanelSubRect(window, rect, c.x, c.y), c.in) << c.x << "," << c.y;
  // Sums that would wrap in 32 bits do not reach the point.
  window.m_iLeft = INT32_MAX;
  const LayoutRect far{INT32_MAX, 0, INT32_MAX, 100};
  EXPECT_EQ(IsInPanelSubRect(window, far, -2, 10), 0);
}
}  // namespace
