// Ending the process. Every end of the client goes through here, the return
// from main included: the shutdown the program installs at start-up runs
// first (it stops and joins every thread the client started, so none is left
// touching a process-wide object while the exit destroys them), then
// standard output is flushed and the process-wide objects are destroyed in
// reverse order of construction before the exit code is returned to the
// system.
#pragma once

struct ProcessExitHooks {
  // Runs once, on the first call of PlatExitProcess; null runs nothing.
  void (*pfnShutdown)() = nullptr;
};
extern ProcessExitHooks g_processExitHooks;

[[noreturn]] void PlatExitProcess(int exitCode);
