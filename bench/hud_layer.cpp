// The head-up display's two passes on the recording null device: the UI
// layer (BCUI::DrawCompat) and the tooltip pass (BCUI::CollectTooltips)
// over 40 open windows, three status boxes and every status bit of every
// word set, once with the score board's event running. The time is CPU
// time per frame; budget_ratio is that time against the 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "core/state/main_window_state.h"
#include "core/state/status_text_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "uimgr/ui.h"

namespace {

// Each run builds a Screen that fills process-wide globals (panels, shared pictures, units) with a
// crowded scene, then draws that scene once per iteration. Its destructor sets those pointers back
// to null, so Start and the destructor must stay a matching pair: the benchmark function is
// entered more than once in a process. CPU time is read before and after the whole loop, and the
// average per frame becomes the two counters.
constexpr int kWindows = 40;
constexpr double kFrameBudgetSeconds = 0.016;

class BenchWindow : public BCPanel {
 public:
  BenchWindow(int id, int x, int y) : BCPanel(id) {
    m_iLeft = x;
    m_iTop = y;
    m_apImages[0] = new BCImage;
    m_apImages[0]->CreateBlank(240, 180, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
    m_bVisible = 1;
  }
  void Draw() override {
    BCPanel::Draw();
    g_pDxFonts[3]->DrawText(m_iLeft + 10, m_iTop + 20, 0xFFFFFFFFu, "Item 1,234 gold", 0);
  }
};

// Counts the CPU time of the whole process, so time spent waiting is left out. Only the difference
// between two calls is meaningful.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Screen {
  bool Start() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The factory must be set before GfxCreateDirect3D, and the device must exist before the fonts
    // and pictures are created.
    GfxSetApiFactory(&MakeBenchNullApi);
    if (!GfxCreateDirect3D() || !InitializeGraphics(1024, 768, 1024, 768, 1) || GfxCreateSharedQuadBuffers() != 1)
      return false;
    if (!fonts.Create()) return false;
    // The box and its four bars.
    const int sizes[][3] = {{0, 180, 100}, {1, 160, 10}, {3, 160, 10}, {4, 160, 10}, {5, 160, 10}};
    for (const auto& s : sizes) {
      pictures.push_back(std::make_unique<BCImage>());
      pictures.back()->CreateBlank(s[1], s[2], GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
      // The table holds a raw pointer while the vector keeps ownership, so the slot must be nulled
      // before the picture is destroyed.
      g_pSharedButtonImages[s[0]] = pictures.back().get();
    }
    for (int i = 0; i < kWindows; ++i) {
      // The windows overlap but stay on the 1024 by 768 screen: the last one, i = 39, starts at
      // (380, 468) and its 240 by 180 picture ends at (620, 648).
      windows.push_back(std::make_unique<BenchWindow>(i, 20 * (i % 20), 12 * i));
      g_bcUI.SetPanel(i, windows.back().get());
    }
    // The step equals the 100-pixel height of the box picture, so the boxes stack without
    // overlapping and box 1 starts at y = 100.
    for (int k = 0; k < UI_STATUS_BOX_COUNT; ++k) g_bcUI.m_ptStatusBoxTopLeft[k] = {0, 100 * k};
    for (int k = 0; k < 3; ++k) {
      BCVoUnit& u = units[k];
      u.m_iDefId = 10000;
      u.m_wLevel = 50;
      u.m_i64HP = 500;
      u.m_i64MaxHP = 1000;
      u.m_dwStatus1 = u.m_dwStatus2 = u.m_dwStatus3 = u.m_dwStatus4 = u.m_dwStatus5 = 0xFFFFFFFFu;
      u.SetControlSelected();
      g_bcControlUnitSel.m_apUnits[k] = &u;
    }
    g_bcControlUnitSel.m_iCount = 3;
    g_bcMyUnit.Set(&units[0]);
    g_hudValueBlock.dwMask = 0xFFFFFFFFu;
    return true;
  }
  // Runs after a failed Start too, so it must cope with a half-built scene. The globals let go of
  // the units, windows and pictures before those are destroyed.
  ~Screen() {
    g_bcMyUnit.Set(nullptr);
    g_bcControlUnitSel.Clear();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    for (int slot : {0, 1, 3, 4, 5}) g_pSharedButtonImages[slot] = nullptr;
    windows.clear();
    fonts.Release();
  }
  UiFontSet fonts;
  std::vector<std::unique_ptr<BCImage>> pictures;
  std::vector<std::unique_ptr<BenchWindow>> windows;
  BCVoUnit units[3];
};

void BM_HudLayer(benchmark::State& state) {
  Screen screen;
  if (!screen.Start()) {
    state.SkipWithError("the null device or the fonts did not start");
    return;
  }
  StatusTextState board;
  board.byEventBoardActive = state.range(0) != 0;
  g_statusTextState.Write(board);
  // The mouse on the first status-effect icon of the second box.
  g_wMouseX = 190;
  g_wMouseY = 110;
  // The cast holds because Start installed the null device's factory.
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  const double start = CpuSeconds();
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    g_bcUI.DrawCompat();
    g_tooltipBox.Clear();
    g_bcUI.CollectTooltips();
    GfxEndScene();
  }
  const double perFrame = (CpuSeconds() - start) / double(state.iterations());
  state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
  // A frame of 0.8 ms of CPU time gives 0.0008 / 0.016 = 0.05, a twentieth of the budget.
  state.counters["budget_ratio"] = perFrame / kFrameBudgetSeconds;
  state.SetLabel(state.range(0) ? "with the score board" : "without the score board");
  g_statusTextState.Clear();
}
BENCHMARK(BM_HudLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
