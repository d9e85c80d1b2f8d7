/*
 * Drives play in one zone. RunFramePass takes one time stamp after its sleep and hands it to the
 * steps, which keep their timers in FrameLoopState or in the globals defined here. While
 * g_iServerTick is 0 the world step only applies updates and sends the zone-entry messages; after
 * that it runs ticks paced against the newest queued update. The first pass with a tick raises
 * g_bInGame in Draw, which ends the loading screen and the entry wait and lets keyboard and music
 * run. ResetFrameLoopState prepares all of this and belongs before the loop.
 */
#include "app/frame_loop.h"

#include "core/state/next_action.h"

#include <cstdlib>

#include "Share/unit/vo_unit.h"
#include "app/main_window.h"
#include "app/render_frame.h"
#include "app/status_requests.h"
#include "app/tick_pacer.h"
#include "app/zone_setup_steps.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "engine/sound/bgm.h"
#include "engine/sound/sound_mgr.h"
#include "frontend/front_end_menus.h"
#include "frontend/in_game_menu.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "net/world_update_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/system/process.h"
#include "platform/window/message_queue.h"
#include "rules/play_control_steps.h"
#include "ui/closing_countdown.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui_events.h"
#include "windows/inventory/minibar_mark.h"
#include "windows/social/beginner_guild_panel.h"
#include "windows/social/social_requests.h"

const char* const g_pszGameBgm[GAME_BGM_COUNT] = {
    ".\\music\\game\\game_bgm1.mp3", ".\\music\\game\\game_bgm2.mp3", ".\\music\\game\\game_bgm3.mp3",
    ".\\music\\game\\game_bgm4.mp3", ".\\music\\game\\game_bgm5.mp3",
};

int g_bInGame = 0;
int g_bClosingNotice = 0;
int g_bClosingCountdown = 0;
uint32_t g_dwLastImCheck = 0;
int g_bBeginnerGuildShown = 0;
int g_bCharacterNameSent = 0;
int g_bHealthNoticeShown = 0;
uint32_t g_dwLastPlayTimeTick = 0;
uint32_t g_dwLastPlayTimeWarning = 0;
int g_iCurrentAmbientSound = -1;
FrameLoopHooks g_frameLoopHooks;

