/*
 * Holds the shared ranking data and turns it into what a screen can draw: a side order with fixed
 * tie rules, and names cut to a bounded length.
 */
#include "frontend/rank_rows.h"

#include <cstring>

RankRow g_rankRows[RANK_ROW_COUNT] = {};
RankRow g_topRows[TOP_ROW_COUNT] = {};
int32_t g_iRankSideCode = 0;
int32_t g_iRankSideScores[RANK_SIDE_COUNT] = {};
int32_t g_iMyRankScore = 0;
int32_t g_iMyTopScore = 0;

int RankSideIndex(int sideCode) {
  if (sideCode == 1) return 1;
  if (sideCode == 5) return 2;
  return 0;
}

// ownSide is an index as RankSideIndex gives it, not a side code. Scores {5, 9, 5} with ownSide 2
// give the order 1, 2, 0.
void SortRankSides(const int32_t scores[RANK_SIDE_COUNT], int ownSide, int order[RANK_SIDE_COUNT]) {
  for (int i = 0; i < RANK_SIDE_COUNT; ++i) order[i] = i;
  auto before = [&](int a, int b) {
    if (scores[a] != scores[b]) return scores[a] > scores[b];
    if (a == ownSide || b == ownSide) return a == ownSide;
    return a < b;
  };
  // Three entries: an insertion sort keeps it plain.
  for (int i = 1; i < RANK_SIDE_COUNT; ++i)
    for (int j = i; j > 0 && before(order[j], order[j - 1]); --j) {
      const int t = order[j];
      order[j] = order[j - 1];
      order[j - 1] = t;
    }
}

void RankRowName(const RankRow& row, char* out) {
  const size_t length = strnlen(row.szName, RANK_NAME_MAX);
  std::memcpy(out, row.szName, length);
  out[length] = 0;
}
