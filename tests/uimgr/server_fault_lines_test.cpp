// What a hostile server makes the client log, over a started UI manager on
// the null device: unknown item ids in answers and notices, every sub-type
// of every message, short notice bodies, quest ids past their table, bag
// records cut short, a guild past its members. Each source writes its lines
// through the game connection's one capped fault log, on the worker as on
// the main thread, whoever writes them: the error files stay within the
// log's bound however many faults come.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "objects/vo_def_mgr.h"
#include "rules/name_list.h"
#include "rules/server_event_banners.h"
#include "support/error_logs.h"
#include "support/net_drain_fake.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/messages/result_notice_msgs.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/ui.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/guild_msg_handlers.h"
#include "windows/social/guild_records.h"
#include "windows/social/party_msg_handlers.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

WireBuilder B() { return WireBuilder(); }

class ServerFaultLinesTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    if (g_bcTextList.GetMaxId() < 2000) {
      ASSERT_EQ(g_bcTextList.Init(2000), 1);
    }
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    MsgHandlerTable& table = GetMsgHandlerTable();
    RegisterTimedEventMsgHandler(table);
    RegisterServerEventMsgHandlers(table);
    RegisterNameListMsgHandlers(table);
    RegisterChatMsgHandlers(table);
    RegisterSocialPartyMsgHandlers(table);
    RegisterSocialGuildMsgHandlers(table);
    RegisterItemProcessingMsgHandlers(table);
    RegisterTradeAnswerMsgHandlers(table);
    RegisterNoticeMsgHandlers(table);
    RegisterEventMsgHandlers(table);
    RegisterServerNoticeMsgHandler(table);
    InstallServerFaultRoute();
    NetDrainFake::Install();
    InitChatQueues();
    g_bcNetUIEventList.Init();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    g_bcMsgThread.ClearServerFaults();
    g_bZoneActive = 1;
    g_iNationCode = 0;
    ResetErrorLogs();
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_errorLogHooks = {};
    g_bcMsgThread.ClearServerFaults();
    g_bcClientEventMgr.Reset();
    g_bcQuestManager.Clear();
    g_bcVoDefMgr.Clear();
    InitChatQueues();
    g_bcNetUIEventList.Init();
    ClearServerNotices();
    RemoveErrorLogs();
    UIManagerTest::TearDown();
  }

  // A message as the game connection's worker hands it to the dispatcher.
  static void Answer(int id, const std::string& body) {
    const std::string frame = B().Bytes(body).Frame(uint16_t(id));
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&g_bcMsgThread, packet.data(), int(packet.size()));
  }
  // A server notice as the main thread takes it from its queue.
  static void Notice(const std::string& body) {
    const std::string frame = B().Bytes(body).Frame(MSG_ANS_SERVER_NOTICE);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    HandleServerNotice(packet.data());
  }
  // The main thread's drains of what the worker handed over.
  static void Drain() {
    DrainServerNotices();
    g_bcClientEventMgr.Dispatch();
    g_bcNetUIEventList.Drain();
    g_bcSystemChatQueue.PrintSystemLines();
    g_bcUI.TakePendingEvents(nullptr, 0);
  }
};

struct Source {
  const char* what;
  std::function<void()> send;
};

std::string GuildPastItsMembers() {
  WireBuilder w;
  w.U8(0).Field("Oaks", 17).U8(0).U8(0).Bytes(std::string(8, '\0'));
  w.U8(0).U32(0).U32(0).U32(0).U8(0).U32(0).U8(0);
  for (int i = 0; i <= GUILD_MEMBER_MAX; ++i) w.U8(1).U8(0).U16(0).U8(1).Bytes("m").U8(0).U16(0);
  return w.U8(0).U8(0).Body();
}

}  // namespace