namespace {
// The virtual key the input-method editor reports for keys it consumes.
constexpr WPARAM VK_IME_PROCESS_KEY = 0xE5;

constexpr uint32_t ZONE_READY_COMMAND = 1023;
constexpr int SOUND_ENTER_WORLD = 90001;
constexpr int TEXT_NOTICE_REMINDER = 1176;
constexpr uint32_t NOTICE_REMINDER_COLOUR = 0xFFF8E85F;
constexpr int NOTICE_REMINDER_KIND = 11;
constexpr int TEXT_PLAY_TIME_WARNING = 1284;
constexpr int TEXT_PLAY_TIME_WARNING_LONG = 1285;
constexpr int TEXT_PLAY_TIME_NOTICE = 1286;
constexpr int PLAY_TIME_WARNING_FROM = 300;  // minutes
constexpr int PLAY_TIME_WARNING_LONG_FROM = 600;
constexpr uint32_t PLAY_TIME_WARNING_PERIOD = 30000;
constexpr uint32_t PLAY_TIME_WARNING_LONG_PERIOD = 15000;

// Ambient sounds of the zone.
constexpr int SOUND_ZONE_35 = 91056;
constexpr int SOUND_DUNGEON = 91016;
constexpr int SOUND_RAIN = 91013;
constexpr int SOUND_J_ISLAND = 91054;
constexpr int SOUND_NIGHT = 91014;
constexpr int SOUND_DAY = 91015;
constexpr int WORLD_CLOCK_DAY_FROM = 2400;
constexpr int WORLD_CLOCK_DAY_UNTIL = 5400;

// Restarts the timer from now, not from the time it fell due, so a long pass gives one firing and
// no burst. The unsigned difference survives the wrap of the millisecond clock: now = 5 and timer
// = 0xFFFFFFFB differ by 10. Since a hit changes the timer, its place in a condition matters.
int Due(uint32_t now, uint32_t& timer, uint32_t period) {
  if (now - timer < period) return 0;
  timer = now;
  return 1;
}

// The unit is read without a test, so callers check it for null first.
void SendZoneReadyCommand(const BCVoUnit* unit) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = ZONE_READY_COMMAND;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

void OpenRandomGameTip() { OpenGameTipPanel(g_bcGameTipList.GetRandomId()); }

void DrainMessages() {
  PlatMsg msg;
  while (PlatPeekMessage(&msg, PM_REMOVE)) {
    // Tested before the dispatch, so a close request taken here ends the process without reaching
    // the window procedure.
    if (msg.message == WM_QUIT || msg.message == WM_CLOSE) PlatExitProcess(0);
    if ((g_iNationCode == 1 || g_iNationCode == 3) && msg.message == WM_KEYUP && msg.wParam == VK_IME_PROCESS_KEY)
      continue;
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
}

void CheckMusic(FrameLoopState& s, uint32_t now) {
  // With music off the timer stays untouched, so the first check after switching it on is usually
  // due at once.
  if (g_clientOptions.m_iMusicLevel == OPTION_LEVEL_OFF) return;
  if (!Due(now, s.dwMusicTimer, FRAME_MUSIC_PERIOD)) return;
  if (BgmIsFinished()) BgmStartTrack(PickGameTrack());
}

// World updates and ticks; answers 1 when a tick ran.
int AdvanceWorld(FrameLoopState& s, uint32_t now) {
  // Until an update sets the server tick, each pass applies at most one update and answers 0, so
  // Draw cannot enter the zone yet.
  if (g_iServerTick == 0) {
    if (g_bcWorldUpdateQueue.ProcessNext()) {
      g_bcInstMgr.RefreshChanged();
      SendZoneEntryInfo();
      // Three client ticks make one server tick: a first server tick of 100 starts the client at
      // 300.
      if (g_iServerTick != 0) g_iClientTick = 3 * g_iServerTick;
    }
    return 0;
  }

  // An update is applied once the client is at most 4 ticks short of it: server tick 100 waits
  // while the client is at 295 and passes at 296. Both ends of the queue are read before
  // ProcessNext may change it, so the pacer still gets the newest tick seen in this pass.
  uint32_t oldest = g_bcWorldUpdateQueue.GetOldestTick();
  uint32_t newest = g_bcWorldUpdateQueue.GetNewestTick();
  // Unsigned 32-bit like the ticks themselves; an oldest of 0 always passes.
  if (3u * oldest <= g_iClientTick + 4u && g_bcWorldUpdateQueue.ProcessNext()) {
    g_bcInstMgr.RefreshChanged();
    g_bcInstMgr.DropOutOfRange();
  }

  int r = TickPacer(newest);
  // Each catch-up tick adds one draw to skip, which Draw later counts down.
  if (r == TICK_CATCH_UP) ++s.iDrawsToSkip;
  if (r != TICK_NONE) {
    g_bcNetUIEventList.Drain();
    g_bcChatQueue.PrintChatLines();
    g_bcChatQueue.ShowBalloons();
    g_bcSystemChatQueue.PrintSystemLines();
    g_bcDelayedCallList.Run();
    if (g_iClientTick >= 10) UpdateZoneSound();
  }

  // The UI goes by time, not by ticks, so it also updates in passes without one. It still waits
  // for the first server tick, because the branch above returns earlier.
  if (now - s.dwUiTimer >= FRAME_UI_PERIOD) {
    const BCVoUnit* unit = g_bcMyUnit.GetUnit();
    if (unit && !IsFishing(unit)) StopUnitLoopSound();
    g_bcClientEventMgr.Dispatch();
    g_bcUI.Update();
    s.dwUiTimer = now;
  }
  return r != TICK_NONE;
}

void Draw(FrameLoopState& s, uint32_t now, uint32_t worldStart) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!s.bTickRan) {
    // Without a tick the world is redrawn only after a second has passed since the last draw, and
    // not before the zone is entered, so the loading screen is not painted over.
    if (now - s.dwLastDraw >= FRAME_DRAW_AT_LEAST_MS && unit && g_bInGame) {
      RenderFrame();
      s.dwLastDraw = now;
    }
    return;
  }

