// The crash dump: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) the handler writes ".\<name>.dmp" in the current folder, a text
// with the signal, its code and fault address, and a backtrace of the
// crashing thread, then lets the signal end the process. Everything the
// handler does is safe inside a signal handler.
#pragma once

inline constexpr int CRASH_DUMP_NAME_LEN = 256;

using PreDumpHookFn = void (*)();
// Called before the dump is written; installation clears it.
extern PreDumpHookFn g_pfnPreDumpHook;

// Keeps a copy of the name (null: "Application"; a longer name is cut to
// CRASH_DUMP_NAME_LEN - 1 bytes), clears the pre-dump hook and installs the
// handler for the process.
void InstallCrashDumpHandler(const char* name);
// The dump file the handler writes ("./<name>.dmp").
const char* GetCrashDumpPath();
// Writes the dump for the signal; info is the signal's siginfo_t (may be
// null). Answers 1 when the dump was written, else 0.
int WriteCrashDump(int signalNumber, const void* info);
