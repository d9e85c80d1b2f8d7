#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "app/tick_pacer.h"
#include "app/zone_setup_steps.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/state/next_action.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "frontend/front_end_menus.h"
#include "frontend/in_game_menu.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "net/world_update_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/window/message_queue.h"
#include "rules/play_control_state.h"
#include "rules/play_control_steps.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/temp_dir.h"
#include "support/world_update_cases.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "uimgr/ui_update.h"
#include "windows/inventory/minibar_mark.h"
#include "windows/quest/game_tip_panel.h"
#include "windows/social/social_requests.h"

namespace {
// Queues a world update that carries only this server tick.
void QueueTickUpdate(uint32_t tick) {
  std::vector<uint8_t> body = TickWorldUpdate(tick);
  ASSERT_EQ(g_bcWorldUpdateQueue.PushUpdate(body.data(), int(body.size())), 1);
}
}  // namespace

namespace {
constexpr uint32_t START_TIME = 100000;

// A simulation tick that takes this long (once), as a slow tick would.
uint32_t g_uSlowTickMs = 0;
int SlowTick(BCDelayedCall*) {
  if (g_uSlowTickMs) PlatAdvanceFakeClock(g_uSlowTickMs);
  g_uSlowTickMs = 0;
  return 1;
}

// The world frames drawn: the frame's first pass, counted.
int g_iFramesDrawn = 0;
void CountFrame() { ++g_iFramesDrawn; }
int FramesDrawn() { return g_iFramesDrawn; }

// What the tick's drains handed on: system lines and notice boxes.
int g_iSystemLinesOut = 0, g_iNoticeBoxesOut = 0;
void CountSystemLine(const char*, uint32_t) { ++g_iSystemLinesOut; }
void CountNoticeBox(const char*) { ++g_iNoticeBoxesOut; }

int g_iLoadingDraws = 0, g_iCursorAnimations = 0, g_iCursorRowsSet = 0, g_iCursorRowsApplied = 0;
void CountLoadingDraw() { ++g_iLoadingDraws; }
void CountCursorAnimation() { ++g_iCursorAnimations; }
int CountCursorRowSet(int) { return ++g_iCursorRowsSet, 1; }
int CountCursorRowApplied(int) { return ++g_iCursorRowsApplied, 1; }
int g_iWorldClock = 0;
int g_bRain = 0;
int WorldClock() { return g_iWorldClock; }
int Raining() { return g_bRain; }

// A registered unit far from the player that counts the registry's two
// per-update passes reaching it: the end-of-update step and the
// out-of-range drop. It always has something for the next refresh.
class RegistryProbe : public BCVoUnit {
 public:
  int ApplyServerBlockE() override { return ++m_iRefreshes, MarkForRefresh(), 0; }
  void LeaveWorld() override { ++m_iDrops; }
  void GetDestination(Vec3* out) override { *out = Vec3{1.0e6f, 0, 1.0e6f}; }
  int m_iRefreshes = 0;
  int m_iDrops = 0;
};

// A window that counts the UI manager's update passes (each polls it).
class PollCounter : public BCPanel {
 public:
  PollCounter() : BCPanel(UI_STEP_PROBE_SLOT) {}
  void Poll() override { ++m_iPolls; }
  int m_iPolls = 0;
  static constexpr int UI_STEP_PROBE_SLOT = 3;
};

class FrameLoopTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    PlatSetFakeClock(START_TIME);
    g_iNationCode = 0;
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iMusicLevel = OPTION_LEVEL_OFF;
    g_clientOptions.m_iEffectLevel = OPTION_LEVEL_OFF;
    g_iNextAction = 0;
    g_iClientTick = 0;
    g_iServerTick = 0;  // it only rises with the updates
    ResetChatBanState();
    g_bCharacterNameSent = 1;
    // Counters and switches start clear in every test.
    g_bcInstMgr.Init();
    m_pProbe = new RegistryProbe;
    ASSERT_EQ(g_bcInstMgr.Add(m_pProbe), 1);
    g_bcChatQueue.PrintChatLines();
    g_bcSystemChatQueue.PrintSystemLines();
    g_bcInGameMenu.Reset();
    g_iFramesDrawn = 0;
    g_bAppActive = 1;
    g_worldFramePasses.updatePitch = CountFrame;
    g_iLoadingDraws = g_iCursorAnimations = g_iCursorRowsSet = g_iCursorRowsApplied = 0;
    g_bTimedNoticeMode = g_bClosingNotice = g_bClosingCountdown = 0;
    g_iPlayTimeMode = 0;
    g_bPlayTimeLimited = 0;
    g_uSlowTickMs = 0;
    g_frameLoopHooks.pfnDrawLoadingScreen = CountLoadingDraw;
    g_frameLoopHooks.pfnAnimateMouseCursor = CountCursorAnimation;
    g_frameLoopHooks.pfnSetCursorRow = CountCursorRowSet;
    g_frameLoopHooks.pfnApplyCursorRow = CountCursorRowApplied;
    g_frameLoopHooks.pfnGetWorldClock = WorldClock;
    g_frameLoopHooks.pfnIsRainFalling = Raining;
    g_bcDelayedCallList.Init();
    ASSERT_NE(g_bcDelayedCallList.Add(SlowTick, nullptr, 0, 0, nullptr), nullptr);
    g_bcWorldUpdateQueue.Release();  // no update an earlier test queued and left
    g_bcWorldUpdateQueue.Init();
    std::strcpy(m_unit.m_szNickName, "Hero");
    m_unit.m_wLevel = 50;
    m_unit.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_unit);
    ResetFrameLoopState(m_state);
    g_bcUI.SetPanel(PollCounter::UI_STEP_PROBE_SLOT, &m_uiSteps);
  }
  void TearDown() override {
    // The in-game menu lives for the process: one a test left open would
    // take a later test's mouse.
    g_bcInGameMenu.Reset();
    g_bLogoutNotice1 = g_bLogoutNotice2 = 0;
    g_bcUI.SetPanel(PollCounter::UI_STEP_PROBE_SLOT, nullptr);
    g_worldFramePasses = DefaultWorldFramePasses();
    g_bcMyUnit.Reset();
    g_bcUI.Release();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    PlatClearFakeClock();
    TempDirTest::TearDown();
  }
  // One pass that starts stepMs after the previous one (the pass's own
  // sleep counts towards the step).
  int Pass(uint32_t stepMs) {
    if (stepMs > m_state.dwNextSleep) PlatAdvanceFakeClock(stepMs - m_state.dwNextSleep);
    return RunFramePass(m_state);
  }
  // Passes of stepMs until elapsed ms have gone by since the test began.
  void RunFor(uint32_t elapsed, uint32_t stepMs) {
    while (timeGetTime() - START_TIME < elapsed) Pass(stepMs);
  }
  // The first server tick arrives and the first simulation tick runs.
  void StartPlay(uint32_t serverTick = 100) {
    QueueTickUpdate(serverTick);
    Pass(33);
    ASSERT_EQ(g_iServerTick, serverTick);
    Pass(33);
    ASSERT_EQ(g_bInGame, 1);
  }

  // The UI steps so far.
  int UiSteps() const { return m_uiSteps.m_iPolls; }

  FrameLoopState m_state;
  PollCounter m_uiSteps;
  BCVoUnit m_unit;
  RegistryProbe* m_pProbe = nullptr;  // owned by the registry
};
}  // namespace

