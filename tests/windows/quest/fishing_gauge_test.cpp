// The fishing gauge on the null device with a fake clock: the overlap of
// the two marker spans, the markers' steps and turns at the ends, the
// right button's report, the once-a-second report of the flag byte (never
// in nation 3), the stop within one step, and a fish definition that is
// missing or has a step value of 0.
#include "windows/quest/fishing_gauge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"

namespace {

constexpr int32_t kFishDef = 61001;
FishDefValues g_fish{1, 100};
int g_fishExists = 1;

int ReadTestFish(int32_t defId, FishDefValues* out) {
  if (defId != kFishDef || !g_fishExists) return 0;
  *out = g_fish;
  return 1;
}

class FishingGaugeTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    PlatSetFakeClock(50000);
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    g_fish = {1, 100};
    g_fishExists = 1;
    SetFishDefReader(ReadTestFish);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    Fishing(1, 0);
    m_gauge.Init();  // no pictures here: it still measures and reports
    m_gauge.Start();
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    SetFishDefReader(nullptr);
    g_bcMyUnit.ClearUnit();
    g_iNationCode = m_savedNation;
    PlatClearFakeClock();
    UIManagerTest::TearDown();
  }
  void Fishing(int phase, int flag, int32_t def = kFishDef) {
    m_me.m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
    m_me.m_cmd.m_iParam1 = uint32_t(phase) | uint32_t(flag) << 8;
    m_me.m_cmd.m_iParam2 = 40;
    m_me.m_cmd.m_iParam3 = uint32_t(def);
  }
  void Markers(int a, int dirA, int b, int dirB) {
    m_gauge.m_ptMarkerA.x = a;
    m_gauge.m_iDirA = dirA;
    m_gauge.m_ptMarkerB.x = b;
    m_gauge.m_iDirB = dirB;
  }
  // One step: the clock passes 33 ms and the gauge updates.
  void Step() {
    PlatAdvanceFakeClock(33);
    m_gauge.Update();
  }
  static std::string Action(uint32_t value) {
    WireBuilder w;
    w.U8(0).U32(0x0A0B0C0D).U32(FISHING_RESULT_ACTION).U32(0x01020304).U32(value).U32(0).U32(0);
    return w.Body() + std::string(12, '\0');
  }
  void ExpectSent(std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) {
      const SentPacket p = m_conn.Next();
      EXPECT_EQ(p.iMsgId, MSG_REQ_UNIT_CMD);
      EXPECT_EQ(p.body, Action(v));
    }
    EXPECT_EQ(m_conn.Next(200).iMsgId, -1);
  }

  int m_savedNation = 0;
  BCVoUnit m_me;
  BCFishingManagerPanel m_gauge;
  GameConnCapture m_conn;
};

