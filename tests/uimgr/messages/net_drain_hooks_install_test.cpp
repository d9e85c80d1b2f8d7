/*
 * Drives the net drain hooks from the queue side. Each test fills a chat, net UI or client event
 * queue, drains it, and checks what reaches the windows, units and message boxes registered in
 * global state. The fixture installs the hooks on an emptied hook table and resets the shared
 * globals first, since the queues, g_bcUI and g_bcInstMgr outlive a single test. Probe panels
 * stand in for real windows and record what they were handed. Queueing alone is not expected to
 * show anything, so each test drains before it checks.
 */
#include "uimgr/messages/net_drain_hooks_install.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/duel_names.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "support/chat_window_probe.h"
#include "ui/menu.h"
#include "ui/message_menu.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/social/one2one_talk_list.h"
#include "windows/social/one2one_talk_panel.h"

namespace {
// A window that keeps the client events it is given.
class EventProbePanel : public BCPlainPanel {
 public:
  explicit EventProbePanel(int index) : BCPlainPanel(index) {}
  int OnClientEvent(int event) override {
    m_events.push_back(event);
    return 1;
  }
  std::vector<int> m_events;
};

// A private-shop window that keeps the chat lines it is given.
class ShopLinesPanel : public BCPlainPanel {
 public:
  ShopLinesPanel() : BCPlainPanel(30) {}
  // The untyped pointer is read as zero-terminated text and copied, so the recorded line does not
  // depend on the queue's storage afterwards.
  void OnShopMessage(const void* message) override { m_lines.emplace_back(static_cast<const char*>(message)); }
  std::vector<std::string> m_lines;
};

class NetDrainHooksInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Emptying the table first means a hook left by an earlier test cannot hide one that
    // InstallNetDrainHooks fails to set.
    g_netDrainHooks = NetDrainHooks{};
    InstallNetDrainHooks();
    g_bcUI.m_talkWindows.Release();
    g_clientOptions.SetDefaults();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    InitChatQueues();
    g_bcNetUIEventList.Init();
    g_bcInstMgr.Init();
    ClearDuelNames();  // no match runs: a request would be dropped
    std::strcpy(m_player.m_szNickName, "Hero");
    // The global holder now refers to a fixture member, so TearDown resets it before the fixture
    // object is destroyed.
    g_bcMyUnit.Set(&m_player);
  }
  void TearDown() override {
    g_bcUI.m_talkWindows.Release();
    g_bcMyUnit.Reset();
    // The panels registered by the tests are locals of the test bodies and are gone by now, so no
    // table slot may keep pointing at one.
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
  }
  BCVoUnit m_player;
};

// Each line reaches its window straight from the drain: the chat and system
// lines the chat window, the shop line the private-shop window, the talk
// line its partner's whisper window; the balloon its unit.
TEST_F(NetDrainHooksInstallTest, LinesReachTheirWindowsAndBalloonsTheirUnits) {
  auto* speaker = new BCVoUnit;
  std::strcpy(speaker->m_szNickName, "Ann");
  ASSERT_EQ(g_bcInstMgr.Add(speaker), 1);
  ShopLinesPanel shop;
  g_bcUI.SetPanel(30, &shop);
  ChatWindowProbe chat;
  g_bcUI.SetPanel(8, &chat);
  BCOne2OneTalkPanel* talk = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(talk, nullptr);
  g_bcChatQueue.AddChatLine("hello", "Ann", nullptr, 0xFF05B7FA, 0, 0, 0);
  // Kind 10 addressed to the player, "Hero", is the whisper; its partner is the sender, so it
  // belongs in the window opened for "Ann".
  g_bcChatQueue.AddChatLine("psst", "Ann", "Hero", 0xFFF35555, 10, 0, 0);
  g_bcChatQueue.AddLine("for sale", "Ann", 1, CHAT_KIND_SHOP, 0);
  // The name is spelled "ANN" while the unit is "Ann": the unit must be found without regard to
  // case, and the balloon must carry the unit's own spelling.
  g_bcChatQueue.AddBalloon("hi there", "ANN");
  AddSystemChatMsg("system");
  // Chat lines, balloons and system lines are drained by separate calls. Printing the chat lines
  // first makes "hello" the front line of the chat window.
  g_bcChatQueue.PrintChatLines();
  g_bcChatQueue.ShowBalloons();
  g_bcSystemChatQueue.PrintSystemLines();

  ASSERT_FALSE(chat.m_lines.empty());
  const ChatWindowLine& said = chat.m_lines.front();
  EXPECT_FALSE(said.system);
  EXPECT_EQ(said.text, "Ann: hello");
  EXPECT_EQ(said.name, "Ann");
  EXPECT_EQ(said.colour, 0xFF05B7FAu);
  ASSERT_EQ(talk->m_pane.m_iCount, 1) << "the talk line reaches Ann's whisper window";
  EXPECT_NE(std::string(talk->m_pane.Line(0).szText).find("psst"), std::string::npos) << talk->m_pane.Line(0).szText;
  EXPECT_EQ(shop.m_lines, std::vector<std::string>{"for sale"});
  EXPECT_EQ(chat.SystemLinesFrom(0), (std::vector<ChatWindowLine>{{true, 0, "", "system", SYSTEM_CHAT_COLOUR}}));
  EXPECT_STREQ(speaker->GetBalloonLine(0), "Ann: hi there");
}

