// The quest table: one definition per quest id 0 to 999, shared with the
// server's sources, read by the NPC dialogs, the quest windows, the NPC
// actions and the unit's quest rules. Loaded once at start-up from
// ".\res\quest" (".\res\quest_gl" in the global edition) and read-only
// afterwards, on the main thread.
//
// Record body (after the container's leading word), little-endian:
//   u8 repeatable, u8 spare, u8 required class, u16 minimum level,
//   u16 maximum level, u8 listed, u8 exchange, u8 amount turn-in,
//   u16 NPC id, u8 NPC zone, i32 previous quest, the title's five variants,
//   then four step blocks: i32 step value, i32 start page, i32 unfulfilled
//   page, i32 fulfilled page, i32 completed page, u8 requirement kind,
//   12 x 8 requirement slots, u8 reward kind, 12 x 8 reward slots, the step
//   text's five variants.
// A text variant is an i32 count and that many bytes (the zero included);
// "NULL" in any case is no text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr const char* QUEST_FILE_NAME = ".\\res\\quest";
inline constexpr const char* QUEST_FILE_NAME_GL = ".\\res\\quest_gl";
inline constexpr int QUEST_ID_COUNT = 1000;
inline constexpr int QUEST_STEP_COUNT = 4;
inline constexpr int QUEST_SLOT_COUNT = 12;  // 8-byte slots per step
inline constexpr int QUEST_REQ_ENTRIES = 6;  // 16-byte entries per step
// The maximum level that means "no upper limit".
inline constexpr int QUEST_NO_MAX_LEVEL = 10000;
// The fixed part of a record before the title, and one step block without
// its text, as stored.
inline constexpr uint32_t QUEST_RECORD_HEAD_BYTES = 17;
inline constexpr uint32_t QUEST_STEP_BLOCK_BYTES = 5 * 4 + 1 + QUEST_SLOT_COUNT * 8 + 1 + QUEST_SLOT_COUNT * 8;

// One requirement entry of a step (two slots): an item (48000 is money)
// and its count; item id 0 is an empty entry. Reward kinds 2 and 10 read
// their slots in the same form.
struct BSQuestReqEntry {
  int32_t iItemId = 0;
  int32_t iReserved = 0;
  int64_t iCount = 0;
};
static_assert(sizeof(BSQuestReqEntry) == 16);

// The twelve reward slots of a step, read by the step's reward kind.
struct BSQuestRewardSlots {
  int64_t aiSlot[QUEST_SLOT_COUNT] = {};
  // The low 32 bits of slot i (kinds 3 and 4).
  int32_t Low(int i) const { return int32_t(uint64_t(aiSlot[i]) & 0xFFFFFFFFu); }
  // Entry e of six, slots 2e and 2e + 1 (kinds 2 and 10).
  BSQuestReqEntry Entry(int e) const { return {Low(2 * e), int32_t(uint64_t(aiSlot[2 * e]) >> 32), aiSlot[2 * e + 1]}; }
};

struct BSQuestDef {
  int32_t m_iQuestId = 0;
  uint8_t m_bRepeatable = 0;
  uint8_t m_bySpare = 0;
  // 0 any race; 1 to 4 the race of index 0 to 3.
  uint8_t m_byRequiredClass = 0;
  uint16_t m_wMinLevel = 0;
  uint16_t m_wMaxLevel = 0;
  int64_t m_aiReserved[2] = {};
  // Listed quests go into the runnable lists, sorted by minimum level.
  uint8_t m_bListed = 0;
  // An exchange quest: left out of the quest information strip; the NPC
  // turn-in checks the minimum level and the first step before its count box.
  uint8_t m_bExchange = 0;
  // The NPC turn-in always asks for an amount.
  uint8_t m_bAmountTurnIn = 0;
  uint16_t m_wNpcId = 0;
  uint8_t m_byNpcZone = 0;
  int32_t m_iPrevQuestId = 0;  // 0: none
  // The title in the running edition's language, or null.
  const char* m_pszTitle = nullptr;
  int32_t m_aiStepValue[QUEST_STEP_COUNT] = {};
  // Requirement kind of each step; 0 marks an empty step.
  uint8_t m_abyReqKind[QUEST_STEP_COUNT] = {};
  // Script ids of the NPC pages of each step.
  int32_t m_aiStartPage[QUEST_STEP_COUNT] = {};
  int32_t m_aiUnfulfilledPage[QUEST_STEP_COUNT] = {};
  int32_t m_aiFulfilledPage[QUEST_STEP_COUNT] = {};
  int32_t m_aiCompletedPage[QUEST_STEP_COUNT] = {};
  BSQuestReqEntry m_aReqSlots[QUEST_STEP_COUNT][QUEST_REQ_ENTRIES] = {};
  uint8_t m_abyRewardKind[QUEST_STEP_COUNT] = {};
  BSQuestRewardSlots m_aRewardSlots[QUEST_STEP_COUNT] = {};
  // Each step's description in the running edition's language, or null.
  const char* m_apszStepText[QUEST_STEP_COUNT] = {};
  int64_t m_iReserved2 = 0;

  // The loaded texts' bytes (title, then the four step texts); the pointers
  // above point into them. Shared, so a copy of a definition keeps its
  // texts; empty for a definition built in memory.
  std::shared_ptr<char[]> m_textStore[1 + QUEST_STEP_COUNT];
};

class BCQuestManager {
 public:
  BCQuestManager() = default;
  ~BCQuestManager() { Clear(); }
  BCQuestManager(const BCQuestManager&) = delete;
  BCQuestManager& operator=(const BCQuestManager&) = delete;

  // Empties the table: every id yields null and nothing is listed.
  void Init() { Clear(); }
  // The definition of an id, or null; an id above 999 (taken unsigned) is
  // logged.
  BSQuestDef* GetQuestDef(int questId);
  // The table takes the definition, freeing the one it held for the id; an
  // id above 999 is logged and the definition freed.
  void SetQuestDef(int questId, BSQuestDef* def);
  // Frees every definition and empties the listed array.
  void Clear();

  // The listed quests, by minimum level ascending (equal levels in any
  // order). The table owns them.
  int GetListedCount() const { return int(m_listedQuests.size()); }
  BSQuestDef* GetListedQuest(int index) const;

  // The loader's steps: a listed definition joins the listed array; a
  // definition whose id has no place is kept alive (logged by SetQuestDef)
  // so that the listed array never points at freed memory.
  void AddListed(BSQuestDef* def) { m_listedQuests.push_back(def); }
  void SortListed();
  void KeepUnplaced(BSQuestDef* def);

 private:
  BSQuestDef* m_ppQuestDefs[QUEST_ID_COUNT] = {};
  std::vector<BSQuestDef*> m_listedQuests;
  std::vector<std::unique_ptr<BSQuestDef>> m_unplacedDefs;
};

extern BCQuestManager g_bcQuestManager;

// The quest file of a nation code.
const char* GetQuestFileName(int nationCode);
// Loads the quest table from the keyed file baseName (extension "RES"),
// keeping the texts of g_iNationCode: 1, or 0 when the file cannot be
// opened or a definition cannot be allocated (loading stops there; what was
// read stays). A record whose fields or texts run past its end is logged
// and left out.
int LoadQuest(const char* baseName);