TEST_F(FrameLoopTest, LoadingScreenUntilTheFirstTickBearingUpdate) {
  // No update yet: no tick, no UI step, the loading screen.
  Pass(33);
  EXPECT_EQ(g_iLoadingDraws, 1);
  EXPECT_EQ(g_bInGame, 0);
  EXPECT_EQ(UiSteps(), 0);

  // An update without a tick is applied but starts nothing.
  QueueTickUpdate(0);
  Pass(33);
  EXPECT_EQ(m_pProbe->m_iRefreshes, 1);
  EXPECT_EQ(g_iServerTick, 0u);
  EXPECT_EQ(g_iClientTick, 0u);

  // The first tick-bearing update: the client tick jumps to three times it.
  QueueTickUpdate(100);
  Pass(33);
  EXPECT_EQ(g_iServerTick, 100u);
  EXPECT_EQ(g_iClientTick, 300u);
  EXPECT_EQ(UiSteps(), 0);
  EXPECT_EQ(FramesDrawn(), 0);

  // Then one plain tick a pass: no catch-up from the zone's start. Each
  // tick drains the UI requests and the system lines queued before it.
  g_netDrainHooks.pfnChatSystemLine = CountSystemLine;
  g_netDrainHooks.pfnShowNoticeBox = CountNoticeBox;
  g_iSystemLinesOut = g_iNoticeBoxesOut = 0;
  for (int i = 1; i <= 5; ++i) {
    AddSystemChatMsgColor("line", 0);
    g_bcNetUIEventList.AddType5();
    Pass(33);
    EXPECT_EQ(g_iSystemLinesOut, i);
    EXPECT_EQ(g_iNoticeBoxesOut, i);
    EXPECT_EQ(g_iClientTick, 300u + uint32_t(i));
    EXPECT_EQ(m_state.iDrawsToSkip, 0);
  }
  EXPECT_EQ(g_bInGame, 1);
  EXPECT_EQ(FramesDrawn(), 5);
  EXPECT_GE(UiSteps(), 1);
  g_netDrainHooks = NetDrainHooks{};
}