TEST(FishingGaugeHitValue, SpansOverlapWhenTheyShareAPixel) {
  struct Case {
    int a, b, hit;
  };
  // Marker A spans 8 pixels, marker B 14.
  const Case cases[] = {{100, 107, 100}, {100, 108, 0}, {100, 87, 100}, {100, 86, 0}, {100, 100, 100}, {9, 229, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetGaugeHitValue(c.a, c.a + 7, c.b, c.b + 13), c.hit) << c.a << " " << c.b;
}

TEST_F(FishingGaugeTest, StartPicksStartsWithinTheRangesAndActivates) {
  for (int i = 0; i < 50; ++i) {
    m_gauge.Start();
    EXPECT_EQ(m_gauge.m_bActive, 1);
    EXPECT_GE(m_gauge.m_ptMarkerA.x, 9);
    EXPECT_LE(m_gauge.m_ptMarkerA.x, 238);
    EXPECT_GE(m_gauge.m_ptMarkerB.x, 9);
    EXPECT_LE(m_gauge.m_ptMarkerB.x, 229);
    EXPECT_EQ(m_gauge.m_ptMarkerB.y, 15);
    EXPECT_TRUE(m_gauge.m_iDirA == 1 || m_gauge.m_iDirA == -1);
  }
}

// A marker that would pass an end stops exactly at it and turns; steps
// come only after more than 32 ms.
TEST_F(FishingGaugeTest, MarkersStopExactlyAtTheEndsAndTurn) {
  struct Case {
    int step;
    int a, dirA, b, dirB;
    int aAfter, dirAAfter, bAfter, dirBAfter;
  };
  const Case cases[] = {
      {1, 236, 1, 100, 1, 238, -1, 102, 1}, {1, 11, -1, 10, -1, 9, 1, 9, 1},    {5, 200, 1, 228, 1, 215, 1, 229, -1},
      {0, 120, 1, 50, -1, 120, 1, 50, -1},  {2, 238, -1, 9, 1, 232, -1, 13, 1},
  };
  for (const Case& c : cases) {
    g_fish.step = c.step;
    Markers(c.a, c.dirA, c.b, c.dirB);
    PlatAdvanceFakeClock(32);
    m_gauge.Update();
    EXPECT_EQ(m_gauge.m_ptMarkerA.x, c.a) << "no step at 32 ms";
    PlatAdvanceFakeClock(1);
    m_gauge.Update();
    EXPECT_EQ(m_gauge.m_ptMarkerA.x, c.aAfter) << c.a;
    EXPECT_EQ(m_gauge.m_iDirA, c.dirAAfter) << c.a;
    EXPECT_EQ(m_gauge.m_ptMarkerB.x, c.bAfter) << c.b;
    EXPECT_EQ(m_gauge.m_iDirB, c.dirBAfter) << c.b;
  }
}

TEST_F(FishingGaugeTest, TheRightButtonReportsTheOverlapOnlyWithAFishOnTheLine) {
  Markers(100, 1, 107, 1);
  EXPECT_EQ(m_gauge.OnRButtonDown(5, 5), 1);
  Markers(100, 1, 108, 1);
  EXPECT_EQ(m_gauge.OnRButtonDown(5, 5), 1);
  Fishing(0, 0);  // waiting for a bite
  EXPECT_FALSE(IsPlayerFishing());
  EXPECT_EQ(m_gauge.OnRButtonDown(5, 5), 0);
  Fishing(1, 0);
  EXPECT_TRUE(IsPlayerFishing());
  m_gauge.Stop();
  EXPECT_EQ(m_gauge.OnRButtonDown(5, 5), 0);
  ExpectSent({100, 0});
}

// A missing definition, or one with a step of 0: nothing moves, and the
// missing one sends nothing and draws only the frame.
TEST_F(FishingGaugeTest, AMissingOrStillFishMovesNothingAndNeverDivides) {
  Markers(100, 1, 150, -1);
  g_fishExists = 0;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 100);
  EXPECT_EQ(m_gauge.SendResult(0), 0);
  m_gauge.Draw();
  g_fishExists = 1;
  g_fish = {0, 0};
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 100);
  EXPECT_EQ(m_gauge.m_ptMarkerB.x, 150);
  m_gauge.Draw();  // a full pull of 0 draws no bar
  EXPECT_EQ(m_gauge.SendResult(0), 1);
  ExpectSent({0});
}

