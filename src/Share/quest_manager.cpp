// PLACEHOLDER until the quest table's loader lands (see the header).
#include "Share/quest_manager.h"

#include "core/files/error_log.h"
#include "core/util/placeholder_hooks.h"

BCQuestManager g_bcQuestManager;

BSQuestDef* BCQuestManager::GetQuestDef(int questId) {
  NotePlaceholderCall("BCQuestManager::GetQuestDef", questId);
  if (unsigned(questId) >= unsigned(QUEST_ID_COUNT)) {
    WriteErrorLog(" BCQuestManager::GetQuestDef Invalid ID[%d]", questId);
    return nullptr;
  }
  return m_ppQuestDefs[questId];
}

void BCQuestManager::SetQuestDef(int questId, BSQuestDef* def) {
  if (unsigned(questId) >= unsigned(QUEST_ID_COUNT)) {
    WriteErrorLog("BCQuestManager::SetQuestDef Invalid ID[%d]", questId);
    delete def;
    return;
  }
  if (m_ppQuestDefs[questId] != def) delete m_ppQuestDefs[questId];
  m_ppQuestDefs[questId] = def;
}

void BCQuestManager::Clear() {
  for (BSQuestDef*& def : m_ppQuestDefs) {
    delete def;
    def = nullptr;
  }
}
