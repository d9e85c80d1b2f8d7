// The chat and message-line messages through the dispatcher: the chat-lines
// table over every id and every gate, the single lines with a banned
// sender, the item and link lines, the name notices and lookups, the
// chat-ban answers and list, and the instant messages with their records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_store.h"
#include "windows/social/chat_msg_handlers.h"

namespace {

const char kPlayer[] = "Ann";
const char kBanned[] = "Bob";
const char kOther[] = "Cid";

struct Seen {
  std::string text, sender;
  int kind;
  uint32_t colour;
  int flag;
};

int BannedHook(const char* name) { return std::strcmp(name, kBanned) == 0; }
int HasUnitHook() { return 1; }
const char* PlayerNameHook() { return kPlayer; }

// The instant-message window as the client events see it.
int g_iListMode = -1;
int g_iResets = 0;
std::vector<std::vector<uint8_t>> g_rows;
std::vector<std::vector<uint8_t>> g_contents;
int ListModeHook() { return g_iListMode; }
void ResetHook() { ++g_iResets; }
void RowHook(const uint8_t* row) { g_rows.emplace_back(row, row + INSTANT_MSG_ROW_SIZE); }
void ContentsHook(InstantMsgBody* body) {
  g_contents.emplace_back(body->abyRecord, body->abyRecord + INSTANT_MSG_BODY_SIZE);
  delete body;  // the window's own
}

class ChatMsgHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    m_savedHooks = g_netDrainHooks;
    g_netDrainHooks.pfnIsChatBanned = BannedHook;
    g_netDrainHooks.pfnHasPlayerUnit = HasUnitHook;
    g_netDrainHooks.pfnGetPlayerName = PlayerNameHook;
    g_netDrainHooks.pfnInstantMsgListMode = ListModeHook;
    g_netDrainHooks.pfnInstantMsgResetSlots = ResetHook;
    g_netDrainHooks.pfnInstantMsgAddRow = RowHook;
    g_netDrainHooks.pfnInstantMsgShowContents = ContentsHook;
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    PublishPlayerUnitName(kPlayer);
    InitChatQueues();
    // No ban list that an earlier test's connection stored.
    g_receivedChatBanList.Clear();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    g_iChatChannel = 0;
    g_iListMode = -1;
    g_iResets = 0;
    g_rows.clear();
    g_contents.clear();
  }
  void TearDown() override {
    g_bcClientEventMgr.Reset();
    g_netDrainHooks = m_savedHooks;
    g_clientOptions.m_iChatOption4 = g_clientOptions.m_iHideAreaChat = g_clientOptions.m_iChatOption5 = 0;
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    PublishPlayerUnitName(nullptr);
    g_receivedChatBanList.Clear();
    InitChatQueues();
    RemoveErrorLogs();
  }

  static void Run(uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // The main chat list (and the system lines), oldest first; empties them.
  static std::vector<Seen> TakeLines() {
    std::vector<Seen> lines;
    for (BCChatMsgQueue* q : {&g_bcSystemChatQueue, &g_bcChatQueue})
      for (const ChatLine* l = q->GetNewest(); l; l = l->pNext)
        lines.insert(lines.begin(), Seen{l->szText, l->szSender, l->iKind, l->dwColour, l->byFlag});
    InitChatQueues();
    return lines;
  }
  static std::vector<UIEvent> TakeUIEvents() {
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    return std::vector<UIEvent>(events, events + n);
  }

  NetDrainHooks m_savedHooks;
};

WireBuilder B() { return WireBuilder(); }
// A u8 length and the bytes (no zero byte), as the server counts them.
std::string Str(const std::string& s) { return B().U8(uint32_t(s.size())).Bytes(s).Body(); }
std::string Name(const std::string& s) { return B().Field(s, 17).Body(); }

// A chat-lines body: one line from the player and one from `other`; the
// kinds 3, 9 and 10 carry a target.
std::string ChatLinesBody(int kind, const std::string& other, uint8_t gmBit = 0) {
  const bool targeted = kind == 3 || kind == 9 || kind == 10;
  std::string body = B().U16(2).U16(0).Body();
  for (const std::string& sender : {std::string(kPlayer), other}) {
    body += B().U8(uint32_t(sender.size()) | gmBit).Bytes(sender).Body();
    if (targeted) body += Str("Tgt");
    body += Str("hi " + sender);
  }
  return body;
}