  if (unit) {
    // This test comes before the skip count, so a lagging client still draws about once a second.
    // Such a forced draw leaves the remaining skips as they are.
    if (now - s.dwLastDraw >= FRAME_DRAW_AT_LEAST_MS) {
      RenderFrame();
      s.dwLastDraw = now;
    } else if (s.iDrawsToSkip > 0) {
      --s.iDrawsToSkip;
    } else {
      RenderFrame();
      // The time covers the world step and the draw together. 180 ms give 180 / 36 = 5 skipped
      // draws; from 1080 ms on the limit of 30 holds.
      uint32_t taken = timeGetTime() - worldStart;
      uint32_t skip = taken / FRAME_SKIP_DIVISOR;
      s.iDrawsToSkip = skip > uint32_t(FRAME_MAX_SKIPPED_DRAWS) ? FRAME_MAX_SKIPPED_DRAWS : int(skip);
      s.dwLastDraw = now;
    }
  }

  // Reached in the first pass that ran a tick, even when there is no unit. The flag makes the
  // music and the entry sound start once per zone load.
  if (!g_bInGame) {
    g_bInGame = 1;
    if (g_clientOptions.m_iMusicLevel != OPTION_LEVEL_OFF) BgmStartTrack(PickGameTrack());
    if (unit) {
      int x = int(unit->m_vPos.x), z = int(unit->m_vPos.z);
      PlaySoundAt(FindSoundIndex(SOUND_ENTER_WORLD), x, z, x, z);
    }
  }
}

void RunCursorAndMovement(FrameLoopState& s, uint32_t now) {
  const FrameLoopHooks& svc = g_frameLoopHooks;
  if (Due(now, s.dwCursorTimer, FRAME_CURSOR_PERIOD)) {
    if (svc.pfnAnimateMouseCursor) svc.pfnAnimateMouseCursor();
    int row = GetCursorKind();
    if (svc.pfnSetCursorRow) svc.pfnSetCursorRow(row);
    if (g_clientOptions.m_iHardwareCursor && svc.pfnApplyCursorRow) svc.pfnApplyCursorRow(row);
  }
  // Due stands first, so in nation 0 the timer restarts too although no move follows.
  if (Due(now, s.dwMouseHoldTimer, FRAME_MOUSE_HOLD_PERIOD) && g_iNationCode != 0) UpdateMouseHoldMove();
  if (Due(now, s.dwWalkTimer, FRAME_WALK_PERIOD)) {
    AutoWalkStep();
    AutoWalkFollowStep();
  }
  uint32_t keyPeriod = g_clientOptions.m_iKeyboardMove ? FRAME_KEY_MOVE_SLOW_PERIOD : FRAME_KEY_MOVE_PERIOD;
  if (Due(now, s.dwKeyMoveTimer, keyPeriod)) UpdateKeyboardMove();
}

// The caller makes sure the player's unit exists. A unit above maxLevel leaves the timer alone,
// because the level is tested before Due.
void RunGameTip(FrameLoopState& s, uint32_t now, int maxLevel, uint32_t period) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit->GetLevel() <= maxLevel && Due(now, s.dwGameTipTimer, period)) OpenRandomGameTip();
}

