// The destination list of the NPC warp lists and the move scrolls: a
// display name, a zone (row of the zone table) and a warp point index.
// The UI manager builds it once at start-up for the running edition; it is
// read-only afterwards. Editions 0 to 3 hold 68 entries, edition 4 holds 65
// (it has no entries for zone 0's points 1 to 3); the entries past the
// edition's count stay empty.
#pragma once

#include <cstdint>

inline constexpr int MAX_MOVE_SCROLL_POS_COUNT = 68;
inline constexpr int MOVE_SCROLL_NAME_SIZE = 80;  // 79 bytes and the zero

struct MoveScrollDest {
  char szName[MOVE_SCROLL_NAME_SIZE];
  int32_t iZone;
  int32_t iPoint;
};

extern MoveScrollDest g_moveScrollList[MAX_MOVE_SCROLL_POS_COUNT];

// Fills the list, formatting each name once from the main text table (a
// later change of the table does not change them). Answers 1.
int BuildMoveScrollList();
// The entries the running edition lists: 65 in edition 4, else 68.
int GetMoveScrollCount();

// The destination row the portal dialog's coordinate move was opened on and
// the value kept with it; the move box names that row's zone and its OK
// sends to it.
extern int32_t g_iMoveRow;
extern int32_t g_iMoveItem;
// The zone table's name of the zone of row g_iMoveRow; null when the row is
// outside the edition's list, its zone has no row in the zone table, or the
// zone has no name.
const char* GetMoveRowZoneName();
