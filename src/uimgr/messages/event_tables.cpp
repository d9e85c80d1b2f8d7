/*
 * Holds the storage for the event and ranking tables, one worker-written record each, beside three
 * separate atomics that start at zero and are read and written independently of the records.
 */
#include "uimgr/messages/event_tables.h"

BCWorkerRecord<RankTable> g_rankTable;
BCWorkerRecord<RankExtra> g_rankExtra;
BCWorkerRecord<NationRankTable> g_nationRankTable;
BCWorkerRecord<EventScoreBoard> g_eventScoreBoard;
BCWorkerRecord<ArenaRank> g_arenaRank;
BCWorkerRecord<BlackHoleList> g_blackHoleList;
BCWorkerRecord<HallOfFame> g_hallOfFame;
BCWorkerRecord<EventTimerState> g_eventTimerState;
BCWorkerRecord<LevelBandEventState> g_levelBandEvent;

std::atomic<int32_t> g_bTimedNoticeMode{0};
std::atomic<int32_t> g_iPlayMinutes{0};
std::atomic<uint32_t> g_dwPlayTimeNoticeTime{0};
