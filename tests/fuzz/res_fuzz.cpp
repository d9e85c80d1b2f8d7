// Keyed resource files (".RES") and every table read from one: the text
// tables, the help texts, the trade, script, boss and icon lists, the quest
// table and the NPC information table. The first byte picks the nation
// code, the rest is the file.
#include <cstdint>
#include <cstring>

#include "Share/quest_manager.h"
#include "core/defs/boss_mob_list.h"
#include "core/defs/npc_trade_list.h"
#include "core/defs/script_table.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "core/text/text_list_loaders.h"
#include "fuzz/fuzz_support.h"
#include "objects/icon_def_mgr.h"
#include "support/def_writer.h"
#include "support/npc_info_writer.h"
#include "support/quest_table_writer.h"
#include "support/res_writer.h"
#include "windows/quest/npc_info_table.h"

namespace {
std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  ResFileWriter texts;
  for (uint32_t key : {0u, 9u, 1800u}) texts.Add(key, LocalisedTextRecord({"a", "bb", "ccc", "", "e"}));
  texts.Add(7, LocalisedTextRecord({"NULL", "NULL", "NULL", "NULL", "NULL"}));
  texts.SetPlacement({3, 2, 0, 1});
  s.push_back(texts.Build());
  ResFileWriter single;
  single.Add(4, SingleTextRecord("one"));
  single.Add(4, SingleTextRecord("again"));
  single.Add(0x10000000u, SingleTextRecord("far"));
  s.push_back(single.Build());
  ResFileWriter trade;
  trade.Add(10005, TradeRecordBytes({{41000, 0, 41001}, {}, {40000, 40001}}));
  trade.Add(30005, TradeRecordBytes({{}, {}, {45000}, {}, {46000}}));
  s.push_back(trade.Build());
  ResFileWriter script;
  script.Add(600, ScriptRecordBytes(1, 2, {"t0", "t1", "t2", "t3", "t4"}, {"u0", "u1", "u2", "u3", "u4"}, {{}}));
  s.push_back(script.Build());
  ResFileWriter boss;
  boss.Add(1, BossRecordBytes(10001, 3));
  boss.Add(2, BossRecordBytes(10002, 44));
  s.push_back(boss.Build());
  ResFileWriter icons;
  icons.Add(5, IconRecordBytes("icon.dds", {"a", "b", "c", "d", "e"}, {"A", "B", "C", "D", "E"}));
  s.push_back(icons.Build());
  // The sample world's quest and NPC rows, as tools/sampledata writes them.
  ResFileWriter quests;
  QuestRecordSpec herbs;
  herbs.titles = {"Herbs", "Herbs", "Herbs", "Herbs", "Herbs"};
  herbs.repeatable = 1;
  herbs.listed = 1;
  herbs.npcId = 11003;
  herbs.npcZone = 4;
  herbs.steps[0].reqKind = 1;
  SetQuestEntry(herbs.steps[0].reqSlots, 0, 40001, 3);
  herbs.steps[0].rewardKind = 5;
  herbs.steps[0].rewardSlots[0] = 500;
  herbs.steps[0].texts = {"Bring three herbs.", "b", "c", "d", "e"};
  quests.Add(5, QuestRecordBody(herbs));
  QuestRecordSpec untitled;
  untitled.titles = {"NULL", "null", "x", "NULL", "y"};
  untitled.listed = 1;
  untitled.minLevel = 10;
  quests.Add(6, QuestRecordBody(untitled));
  quests.Add(999, QuestRecordBody(QuestRecordSpec{}));
  quests.Add(1000, QuestRecordBody(herbs));
  s.push_back(quests.Build());
  ResFileWriter npcs;
  NpcInfoSpec guide;
  guide.npcKind = 11003;
  guide.zone = 4;
  guide.tileX = 30;
  guide.tileY = 32;
  guide.roleTexts = {"Guide", "", "g2", "g3", "g4"};
  guide.descriptions = {"Knows every path.", "d1", "", "d3", ""};
  npcs.Add(1, NpcInfoRecordBody(guide));
  guide.npcKind = 18400;
  npcs.Add(2, NpcInfoRecordBody(guide));
  s.push_back(npcs.Build());
  for (std::string& seed : s) seed.insert(seed.begin(), '\0');
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  g_iNationCode = data[0] % 5;
  fuzz::WriteFile("res/table.RES", data + 1, size - 1);
  BCResFile file;
  if (file.OpenRes(".\\res\\table")) {
    for (uint32_t i = 0; i < file.GetCount() && i < 4096; ++i) {
      file.LocateMemByIndex(i);
      file.LocateMemByKey(file.GetKey(i));
      file.LocateByIndex(i);
    }
    file.Close();
  }
  LoadTextList(".\\res\\table");
  LoadGameTipList(".\\res\\table");
  LoadNon1TextList(".\\res\\table");
  BCHelpTextEntryMgr help;
  LoadHelpTextEntries(".\\res\\table", &help);
  LoadTradeList(".\\res\\table");
  LoadScript(".\\res\\table");
  g_bossMobList.Load(".\\res\\table");
  g_bcIconDefMgr.Load(".\\res\\table", g_iNationCode);
  // Every kept text is read to its end, as the windows draw them.
  size_t textBytes = 0;
  LoadQuest(".\\res\\table");
  for (int i = 0; i < g_bcQuestManager.GetListedCount(); ++i) {
    const BSQuestDef* quest = g_bcQuestManager.GetListedQuest(i);
    if (quest->m_pszTitle) textBytes += std::strlen(quest->m_pszTitle);
    for (const char* step : quest->m_apszStepText)
      if (step) textBytes += std::strlen(step);
  }
  g_bcQuestManager.Clear();
  LoadNpcInfoDefs(".\\res\\table");
  for (int i = 0; i < g_npcInfoDefs.GetCount(); ++i) {
    const NpcInfoDef* npc = g_npcInfoDefs.GetAt(i);
    if (npc->m_pszRoleText) textBytes += std::strlen(npc->m_pszRoleText);
    if (npc->m_pszDescription) textBytes += std::strlen(npc->m_pszDescription);
  }
  FindNpcInfoDef(11003);
  g_npcInfoDefs.Clear();
  (void)textBytes;
  // The tables go at the end of the input as well as at the next load: an
  // input that ends holding more than it found makes libFuzzer scan the
  // whole heap for leaks after it.
  g_bcTextList.Release();
  g_bcGameTipList.Release();
  g_bcNon1TextList.Release();
  g_bcNpcTradeList.Clear();
  g_bcScriptTable.Clear();
  g_bossMobList.Clear();
  g_bcIconDefMgr.Clear();
  return 0;
}
