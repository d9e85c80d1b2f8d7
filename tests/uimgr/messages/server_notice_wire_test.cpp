// The server notice over a real connection: the test server writes one
// frame of every form from its own table (tests/server/serverlib), the
// connection's worker queues them, the UI update handles them and the chat
// drain hands their lines to the chat window in the table's words; the
// warehouse password state
// follows notices 26 and 27 in turn. Message 86 stays the notice's when the
// event family registers before or after it. And the worker queues notices
// at full rate while the main thread drains them (run under ThreadSanitizer
// by the tsan preset).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/obtain_notice.h"
#include "objects/vo_def_mgr.h"
#include "support/chat_window_probe.h"
#include "support/error_logs.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/message_menu.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "windows/social/social_requests.h"

namespace {

constexpr int kSword = 40001;
constexpr int kBow = 40002;
constexpr uint32_t kSys = SYSTEM_CHAT_COLOUR;

void LoadNumberedTexts() {
  static std::vector<std::string> texts;
  texts.clear();
  for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
  if (g_bcTextList.GetMaxId() < 2000) {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
  }
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
}

void Item(int id, const char* name) {
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
  def->m_iDefId = id;
  def->m_pszName = name;
  def->m_iStackable = 1;
  def->m_byCellWidth = def->m_byCellHeight = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
}

// One script step: the notice with its fields, written by the test server.
std::string Notice(const std::string& fields) {
  return R"({"op":"send_named","msg":"MSG_ANS_SERVER_NOTICE","fields":{)" + fields + "}}";
}

// Waits until the worker has queued n notices; true when it did in time.
bool WaitQueued(int n) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (GetQueuedServerNoticeCount() < n && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return GetQueuedServerNoticeCount() == n;
}

std::string Dump(const std::vector<ChatWindowLine>& got) {
  std::string out;
  for (const ChatWindowLine& r : got) out += "[" + r.text + "]";
  return out;
}

// The request sounds the drain asked for since the test began, counted on
// their way to the sound manager.
int g_iRequestSounds = 0;
void (*g_pfnPlayRequestSound)(int which) = nullptr;
void CountRequestSound(int which) {
  ++g_iRequestSounds;
  if (g_pfnPlayRequestSound) g_pfnPlayRequestSound(which);
}
int RecordedSounds() { return g_iRequestSounds; }

class ServerNoticeWireTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadNumberedTexts());
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    ASSERT_NO_FATAL_FAILURE(Item(kSword, "Sword"));
    ASSERT_NO_FATAL_FAILURE(Item(kBow, "Bow"));
    // The drains as the start-up installs them, and a chat window that
    // keeps the lines it is given.
    m_pChatWindow = g_bcUI.GetPanel(8);
    g_bcUI.SetPanel(8, &m_chat);
    InstallNetDrainHooks();
    g_iRequestSounds = 0;
    g_pfnPlayRequestSound = g_netDrainHooks.pfnPlayRequestSound;
    g_netDrainHooks.pfnPlayRequestSound = CountRequestSound;
    g_bcSystemChatQueue.Init();
    g_bcNetUIEventList.Init();
    ClearServerNotices();
    // The player's unit, named as the server names it: the worker's side
    // knows the player by the published name.
    m_player.SetNickName("Aldo");
    g_bcMyUnit.Set(&m_player);
    g_iNationCode = 0;
    g_bZoneActive = 1;
    RegisterServerNoticeMsgHandler(GetMsgHandlerTable());
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcMyUnit.Reset();
    g_bcVoDefMgr.Clear();
    g_bcSystemChatQueue.Init();
    g_bcNetUIEventList.Init();
    ClearServerNotices();
    g_netDrainHooks = NetDrainHooks{};
    g_bcUI.SetPanel(8, m_pChatWindow);
    RemoveErrorLogs();
    UIManagerTest::TearDown();
  }
  // One main-thread pass as the frame loop runs it: the UI update (the
  // notices, then the events they posted), the system lines, the UI
  // requests. Answers the system lines the chat window got in this pass.
  std::vector<ChatWindowLine> Pass() {
    const size_t before = m_chat.m_lines.size();
    g_bcUI.Update();
    g_bcSystemChatQueue.PrintSystemLines();
    g_bcNetUIEventList.Drain();
    return m_chat.SystemLinesFrom(before);
  }
  BCVoUnit m_player;
  ChatWindowProbe m_chat;
  BCPanel* m_pChatWindow = nullptr;
};

}  // namespace

