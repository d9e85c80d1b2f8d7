// The front end's modal runs: login, server selection and character
// selection. Each fills the chosen character's name and zone and answers 1
// when the player enters the world, or answers 0 (the game connection then
// closed) when the front end ends without that.
//
// PLACEHOLDER until the front end lands: no screen is shown. Each run pumps
// window messages and presents empty frames until the window is closed
// (answer 0) or a choice was made through FrontEndChooseCharacter, which
// stands for the player's choice until the screens exist.
#pragma once

inline constexpr int FRONT_END_NAME_SIZE = 17;  // 16 characters and the zero

enum FrontEndEntry {
  FRONT_END_NONE = 0,
  FRONT_END_LOGIN = 1,
  FRONT_END_SERVER_SELECT = 2,
  FRONT_END_CHAR_SELECT_AGAIN = 3,
};

int RunLoginMenu(int unused1, int unused2, char* outName, int* outZone);
int RunServerSelectMenu(int unused1, int unused2, char* outName, int* outZone);
// After a zone: asks for the character list again and starts at character
// selection.
int RunCharSelectAgain(int unused1, int unused2, char* outName, int* outZone);

// The choice the next run answers with (used once).
void FrontEndChooseCharacter(const char* name, int zone);
// Which run ran last.
FrontEndEntry GetLastFrontEndEntry();
