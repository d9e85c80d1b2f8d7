// One frame of the open market window on the null device: both bags full,
// 5,000 listings (the list's bound) with five rows shown, against the
// listing sort alone over the same rows in the same run. The window sorts
// only when its rows or its order change, and nothing changes between these
// frames, so the ratio says what a frame costs beside one sort. Counter: the
// frame time as a ratio of the sort's; CPU time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "Share/unit/vo_unit.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "windows/trade/consignment_panel.h"

namespace {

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
    if (!dir.Enter("/tmp/orun_market_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    icon.reset(MakeBenchPicture(25, 25));
    item = new IconDef(40001, icon.get());
    if (g_bcVoDefMgr.AddDef(item, 40001) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    me.m_unitPD->m_mainBag.Init(8, 18);
    me.m_unitPD->m_bag2.Init(8, 3);
    for (int cell = 0; cell < 8 * 18; ++cell) me.m_unitPD->m_mainBag.PutDefAt(item, cell);
    for (int cell = 0; cell < 8 * 3; ++cell) me.m_unitPD->m_bag2.PutDefAt(item, cell);
    g_bcMyUnit.Set(&me);
    def.iWidth = 1024;
    def.iHeight = 600;
    def.imageOffset[1] = PanelImageOffset{232, 0};
    def.imageOffset[2] = PanelImageOffset{480, 0};
    market.Init(&def, 0);
    market.Open();
    if (!market.m_bVisible) return false;
    market.m_apImages[0] = MakeBenchPicture(232, 497);
    market.m_apImages[1] = MakeBenchPicture(248, 497);
    market.m_apImages[2] = MakeBenchPicture(520, 600);
    std::mt19937 random(7);
    for (int i = 0; i < CONSIGNMENT_MAX_ROWS; ++i) {
      MarketItemRecord r;
      r.Clear();
      r.listingId = 1000000 - i;
      r.itemId = 40001;
      r.unitPrice = int64_t(random() % 500) * 100;
      r.listedCount = 10;
      market.AppendListRow(0, &r, "Seller");
    }
    return market.GetRowCount() == CONSIGNMENT_MAX_ROWS;
  }
  ~Scene() {
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* item = nullptr;
  BCVoUnit me;
  PanelDef def;
  BCTradeConsignmentPanel market;
};

void BM_MarketWindowFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration frame{}, sort{};
  const std::vector<ConsignmentListRow*> arrival = scene.market.m_rows;
  for (auto _ : state) {
    device->ClearRecord();
    scene.market.m_rows = arrival;
    const Clock::time_point t0 = Clock::now();
    scene.market.SortListings();
    const Clock::time_point t1 = Clock::now();
    scene.market.m_rows = arrival;
    GfxBeginScene(0);
    const Clock::time_point t2 = Clock::now();
    scene.market.Draw();
    const Clock::time_point t3 = Clock::now();
    GfxEndScene();
    sort += t1 - t0;
    frame += t3 - t2;
  }
  scene.market.m_rows = arrival;
  state.counters["frame_to_sort"] = sort.count() > 0 ? double(frame.count()) / double(sort.count()) : 0.0;
  state.SetLabel("market window frame / its listing sort alone");
}
BENCHMARK(BM_MarketWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