// Silence after the enter request: the loading screen keeps drawing for
// the wait, then the login screen opens saying the server does not answer.
TEST_F(FrameLoopTest, SilenceAfterTheEnterRequestEndsTheZoneAfterItsWait) {
  g_iLoginNoticeText = 0;
  g_bcMyUnit.Reset();  // no update has named the player's unit
  while (timeGetTime() - START_TIME < FRAME_ZONE_ENTRY_WAIT_MS - 100) ASSERT_EQ(Pass(33), 1);
  EXPECT_GT(g_iLoadingDraws, 1000);
  EXPECT_EQ(GetNextAction(), 0);
  int left = 0;
  while (Pass(33) == 1 && ++left < 10) {
  }
  EXPECT_LT(left, 10);
  EXPECT_GE(timeGetTime() - START_TIME, FRAME_ZONE_ENTRY_WAIT_MS);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_TO_LOGIN);
  EXPECT_EQ(g_iLoginNoticeText, LOGIN_NOTICE_NO_ANSWER);
  g_iLoginNoticeText = 0;
}

// The player's unit arrives with an update that bears no tick, and nothing
// follows: the zone never starts, so the same wait ends it.
TEST_F(FrameLoopTest, AUnitWithoutAFollowingTickEndsTheZoneAfterTheWait) {
  g_iLoginNoticeText = 0;
  ASSERT_NE(g_bcMyUnit.GetUnit(), nullptr);
  QueueTickUpdate(0);
  while (timeGetTime() - START_TIME < FRAME_ZONE_ENTRY_WAIT_MS - 100) ASSERT_EQ(Pass(33), 1);
  EXPECT_EQ(m_pProbe->m_iRefreshes, 1) << "the update was applied";
  EXPECT_EQ(g_bInGame, 0);
  EXPECT_GT(g_iLoadingDraws, 1000);
  EXPECT_EQ(GetNextAction(), 0);
  int left = 0;
  while (Pass(33) == 1 && ++left < 10) {
  }
  EXPECT_LT(left, 10);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_TO_LOGIN);
  EXPECT_EQ(g_iLoginNoticeText, LOGIN_NOTICE_NO_ANSWER);
  g_iLoginNoticeText = 0;
}

// Once in game, a quiet stretch is no loss.
TEST_F(FrameLoopTest, AQuietServerDuringPlayKeepsTheZone) {
  StartPlay();
  PlatAdvanceFakeClock(2 * FRAME_ZONE_ENTRY_WAIT_MS);
  EXPECT_EQ(Pass(33), 1);
  EXPECT_EQ(GetNextAction(), 0);
}