// The chat-lines rows as the message table gives them, written apart from
// the handlers' own table.
struct LinesCase {
  uint16_t id;
  int kind;
  uint32_t colour;
  int flag;
  int channel;  // -1: every channel
};
const LinesCase kLinesCases[] = {
    {205, 0, 0xFF05B7FA, 0, 0},  {31, 1, 0xFF80C380, 0, 1},   {71, 2, 0xFFC68CD3, 0, 4},
    {44, 3, 0xFFF35555, 0, -1},  {101, 4, 0xFFF35555, 0, -1}, {191, 10, 0xFFF35555, 0, -1},
    {144, 9, 0xFFFF0000, 1, -1}, {145, 7, 0xFF6EFFB6, 1, -1}, {292, 12, 0xFF05B7FA, 0, -1},
};

TEST_F(ChatMsgHandlersTest, ChatLinesFollowTheirTableOverEveryGate) {
  int rowsChecked = 0;
  for (const LinesCase& c : kLinesCases)
    for (int filter = 0; filter < 2; ++filter)
      for (int channel : {0, 1, 4, 5})
        for (int ownLines = 0; ownLines < 2; ++ownLines)
          for (int banned = 0; banned < 2; ++banned)
            for (int hide = 0; hide < 2; ++hide)
              for (int zone : {3, 26, -1}) {
                SCOPED_TRACE(testing::Message()
                             << "id " << c.id << " filter " << filter << " channel " << channel << " own " << ownLines
                             << " banned " << banned << " hide " << hide << " zone " << zone);
                g_clientOptions.m_iChatOption4 = filter;
                g_clientOptions.m_iHideAreaChat = ownLines;
                g_clientOptions.m_iChatOption5 = hide;
                g_iChatChannel = channel;
                g_bZoneActive = zone >= 0;
                g_iCurrentZone = zone >= 0 ? zone : 3;
                Run(c.id, ChatLinesBody(c.kind, banned ? kBanned : kOther));
                const int sideLines = g_bcChatQueue.GetSideCount();
                std::vector<Seen> lines = TakeLines();
                ++rowsChecked;
                const bool queued = zone == 3 && (!filter || c.channel < 0 || channel == c.channel);
                if (!queued) {
                  EXPECT_TRUE(lines.empty());
                  EXPECT_EQ(sideLines, 0);
                  continue;
                }
                if (c.kind == 10) {  // talks go to the side list, a banned sender's notice to the main one
                  EXPECT_EQ(sideLines, banned ? 1 : 2);
                  EXPECT_EQ(lines.size(), banned && !hide ? 1u : 0u);
                  continue;
                }
                const std::string target = c.kind == 3 || c.kind == 9 ? " --> Tgt" : "";
                std::vector<std::string> expected = {std::string(kPlayer) + target + ": hi Ann"};
                const bool ownOnly = c.id == 44 && ownLines;
                if (!ownOnly) {
                  if (banned && !hide) expected.push_back("'Bob'T127");
                  if (!banned) expected.push_back(std::string(kOther) + target + ": hi Cid");
                }
                ASSERT_EQ(lines.size(), expected.size());
                for (size_t i = 0; i < lines.size(); ++i) {
                  EXPECT_EQ(lines[i].text, expected[i]);
                  EXPECT_EQ(lines[i].kind, c.kind);
                  EXPECT_EQ(lines[i].flag, c.flag);
                }
                EXPECT_EQ(lines[0].colour, c.colour);
                EXPECT_EQ(lines[0].sender, kPlayer);
              }
  EXPECT_EQ(rowsChecked, 9 * 2 * 4 * 2 * 2 * 2 * 3);
}

