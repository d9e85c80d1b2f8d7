/*
 * Ends the process.
 */
#include "platform/system/process.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

ProcessExitHooks g_processExitHooks;

namespace {
std::atomic<int> s_bShutdownRun{0};
}  // namespace

void PlatExitProcess(int exitCode) {
  // The exchange lets one caller through, so a hook that itself calls PlatExitProcess does not run
  // again.
  if (s_bShutdownRun.exchange(1) == 0 && g_processExitHooks.pfnShutdown) g_processExitHooks.pfnShutdown();
  std::fflush(nullptr);
  std::exit(exitCode);
}