TEST_F(ServerFaultLinesTest, EverySourceStaysWithinTheFaultLogsBound) {
  const std::vector<Source> sources = {
      {"unknown item ids in answers",
       [] {
         for (uint32_t i = 0; i < 2400; ++i) Answer(MSG_ITEM_NOTICE_247, B().U8(0).U32(41000 + i).U32(1).Body());
       }},
      {"unknown item ids in notices",
       [] {
         for (uint32_t i = 0; i < 2400; ++i) Notice(B().U32(5).U32(44000 + i).Body());
       }},
      {"notice sub-types with no body",
       [] {
         for (uint32_t sub = 0; sub < 256; ++sub) Notice(B().U32(sub).Body());
       }},
      {"quest ids past their table",
       [] {
         for (uint32_t i = 0; i < 256; ++i) Notice(B().U32(4).U32(uint32_t(QUEST_ID_COUNT) + i).Body());
       }},
      {"bag records cut short",
       [] {
         for (int cut = 0; cut < 256; ++cut)
           Answer(MSG_P2P_TRADE, B().U8(0).U8(0).Bytes(std::string(size_t(cut), '\0')).Body());
       }},
      {"guild information past its members",
       [] {
         const std::string body = GuildPastItsMembers();
         for (int i = 0; i < 50; ++i) Answer(MSG_ANS_GUILD_INFO, body);
       }},
      {"sub-types 0 to 255 of every message",
       [] {
         for (int id = 0; id <= MSG_ID_HIGHEST_HANDLED; ++id) {
           // The quit answers end the process, by design.
           if (GetMsgHandlerTable().Get(id) == nullptr || id == MSG_WORLD_UPDATE || id == MSG_ANS_QUIT ||
               id == MSG_ANS_QUIT_521)
             continue;
           for (uint32_t sub = 0; sub < 256; ++sub) {
             Answer(id, B().U8(uint8_t(sub)).Bytes(std::string(8, '\x01')).Body());
             Answer(id, B().U32(sub).U32(0xFFFFFFFFu).Body());
             // The main thread takes the hand-offs as often as a zone's
             // frames do, so their queues stay within their bounds.
             if (sub % 16 == 15) Drain();
           }
         }
       }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.what);
    source.send();
    Drain();
    EXPECT_LE(ReadErrorLogs().size(), size_t(SERVER_FAULT_LINES_MAX)) << JoinedErrorLogs();
    EXPECT_EQ(g_bcMsgThread.WasDroppedForFault(), 0);
  }
  // The close sums up the faults that had no line of their own.
  g_bcMsgThread.Close();
  const size_t files = ReadErrorLogs().size();
  std::printf("error files after every source: %zu\n", files);
  EXPECT_LE(files, size_t(SERVER_FAULT_FILES_MAX)) << JoinedErrorLogs();
  EXPECT_TRUE(ErrorLogged("BCVoMsgThread::Close Server Faults")) << JoinedErrorLogs();
}

// Each source alone writes its own line once (besides, at most, the miss of
// a definition the sample world lacks): the cap bounds a flood without
// hiding what kind of fault it was.
TEST_F(ServerFaultLinesTest, EachSourceWritesItsLineOnce) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* line;
  } cases[] = {
      {"unknown item ids in answers",
       [] {
         for (uint32_t i = 0; i < 300; ++i) Answer(MSG_ITEM_NOTICE_247, B().U8(0).U32(41000 + i).U32(1).Body());
       },
       "GetMemLoadPtr Error[41000]"},
      {"unknown item ids in notices",
       [] {
         for (uint32_t i = 0; i < 300; ++i) Notice(B().U32(5).U32(44000 + i).Body());
       },
       "GetMemLoadPtr Error[44000]"},
      {"notice sub-types with no body",
       [] {
         for (uint32_t sub = 0; sub < 256; ++sub) Notice(B().U32(sub).Body());
       },
       "HandleServerNotice short body"},
      {"quest ids past their table",
       [] {
         for (uint32_t i = 0; i < 256; ++i) Notice(B().U32(4).U32(uint32_t(QUEST_ID_COUNT) + i).Body());
       },
       "BCQuestManager::GetQuestDef Invalid ID"},
      {"guild information past its members",
       [] {
         const std::string body = GuildPastItsMembers();
         for (int i = 0; i < 50; ++i) Answer(MSG_ANS_GUILD_INFO, body);
       },
       "MSG_ANS_GUILD_INFO Error #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetErrorLogs();
    g_bcMsgThread.ClearServerFaults();
    c.send();
    Drain();
    int withLine = 0;
    for (const std::string& log : ReadErrorLogs()) withLine += log.find(c.line) != std::string::npos;
    EXPECT_EQ(withLine, 1) << JoinedErrorLogs();
    EXPECT_LE(ReadErrorLogs().size(), 2u) << JoinedErrorLogs();
  }
}