// With the flag byte set the gauge reports 200 once a second; never in
// nation 3, never without the flag.
TEST_F(FishingGaugeTest, TheFlagByteReportsOnceASecondExceptInNationThree) {
  struct Case {
    int nation, flag;
    int reports;
  };
  const Case cases[] = {{0, 1, 3}, {1, 1, 3}, {4, 0xFF, 3}, {3, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    Fishing(1, c.flag);
    m_gauge.Start();
    g_fish.step = 0;
    for (int i = 0; i < 100; ++i) Step();  // 3.3 s
    int reports = 0;
    for (SentPacket p = m_conn.Next(100); p.iMsgId != -1; p = m_conn.Next(100)) {
      EXPECT_EQ(p.body, Action(200));
      ++reports;
    }
    EXPECT_EQ(reports, c.reports) << c.nation << " " << c.flag;
  }
}

// Leaving the fishing command stops the gauge within one step, even when
// the once-a-second report was due in that frame.
TEST_F(FishingGaugeTest, LeavingTheFishingCommandStopsWithinOneStep) {
  Fishing(1, 1);
  m_gauge.Start();
  m_me.m_cmd.m_iCmdCode = 3006;
  PlatAdvanceFakeClock(1000);  // both the step and the report are due
  m_gauge.Update();
  EXPECT_EQ(m_gauge.m_bActive, 0);
  PlatAdvanceFakeClock(1000);
  m_gauge.Update();
  m_gauge.Draw();
  ExpectSent({});
  // Without the player nothing runs.
  g_bcMyUnit.ClearUnit();
  m_gauge.Start();
  EXPECT_EQ(m_gauge.SendResult(0), 0);
  m_gauge.Update();
  m_gauge.Draw();
}

// The UI manager's own gauge: started by the manager, it takes the Space
// action and the right button while a fish is on the line, and neither
// while the line waits for a bite.
TEST_F(FishingGaugeTest, TheManagersGaugeTakesSpaceAndTheRightButtonWithAFishOnTheLine) {
  BCFishingManagerPanel& gauge = g_bcUI.m_fishingGauge;
  g_bcUI.StartFishingGauge();
  ASSERT_EQ(g_bcUI.IsFishingGaugeActive(), 1);
  gauge.m_ptMarkerA.x = 100;
  gauge.m_ptMarkerB.x = 107;
  EXPECT_EQ(UITakesSpaceKey(), 1);
  gauge.m_ptMarkerB.x = 108;
  EXPECT_EQ(g_bcUI.OnRButtonDown(400, 300), 1) << "the gauge's answer: a report sent";
  ExpectSent({FISHING_HIT, FISHING_MISS});

  Fishing(0, 0);
  EXPECT_EQ(UITakesSpaceKey(), 0);
  g_bcUI.OnRButtonDown(400, 300);
  ExpectSent({});
  // The manager's update steps it: leaving the command stops the gauge.
  m_me.m_cmd.m_iCmdCode = 3006;
  PlatAdvanceFakeClock(40);
  g_bcUI.Update();
  EXPECT_EQ(g_bcUI.IsFishingGaugeActive(), 0);
}

// Without a reader of its own the gauge asks the fish's definition for its
// two numbers: a definition answering step 2 moves the markers by 6 and 4
// a step; one answering the base's 0 keeps them still but still exists, so
// the right button reports.
TEST_F(FishingGaugeTest, TheBuiltInReaderAsksTheFishsDefinition) {
  struct Fish : BCVoObjectDef {
    Fish(int step) : BCVoObjectDef(&g_bcVoDefMgr, kFishDef), m_step(step) {}
    int GetStepValue() override { return m_step; }
    int GetPullValue(int index) override { return index == 0 ? 80 : 0; }
    int m_step;
  };
  SetFishDefReader(nullptr);
  for (int step : {2, 0}) {
    SCOPED_TRACE(step);
    auto* fish = new Fish(step);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(fish, uint32_t(kFishDef)), 1);
    Markers(100, +1, 100, +1);
    Step();
    EXPECT_EQ(m_gauge.m_ptMarkerA.x, 100 + 3 * step);
    EXPECT_EQ(m_gauge.m_ptMarkerB.x, 100 + 2 * step);
    EXPECT_EQ(m_gauge.SendResult(0), 1);
    ExpectSent({uint32_t(GetGaugeHitValue(m_gauge.m_ptMarkerA.x, m_gauge.m_ptMarkerA.x + 7, m_gauge.m_ptMarkerB.x,
                                          m_gauge.m_ptMarkerB.x + 13))});
    EXPECT_EQ(g_bcVoDefMgr.RemoveDef(fish), 1);
  }
  // No definition of that id: nothing moves and nothing is sent.
  Fishing(1, 0, 0);
  Markers(100, +1, 100, +1);
  Step();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 100);
  EXPECT_EQ(m_gauge.SendResult(0), 0);
  ExpectSent({});
}

}  // namespace