void RunEditionTimers(FrameLoopState& s, uint32_t now) {
  const int nation = g_iNationCode;
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();

  if (nation == 0) {
    if (Due(now, s.dwKeepAliveTimer, FRAME_KEEP_ALIVE_PERIOD)) SendKeepAlive();
    // 0 means no check has succeeded since the zone load. The time is stored only when the request
    // answers non-zero, so a failed one is tried again in the next pass instead of 15 minutes
    // later.
    if (g_dwLastImCheck == 0 || now - g_dwLastImCheck >= FRAME_IM_CHECK_PERIOD) {
      if (RequestInstantMessages()) g_dwLastImCheck = now;
    }
    // The mode is tested before Due, so the timer is not restarted while the mode is off. If it
    // has been off for over 30 minutes, the first reminder comes at once.
    if (g_bTimedNoticeMode.load() && Due(now, s.dwNoticeTimer, FRAME_NOTICE_PERIOD))
      g_bcChatQueue.AddLine(g_bcTextList.GetText(TEXT_NOTICE_REMINDER), nullptr, NOTICE_REMINDER_COLOUR,
                            NOTICE_REMINDER_KIND, 1);
  } else if (nation == 1) {
    if (Due(now, s.dwKeepAliveTimer, FRAME_KEEP_ALIVE_PERIOD)) SendKeepAlive();
    if (Due(now, g_dwLastPlayTimeTick, FRAME_PLAY_TIME_TICK_PERIOD)) SendPlayTimeTick();
  }

  if (nation == 0 || nation == 2 || nation == 4) {
    if (unit) {
      RunGameTip(s, now, 100, 1800000);
      // g_bClosingCountdown lets this run once; without it each pass would store a new start and
      // the 30 seconds would never run out.
      if (g_iPlayTimeMode.load() > 0 && g_bClosingNotice && !g_bClosingCountdown) {
        g_bClosingCountdown = 1;
        s.dwClosingStart = now;
        g_dwClosingCountdownStart = now;  // the count-down box shows the seconds left
        g_bcUI.ShowClosingNotice();
      }
    }
    // Once started the countdown ends the process whatever the box does.
    if (g_bClosingCountdown && now - s.dwClosingStart >= FRAME_CLOSING_COUNTDOWN_MS) PlatExitProcess(0);
  } else if (nation == 1) {
    if (unit) {
      RunGameTip(s, now, 100, 60000);
      // From 301 minutes the short warning appears every 30 seconds; from 600 minutes the long one
      // replaces it every 15 seconds. Both share one timer, so the change of text causes no extra
      // line.
      if (g_iPlayTimeMode.load() == 1 && g_bPlayTimeLimited.load() && g_iPlayMinutes > PLAY_TIME_WARNING_FROM) {
        int longPlay = g_iPlayMinutes >= PLAY_TIME_WARNING_LONG_FROM;
        uint32_t period = longPlay ? PLAY_TIME_WARNING_LONG_PERIOD : PLAY_TIME_WARNING_PERIOD;
        if (Due(now, g_dwLastPlayTimeWarning, period))
          AddSystemChatMsgAlt(g_bcTextList.GetText(longPlay ? TEXT_PLAY_TIME_WARNING_LONG : TEXT_PLAY_TIME_WARNING));
      }
    }
  } else if (nation == 3) {
    if (unit) RunGameTip(s, now, 20, 180000);
  }
}
}  // namespace

const char* PickGameTrack() {
  // Elsewhere the remainder by 5 gives an index from 0 to 4. LoadLoadingScreen seeds the
  // generator.
  if (g_iNationCode == 4) return g_pszGameBgm[0];
  return g_pszGameBgm[std::rand() % GAME_BGM_COUNT];
}

// Starting the timers at now keeps the slow ones, such as the keep-alive, from firing in the first
// pass. g_bCharacterNameSent and g_bHealthNoticeShown are left alone on purpose of their scope:
// they cover a login and the process, not a zone.
void ResetFrameLoopState(FrameLoopState& s) {
  uint32_t now = timeGetTime();
  s = FrameLoopState{};
  s.dwCursorTimer = s.dwMouseHoldTimer = s.dwWalkTimer = s.dwKeyMoveTimer = now;
  s.dwMusicTimer = s.dwKeepAliveTimer = s.dwNoticeTimer = s.dwGameTipTimer = now;
  s.dwZoneEntryStart = now;
  g_dwLastPlayTimeTick = g_dwLastPlayTimeWarning = now;
  g_dwLastTickTime = 0;
  g_bTickUnbounded = 0;
  // Sends AdvanceWorld back to its entry branch until an update of the new zone sets the tick.
  g_iServerTick = 0;
  g_bInGame = 0;
  g_bLogoutNotice1.store(0);
  g_bLogoutNotice2.store(0);
  g_dwLastImCheck = 0;
  g_bBeginnerGuildShown = 0;
  g_iCurrentAmbientSound = -1;
}

