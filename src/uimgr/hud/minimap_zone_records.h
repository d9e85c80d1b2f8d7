// The two zone values the map overlay reads besides the units: the zone-26
// event point (tile x and z, -1 when none; emptied at every zone start) and
// the dungeon stage (stage state 1 or 2 inside a stage, and the stage
// number). Whoever learns them writes the record whole; the map reads a
// copy under the record's lock (core/state/worker_record.h).
#pragma once

#include <cstdint>

#include "core/state/worker_record.h"

struct ZoneEventPoint {
  int32_t iTileX = -1;
  int32_t iTileZ = -1;
};
struct DungeonStageState {
  int32_t iState = 0;
  int32_t iStage = 0;
};

extern BCWorkerRecord<ZoneEventPoint> g_zoneEventPoint;
extern BCWorkerRecord<DungeonStageState> g_dungeonStage;

void SetZoneEventPoint(int tileX, int tileZ);
// None (-1, -1): the zone start.
void ClearZoneEventPoint();
// The point in tiles; 1 when set (both coordinates 0 or more), else 0 and
// both outputs -1.
int GetZoneEventPoint(int* tileX, int* tileZ);

void SetDungeonStage(int state, int stage);
// The stage state and number (0, 0 when never set); 1 inside a stage
// (state 1 or 2).
int GetDungeonStage(int* state, int* stage);
