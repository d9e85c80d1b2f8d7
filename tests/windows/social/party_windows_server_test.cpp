// The party window's and the event application window's requests at the
// test server, byte for byte: expel (29), leave (28), the sharing switch
// (119), the lead hand-over (360), the ready mark (7055), start (7056 with
// the count in its second byte) and the party form's cancel (7057).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/black_hole_apply_panel.h"
#include "windows/social/party_panel.h"

namespace {

// Builds the expected hex body of message 201: a zero byte, six little-endian 32-bit values and 12
// zero bytes, 1 + 24 + 12 = 37 bytes. The tick and the unit id must equal those set in SetUp.
// Their four bytes all differ, so a wrong byte order shows: 0x01020304 goes out as 04 03 02 01.
std::string UnitAction(uint32_t code, uint32_t p1, uint32_t p2) {
  return "00" + HexLe32(0x0A0B0C0D) + HexLe32(code) + HexLe32(0x01020304) + HexLe32(p1) + HexLe32(p2) + HexLe32(0) +
         std::string(24, '0');
}

class PartyWindowsServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    PublishCharacterName("Hero");
    BSPartyState state{};
    // The count must match the names filled in below. The own name as leader gives the party
    // window its expel buttons and a sharing switch that sends.
    state.info.byCount = 3;
    std::strcpy(state.info.szLeader, "Hero");
    std::strcpy(state.info.aszMembers[0], "Hero");
    std::strcpy(state.info.aszMembers[1], "Ann");
    std::strcpy(state.info.aszMembers[2], "Bob");
    g_partyInfo.Write(state);
    BlackHoleList slots{};
    std::strcpy(slots.aszNames[0], "Hero");
    std::strcpy(slots.aszNames[1], "Ann");
    // Ann starts ready with value 1 while the own slot stays at 0, which keeps the start button
    // hidden at first.
    slots.aiValues[1] = 1;
    g_blackHoleList.Write(slots);
    // No pictures here: the windows lay out and build their buttons all
    // the same.
    m_party.Init(nullptr, 0);
    m_blackHole.Init(nullptr, 0);
    g_bcUI.SetPanel(PARTY_PANEL, &m_party);
    g_bcUI.SetPanel(BLACK_HOLE_APPLY_PANEL_ID, &m_blackHole);
    ASSERT_NO_FATAL_FAILURE(ConnectAndWaitAccepted(m_server, g_bcMsgThread, "", false));
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    // Both windows are members of the fixture and end with it, so the global table must let go of
    // them here.
    g_bcUI.SetPanel(PARTY_PANEL, nullptr);
    g_bcUI.SetPanel(BLACK_HOLE_APPLY_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    PublishCharacterName(nullptr);
    g_partyInfo.Clear();
    g_blackHoleList.Clear();
    TempDirTest::TearDown();
  }
  std::vector<std::string> Finish(size_t count) { return CloseAndTakePackets(m_server, g_bcMsgThread, count); }

  BCVoUnit m_me;
  BCPartyPanel m_party;
  BCMagicBlackHoleApplyInfoPanel m_blackHole;
  TestServerProcess m_server;
};

TEST_F(PartyWindowsServerTest, TheWindowsRequestsLeaveByteForByte) {
  m_party.Open();
  ASSERT_EQ(m_party.IsLeader(), 1);
  // The row icons take slots 0 to 2, so the button of row r is at 3 + r: Bob in row 2 has slot 5,
  // and the own row 0 has slot 3.
  m_party.m_apButtons[3 + 2]->Click();  // Bob's expel button
  m_party.m_apButtons[3 + 0]->Click();  // the own leave button
  BCButton* share = m_party.m_apExtra[0];
  ASSERT_NE(share, nullptr);
  // The callback is called directly, without a mouse press. It is set only because the player
  // leads; a member's switch has none.
  share->m_pfnLCallback(share->m_iLArg1, share->m_iLArg2, share);
  // The yes handler takes the new leader's name from this global, which the Alt + right click on a
  // row would otherwise fill.
  std::strcpy(g_szPartyExpelName, "Ann");
  EXPECT_EQ(OnPartyLeaderChangeYes(0, 0, nullptr), 1);

  m_blackHole.OpenWith(BLACK_HOLE_FORM_PARTY);
  m_blackHole.UpdateButtons();
  m_blackHole.m_apButtons[1]->Click();                        // Ann's mark: nothing
  m_blackHole.m_apButtons[0]->Click();                        // the own mark
  m_blackHole.m_apButtons[BLACK_HOLE_START_BUTTON]->Click();  // hidden: not all ready
  // The list is read first so that Ann's slot survives the write. With both named slots at 1, the
  // next UpdateButtons brings up the start button; without that call the click would still meet a
  // hidden one.
  BlackHoleList slots;
  g_blackHoleList.Read(&slots);
  slots.aiValues[0] = 1;
  g_blackHoleList.Write(slots);
  m_blackHole.UpdateButtons();
  m_blackHole.m_apButtons[BLACK_HOLE_START_BUTTON]->Click();
  m_blackHole.m_apButtons[BLACK_HOLE_CANCEL_BUTTON]->Click();

  // Nine actions were made and two of them send nothing, Ann's mark and the hidden start, which
  // leaves seven packets.
  const std::vector<std::string> packets = Finish(7);
  // The rows stand in the order of the clicks, so the comparison by index checks the order as
  // well. The start's 0x600 travels as 00 06 00 00, with 6 in the second byte.
  const struct {
    const char* id;
    std::string body;
  } expected[] = {
      {"29", HexName17("Bob")},        {"28", HexName17("Hero")},       {"119", ""},
      {"360", HexName17("Ann")},       {"201", UnitAction(7055, 1, 1)}, {"201", UnitAction(7056, 1, 0x600)},
      {"201", UnitAction(7057, 1, 0)},
  };
  ASSERT_EQ(packets.size(), std::size(expected));
  for (size_t i = 0; i < packets.size(); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), expected[i].id) << i;
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i].body) << i;
  }
}

}  // namespace
