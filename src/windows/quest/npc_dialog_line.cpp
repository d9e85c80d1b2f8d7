/*
 * Finds the quest and quest step behind a dialog line in its script entry; when it returns false,
 * the caller's struct is left unwritten.
 */
#include "windows/quest/npc_dialog_line.h"

#include "core/defs/script_table.h"

bool GetLineQuestRow(const BCButton* button, NpcDialogQuestRow* out) {
  const BCNpcLineButton* line = dynamic_cast<const BCNpcLineButton*>(button);
  if (!line || !line->m_pScript || line->m_iEntry < 0 || line->m_iEntry >= SCRIPT_ENTRY_COUNT) return false;
  out->iQuestId = line->m_pScript->aiEntryValues[line->m_iEntry][NPC_ENTRY_ARGUMENT];
  out->iValue = line->m_pScript->aiEntryValues[line->m_iEntry][NPC_ENTRY_QUEST_STEP];
  return true;
}
