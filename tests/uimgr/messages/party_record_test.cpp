// The party record: the stored form of the server's bytes, the queries, the
// party requests at the test server byte for byte, and the record's lock
// against a worker writing at full rate.
#include "uimgr/messages/party_record.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/party_member_status.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/test_server_process.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/social/party_leave_request.h"

namespace {
// Two lower-case digits per byte, so "Bob" becomes 426f62. The loop takes unsigned char because a
// signed 0xB0 would widen to a negative int and print as more than two digits; the buffer holds
// two digits and the zero.
std::string Hex(const std::string& bytes) {
  std::string out;
  char b[3];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}
// A 17-byte name field as hex, 34 digits long. The name may have at most 17 bytes: the subtraction
// is unsigned and would wrap for a longer one.
std::string Name(const std::string& s) { return Hex(s + std::string(17 - s.size(), '\0')); }
std::string Zeros(size_t n) { return std::string(2 * n, '0'); }

// The server's 163 bytes: count, leader, eight names, the tail.
std::vector<uint8_t> Wire(int count, const char* leader, std::vector<std::string> members, uint8_t mode = 0) {
  // The buffer starts as zeros, so a name shorter than its 17 bytes is zero-terminated, and what
  // is not written below stays zero.
  std::vector<uint8_t> bytes(PARTY_INFO_SIZE, 0);
  bytes[0] = uint8_t(count);
  // Up to 17 bytes are copied with no terminator added, so a 17-letter name fills its field
  // completely, which the cutting test needs.
  std::memcpy(&bytes[1], leader, std::min<size_t>(std::strlen(leader), 17));
  // Member i starts at 18 + 17 * i: the first at 18, the eighth at 137, ending at 153. Names past
  // the eighth are ignored. The count byte is set apart from the list, so a test can make the two
  // disagree.
  for (size_t i = 0; i < members.size() && i < 8; ++i)
    std::memcpy(&bytes[18 + 17 * i], members[i].data(), std::min<size_t>(members[i].size(), 17));
  bytes[162] = mode;
  return bytes;
}

class PartyRecordTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The record is global, so a party left behind would change the next test's member count and
    // queries.
    g_partyInfo.Clear();
    g_bcMyUnit.ClearUnit();
  }
};

TEST_F(PartyRecordTest, StoredRecordsKeepEightMembersAndEndEveryNameInAZero) {
  // Count 200 acts as 8; 17 letters keep 16; a lead byte at the 16th byte
  // goes with its cut trail byte.
  const std::string full(17, 'A');
  // 17 bytes: fifteen B, then a pair whose lead byte is the 16th and whose trail byte is the 17th.
  // Keeping 16 bytes would leave half a character, so 15 remain.
  std::string cutLead = std::string(15, 'B') + "\xB0\xA1";
  std::vector<uint8_t> bytes = Wire(200, full.c_str(), {full, cutLead, "C"});
  const BSPartyInfo info = MakePartyInfo(bytes.data());
  EXPECT_EQ(info.byCount, 8);
  EXPECT_EQ(std::string(info.szLeader), std::string(16, 'A'));
  EXPECT_EQ(std::string(info.aszMembers[0]), std::string(16, 'A'));
  EXPECT_EQ(std::string(info.aszMembers[1]), std::string(15, 'B'));
  EXPECT_STREQ(info.aszMembers[2], "C");
  // Covers the unused slots too: the zero at index 16 holds for all eight names, not just the
  // three that were sent.
  for (const auto& name : info.aszMembers) EXPECT_EQ(name[16], 0);
  StorePartyInfo(info);
  EXPECT_EQ(GetPartyMemberCount(), 8);
  EXPECT_EQ(g_bPartyChanged.load(), 1);
}

