// The running one-on-one match: the two sides' names and one icon byte per
// side, as server message 80 gives them (36 bytes) and message 79 with
// sub-type 4 clears them. The network thread writes the record and the
// main thread's windows and rules read copies, both under one lock; the
// changed flag is raised after each write.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int DUEL_NAME_SIZE = 17;  // 16 characters and the zero

struct BSDuelNames {
  char szNames[2][DUEL_NAME_SIZE];
  uint8_t abyIcons[2];
};
static_assert(sizeof(BSDuelNames) == 36, "the record is the message's 36 bytes");

// Copies the message's 36 bytes; each name keeps at most 16 characters and
// its zero, whatever the bytes say.
void SetDuelNames(const uint8_t* bytes);
// Empties the record: no match runs.
void ClearDuelNames();
// A copy taken under the lock.
BSDuelNames CopyDuelNames();

// Raised on every write; the duel board lowers it when it has redrawn.
extern std::atomic<int> g_bDuelChanged;
