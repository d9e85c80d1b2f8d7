// SecondPwStatus: the second-password record of the account, three
// process-wide values. The list answer sets the state from its flag byte;
// the dialogs' answers move it to 4 and count the refusals. The failure
// count is also counted by the connection's worker for answer 470 (it queues
// the lockout itself), so the state and the count are atomic.
#pragma once

#include <atomic>
#include <cstdint>

enum SecondPwState : int32_t {
  SECOND_PW_STATE_RESET = 0,
  SECOND_PW_STATE_NONE = 1,      // the account has no second password yet
  SECOND_PW_STATE_HAS_ONE = 2,   // the account has one: ask for it
  SECOND_PW_STATE_LISTING = 3,   // the character list was requested
  SECOND_PW_STATE_ACCEPTED = 4,  // registered, accepted, changed or reset
};

// Rejected check, change and reset answers that end the process.
inline constexpr int SECOND_PW_FAILURE_LIMIT = 10;
// The exit code of that end: a lockout is a failure, not a player's quit.
inline constexpr int SECOND_PW_LOCKOUT_EXIT_CODE = 8;

extern std::atomic<int32_t> g_iSecondPwState;
// 1 when character selection is to ask for the second password; 0 when the
// player comes back from a zone.
extern int g_bAskSecondPassword;
// Rejected answers since the last reset.
extern std::atomic<int32_t> g_iSecondPwFailures;

// State 0, ask flag 1, failure count 0.
void ResetSecondPwStatus();
// Counts one rejected answer; answers the new count.
int CountSecondPwFailure();
// Ends the process after the tenth rejected answer.
[[noreturn]] void EndOnSecondPwLockout();