TEST_F(PartyRecordTest, QueriesReadTheFirstCountNamesWithoutRegardToCase) {
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  std::strcpy(unit.m_szNickName, "Cid");
  EXPECT_EQ(IsFirstPartyMemberName("Ann"), 0);  // outside a party
  // The count is 2 but three names are sent, so "Cid" stands in the record without being a member.
  std::vector<uint8_t> bytes = Wire(2, "Ann", {"Ann", "Bob", "Cid"});
  StorePartyInfo(MakePartyInfo(bytes.data()));
  EXPECT_EQ(IsFirstPartyMemberName("ANN"), 1);
  EXPECT_EQ(IsFirstPartyMemberName("Bob"), 0);
  EXPECT_STREQ(GetPartyLeaderName(), "Ann");
  EXPECT_EQ(IsPartyMember(&unit), 0);  // the third name is past the count
  std::strcpy(unit.m_szNickName, "bOB");
  EXPECT_EQ(IsPartyMember(&unit), 1);
  EXPECT_EQ(IsPartyMember(nullptr), 0);

  // The levels of the members' status rows.
  PartyMemberStatus rows[3] = {};
  // Level 0 does not count as a low level: the query for 30 below returns 0 although 0 is less
  // than 30.
  rows[0].wLevel = 0;
  rows[1].wLevel = 30;
  rows[2].wLevel = 5;  // past the count
  // Three rows are stored against a count of 2. The query for 10 would find the 5 in the third row
  // if the count were ignored; the query for 31 succeeds through the 30 in the second.
  StorePartyMemberStatus(rows, 3);
  EXPECT_EQ(IsAnyPartyLevelBelow(30), 0);
  EXPECT_EQ(IsAnyPartyLevelBelow(31), 1);
  EXPECT_EQ(IsAnyPartyLevelBelow(10), 0);
  ClearPartyInfo();
  EXPECT_EQ(GetPartyMemberCount(), 0);
  EXPECT_EQ(IsAnyPartyLevelBelow(31), 0);
}

TEST_F(PartyRecordTest, AWorkerWritingAtFullRateNeverShowsAMixedRecord) {
  // The two records differ in count, leader, names and last byte, so a copy taken halfway through
  // a store would equal neither of them.
  std::vector<uint8_t> a = Wire(3, "Ann", {"Ann", "Bob", "Cid"}, 1);
  std::vector<uint8_t> b = Wire(8, "Zed", {"Zed", "Yan", "Xia", "Wes", "Val", "Uma", "Tom", "Sam"}, 2);
  const BSPartyInfo infoA = MakePartyInfo(a.data()), infoB = MakePartyInfo(b.data());
  StorePartyInfo(infoA);
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int i = 0; !stop.load(); ++i) StorePartyInfo(i % 2 ? infoA : infoB);
  });
  int mixed = 0;
  for (int i = 0; i < 20000; ++i) {
    const BSPartyState s = CopyPartyState();
    // Compares the whole structure byte for byte, so a single byte from the other record is enough
    // to count as mixed.
    const bool isA = std::memcmp(&s.info, &infoA, sizeof infoA) == 0;
    const bool isB = std::memcmp(&s.info, &infoB, sizeof infoB) == 0;
    if (!isA && !isB) ++mixed;
  }
  // The flag must be set before the join, or the worker would loop on and the join would not
  // return. The join in turn must come before the thread object goes out of scope.
  stop = true;
  worker.join();
  EXPECT_EQ(mixed, 0);
}

TEST_F(PartyRecordTest, TheZoneLoopsReopenShowsThePartyWindowAndTheStartUpResetEmptiesTheRecord) {
  BCPlainPanel party(PARTY_PANEL);
  g_bcUI.SetPanel(PARTY_PANEL, &party);
  OpenPartyPanel();
  EXPECT_EQ(party.m_bVisible, 1);
  g_bcUI.SetPanel(PARTY_PANEL, nullptr);
  OpenPartyPanel();  // no window: nothing
  std::vector<uint8_t> bytes = Wire(2, "Ann", {"Ann", "Bob"});
  StorePartyInfo(MakePartyInfo(bytes.data()));
  ResetPartyAndBagGlobals();
  EXPECT_EQ(GetPartyMemberCount(), 0);
  // After the reset the leader name is an empty string, not a null pointer.
  EXPECT_STREQ(GetPartyLeaderName(), "");
}

// Runs the requests over a real loopback connection to a test server process, which reports every
// packet it receives. Finish() ends the exchange and returns what arrived.
class PartyRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    g_iNationCode = 0;
    g_bZoneActive = 1;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(10, "T10");
    g_bcTextList.Insert(1037, "T1037");
    InitChatQueues();
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    // The published name is set apart from the unit itself, so a test that wants no player has to
    // clear both.
    PublishPlayerUnitName("Hero");
    // The server starts first because Connect needs its port. Waiting for "accepted" makes sure
    // the server holds the connection before a test sends anything.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    g_partyInfo.Clear();
    g_bPartyInviteOpen = 0;
    g_iNationCode = 0;
    g_bZoneActive = 0;
  }
  // Waits for the expected packets, closes the connection, and lets the server exit before reading
  // its events. An extra packet therefore shows up in the size check instead of being missed; a
  // count of 0 skips the wait.
  std::vector<std::pair<std::string, std::string>> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& p : m_server.Events("packet")) out.emplace_back(JsonField(p, "id"), JsonField(p, "body"));
    EXPECT_EQ(out.size(), count);
    return out;
  }
  BCVoUnit m_me;
  TestServerProcess m_server;
};

