// The guild mark's registration from an NPC line (kind 17) and the
// registration window's OK, which hands the file to the upload.
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "net/client_report.h"
#include "net/guild_mark_file.h"
#include "net/guild_mark_thread.h"
#include "platform/system/clock.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"

using namespace npc_action;

uint32_t g_dwMarkUploadTime = 0;

namespace {
constexpr int kTextNoFile = 217, kTextUnreadable = 218, kTextUnfit = 219;
constexpr int kTextNotMaster = 223, kTextGuildLevel = 316;
constexpr int kTextMarkRegistered = 220, kTextMarkRefused = 221;
constexpr int kRegisterGuildMarkPanel = 26;
constexpr int kBreakGuildWaitMode = 4;
constexpr int kBreakGuildPanel = 24;
}  // namespace

int32_t NpcActionRegisterGuildMark(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  switch (ReadGuildMarkFile(GUILD_MARK_FILE, nullptr)) {
    case GUILD_MARK_FILE_FIT: break;
    case GUILD_MARK_FILE_MISSING: g_bcUI.ShowNoticeBox(TextOf(kTextNoFile)); return 0;
    case GUILD_MARK_FILE_UNREADABLE: g_bcUI.ShowNoticeBox(TextOf(kTextUnreadable)); return 0;
    default: g_bcUI.ShowNoticeBox(TextOf(kTextUnfit)); return 0;
  }
  g_bcUI.CloseNpcDialog();
  g_bcUI.OpenRegisterGuildMarkPanel();
  return 1;
}

int32_t OnGuildMarkUploadOk(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->m_byGuildRank != 1 || unit->GetGuildName()[0] == '\0') {
    BoxText(kTextNotMaster);
    return 0;
  }
  if (unit->m_byGuildGrade <= 1) {
    BoxText(kTextGuildLevel);
    return 0;
  }
  // A file removed or changed since the check sends nothing; the wait still
  // starts and ends by its time-out.
  UploadGuildMark(unit->GetGuildName());
  if (BCPanel* panel = g_bcUI.GetPanel(kRegisterGuildMarkPanel)) panel->Close();
  g_bcUI.OpenBreakGuildPanel(kBreakGuildWaitMode);
  g_dwMarkUploadTime = timeGetTime();
  return 1;
}

int StepGuildMarkWait() {
  if (g_dwMarkUploadTime == 0) return 0;
  std::unique_lock<std::recursive_mutex> lock;
  if (g_csPanelResult) lock = std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
  int textId = 0;
  if (timeGetTime() - g_dwMarkUploadTime >= GUILD_MARK_WAIT_MS) {
    textId = kTextMarkRefused;
  } else {
    const int value = g_guildMarkValue.load();
    if (value == -1) return 1;
    // Another answer ends the wait without a text.
    if (value == 1) textId = kTextMarkRegistered;
    if (value == 0) textId = kTextMarkRefused;
  }
  g_guildMarkValue.store(-1);
  g_dwMarkUploadTime = 0;
  if (textId) BoxText(textId);
  if (BCPanel* wait = g_bcUI.GetPanel(kBreakGuildPanel)) wait->Close();
  return 0;
}
