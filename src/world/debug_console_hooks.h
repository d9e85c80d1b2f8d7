// Where world code prints its debug-console lines. The debug console lives
// with the developer tools, above the game; a tool that opens it installs
// the printer at start-up. The client installs nothing, so the lines go
// nowhere, as they do with the console closed.
#pragma once

struct DebugConsoleHooks {
  void (*pfnPrint)(const char* line) = nullptr;
};
extern DebugConsoleHooks g_debugConsoleHooks;

inline void PrintDebugConsoleLine(const char* line) {
  if (g_debugConsoleHooks.pfnPrint) g_debugConsoleHooks.pfnPrint(line);
}
