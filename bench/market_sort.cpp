// The market window sorts its whole listing list at every drawing pass:
// 5,000 rows (the list's bound) under each of the seven orders, with the
// items' levels looked up in the definition store, against std::sort of the
// same rows on their listing id in the same run. Each pass starts from the
// arrival order. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "windows/trade/consignment_panel.h"

namespace {

constexpr int kItemCount = 60;
std::map<int, double> g_msPerRun;  // sort value -> ms; -1 for std::sort on the id

void AddItemDefs() {
  static bool added = false;
  if (added) return;
  added = true;
  for (int i = 0; i < kItemCount; ++i) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, 45000 + i);
    def->m_iDefId = 45000 + i;
    def->m_iRequiredLevel = (i * 7) % 90;
    g_bcVoDefMgr.AddDef(def, uint32_t(45000 + i));
  }
}

// 5,000 rows as 250 pages arrive: descending ids, prices, stamps and
// bonuses spread so that every order has ties to break.
void Fill(BCTradeConsignmentPanel& window) {
  std::mt19937 random(7);
  window.ClearList();
  for (int i = 0; i < CONSIGNMENT_MAX_ROWS; ++i) {
    MarketItemRecord r;
    r.Clear();
    r.listingId = 1000000 - i;
    r.itemId = 45000 + int(random() % kItemCount);
    r.unitPrice = int64_t(random() % 500) * 100;
    r.listedCount = 10;
    r.registeredAt = {
        int16_t(2026), uint16_t(1 + random() % 12), uint16_t(1 + random() % 28), uint16_t(random() % 24), 0, 0};
    r.attackBonus = uint16_t(random() % 400);
    r.defenceBonus = uint16_t(random() % 250);
    r.levelReduction = uint8_t(random() % 5);
    for (uint8_t& b : r.options) b = uint8_t(random() % 4);
    window.AppendListRow(window.GetSelectedCategory(), &r, "Seller");
  }
}

void Run(benchmark::State& state, int sort) {
  AddItemDefs();
  BCTradeConsignmentPanel window;
  window.m_kindList.AddItems(g_aMarketCategoryItems);
  window.m_sortList.AddItems(g_aMarketSortItems);
  window.m_kindList.SelectByValue(3);
  window.SyncSelectedCategory();
  Fill(window);
  const std::vector<ConsignmentListRow*> arrival = window.m_rows;
  if (sort >= 0) window.m_sortList.SelectByValue(sort);
  double ms = 0;
  for (auto _ : state) {
    window.m_rows = arrival;
    const auto start = std::chrono::steady_clock::now();
    if (sort >= 0) {
      window.SortListings();
    } else {
      std::sort(window.m_rows.begin(), window.m_rows.end(),
                [](const ConsignmentListRow* a, const ConsignmentListRow* b) {
                  return a->item.listingId < b->item.listingId;
                });
    }
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(window.m_rows.data());
  }
  if (state.iterations() > 0) g_msPerRun[sort] = ms / double(state.iterations());
  window.m_rows = arrival;
}

void BM_StdSortOnTheId(benchmark::State& state) { Run(state, -1); }
void BM_SortListings(benchmark::State& state) { Run(state, int(state.range(0))); }
BENCHMARK(BM_StdSortOnTheId)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortListings)->DenseRange(0, MARKET_SORT_COUNT - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto base = g_msPerRun.find(-1);
  if (base == g_msPerRun.end() || base->second <= 0) return 0;
  std::printf("%d rows, std::sort on the id: %.3f ms\n", CONSIGNMENT_MAX_ROWS, base->second);
  for (int v = 0; v < MARKET_SORT_COUNT; ++v) {
    const auto it = g_msPerRun.find(v);
    if (it != g_msPerRun.end())
      std::printf("  sort %d: %.3f ms, %.1f times std::sort on the id\n", v, it->second, it->second / base->second);
  }
  return 0;
}
