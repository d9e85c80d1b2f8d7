// The work the market window and the hovered item's description do at a
// frame in which nothing changed, on the null device, against drawing what
// they keep, in the same run:
// - market: the listing rows pass of the open window (5,000 listings, five
//   shown) against the same five rows drawn straight from the kept order;
//   and, for scale, a pass after a purchase result changed a row (the
//   order is checked again by a sort).
// - description: a frame of the box (emptied, the item described, the box
//   drawn) with the same item under the pointer, against drawing the
//   finished box alone; and, for scale, a frame where the item's wear
//   changes at each frame (the description is built).
// Printed at the end: each pass over its baseline ("x_drawn").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/text/help_text_entry_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_frame_timer.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/item_tooltip_fixture.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/consignment_window_parts.h"

namespace {

constexpr int kListedItem = 40001;
constexpr int kDescribedItem = 40100;
const char kGulim[] = "\xB1\xBC\xB8\xB2";

class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  const char* GetName() override { return "Blade"; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_cached_frame_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    if (g_pTextureFonts[6]->CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) return false;
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    icon.reset(MakeBenchPicture(25, 25));
    listed = new IconDef(kListedItem, icon.get());
    if (g_bcVoDefMgr.AddDef(listed, kListedItem) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    me.m_unitPD->m_mainBag.Init(8, 18);
    me.m_unitPD->m_bag2.Init(8, 3);
    g_bcMyUnit.Set(&me);
    def.iWidth = 1024;
    def.iHeight = 600;
    def.imageOffset[1] = PanelImageOffset{232, 0};
    def.imageOffset[2] = PanelImageOffset{480, 0};
    market.Init(&def, 0);
    market.Open();
    if (!market.m_bVisible) return false;
    std::mt19937 random(7);
    for (int i = 0; i < CONSIGNMENT_MAX_ROWS; ++i) {
      MarketItemRecord r;
      r.Clear();
      r.listingId = 1000000 - i;
      r.itemId = kListedItem;
      r.unitPrice = int64_t(random() % 500) * 100;
      r.listedCount = 10;
      market.AppendListRow(0, &r, "Seller");
    }
    market.m_sortList.SelectByValue(0);
    // The worst description: every line filled and 20 help lines.
    described.m_name = "Worst Case Blade of the Long Description";
    described.m_iClassFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x100 | 0x200 | 0x400 | 0x10;
    described.m_iRequiredLevel = 450;
    described.SetAttack(150, 80, 120);
    described.m_iDefence = 35;
    described.m_iMaxDurability = 60;
    described.m_iPrice1 = 1234567890;
    described.m_iPrice2 = 987654321;
    described.m_iGradeAttackBonusPerGrade = 3;
    item.SetItemValue1(9);
    item.SetGrade(15);
    item.SetDurability(20);
    for (int b = 3; b < 17; ++b) item.SetOption(b, b);
    for (int i = 0; i < 60; ++i) help += "a long help text that wraps ";
    BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
    if (entry == nullptr) return false;
    entry->iKey = kDescribedItem;
    entry->pszText = help.c_str();
    g_bcItemSkillDesc.Insert(entry, kDescribedItem);
    return market.GetRowCount() == CONSIGNMENT_MAX_ROWS;
  }
  ~Scene() {
    g_bcItemSkillDesc.Clear();
    g_tooltipBox.SetFonts(nullptr, nullptr);
    delete g_pTextureFonts[6];
    g_pTextureFonts[6] = nullptr;
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  void Describe() {
    ShowItemTooltip(300, 600, &described, ITEM_TOOLTIP_PRICES, 3, &item, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  }

  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* listed = nullptr;
  BCVoUnit me;
  PanelDef def;
  BCTradeConsignmentPanel market;
  TooltipItemDef described{kDescribedItem};
  BCEquipment item;
  std::string help;
};

Scene* g_pScene = nullptr;
Scene& TheScene() {
  if (g_pScene == nullptr) {
    g_pScene = new Scene;
    if (!g_pScene->Start()) {
      std::fprintf(stderr, "cached frame bench: the null device, the fonts or the scene did not start\n");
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

void BM_MarketRowsUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  s.market.DrawListingRows(0);  // the order is made once
  RunFrames(state, "market", [&] { s.market.DrawListingRows(0); });
  state.SetLabel("rows pass, nothing changed; baseline: BM_MarketRowsDrawnBaseline");
}
BENCHMARK(BM_MarketRowsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MarketRowsDrawnBaseline(benchmark::State& state) {
  Scene& s = TheScene();
  s.market.DrawListingRows(0);
  BCTradeConsignmentPanel& m = s.market;
  RunFrames(state, "market baseline", [&] {
    for (int i = 0; i < CONSIGNMENT_VISIBLE_ROWS; ++i) {
      const ConsignmentListRow* row = m.m_rows[size_t(m.m_listScroll.m_iFirst + i)];
      DrawConsignRow(ListingVariant::Market, row->item, row->szName, m.m_aRows[i], 0);
    }
  });
  state.SetLabel("the baseline: the kept order's five rows drawn");
}
BENCHMARK(BM_MarketRowsDrawnBaseline)->Unit(benchmark::kMicrosecond);

void BM_MarketRowsAfterAPurchase(benchmark::State& state) {
  Scene& s = TheScene();
  int remaining = 0;
  RunFrames(state, "market changed", [&] {
    // A sale of the first listing shown: the order is checked again.
    s.market.ApplyPurchaseResult(uint64_t(int64_t(s.market.m_rows[0]->item.listingId)), 1 + (remaining ^= 1),
                                 MARKET_BUY_OK);
    s.market.DrawListingRows(0);
  });
  state.SetLabel("rows pass after a purchase result changed a row, for scale");
}
BENCHMARK(BM_MarketRowsAfterAPurchase)->Unit(benchmark::kMicrosecond);

void BM_TooltipUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  g_tooltipBox.Clear();
  s.Describe();
  RunFrames(state, "tooltip", [&] {
    g_tooltipBox.Clear();
    s.Describe();
    g_tooltipBox.Draw();
  });
  state.counters["help_lines"] = double(g_tooltipBox.m_iAppendedCount);
  state.SetLabel("box frame, same item; baseline: BM_TooltipDrawBaseline");
}
BENCHMARK(BM_TooltipUnchanged)->Unit(benchmark::kMicrosecond);

void BM_TooltipDrawBaseline(benchmark::State& state) {
  Scene& s = TheScene();
  g_tooltipBox.Clear();
  s.Describe();
  RunFrames(state, "tooltip baseline", [] { g_tooltipBox.Draw(); });
  state.SetLabel("the baseline: the finished box drawn");
}
BENCHMARK(BM_TooltipDrawBaseline)->Unit(benchmark::kMicrosecond);

void BM_TooltipWearChanging(benchmark::State& state) {
  Scene& s = TheScene();
  int wear = 20;
  RunFrames(state, "tooltip changed", [&] {
    s.item.SetDurability(wear ^= 1);
    g_tooltipBox.Clear();
    s.Describe();
    g_tooltipBox.Draw();
  });
  state.SetLabel("box frame, the item's wear changing every frame, for scale");
}
BENCHMARK(BM_TooltipWearChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto ratio = [](const char* pass, const char* base) {
    const auto p = g_usPerFrame.find(pass), b = g_usPerFrame.find(base);
    if (p == g_usPerFrame.end() || b == g_usPerFrame.end() || b->second <= 0) return;
    std::printf("%s: %.2f us a frame, %.2f x_drawn (%s %.2f us)\n", pass, p->second, p->second / b->second, base,
                b->second);
  };
  ratio("market", "market baseline");
  ratio("market changed", "market baseline");
  ratio("tooltip", "tooltip baseline");
  ratio("tooltip changed", "tooltip baseline");
  delete g_pScene;
  g_pScene = nullptr;
  return 0;
}
