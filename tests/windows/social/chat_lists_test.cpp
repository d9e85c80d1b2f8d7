// The chat-ban and refusal lists: one table over their edge cases (the
// oldest name dropped by the 51st, the 16-byte limit, letter case, the
// remove notices, a list not loaded, the server's list replacing the
// client's, self-ban and the two zones without bans), the requests 541 and
// 543 as they leave the connection, the answers, and the merge of the
// server's copy, which keeps at most 50 names and ends every one.
#include "windows/social/chat_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/wire_builder.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_ban_store.h"
#include "windows/social/social_requests.h"

namespace {

// Works on two name lists kept in globals, the chat bans and the refusals, and checks them by
// their contents and by the system lines they write. A ban request only sends a packet; the list
// changes when the answer comes. The server's own list takes a second path: it is stored in
// g_receivedChatBanList and MergeServerChatBanList then puts it in place of the live one. Each
// text is "T" and its id, so a notice can be read off as the texts it was built from.
std::string N(int i) { return "n" + std::to_string(i); }

// The ban list tells "not loaded" (count -1, set by ResetChatBanState) from "loaded and empty"
// (count 0); the refusal list has no such state. SetUp starts each test with bans not loaded and
// no refusals.
class ChatListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, and filled completely before a pointer is taken: the text table keeps the pointers,
    // so the strings must neither move nor go away between tests.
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
    g_receivedChatBanList.Clear();
    ResetChatBanState();
    ClearRefusedNames();
  }
  void TearDown() override {
    // m_me is about to be destroyed, so the holder must let go of it first.
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    g_receivedChatBanList.Clear();
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    InitChatQueues();
  }
  // The system lines since the last take, oldest first.
  static std::vector<std::string> TakeLines() {
    std::vector<std::string> out;
    for (const ChatLine* line = g_bcSystemChatQueue.GetNewest(); line; line = line->pNext)
      out.insert(out.begin(), line->szText);
    // Emptying the queues makes each take cover only what was written since the one before.
    InitChatQueues();
    return out;
  }
  static std::vector<std::string> BanNames() {
    std::vector<std::string> out;
    // A count of -1 gives the same empty result as 0, so tests that care about the difference
    // check GetChatBanCount as well.
    for (int i = 0; i < GetChatBanCount(); ++i) out.push_back(GetChatBanName(i));
    return out;
  }
  static std::vector<std::string> RefuseNames() {
    std::vector<std::string> out;
    for (int i = 0; i < g_iRefuseNameCount; ++i) out.push_back(g_refuseNames[i]);
    return out;
  }
  // The server's list as the answer to 545 leaves it, merged on the main
  // thread.
  static void MergeServerList(const std::vector<std::string>& names) {
    // The zeroed list supplies the closing zero, which strncpy does not write for a name that
    // fills all CHAT_BAN_NAME_SIZE - 1 bytes.
    ReceivedChatBanList list{};
    for (const std::string& name : names)
      std::strncpy(list.aszNames[list.iCount++], name.c_str(), CHAT_BAN_NAME_SIZE - 1);
    StoreReceivedChatBanList(list);
    MergeServerChatBanList();
  }
  BCVoUnit m_me;
};

// The steps run on freshly reset lists. They call TakeLines themselves wherever earlier notices
// should not count, so lines holds only what was written after the last such call.
struct ListCase {
  const char* what;
  std::function<void()> steps;
  std::vector<std::string> banned;  // the chat-ban list afterwards
  int banCount;                     // its count (-1 not loaded)
  std::vector<std::string> refused;
  std::vector<std::string> lines;  // the notices the last step wrote
};