int RunFramePass(FrameLoopState& s) {
  DrainMessages();

  // The length was chosen at the end of the previous pass. The time stamp is taken afterwards, so
  // the sleep does not count as work of this pass.
  Sleep(s.dwNextSleep);
  s.dwPassStart = timeGetTime();
  const uint32_t now = s.dwPassStart;

  // The connection's worker thread may set the transition too.
  const int nextAction = GetNextAction();
  // The code was read once into a local, so both comparisons see the same value even if the other
  // thread changes it in between.
  if (nextAction >= 1 && nextAction <= 13) return 0;
  // A game connection the server closed ends the zone: the player would
  // otherwise play on against nothing. The login screen opens saying the
  // server does not answer. A server move closes the connection itself
  // (it is then no longer created), so that never counts as lost.
  if (g_bcMsgThread.IsCreated() && !g_bcMsgThread.IsConnected()) {
    g_iLoginNoticeText = LOGIN_NOTICE_NO_ANSWER;
    SetNextAction(NEXT_ACTION_TO_LOGIN);
    return 0;
  }
  // A server that answers the enter request with silence (no update has
  // named the player's unit, or one has but no tick follows) would hold the
  // player on the loading screen for good; the window keeps answering
  // meanwhile (the messages above, the loading screen below).
  if (!g_bInGame && now - s.dwZoneEntryStart >= FRAME_ZONE_ENTRY_WAIT_MS) {
    g_iLoginNoticeText = LOGIN_NOTICE_NO_ANSWER;
    SetNextAction(NEXT_ACTION_TO_LOGIN);
    return 0;
  }

  if (g_bInGame) {
    PollKeyboard();
    CheckMusic(s, now);
  }

  // The mode test keeps ChangeMode from being repeated in each pass while the notice is already
  // up.
  if ((g_bLogoutNotice1.load() || g_bLogoutNotice2.load()) && g_bcInGameMenu.GetMode() != IN_GAME_MENU_LOGOUT_NOTICE)
    g_bcInGameMenu.ChangeMode(IN_GAME_MENU_LOGOUT_NOTICE);
  g_bcInGameMenu.RunModal();

  // Taken anew after the menu has run, so time spent in there is not mistaken for a slow world
  // step and does not cause skipped draws.
  uint32_t worldStart = timeGetTime();
  s.bTickRan = AdvanceWorld(s, now);
  Draw(s, now, worldStart);

  // Tested after Draw, so the pass that enters the zone no longer paints the loading screen over
  // the world.
  if (!g_bInGame && g_frameLoopHooks.pfnDrawLoadingScreen) g_frameLoopHooks.pfnDrawLoadingScreen();

  RunCursorAndMovement(s, now);
  RunEditionTimers(s, now);

  // A pass of under 16 ms sleeps 1 ms before the next; a longer one passes 0, which gives up the
  // time slice at most.
  s.dwNextSleep = timeGetTime() - s.dwPassStart < FRAME_SHORT_PASS_MS ? 1 : 0;
  return 1;
}

void RunFrameLoop(FrameLoopState& s) {
  while (RunFramePass(s)) {
  }
}

