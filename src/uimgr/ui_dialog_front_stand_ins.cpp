// The NPC dialog and talk-window members of the UI manager that the events
// drive.
//
// PLACEHOLDER until the NPC dialogs and the talk windows land: each member
// keeps the conditions it is given (the dialog must exist) and reports its
// call and values (core/util/placeholder_hooks.h); closing hides dialog 0.
#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

int BCUI::OpenNpcDialog(intptr_t npc, int npcId, int index) {
  if (!m_apNpcDialogs[0]) return 0;
  NotePlaceholderCall("BCUI::OpenNpcDialog", npcId);
  NotePlaceholderCall("BCUI::OpenNpcDialog.npc", int(npc));
  NotePlaceholderCall("BCUI::OpenNpcDialog.index", index);
  return 0;
}

void BCUI::ReopenNpcDialog(intptr_t npc, int npcId) {
  if (!g_bcMyUnit.GetUnit() || !m_apNpcDialogs[0] || npcId == 0) return;
  NotePlaceholderCall("BCUI::ReopenNpcDialog", npcId);
  NotePlaceholderCall("BCUI::ReopenNpcDialog.npc", int(npc));
}

void BCUI::ShowNpcQuestEntry(intptr_t npcRecord, int entry) {
  if (!m_apNpcDialogs[0]) return;
  HideNpcDialog();
  NotePlaceholderCall("BCUI::ShowNpcQuestEntry", entry);
  NotePlaceholderCall("BCUI::ShowNpcQuestEntry.record", int(npcRecord));
}

void BCUI::HideNpcDialog() {
  if (!m_apNpcDialogs[0]) return;
  m_apNpcDialogs[0]->m_bVisible = 0;
  NotePlaceholderCall("BCUI::HideNpcDialog");
}

void BCUI::CloseTalkWindow(const char* name) {
  NotePlaceholderCall("BCUI::CloseTalkWindow", name ? int(__builtin_strlen(name)) : -1);
}