TEST_F(ChatListsTest, TheEdgeCasesOfBothLists) {
  const std::string sixteen(16, 'a'), seventeen(17, 'b');
  std::vector<std::string> fifty, fiftyOne;
  for (int i = 0; i < 50; ++i) fifty.push_back(N(i));
  // Holds 50 names, n1 to n50: what is left after n50 came in as the 51st and pushed out n0.
  for (int i = 1; i <= 50; ++i) fiftyOne.push_back(N(i));
  auto fill = [](int (*add)(const char*), int n) {
    for (int i = 0; i < n; ++i) add(N(i).c_str());
    // Drops the 50 notices of the filling, so that only the one for the 51st name is compared.
    TakeLines();
  };
  // A notice is text 1494, the name, text 1495 and the outcome: 106 added, 108 removed, 107 not in
  // the list. The name is shown as the caller wrote it, not as stored: removing "Bob" as "BOB"
  // gives T1494BOBT1495T108.
  const ListCase cases[] = {
      {"the 51st chat-ban name drops the oldest",
       [&] {
         fill(AddChatBanName, 50);
         EXPECT_EQ(AddChatBanName(N(50).c_str()), 1);
       },
       fiftyOne,
       50,
       {},
       {"T1494n50T1495T106"}},
      {"the 51st refused name drops the oldest",
       [&] {
         fill(AddRefusedName, 50);
         EXPECT_EQ(AddRefusedName(N(50).c_str()), 1);
       },
       {},
       -1,
       fiftyOne,
       {"T1494n50T1495T106"}},
      {"16 bytes pass, 17 give text 105 and change nothing",
       [&] {
         EXPECT_EQ(AddChatBanName(sixteen.c_str()), 1);
         EXPECT_EQ(AddRefusedName(sixteen.c_str()), 1);
         TakeLines();
         EXPECT_EQ(AddChatBanName(seventeen.c_str()), 0);
         EXPECT_EQ(AddRefusedName(seventeen.c_str()), 0);
       },
       {sixteen},
       1,
       {sixteen},
       {"T105", "T105"}},
      {"names that differ in case are one name",
       [&] {
         AddChatBanName("Bob");
         AddRefusedName("Eve");
         TakeLines();
         EXPECT_EQ(IsChatBanned("bOB"), 1);
         EXPECT_EQ(IsRefusedName("EVE"), 1);
         EXPECT_EQ(IsChatBanned("Bobb"), 0);
         EXPECT_EQ(RemoveChatBanName("BOB"), 1);
         EXPECT_EQ(RemoveRefusedName("eve"), 1);
       },
       {},
       0,
       {},
       {"T1494BOBT1495T108", "T1494eveT1495T108"}},
      {"removing from an empty, a not loaded and a one-name list",
       [&] {
         // The ban list is not loaded at this point (count -1), and removing from it gives the
         // same result and notice as removing from an empty list.
         EXPECT_EQ(RemoveChatBanName("Bob"), 0);
         EXPECT_EQ(RemoveRefusedName("Bob"), 0);
         EXPECT_EQ(TakeLines(), (std::vector<std::string>{"T1494BobT1495T107", "T1494BobT1495T107"}));
         AddChatBanName("Ann");
         TakeLines();
         EXPECT_EQ(RemoveChatBanName("Ann"), 1);
         EXPECT_EQ(RemoveChatBanName("Ann"), 0);
       },
       {},
       0,
       {},
       {"T1494AnnT1495T108", "T1494AnnT1495T107"}},
      {"removing from the middle keeps the order",
       [&] {
         for (const char* name : {"a", "b", "c", "d"}) AddChatBanName(name);
         TakeLines();
         RemoveChatBanName("b");
       },
       {"a", "c", "d"},
       3,
       {},
       {"T1494bT1495T108"}},
      {"a list not loaded bans nobody",
       [&] {
         // The entries are zeroed before each case, so an empty name would match the first one if
         // the lookup did not respect the count of -1.
         EXPECT_EQ(IsChatBanned(""), 0);
         EXPECT_EQ(IsChatBanned("n0"), 0);
         EXPECT_EQ(IsChatBanListFull(), 0);
       },
       {},
       -1,
       {},
       {}},
      {"the server's list replaces names added in the zone",
       [&] {
         AddChatBanName("Added");
         // The merge takes over the server's names instead of adding to the live ones, and it
         // writes no notice: the only line left is the one for "Added".
         MergeServerList({"Ann", "Bob"});
       },
       {"Ann", "Bob"},
       2,
       {},
       {"T1494AddedT1495T106"}},
      {"an add while the list is not loaded starts it at entry 0",
       [&] { OnChatBanAddAnswer("Hero", "Bob", CHAT_BAN_RESULT_OK); },
       {"Bob"},
       1,
       {},
       {"T1494BobT1495T106"}},
      {"the refusal list may hold a name twice",
       [&] {
         AddRefusedName("Eve");
         AddRefusedName("eve");
       },
       {},
       -1,
       {"Eve", "eve"},
       {"T1494EveT1495T106", "T1494eveT1495T106"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetChatBanState();
    // The reset state alone could hide a name left by the case before, so the entries are wiped
    // too.
    std::memset(g_chatBanNames, 0, sizeof g_chatBanNames);
    ClearRefusedNames();
    g_receivedChatBanList.Clear();
    // Notices left over from the previous case would otherwise be counted for this one.
    TakeLines();
    c.steps();
    EXPECT_EQ(GetChatBanCount(), c.banCount);
    EXPECT_EQ(BanNames(), c.banned);
    EXPECT_EQ(RefuseNames(), c.refused);
    EXPECT_EQ(TakeLines(), c.lines);
  }
}

TEST_F(ChatListsTest, EveryStoredNameEndsInItsZero) {
  // Stale bytes in the entries the list reuses never survive an add.
  std::memset(g_chatBanNames, 'x', sizeof g_chatBanNames);
  std::memset(g_refuseNames, 'x', sizeof g_refuseNames);
  ASSERT_EQ(AddChatBanName("Bo"), 1);
  ASSERT_EQ(AddRefusedName("Bo"), 1);
  // Compares the whole 17-byte entry, 2 letters and 15 zeros. An add that wrote just one zero
  // after the name would leave 'x' bytes behind it and fail.
  EXPECT_EQ(std::string(g_chatBanNames[0], NAME_LIST_NAME_SIZE), std::string("Bo") + std::string(15, '\0'));
  EXPECT_EQ(std::string(g_refuseNames[0], NAME_LIST_NAME_SIZE), std::string("Bo") + std::string(15, '\0'));
  // A server copy whose names fill their whole field.
  ReceivedChatBanList list{};
  list.iCount = 2;
  // Leaves no zero anywhere in the names, so the merge has to end each one itself: 17 bytes of 'y'
  // come out as 16 and a zero.
  std::memset(list.aszNames, 'y', sizeof list.aszNames);
  g_receivedChatBanList.Write(list);  // past StoreReceivedChatBanList's own ending
  MergeServerChatBanList();
  ASSERT_EQ(GetChatBanCount(), 2);
  EXPECT_EQ(std::string(GetChatBanName(0)), std::string(16, 'y'));
  // An index outside the list gives null, not an empty name; here it is 50 with two names held,
  // and then -1.
  EXPECT_EQ(GetChatBanName(50), nullptr);
  EXPECT_EQ(GetChatBanName(-1), nullptr);
}

TEST_F(ChatListsTest, TheMergeKeepsFiftyNamesAndWaitsForAStoredList) {
  AddChatBanName("Kept");
  EXPECT_EQ(MergeServerChatBanList(), 0);  // nothing stored yet
  EXPECT_EQ(BanNames(), std::vector<std::string>{"Kept"});
  ReceivedChatBanList list{};
  // More than the list can hold: the merge cuts the count to 50.
  list.iCount = 70;
  g_receivedChatBanList.Write(list);
  MergeServerChatBanList();
  EXPECT_EQ(GetChatBanCount(), 50);
  // A negative count becomes 0, a loaded and empty list, and not the -1 that means not loaded.
  list.iCount = -3;
  g_receivedChatBanList.Write(list);
  MergeServerChatBanList();
  EXPECT_EQ(GetChatBanCount(), 0);
  // The copy stays: a later merge takes it again.
  AddChatBanName("Again");
  MergeServerChatBanList();
  EXPECT_EQ(GetChatBanCount(), 0);
}

TEST_F(ChatListsTest, ANegativeCountInTheListAnswerGivesAnEmptyList) {
  AddChatBanName("Old");
  // Result 0, the owner, count -1 (0xff), then two names the count does
  // not cover.
  std::string body = WireBuilder().U8(0).Body();
  // Names travel in fixed fields of 17 bytes padded with zeros: 4 letters and 13 zeros here, 3 and
  // 14 for the two names below.
  body += std::string("Hero") + std::string(13, '\0');
  // The count byte is read as signed, so 0xff is -1 and not 255, and the names behind it must not
  // be taken.
  body += WireBuilder().U8(0xff).Body();
  body += std::string("Ann") + std::string(14, '\0') + std::string("Bob") + std::string(14, '\0');
  const std::string frame = WireBuilder().Bytes(body).Frame(546);
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  BCVoMsgThread conn;
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  // The packet is dispatched first and the UI events run after it. That order is needed, since the
  // check looks at the live list, which is merged on the main thread.
  g_bcUI.ProcessEvents();
  EXPECT_EQ(GetChatBanCount(), 0);
}

TEST_F(ChatListsTest, TheBanRequestRefusesInItsOrderAndSends541) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  MergeServerList({"Bob"});
  TakeLines();
  // Self first (even with a full list), then full, then already listed.
  EXPECT_EQ(RequestChatBan("hERO"), 0);
  EXPECT_EQ(RequestChatBan("Bob"), 0);
  // Two refusals but one line: the player's own name gets text 1801, while a name already listed
  // is refused without a word.
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1801"});
  std::vector<std::string> fifty;
  for (int i = 0; i < 50; ++i) fifty.push_back(N(i));
  MergeServerList(fifty);
  EXPECT_EQ(RequestChatBan("Hero"), 0);
  EXPECT_EQ(RequestChatBan("Carl"), 0);
  // The list is full for both calls, yet "Hero" still gets 1801. So the test for the own name
  // comes before the test for a full list, which gives 1800.
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"T1801", "T1800"}));
  // Back to a single name, so that the silence in the zones below cannot be put down to a full
  // list.
  MergeServerList({"Bob"});
  // Zones 37 and 38 and no unit: nothing at all.
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(RequestChatBan("Hero"), 0);
    EXPECT_EQ(RequestChatBan("Carl"), 0);
    EXPECT_EQ(RequestChatUnban("Bob"), 0);
  }
  g_iCurrentZone = 3;
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(RequestChatBan("Carl"), 0);
  EXPECT_EQ(RequestChatUnban("Bob"), 0);
  EXPECT_TRUE(TakeLines().empty());
  g_bcMyUnit.Set(&m_me);
  // A name not listed is not unbanned.
  EXPECT_EQ(RequestChatUnban("Carl"), 0);
  EXPECT_EQ(RequestChatBan("Carl"), 1);
  // The name is found in any letter case but sent as typed, so the body below carries "bob"
  // although the list holds "Bob".
  EXPECT_EQ(RequestChatUnban("bob"), 1);
  // Nothing reached the connection before these two.
  SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, 541);
  // Two fixed 17-byte fields, the player's own name first and the target second.
  EXPECT_EQ(p.body, std::string("Hero") + std::string(13, '\0') + "Carl" + std::string(13, '\0'));
  p = conn.Next();
  EXPECT_EQ(p.iMsgId, 543);
  EXPECT_EQ(p.body, std::string("Hero") + std::string(13, '\0') + "bob" + std::string(14, '\0'));
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  // The list changes only with the answer.
  EXPECT_EQ(BanNames(), std::vector<std::string>{"Bob"});
  conn.Close();
}

