/*
 * Adds a random part v to a base picked by a chain of continue draws. Every public roller passes
 * its own kLadders row to Roll, which draws in a fixed order: table entry, dropped fraction, then
 * the rungs. Taking out or moving one of these shifts every later draw of a seeded or scripted
 * sequence.
 */
#include "Share/rare_option_rollers.h"

#include "Share/random_digits.h"
#include "Share/random_opt_tbl.h"
#include "Share/rule_random.h"

namespace {
struct RollerLadder {
  bool bTable100;
  int iContinueMod;  // a draw of 0 modulo this goes a rung further
  int iBaseCount;
  // Rows with fewer than ten bases leave zeros at the end; iBaseCount keeps Roll from reading
  // them.
  int aiBases[10];
};

constexpr RollerLadder kLadders[12] = {
    {false, 10, 10, {1, 5, 10, 15, 20, 25, 30, 35, 40, 45}},  // A
    {true, 10, 10, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90}},  // B
    {false, 10, 8, {10, 15, 20, 25, 30, 35, 40, 45}},         // C
    {true, 10, 9, {10, 20, 30, 40, 50, 60, 70, 80, 90}},      // D
    {false, 10, 6, {20, 25, 30, 35, 40, 45}},                 // E
    {true, 10, 8, {20, 30, 40, 50, 60, 70, 80, 90}},          // F
    {false, 10, 4, {30, 35, 40, 45}},                         // G
    {true, 10, 7, {30, 40, 50, 60, 70, 80, 90}},              // H
    {false, 5, 10, {1, 5, 10, 15, 20, 25, 30, 35, 40, 45}},   // I
    {true, 5, 10, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90}},   // J
    {false, 5, 7, {15, 20, 25, 30, 35, 40, 45}},              // K
    {true, 5, 7, {30, 40, 50, 60, 70, 80, 90}},               // L
};

int Roll(const RollerLadder& ladder) {
  const int entry = ladder.bTable100 ? g_randomOptTbl.Draw100() : g_randomOptTbl.Draw50();
  const int v = (entry - 1) / 10;
  (void)RandomFraction();  // drawn and dropped, as the server's rules do
  // Stops one short of the last rung, which has no draw of its own. Entry 37 gives v = 3; on
  // ladder A, draws of 20 and 7 continue once and stop at base 5, so the answer is 8.
  for (int rung = 0; rung + 1 < ladder.iBaseCount; ++rung)
    if (RuleRandom() % ladder.iContinueMod != 0) return v + ladder.aiBases[rung];
  // The last base comes without v: ladder A ends at exactly 45.
  return ladder.aiBases[ladder.iBaseCount - 1];
}
}  // namespace

int RollRareOptionValueA() { return Roll(kLadders[0]); }
int RollRareOptionValueB() { return Roll(kLadders[1]); }
int RollRareOptionValueC() { return Roll(kLadders[2]); }
int RollRareOptionValueD() { return Roll(kLadders[3]); }
int RollRareOptionValueE() { return Roll(kLadders[4]); }
int RollRareOptionValueF() { return Roll(kLadders[5]); }
int RollRareOptionValueG() { return Roll(kLadders[6]); }
int RollRareOptionValueH() { return Roll(kLadders[7]); }
int RollRareOptionValueI() { return Roll(kLadders[8]); }
int RollRareOptionValueJ() { return Roll(kLadders[9]); }
int RollRareOptionValueK() { return Roll(kLadders[10]); }
int RollRareOptionValueL() { return Roll(kLadders[11]); }
