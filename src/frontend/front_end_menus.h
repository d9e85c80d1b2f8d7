// The front end's three runs for the login loop: login, server selection,
// and character selection again after a zone. Each fills the chosen
// character's name (at most 16 characters and the terminator) and its
// value A (the zone) and answers 1 when the player enters the world; it
// answers 0, with the game connection closed, when the front end ends
// without that (the process is then to end).
#pragma once

inline constexpr int FRONT_END_NAME_SIZE = 17;  // 16 characters and the zero

// The class of the chosen character, for the window skins and the minimap.
extern int g_iChosenCharClass;

// A text the login screen shows when it next opens (0: none), for a run
// that comes back to it because the game connection was lost; the login
// screen clears it.
inline constexpr int LOGIN_NOTICE_NO_ANSWER = 96;
extern int g_iLoginNoticeText;

int RunLoginMenu(int unused1, int unused2, char* outName, int* outZone);
int RunServerSelectMenu(int unused1, int unused2, char* outName, int* outZone);
// Asks for the character list again and starts at character selection;
// without a list it opens the login screen instead.
int RunCharSelectAgain(int unused1, int unused2, char* outName, int* outZone);
// The hand-back once a character was chosen: the name, value A and class of
// the used slot whose number is the menu's selected slot; 0 when none is.
int HandBackSelectedChar(char* outName, int* outZone);
