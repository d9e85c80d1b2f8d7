// The guild information window and the board against the test server: the
// script's guild (three members, two board rows) opened with 74; the
// member-count upgrade (7063, answered with 526); a message posted (175,
// answered with 176), opened (179 / 180), rewritten (187 / 188) and deleted
// (181 / 182); and a member expelled (76). Each answer changes the window
// as it arrives, and every request reached the server byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/state/player_names.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "support/guild_window_fixture.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "uimgr/input/ui_locks.h"
#include "windows/social/controlled_server_connect.h"

namespace {
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"guild":{"name":"Knights","a":1,"b":100,"c":2,"d":10,"e":20,"f":30,"g":1,"h":99,"i":2,)"
    R"("members":[{"rank":1,"value":40,"name":"Hero","value2":1,"value3":3},)"
    R"({"rank":2,"value":35,"name":"Ann","value2":3,"value3":32767},)"
    R"({"rank":0,"value":12,"name":"Bob","value2":6,"value3":5}],)"
    R"("board":[{"id":7,"writer":"Ann","date":[2026,12,1,10,20,30],"title":"Welcome","text":"Hello all"},)"
    R"({"id":8,"writer":"Bob","title":"Rules","text":"Be kind"}]}}}])";

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
std::string Counted(const std::string& s) { return std::string(1, char(s.size() + 1)) + s + std::string(1, '\0'); }
std::string Counted16(const std::string& s) {
  const size_t n = s.size() + 1;
  return std::string(1, char(n & 0xFF)) + std::string(1, char(n >> 8)) + s + std::string(1, '\0');
}
std::string U32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}

