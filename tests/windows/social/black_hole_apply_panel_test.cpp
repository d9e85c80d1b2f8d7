// The event application window on the null device: opened by the server's
// slot table (427, form 1 only) and the single form (516), the marks,
// start and cancel it shows for the leader and for a member, who may mark
// whom ready, the requests of its buttons as they leave the connection,
// and its closing by message 444 and at the zone load's skins.
#include "windows/social/black_hole_apply_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"

namespace {

struct Slot {
  const char* name;
  int32_t ready;
};

class BlackHolePanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1471, "T1471");
    for (const char* name : {"game_waiting", "game_ready", "game_start", "cancel"})
      for (int frame = 0; frame < 3; ++frame)
        WriteFile("img/inter/common/" + std::string(name) + std::to_string(frame) + ".tga",
                  WriteTga(24, 16, std::vector<uint32_t>(24 * 16, 0xFF30A030u)));
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    g_blackHoleList.Clear();
    g_partyInfo.Clear();
    PanelDef def;
    def.iPanelId = BLACK_HOLE_APPLY_PANEL_ID;
    def.x = 277;
    def.y = 167;
    def.iWidth = 470;
    def.iHeight = 434;
    m_def = def;
    m_panel.Init(&m_def, 0);
    g_bcUI.SetPanel(BLACK_HOLE_APPLY_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    g_bcUI.SetPanel(BLACK_HOLE_APPLY_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    ReleaseChatQueues();
    UIManagerTest::TearDown();
  }
  static void SetSlots(const std::vector<Slot>& slots) {
    BlackHoleList list{};
    for (size_t i = 0; i < slots.size(); ++i) {
      std::strcpy(list.aszNames[i], slots[i].name);
      list.aiValues[i] = slots[i].ready;
    }
    g_blackHoleList.Write(list);
  }
  static void SetLeader(const char* leader) {
    BSPartyState state{};
    state.info.byCount = 2;
    std::strcpy(state.info.szLeader, leader);
    std::strcpy(state.info.aszMembers[0], leader);
    std::strcpy(state.info.aszMembers[1], "Other");
    g_partyInfo.Write(state);
  }
  static void Dispatch(uint16_t id, const std::string& body) {
    BCVoMsgThread conn;
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // Which buttons show: 'w' waiting, 'r' ready, '-' neither, per slot;
  // then S and C for start and cancel.
  std::string Shown() {
    m_panel.UpdateButtons();
    std::string out;
    for (int i = 0; i < BLACK_HOLE_SLOTS; ++i) {
      const bool w = m_panel.m_apButtons[i]->m_bShown, r = m_panel.m_apButtons[8 + i]->m_bShown;
      out += w && r ? '!' : w ? 'w' : r ? 'r' : '-';
    }
    out += m_panel.m_apButtons[BLACK_HOLE_START_BUTTON]->m_bShown ? 'S' : '.';
    out += m_panel.m_apButtons[BLACK_HOLE_CANCEL_BUTTON]->m_bShown ? 'C' : '.';
    return out;
  }
  // The 37-byte unit command body of a unit action of the player.
  static std::string Action(uint32_t code, uint32_t p1, uint32_t p2) {
    WireBuilder w;
    w.U8(0).U32(0x0A0B0C0D).U32(code).U32(0x01020304).U32(p1).U32(p2).U32(0);
    return w.Body() + std::string(12, '\0');
  }
  void ClickAt(int button) {
    const BCButton* b = m_panel.m_apButtons[button];
    const int x = b->m_iLeft + 2, y = b->m_iTop + 2;
    m_panel.OnLButtonDown(x, y);
    m_panel.OnLButtonUp(x, y);
  }

  BCVoUnit m_me;
  PanelDef m_def;
  BCMagicBlackHoleApplyInfoPanel m_panel;
};

TEST_F(BlackHolePanelTest, TheButtonsSitAtTheirPlacesFromTheCorner) {
  for (int i = 0; i < BLACK_HOLE_SLOTS; ++i) {
    for (int id : {i, 8 + i}) {
      ASSERT_NE(m_panel.m_apButtons[id], nullptr);
      EXPECT_EQ(m_panel.m_apButtons[id]->m_iLeft, 277 + 211) << id;
      EXPECT_EQ(m_panel.m_apButtons[id]->m_iTop, 167 + 65 + 30 * i) << id;
    }
    EXPECT_EQ(m_panel.m_aiNameX[i], 19);
    EXPECT_EQ(m_panel.m_aiNameY[i], 69 + 30 * i);
  }
  EXPECT_EQ(m_panel.m_apButtons[16]->m_iLeft, 277 + 58);
  EXPECT_EQ(m_panel.m_apButtons[16]->m_iTop, 167 + 311);
  EXPECT_EQ(m_panel.m_apButtons[17]->m_iLeft, 277 + 172);
  EXPECT_EQ(m_panel.m_apButtons[18], nullptr);
  // A moved window moves its buttons with it.
  m_def.x = 100;
  m_panel.Relayout(1, nullptr);
  m_panel.ApplyLayout(&m_def);
  m_panel.Layout(1);
  EXPECT_EQ(m_panel.m_apButtons[3]->m_iLeft, 100 + 211);
}

// 427: only form 1 opens the party form; three entries leave slots 3 to 7
// empty and their marks hidden.
TEST_F(BlackHolePanelTest, OnlyFormOneOfTheSlotTableOpensThePartyForm) {
  const auto body = [](uint32_t form) {
    WireBuilder w;
    w.U32(form);
    const Slot slots[] = {{"Hero", 0}, {"Ann", 1}, {"Bob", 0}};
    for (const Slot& s : slots) w.U8(1).U32(uint32_t(s.ready)).Field(s.name, 17);
    return w.U8(0).Body();
  };
  Dispatch(MSG_BLACKHOLE_LIST, body(2));
  g_bcUI.Update();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  Dispatch(MSG_BLACKHOLE_LIST, body(1));
  g_bcUI.Update();
  ASSERT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_iMode, BLACK_HOLE_FORM_PARTY);
  EXPECT_EQ(m_panel.m_byCount, 6);
  SetLeader("Hero");
  EXPECT_EQ(Shown(), "wrw-----.C");
  // A later table refreshes the open window's marks; the mode stays.
  m_panel.m_byCount = 3;
  Dispatch(MSG_BLACKHOLE_INFO, "");
  g_bcUI.Update();
  EXPECT_EQ(m_panel.m_iMode, BLACK_HOLE_FORM_PARTY);
  EXPECT_EQ(m_panel.m_byCount, 3);
}

