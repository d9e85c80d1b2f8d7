// Free rule functions of the server-side unit code (no caller in the client).
#pragma once

#include <cstdint>

// The fixed reward record of item 30011: {100, 49731, 1, 1}; 1. Any other
// id answers 0 and leaves the record.
int GetItemReward30011(int id, int32_t out[4]);
// True for zone indexes 26 and 30.
bool IsZone26Or30(int zone);
