// A counting fake behind g_placeholderHooks: how often each placeholder
// operation was called, and the value of its last call.
#pragma once

// Installs the counter with every count at zero.
void InstallPlaceholderCallCounter();
// Calls of the operation since the counter was installed.
int PlaceholderCalls(const char* operation);
// The value of the operation's last call, or -1 before its first.
int LastPlaceholderValue(const char* operation);
