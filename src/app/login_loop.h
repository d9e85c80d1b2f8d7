// The login loop: the front end's scenes and music, every window, then the
// front end (login, server selection, character selection) as a modal run
// of its own; once the player enters the world, the zone loop runs until a
// transition returns to the front end or the process ends. Main thread
// only.
#pragma once

inline constexpr const char* LOGIN_SCENE_MAP = "LOGIN";
inline constexpr const char* CHAR_SELECT_SCENE_MAP = "KNIGHT_LAND";

// The front end's three runs, as the login loop calls them; tests put
// fakes in their place.
struct FrontEndEntryHooks {
  int (*pfnRunLoginMenu)(int, int, char*, int*) = nullptr;
  int (*pfnRunServerSelectMenu)(int, int, char*, int*) = nullptr;
  int (*pfnRunCharSelectAgain)(int, int, char*, int*) = nullptr;
};
extern FrontEndEntryHooks g_frontEndEntryHooks;

// The login and zone loops until the process is to end. Answers the exit
// code (0: every end of the loops is a normal end).
int RunLoginLoop();
// One login-loop pass up to the zone loop. Answers 1 with the zone the
// front end chose, 0 when the process is to end (a quit taken by a message
// pump, or a front end that ended without entering the world).
int RunLoginPass(int* outZone);
// Stops the music and releases its stream.
void StopAndReleaseBgm();
