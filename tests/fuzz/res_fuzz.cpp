// Keyed resource files (".RES") and every table read from one: the text
// tables, the help texts, the trade, script, boss and icon lists. The first
// byte picks the nation code, the rest is the file.
#include <cstdint>

#include "core/defs/boss_mob_list.h"
#include "core/defs/npc_trade_list.h"
#include "core/defs/script_table.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list_loaders.h"
#include "fuzz/fuzz_support.h"
#include "objects/icon_def_mgr.h"
#include "support/def_writer.h"
#include "support/res_writer.h"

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
  return 0;
}
