// NPC dialog pages from script records and quest rows: the input's first
// bytes make a quest definition and the player's record of it, the rest is
// the script file. Every record is built as a page (both texts, wide and
// narrow, with and without the back button), its texts as the plain text
// of the five-choice list, and every entry is opened as a quest line.
#include <cstdint>
#include <cstring>

#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "fuzz/fuzz_support.h"
#include "objects/my_unit_holder.h"
#include "support/def_writer.h"
#include "support/res_writer.h"
#include "ui/txt_button.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kHeader = 8;

std::vector<std::string> Seeds() {
  ScriptEntrySpec quest;
  quest.texts = {"Quest", "Quest", "Quest", "Quest", "Quest"};
  quest.values[0] = 18;
  quest.values[1] = 40;
  ScriptEntrySpec shop;
  shop.texts = {"Shop", "Shop", "Shop", "Shop", "Shop"};
  shop.values[0] = 6;
  ResFileWriter script;
  script.Add(500, ScriptRecordBytes(0, 0, {"Hello<br>there", "a", "b", "c", "d"},
                                    {"NULL", "NULL", "NULL", "NULL", "NULL"}, {shop, quest}));
  script.Add(600, ScriptRecordBytes(0, 0, {"\xB0\xA1\xB0\xA2 start", "a", "b", "c", "d"},
                                    {"NULL", "NULL", "NULL", "NULL", "NULL"}, {quest}));
  std::string seed = script.Build();
  // Header: repeatable, required class, record state (0xFF none), step, race,
  // start page low, high, spare.
  const char header[kHeader] = {0, 0, char(0xFF), 0, 0, char(600 & 0xFF), char(600 >> 8), 0};
  seed.insert(0, header, kHeader);
  return {seed};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < size_t(kHeader)) return 0;
  fuzz::ResetNowAndThen();
  g_iNationCode = data[4] % 5;
  fuzz::WriteFile("res/script.RES", data + kHeader, size - kHeader);
  if (LoadScript(SCRIPT_FILE_NAME) != 1) return 0;
  const int page = data[5] | (data[6] << 8);
  for (int questId : {40, int(data[7])}) {
    auto* def = new BSQuestDef;
    def->m_iQuestId = questId;
    def->m_bRepeatable = data[0] % 3;
    def->m_byRequiredClass = data[1] % 6;
    for (int step = 0; step < QUEST_STEP_COUNT; ++step) {
      def->m_aiStartPage[step] = page;
      def->m_aiUnfulfilledPage[step] = page + step;
      def->m_aiFulfilledPage[step] = 500;
      def->m_aiCompletedPage[step] = page ^ 1;
    }
    g_bcQuestManager.SetQuestDef(questId, def);
  }
  BCVoUnit me;
  me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  if (data[2] != 0xFF) {
    uint8_t entry[QUEST_ENTRY_SIZE] = {};
    entry[QUEST_ENTRY_ID] = 40;
    entry[QUEST_ENTRY_STATE] = data[2];
    me.SetQuestList(1, entry);
  }
  g_bcMyUnit.Set(&me);
  {
    BCNpcDialog dialog;
    for (int i = 0; i < g_bcScriptTable.GetCount() && i < 64; ++i) {
      const BSScriptRecord* record = g_bcScriptTable.GetAt(i);
      for (int textIndex = 0; textIndex < 2; ++textIndex)
        for (int narrow = 0; narrow < 2; ++narrow) dialog.BuildPage(record, textIndex, narrow);
      dialog.Open(11003, record->iId, data[3] & 1, data[3]);
      dialog.OpenWithBack(11003, record->iId, data[3] & 1, data[3]);
      for (const char* text : {record->pszText1, record->pszText2}) dialog.SetPlainText(text);
      for (int entry = -1; entry <= SCRIPT_ENTRY_COUNT; ++entry) dialog.OpenQuestPage(record, entry);
      for (int k = 0; k < dialog.GetRowCount(); ++k) (void)dialog.GetRow(k)->m_szText[0];
    }
  }
  g_bcMyUnit.Set(nullptr);
  g_bcQuestManager.Clear();
  g_bcScriptTable.Clear();
  return 0;
}
