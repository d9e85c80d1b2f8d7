// The quest table: one definition per quest id 0 to 999, shared with the
// server's sources, read by the NPC dialogs, the quest windows and the
// unit's quest rules.
//
// PLACEHOLDER until the quest table's loader and the quest windows land:
// the definitions hold only the fields the unit's quest rules read, and
// tests fill the table through SetQuestDef.
#pragma once

#include <cstdint>

inline constexpr int QUEST_ID_COUNT = 1000;
inline constexpr int QUEST_STEP_COUNT = 4;
inline constexpr int QUEST_REQ_ENTRIES = 6;
// The maximum level that means "no upper limit".
inline constexpr int QUEST_NO_MAX_LEVEL = 10000;

// One requirement entry of a step: an item (48000 is money) and its count;
// item id 0 is an empty entry.
struct BSQuestReqEntry {
  int32_t iItemId = 0;
  int32_t iReserved = 0;
  int64_t iCount = 0;
};

struct BSQuestDef {
  int32_t m_iQuestId = 0;
  uint8_t m_bRepeatable = 0;
  // 0 any race; 1 to 4 the race of index 0 to 3.
  uint8_t m_byRequiredClass = 0;
  uint16_t m_wMinLevel = 0;
  uint16_t m_wMaxLevel = 0;
  int32_t m_iPrevQuestId = 0;  // 0: none
  // The quest's kind, whether it takes a count, and whether its minimum
  // level is required before it starts (the NPC dialog's quest start).
  uint8_t m_byKind = 0;
  uint8_t m_bCountFlag = 0;
  uint8_t m_bLevelRequired = 0;
  // Requirement kind of each step; 0 marks an unused step.
  uint8_t m_abyReqKind[QUEST_STEP_COUNT] = {};
  BSQuestReqEntry m_aReqEntries[QUEST_STEP_COUNT][QUEST_REQ_ENTRIES] = {};
  // The quest's title in the running edition's language, or null.
  const char* m_pszTitle = nullptr;
};

class BCQuestManager {
 public:
  BCQuestManager() = default;
  ~BCQuestManager() { Clear(); }
  BCQuestManager(const BCQuestManager&) = delete;
  BCQuestManager& operator=(const BCQuestManager&) = delete;

  // The definition of an id, or null; an id above 999 (taken unsigned) is
  // logged.
  BSQuestDef* GetQuestDef(int questId);
  // The table takes the definition, freeing the one it held for the id; an
  // id above 999 is logged and the definition freed.
  void SetQuestDef(int questId, BSQuestDef* def);
  // Frees every definition.
  void Clear();

 private:
  BSQuestDef* m_ppQuestDefs[QUEST_ID_COUNT] = {};
};

extern BCQuestManager g_bcQuestManager;