TEST_F(FrameLoopTest, UpdatesWaitUntilTheClientTickReachesThem) {
  StartPlay(100);
  uint32_t refreshes = uint32_t(m_pProbe->m_iRefreshes);
  // 3 x 102 = 306 is beyond 301 + 4: held back for now.
  QueueTickUpdate(102);
  Pass(33);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 1);
  while (g_bcWorldUpdateQueue.GetCount() > 0 && g_iClientTick < 320) Pass(33);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 0);
  EXPECT_GE(g_iClientTick + 4, 306u);
  EXPECT_EQ(g_iServerTick, 102u);
  EXPECT_EQ(uint32_t(m_pProbe->m_iRefreshes), refreshes + 1);
  EXPECT_EQ(m_pProbe->m_iDrops, 1);
}

TEST_F(FrameLoopTest, SlowPassOf200MsSkipsTheNextFiveTickDraws) {
  StartPlay();
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 2);
  EXPECT_EQ(m_state.dwNextSleep, 1u);

  g_uSlowTickMs = 200;
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 3);
  EXPECT_EQ(m_state.iDrawsToSkip, 5);
  EXPECT_EQ(m_state.dwNextSleep, 0u);

  for (int i = 0; i < 5; ++i) {
    uint32_t tick = g_iClientTick;
    Pass(33);
    ASSERT_EQ(g_iClientTick, tick + 1) << "every pass ticks";
  }
  EXPECT_EQ(FramesDrawn(), 3);
  EXPECT_EQ(m_state.iDrawsToSkip, 0);
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 4);
}

TEST_F(FrameLoopTest, PassOfOverASecondSkipsThirtyButTheSecondRuleStillDraws) {
  StartPlay();
  Pass(33);
  g_uSlowTickMs = 1080;
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 3);
  EXPECT_EQ(m_state.iDrawsToSkip, 30);

  // A second has passed since that draw: drawn anyway, the count kept.
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 4);
  EXPECT_EQ(m_state.iDrawsToSkip, 30);
  Pass(33);
  EXPECT_EQ(FramesDrawn(), 4);
  EXPECT_EQ(m_state.iDrawsToSkip, 29);
}

TEST_F(FrameLoopTest, CatchUpTicksGoUndrawn) {
  StartPlay(100);
  Pass(33);
  int draws = FramesDrawn();
  // The newest update is 50 server ticks ahead: every pass catches up.
  QueueTickUpdate(150);
  for (int i = 0; i < 3; ++i) {
    uint32_t tick = g_iClientTick;
    Pass(1);
    EXPECT_EQ(g_iClientTick, tick + 1);
  }
  EXPECT_EQ(FramesDrawn(), draws);
  EXPECT_EQ(m_state.iDrawsToSkip, 0);
}

TEST_F(FrameLoopTest, WithoutTicksTheWorldIsStillDrawnOnceASecond) {
  StartPlay(100);
  // At 47 ticks ahead of the server no tick runs.
  g_iClientTick = 3 * 100 + TICK_AHEAD_LIMIT;
  int draws = FramesDrawn();
  RunFor(timeGetTime() - START_TIME + 3000, 100);
  EXPECT_EQ(g_iClientTick, 347u);
  EXPECT_EQ(FramesDrawn() - draws, 3);
}

TEST_F(FrameLoopTest, TimersRunAtTheirPeriods) {
  struct Case {
    int nation, keyboardMoveFlag, hardwareCursor;
    int mouseHolds, applied;
  } cases[] = {
      {0, 0, 0, 0, 0},    // no mouse-hold move in edition 0
      {2, 1, 1, 10, 10},  // every 100 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edition " << c.nation);
    PlatSetFakeClock(START_TIME);
    g_iNationCode = c.nation;
    g_clientOptions.m_iKeyboardMove = c.keyboardMoveFlag;
    g_clientOptions.m_iHardwareCursor = c.hardwareCursor;
    g_iCursorAnimations = g_iCursorRowsSet = g_iCursorRowsApplied = 0;
    ResetFrameLoopState(m_state);
    // The steps' own marks: a walk without a player unit ends at its first
    // step, and a left button held since long ago becomes a hold at the
    // first hold step.
    ResetPlayControlState();
    g_FollowTable.bWalkToPos = 1;
    g_dwMouseButtons = MOUSE_BUTTON_LEFT;
    g_dwLButtonDownTime = START_TIME - 1000;
    RunFor(1000, 1);
    EXPECT_EQ(g_iCursorAnimations, 10);
    EXPECT_EQ(g_iCursorRowsSet, 10);
    EXPECT_EQ(g_iCursorRowsApplied, c.applied);
    EXPECT_EQ(g_FollowTable.bWalkToPos, 0);
    EXPECT_EQ(g_iHoldMoveState, c.mouseHolds > 0 ? HOLD_MOVE_HELD : HOLD_MOVE_IDLE);
    ResetPlayControlState();
  }
}

