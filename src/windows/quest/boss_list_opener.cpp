#include "windows/quest/boss_list_opener.h"

#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

void OpenBossListPanel(int) {
  // The boss dialog lists the bosses of the zone the player is in.
  if (BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[2]) boss->OpenBossList();
}