// With kind 3 and the last argument 1, a line between two strangers is refused, while "hero" as
// sender matches the player "Hero" without regard to case. With the unit gone, even a whisper to
// "Hero" is refused.
TEST_F(NetDrainHooksInstallTest, OwnLinesKnowThePlayersName) {
  EXPECT_EQ(g_bcChatQueue.AddChatLine("x", "Ann", "Ben", 1, 3, 0, 1), 0);
  EXPECT_EQ(g_bcChatQueue.AddChatLine("y", "hero", "Ben", 1, 3, 0, 1), 1);
  g_bcMyUnit.Reset();
  EXPECT_EQ(g_bcChatQueue.AddChatLine("talk", "Ann", "Hero", 1, 10, 0, 0), 0);
}

TEST_F(NetDrainHooksInstallTest, AMatchRequestWaitsForThePlayersState) {
  auto* box = new BCMessageMenu;
  g_bcUI.m_pMsgMenu[0] = box;
  // Puts the box back to idle with tag 0, then queues and drains one request, so a true result
  // comes from this request and not from a box left open by the previous step.
  auto ask = [box] {
    box->m_iState = MENU_STATE_IDLE;
    box->m_iTag = 0;
    g_bcNetUIEventList.AddType7(3, 4, "Bob", "Hero");
    g_bcNetUIEventList.Drain();
    return box->m_iState == MENU_STATE_OPEN && box->m_iType == MESSAGE_TYPE_YES_NO_CUT;
  };
  EXPECT_TRUE(ask());
  EXPECT_EQ(g_matchRequest.iValue, 3);
  EXPECT_STREQ(g_matchRequest.szName, "Bob");

  // Command code 1015 keeps the request from opening the box. It goes back to 0 before the trade
  // case, so each obstacle is tried alone.
  m_player.m_cmd.m_iCmdCode = 1015;
  EXPECT_FALSE(ask());
  m_player.m_cmd.m_iCmdCode = 0;

  BCPlainPanel trade(11);
  trade.m_bVisible = 1;
  g_bcUI.SetPanel(11, &trade);
  EXPECT_FALSE(ask());
  g_bcUI.SetPanel(11, nullptr);

  // A trade invitation on the box keeps it.
  box->m_iTag = 100;
  // The event is queued by hand here because ask() would wipe the open state and the tag that this
  // case depends on.
  box->m_iState = MENU_STATE_OPEN;
  box->m_iType = MESSAGE_TYPE_OK;
  g_bcNetUIEventList.AddType7(3, 4, "Bob", "Hero");
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  EXPECT_TRUE(ask());
  // The test owns the box, so the slot is emptied before the delete and the UI keeps no dangling
  // pointer.
  g_bcUI.m_pMsgMenu[0] = nullptr;
  delete box;
}

TEST_F(NetDrainHooksInstallTest, TradeRequestsOpenAndCloseTheTradeWindow) {
  BCPlainPanel trade(11);
  g_bcUI.SetPanel(11, &trade);
  g_bcTextList.Init(100);
  g_bcTextList.Insert(48, "T48");
  auto* box = new BCMessageMenu;
  g_bcUI.m_pMsgMenu[0] = box;
  g_bcNetUIEventList.AddType2();
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(trade.m_bVisible, 1);
  g_bcNetUIEventList.AddType4();
  g_bcNetUIEventList.AddType3();
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(trade.m_bVisible, 0);
  // The done request reaches the trade window's notice, which finds the
  // window closed and shows nothing; the close shows its notice.
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  EXPECT_STREQ(box->m_aszLines[0], "T48");
  g_bcUI.m_pMsgMenu[0] = nullptr;
  delete box;
  g_bcUI.SetPanel(11, nullptr);
}

TEST_F(NetDrainHooksInstallTest, APanelEventReachesItsWindowWithItsValue) {
  ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
  EventProbePanel window(INSTANT_MSG_WINDOW);
  g_bcUI.SetPanel(INSTANT_MSG_WINDOW, &window);
  // Zero is sent as well as one, so a value of 0 has to be delivered like any other.
  for (int value : {1, 0}) {
    ClientEvent e{};
    e.iType = CLIENT_EVENT_PANEL;
    e.iTarget = INSTANT_MSG_WINDOW;
    e.iValue7 = value;
    ASSERT_EQ(g_bcClientEventMgr.AddEvent(e, nullptr, 0), 1);
  }
  // A window the table does not hold gets nothing, and nothing breaks.
  ClientEvent other{};
  other.iType = CLIENT_EVENT_PANEL;
  other.iTarget = 3;
  g_bcClientEventMgr.AddEvent(other, nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  // One comparison covers the values, their order, and that the event for target 3 did not land
  // here.
  EXPECT_EQ(window.m_events, (std::vector<int>{1, 0}));
}
}  // namespace
