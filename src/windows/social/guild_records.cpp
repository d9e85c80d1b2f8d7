/*
 * Holds the guild records and the two answer mailboxes. Mailbox reads and writes go through Store
 * and Copy, which take one lock and move the whole struct, so a reader can't see half an answer.
 */
#include "windows/social/guild_records.h"

#include <mutex>

#include "uimgr/input/ui_locks.h"

BCWorkerRecord<BSGuildInfo> g_guildInfo;
BCWorkerRecord<BSGuildBoard> g_guildBoard;
BCWorkerRecord<BSGuildBoardMessage> g_guildBoardMessage;
BCWorkerRecord<BSAllianceInfo> g_allianceInfo;
BCWorkerRecord<BSSiegeInfo> g_siegeInfo;
BCWorkerRecord<BSWarNames> g_szWarNames;

namespace {
BSGuildResult EmptyResult() {
  BSGuildResult r{};
  // The zeroed struct would hold code 0, which differs from the -1 that marks an empty mailbox.
  r.chCode = GUILD_RESULT_NONE;
  return r;
}

BSGuildResult g_guildResult = EmptyResult();
BSGuildResult g_guildBreakInfo = EmptyResult();

// The panel lock once the UI manager made it; a lock of the mailboxes'
// own before that, so no write is ever unguarded.
std::recursive_mutex& MailboxLock() {
  static std::recursive_mutex own;
  // Read once, so the test and the use see the same pointer.
  std::recursive_mutex* panel = g_csPanelResult;
  return panel ? *panel : own;
}

void Store(BSGuildResult& mailbox, const BSGuildResult& value) {
  std::lock_guard<std::recursive_mutex> lock(MailboxLock());
  mailbox = value;
}
BSGuildResult Copy(const BSGuildResult& mailbox) {
  std::lock_guard<std::recursive_mutex> lock(MailboxLock());
  // The result is copied out before the lock is released.
  return mailbox;
}
}  // namespace

void ResetGuildResult() { Store(g_guildResult, EmptyResult()); }
void StoreGuildResult(const BSGuildResult& result) { Store(g_guildResult, result); }
BSGuildResult CopyGuildResult() { return Copy(g_guildResult); }

void ResetGuildBreakInfo() { Store(g_guildBreakInfo, EmptyResult()); }
void StoreGuildBreakInfo(const BSGuildResult& result) { Store(g_guildBreakInfo, result); }
BSGuildResult CopyGuildBreakInfo() { return Copy(g_guildBreakInfo); }

// Each record is emptied under its own lock, so a reader in between may find some cleared and
// others not yet.
void ClearGuildRecords() {
  ResetGuildResult();
  ResetGuildBreakInfo();
  g_guildInfo.Clear();
  g_guildBoard.Clear();
  g_guildBoardMessage.Clear();
  g_allianceInfo.Clear();
  g_siegeInfo.Clear();
  g_szWarNames.Clear();
}
