#include "windows/quest/npc_dialog_line.h"

const NpcDialogQuestRow* GetLineQuestRow(const BCButton* button) {
  const BCNpcLineButton* line = dynamic_cast<const BCNpcLineButton*>(button);
  if (!line || !line->m_pEntry || line->m_iLine < 0 || line->m_iLine >= NPC_DIALOG_LINE_COUNT) return nullptr;
  return &line->m_pEntry->aQuestRows[line->m_iLine];
}
