// The requests of the UI manager's button, box and NPC menu callbacks,
// checked byte for byte at the test server: the guild, alliance, talk,
// friend and ranking messages, the two questions' yeses, the mark upload
// and the unit actions of the battlefield, the trade money and the move box.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/md5_str.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "rules/move_scroll_list.h"
#include "rules/npc_action_table.h"
#include "rules/npc_actions.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "support/image_file_writer.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/npc_dialog_line.h"

namespace {
// The bytes of each value all differ, so a wrong byte order shows up: the tick travels as 0D 0C 0B
// 0A.
constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;

// Writes the lowest byte first, whatever the byte order of the machine running the test.
std::string Le32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}
// Message 201's body of the player's action, as the log writes it.
std::string ActionHex(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
  // The first byte and the tail are already hex digits, so they stay outside Hex. The body is 1 +
  // 6 * 4 + 12 = 37 bytes, the last twelve being zero.
  return "00" + Hex(Le32(kTick) + Le32(code) + Le32(kActor) + Le32(p1) + Le32(p2) + Le32(p3)) + std::string(24, '0');
}
// Pads a name with zeros to its 17-byte field; "Kim" gets fourteen. The name may not be longer
// than 17 bytes, because the subtraction is unsigned and would wrap.
std::string Name(const std::string& name) { return name + std::string(17 - name.size(), '\0'); }
std::string Zeros(size_t n) { return std::string(n, '\0'); }

// The windows the callbacks read.
class ServerTestPanel : public BCPanel {
 public:
  explicit ServerTestPanel(int id) : BCPanel(id) {}
  void Open() override { m_bVisible = 1; }
  void OpenWith(int) override { m_bVisible = 1; }
  void Close() override { m_bVisible = 0; }
  // Fixed answers in place of typed input. They reappear in the expected bodies, so changing one
  // here means changing the matching body in the test.
  const char* GetWarTargetName() override { return "Rivals"; }
  int GetWarHours() override { return 2; }
  int64_t GetWarStake() override { return 15; }
  int GetWarTarget() override { return 1; }
  int GetBattleFieldChoice() override { return 2; }
  int64_t GetMoneyAmount() override { return 5000000000LL; }
  const char* GetCampaignNameInput() override { return "Friend"; }
  const char* GetGuildNameInput() override { return "NewGuild"; }
  int GetResultCode() override { return 3; }
};

class UIButtonCallbacksServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    // The sequence and tick are pinned because the tick is written into the unit actions, whose
    // bytes are compared exactly.
    g_iSendSeq = 0;
    g_iServerTick = kTick;
    m_me.m_iServerId = int(kActor);
    m_me.m_unitPD = new BSUnitPD;
    m_me.m_unitPD->m_mainBag.Init(8, 18);
    m_me.m_unitPD->m_bag2.Init(8, 3);
    m_me.SetNickName("Kim");
    m_me.SetGuildName("Hawks");
    m_me.SetGuildYonhabName("Union");
    m_me.m_wLevel = 60;
    // More than the 5,000,000,000 that the money window offers, so the player can cover the trade.
    m_me.m_i64Money = 6000000000LL;
    g_bcMyUnit.Set(&m_me);
    g_iNationCode = 0;
    g_iCurrentZone = 1;
    g_szCastleGuild[0] = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    for (int i : {11, 23, 24, 25, 26, 48, 53, 54, 62, 76, 77}) {
      m_panels.push_back(std::make_unique<ServerTestPanel>(i));
      g_bcUI.SetPanel(i, m_panels.back().get());
    }
    for (int i = 0; i < 2; ++i) {
      m_apDialogs[i] = new BCNpcDialog;
      g_bcUI.m_apNpcDialogs[i] = m_apDialogs[i];
    }
    // The server's port is known only once it has started, so the connection comes later. Waiting
    // for the accepted event keeps the test from sending before the server has taken the client.
    ASSERT_NE(m_server.Start(""), 0);
    // The mark file lies in the program folder.
    TempDirTest::SetUp();
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    for (int i : {11, 23, 24, 25, 26, 48, 53, 54, 62, 76, 77}) g_bcUI.SetPanel(i, nullptr);
    for (int i = 0; i < 2; ++i) {
      g_bcUI.m_apNpcDialogs[i] = nullptr;
      delete m_apDialogs[i];
    }
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    // Takes the events the callbacks queued in the global UI, so they do not reach a later test.
    UIEvent events[20];
    g_bcUI.TakePendingEvents(events, 20);
    g_iCurrentZone = 0;
    g_bcMyUnit.ClearUnit();
    TempDirTest::TearDown();
  }
  // Waits for the expected number of packets, then closes the client and waits for the server to
  // exit before reading its log. The list returned is the full log, so a packet too many is
  // noticed by the caller's size check.
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }
  int32_t Run(int kind, intptr_t parameter = 7) { return RunNpcAction(kind, 18005, parameter, &m_line); }
  // Answers the question in box 0 as the Enter key would; the request behind it is sent at this
  // point.
  int32_t Yes() { return g_bcUI.m_pMsgMenu[0]->OnEnterKey(); }

  BCVoUnit m_me;
  TestServerProcess m_server;
  std::vector<std::unique_ptr<BCPanel>> m_panels;
  BCNpcDialog* m_apDialogs[2] = {};
  BCNpcLineButton m_line;
};

