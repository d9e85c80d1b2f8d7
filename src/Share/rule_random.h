// The one draw source of the shared rules (bag picks, option rolls, reward
// tables): the C library's rand, taken to 0 .. 32767 as the server's rules
// expect, seeded once at start-up by the loading screen.
//
// A test replaces the draws with a scripted sequence by installing
// g_ruleRandomHooks (tests/support/rule_random_script.h); the rules never
// call rand themselves. Main thread only, like the rules.
#pragma once

inline constexpr int RULE_RANDOM_MAX = 32767;

struct RuleRandomHooks {
  // The next draw, 0 .. 32767; null: rand.
  int (*pfnDraw)() = nullptr;
};
extern RuleRandomHooks g_ruleRandomHooks;

// One draw, 0 .. 32767.
int RuleRandom();