// The UI tick is counted through the window polls of its update.
TEST_F(FrameLoopTest, UiStepEvery33MsOnceTheServerTickStarted) {
  RunFor(500, 1);
  EXPECT_EQ(UiSteps(), 0);
  StartPlay();
  int first = UiSteps();
  EXPECT_EQ(first, 1);  // at once: its timer starts at 0
  uint32_t from = timeGetTime() - START_TIME;
  RunFor(from + 330, 1);
  EXPECT_EQ(UiSteps() - first, 10);
}

TEST_F(FrameLoopTest, PendingTransitionLeavesTheLoop) {
  Pass(33);
  g_iNextAction = 4;
  RunFrameLoop(m_state);  // returns instead of looping on
  g_iNextAction = 14;     // not a transition
  EXPECT_EQ(Pass(33), 1);
}

TEST_F(FrameLoopTest, QuitMessageEndsTheProcess) {
  // Posted in the child only: left in this process's queue, it would end
  // the next test's first pass, and the test process with it.
  EXPECT_EXIT(
      {
        PlatPostQuitMessage(0);
        RunFramePass(m_state);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(FrameLoopTest, LogoutNoticeHoldsTheMenuOnItsNotice) {
  Pass(33);
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 0);
  g_bLogoutNotice2 = 1;
  Pass(33);
  EXPECT_EQ(g_bcInGameMenu.GetMode(), IN_GAME_MENU_LOGOUT_NOTICE);
  // The same pass ran the menu's frame step, which opened the notice.
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
}

// The timed-notice messages switch the reminder: on, its line comes once the
// 30 minutes have passed; off, no more lines come.
TEST_F(FrameLoopTest, TimedNoticeMessagesSwitchTheReminder) {
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(1176, "notice");
  g_bInGame = 1;
  const auto send = [](uint16_t id) {
    uint8_t frame[4] = {0, 0, uint8_t(id), uint8_t(id >> 8)};
    DispatchServerPacket(nullptr, frame, 4);
  };
  send(MSG_TIMED_NOTICE_ON);
  ASSERT_EQ(g_bTimedNoticeMode.load(), 1);
  RunFor(1800000 - 1000, 1000);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  RunFor(1800000 + 1000, 1000);
  ASSERT_EQ(g_bcChatQueue.GetCount(), 1);
  EXPECT_STREQ(g_bcChatQueue.GetNewest()->szText, "notice");
  send(MSG_TIMED_NOTICE_OFF);
  EXPECT_EQ(g_bTimedNoticeMode.load(), 0);
  RunFor(3 * 1800000 + 1000, 60000);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 1);
}

// The server's forced logouts reach the frame loop through their messages,
// in a zone or not; the countdown only in a zone.
TEST_F(FrameLoopTest, ForcedLogoutMessagesHoldTheMenuOnItsNotice) {
  Pass(33);
  for (uint16_t id : {uint16_t(MSG_FORCED_LOGOUT_A), uint16_t(MSG_FORCED_LOGOUT_B)}) {
    uint8_t frame[4] = {0, 0, uint8_t(id), uint8_t(id >> 8)};
    DispatchServerPacket(nullptr, frame, 4);
  }
  EXPECT_EQ(g_bLogoutNotice1.load(), 1);
  EXPECT_EQ(g_bLogoutNotice2.load(), 1);
  Pass(33);
  EXPECT_EQ(g_bcInGameMenu.GetMode(), IN_GAME_MENU_LOGOUT_NOTICE);
}

TEST_F(FrameLoopTest, NoticeReminderAndGameTipsEvery30Minutes) {
  BCPlainPanel tip(71);
  g_bcUI.SetPanel(71, &tip);
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(1176, "notice");
  g_bcGameTipList.Init(10);
  g_bTimedNoticeMode = 1;
  // In the zone (past the loading screen's wait), with no tick to drain the
  // lines the timers add.
  g_bInGame = 1;
  RunFor(3600000, 60000);
  ASSERT_EQ(g_bcChatQueue.GetCount(), 2);
  const ChatLine* line = g_bcChatQueue.GetNewest();
  EXPECT_STREQ(line->szText, "notice");
  EXPECT_STREQ(line->szSender, "");
  EXPECT_EQ(line->dwColour, 0xFFF8E85Fu);
  EXPECT_EQ(line->iKind, 11);
  EXPECT_EQ(line->byFlag, 1);
  g_bcUI.SetPanel(71, nullptr);
  EXPECT_EQ(tip.m_iOpenWithCount, 2);
  EXPECT_EQ(tip.m_bVisible, 1);
  EXPECT_GE(tip.m_iOpenedWith, 0);
  EXPECT_LT(tip.m_iOpenedWith, 10);
}

// Edition 1 opens a tip a minute after the zone entry and a minute after
// the last one; the banner the loop opened rises, rests and sinks on the
// UI steps of the same loop, ten seconds from its opening.
TEST_F(FrameLoopTest, EditionOneOpensATipEveryMinuteAndTheBannerRisesRestsAndSinks) {
  for (const char* frame : {"menu_x0.tga", "menu_x1.tga", "menu_x2.tga"})
    WriteFile(std::string("img/inter/common/") + frame, WriteTga(12, 12, std::vector<uint32_t>(144, 0xFF808080u)));
  PanelDef def;
  def.x = 350;
  def.y = 588;
  def.iWidth = 455;
  def.iHeight = 80;
  BCGameTipPanel tip;
  ASSERT_EQ(tip.Init(&def, 0), 1);
  g_bcUI.SetPanel(GAME_TIP_PANEL_ID, &tip);
  g_bcGameTipList.Init(4);
  for (uint32_t id = 0; id < 4; ++id) g_bcGameTipList.Insert(id, "tip");
  g_iNationCode = 1;
  PlatSetFakeClock(START_TIME);
  ResetFrameLoopState(m_state);
  StartPlay();
  const int restY = g_iScreenHeight - 187;
  RunFor(59000, 33);
  // Passes of 1 ms: the tip opens in the first pass at or after the minute.
  uint32_t before = 0;
  while (!tip.m_bVisible && timeGetTime() - START_TIME < 61000) {
    before = m_state.dwPassStart;
    Pass(1);
  }
  ASSERT_EQ(tip.m_bVisible, 1);
  const uint32_t opened = tip.m_dwOpenTime;
  EXPECT_EQ(opened, m_state.dwPassStart);
  EXPECT_EQ(opened - START_TIME, 60000u) << "a minute from the zone entry";
  EXPECT_LT(before - START_TIME, 60000u);
  EXPECT_EQ(tip.m_iLeft, 350);
  EXPECT_EQ(tip.m_iTop + tip.m_iOffset, restY + 80) << "at its rising place";
  // Risen in ten steps of 8 pixels, then at rest.
  while (timeGetTime() - opened < 1000) Pass(33);
  EXPECT_EQ(tip.m_iOffset, 0);
  EXPECT_EQ(tip.m_iTop, restY);
  // At rest until the first UI step at or after the opening plus 10 s.
  while (timeGetTime() - opened < GAME_TIP_SHOW_MS - 40) Pass(33);
  EXPECT_EQ(tip.m_iOffset, 0);
  int sinkingAt = -1;
  while (sinkingAt < 0 && timeGetTime() - opened < GAME_TIP_SHOW_MS + 100) {
    Pass(1);
    if (tip.m_iOffset < 0) sinkingAt = int(m_state.dwPassStart - opened);
  }
  EXPECT_GE(sinkingAt, int(GAME_TIP_SHOW_MS));
  EXPECT_LT(sinkingAt, int(GAME_TIP_SHOW_MS + FRAME_UI_PERIOD));
  while (tip.m_bVisible && timeGetTime() - opened < 20000) Pass(33);
  EXPECT_EQ(tip.m_bVisible, 0) << "sunk out";
  // The next tip a minute after the last one, not after the sink.
  while (!tip.m_bVisible && timeGetTime() - opened < 61000) Pass(1);
  ASSERT_EQ(tip.m_bVisible, 1);
  EXPECT_EQ(tip.m_dwOpenTime - opened, 60000u);
  g_bcUI.SetPanel(GAME_TIP_PANEL_ID, nullptr);
  g_bcGameTipList.Release();
}

TEST_F(FrameLoopTest, PlayTimeWarningsOfEditionOne) {
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(1284, "warn");
  g_bcTextList.Insert(1285, "warn long");
  struct Case {
    int minutes;
    int lines;
    const char* text;
  } cases[] = {{450, 2, "warn"}, {600, 4, "warn long"}, {300, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    PlatSetFakeClock(START_TIME);
    g_bcSystemChatQueue.PrintSystemLines();  // empties it
    g_iNationCode = 1;
    g_iPlayTimeMode = 1;
    g_bPlayTimeLimited = 1;
    g_iPlayMinutes = c.minutes;
    ResetFrameLoopState(m_state);
    g_bInGame = 1;
    RunFor(60000, 1000);
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), c.lines);
    if (c.text) {
      EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, c.text);
    }
  }
}

