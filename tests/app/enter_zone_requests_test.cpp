/*
 * Zone transitions are requested through their setters, sent with SendEnterRequest and read back
 * from a captured connection, so message number and body can be compared byte by byte. The setters
 * only store zone, action and values in globals; the send then builds the body from these and the
 * character name. A setter must therefore run before its send.
 */
#include "app/enter_zone_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/next_action.h"
#include "support/game_conn_capture.h"

namespace {
std::string Str(const char* s) {
  // The count byte includes the terminating zero: "Hero" becomes 5, the four letters and a 0.
  std::string out(1, char(std::strlen(s) + 1));
  out += s;
  out += '\0';
  return out;
}

std::string Le32(uint32_t v) {
  // Lowest byte first on whatever host: 0x01020304 gives 04 03 02 01.
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}

class EnterZoneRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_capture.Open(), 1);
    std::strcpy(g_szCharacterName, "Hero");
    SetNextAction(NEXT_ACTION_NONE);
  }
  void TearDown() override { m_capture.Close(); }
  GameConnCapture m_capture;
};
}  // namespace

// Each transition's setter keeps its values and the loop's request picks the
// message and the body from them.
TEST_F(EnterZoneRequestTest, EachTransitionSendsItsBodyByteForByte) {
  // The position request packs two arguments into one number, 2 * 256 + 3 = 515, and leaves out
  // its zone 2. The value request sends zeros where the setter was given 9 and 9.
  struct Case {
    const char* what;
    void (*set)();
    int msgId;
    std::string body;
  } cases[] = {
      {"change zone", [] { RequestZoneChange(7); }, 12, Str("Hero")},
      {"server move", [] { RequestServerMove(3); }, 12, Str("Hero")},
      {"by name", [] { RequestZoneEnterByName(15, "sandmap1"); }, 183, Str("Hero") + Str("sandmap1") + Le32(15)},
      {"by name 2", [] { RequestZoneEnterByName2(16, "sandmap2"); }, 304, Str("Hero") + Str("sandmap2") + Le32(16)},
      {"at position", [] { RequestZoneEnterAtPosition(2, 7, 3, 2, 0x01020304); }, 428,
       Str("Hero") + Le32(7) + Le32(2 * 256 + 3) + Le32(0x01020304)},
      {"with value", [] { RequestZoneEnterWithValue(4, 0x11223344, 9, 9); }, 527,
       Str("Hero") + Le32(0x11223344) + Le32(0) + Le32(0)},
  };
  for (const Case& c : cases) {
    c.set();
    SendEnterRequest(GetNextAction());
    // Read straight after each send, so a wrong packet is reported under its own case.
    SentPacket p = m_capture.Next();
    EXPECT_EQ(p.iMsgId, c.msgId) << c.what;
    EXPECT_EQ(p.body, c.body) << c.what;
  }
}

TEST_F(EnterZoneRequestTest, SettersStoreZoneAndAction) {
  RequestZoneEnterAtPosition(11, 1, 2, 3, 4);
  EXPECT_EQ(g_iNextZone, 11);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_ENTER_AT);
  RequestZoneEnterWithValue(12, 5, 6, 7);
  EXPECT_EQ(g_iNextZone, 12);
  EXPECT_EQ(g_iEnterValue, 5);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_ENTER_WITH_VALUE);
  // Both flags are globals; cleared first, a 1 can only come from the call below.
  g_bInGameMenuContinueA = g_bInGameMenuContinueB = 0;
  SetInGameMenuFlagB(30);
  EXPECT_EQ(g_bInGameMenuContinueB, 1);
  EXPECT_EQ(g_bInGameMenuContinueA, 0);
  EXPECT_EQ(g_iNextZone, 30);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_ENTER_WITH_VALUE);  // the menu flags leave the action alone
}

// A zone name from the server longer than its field is cut to 23 characters;
// the bytes after the field stay untouched and the request carries the cut
// name.
TEST_F(EnterZoneRequestTest, LongZoneNameIsCutToItsField) {
  const std::string longName(40, 'z');
  g_iNextZone = 0;
  RequestZoneEnterByName(8, longName.c_str());
  EXPECT_EQ(std::strlen(g_szPendingZoneName), size_t(PENDING_ZONE_NAME_SIZE - 1));
  EXPECT_EQ(g_iNextZone, 8);
  SendEnterRequest(GetNextAction());
  SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, 183);
  // The count byte must match the cut name: 23 + 1 = 24, not 41.
  EXPECT_EQ(p.body, Str("Hero") + Str(std::string(23, 'z').c_str()) + Le32(8));
  RequestZoneEnterByName2(9, "short");
  EXPECT_STREQ(g_szPendingZoneName, "short");
  // A null name empties the field, so the "short" stored before it can't go out again.
  RequestZoneEnterByName(9, nullptr);
  EXPECT_STREQ(g_szPendingZoneName, "");
}
