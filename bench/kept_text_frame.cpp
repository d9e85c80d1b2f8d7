// The texts three windows keep between frames, on the null device: each
// one's pass at a frame in which nothing changed, against drawing what it
// keeps, in the same run; and, for scale, the pass when what it reads
// changes at every frame (the wrap font swapped between two sizes), which
// lays the texts out at every frame as each pass did before it kept them.
// - cash: the cash shop's catalogue page (24 items whose names wrap over
//   three lines, their prices, the page number) against the kept page
//   drawn (BM_CashCatalogueKeptBaseline).
// - quests: the five rows of the runnable-quest list (titles wrapping over
//   three lines, the NPC's zone, name and place, the level) against the
//   kept rows drawn (BM_QuestRowsKeptBaseline).
// - skill: a frame of the tooltip box with the pointer on an active skill
//   whose help text fills the box's 20 appended lines (emptied, the
//   tooltip shown, the box drawn) against drawing the finished box
//   (BM_SkillTooltipDrawBaseline).
// - npc help: a frame of the box with the pointer on an NPC dialog row
//   whose help fills 20 lines, against drawing the finished box
//   (BM_NpcHelpDrawBaseline).
// - journal: a frame of the open quest journal (three quests whose titles
//   take both lines) with nothing changed, against the same frame with one
//   title's bytes changing at every frame (its rows wrapped as before):
//   printed as the changed frame over the unchanged one ("x_unchanged").
// Printed at the end: each pass over its baseline ("x_kept").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/text/help_text_entry_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "support/bench_frame_timer.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "ui/text_services.h"
#include "ui/tooltip_box.h"
#include "windows/inventory/skill_row_tooltip.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/quest_panel.h"
#include "windows/quest/runnable_quest_panel.h"
#include "windows/trade/cash_shop_panel.h"

namespace {

constexpr int kCashItem = 40001;
constexpr int kQuestNpc = 18000;  // an NPC of the place table
constexpr int kSkill = 42205;
const char kGulim[] = "\xB1\xBC\xB8\xB2";

// A one-cell cash item whose shop name wraps over three lines.
class CashDef : public BCVoObjectDef {
 public:
  CashDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int64_t GetPriceA() override { return 1234567; }
  const char* GetName() override { return "Cash item"; }
  const char* GetItemAttrM() override { return "A cash item of the bench whose long name<br>takes every line"; }
  BCImage* m_pIcon;
};

class NpcDef : public BCVoObjectDef {
 public:
  explicit NpcDef(int id) : BCVoObjectDef(&g_bcVoDefMgr, id) {}
  const char* GetName() override { return "Sage of the bench"; }
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_kept_text_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    if (!MakeDxFont(8, 9) || !MakeWrapFont(9)) return false;
    otherWrapFont.reset(new BCTextureFont(kGulim, 11, 0));
    if (otherWrapFont->CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) return false;
    icon.reset(MakeBenchPicture(25, 25));
    if (g_bcVoDefMgr.AddDef(new CashDef(kCashItem, icon.get()), kCashItem) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&me);

    g_bcNpcTradeList.Clear();
    if (g_bcNpcTradeList.Alloc(1) != 1 || g_bcNpcTradeList.AddRecord(0, CASH_SHOP_LIST_ID) != 1) return false;
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(CASH_SHOP_LIST_ID, 0);
    list->iItemCount = 30;
    for (int i = 0; i < list->iItemCount; ++i) list->aiItems[i] = kCashItem;
    cashDef.iWidth = 1024;
    cashDef.iHeight = 497;
    cash.Init(&cashDef, 0);
    cash.m_iTab = 0;
    cash.m_iPage = 0;
    cash.LayOutCatalogueText();

    if (g_bcVoDefMgr.AddDef(new NpcDef(kQuestNpc), kQuestNpc) != 1) return false;
    g_warpDestTable[4].pszName = "Zone of the bench";
    for (BSQuestDef& q : questDefs) {
      q.m_pszTitle = "A quest of the bench whose title is long enough to wrap over its three lines";
      q.m_wNpcId = kQuestNpc;
      q.m_byNpcZone = 4;
      q.m_wMinLevel = 120;
      quests.m_allQuests.push_back(&q);
    }
    quests.m_iFilter = RUNNABLE_FILTER_ALL;
    quests.m_scrollBar.m_iFirst = 0;
    quests.m_scrollBar.m_iLast = RUNNABLE_QUEST_ROWS - 1;
    quests.LayOutRows();

    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    auto* skill = new BCEquipmentDef(nullptr, kSkill);
    skill->m_bValid = 1;
    skill->m_pszName = "Fire Bolt";
    skill->m_bLearnedSkill = 1;
    if (g_bcVoDefMgr.AddDef(skill, kSkill) != 1) return false;
    for (int i = 0; i < 60; ++i) help += "a long help text that wraps ";
    BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
    if (entry == nullptr) return false;
    entry->iKey = kSkill;
    entry->pszText = help.c_str();
    g_bcItemSkillDesc.Insert(entry, kSkill);
    g_tooltipBox.Clear();
    ShowSkillRowTooltip(300, 600, kSkill);