TEST_F(ChatListsTest, TheAnswersChangeTheListForThePlayerOnly) {
  struct Step {
    bool add;
    const char* requester;
    const char* target;
    int result;
    std::vector<std::string> banned;
    std::vector<std::string> lines;
  };
  MergeServerList({"Ann"});
  // The rows run on one list, so their order matters and banned is the running state after each. A
  // result of 0 changes the list, and only if the requester is the player, in any letter case.
  // Result 14 writes the full-list text for an add but nothing for a delete. Result 25 names the
  // target with text 1798 for an add and gives the not-listed notice for a delete.
  const Step steps[] = {
      {true, "Hero", "Bob", 0, {"Ann", "Bob"}, {"T1494BobT1495T106"}},
      {true, "hero", "Cid", 14, {"Ann", "Bob"}, {"T1800"}},
      {true, "Hero", "Gm", 25, {"Ann", "Bob"}, {"'Gm' --> T1798"}},
      {true, "Hero", "Dan", 3, {"Ann", "Bob"}, {}},
      {true, "Other", "Dan", 0, {"Ann", "Bob"}, {}},
      {false, "Other", "Ann", 0, {"Ann", "Bob"}, {}},
      {false, "Hero", "ann", 0, {"Bob"}, {"T1494annT1495T108"}},
      {false, "Hero", "Ann", 25, {"Bob"}, {"T1494AnnT1495T107"}},
      {false, "Hero", "Bob", 14, {"Bob"}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.add ? "add " : "del ") + s.requester + " " + s.target + " " + std::to_string(s.result));
    if (s.add)
      OnChatBanAddAnswer(s.requester, s.target, s.result);
    else
      OnChatBanDelAnswer(s.requester, s.target, s.result);
    EXPECT_EQ(BanNames(), s.banned);
    EXPECT_EQ(TakeLines(), s.lines);
  }
}

