// The item description a window builds when the item under the mouse, its
// place or its values change, in its worst case: lines 1 to 11 filled across their
// four parts (class list, level, attack with every stat and both bonus
// columns, durability, prices, options on three lines, grade with its
// bonuses, expiry, attack level) and 20 help lines, on the null device.
// Measured in the same run: ShowItemTooltip with the place moving a pixel
// at each call (so each call builds the description), one TooltipBox::Place
// of the filled box, and the baseline of filling the box with the same finished
// lines through the same box calls. Reports the times and the ratio of the
// rebuild to the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/item_tooltip_fixture.h"

namespace {

constexpr int kRuns = 2000;
constexpr int kItemId = 40100;
const char kGulim[] = "\xB1\xBC\xB8\xB2";

// The finished box of one description: what the baseline hands the box.
struct FinishedBox {
  char text[TOOLTIP_SET_COUNT][TOOLTIP_PART_COUNT][TOOLTIP_PART_SIZE];
  uint32_t colours[TOOLTIP_PART_COUNT][TOOLTIP_LINE_COUNT];
  uint8_t bold[TOOLTIP_LINE_COUNT];
  char help[TOOLTIP_APPEND_MAX][TOOLTIP_PART_SIZE];
  int helpCount;
};

struct Scene {
  bool Start() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeBenchNullApi);
    if (!GfxCreateDirect3D() || !InitializeGraphics(1024, 768, 1024, 768, 1) || GfxCreateSharedQuadBuffers() != 1)
      return false;
    if (!fonts.Create()) return false;
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    if (g_pTextureFonts[6]->CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) return false;
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    InsertSelfNamedTexts();
    def.m_name = "Worst Case Blade of the Long Description";
    def.m_iClassFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x100 | 0x200 | 0x400 | 0x10;
    def.m_iRequiredLevel = 450;
    def.SetAttack(150, 80, 120);
    def.m_iExtraStat1 = 12;
    def.m_iExtraStat2 = 7;
    def.m_iDefence = 35;
    def.m_iMaxDurability = 60;
    def.m_iPrice1 = 1234567890;
    def.m_iPrice2 = 987654321;
    def.m_iGradeAttackBonusPerGrade = 3;
    def.m_fGradeDefenceFactorPerGrade = 0.02f;
    item.SetItemValue1(9);  // attack enhancement
    item.SetItemValue2(4);  // defence enhancement
    item.SetItemValue3(2);  // level reduction
    item.SetItemValue4(5);  // attack level
    item.SetGrade(15);
    item.SetDurability(20);
    item.SetItemValueG(1700000000);  // expiry moment
    for (int b = 3; b < 17; ++b) item.SetOption(b, b);
    for (int i = 0; i < 60; ++i) help += "a long help text that wraps ";
    BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
    if (entry == nullptr) return false;
    entry->iKey = kItemId;
    entry->pszText = help.c_str();
    g_bcItemSkillDesc.Insert(entry, kItemId);
    return true;
  }
  ~Scene() {
    g_bcItemSkillDesc.Clear();
    g_tooltipBox.SetFonts(nullptr, nullptr);
    delete g_pTextureFonts[6];
    g_pTextureFonts[6] = nullptr;
    fonts.Release();
  }
  void Describe(int x = 300) {
    g_tooltipBox.Clear();
    ShowItemTooltip(x, 600, &def, ITEM_TOOLTIP_PRICES, 3, &item, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  void Keep() {
    Describe();
    const TooltipBox& b = g_tooltipBox;
    std::memcpy(finished.text, b.m_aszText, sizeof finished.text);
    std::memcpy(finished.colours, b.m_adwColors, sizeof finished.colours);
    std::memcpy(finished.bold, b.m_abBold, sizeof finished.bold);
    finished.helpCount = b.m_iAppendedCount;
    for (int i = 0; i < finished.helpCount; ++i)
      std::memcpy(finished.help[i], b.m_aszText[TOOLTIP_APPEND_FIRST_LINE + i][0], TOOLTIP_PART_SIZE);
  }
  // The same box calls as the description, with the lines already made.
  void Fill() {
    TooltipBox& b = g_tooltipBox;
    b.Clear();
    b.SetColumnColours(finished.colours[0]);
    b.SetColumn1Colours(finished.colours[1]);
    b.SetColumn2Colours(finished.colours[2]);
    b.SetColumn3Colours(finished.colours[3]);
    b.SetBoldLines(finished.bold);
    b.m_iManyColorMode = 1;
    const char* texts[TOOLTIP_SET_COUNT];
    for (int part = 0; part < TOOLTIP_PART_COUNT; ++part) {
      for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) texts[i] = finished.text[i][part];
      if (part == 0) b.Show(300, 600, texts);
      if (part == 1) b.SetColumn1(300, 600, texts);
      if (part == 2) b.SetColumn2(300, 600, texts);
      if (part == 3) b.SetColumn3(300, 600, texts);
    }
    for (int i = 0; i < finished.helpCount; ++i) b.AddLine(300, 600, finished.help[i], ITEM_DESC_HELP);
  }

  UiFontSet fonts;
  TooltipItemDef def{kItemId};
  BCEquipment item;
  std::string help;
  FinishedBox finished = {};
};

Scene* g_pScene = nullptr;

Scene& TheScene() {
  if (g_pScene == nullptr) {
    g_pScene = new Scene;
    if (!g_pScene->Start()) {
      std::fprintf(stderr, "item description bench: the null device or the fonts did not start\n");
      std::exit(1);
    }
    g_pScene->Keep();
  }
  return *g_pScene;
}

void BM_ShowItemTooltip(benchmark::State& state) {
  Scene& s = TheScene();
  int flip = 0;
  for (auto _ : state) {
    s.Describe(300 + (flip ^= 1));
    benchmark::DoNotOptimize(g_tooltipBox.m_iTop);
  }
  state.counters["help_lines"] = double(g_tooltipBox.m_iAppendedCount);
}
BENCHMARK(BM_ShowItemTooltip)->Unit(benchmark::kMicrosecond);

void BM_FillFinishedLines(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.Fill();
    benchmark::DoNotOptimize(g_tooltipBox.m_iTop);
  }
}
BENCHMARK(BM_FillFinishedLines)->Unit(benchmark::kMicrosecond);

void BM_TooltipBoxPlace(benchmark::State& state) {
  Scene& s = TheScene();
  s.Describe();
  for (auto _ : state) {
    g_tooltipBox.Place(300, 600);
    benchmark::DoNotOptimize(g_tooltipBox.m_iTop);
  }
}
BENCHMARK(BM_TooltipBoxPlace)->Unit(benchmark::kMicrosecond);

template <typename Fn>
double TimeUs(Fn fn) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) fn();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / kRuns;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  Scene& s = TheScene();
  double show = 1e30, fill = 1e30, place = 1e30;
  int flip = 0;
  for (int i = 0; i < 3; ++i) {
    show = std::min(show, TimeUs([&] { s.Describe(300 + (flip ^= 1)); }));
    fill = std::min(fill, TimeUs([&] { s.Fill(); }));
    place = std::min(place, TimeUs([] { g_tooltipBox.Place(300, 600); }));
  }
  std::printf(
      "item description, worst case (%d help lines): rebuild %.1f us, filling the finished lines %.1f us, "
      "ratio %.2f; one Place %.1f us\n",
      g_tooltipBox.m_iAppendedCount, show, fill, show / fill, place);
  delete g_pScene;
  g_pScene = nullptr;
  return 0;
}
