// The frame loop, the inner loop of the zone loop: each pass drains the
// window messages, sleeps briefly, leaves when a transition is pending,
// applies the server's world updates, advances the simulation by client
// ticks paced against the server tick, updates the UI, draws the world
// (skipping draws while the client lags) and runs the fixed-period timers.
// Main thread only.
#pragma once

#include <cstdint>

#include "core/state/zone_orders.h"
#include "uimgr/messages/event_tables.h"

inline constexpr int GAME_BGM_COUNT = 5;
// The background tracks of play.
extern const char* const g_pszGameBgm[GAME_BGM_COUNT];

// 0 during a zone load; 1 from the first simulation tick of the zone.
extern int g_bInGame;
// Server-side switches the edition timers read: the closing notice and its
// countdown (the notice reminder's switch is g_bTimedNoticeMode).
extern int g_bClosingNotice;
extern int g_bClosingCountdown;
// Time of the last instant-message check since the zone load (0: none).
extern uint32_t g_dwLastImCheck;
// Set once the beginner-guild window was dealt with in this zone.
extern int g_bBeginnerGuildShown;
// Set once the character's name went to the server in this login.
extern int g_bCharacterNameSent;
// Set once the health notice was shown in this process.
extern int g_bHealthNoticeShown;
// Times of the last play-time tick and play-time warning.
extern uint32_t g_dwLastPlayTimeTick;
extern uint32_t g_dwLastPlayTimeWarning;
// The sound id of the zone's ambient loop; -1 after every zone load.
extern int g_iCurrentAmbientSound;

// What the loop needs of services that start-up connects: the cursor
// animation and rows, the loading screen, the world clock and the rain. A
// null entry is skipped (a null clock reads 0, null rain reads none).
struct FrameLoopHooks {
  void (*pfnAnimateMouseCursor)() = nullptr;
  int (*pfnSetCursorRow)(int row) = nullptr;
  int (*pfnApplyCursorRow)(int row) = nullptr;
  void (*pfnDrawLoadingScreen)() = nullptr;
  int (*pfnGetWorldClock)() = nullptr;
  int (*pfnIsRainFalling)() = nullptr;
};
extern FrameLoopHooks g_frameLoopHooks;

// Timer periods (ms).
inline constexpr uint32_t FRAME_SHORT_PASS_MS = 16;
inline constexpr uint32_t FRAME_UI_PERIOD = 33;
inline constexpr uint32_t FRAME_CURSOR_PERIOD = 100;
inline constexpr uint32_t FRAME_MOUSE_HOLD_PERIOD = 100;
inline constexpr uint32_t FRAME_WALK_PERIOD = 500;
inline constexpr uint32_t FRAME_KEY_MOVE_PERIOD = 23;
inline constexpr uint32_t FRAME_KEY_MOVE_SLOW_PERIOD = 100;
inline constexpr uint32_t FRAME_MUSIC_PERIOD = 1000;
inline constexpr uint32_t FRAME_DRAW_AT_LEAST_MS = 1000;
// How long the loading screen waits for the zone's first world update
// before the server counts as lost.
inline constexpr uint32_t FRAME_ZONE_ENTRY_WAIT_MS = 60000;
inline constexpr uint32_t FRAME_KEEP_ALIVE_PERIOD = 60000;
inline constexpr uint32_t FRAME_IM_CHECK_PERIOD = 900000;
inline constexpr uint32_t FRAME_NOTICE_PERIOD = 1800000;
inline constexpr uint32_t FRAME_PLAY_TIME_TICK_PERIOD = 60000;
inline constexpr uint32_t FRAME_CLOSING_COUNTDOWN_MS = 30000;
// A slow pass skips its milliseconds / 36 tick draws, at most 30.
inline constexpr uint32_t FRAME_SKIP_DIVISOR = 36;
inline constexpr int FRAME_MAX_SKIPPED_DRAWS = 30;

// The loop's own state; the zone load resets it.
struct FrameLoopState {
  uint32_t dwNextSleep = 16;  // 16 on the first pass after a zone load
  uint32_t dwPassStart = 0;   // taken after the sleep
  uint32_t dwLastDraw = 0;
  int iDrawsToSkip = 0;
  int bTickRan = 0;        // a tick ran in the last pass
  uint32_t dwUiTimer = 0;  // 0, so the first pass with a server tick runs it
  uint32_t dwCursorTimer = 0;
  uint32_t dwMouseHoldTimer = 0;
  uint32_t dwWalkTimer = 0;
  uint32_t dwKeyMoveTimer = 0;
  uint32_t dwMusicTimer = 0;
  uint32_t dwKeepAliveTimer = 0;
  uint32_t dwNoticeTimer = 0;
  uint32_t dwGameTipTimer = 0;
  uint32_t dwClosingStart = 0;
  uint32_t dwZoneEntryStart = 0;  // the frame loop's start, for FRAME_ZONE_ENTRY_WAIT_MS
};

// The frame loop's part of the zone load: timers from now (the UI timer
// from 0), draw and tick state cleared, not in game, the per-zone flags
// of the zone entry cleared, no ambient sound.
void ResetFrameLoopState(FrameLoopState& state);

// One pass. Answers 0 when a transition is pending (the loop is left), else
// 1. A quit or close message, or the end of the closing countdown, ends
// the process.
int RunFramePass(FrameLoopState& state);
// Passes until one answers 0.
void RunFrameLoop(FrameLoopState& state);

// The zone-entry step run while the server tick has not started: the
// zone-ready command, option bytes, chat-ban list, instant messages, the
// beginner hints and, once per login, the character's name. 1.
int SendZoneEntryInfo();
// Chooses and starts the zone's looping ambient sound.
void UpdateZoneSound();
// A random in-game music track (the first in nation 4).
const char* PickGameTrack();
// The play-time notice of edition 1 from 300 played minutes. 0.
int ShowPlayTimeWarning();
// 1 while that notice applies (the NPC quest start refuses then).
int PlayTimeWarningApplies();
