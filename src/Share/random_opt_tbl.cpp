/*
 * Builds two weighted tables in which lower values fill more entries, then draws by picking an
 * entry at random. Init must fill them before the draws follow those weights.
 */
#include "Share/random_opt_tbl.h"

#include "Share/rule_random.h"
#include "core/files/error_log.h"

RandomOptTbl g_randomOptTbl;

namespace {
// Fills table[0 .. size) with v repeated (top + 1 - v) times for v = 1 .. top.
template <typename T>
void FillTriangle(T* table, int size, int top) {
  // With top 50, value 1 takes 50 entries, 2 takes 49 and 50 takes one: 1275 in all.
  int index = 0;
  for (int v = 1; v <= top; ++v) {
    for (int n = 0; n < top + 1 - v; ++n) {
      if (index >= size) {
        WriteErrorLog("RandomOptTbl::Init Error #2");
        return;
      }
      table[index++] = T(v);
    }
  }
}
}  // namespace

// Answers 1 even when a table was too small and its fill stopped early.
int RandomOptTbl::Init() {
  FillTriangle(m_awTable50, RANDOM_OPT_50_SIZE, 50);
  FillTriangle(m_abyTable100, RANDOM_OPT_100_SIZE, 100);
  return 1;
}

int RandomOptTbl::Get50(int index) const { return index >= 0 && index < RANDOM_OPT_50_SIZE ? m_awTable50[index] : 0; }

int RandomOptTbl::Get100(int index) const {
  return index >= 0 && index < RANDOM_OPT_100_SIZE ? m_abyTable100[index] : 0;
}

int RandomOptTbl::Draw50() const { return m_awTable50[RuleRandom() % RANDOM_OPT_50_SIZE]; }

int RandomOptTbl::Draw100() const { return m_abyTable100[RuleRandom() % RANDOM_OPT_100_SIZE]; }
