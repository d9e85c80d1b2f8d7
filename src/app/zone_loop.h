// The zone loop: for each zone entered, load the zone in its order, reset
// the ticks and timers, send the enter request that g_iNextAction asks for,
// run the frame loop, and tear the zone down again; the teardown chooses
// the connection handling (keep, close, or move to another server) and
// whether the next pass loads a zone, returns to the front end or ends the
// process. Main thread only.
#pragma once

#include <cstdint>

struct FrameLoopState;

// What follows a zone's teardown.
enum ZoneLoopNext {
  ZONE_NEXT_EXIT = 0,   // end the process with exit code 0
  ZONE_NEXT_LOGIN = 1,  // a login-loop pass
  ZONE_NEXT_ZONE = 2,   // another zone-loop pass
};

inline constexpr uint32_t SERVER_MOVE_WAIT_MS = 30000;
// How long the server move sleeps between looks at the login answer.
inline constexpr uint32_t SERVER_MOVE_POLL_MS = 10;
// The pause after closing the game connection.
inline constexpr uint32_t CONN_CLOSE_SETTLE_MS = 20;
inline constexpr int DEFAULT_GAME_SERVER_ADDRESS_SIZE = 64;

// The game server of a server move when the command line named none.
extern char g_szDefaultGameServerAddress[DEFAULT_GAME_SERVER_ADDRESS_SIZE];
// When WinMain began, for the total loading time trace.
extern uint32_t g_dwWinMainStartTime;

// The frame loop the zone loop runs (RunFrameLoop unless replaced), and the
// loading screen without its bar that the teardown draws (null: none).
extern void (*g_pfnRunFrameLoop)(FrameLoopState& state);
extern void (*g_pfnDrawLoadingScreenNoBar)();

// Shows or hides the mouse cursor through the device or the system, as the
// option record's hardware-cursor flag says.
void ShowGameCursor(int show);

// The zone's map facts: the dungeon kind and the two maps with a sound of
// their own (case-insensitive).
void DeriveZoneFacts(const char* mapName);

// The zone load up to the frame loop; frontEndZone is the zone the front end
// chose, used when the world is entered from the front end.
void LoadZone(int frontEndZone, FrameLoopState& state);
// The enter request g_iNextAction asks for (message 12 for every value
// without one of its own).
void SendEnterRequest(int action);
// The teardown after the frame loop was left.
ZoneLoopNext RunZoneTeardown();
// Closes the game connection, logs in on the move server and waits at most
// 30 s for its answer. 1 on success; on time-out g_iNextAction becomes 3
// (server select) and 0 is answered.
int RunServerMove();
// Load, frame loop, teardown.
ZoneLoopNext RunZonePass(int frontEndZone);