    uint8_t records[3 * QUEST_RECORD_BYTES] = {};
    for (int i = 0; i < 3; ++i) {
      journalTitles[i] = "A quest of the journal whose title takes both of its lines " + std::to_string(i);
      auto* quest = new BSQuestDef;  // the table owns it
      quest->m_iQuestId = 700 + i;
      quest->m_pszTitle = journalTitles[i].c_str();
      g_bcQuestManager.SetQuestDef(700 + i, quest);
      records[i * QUEST_RECORD_BYTES + 1] = uint8_t((700 + i) & 0xFF);
      records[i * QUEST_RECORD_BYTES + 2] = uint8_t((700 + i) >> 8);
    }
    if (me.SetQuestList(3, records) != 1) return false;
    journal.Init(nullptr, 0);
    journal.Open();
    journal.Draw();
    return journal.m_aiTitleLineCount[2] == 2 && g_tooltipBox.m_iAppendedCount == TOOLTIP_APPEND_MAX &&
           cash.m_aCellText[0].lineCount == 3 && quests.m_aKeptRows[RUNNABLE_QUEST_ROWS - 1].texts.size() == 7;
  }
  ~Scene() {
    g_bcQuestManager.Clear();
    g_bcItemSkillDesc.Clear();
    g_tooltipBox.SetFonts(nullptr, nullptr);
    if (g_pTextureFonts[WRAP_TEXT_FONT] == otherWrapFont.get()) g_pTextureFonts[WRAP_TEXT_FONT] = nullptr;
    FreeWrapFont();
    FreeDxFont(8);
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  // Puts the other wrap font in place of the one in use.
  void SwapWrapFont() {
    BCTextureFont* current = g_pTextureFonts[WRAP_TEXT_FONT];
    g_pTextureFonts[WRAP_TEXT_FONT] = otherWrapFont.release();
    otherWrapFont.reset(current);
  }

  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCTextureFont> otherWrapFont;
  std::unique_ptr<BCImage> icon;
  BCVoUnit me;
  PanelDef cashDef;
  BCCashTradePanel cash;
  BSQuestDef questDefs[RUNNABLE_QUEST_ROWS];
  BCRunnableQuestPanel quests{RUNNABLE_QUEST_PANEL_ID};
  std::string help;
  std::string journalTitles[3];
  BCQuestPanel journal;
};

Scene* g_pScene = nullptr;
Scene& TheScene() {
  if (g_pScene == nullptr) {
    g_pScene = new Scene;
    if (!g_pScene->Start()) {
      std::fprintf(stderr, "kept text bench: the null device, the fonts or the scene did not start\n");
      std::exit(1);
    }
  }
  return *g_pScene;
}

std::map<std::string, double> g_usPerFrame;

// Runs one frame body per iteration inside a scene, timing the body alone.
template <typename Body>
void RunFrames(benchmark::State& state, const char* name, Body body) {
  TheScene();
  const double us = TimeFrameBody(state, body);
  if (state.iterations() > 0) g_usPerFrame[name] = us;
}

void BM_CashCatalogueUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "cash", [&] { s.cash.DrawCatalogue(); });
  state.SetLabel("catalogue pass, nothing changed; baseline: BM_CashCatalogueKeptBaseline");
}
BENCHMARK(BM_CashCatalogueUnchanged)->Unit(benchmark::kMicrosecond);

void BM_CashCatalogueKeptBaseline(benchmark::State& state) {
  Scene& s = TheScene();
  s.cash.LayOutCatalogueText();
  RunFrames(state, "cash baseline", [&] { s.cash.DrawKeptCatalogue(); });
  state.SetLabel("the baseline: the kept page drawn");
}
BENCHMARK(BM_CashCatalogueKeptBaseline)->Unit(benchmark::kMicrosecond);

