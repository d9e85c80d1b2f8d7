/*
 * Changes the shared table by reading it whole, editing the copy and writing it back, while
 * readers get a copy of their own.
 */
#include "Share/party_member_status.h"

#include <mutex>

BCWorkerRecord<PartyMemberStatusTable> g_partyMemberStatus;

void StorePartyMemberStatus(const PartyMemberStatus* entries, int count) {
  if (entries == nullptr || count <= 0) return;
  if (count > PARTY_STATUS_ENTRIES) count = PARTY_STATUS_ENTRIES;
  // Held from Read to Write, so that no other writer's change can fall between the two and be
  // lost.
  std::lock_guard<std::recursive_mutex> lock(g_partyMemberStatus.GetLock());
  PartyMemberStatusTable table;
  g_partyMemberStatus.Read(&table);
  for (int i = 0; i < count; ++i) table.aEntries[i] = entries[i];
  g_partyMemberStatus.Write(table);
}

void ClearPartyMemberLevels() {
  std::lock_guard<std::recursive_mutex> lock(g_partyMemberStatus.GetLock());
  PartyMemberStatusTable table;
  g_partyMemberStatus.Read(&table);
  for (PartyMemberStatus& entry : table.aEntries) entry.wLevel = 0;
  g_partyMemberStatus.Write(table);
}

PartyMemberStatusTable CopyPartyMemberStatus() {
  PartyMemberStatusTable table;
  g_partyMemberStatus.Read(&table);
  return table;
}