TEST_F(UIButtonCallbacksServerTest, EveryRequestArrivesAsSent) {
  struct Expected {
    std::string id, body;
    // A body over 256 bytes is logged by its digest only.
    std::string md5 = {};
  };
  // Filled in the order the requests are made and compared by index, so an entry has to stay next
  // to its request.
  std::vector<Expected> want;

  // The empty bodies: 169, 197, 74, 378 and 387.
  ASSERT_EQ(OnFriendInfoKey(0, 0, nullptr), 1);
  want.push_back({"169", ""});
  // Guild rank and alliance flag change along the way to suit the next request. Moving a block
  // means taking its settings along, or it runs with those of its neighbour.
  m_me.m_byGuildRank = 1;
  m_me.m_byGuildGrade = 5;
  ASSERT_EQ(SendGuildCommand197(), 1);
  want.push_back({"197", ""});
  ASSERT_EQ(Run(16), 1);
  want.push_back({"74", ""});
  m_me.m_unitPD->m_byAllianceFlag = 1;
  ASSERT_EQ(g_bcUI.RequestGuildYonhabInfo(), 1);
  want.push_back({"378", ""});
  ASSERT_EQ(Run(93), 1);
  want.push_back({"387", ""});
  // 194: the talk window's partner.
  BCOne2OneTalkPanel talk;
  std::strcpy(talk.m_szName, "Partner");
  ASSERT_EQ(OnTalkWindowClose(0, 0, &talk), 1);
  want.push_back({"194", Hex(Zeros(8) + Name("Kim") + Name("Partner"))});
  // 195: two hours and fifteen minutes of war, kind 1.
  ASSERT_EQ(OnGuildWarOk(0, 0, nullptr), 1);
  // The window answers 2 hours and 15, which are joined as 2 * 60 + 15 = 135. The single byte
  // before it is the war kind, also from the window.
  want.push_back(
      {"195", Hex(Zeros(11) + Name("Kim") + Name("Hawks") + Name("Rivals") + "\x01" + Le32(135) + Le32(0) + Le32(0))});
  // 282: the alliance invitation.
  ASSERT_EQ(SendYonhabInvite("Guest"), 1);
  want.push_back({"282", Hex(Zeros(11) + Name("Kim") + Name("Union") + Name("Guest"))});
  // 63: the founding window's code and the typed name.
  m_me.m_byGuildRank = 0;
  g_bcUI.GetPanel(23)->m_bVisible = 1;
  ASSERT_EQ(OnMakeGuildOk(0, 0, nullptr), 1);
  want.push_back({"63", Hex(Le32(3) + Name("Kim") + Zeros(17) + Name("NewGuild"))});
  // 65 and 69 through their questions' yeses.
  m_me.m_byGuildRank = 1;
  m_me.m_unitPD->m_byAllianceFlag = 0;
  // The 1 means the question is on screen, not that something was sent. The packet follows from
  // the yes on the next line.
  ASSERT_EQ(Run(14), 1);
  ASSERT_EQ(Yes(), 1);
  // Bodies 65 and 69 are both 55 bytes long, a 4-byte value and three 17-byte names. The player's
  // name sits in the first name field here, at offset 4, and in the second for 69, at offset 21.
  want.push_back({"65", Hex(Zeros(4) + Name("Kim") + Zeros(34))});
  m_me.m_byGuildRank = 4;
  ASSERT_EQ(Run(15), 1);
  ASSERT_EQ(Yes(), 1);
  want.push_back({"69", Hex(Zeros(21) + Name("Kim") + Zeros(17))});
  // 116 through the job change's yes.
  m_me.m_byGuildRank = 1;
  // The job change takes its target from these two globals, while the new job, 5, comes as the
  // callback's first argument.
  g_iGuildJobTarget = 2;
  std::strcpy(g_szGuildJobTargetName, "Member");
  ASSERT_EQ(OnGuildJobChoice(5, 0, nullptr), 1);
  ASSERT_EQ(Yes(), 1);
  want.push_back({"116", Hex(Le32(5) + Name("Kim") + Name("Member") + Zeros(17))});
  // 217 through the campaign form's yes.
  ASSERT_EQ(OnCampaignApplyOk(0, 0, nullptr), 1);
  ASSERT_EQ(Yes(), 1);
  want.push_back({"217", Hex(Name("Kim") + Name("Friend"))});
  // 83: the mark file after the registration window's OK.
  const std::string mark = WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF204080u));
  WriteFile("MARK.BMP", mark);
  // The file was written while the program was running, so remembered path lookups are dropped
  // before it is searched for.
  PlatFlushPathCache();
  ASSERT_EQ(Run(17), 1);
  ASSERT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 1);
  // The guild's name field and the file's length come before the file itself. With 256 pixels the
  // body is over the log's limit, so the digest is worked out here from the same bytes and the
  // body entry stays empty.
  const std::string upload = Name("Hawks") + Le32(uint32_t(mark.size())) + mark;
  char digest[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(digest, upload.data(), int(upload.size()));
  want.push_back({"83", "", digest});
  // 5073: the battlefield choice.
  m_me.m_byGuildRank = 0;
  ASSERT_EQ(OnJoinBattleFieldOk(0, 0, nullptr), 1);
  want.push_back({"201", ActionHex(5073, 2)});
  // 7038: 5,000,000,000 in two halves.
  g_bcUI.GetPanel(11)->m_bVisible = 1;
  ASSERT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  // The amount is split at 4,000,000,000, not at 32 bits: 5,000,000,000 is 1 times that plus
  // 1,000,000,000. A 32-bit split would give 1 and 705,032,704.
  want.push_back({"201", ActionHex(7038, 1, 1000000000u)});
  g_bcUI.GetPanel(11)->m_bVisible = 0;
  // 8011: x = 255 in a 256-cell zone; x = 256 shows box 363 and sends
  // nothing.
  const MoveScrollDest savedRow = g_moveScrollList[0];
  // The scroll list is a global table. Its row was copied first and is written back after the two
  // tries.
  g_moveScrollList[0].iZone = 2;
  g_iMoveRow = 0;
  g_iMoveItem = 99;
  std::strcpy(m_apDialogs[1]->m_szInputText1, "256");
  std::strcpy(m_apDialogs[1]->m_szInputText2, "7");
  // The refused try adds nothing to the expected list, so a packet sent by it would break the
  // count at the end.
  EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 0);
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
  std::strcpy(m_apDialogs[1]->m_szInputText1, "255");
  ASSERT_EQ(OnMoveBoxOk(0, 0, nullptr), 1);
  // A cell becomes a position by 128 units per cell plus 64 for its middle: 255 * 128 + 64 = 32704
  // in the low half and 7 * 128 + 64 = 960 in the high half. Zone 2 and item 99 come before it.
  want.push_back({"201", ActionHex(8011, 2, 99, 32704u | (uint32_t(7 * 128 + 64) << 16))});
  g_moveScrollList[0] = savedRow;

  std::vector<std::string> packets = Finish(want.size());
  // Stops here on a wrong count, since the loop reads packets by the index of the expected list.
  ASSERT_EQ(packets.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].id);
    EXPECT_EQ(JsonField(packets[i], "id"), want[i].id);
    EXPECT_EQ(JsonField(packets[i], "body"), want[i].body);
    // Only the mark upload carries a digest; for the other entries the body comparison above is
    // the full check.
    if (!want[i].md5.empty()) {
      EXPECT_EQ(JsonField(packets[i], "body_md5"), want[i].md5);
    }
    EXPECT_EQ(JsonField(packets[i], "checksum_ok"), "true");
  }
}
}  // namespace