void BM_CashCatalogueLaidOutEveryFrame(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "cash changed", [&] {
    s.SwapWrapFont();
    s.cash.DrawCatalogue();
  });
  state.SetLabel("catalogue pass, the wrap font changing every frame (laid out as before), for scale");
}
BENCHMARK(BM_CashCatalogueLaidOutEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_QuestRowsUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "quests", [&] {
    s.quests.LayOutRows();
    s.quests.DrawKeptRows();
  });
  state.SetLabel("rows pass, nothing changed; baseline: BM_QuestRowsKeptBaseline");
}
BENCHMARK(BM_QuestRowsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_QuestRowsKeptBaseline(benchmark::State& state) {
  Scene& s = TheScene();
  s.quests.LayOutRows();
  RunFrames(state, "quests baseline", [&] { s.quests.DrawKeptRows(); });
  state.SetLabel("the baseline: the kept rows drawn");
}
BENCHMARK(BM_QuestRowsKeptBaseline)->Unit(benchmark::kMicrosecond);

void BM_QuestRowsLaidOutEveryFrame(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "quests changed", [&] {
    s.SwapWrapFont();
    s.quests.LayOutRows();
    s.quests.DrawKeptRows();
  });
  state.SetLabel("rows pass, the wrap font changing every frame (laid out as before), for scale");
}
BENCHMARK(BM_QuestRowsLaidOutEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_SkillTooltipUnchanged(benchmark::State& state) {
  TheScene();
  RunFrames(state, "skill", [] {
    g_tooltipBox.Clear();
    ShowSkillRowTooltip(300, 600, kSkill);
    g_tooltipBox.Draw();
  });
  state.counters["help_lines"] = double(g_tooltipBox.m_iAppendedCount);
  state.SetLabel("box frame, same skill; baseline: BM_SkillTooltipDrawBaseline");
}
BENCHMARK(BM_SkillTooltipUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SkillTooltipDrawBaseline(benchmark::State& state) {
  TheScene();
  g_tooltipBox.Clear();
  ShowSkillRowTooltip(300, 600, kSkill);
  RunFrames(state, "skill baseline", [] { g_tooltipBox.Draw(); });
  state.SetLabel("the baseline: the finished box drawn");
}
BENCHMARK(BM_SkillTooltipDrawBaseline)->Unit(benchmark::kMicrosecond);

void BM_SkillTooltipWrappedEveryFrame(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "skill changed", [&] {
    s.SwapWrapFont();
    g_tooltipBox.Clear();
    ShowSkillRowTooltip(300, 600, kSkill);
    g_tooltipBox.Draw();
  });
  state.SetLabel("box frame, the wrap font changing every frame (wrapped as before), for scale");
}
BENCHMARK(BM_SkillTooltipWrappedEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_NpcHelpUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "npc help", [&] {
    g_tooltipBox.Clear();
    ShowNpcEntryHelp(300, 600, s.help.c_str(), 0xFFFFFF00u);
    g_tooltipBox.Draw();
  });
  state.counters["help_lines"] = double(g_tooltipBox.m_iAppendedCount);
  state.SetLabel("box frame, same row; baseline: BM_NpcHelpDrawBaseline");
}
BENCHMARK(BM_NpcHelpUnchanged)->Unit(benchmark::kMicrosecond);

void BM_NpcHelpDrawBaseline(benchmark::State& state) {
  Scene& s = TheScene();
  g_tooltipBox.Clear();
  ShowNpcEntryHelp(300, 600, s.help.c_str(), 0xFFFFFF00u);
  RunFrames(state, "npc help baseline", [] { g_tooltipBox.Draw(); });
  state.SetLabel("the baseline: the finished box drawn");
}
BENCHMARK(BM_NpcHelpDrawBaseline)->Unit(benchmark::kMicrosecond);

void BM_NpcHelpWrappedEveryFrame(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "npc help changed", [&] {
    s.SwapWrapFont();
    g_tooltipBox.Clear();
    ShowNpcEntryHelp(300, 600, s.help.c_str(), 0xFFFFFF00u);
    g_tooltipBox.Draw();
  });
  state.SetLabel("box frame, the wrap font changing every frame (built as before), for scale");
}
BENCHMARK(BM_NpcHelpWrappedEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_JournalUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  RunFrames(state, "journal", [&] { s.journal.Draw(); });
  state.SetLabel("journal frame, nothing changed; baseline of BM_JournalTitleChanging");
}
BENCHMARK(BM_JournalUnchanged)->Unit(benchmark::kMicrosecond);

void BM_JournalTitleChanging(benchmark::State& state) {
  Scene& s = TheScene();
  char flip = 'A';
  RunFrames(state, "journal changed", [&] {
    for (std::string& title : s.journalTitles) title[0] = (flip ^= 'A' ^ 'B');
    s.journal.Draw();
  });
  state.SetLabel("journal frame, the titles' bytes changing every frame (wrapped as before)");
}
BENCHMARK(BM_JournalTitleChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto ratio = [](const char* pass, const char* base) {
    const auto p = g_usPerFrame.find(pass), b = g_usPerFrame.find(base);
    if (p == g_usPerFrame.end() || b == g_usPerFrame.end() || b->second <= 0) return;
    std::printf("%s: %.2f us a frame, %.2f x_kept (%s %.2f us)\n", pass, p->second, p->second / b->second, base,
                b->second);
  };
  ratio("cash", "cash baseline");
  ratio("cash changed", "cash baseline");
  ratio("quests", "quests baseline");
  ratio("quests changed", "quests baseline");
  ratio("skill", "skill baseline");
  ratio("skill changed", "skill baseline");
  ratio("npc help", "npc help baseline");
  ratio("npc help changed", "npc help baseline");
  const auto j = g_usPerFrame.find("journal"), jc = g_usPerFrame.find("journal changed");
  if (j != g_usPerFrame.end() && jc != g_usPerFrame.end() && j->second > 0)
    std::printf("journal changed: %.2f us a frame, %.2f x_unchanged (journal %.2f us)\n", jc->second,
                jc->second / j->second, j->second);
  delete g_pScene;
  g_pScene = nullptr;
  return 0;
}
