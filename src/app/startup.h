// The start-up sequence: edition, text table, command line, crash handler,
// option file and resolution, window, device, then the loading steps behind
// the loading screen with a message pump after each, and the login loop.
#pragma once

#include "Share/unit_server_blocks/player_block_values.h"
#include "frontend/second_pw_status.h"
#include "windows/social/word_filters.h"

extern const char* g_pszWindowTitle;
extern void* g_hInstance;

// Exit codes of the process. Every failure ends with a non-zero code so a
// launcher can tell it from a player's quit.
enum : int {
  EXIT_CODE_OK = 0,
  EXIT_CODE_TEXT_TABLE = 2,
  EXIT_CODE_COMMAND_LINE = 3,
  EXIT_CODE_GRAPHICS_API = 4,
  EXIT_CODE_WINDOW = 5,
  EXIT_CODE_DEVICE = 6,
  // The tenth refused second password (the front end ends the process).
  EXIT_CODE_SECOND_PW_LOCKOUT = SECOND_PW_LOCKOUT_EXIT_CODE,
  // A world update of another protocol version than the edition's.
  EXIT_CODE_PROTOCOL_VERSION = PLAYER_BLOCK_VERSION_EXIT_CODE,
  // The Quarv edition without its invalid-nickname word file.
  EXIT_CODE_WORD_FILTER = WORD_FILTER_EXIT_CODE,
};

// Picks the back-buffer size from the option record and the adapter: the
// stored size when both are set, else 1024 by 768 or the desktop mode (not in
// edition 3); a size the adapter does not list is replaced by the desktop
// mode. A size taken from the desktop or replaced is stored in the record
// and saved. Answers 1 when the option file was written.
int SettleResolution(int* outWidth, int* outHeight);

// The whole start-up and the loops after it. Answers the process exit code.
int WinMain(int argc, const char* const* argv);

// The loading steps; a quit taken by a pump between them answers 0 at once.
int RunLoadingSteps();
