// The tables that the event, mini-game and ranking messages fill: the
// ranking lists of the in-game menu, the event score board, the arena rank
// and hall-of-fame lists, the black-hole application list, the count-timer
// state of the head-up display, the eight-slot level-band battle and the
// play-time values.
//
// The connection's worker writes each table whole (one message, one write)
// before it posts the UI event that tells a window to act; the main thread
// copies a table whole through its record (core/state/worker_record.h), so
// no reader ever sees half of one message and half of the next. Counts are
// stored only when they lie within their table, so a reader that trusts a
// count stays inside it.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/state/worker_record.h"

inline constexpr int EVENT_NAME_SIZE = 17;  // 16 bytes and the zero

inline constexpr int RANK_TABLE_ROWS = 10;
struct RankRow {
  char szName[EVENT_NAME_SIZE];
  int32_t iValue;
};
struct RankTable {
  RankRow aRows[RANK_TABLE_ROWS];
};
// The u16 widened to 32 bits, then the three values of the ranking list
// that carries them.
struct RankExtra {
  int32_t aiValues[4];
};

inline constexpr int NATION_RANK_ROWS = 3;
struct NationRankTable {
  RankRow aRows[NATION_RANK_ROWS];
};

struct EventScoreBoard {
  int32_t iScoreA;
  int32_t iScoreB;
  int32_t iSeconds;
};

inline constexpr int ARENA_RANK_ENTRIES = 5;
struct ArenaRankList {
  int32_t iCount;  // 0 to ARENA_RANK_ENTRIES
  char aszNames[ARENA_RANK_ENTRIES][EVENT_NAME_SIZE];
  int32_t aiValues[ARENA_RANK_ENTRIES];
};
struct ArenaRank {
  ArenaRankList lists[2];
  int32_t bReady;
};

inline constexpr int BLACKHOLE_LIST_ENTRIES = 8;
struct BlackHoleList {
  char aszNames[BLACKHOLE_LIST_ENTRIES][EVENT_NAME_SIZE];
  int32_t aiValues[BLACKHOLE_LIST_ENTRIES];
};

inline constexpr int HALL_OF_FAME_ENTRIES = 50;
struct HallOfFame {
  int32_t iCount;  // 0 to HALL_OF_FAME_ENTRIES
  char aszNames[HALL_OF_FAME_ENTRIES][EVENT_NAME_SIZE];
  uint16_t awValues[HALL_OF_FAME_ENTRIES];
};

// The head-up count-timer line, drawn while bOn is 1.
struct EventTimerState {
  int32_t bOn;
  int32_t iValue;    // m
  int32_t iSeconds;  // n
};

// The level-band battle: slot i (0 to 7) belongs to side i & 1, and each
// side has one active slot at a time.
inline constexpr int LEVEL_BAND_SIDES = 2;
inline constexpr int LEVEL_BAND_SLOTS = 8;
inline constexpr int LEVEL_BAND_TABLE_SIZE = 256;
struct LevelBandEventState {
  int32_t abActive[LEVEL_BAND_SIDES];
  int32_t aiSlot[LEVEL_BAND_SIDES];
  int32_t aiValue[LEVEL_BAND_SIDES];
  int32_t aiCount[LEVEL_BAND_SIDES];
  int32_t aaiTable[LEVEL_BAND_SIDES][LEVEL_BAND_TABLE_SIZE];
};

extern BCWorkerRecord<RankTable> g_rankTable;
extern BCWorkerRecord<RankExtra> g_rankExtra;
extern BCWorkerRecord<NationRankTable> g_nationRankTable;
extern BCWorkerRecord<EventScoreBoard> g_eventScoreBoard;
extern BCWorkerRecord<ArenaRank> g_arenaRank;
extern BCWorkerRecord<BlackHoleList> g_blackHoleList;
extern BCWorkerRecord<HallOfFame> g_hallOfFame;
extern BCWorkerRecord<EventTimerState> g_eventTimerState;
extern BCWorkerRecord<LevelBandEventState> g_levelBandEvent;

// The timed-notice switch: while 1 the frame loop queues its reminder line
// every 30 minutes.
extern std::atomic<int32_t> g_bTimedNoticeMode;
// The minutes of the previous play-time report and when its last notice
// was shown (the millisecond clock).
extern std::atomic<int32_t> g_iPlayMinutes;
extern std::atomic<uint32_t> g_dwPlayTimeNoticeTime;
