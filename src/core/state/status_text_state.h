// What the status texts over the top of the screen and the event score
// board read from the player's unit update: the quest timer, the event
// counter, the ranking list, the contest and zone timer values, the second
// warning flag, the siege state, the two linked units and the event
// board's title. The update writes the record whole; the frame's passes
// read whole copies (core/state/worker_record.h), so no pass sees half of
// one update and half of the next. The zone loop clears it at zone entry.
#pragma once

#include <cstdint>

#include "core/state/worker_record.h"
#include "core/util/obj_handle.h"

inline constexpr int STATUS_RANK_ENTRIES = 10;
inline constexpr int STATUS_RANK_NAME_SIZE = 24;  // not always zero-terminated
inline constexpr int STATUS_SIEGE_STRUCTURES = 4;
inline constexpr int STATUS_SIEGE_UNITS = 3;  // 19029, 19030, 19031
inline constexpr int STATUS_TEAM_KINDS = 3;   // kinds 0, 1 and 5
inline constexpr int EVENT_BOARD_TITLE_SIZE = 17;

struct StatusRankEntry {
  char szName[STATUS_RANK_NAME_SIZE];  // empty: a free entry
  int32_t iScore;
};

struct StatusSiegeStructure {
  int32_t iUnitId = -1;  // -1: an empty slot
  int64_t i64Hp = 0;
};

struct StatusTextState {
  // The quest timer.
  uint16_t wQuestId = 0;
  int32_t iQuestCount = 0;
  uint16_t wQuestElapsed = 0;
  int32_t bQuestShown = 0;
  // The event counter (bit 0x1 shows its lines).
  uint32_t dwEventCounterFlags = 0;
  int32_t iEventCounterCount = 0;
  int32_t iEventCounterElapsed = 0;
  // The ranking list: the count as sent, which readers never trust.
  int32_t iRankCount = 0;
  StatusRankEntry aRanks[STATUS_RANK_ENTRIES] = {};
  int32_t iPlayerContestScore = 0;
  int32_t iOwnContestValue = -1;  // -1: none
  int32_t iContestSeconds = 0;
  int32_t iContestSecondCounter = 0;
  int32_t iZoneTimerSeconds = 0;  // 0: none
  int32_t iContestKind = 0;       // 0, 1 or 2
  int32_t aiZonePoints[3] = {};
  int32_t iStoredPoints = 0;
  int32_t aiPosition[2] = {-1, -1};  // first -1: none
  int32_t aiTeamKindCounts[STATUS_TEAM_KINDS] = {};
  int32_t bWarning2 = 0;
  // The siege of zone 31.
  int32_t bSiegePresent = 0;
  int32_t iSiegeState = 0;
  int32_t iSiegeSideFlag = 0;
  StatusSiegeStructure aStructures[STATUS_SIEGE_STRUCTURES] = {};
  int32_t iSecondContestCounter = 0;
  int32_t aiSiegeUnitCounts[STATUS_SIEGE_UNITS] = {};
  // The two units the player's data holds handles of.
  BCObjHandle ahLinkedUnits[2] = {};
  // The duel board's two sides: a score, a count and a position (world x
  // and z) each; they keep their sides whoever is the player.
  uint16_t awDuelScores[2] = {};
  uint16_t awDuelCounts[2] = {};
  int32_t aiDuelPositions[2][2] = {};
  // The event board: while active its title and label index (0 or 1).
  uint8_t byEventBoardActive = 0;
  char szEventBoardTitle[EVENT_BOARD_TITLE_SIZE] = {};
  int32_t iEventBoardLabel = 0;
};

extern BCWorkerRecord<StatusTextState> g_statusTextState;
