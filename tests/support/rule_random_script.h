// A scripted sequence for the shared rules' draw source: while one is
// installed, RuleRandom answers its values in order (then its last value
// again) and counts the draws.
#pragma once

#include <vector>

class RuleRandomScript {
 public:
  explicit RuleRandomScript(std::vector<int> values);
  ~RuleRandomScript();
  RuleRandomScript(const RuleRandomScript&) = delete;
  RuleRandomScript& operator=(const RuleRandomScript&) = delete;

  int Draws() const;
};
