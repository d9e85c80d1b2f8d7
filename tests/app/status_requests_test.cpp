/*
 * Sends each status request over a captured game connection and compares the message number and
 * the exact body bytes. The senders take their data from globals, so the fixture resets the
 * options, the player's unit and the play time flags, and each test fills in what its request
 * needs before sending. Packets are taken from the capture in the order they were sent, which is
 * also how a request that sends nothing is recognised.
 */
#include "app/status_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "app/zone_setup_steps.h"
#include "core/state/current_zone.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/temp_dir.h"

namespace {
// The explicit length keeps zero bytes inside the text, where a plain conversion would stop at the
// first one.
std::string Field(const char* bytes, size_t n) { return std::string(bytes, n); }

class StatusRequestsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(m_conn.Open(), 1);
    g_clientOptions.SetDefaults();
    g_bcMyUnit.Reset();
    g_iPlayTimeMode = 0;
    g_bPlayTimeLimited = 0;
  }
  void TearDown() override {
    m_conn.Close();
    g_bcMyUnit.Reset();
    TempDirTest::TearDown();
  }
  // No packet is waiting: a keep-alive sent behind tells.
  void ExpectNothingBefore() {
    // Any packet sent earlier would come out first with its own number. The check also takes the
    // keep-alive out again, so the next case starts with an empty capture.
    SendKeepAlive();
    EXPECT_EQ(m_conn.Next().iMsgId, 353);
  }
  GameConnCapture m_conn;
};
}  // namespace

TEST_F(StatusRequestsTest, OptionBytesCarryTheWholeAccountFieldAndThreeLowBytes) {
  // The bytes behind the account's terminator go out as they are stored.
  std::memcpy(g_szAccount, "player\0tail-bytes", 17);
  // Only the low byte travels, so 0x101 goes out as 01. The three bytes follow the order of these
  // assignments, not the order of the offsets.
  g_clientOptions.m_iHideAreaChat = 0x101;   // +80
  g_clientOptions.m_iRefuseInvites = 0;      // +76
  g_clientOptions.m_iRefuseRequests = 0x7F;  // +116
  EXPECT_EQ(SendOptionBytes(), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 351);
  EXPECT_EQ(p.body, Field("player\0tail-bytes", 17) + std::string("\x01\x00\x7F", 3));
}

TEST_F(StatusRequestsTest, ZoneLeaveNoticeNamesAccountCharacterAndZone) {
  // The whole field is sent, so leftovers from another test would show up behind the name.
  std::memset(g_szAccount, 0, sizeof g_szAccount);
  std::strcpy(g_szAccount, "acc");
  std::memset(g_szCharacterName, 0, sizeof g_szCharacterName);
  std::strcpy(g_szCharacterName, "Hero");
  g_iCurrentZone = 0x0102;
  EXPECT_EQ(SendZoneLeaveNotice(), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 352);
  // Two name fields of 17 bytes and a four-byte zone: 17 + 17 + 4 = 38. Zone 0x0102 appears lowest
  // byte first, as 02 01 00 00.
  ASSERT_EQ(p.body.size(), 38u);
  EXPECT_EQ(p.body, Field("acc", 3) + std::string(14, '\0') + Field("Hero", 4) + std::string(13, '\0') +
                        std::string("\x02\x01\x00\x00", 4));
}

TEST_F(StatusRequestsTest, KeepAliveHasNoBody) {
  EXPECT_EQ(SendKeepAlive(), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 353);
  EXPECT_EQ(p.body, "");
}

TEST_F(StatusRequestsTest, PlayTimeTickOnlyWithModeAndLimit) {
  struct Case {
    // Both values must be nonzero for a packet. A mode of -1 counts as set.
    int mode, limited, sent;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {-1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " limited " << c.limited);
    g_iPlayTimeMode = c.mode;
    g_bPlayTimeLimited = c.limited;
    // The call returns 1 even when it sends nothing, so only the capture tells the cases apart.
    EXPECT_EQ(SendPlayTimeTick(), 1);
    if (c.sent) {
      SentPacket p = m_conn.Next();
      EXPECT_EQ(p.iMsgId, 408);
      EXPECT_EQ(p.body, "");
    } else {
      ExpectNothingBefore();
    }
  }
}

TEST_F(StatusRequestsTest, CharacterNameFillsItsFieldAndNeedsAUnit) {
  // SetUp left no unit, so the call fails and sends no packet.
  EXPECT_EQ(SendCharacterName(), 0);
  ExpectNothingBefore();

  BCVoUnit unit;
  std::memcpy(unit.m_szNickName, "ABCDEFGHIJKLMNOP", 17);  // 16 characters, the zero last
  g_bcMyUnit.Set(&unit);
  EXPECT_EQ(SendCharacterName(), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 423);
  // All 17 bytes are used: 16 characters and the terminator.
  EXPECT_EQ(p.body, Field("ABCDEFGHIJKLMNOP\0", 17));
}