TEST_F(FrameLoopTest, ClosingCountdownEndsTheProcessAfter30Seconds) {
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(890, "closing");
  // The quit notice's box.
  auto* box = new BCMessageMenu;
  g_bcUI.m_pMsgMenu[4] = box;
  g_iPlayTimeMode = 1;
  g_bClosingNotice = 1;
  RunFor(29000, 1000);
  EXPECT_EQ(g_bClosingCountdown, 1);
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_COUNTDOWN_30);
  EXPECT_EXIT(RunFor(32000, 1000), testing::ExitedWithCode(0), "");
}

TEST_F(FrameLoopTest, ZoneSoundFollowsZoneMapWeatherAndClock) {
  g_clientOptions.m_iEffectLevel = 0;
  struct Case {
    int zone, dungeon, stair, jIsland, rain, noWeather, clock;
    int sound;
  } cases[] = {
      {35, 1, 0, 0, 1, 0, 3000, 91056}, {1, 2, 0, 0, 1, 0, 0, 91016},    {1, 0, 1, 0, 0, 0, 0, 91016},
      {1, 0, 0, 1, 1, 0, 0, 91013},     {1, 0, 0, 1, 1, 1, 0, 91054},    {1, 0, 0, 0, 1, 1, 2399, 91014},
      {1, 0, 0, 0, 0, 0, 2400, 91015},  {1, 0, 0, 0, 0, 0, 5399, 91015}, {1, 0, 0, 0, 0, 0, 5400, 91014},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << " clock " << c.clock);
    g_iCurrentAmbientSound = -1;
    g_iCurrentZone = c.zone;
    g_iZoneDungeonKind = c.dungeon;
    g_bZoneIsChungaeStair = c.stair;
    g_bZoneIsJIsland = c.jIsland;
    g_bRain = c.rain;
    g_clientOptions.m_iNoWeather = c.noWeather;
    g_iWorldClock = c.clock;
    UpdateZoneSound();
    EXPECT_EQ(g_iCurrentAmbientSound, c.sound);
  }
  // Switched off: nothing chosen.
  for (int off : {0, 1}) {
    g_iCurrentAmbientSound = -1;
    g_clientOptions.m_iEffectLevel = off ? OPTION_LEVEL_OFF : 0;
    g_clientOptions.m_iNoZoneSound = off ? 0 : 1;
    UpdateZoneSound();
    EXPECT_EQ(g_iCurrentAmbientSound, -1);
  }
}