TEST_F(ChatMsgHandlersTest, TheTablesEdgeCases) {
  // 205 with the sender byte 0x85: a game master's line of kind 7 with a
  // five-character sender.
  Run(205, B().U16(1).U16(0).U8(0x85).Bytes("Gamer").Bytes(Str("hello")).Body());
  std::vector<Seen> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, 7);
  EXPECT_EQ(lines[0].sender, "Gamer");
  EXPECT_EQ(lines[0].flag, 1);
  EXPECT_EQ(lines[0].text, "Gamer: hello");
  // 71 with the filter on and channel 1: nothing.
  g_clientOptions.m_iChatOption4 = 1;
  g_iChatChannel = 1;
  Run(71, ChatLinesBody(2, kOther));
  EXPECT_TRUE(TakeLines().empty());
  // A count of 0 queues nothing; a line cut by the end of the body is not
  // kept, the one before it is.
  Run(31, B().U16(0).U16(0).Body());
  EXPECT_TRUE(TakeLines().empty());
  std::string cut = ChatLinesBody(1, kOther);
  cut.resize(cut.size() - 2);
  Run(31, cut);
  EXPECT_EQ(TakeLines().size(), 1u);
}

TEST_F(ChatMsgHandlersTest, AGameMastersLineAsksForItsBoxOnlyWhileTheChatWindowIsHidden) {
  BCPanel chat;
  g_bcUI.SetPanel(CHAT_WINDOW_PANEL, &chat);
  for (int visible = 0; visible < 2; ++visible)
    for (int zone : {3, 26}) {
      chat.m_bVisible = visible;
      g_iCurrentZone = zone;
      Run(144, ChatLinesBody(9, kOther));
      const std::vector<UIEvent> events = TakeUIEvents();
      const bool asks = !visible && zone == 3;
      ASSERT_EQ(events.size(), asks ? 1u : 0u) << visible << " " << zone;
      if (asks) {
        EXPECT_EQ(events[0].kind, UI_EVENT_GM_LINE_BOX);
      }
    }
  // 145 (a game master's line too) never asks.
  chat.m_bVisible = 0;
  g_iCurrentZone = 3;
  Run(145, ChatLinesBody(7, kOther));
  EXPECT_TRUE(TakeUIEvents().empty());
  g_bcUI.SetPanel(CHAT_WINDOW_PANEL, nullptr);
  Run(144, ChatLinesBody(9, kOther));
  EXPECT_TRUE(TakeUIEvents().empty());
}