TEST_F(ServerNoticeWireTest, EveryFormFromTheTestServerReachesTheChatWindow) {
  const std::string script = "[" + Notice(R"("sub":2)") + "," + Notice(R"("sub":13,"n":7)") + "," +
                             Notice(R"("sub":5,"item":40001)") + "," + Notice(R"("sub":28,"item":40001)") + "," +
                             Notice(R"("sub":1,"item":40001,"count":3)") + "," +
                             Notice(R"("sub":123,"pairs":[[40001,2],[40999,4],[40002,1]])") + "," +
                             Notice(R"("sub":124)") + "," + Notice(R"("sub":7,"a":11,"b":12)") + "," +
                             Notice(R"("sub":69,"state":2,"guild":"Oakshield","alliance":"Brann",)"
                                    R"("rate1":5,"rate2":6,"rate3":250,"flag":1)") +
                             "," + Notice(R"("sub":26)") + R"(,{"op":"wait","count":1},)" + Notice(R"("sub":27)") +
                             "," + Notice(R"("sub":91,"title":"Brann's wares")") + "]";
  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, g_bcMsgThread, script));
  ASSERT_TRUE(WaitQueued(10)) << GetQueuedServerNoticeCount();
  EXPECT_TRUE(m_chat.m_lines.empty()) << "nothing reaches the chat before the main thread's pass";
  EXPECT_EQ(RecordedSounds(), 0);

  char obtained[256];
  BuildObtainNotice(kSword, 3, obtained, sizeof obtained);
  ASSERT_STRNE(obtained, "");
  // The drain hands a pass's lines on in the order they came.
  const std::vector<ChatWindowLine> want = {
      {true, 0, "", "T246", kSys},
      {true, 0, "", "7T129", 0xFFFFFFFFu},
      {true, 0, "", "T1494SwordT1495T250", kSys},
      {true, 0, "", "T1496SwordT1493T779", kSys},
      {true, 0, "", obtained, kSys},
      {true, 0, "", "Sword 2T263,Bow 1T263T589", kSys},
      {true, 0, "", "T1763", kSys},  // the event's line, added while the events run
  };
  g_iWarehousePwState = WAREHOUSE_PW_WAITING;
  std::vector<ChatWindowLine> got = Pass();
  ASSERT_EQ(got.size(), want.size()) << Dump(got);
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].colour, want[i].colour);
  }
  EXPECT_EQ(m_chat.m_lines.size(), want.size()) << "and no chat line";
  // The request sound follows from the UI request list.
  EXPECT_EQ(RecordedSounds(), 1);
  EXPECT_EQ(g_iCastleState.load(), 2);
  EXPECT_STREQ(g_szCastleGuild, "Oakshield");
  EXPECT_STREQ(g_szCastleAlliance, "Brann");
  EXPECT_EQ(g_aiCastleTaxRate[0].load(), 5);
  EXPECT_EQ(g_aiCastleTaxRate[1].load(), 6);
  EXPECT_EQ(g_aiCastleTaxRate[2].load(), 250);
  EXPECT_EQ(g_iCastleFlag.load(), 1);
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_A);

  // The server holds 27 until the client has spoken.
  ASSERT_EQ(RequestChatBanList("Hero"), 1);
  ASSERT_TRUE(WaitQueued(2)) << GetQueuedServerNoticeCount();
  got = Pass();
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_B);
  ASSERT_EQ(got.size(), 1u) << Dump(got);
  EXPECT_EQ(got[0].text, "T1416");
  BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  EXPECT_STREQ(box->m_aszLines[0], "T1416");

  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  EXPECT_FALSE(ErrorLogged("short body")) << "every frame held its sub-type's fields";
}

