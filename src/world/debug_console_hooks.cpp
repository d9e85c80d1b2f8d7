/*
 * Holds the one shared hook, null until a printer is installed.
 */
#include "world/debug_console_hooks.h"

DebugConsoleHooks g_debugConsoleHooks;