TEST_F(ChatMsgHandlersTest, SingleLinesAndABannedSender) {
  struct Case {
    uint16_t id;
    std::string sender;
    int hide, filter, channel;
    std::vector<std::string> lines;
    int kind;
    uint32_t colour;
  };
  const Case cases[] = {
      {391, kOther, 0, 0, 0, {"Cid: hi"}, 13, 0xFFFF8E08},
      {391, kBanned, 0, 0, 0, {"T1494BobT1495T127."}, 6, 0xFFF8E85F},
      {391, kBanned, 1, 0, 0, {}, 0, 0},
      {391, kOther, 0, 1, 0, {}, 0, 0},
      {391, kOther, 0, 1, 5, {"Cid: hi"}, 13, 0xFFFF8E08},
      {447, kOther, 0, 1, 0, {"Cid: hi"}, 14, 0xFF6EFFB6},
      {447, kBanned, 0, 0, 0, {"T1494BobT1495T127."}, 6, 0xFFF8E85F},
      {447, kBanned, 1, 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.sender << " hide " << c.hide << " filter " << c.filter);
    g_clientOptions.m_iChatOption5 = c.hide;
    g_clientOptions.m_iChatOption4 = c.filter;
    g_iChatChannel = c.channel;
    Run(c.id, Str("hi") + Str(c.sender));
    const std::vector<Seen> lines = TakeLines();
    ASSERT_EQ(lines.size(), c.lines.size());
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0].text, c.lines[0]);
    EXPECT_EQ(lines[0].kind, c.kind);
    EXPECT_EQ(lines[0].colour, c.colour);
  }
  // Zone 26 and no zone: nothing; a short body: nothing.
  g_clientOptions.m_iChatOption4 = 0;
  g_iCurrentZone = 26;
  Run(391, Str("hi") + Str(kOther));
  g_iCurrentZone = 3;
  g_bZoneActive = 0;
  Run(447, Str("hi") + Str(kOther));
  g_bZoneActive = 1;
  Run(447, Str("hi") + B().U8(5).Bytes("Ci").Body());
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ChatMsgHandlersTest, TypedItemAndLinkLines) {
  // 437 needs no zone, only not zone 26; kind 7 is a flagged line.
  g_bZoneActive = 0;
  Run(437, B().U8(7).Body() + Str(kOther) + Str("yo"));
  std::vector<Seen> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Cid: yo");
  EXPECT_EQ(lines[0].kind, 7);
  EXPECT_EQ(lines[0].flag, 1);
  EXPECT_EQ(lines[0].colour, 0xFF05B7FAu);
  g_iCurrentZone = 26;
  Run(437, B().U8(1).Body() + Str(kOther) + Str("yo"));
  EXPECT_TRUE(TakeLines().empty());
  g_iCurrentZone = 3;
  g_bZoneActive = 1;

  // 448: the record grows by 23 and 20 bytes with the flag bits; a body one
  // byte short of its record shows nothing.
  for (int flags = 0; flags < 4; ++flags) {
    const int size = 28 + (flags & 1 ? 23 : 0) + (flags & 2 ? 20 : 0);
    std::string record(size_t(size), '\0');
    for (int i = 0; i < size; ++i) record[size_t(i)] = char(i + 1);
    Run(448, B().U8(uint32_t(flags)).Body() + Str("look") + record);
    lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u) << flags;
    EXPECT_EQ(lines[0].kind, CHAT_KIND_ITEM_LINK);
    Run(448, B().U8(uint32_t(flags)).Body() + Str("look") + record.substr(0, record.size() - 1));
    EXPECT_TRUE(TakeLines().empty()) << flags;
  }

  // 449 to 453 with one link; 452 carries a target. A u16 length past the
  // body ends the message.
  const std::string link = B().U8(1).Body() + std::string(73, '\x07');
  for (uint16_t id = 449; id <= 453; ++id) {
    const std::string target = id == 452 ? Str("Tgt") : "";
    Run(id, B().U8(2).Body() + target + Str(kOther) + Str("see") + B().U16(uint32_t(link.size())).Body() + link);
    lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u) << id;
    EXPECT_EQ(lines[0].text, id == 452 ? "Cid --> Tgt: see" : "Cid: see");
    EXPECT_EQ(lines[0].kind, 2);
    Run(id, B().U8(2).Body() + target + Str(kOther) + Str("see") + B().U16(uint32_t(link.size() + 1)).Body() + link);
    EXPECT_TRUE(TakeLines().empty()) << id;
  }
}

TEST_F(ChatMsgHandlersTest, NameNoticesAndLookups) {
  struct Case {
    uint16_t id;
    std::string body;
    int nation;
    std::string line;  // empty: nothing
    int kind;
  };
  const std::string counted = Str("Dan");
  const Case cases[] = {
      {104, counted, 0, "T314 T1494DanT1495T315", CHAT_KIND_NOTICE},
      {104, counted, 1, "T314 T1494DanT1495T315", CHAT_KIND_NOTICE},
      {422, counted, 0, "T314 T1494DanT1495T1417", CHAT_KIND_NOTICE},
      {422, counted, 1, "", 0},
      {424, Name("Dan"), 0, "T529 T1494DanT1495T315", SYSTEM_CHAT_KIND},
      {426, Name("Dan"), 4, "T529 T1494DanT1495T1417", SYSTEM_CHAT_KIND},
      {426, Name("Dan"), 1, "", 0},
      {505, B().U8(1).Body() + Name("Dan") + Name("Eve") + B().U32(42).Body(), 0, "User Exist[Dan][Eve][42]", 6},
      {505, B().U8(0).Body() + Name("Dan"), 0, "User Not Exist[Dan]", SYSTEM_CHAT_KIND},
      {505, B().U8(1).Body() + Name("Dan") + Name("Eve"), 0, "", 0},  // short
      {507, B().U8(100).Body() + Name("Dan"), 0, "Chat Ban User Not Exist[Dan]", SYSTEM_CHAT_KIND},
      {507, B().U8(3).Body() + Name("Dan"), 0, "Chat Ban User Exist[Dan][3]", SYSTEM_CHAT_KIND},
  };
  for (const Case& c : cases)
    for (int zone = 0; zone < 2; ++zone) {
      SCOPED_TRACE(testing::Message() << c.id << " nation " << c.nation << " zone " << zone);
      g_iNationCode = c.nation;
      g_bZoneActive = zone;
      Run(c.id, c.body);
      const std::vector<Seen> lines = TakeLines();
      if (c.line.empty() || !zone) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, c.line);
      EXPECT_EQ(lines[0].kind, c.kind);
      EXPECT_EQ(lines[0].colour, 0xFFF8E85Fu);
    }
  // A 17-byte name ends at its 17th byte.
  g_bZoneActive = 1;
  g_iNationCode = 0;
  Run(424, std::string(17, 'N'));
  const std::vector<Seen> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "T529 T1494" + std::string(16, 'N') + "T1495T315");
}

