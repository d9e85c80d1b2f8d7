// One tooltip pass over a full main bag (8 x 18) and a full second bag
// (8 x 3) with the pointer on every cell, as the windows run it every frame,
// against the plain lookup the windows used before (the item and count of
// the hovered cell, its definition, the box at the pointer) in the same run.
// Both hand their boxes to one counting sink, so the ratio is that of the
// lookups alone. Counter: pass time / plain lookup time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"
#include "windows/trade/grid_tooltips.h"

namespace {

constexpr int kColumns = 8, kMainRows = 18, kSecondRows = 3, kPitch = 26;

int g_iBoxes = 0;
void CountItem(int, int, BCVoObjectDef* def, int, int, BCVoObject*, int, int, int, const uint8_t*, int, int, int, int,
               int, int, int, int) {
  g_iBoxes += def != nullptr;
}
void CountCreature(int, int, BCVoUnitDef*, int, int, int, int64_t, int, int, int) { ++g_iBoxes; }

class SizedDef : public BCVoObjectDef {
 public:
  SizedDef(int id, int w, int h) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  int m_w, m_h;
};

// Grids at (0, 0) and (0, 1000), cells of 26 pixels.
class BagsPanel : public BCPanel {
 public:
  int IsInInvGrid(int, int y) override { return y < 1000; }
  int IsInBagGrid(int, int y) override { return y >= 1000; }
  int GetInvCellAt(int x, int y, int* column, int* row) override {
    *column = x / kPitch;
    *row = y / kPitch;
    return 1;
  }
  int GetBagCellAt(int x, int y, int* column, int* row) override {
    *column = x / kPitch;
    *row = (y - 1000) / kPitch;
    return 1;
  }
};

// Fills the bag with 1 x 1 and 2 x 3 items, every cell covered.
void Fill(BCInvBag& bag, int rows) {
  for (int cell = 0; cell < kColumns * rows; ++cell) {
    const int column = cell % kColumns, row = cell / kColumns;
    const bool big = column % 2 == 0 && row % 3 == 0 && row + 3 <= rows;
    if (bag.m_pOccupancy[cell].occupied) continue;
    const int w = big ? 2 : 1, h = big ? 3 : 1;
    bag.m_pItemCells[cell].defId = uint16_t(big ? 40002 : 40001);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_piCount[cell] = big ? -1 : 5;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        OccupancyCell& o = bag.m_pOccupancy[cell + i + j * kColumns];
        o.occupied = 1;
        o.anchor = cell;
      }
  }
}

// The earlier lookup: the hovered cell's item and count, the box at the pointer.
void PlainLookup(BCInvBag* bag, int column, int row, int x, int y) {
  int anchor = -1, id = 0;
  if (!bag->GetItemAt(column, row, &anchor, &id) || id == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  g_gridTooltipSinks.pfnShowItem(x, y, def, 0, bag->GetCountAt(anchor, id), nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0,
                                 0, 0);
}

void BM_GridTooltipPass(benchmark::State& state) {
  auto* small = new SizedDef(40001, 1, 1);
  auto* big = new SizedDef(40002, 2, 3);
  if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(big, 40002) != 1) {
    state.SkipWithError("the definitions did not register");
    return;
  }
  BCVoUnit me;
  me.InitFromDef(nullptr);
  me.m_unitPD = new BSUnitPD;
  me.m_unitPD->m_mainBag.Init(kColumns, kMainRows);
  me.m_unitPD->m_bag2.Init(kColumns, kSecondRows);
  Fill(me.m_unitPD->m_mainBag, kMainRows);
  Fill(me.m_unitPD->m_bag2, kSecondRows);
  g_bcMyUnit.Set(&me);
  g_gridTooltipSinks = {&CountItem, &CountCreature};
  BagsPanel panel;

  using Clock = std::chrono::steady_clock;
  Clock::duration pass{}, plain{};
  int passBoxes = 0, plainBoxes = 0;
  for (auto _ : state) {
    g_iBoxes = 0;
    const Clock::time_point t0 = Clock::now();
    for (int row = 0; row < kMainRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        ShowInvGridTooltip(&panel, 0, 0, column * kPitch + 3, row * kPitch + 3, 0);
    for (int row = 0; row < kSecondRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        ShowBagGridTooltip(&panel, 0, 1000, column * kPitch + 3, 1000 + row * kPitch + 3, 0);
    const Clock::time_point t1 = Clock::now();
    passBoxes = g_iBoxes;
    g_iBoxes = 0;
    for (int row = 0; row < kMainRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        PlainLookup(&me.m_unitPD->m_mainBag, column, row, column * kPitch + 3, row * kPitch + 3);
    for (int row = 0; row < kSecondRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        PlainLookup(&me.m_unitPD->m_bag2, column, row, column * kPitch + 3, 1000 + row * kPitch + 3);
    const Clock::time_point t2 = Clock::now();
    plainBoxes = g_iBoxes;
    pass += t1 - t0;
    plain += t2 - t1;
  }
  g_bcMyUnit.Reset();
  if (passBoxes != kColumns * (kMainRows + kSecondRows) || plainBoxes != passBoxes)
    state.SkipWithError("a cell showed no box");
  state.counters["pass_to_plain_lookup"] = plain.count() > 0 ? double(pass.count()) / double(plain.count()) : 0.0;
  state.SetLabel("tooltip pass over both bags / plain cell lookup");
}
BENCHMARK(BM_GridTooltipPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