class GuildWindowServerTest : public GuildWindowTest {
 protected:
  void SetUp() override {
    GuildWindowTest::SetUp();
    g_iSendSeq = 0;
    PublishPlayerUnitName("Hero");
    CreateUILocks();
    m_me.m_byGuildGrade = 5;
    ASSERT_NO_FATAL_FAILURE(ConnectWithControl(m_server, m_control, kScript));
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_control.Close();
    PublishPlayerUnitName(nullptr);
    GuildWindowTest::TearDown();
  }
  // Runs the UI's update (events, then every window's Poll) until the
  // condition holds.
  template <class F>
  bool UpdateUntil(F condition) {
    for (int i = 0; i < 1000; ++i) {
      g_bcUI.Update();
      m_panel->Poll();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
  void Type(const std::string& text) {
    for (char c : text) m_panel->OnChar(uint8_t(c));
  }
  TestServerProcess m_server;
  TestServerControl m_control;
};

TEST_F(GuildWindowServerTest, TheGuildsWindowAndBoardRoundsAtTheServer) {
  ASSERT_EQ(g_bcUI.RequestGuildInfo(), 1);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_iCount == 3; }));
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Hero", "Bob", "Ann"}));
  EXPECT_STREQ(m_panel->m_szMaster, "Hero");
  EXPECT_EQ(m_panel->m_iBoardCount, 2);
  EXPECT_EQ(GuildMemberLimit(m_panel->m_info->byB, m_panel->m_info->byI), 90);
  m_panel->Draw();
  EXPECT_EQ(Shown(15), 1);  // level 100 allows nine upgrades, two bought

  // The upgrade: 7063, then 526 stores the new count.
  m_me.m_i64Money = GUILD_UPGRADE_PRICE;
  ASSERT_EQ(OnMemberCountUpgradeButton(0, 0, nullptr), 1);
  ASSERT_EQ(OnMemberCountUpgradeConfirmed(0, 0, nullptr), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_info->byI == 3; }));
  EXPECT_EQ(BoxText(), "T1710");
  EXPECT_EQ(GuildMemberLimit(m_panel->m_info->byB, m_panel->m_info->byI), 95);

  // A new message: 175, and 176's row at the top of the list.
  g_bcUI.OpenGuildMsgWriter();
  ASSERT_EQ(m_panel->m_writer.m_bVisible, 1);
  Type("News");
  m_panel->m_writer.OnLButtonDown(m_panel->m_writer.m_iX + 100, m_panel->m_writer.m_iY + 100);
  Type("Siege\rat dawn");
  ASSERT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_iBoardCount == 3; }));
  EXPECT_STREQ(m_panel->m_board->aRows[0].szTitle, "News");
  const uint32_t newId = m_panel->m_board->aRows[0].dwId;

  // Opened: 179, and 180's body in the reader.
  ASSERT_EQ(RequestGuildBoardMsg(newId), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_reader.m_message.dwId == newId; }));
  EXPECT_STREQ(m_panel->GetGuildMsgBody(), "Siege\rat dawn");
  m_panel->Draw();
  EXPECT_EQ(m_panel->m_reader.m_layout.iCount, 2);

  // Rewritten: 187 with the id, and 188's list with the new title.
  ASSERT_EQ(OnGuildMsgRewrite(0, 0, nullptr), 1);
  ASSERT_EQ(m_panel->GetGuildMsgEditFlag(), 1);
  Type(" v2");
  ASSERT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 1);
  ASSERT_TRUE(UpdateUntil([&] { return std::strcmp(m_panel->m_board->aRows[0].szTitle, "News v2") == 0; }));

  // Deleted: 181, and 182's list without it.
  ASSERT_EQ(RequestGuildBoardMsg(newId), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_reader.m_message.dwId == newId; }));
  ASSERT_EQ(OnGuildMsgDelete(0, 0, nullptr), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_panel->m_iBoardCount == 2; }));
  EXPECT_EQ(m_panel->m_board->aRows[0].dwId, 7u);

  // Expelled: Bob (row 1), 76, the window closed for the wait window.
  m_panel->ConfirmGuildMemberRow(1);
  EXPECT_STREQ(g_szGuildExpelName, "Bob");
  ASSERT_EQ(OnExpelMemberConfirmed(0, 0, nullptr), 1);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(m_wait.m_iMode, 3);

  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
  std::map<std::string, std::vector<std::string>> bodies;
  for (const std::string& p : m_server.Events("packet")) bodies[JsonField(p, "id")].push_back(JsonField(p, "body"));
  const std::string names = Counted("Hero") + Counted("Knights");
  EXPECT_EQ(bodies["74"], std::vector<std::string>{""});
  EXPECT_EQ(bodies["175"], std::vector<std::string>{Hex(names + Counted("News") + Counted16("Siege\rat dawn"))});
  EXPECT_EQ(bodies["179"], (std::vector<std::string>{Hex(names + U32(newId)), Hex(names + U32(newId))}));
  EXPECT_EQ(bodies["187"],
            std::vector<std::string>{Hex(names + Counted("News v2") + Counted16("Siege\rat dawn") + U32(newId))});
  EXPECT_EQ(bodies["181"], std::vector<std::string>{Hex(names + U32(newId))});
  std::string expel(GUILD_EXPEL_BODY_SIZE, '\0');
  expel.replace(4, 4, "Hero");
  expel.replace(21, 3, "Bob");
  EXPECT_EQ(bodies["76"], std::vector<std::string>{Hex(expel)});
  // The upgrade is the one unit action: code 7063, the player as the actor.
  ASSERT_EQ(bodies["201"].size(), 1u);
  const std::string cmd = bodies["201"][0];
  ASSERT_EQ(cmd.size(), size_t(2 * UNIT_CMD_SIZE));
  EXPECT_EQ(cmd.substr(2 * offsetof(BSUnitCmd, m_iCmdCode), 8), Hex(U32(UNIT_CMD_GUILD_MEMBER_UPGRADE)));
  EXPECT_EQ(cmd.substr(2 * offsetof(BSUnitCmd, m_iActorId), 8), Hex(U32(0x01020304)));
}
}  // namespace