namespace {
class FrameLoopSendTest : public FrameLoopTest {
 protected:
  void SetUp() override {
    FrameLoopTest::SetUp();
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    FrameLoopTest::TearDown();
  }
  std::vector<int> IdsUntilQuiet() {
    std::vector<int> ids;
    for (SentPacket p = m_conn.Next(300); p.iMsgId >= 0; p = m_conn.Next(300)) ids.push_back(p.iMsgId);
    return ids;
  }
  GameConnCapture m_conn;
};
}  // namespace

TEST_F(FrameLoopSendTest, ZoneEntryInfoOnTheFirstUpdateOfEditionZero) {
  g_bCharacterNameSent = 0;
  m_unit.m_wLevel = 5;
  QueueTickUpdate(0x10);
  Pass(33);

  SentPacket ready = m_conn.Next();
  EXPECT_EQ(ready.iMsgId, 201);
  std::string body(37, '\0');
  body[1] = 0x10;  // the server tick the update brought
  body[5] = char(0xFF);
  body[6] = 0x03;  // command 1023
  body[9] = 0x04, body[10] = 0x03, body[11] = 0x02, body[12] = 0x01;
  EXPECT_EQ(ready.body, body);
  EXPECT_EQ(m_conn.Next().iMsgId, 351);
  SentPacket ban = m_conn.Next();
  EXPECT_EQ(ban.iMsgId, 545);
  EXPECT_EQ(ban.body, std::string("Hero") + std::string(13, '\0'));
  EXPECT_EQ(m_conn.Next().iMsgId, 490);
  SentPacket name = m_conn.Next();
  EXPECT_EQ(name.iMsgId, 423);
  EXPECT_EQ(name.body, std::string("Hero") + std::string(13, '\0'));
  EXPECT_EQ(g_bBeginnerGuildShown, 1);
  EXPECT_EQ(g_bMinibarMark, 1);

  // Called again in the zone: only what is not once-only.
  EXPECT_EQ(SendZoneEntryInfo(), 1);
  EXPECT_EQ(IdsUntilQuiet(), (std::vector<int>{201, 351}));
}

