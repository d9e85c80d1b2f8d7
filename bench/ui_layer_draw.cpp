// The UI layer of a busy screen on the recording null device: 40 open
// windows, each with its background, 6 buttons and three lines of text,
// drawn by BCUI::DrawCompat with every quad drawn alone, with the screen
// batch, and with the screen batch over the UI atlas pages, in the same run.
// Counters: draws per frame and per window; the time is CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/ui_font_set.h"
#include "uimgr/ui.h"
#include "uimgr/ui_atlas_pages.h"

namespace {

constexpr int kWindows = 40;
constexpr int kButtons = 6;

GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

// The pictures every window of one kind shares: its buttons.
struct ButtonPictures {
  BCImage pictures[kButtons];
};

class BenchWindow : public BCPanel {
 public:
  BenchWindow(int id, int x, int y, ButtonPictures* buttons) : BCPanel(id), m_pButtons(buttons) {
    m_iLeft = x;
    m_iTop = y;
    m_apImages[0] = new BCImage;
    m_apImages[0]->CreateBlank(240, 180, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
    m_bVisible = 1;
  }
  void Draw() override {
    BCPanel::Draw();
    for (int i = 0; i < kButtons; ++i)
      m_pButtons->pictures[i].Draw(float(m_iLeft + 10 + 36 * i), float(m_iTop + 150), 0, 1.0f, 1.0f);
    for (int line = 0; line < 3; ++line)
      g_pDxFonts[3]->DrawText(m_iLeft + 10, m_iTop + 20 + 16 * line, 0xFFFFFFFFu, "Item 1,234 gold", 0);
  }
  ButtonPictures* m_pButtons;
};

struct Screen {
  bool Start() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeNullApi);
    if (!GfxCreateDirect3D() || !InitializeGraphics(1024, 768, 1024, 768, 1) || GfxCreateSharedQuadBuffers() != 1)
      return false;
    if (!fonts.Create()) return false;
    for (BCImage& p : buttons.pictures) p.CreateBlank(32, 20, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
    for (int i = 0; i < kWindows; ++i) {
      windows.push_back(std::make_unique<BenchWindow>(i, 20 * (i % 20), 12 * i, &buttons));
      g_bcUI.SetPanel(i, windows.back().get());
    }
    return true;
  }
  ~Screen() {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    windows.clear();
    fonts.Release();
  }
  UiFontSet fonts;
  ButtonPictures buttons;
  std::vector<std::unique_ptr<BenchWindow>> windows;
};

void BM_UILayer(benchmark::State& state) {
  Screen screen;
  if (!screen.Start()) {
    state.SkipWithError("the null device or the fonts did not start");
    return;
  }
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  const int mode = int(state.range(0));
  g_bcUI.m_bBatchedDraw = mode != 0;
  if (mode == 2) {
    g_uiAtlasPages.Build(g_bcUI);
    // The buttons here are bare pictures, not the windows' button objects
    // the build walks: place them as the build places those.
    for (BCImage& p : screen.buttons.pictures) g_uiAtlasPages.Place(&p);
  }
  uint32_t draws = 0;
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    const uint32_t before = GfxGetDrawPrimitiveCalls();
    g_bcUI.DrawCompat();
    draws = GfxGetDrawPrimitiveCalls() - before;
    GfxEndScene();
  }
  state.counters["draws_per_frame"] = double(draws);
  state.counters["draws_per_window"] = double(draws) / kWindows;
  state.counters["atlas_pages"] = double(g_uiAtlasPages.GetPageCount());
  static const char* const kLabels[] = {"each quad alone", "batched", "batched, pictures in atlas pages"};
  state.SetLabel(kLabels[mode]);
  g_uiAtlasPages.Release();
}
BENCHMARK(BM_UILayer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
