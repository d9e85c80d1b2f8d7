/*
 * Fills the function pointers of g_unitScreenHooks with functions from the UI, front end, rules
 * and windows code. Three go through small wrappers that fix the arguments or the object; the
 * other six are stored directly. Calls made through the table reach them only after
 * InstallUnitScreenHooks has run.
 */
#include "uimgr/messages/unit_screen_hooks_install.h"

#include "Share/unit/unit_screen_hooks.h"
#include "frontend/guild_mark_files.h"
#include "rules/event_notices.h"
#include "rules/gm_cycle_lists.h"
#include "uimgr/hud/minimap_zone_records.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/social/party_leave_request.h"

namespace {
void SendPartyLeaveRequest() { SendOwnNameMessage28(0, 0, 0); }
// A member function cannot be stored in a plain function pointer.
void OpenFishingGauge() { g_bcUI.StartFishingGauge(); }
void ReopenQuestJournal() { g_bcUI.QuestReopen(); }
}  // namespace

void InstallUnitScreenHooks() {
  g_unitScreenHooks.pfnSendPartyLeave = SendPartyLeaveRequest;
  g_unitScreenHooks.pfnOpenFishingGauge = OpenFishingGauge;
  g_unitScreenHooks.pfnGetSelectedMarkDir = GetSelectedMarkDir;
  g_unitScreenHooks.pfnSetPlayerHotSlotBlock = SetPlayerHotSlotBlock;
  g_unitScreenHooks.pfnComposeUnitNotice = ComposeUnitNotice;
  g_unitScreenHooks.pfnComposeCreatureNotice = ComposeCreatureNotice;
  g_unitScreenHooks.pfnPruneGmCycleLists = PruneGmCycleLists;
  g_unitScreenHooks.pfnQuestRecordsReplaced = ReopenQuestJournal;
  g_unitScreenHooks.pfnSetZoneEventPoint = SetZoneEventPoint;
}
