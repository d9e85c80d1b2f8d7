// The party members' status that arrives with the player's own world
// updates: level, world position, HP and MP of each row of the party
// window. The world-update apply writes it; the party window draws from a
// copy taken under the record's lock, so it never sees half of an update.
// A level, a maximum HP or a maximum MP of 0 hides that line of the row.
#pragma once

#include <cstdint>

#include "core/state/worker_record.h"

inline constexpr int PARTY_STATUS_ENTRIES = 8;
inline constexpr int PARTY_STATUS_WIRE_SIZE = 22;

struct PartyMemberStatus {
  uint16_t wLevel;
  int32_t iX;  // world position
  int32_t iY;
  int32_t iHP;
  int32_t iMaxHP;
  uint16_t wMP;
  uint16_t wMaxMP;
};

// The entries in party row order.
struct PartyMemberStatusTable {
  PartyMemberStatus aEntries[PARTY_STATUS_ENTRIES];
};

extern BCWorkerRecord<PartyMemberStatusTable> g_partyMemberStatus;

// Writes entries 0 .. count - 1 (at most eight, whatever the count says);
// the entries after them keep their values.
void StorePartyMemberStatus(const PartyMemberStatus* entries, int count);
// The levels of every entry set to 0 (the party record was cleared).
void ClearPartyMemberLevels();
// A copy of the whole table.
PartyMemberStatusTable CopyPartyMemberStatus();