TEST_F(BlackHolePanelTest, StartShowsOnlyWhenEveryNamedSlotIsReadyAndOnlyForTheLeader) {
  struct Case {
    const char* leader;
    std::vector<Slot> slots;
    const char* shown;
  };
  const Case cases[] = {
      {"Hero", {{"Hero", 1}, {"Ann", 1}, {"Bob", 5}}, "rrr-----SC"},
      {"hero", {{"Hero", 1}, {"Ann", 0}, {"Bob", 1}}, "rwr-----.C"},
      {"Hero", {}, "--------SC"},
      {"Ann", {{"Hero", 1}, {"Ann", 1}}, "rr------.."},
      {"Ann", {{"Hero", 0}}, "w-------.."},
  };
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  for (const Case& c : cases) {
    SetLeader(c.leader);
    SetSlots(c.slots);
    EXPECT_EQ(Shown(), c.shown) << c.leader;
  }
  // Outside a party nobody leads.
  g_partyInfo.Clear();
  SetSlots({{"Hero", 1}});
  EXPECT_EQ(Shown(), "r-------..");
}

TEST_F(BlackHolePanelTest, TheSingleFormShowsOneReadyMarkStartAndCancel) {
  SetSlots({{"Ann", 0}, {"Bob", 0}});
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_OPEN2);
  g_bcUI.Update();
  ASSERT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_iMode, BLACK_HOLE_FORM_SINGLE);
  EXPECT_EQ(Shown(), "r-------SC");
  // Opening while shown changes nothing.
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  EXPECT_EQ(m_panel.m_iMode, BLACK_HOLE_FORM_SINGLE);
}