// The start-up builds the family table (the event family among them) on
// first use and enters the notice's handler after it; the event family
// must not take 86 back, whichever of the two runs last.
TEST(ServerNoticeRegistrationTest, TheEventFamilyLeavesMessage86ToTheNotice) {
  MsgHandlerTable& startUp = GetMsgHandlerTable();
  RegisterServerNoticeMsgHandler(startUp);
  EXPECT_EQ(startUp.Get(MSG_ANS_SERVER_NOTICE), &OnServerNoticeMsg);

  MsgHandlerTable noticeFirst;
  RegisterServerNoticeMsgHandler(noticeFirst);
  RegisterEventMsgHandlers(noticeFirst);
  EXPECT_EQ(noticeFirst.Get(MSG_ANS_SERVER_NOTICE), &OnServerNoticeMsg);

  MsgHandlerTable eventsAlone;
  RegisterEventMsgHandlers(eventsAlone);
  EXPECT_EQ(eventsAlone.Get(MSG_ANS_SERVER_NOTICE), nullptr);
}

namespace {

constexpr int kNotices = 20000;
constexpr int kBatch = 64;

std::vector<int> g_seen;
int g_iLinesOut = 0;
int g_iStrayLines = 0;

// Main side: each line is "<n>T1617".
void CountLine(const char* text, uint32_t) {
  ++g_iLinesOut;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || std::strcmp(end, "T1617") != 0 || n < 0 || n >= long(g_seen.size())) {
    ++g_iStrayLines;
    return;
  }
  ++g_seen[size_t(n)];
}

class ServerNoticeThreadTest : public TempDirTest {};

}  // namespace

TEST_F(ServerNoticeThreadTest, WorkerQueuesAtFullRateWhileTheMainThreadDrains) {
  ASSERT_NO_FATAL_FAILURE(LoadNumberedTexts());
  g_iNationCode = 0;
  g_bZoneActive = 1;
  g_seen.assign(kNotices, 0);
  g_iLinesOut = g_iStrayLines = 0;
  g_netDrainHooks = NetDrainHooks{};
  g_netDrainHooks.pfnChatSystemLine = CountLine;
  g_bcSystemChatQueue.Init();
  ClearServerNotices();
  RegisterServerNoticeMsgHandler(GetMsgHandlerTable());

  // Sub-type 113 carries a number into its line: "%d%s" (n, text 1617).
  std::vector<std::string> batches(kNotices / kBatch + 1);
  for (int i = 0; i < kNotices; ++i)
    batches[size_t(i / kBatch)] += WireBuilder().U32(113).U32(uint32_t(i)).Frame(MSG_ANS_SERVER_NOTICE);

  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  // The queue holds SERVER_NOTICE_QUEUE_MAX notices and a server that
  // overfills it is dropped: the sender stays at most two batches ahead of
  // the main thread, which leaves the worker free to queue as fast as the
  // bytes come.
  static_assert(3 * kBatch < SERVER_NOTICE_QUEUE_MAX);
  std::atomic<int> handled{0};
  std::atomic<int> stop{0};
  std::thread sender([&] {
    for (size_t b = 0; b < batches.size() && !stop.load(); ++b) {
      if (!batches[b].empty()) peer.SendAll(batches[b]);
      while (int(b + 1) * kBatch - handled.load() > 2 * kBatch && !stop.load()) std::this_thread::yield();
    }
  });

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  int passes = 0, total = 0, maxQueued = 0;
  while (total < kNotices && std::chrono::steady_clock::now() < deadline) {
    maxQueued = std::max(maxQueued, GetQueuedServerNoticeCount());
    total += DrainServerNotices();
    g_bcSystemChatQueue.PrintSystemLines();
    handled.store(total);
    ++passes;
    std::this_thread::yield();
  }
  stop.store(1);
  sender.join();
  conn.Close();
  total += DrainServerNotices();
  g_bcSystemChatQueue.PrintSystemLines();

  EXPECT_GT(passes, 1);
  EXPECT_EQ(total, kNotices);
  EXPECT_EQ(g_iLinesOut, kNotices);
  EXPECT_EQ(g_iStrayLines, 0);
  int missing = 0, twice = 0;
  for (int n : g_seen) {
    missing += n == 0;
    twice += n > 1;
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_LE(maxQueued, SERVER_NOTICE_QUEUE_MAX);
  EXPECT_EQ(GetQueuedServerNoticeCount(), 0);
  EXPECT_FALSE(ErrorLogged("queue full"));
  g_bZoneActive = 0;
  g_netDrainHooks = NetDrainHooks{};
  g_bcSystemChatQueue.Init();
  RemoveErrorLogs();
}
