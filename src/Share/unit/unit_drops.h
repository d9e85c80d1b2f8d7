// The death drop's chance by PK count.
#pragma once

// The percent below which a random 0 .. 99 drops an item on death: 0 under
// a PK count of 1, then 10, 30, 50 and 70 for counts up to 10, 20, 30 and
// 40, and 100 above.
int DeathDropThreshold(int pkCount);
