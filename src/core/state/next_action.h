// The pending application transition and the values that go with it. The
// unit command handlers, the in-game menu and the server-message dispatcher
// set g_iNextAction (the dispatcher from the connection's worker thread);
// the frame loop leaves when it is non-zero and the zone teardown reads it
// to choose the connection handling and the next loop.
#pragma once

#include <cstdint>

enum : int {
  NEXT_ACTION_NONE = 0,
  NEXT_ACTION_QUIT = 1,
  NEXT_ACTION_TO_CHAR_SELECT = 2,
  NEXT_ACTION_TO_SERVER_SELECT = 3,
  NEXT_ACTION_CHANGE_ZONE = 4,
  NEXT_ACTION_TO_LOGIN = 5,
  NEXT_ACTION_ENTER_BY_NAME = 6,
  NEXT_ACTION_REENTER = 7,
  NEXT_ACTION_REENTER2 = 8,
  NEXT_ACTION_ENTER_BY_NAME2 = 9,
  NEXT_ACTION_ENTER_AT = 10,
  NEXT_ACTION_SERVER_MOVE = 11,
  NEXT_ACTION_DISCONNECT = 12,
  NEXT_ACTION_ENTER_WITH_VALUE = 13,
};

// 23 characters and the zero byte.
inline constexpr int PENDING_ZONE_NAME_SIZE = 24;

extern int g_iNextZone;
extern char g_szPendingZoneName[PENDING_ZONE_NAME_SIZE];
// The four values of an enter-at-position request and the one value of an
// enter-with-value request.
extern int32_t g_iEnterAtA, g_iEnterAtB, g_iEnterAtC, g_iEnterAtD;
extern int32_t g_iEnterValue;
// The in-game menu's two continue flags, cleared at every zone load.
extern int g_bInGameMenuContinueA;
extern int g_bInGameMenuContinueB;

// g_iNextAction as the main thread reads and writes it while the worker may
// store into it.
int GetNextAction();
void SetNextAction(int action);
// Transitions that leave the zone for another zone on the same or a new
// connection (4, 6 to 13).
int IsZoneToZoneAction(int action);

// The setters of the unit command handlers: each only stores.
void RequestZoneChange(int zone);
// The name is cut to 23 characters so it always fits its field.
void RequestZoneEnterByName(int zone, const char* name);
void RequestZoneEnterByName2(int zone, const char* name);
void RequestZoneEnterAtPosition(int zone, int32_t a, int32_t b, int32_t c, int32_t d);
void RequestZoneEnterWithValue(int zone, int32_t value, int32_t ignored1, int32_t ignored2);
void RequestServerMove(int zone);
void SetInGameMenuFlagA(int zone);
void SetInGameMenuFlagB(int zone);
void SetInGameMenuFlagAOnly();