TEST_F(PartyRequestsTest, EveryRequestAtTheServerByteForByte) {
  std::vector<uint8_t> bytes = Wire(2, "Hero", {"Hero", "Ann"});
  StorePartyInfo(MakePartyInfo(bytes.data()));
  g_partyWait = 0;
  // The name is longer than its field allows: the packet must carry the first 16 bytes,
  // "LongerThanSixtee", and a zero.
  EXPECT_EQ(SendPartyInvite("LongerThanSixteenBytes"), 1);
  EXPECT_EQ(g_partyWait.load(), 1);
  EXPECT_EQ(SendOwnNameMessage28(), 1);
  EXPECT_EQ(SendPartyMemberMessage29(1), 1);
  EXPECT_EQ(SendPartyMemberMessage29(2), 0);  // at the count: nothing
  EXPECT_EQ(SendPartyMemberMessage29(-1), 0);
  EXPECT_EQ(SendPartyMessage119(), 1);
  EXPECT_EQ(SendPlayerNameRequest("Bob"), 1);
  // In nation 3 the same request goes out under id 167 instead of 347, with an identical body.
  g_iNationCode = 3;
  EXPECT_EQ(SendPlayerNameRequest("Bob"), 1);
  g_iNationCode = 0;
  EXPECT_EQ(SendNameNotice72("Cid", 0x01020304), 1);
  EXPECT_EQ(SendNameNotice73("Cid"), 1);
  // Without a player unit nothing goes.
  g_bcMyUnit.ClearUnit();
  PublishPlayerUnitName(nullptr);
  EXPECT_EQ(SendPartyInvite("Ann"), 0);
  EXPECT_EQ(SendPlayerNameRequest("Bob"), 0);
  EXPECT_EQ(SendNameNotice73("Cid"), 0);

  // Eight of the calls above returned 1. The refused ones, with an index out of range or no
  // player, must add nothing.
  auto packets = Finish(8);
  ASSERT_EQ(packets.size(), 8u);
  const uint16_t level = uint16_t(m_me.GetLevel());
  const std::string levelHex = Hex(std::string(reinterpret_cast<const char*>(&level), 2));
  EXPECT_EQ(packets[0].first, "24");
  // 46 bytes: 4 zero, the sender's name in 17, the level in 2, 4 zero, the invited name in 17, 2
  // zero.
  EXPECT_EQ(packets[0].second, Zeros(4) + Name("Hero") + levelHex + Zeros(4) + Name("LongerThanSixtee") + Zeros(2));
  EXPECT_EQ(packets[1].first, "28");
  EXPECT_EQ(packets[1].second, Name("Hero"));
  EXPECT_EQ(packets[2].first, "29");
  EXPECT_EQ(packets[2].second, Name("Ann"));
  EXPECT_EQ(packets[3].first, "119");
  EXPECT_EQ(packets[3].second, "");
  EXPECT_EQ(packets[4].first, "347");
  EXPECT_EQ(packets[4].second, Zeros(8) + Name("Hero") + Name("Bob"));
  EXPECT_EQ(packets[5].first, "167");
  EXPECT_EQ(packets[5].second, packets[4].second);
  EXPECT_EQ(packets[6].first, "72");
  // The number goes out low byte first, so 0x01020304 reads 04030201. With 34 zero bytes and the
  // name that makes 55 bytes, the same length as message 73, which has zeros in place of the
  // number.
  EXPECT_EQ(packets[6].second, "04030201" + Zeros(34) + Name("Cid"));
  EXPECT_EQ(packets[7].first, "73");
  EXPECT_EQ(packets[7].second, Zeros(38) + Name("Cid"));
}

TEST_F(PartyRequestsTest, InvitationsRefusedInAnotherLeadersPartyAndWhileABoxIsOpenInNation3) {
  // "Hero" is a member of a party led by "Ann", so the first invitation is refused with text 10.
  // Once the party is cleared, the open box in nation 3 refuses the second with text 1037.
  std::vector<uint8_t> bytes = Wire(2, "Ann", {"Ann", "Hero"});
  StorePartyInfo(MakePartyInfo(bytes.data()));
  EXPECT_EQ(SendPartyInvite("Bob"), 0);
  ClearPartyInfo();
  g_iNationCode = 3;
  g_bPartyInviteOpen = 1;
  EXPECT_EQ(SendPartyInvite("Bob"), 0);
  std::vector<std::string> lines;
  // The queue is walked from the newest line back, so inserting at the front restores the order in
  // which the lines were added.
  for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
  EXPECT_EQ(lines, (std::vector<std::string>{"T10", "T1037"}));
  g_bPartyInviteOpen = 0;
  EXPECT_EQ(SendPartyInvite("Bob"), 1);
  auto packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].first, "24");
}
}  // namespace