TEST_F(ChatMsgHandlersTest, ChatBanAnswersGoOutAsUIEvents) {
  Run(542, B().U8(3).Body() + Name("Dan") + Name("Eve"));
  Run(544, B().U8(4).Body() + Name("Fay") + Name("Gus"));
  std::vector<UIEvent> events = TakeUIEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, 66);
  EXPECT_EQ(events[0].a, 3);
  EXPECT_STREQ(events[0].name1(), "Dan");
  EXPECT_STREQ(events[0].name2(), "Eve");
  EXPECT_EQ(events[1].kind, 67);
  EXPECT_EQ(events[1].a, 4);
  EXPECT_STREQ(events[1].name1(), "Fay");
  // Short, or out of a zone: nothing.
  Run(542, B().U8(3).Body() + Name("Dan"));
  g_bZoneActive = 0;
  Run(544, B().U8(4).Body() + Name("Fay") + Name("Gus"));
  EXPECT_TRUE(TakeUIEvents().empty());
}

std::string BanList(int code, const std::string& owner, int count) {
  std::string body = B().U8(uint32_t(code)).Body() + Name(owner) + B().U8(uint32_t(count)).Body();
  for (int i = 0; i < count; ++i) body += Name("n" + std::to_string(i));
  return body;
}

TEST_F(ChatMsgHandlersTest, TheChatBanListIsStoredOnlyForThePlayer) {
  // Another name: consumed, nothing stored, no event.
  Run(546, BanList(0, kOther, 3));
  EXPECT_TRUE(TakeUIEvents().empty());
  EXPECT_EQ(g_receivedChatBanList.IsReady(), 0);
  // The player's name in another case, 60 names: 50 kept, then kind 68.
  Run(546, BanList(0, "ANN", 60));
  ReceivedChatBanList list{};
  ASSERT_EQ(g_receivedChatBanList.Read(&list), 1);
  EXPECT_EQ(list.iCount, 50);
  EXPECT_STREQ(list.aszNames[0], "n0");
  EXPECT_STREQ(list.aszNames[49], "n49");
  std::vector<UIEvent> events = TakeUIEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, 68);
  EXPECT_EQ(events[0].a, 0);
  // A failure code stores nothing but is told.
  g_receivedChatBanList.Clear();
  Run(546, BanList(5, kPlayer, 2));
  EXPECT_EQ(g_receivedChatBanList.IsReady(), 0);
  events = TakeUIEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].a, 5);
  // Without a player unit (no published name), or out of a zone: nothing.
  PublishPlayerUnitName(nullptr);
  Run(546, BanList(0, "", 1));
  PublishPlayerUnitName(kPlayer);
  g_bZoneActive = 0;
  Run(546, BanList(0, kPlayer, 1));
  EXPECT_TRUE(TakeUIEvents().empty());
  EXPECT_EQ(g_receivedChatBanList.IsReady(), 0);
  // A list cut inside a name keeps the whole names before it.
  g_bZoneActive = 1;
  std::string cut = BanList(0, kPlayer, 3);
  cut.resize(cut.size() - 5);
  Run(546, cut);
  ASSERT_EQ(g_receivedChatBanList.Read(&list), 1);
  EXPECT_EQ(list.iCount, 2);
}

std::string ImsgEntry(uint32_t id, const std::string& sender, const std::string& title, uint8_t flag) {
  std::string time(16, 'T');
  return B().U8(1).U32(id).Body() + Str(sender) + time + Str(title) + B().U8(flag).Body();
}

