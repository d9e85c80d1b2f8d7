#include "Share/random_digits.h"

#include "Share/rule_random.h"

namespace {
// n decimal digits, units first.
int Digits(int n) {
  int value = 0;
  int place = 1;
  for (int i = 0; i < n; ++i) {
    value += (RuleRandom() % 10) * place;
    place *= 10;
  }
  return value;
}
}  // namespace

int RandomDigits2() { return Digits(2); }
int RandomDigits3() { return Digits(3); }
int RandomDigits4() { return Digits(4); }
int RandomDigits5() { return Digits(5); }
int RandomDigits6() { return Digits(6); }
int RandomDigits9() { return Digits(9); }

int RandomDigits5Plus() {
  const int low = Digits(5);
  return low + (RuleRandom() % 5) * 10000;
}

double RandomFractionD() {
  const int a = RuleRandom();
  const int b = RuleRandom();
  return (b % 1000) * 0.001 + (a % 1001) * 0.000001;
}

float RandomFraction() {
  // Summed in double and rounded once: the float sum of the two parts can
  // land a step above 1.0 at the extreme draws.
  const float value = float(RandomFractionD());
  return value > 1.0f ? 1.0f : value;
}
