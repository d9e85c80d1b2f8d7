/*
 * Passes two small records between writers and readers as whole values, so a getter never pairs
 * one write's half with another's.
 */
#include "uimgr/hud/minimap_zone_records.h"

BCWorkerRecord<ZoneEventPoint> g_zoneEventPoint;
BCWorkerRecord<DungeonStageState> g_dungeonStage;

void SetZoneEventPoint(int tileX, int tileZ) { g_zoneEventPoint.Write(ZoneEventPoint{tileX, tileZ}); }

void ClearZoneEventPoint() { g_zoneEventPoint.Clear(); }

int GetZoneEventPoint(int* tileX, int* tileZ) {
  ZoneEventPoint p;
  g_zoneEventPoint.Read(&p);
  // One negative coordinate unsets both: (5, -1) yields 0 and -1, -1.
  const int set = p.iTileX >= 0 && p.iTileZ >= 0;
  *tileX = set ? p.iTileX : -1;
  *tileZ = set ? p.iTileZ : -1;
  return set;
}

void SetDungeonStage(int state, int stage) { g_dungeonStage.Write(DungeonStageState{state, stage}); }

int GetDungeonStage(int* state, int* stage) {
  DungeonStageState s;
  g_dungeonStage.Read(&s);
  *state = s.iState;
  *stage = s.iStage;
  // The outputs are filled even when this is 0.
  return s.iState == 1 || s.iState == 2;
}
