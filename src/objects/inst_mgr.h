// The registry of world objects.
//
// PLACEHOLDER until the instance manager lands: the two per-tick passes the
// frame loop calls only count their calls.
#pragma once

class BCInstMgr {
 public:
  // Calls the refresh slot of every registered object.
  void RefreshAll();
  // Makes out-of-range units and items leave the world; 0 without a player
  // unit.
  int DropOutOfRange();

  int m_iRefreshCalls = 0;
  int m_iDropCalls = 0;
};

extern BCInstMgr g_bcInstMgr;
