// Opening a web address or file with the desktop's handler (the shell's
// "open" verb). The address is passed as one argument to xdg-open, started
// without a shell, so nothing in it is ever read as a command.
#pragma once

// 1 when the handler was started.
int PlatShellOpen(const char* target);
