// The registry of world objects.
//
// PLACEHOLDER until the instance manager lands: the two per-tick passes the
// frame loop calls only report their calls (core/util/placeholder_hooks.h).
#pragma once

class BCInstMgr {
 public:
  // Readies the registry for a zone; releases it again after the zone
  // (after FreeAllObjects, which gives every object back). m_bReady is 1 in
  // between.
  void Init() { m_bReady = 1; }
  int Release() { return m_bReady = 0, 1; }
  void FreeAllObjects() {}
  int m_bReady = 0;

  // Calls the refresh slot of every registered object.
  void RefreshAll();
  // Makes out-of-range units and items leave the world; 0 without a player
  // unit.
  int DropOutOfRange();
};

extern BCInstMgr g_bcInstMgr;
