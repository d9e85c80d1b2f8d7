// The chat-ban list against the test server: 545, 541 and 543 reach it byte
// for byte; its answers 546, 542 and 544 come back through the worker and
// the UI events, and the main thread's list changes as they say (the list
// replaced by 546, a name added by 542 with code 0, a full or refused add
// told by its notice, a name removed by 544, a refused removal told).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_lists.h"
#include "windows/social/controlled_server_connect.h"
#include "windows/social/social_requests.h"

namespace {
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"second_player":{"name":"Brann","id":150,"level":14},)"
    R"("chat_bans":["Ann","bob"],"refuse_bans":["Gm"]}}])";

template <class F>
bool WaitUntil(F condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

std::string Hex(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
// A 17-byte name field in hex.
std::string Field(const std::string& name) { return Hex(name) + std::string(size_t(17 - name.size()) * 2, '0'); }

class ChatBanServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    InitChatQueues();
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    PublishPlayerUnitName("Hero");
    PublishCharacterName("Hero");
    ResetChatBanState();
    g_receivedChatBanList.Clear();
    ASSERT_NO_FATAL_FAILURE(ConnectWithControl(m_server, m_control, kScript));
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_control.Close();
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    PublishCharacterName(nullptr);
    g_receivedChatBanList.Clear();
    g_bZoneActive = 0;
    InitChatQueues();
  }
  // Waits for the answer's UI event and runs it as the main loop does.
  static void RunAnswer() {
    ASSERT_TRUE(WaitUntil([] { return g_bcUI.GetPendingEventCount() > 0; }));
    g_bcUI.ProcessEvents();
  }
  static std::vector<std::string> BanNames() {
    std::vector<std::string> out;
    for (int i = 0; i < GetChatBanCount(); ++i) out.push_back(GetChatBanName(i));
    return out;
  }
  static std::string NewestLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  BCVoUnit m_me;
  TestServerProcess m_server;
  TestServerControl m_control;
};

TEST_F(ChatBanServerTest, RequestsReachTheServerAndItsAnswersChangeTheList) {
  // A ban sent before the list is loaded is applied to the list as it then
  // stands; the list answer replaces it as a whole.
  ASSERT_EQ(RequestChatBan("Cid"), 1);
  RunAnswer();
  EXPECT_EQ(BanNames(), std::vector<std::string>{"Cid"});
  ASSERT_EQ(RequestChatBanList("Hero"), 1);
  RunAnswer();
  EXPECT_EQ(BanNames(), (std::vector<std::string>{"Ann", "bob", "Cid"}));

  ASSERT_EQ(RequestChatBan("Brann"), 1);
  RunAnswer();
  EXPECT_EQ(BanNames(), (std::vector<std::string>{"Ann", "bob", "Cid", "Brann"}));
  EXPECT_EQ(NewestLine(), "T1494BrannT1495T106");

  ASSERT_EQ(RequestChatBan("Gm"), 1);
  RunAnswer();
  EXPECT_EQ(NewestLine(), "'Gm' --> T1798");
  EXPECT_EQ(GetChatBanCount(), 4);

  ASSERT_EQ(RequestChatUnban("BOB"), 1);
  RunAnswer();
  EXPECT_EQ(BanNames(), (std::vector<std::string>{"Ann", "Cid", "Brann"}));
  EXPECT_EQ(NewestLine(), "T1494BOBT1495T108");

  // The server's list went full behind the client's back: code 14.
  std::string full = "[";
  for (int i = 0; i < 50; ++i) full += std::string(i ? "," : "") + "\"N" + std::to_string(i) + "\"";
  ASSERT_EQ(m_control.SetWorld("chat_bans", full + "]"), 1);
  ASSERT_EQ(RequestChatBan("Dan"), 1);
  RunAnswer();
  EXPECT_EQ(NewestLine(), "T1800");
  EXPECT_EQ(GetChatBanCount(), 3);
  // The server no longer lists Ann: code 25 on the removal.
  ASSERT_EQ(RequestChatUnban("Ann"), 1);
  RunAnswer();
  EXPECT_EQ(NewestLine(), "T1494AnnT1495T107");
  EXPECT_EQ(GetChatBanCount(), 3);

  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  std::vector<std::string> seen;
  for (const std::string& p : m_server.Events("packet")) {
    const std::string id = JsonField(p, "id");
    if (id == "541" || id == "543" || id == "545") seen.push_back(id + ":" + JsonField(p, "body"));
  }
  const std::string hero = Field("Hero");
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "541:" + hero + Field("Cid"),
                      "545:" + hero,
                      "541:" + hero + Field("Brann"),
                      "541:" + hero + Field("Gm"),
                      "543:" + hero + Field("BOB"),
                      "541:" + hero + Field("Dan"),
                      "543:" + hero + Field("Ann"),
                  }));
}

TEST_F(ChatBanServerTest, AFailedListAnswerLeavesTheListNotLoaded) {
  ASSERT_EQ(m_control.SetWorld("codes", R"({"545": 25})"), 1);
  ASSERT_EQ(RequestChatBanList("Hero"), 1);
  RunAnswer();
  EXPECT_EQ(GetChatBanCount(), -1);
  EXPECT_EQ(IsChatBanned("Ann"), 0);
}
}  // namespace
