// One frame of the open trade window on the null device: both working bags
// full, both offer grids full, a held item over the own grid and the
// pointer on it (its placement preview and the tooltip pass), against the
// inventory window's frame over the same full bags in the same run.
// Counter: the trade window's frame time as a ratio of the inventory
// window's (both measured in each iteration); the time is CPU time per
// frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <mutex>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_two_passes.h"
#include "support/bench_window_scene.h"
#include "support/bench_window_screen.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/inv_panel.h"
#include "windows/trade/p2p_trade_panel.h"

namespace {

// Both bags made and full of the definition.
bool FillBags(BCInvBag& bag, BCInvBag& second, BCVoObjectDef* def) {
  if (!InitBenchBags(bag, second)) return false;
  FillBenchBag(bag, def, 8 * 18);
  FillBenchBag(second, def, 8 * 3);
  return true;
}

struct Scene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_trade_bench_XXXXXX", &MakeBenchNullApi)) return false;
    small = new BenchObjectIconDef(40001, 1, 1, icon.get());
    held = new BenchObjectIconDef(40002, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(held, 40002) != 1) return false;

    if (!FillBags(me.m_unitPD->m_mainBag, me.m_unitPD->m_bag2, small)) return false;
    {
      std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
      if (!FillBags(g_p2pMyOffer.m_mainBag, g_p2pMyOffer.m_bag2, small)) return false;
      for (BSP2PTradeOffer* offer : {&g_p2pMyOffer, &g_p2pPartnerOffer})
        for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
          offer->m_aGrid[s].defId = 40001;
          offer->m_aiGridCounts[s] = 1;
        }
      g_p2pMyOffer.m_pending.defId = 40002;
      for (int s = 0; s < P2P_EQUIP_SLOTS; ++s) g_p2pMyOffer.m_awEquipIds[s] = 40001;
      for (int s = 0; s < P2P_BODY_SLOTS; ++s) g_p2pMyOffer.m_awBodyIds[s] = 40001;
    }

    if (!OpenBenchInventory(def, inv)) return false;
    // No half pictures in the run's folder: the layout runs by hand and the
    // halves get blank pictures of their size.
    if (!trade.Init(&def, 0)) trade.Layout(0);
    trade.m_apImages[0] = MakeBenchPicture(232, 497);
    trade.m_apImages[1] = MakeBenchPicture(264, 497);
    trade.m_pMyHalfImage = MakeBenchPicture(240, 232);
    trade.m_pPartnerHalfImage = MakeBenchPicture(240, 232);
    trade.Open();
    if (!trade.m_bVisible) return false;
    // The pointer on the own grid, holding the 2 by 3 item.
    g_wMouseX = uint16_t(trade.m_rcMyGrid[0] + 17 + 26 * 3 + 5);
    g_wMouseY = uint16_t(trade.m_rcMyGrid[1] + 51 + 26 * 1 + 5);
    return true;
  }
  BenchObjectIconDef* small = nullptr;
  BenchObjectIconDef* held = nullptr;
  PanelDef def;
  BCInvPanel inv;
  BCP2PTradePanel trade;
};

void BM_TradeWindowFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  TimeTwoPasses(
      state, "trade_to_inventory",
      [&] {
        g_tooltipBox.Clear();
        scene.trade.Draw();
        scene.trade.DrawTooltip();
      },
      [&] {
        g_tooltipBox.Clear();
        scene.inv.Draw();
        scene.inv.DrawTooltip();
      });
  state.SetLabel("trade window frame / inventory window frame");
}
BENCHMARK(BM_TradeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
