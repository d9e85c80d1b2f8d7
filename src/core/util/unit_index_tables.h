// The compact index tables through which world updates carry a unit's
// mount and player class: the index of a unit id in a fixed table, and the
// id back from an index. Pure functions, constant or logarithmic time.
#pragma once

inline constexpr int MOUNT_INDEX_COUNT = 63;
inline constexpr int PLAYER_CLASS_INDEX_COUNT = 7;

// The index 0 to 62 of a mount id; 0 when absent (the same value as the
// first entry, 10001).
int GetMountIndex(int unitId);
// The mount id at an index; 0 for an index outside 0 to 62.
int GetMountIdByIndex(int index);
// The index 0 to 6 of a player kind (10000, 10010, 12000, 12001, 13000,
// 13001, 14000); 0 when absent.
int GetPlayerClassIndex(int unitId);
// The player kind at an index; 0 for an index outside 0 to 6.
int GetPlayerClassIdByIndex(int index);
