// The tutorial's windows and the tip banner over script records: the input
// is the script file; its first six records become 1796 to 1801 (the index
// and the chapter records). The index is opened and every chapter and topic
// value the records carry is chosen, the pages are leafed through and drawn
// (once per input), and every record text goes through the tip banner's
// wrap and banner.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/def_writer.h"
#include "support/res_writer.h"
#include "uimgr/ui.h"
#include "windows/quest/game_tip_panel.h"
#include "windows/quest/tutorial_windows.h"

namespace {
std::vector<std::string> Seeds() {
  ResFileWriter script;
  std::vector<ScriptEntrySpec> chapters;
  for (int c : {0, 2, 4, 9, -1}) {
    ScriptEntrySpec entry;
    entry.texts = {"Chapter", "Chapter", "Chapter", "Chapter", "Chapter"};
    entry.values[0] = c;
    chapters.push_back(entry);
  }
  script.Add(1796, ScriptRecordBytes(0, 0, {"Index<BR>two<br><br>lines", "a", "b", "c", "d"},
                                     {"say <qo>hi<QO>", "NULL", "NULL", "NULL", "NULL"}, chapters));
  script.Add(1797, ScriptRecordBytes(0, 0, {"\xB0\xA1\xB0\xA2 moving", "a", "b", "c", "d"},
                                     {"NULL", "NULL", "NULL", "NULL", "NULL"}, chapters));
  return {script.Build()};
}

// Eight pixels a byte, so lines wrap as a font would wrap them.
int EightPerByte(const char* text, void*) { return 8 * int(std::strlen(text)); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::QuietErrorLog();
  fuzz::StartNullDevice(1024, 768);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  g_iNationCode = 0;
  fuzz::WriteFile("res/script.RES", data, size);
  if (LoadScript(SCRIPT_FILE_NAME) != 1) return 0;
  for (int i = 0; i < g_bcScriptTable.GetCount() && i < 6; ++i)
    g_bcScriptTable.GetAt(i)->iId = TUTORIAL_INDEX_SCRIPT + i;
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  PlatSetFakeClock(1000);
  {
    PanelDef def;
    def.iWidth = 456;
    def.iHeight = 430;
    BCTutorialEntryDialog index;
    BCTutorialContentsDialog pages;
    BCGameTipPanel tip;
    index.Init(&def, 0);
    pages.Init(&def, 0);
    tip.Init(&def, 0);
    g_bcUI.SetPanel(TUTORIAL_ENTRY_PANEL_ID, &index);
    g_bcUI.SetPanel(TUTORIAL_CONTENTS_PANEL_ID, &pages);
    g_bcUI.SetPanel(GAME_TIP_PANEL_ID, &tip);
    OpenTutorialIndex();
    // Each value is chosen once per input: a page change loads its picture,
    // and the same choice again reaches nothing new.
    std::vector<int> chosen;
    for (int i = 0; i < g_bcScriptTable.GetCount() && i < 6; ++i) {
      const BSScriptRecord* record = g_bcScriptTable.GetAt(i);
      for (int e = 0; e < SCRIPT_ENTRY_COUNT; ++e) {
        const int value = record->aiEntryValues[e][0];
        if (std::find(chosen.begin(), chosen.end(), value) != chosen.end()) continue;
        chosen.push_back(value);
        OnTutorialChapterButton(value, 0, nullptr);
        OnTutorialTopicButton(value, 0, nullptr);
        OnTutorialNextPageButton(0, 0, nullptr);
        OnTutorialPrevPageButton(0, 0, nullptr);
        pages.OnLButtonDown(e * 20, e * 20);
        pages.OnLButtonUp(e * 20, e * 20);
        OnTutorialListButton(0, 0, nullptr);
        index.OnLButtonDown(e * 20, e * 20);
        index.OnLButtonUp(e * 20, e * 20);
      }
      char rows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE];
      for (const char* text : {record->pszText1, record->pszText2}) {
        WrapGameTipText(text, EightPerByte, nullptr, rows);
        WrapGameTipText(text, nullptr, nullptr, rows);
        for (const auto& row : rows) (void)std::strlen(row);
      }
    }
    // Both windows drawn once, over the page the choices left (a draw per
    // choice held the target under a hundred inputs a second).
    pages.Draw();
    index.Draw();
    // The banner over the records' texts as tips, drawn at its last step.
    g_bcGameTipList.Init(8);
    for (int i = 0; i < g_bcScriptTable.GetCount() && i < 8; ++i)
      if (const char* text = g_bcScriptTable.GetAt(i)->pszText1) g_bcGameTipList.Insert(i, text);
    for (int i = 0; i < 8; ++i) {
      tip.Close();
      tip.OpenWith(i);
      for (int step = 0; step < 4; ++step) {
        PlatAdvanceFakeClock(40);
        tip.Poll();
      }
    }
    tip.Draw();
    g_bcGameTipList.Release();
    g_bcUI.SetPanel(TUTORIAL_ENTRY_PANEL_ID, nullptr);
    g_bcUI.SetPanel(TUTORIAL_CONTENTS_PANEL_ID, nullptr);
    g_bcUI.SetPanel(GAME_TIP_PANEL_ID, nullptr);
  }
  PlatClearFakeClock();
  g_bcMyUnit.Set(nullptr);
  g_bcScriptTable.Clear();
  return 0;
}
