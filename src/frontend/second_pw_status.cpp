/*
 * Holds the second-password record shared by the main thread and the connection's worker.
 */
#include "frontend/second_pw_status.h"

#include "platform/system/process.h"

std::atomic<int32_t> g_iSecondPwState{SECOND_PW_STATE_RESET};
std::atomic<int32_t> g_iSecondPwFailures{0};
int g_bAskSecondPassword = 1;

void ResetSecondPwStatus() {
  g_iSecondPwState.store(SECOND_PW_STATE_RESET);
  g_bAskSecondPassword = 1;
  g_iSecondPwFailures.store(0);
}

// fetch_add answers the old count; adding 1 gives each caller its own number even when two threads
// count at once.
int CountSecondPwFailure() { return g_iSecondPwFailures.fetch_add(1) + 1; }

void EndOnSecondPwLockout() { PlatExitProcess(SECOND_PW_LOCKOUT_EXIT_CODE); }
