// What the front end needs of the program above it, installed by start-up:
// the cursor row shown with the system cursor, the fixed render states, and
// the play session's forced-logout count-down. A null entry is skipped (a
// null count-down reads as not running).
#pragma once

#include <cstdint>

struct FrontEndHooks {
  int (*pfnApplyCursorRow)(int row) = nullptr;
  void (*pfnResetRenderStates)() = nullptr;
  // 1 with its start time while the count-down runs.
  int (*pfnGetLogoutCountdown)(uint32_t* start) = nullptr;
  // Confirmed options: a random in-game music track started, the zone's
  // ambient sound choice forgotten (the next zone-sound pass starts it
  // again), and the whole user interface laid out anew after a display
  // change.
  void (*pfnStartGameMusic)() = nullptr;
  void (*pfnForgetZoneSound)() = nullptr;
  void (*pfnApplyVideoMode)() = nullptr;
  // Takes one waiting window message, so that a wait outside the menu's
  // own loop keeps the window answering: 0 for a quit or close message
  // (the player is leaving), else 1.
  int (*pfnPumpWaitMessage)() = nullptr;
};
extern FrontEndHooks g_frontEndHooks;
