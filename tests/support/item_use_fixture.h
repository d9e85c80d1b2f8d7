// A player's unit on a game connection to a loopback peer: the item-use
// tests read every unit command they cause, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/unit_cmd_bytes.h"

class ItemUseTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kTick = 0x0A0B0C0D;
  static constexpr uint32_t kActor = 0x01020304;

  void SetUp() override {
    g_iServerTick = kTick;
    m_me.m_iServerId = int(kActor);
    g_bcMyUnit.Set(&m_me);
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcMyUnit.Reset();
  }
  // The body the player's action must carry.
  static std::string Action(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    return UnitCmdBody(kTick, code, kActor, p1, p2, p3);
  }
  // The next packet must be message 201 with this body.
  void ExpectAction(const std::string& body) {
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, 201);
    EXPECT_EQ(p.body, body);
  }
  // Nothing was sent before this point: a marker action sent now must be
  // the next packet.
  void ExpectNothingSent() {
    ASSERT_EQ(SendMarker(), 1);
    ExpectAction(Action(kMarkerCode, 0xABCD));
  }
  static constexpr uint32_t kMarkerCode = 0x7FFF;
  static int SendMarker();

  BCVoUnit m_me;
  GameConnCapture m_conn;
};

class BCInvBag;

// The same with the player's persistent data and empty bags, the texts the
// item rules show (each text reads "text <id>"), the system chat open, the
// zone 1, message box 0 and the number box with an input field.
class ItemUseWorldTest : public ItemUseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes n record-view cells of the item into the bag from cell
  // firstCell on, the first with the time value.
  static void PutItems(BCInvBag& bag, int itemId, int n, int firstCell = 0, int timeValue = 0);
  BCInvBag& MainBag();
  BCInvBag& SecondBag();
  // Types the count into the number box and runs its recorded OK action.
  static int32_t TypeCountAndOk(const char* count);
  // The system chat's lines, oldest first, then emptied.
  static std::vector<std::string> TakeChatLines();
  // The text of message box 0 while it is open, else "".
  static std::string OpenBoxText();
};