// Runs after each update applied while the server tick is 0, so it can run several times in one
// zone load. A null unit leaves the steps that need it to a later call, and the flags hold back
// those meant to happen once.
int SendZoneEntryInfo() {
  BCVoUnit* unit = g_bcMyUnit.GetAsUnit();
  const uint32_t now = timeGetTime();
  const int nation = g_iNationCode;

  if (nation == 0) {
    if (unit) {
      SendZoneReadyCommand(unit);
      SendOptionBytes();
      if (!g_bChatBanListRequested) {
        RequestChatBanList(unit->GetNickName());
        g_bChatBanListRequested = 1;
      }
      g_dwLastPlayTimeTick = now;
    }
  } else if (nation == 1) {
    if (unit) {
      SendZoneReadyCommand(unit);
      SendPlayTimeTick();
      g_dwLastPlayTimeTick = now;
    }
    if (!g_bHealthNoticeShown) {
      g_bHealthNoticeShown = 1;
      g_bcUI.ShowHealthNotice();
    }
  } else if (unit) {
    SendZoneReadyCommand(unit);
  }

  // Shares its time with RunEditionTimers: a success here starts the 15-minute wait there, while a
  // failure leaves 0 and nation 0 asks again in its timers.
  if (g_dwLastImCheck == 0 && RequestInstantMessages()) g_dwLastImCheck = now;

  // Only nation 4 has a second panel, for levels 11 to 20. Nation 0 opens none: up to level 10 it
  // just sets the flag, and up to level 30 it marks the minibar, as nation 1 does. Where no branch
  // sets the flag, the next call tests again.
  if (!g_bBeginnerGuildShown && unit) {
    const int level = unit->GetLevel();
    if (nation == 4) {
      if (level <= 10) {
        OpenBeginnerGuildPanelMode0(0, 0, 0);
        g_bBeginnerGuildShown = 1;
      } else if (level <= 20) {
        OpenBeginnerGuildPanelMode1(0, 0, 0);
        g_bBeginnerGuildShown = 1;
      }
    } else if (nation == 3) {
      if (level <= 10) {
        OpenBeginnerGuildPanelMode0(0, 0, 0);
        g_bBeginnerGuildShown = 1;
      }
    } else if (nation == 0) {
      if (level <= 10) g_bBeginnerGuildShown = 1;
      if (level <= 30) SetMinibarMark(1);
    } else if (nation == 1) {
      if (level <= 30) SetMinibarMark(1);
    }
  }

  if (!g_bCharacterNameSent) {
    SendCharacterName();
    g_bCharacterNameSent = 1;
  }
  return 1;
}

void UpdateZoneSound() {
  if (g_clientOptions.m_iEffectLevel == OPTION_LEVEL_OFF || g_clientOptions.m_iNoZoneSound == 1) return;
  const FrameLoopHooks& svc = g_frameLoopHooks;
  int sound;
  // The order is the priority: zone 35 wins over the dungeon sound, and a dungeon over rain, so
  // rain is not heard there.
  if (g_iCurrentZone == 35) {
    sound = SOUND_ZONE_35;
  } else if (g_iZoneDungeonKind != 0 || g_bZoneIsChungaeStair) {
    sound = SOUND_DUNGEON;
  } else if (svc.pfnIsRainFalling && svc.pfnIsRainFalling() && g_clientOptions.m_iNoWeather == 0) {
    sound = SOUND_RAIN;
  } else if (g_bZoneIsJIsland) {
    sound = SOUND_J_ISLAND;
  } else {
    int clock = svc.pfnGetWorldClock ? svc.pfnGetWorldClock() : 0;
    // The range is half open: 2400 plays the day sound and 5400 the night one. Without a clock
    // hook the clock reads 0, which is night.
    sound = (clock >= WORLD_CLOCK_DAY_FROM && clock < WORLD_CLOCK_DAY_UNTIL) ? SOUND_DAY : SOUND_NIGHT;
  }
  // This is reached in passes with a tick, so without the comparison the loop would start over
  // each time.
  if (sound == g_iCurrentAmbientSound) return;
  PlayAmbientSound(FindSoundIndex(sound));
  g_iCurrentAmbientSound = sound;
}

int PlayTimeWarningApplies() {
  return g_iPlayTimeMode.load() == 1 && g_bPlayTimeLimited.load() && g_iPlayMinutes >= PLAY_TIME_WARNING_FROM ? 1 : 0;
}

int ShowPlayTimeWarning() {
  if (PlayTimeWarningApplies()) AddSystemChatMsgAlt(g_bcTextList.GetText(TEXT_PLAY_TIME_NOTICE));
  return 0;
}
