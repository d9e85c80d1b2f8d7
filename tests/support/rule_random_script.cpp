/*
 * Plays back scripted draws from file-wide state that the constructor replaces and the destructor
 * clears, so scripts cannot be nested.
 */
#include "support/rule_random_script.h"

#include <cstddef>

#include "Share/rule_random.h"

namespace {
std::vector<int> s_values;
size_t s_next = 0;
int s_draws = 0;

int Scripted() {
  ++s_draws;
  if (s_values.empty()) return 0;
  // The index stops at the size, so {4, 7} answers 4, 7, 7 and so on.
  const int v = s_values[s_next < s_values.size() ? s_next : s_values.size() - 1];
  if (s_next < s_values.size()) ++s_next;
  return v;
}
}  // namespace

RuleRandomScript::RuleRandomScript(std::vector<int> values) {
  s_values = std::move(values);
  s_next = 0;
  s_draws = 0;
  g_ruleRandomHooks.pfnDraw = Scripted;
}

RuleRandomScript::~RuleRandomScript() {
  g_ruleRandomHooks.pfnDraw = nullptr;
  s_values.clear();
}

int RuleRandomScript::Draws() const { return s_draws; }