TEST_F(BlackHolePanelTest, WithoutThePlayersUnitItNeitherOpensNorSends) {
  g_bcMyUnit.ClearUnit();
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(OnBlackHoleWaitingClicked(0, 0, nullptr), 0);
  EXPECT_EQ(OnBlackHoleStart(0, 0, nullptr), 0);
  EXPECT_EQ(OnBlackHoleCancel(0, 0, nullptr), 0);
  EXPECT_EQ(SendBlackHoleGmStart(), 0);
}

TEST_F(BlackHolePanelTest, TheCountStaysWithinOneToSix) {
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  m_panel.IncreaseCount();
  EXPECT_EQ(m_panel.m_byCount, 6);
  for (int i = 0; i < 8; ++i) m_panel.DecreaseCount();
  EXPECT_EQ(m_panel.m_byCount, 1);
  m_panel.IncreaseCount();
  EXPECT_EQ(m_panel.m_byCount, 2);
  EXPECT_EQ(PackBlackHoleStart(1, 6), 0x601u);
  EXPECT_EQ(PackBlackHoleStart(0, 6), 0x600u);
}

// The clicks' requests: only the own mark sends 7055; a member's start and
// cancel send nothing; the leader's start carries 6 in the second byte;
// the single form's cancel closes without a request; 444 closes with
// text 1471; the zone load's skins close it silently.
TEST_F(BlackHolePanelTest, TheClicksRequestsLeaveAsUnitActions) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  SetSlots({{"Ann", 0}, {"hero", 0}, {"Bob", 1}});
  SetLeader("Ann");
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  m_panel.UpdateButtons();
  ClickAt(0);  // Ann's mark: not the player's
  EXPECT_EQ(OnBlackHoleWaitingClicked(2, 0, nullptr), 0);
  EXPECT_EQ(OnBlackHoleWaitingClicked(5, 0, nullptr), 0);  // an empty slot
  EXPECT_EQ(OnBlackHoleStart(0, 0, nullptr), 0);
  EXPECT_EQ(OnBlackHoleCancel(0, 0, nullptr), 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  ClickAt(1);  // the own mark
  SetLeader("Hero");
  SetSlots({{"Ann", 1}, {"hero", 1}, {"Bob", 1}});
  m_panel.UpdateButtons();
  ClickAt(BLACK_HOLE_START_BUTTON);
  ClickAt(BLACK_HOLE_CANCEL_BUTTON);
  EXPECT_EQ(m_panel.m_bVisible, 1);
  m_me.m_bGmRights = 1;
  EXPECT_EQ(SendBlackHoleGmStart(), 1);
  m_me.m_bGmRights = 0;
  EXPECT_EQ(SendBlackHoleGmStart(), 0);
  m_panel.Close();
  m_panel.OpenWith(BLACK_HOLE_FORM_SINGLE);
  ClickAt(BLACK_HOLE_START_BUTTON);
  ClickAt(BLACK_HOLE_CANCEL_BUTTON);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  const std::string expected[] = {Action(7055, 1, 1), Action(7056, 1, 0x600), Action(7057, 1, 0), Action(7056, 1, 0),
                                  Action(7056, 1, 0x601)};
  for (const std::string& body : expected) {
    const SentPacket p = conn.Next();
    EXPECT_EQ(p.iMsgId, MSG_REQ_UNIT_CMD);
    EXPECT_EQ(p.body, body);
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);

  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  Dispatch(MSG_ANS_NOTICE_EVENT, "");
  g_bcUI.Update();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  const ChatLine* line = g_bcSystemChatQueue.GetNewest();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->szText, "T1471");
  m_panel.OpenWith(BLACK_HOLE_FORM_PARTY);
  g_bcUI.SetPanelSkins(0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

}  // namespace
