/*
 * Answers the entry tests with fixed results. The target getters share one helper that zeroes
 * their outputs, and the closed and open tests return constants.
 */
#include "uimgr/event_entry_stand_ins.h"

int32_t g_iPlayerSiegeEntryWord = 0;
int32_t g_iPlayerEventEntryCount = 0;

namespace {
// Either output may be null and is then skipped.
int NoTarget(int* a, int* b = nullptr) {
  if (a) *a = 0;
  if (b) *b = 0;
  return 0;
}
}  // namespace

int GetEventEntryA(int* outFirst, int* outSecond) { return NoTarget(outFirst, outSecond); }
int IsEventEntryAClosed() { return 1; }
int GetEventEntryB(int* outTarget) { return NoTarget(outTarget); }
int IsEventEntryBClosed() { return 1; }
int GetEventEntryC(int* outTarget) { return NoTarget(outTarget); }
int GetGmEventEntryA(int* outFirst, int* outSecond) { return NoTarget(outFirst, outSecond); }
int IsEventEntryCOpen() { return 0; }