TEST_F(ChatListsTest, TheZoneLoadMarksTheListNotLoadedAndTheRefusalsGo) {
  MergeServerList({"Ann"});
  AddRefusedName("Eve");
  ResetChatBanState();
  ClearRefusedNames();
  EXPECT_EQ(GetChatBanCount(), -1);
  EXPECT_EQ(IsChatBanned("Ann"), 0);
  EXPECT_EQ(IsRefusedName("Eve"), 0);
  // The stored copy is merged again by the next list answer.
  MergeServerChatBanList();
  EXPECT_EQ(IsChatBanned("Ann"), 1);
}

// The consult sites reach the real list through the game's drain hooks: a
// banned sender's line of 391 becomes the notice of text 127 (nothing with
// the option at +156 on), an unbanned sender's line shows as it came.
TEST_F(ChatListsTest, TheNameAndTextLineOfABannedSenderBecomesTheNotice) {
  const NetDrainHooks saved = g_netDrainHooks;
  // Cleared before installing, so that nothing set by an earlier test can answer in place of the
  // game's own hooks.
  g_netDrainHooks = NetDrainHooks{};
  InstallNetDrainHooks();
  auto line391 = [](const char* sender) {
    const std::string text = "hi";
    // The text comes before the sender in this message, each with its length byte and no closing
    // zero.
    std::string body = WireBuilder().U8(uint32_t(text.size())).Bytes(text).Body();
    body += WireBuilder().U8(uint32_t(std::strlen(sender))).Bytes(sender).Body();
    const std::string frame = WireBuilder().Bytes(body).Frame(391);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  };
  auto allLines = [] {
    std::vector<std::string> out;
    // Both queues are read because the notice and the ordinary line may land in different ones.
    // The result puts the chat queue's lines ahead of the system ones whatever the order of
    // arrival, which does no harm while each step expects one line at most.
    for (BCChatMsgQueue* q : {&g_bcSystemChatQueue, &g_bcChatQueue})
      for (const ChatLine* l = q->GetNewest(); l; l = l->pNext) out.insert(out.begin(), l->szText);
    InitChatQueues();
    return out;
  };
  MergeServerList({"Bob"});
  allLines();
  line391("bOB");
  EXPECT_EQ(allLines(), std::vector<std::string>{"T1494bOBT1495T127."});
  // With the option on, the banned sender's line is dropped without the notice.
  g_clientOptions.m_iChatOption5 = 1;
  line391("Bob");
  EXPECT_TRUE(allLines().empty());
  g_clientOptions.m_iChatOption5 = 0;
  OnChatBanDelAnswer("Hero", "Bob", CHAT_BAN_RESULT_OK);
  // Throws away the removal notice, so the next check sees only the sender's line.
  allLines();
  line391("Bob");
  EXPECT_EQ(allLines(), std::vector<std::string>{"Bob: hi"});
  g_netDrainHooks = saved;
}

TEST_F(ChatListsTest, DoubleByteCharactersCompareByteForByte) {
  // The trail byte 'A' of a double-byte character is not a letter.
  AddChatBanName(
      "\xB0"
      "A");
  // 'A' and 'a' differ only in case, so folding byte by byte would take these two names for one.
  // The literals are split because \xB0A would be read as a single hex escape.
  EXPECT_EQ(IsChatBanned("\xB0"
                         "A"),
            1);
  EXPECT_EQ(IsChatBanned("\xB0"
                         "a"),
            0);
  // Single-byte letters still match in any case, while the double-byte character has to be the
  // same in both bytes.
  EXPECT_EQ(SameListName("xY\xC1"
                         "B",
                         "Xy\xC1"
                         "B"),
            1);
  // A lead byte with nothing after it is not equal to the whole character, and the comparison has
  // to stop at the end of the shorter name.
  EXPECT_EQ(SameListName("\xC1",
                         "\xC1"
                         "B"),
            0);
}

}  // namespace
