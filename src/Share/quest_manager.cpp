/*
 * Loads quest records into a table indexed by id and owns the definitions. LoadQuest reads each
 * record into a new definition, adds it to the listed array when flagged, then hands it to the
 * table, or to the unplaced list when its id does not fit. The listed array holds bare pointers,
 * so whatever it names must stay alive in one of those two owners until Clear. It is sorted once,
 * after the reading ends.
 */
#include "Share/quest_manager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/text_record.h"

BCQuestManager g_bcQuestManager;

BSQuestDef* BCQuestManager::GetQuestDef(int questId) {
  // The unsigned cast turns a negative id into a large one, so one comparison covers both ends.
  if (unsigned(questId) >= unsigned(QUEST_ID_COUNT)) {
    WriteErrorLog(" BCQuestManager::GetQuestDef Invalid ID[%d]", questId);
    return nullptr;
  }
  return m_ppQuestDefs[questId];
}

void BCQuestManager::SetQuestDef(int questId, BSQuestDef* def) {
  if (unsigned(questId) >= unsigned(QUEST_ID_COUNT)) {
    WriteErrorLog("BCQuestManager::SetQuestDef Invalid ID[%d]", questId);
    // Ownership passes even when the id is refused, so the caller must not use def afterwards.
    delete def;
    return;
  }
  BSQuestDef* old = m_ppQuestDefs[questId];
  m_ppQuestDefs[questId] = def;
  // Storing the pointer already held must free nothing, or the table would name freed memory.
  if (old == nullptr || old == def) return;
  // A replaced definition that the listed array still names stays alive.
  if (std::find(m_listedQuests.begin(), m_listedQuests.end(), old) != m_listedQuests.end())
    KeepUnplaced(old);
  else
    delete old;
}

void BCQuestManager::Clear() {
  m_listedQuests.clear();
  m_unplacedDefs.clear();
  for (BSQuestDef*& def : m_ppQuestDefs) {
    delete def;
    def = nullptr;
  }
}

BSQuestDef* BCQuestManager::GetListedQuest(int index) const {
  return index >= 0 && index < GetListedCount() ? m_listedQuests[size_t(index)] : nullptr;
}

void BCQuestManager::SortListed() {
  std::sort(m_listedQuests.begin(), m_listedQuests.end(),
            [](const BSQuestDef* a, const BSQuestDef* b) { return a->m_wMinLevel < b->m_wMinLevel; });
}

void BCQuestManager::KeepUnplaced(BSQuestDef* def) {
  if (def) m_unplacedDefs.emplace_back(def);
}

const char* GetQuestFileName(int nationCode) { return nationCode == 4 ? QUEST_FILE_NAME_GL : QUEST_FILE_NAME; }

namespace {
// The edition's variant of one text: a copy with its zero, or none for
// "NULL", an empty variant or short memory.
void KeepText(const DefText& text, std::shared_ptr<char[]>* store, const char** out) {
  *out = nullptr;
  // Emptied first, so that each early return leaves both the store and the pointer without a text.
  store->reset();
  if (text.pszBytes == nullptr || text.iLength == 0 || IsNullText(text)) return;
  const uint32_t n = text.TextLength();
  char* copy = new (std::nothrow) char[n + 1];
  if (copy == nullptr) return;
  CopyDefText(text, copy, n + 1);
  store->reset(copy);
  *out = copy;
}

// Reads one record body; 0 when a field or a text runs past the record.
int ReadQuestDef(const uint8_t* pos, const uint8_t* end, int questId, BSQuestDef* def) {
  // The reads must keep the stored order, since the layout has no field markers. Failure is asked
  // for once, after the last read.
  BCDefRecordReader r(pos, end);
  def->m_iQuestId = questId;
  def->m_bRepeatable = r.ReadU8();
  def->m_bySpare = r.ReadU8();
  def->m_byRequiredClass = r.ReadU8();
  def->m_wMinLevel = r.ReadU16();
  def->m_wMaxLevel = r.ReadU16();
  def->m_bListed = r.ReadU8();
  def->m_bExchange = r.ReadU8();
  def->m_bAmountTurnIn = r.ReadU8();
  def->m_wNpcId = r.ReadU16();
  def->m_byNpcZone = r.ReadU8();
  def->m_iPrevQuestId = r.ReadI32();
  KeepText(r.ReadVariantTexts(g_iNationCode), &def->m_textStore[0], &def->m_pszTitle);
  for (int s = 0; s < QUEST_STEP_COUNT; ++s) {
    def->m_aiStepValue[s] = r.ReadI32();
    def->m_aiStartPage[s] = r.ReadI32();
    def->m_aiUnfulfilledPage[s] = r.ReadI32();
    def->m_aiFulfilledPage[s] = r.ReadI32();
    def->m_aiCompletedPage[s] = r.ReadI32();
    def->m_abyReqKind[s] = r.ReadU8();
    // Six entries of 4 + 4 + 8 bytes take up the 96 bytes of the twelve stored slots.
    for (BSQuestReqEntry& entry : def->m_aReqSlots[s]) {
      entry.iItemId = r.ReadI32();
      entry.iReserved = r.ReadI32();
      entry.iCount = r.ReadI64();
    }
    def->m_abyRewardKind[s] = r.ReadU8();
    for (int64_t& slot : def->m_aRewardSlots[s].aiSlot) slot = r.ReadI64();
    KeepText(r.ReadVariantTexts(g_iNationCode), &def->m_textStore[1 + s], &def->m_apszStepText[s]);
  }
  return !r.Failed();
}
}  // namespace

int LoadQuest(const char* baseName) {
  BCResFile file;
  if (!file.OpenRes(baseName)) return 0;
  // Done only once the file is open, so a failed open leaves the earlier table in place.
  g_bcQuestManager.Init();
  int result = 1;
  const uint32_t count = file.GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t key = file.GetKey(i);
    const uint8_t* body = file.LocateMemByIndex(i);
    if (body == nullptr) continue;
    BSQuestDef* def = new (std::nothrow) BSQuestDef;
    if (def == nullptr) {
      WriteErrorLog("new BSQuestDef* Error in LoadQuest");
      result = 0;
      break;
    }
    // Checked before AddListed, so a damaged definition can be freed while nothing points at it.
    if (!ReadQuestDef(body, file.GetCursorEnd(), int(key), def)) {
      WriteErrorLog("LoadQuest Damaged Record[%s,%d]", baseName, int(key));
      delete def;
      continue;
    }
    // When two listed records share an id, both stay listed while the table keeps the later one.
    if (def->m_bListed) g_bcQuestManager.AddListed(def);
    if (key >= uint32_t(QUEST_ID_COUNT)) {
      // Passes null because SetQuestDef would free def, which the listed array may already name.
      g_bcQuestManager.SetQuestDef(int(key), nullptr);  // logs the refused id
      g_bcQuestManager.KeepUnplaced(def);
    } else {
      g_bcQuestManager.SetQuestDef(int(key), def);
    }
  }
  file.Close();
  // Also reached after a failed allocation, so a partly loaded list is sorted too.
  g_bcQuestManager.SortListed();
  return result;
}