TEST_F(ChatMsgHandlersTest, InstantMessageListsPostAResetThenOneRowPerEntry) {
  g_iListMode = 1;
  g_bZoneActive = 0;  // no zone test
  // more = 1: only the reset.
  Run(485, B().U8(1).U8(1).Body() + ImsgEntry(7, "Dan", "hey", 1) + B().U8(0).Body());
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_iResets, 1);
  EXPECT_TRUE(g_rows.empty());
  // Two entries, fields cut at their sizes on a character boundary.
  const std::string longTitle = "t" + std::string(60, '\xB0');
  Run(489, B().U8(0).U8(1).Body() + ImsgEntry(7, "Dan", "hey", 1) + ImsgEntry(8, std::string(20, 'S'), longTitle, 0) +
               B().U8(0).Body());
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_iResets, 2);
  ASSERT_EQ(g_rows.size(), 2u);
  uint32_t id = 0;
  std::memcpy(&id, g_rows[0].data(), 4);
  EXPECT_EQ(id, 7u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&g_rows[0][4]), "Dan");
  EXPECT_STREQ(reinterpret_cast<const char*>(&g_rows[0][21]), "hey");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g_rows[0][64]), 16), std::string(16, 'T'));
  EXPECT_EQ(g_rows[0][80], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&g_rows[1][4]), std::string(16, 'S').c_str());
  // 43-byte title: "t" and 20 whole double-byte characters (41 bytes).
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&g_rows[1][21])), 41u);
  // 150 entries give 100 rows.
  g_rows.clear();
  std::string many = B().U8(0).U8(1).Body();
  for (int i = 0; i < 150; ++i) many += ImsgEntry(uint32_t(i), "Dan", "x", 0);
  Run(485, many + B().U8(0).Body());
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_rows.size(), 100u);
}

std::string ImsgBody(uint8_t a, const std::string& text, uint8_t b) {
  return B().U8(a).U8(1).U32(9).Body() + Str("Dan") + std::string(16, 'W') + Str("title") +
         B().U16(uint32_t(text.size())).Body() + text + B().U8(b).Body();
}

TEST_F(ChatMsgHandlersTest, AnInstantMessageTravelsWholeAndIsFreedOnce) {
  // The window shows list 2 and takes the record.
  g_iListMode = 2;
  Run(487, ImsgBody(2, std::string(600, 'x'), 6));
  g_bcClientEventMgr.Dispatch();
  ASSERT_EQ(g_contents.size(), 1u);
  const uint8_t* rec = g_contents[0].data();
  EXPECT_STREQ(reinterpret_cast<const char*>(rec + 4), "Dan");
  EXPECT_STREQ(reinterpret_cast<const char*>(rec + 21), "title");
  // A 600-byte text keeps 513 bytes and its zero.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(rec + 62)), 513u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec + 576), 16), std::string(16, 'W'));
  // Not taken (another list shown): the manager frees it (ASan sees a leak
  // or a second free otherwise); and dropped with the queue at a reset.
  Run(487, ImsgBody(1, "hello", 0));
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_contents.size(), 1u);
  Run(487, ImsgBody(2, "hello", 0));
  g_bcClientEventMgr.Reset();
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_contents.size(), 1u);
  // present 0, no zone, or a text past the body: nothing.
  Run(487, B().U8(2).U8(0).Body());
  g_bZoneActive = 0;
  Run(487, ImsgBody(2, "hello", 0));
  g_bZoneActive = 1;
  std::string cut = ImsgBody(2, "hello", 0);
  cut.resize(cut.size() - 3);
  Run(487, cut);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
}

TEST_F(ChatMsgHandlersTest, AnInstantMessageResultTellsOfANewMessage) {
  for (int code : {0, 1})
    for (int zone = 0; zone < 2; ++zone) {
      g_bZoneActive = zone;
      g_bNewInstantMsg = 0;
      Run(491, B().U8(uint32_t(code)).Body());
      g_bZoneActive = 1;
      g_bcClientEventMgr.Dispatch();
      EXPECT_EQ(g_bNewInstantMsg, code == 0 && zone ? 1 : 0) << code << " " << zone;
      TakeLines();
    }
}

}  // namespace
