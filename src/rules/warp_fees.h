// Warp fees by edition and the zone-dependent texts and amounts of the warp
// lists. Editions 0, 2 and 4 charge by the character's level, editions 1
// and 3 by the destination zone. Pure functions.
#pragma once

#include <cstdint>

// level x 10,000 from level 400, 0 below; the zone does not count.
int64_t GetWarpFeeByLevel(int zone, int level);
// The fee of the destination zone (edition 1).
int64_t GetWarpFeeByZone(int zone);
// Edition 3's fee: the same table, the level does not count.
int64_t GetWarpFeeByZoneN3(int zone, int level);
// The smaller amounts of the same zone groups.
int GetWarpPointCost(int zone);
// The text id of the NPC dialog's zone page: 794 for zones 24 and 25, 1362
// for 28 and 31, 1440 for 30, 37 and 38, 533 for any other zone.
int GetZoneNpcTextId(int zone);
