// The zone rankings that the result screens of the in-game menu show: the
// player ranking, the three-side ranking and the top three. The message
// handlers write them on the network side; the menu reads them on the next
// frame.
#pragma once

#include <cstdint>

inline constexpr int RANK_ROW_COUNT = 10;
inline constexpr int TOP_ROW_COUNT = 3;
inline constexpr int RANK_SIDE_COUNT = 3;
inline constexpr int RANK_NAME_SIZE = 17;
// The longest name a row shows, whether or not the stored name ends.
inline constexpr int RANK_NAME_MAX = 16;

// An empty name marks a row without a player.
struct RankRow {
  char szName[RANK_NAME_SIZE];
  int32_t iScore;
};

extern RankRow g_rankRows[RANK_ROW_COUNT];
extern RankRow g_topRows[TOP_ROW_COUNT];
// The player's side in the three-side ranking: 0, 1 or 5.
extern int32_t g_iRankSideCode;
extern int32_t g_iRankSideScores[RANK_SIDE_COUNT];
extern int32_t g_iMyRankScore;
extern int32_t g_iMyTopScore;

// The index of the player's own side for its side code (1 -> 1, 5 -> 2,
// anything else -> 0).
int RankSideIndex(int sideCode);
// The three side indexes, highest score first; on equal scores the
// player's own side comes first, then the lower index.
void SortRankSides(const int32_t scores[RANK_SIDE_COUNT], int ownSide, int order[RANK_SIDE_COUNT]);
// The row's name as drawn: at most 16 bytes, whether or not the handler
// ended it with a zero. out holds RANK_NAME_SIZE bytes.
void RankRowName(const RankRow& row, char* out);