TEST_F(FrameLoopSendTest, KeepAliveEveryMinuteAndInstantMessagesEvery15) {
  // In the zone (past the loading screen's wait) for the half hour.
  g_bInGame = 1;
  // The first pass checks for instant messages at once.
  Pass(1);
  EXPECT_EQ(IdsUntilQuiet(), (std::vector<int>{490}));
  RunFor(1740000, 60000);  // passes one minute apart up to 29 minutes in
  std::vector<int> ids = IdsUntilQuiet();
  int keepAlives = 0, checks = 0;
  for (int id : ids) keepAlives += id == 353, checks += id == 490;
  EXPECT_EQ(keepAlives, 29);
  EXPECT_EQ(checks, 1);  // 15 minutes after the first
}

TEST_F(FrameLoopSendTest, AConnectionTheServerClosedEndsTheZoneForTheLoginScreen) {
  g_iLoginNoticeText = 0;
  StartPlay();
  IdsUntilQuiet();
  ASSERT_EQ(Pass(33), 1);
  // The server goes away; the worker's next receive sees it.
  m_conn.m_peer.CloseClient();
  EXPECT_EQ(g_bcMsgThread.Receive(), 0);
  EXPECT_EQ(Pass(33), 0);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_TO_LOGIN);
  EXPECT_EQ(g_iLoginNoticeText, LOGIN_NOTICE_NO_ANSWER);
  g_iLoginNoticeText = 0;
}

TEST_F(FrameLoopSendTest, AConnectionClosedByTheClientIsNoLoss) {
  // A server move closes the connection on purpose before it opens the next.
  g_iLoginNoticeText = 0;
  StartPlay();
  m_conn.Close();
  EXPECT_EQ(Pass(33), 1);
  EXPECT_EQ(GetNextAction(), 0);
  EXPECT_EQ(g_iLoginNoticeText, 0);
}
