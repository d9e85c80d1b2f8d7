// PLACEHOLDER until the event entries land: the entry tests the inventory's
// entry items ask. Each answers "no target" (0, outputs 0) and "closed", so
// the items show their refusal boxes; the player's siege entry word and
// entry count are kept here (0) until the unit updates carry them.
#pragma once

#include <cstdint>

// Entry A: the target's two values; 0 without a target.
int GetEventEntryA(int* outFirst, int* outSecond);
int IsEventEntryAClosed();
// Entry B and C: the target; 0 without one.
int GetEventEntryB(int* outTarget);
int IsEventEntryBClosed();
int GetEventEntryC(int* outTarget);
// The free entry A target of the power user.
int GetGmEventEntryA(int* outFirst, int* outSecond);
// The third entry flag.
int IsEventEntryCOpen();

// The player's siege entry word and event entry count (0 until the server's
// unit updates fill them). Main thread.
extern int32_t g_iPlayerSiegeEntryWord;
extern int32_t g_iPlayerEventEntryCount;
