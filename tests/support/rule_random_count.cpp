/*
 * Installs a counting hook over std::rand; the count is file-wide, restarts with each construction
 * and outlives the object.
 */
#include "support/rule_random_count.h"

#include <cstdlib>

#include "Share/rule_random.h"

namespace {
long s_draws = 0;

int Counted() {
  ++s_draws;
  return std::rand();
}
}  // namespace

RuleRandomCount::RuleRandomCount(unsigned seed) {
  std::srand(seed);
  s_draws = 0;
  g_ruleRandomHooks.pfnDraw = Counted;
}

RuleRandomCount::~RuleRandomCount() { g_ruleRandomHooks.pfnDraw = nullptr; }

long RuleRandomCount::Draws() const { return s_draws; }
