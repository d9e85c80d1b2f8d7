// Real draws for the shared rules' draw source, counted: while one is
// installed, RuleRandom answers the C library's rand from the given seed
// and counts the draws, so a property test can run a rule over a known
// number of real draws.
#pragma once

class RuleRandomCount {
 public:
  explicit RuleRandomCount(unsigned seed);
  ~RuleRandomCount();
  RuleRandomCount(const RuleRandomCount&) = delete;
  RuleRandomCount& operator=(const RuleRandomCount&) = delete;

  long Draws() const;
};
