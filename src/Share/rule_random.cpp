#include "Share/rule_random.h"

#include <cstdlib>

RuleRandomHooks g_ruleRandomHooks;

int RuleRandom() {
  if (g_ruleRandomHooks.pfnDraw != nullptr) return g_ruleRandomHooks.pfnDraw() & RULE_RANDOM_MAX;
  // glibc's rand reaches 2^31 - 1; the rules count on 15 bits.
  return std::rand() & RULE_RANDOM_MAX;
}
