// The idle front end on the null device: one drawn frame of a front-end
// screen with nothing changing (the update, the clear, the screen's Draw,
// the version text and the present, as the loop draws every 33 ms) on the
// sample world after the whole start-up. The baseline, in the same run, is
// an empty frame (clear, begin, end, present): "x_empty" is a screen's frame
// over it, "of_period" its share of the loop's 33 ms draw period and
// "draws" the draw calls of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/login_loop.h"
#include "app/mouse_cursor_pictures.h"
#include "app/startup.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "frontend/sel_char_menu.h"
#include "platform/gfx/gfx_null_device.h"
#include "ui/message_menu.h"
#include "world/terrain.h"

namespace fs = std::filesystem;

namespace {
GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

double g_emptyFrameNs = 0;

void StartUp() {
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  const fs::path world = fs::temp_directory_path() / "orun-bench-front-idle";
  fs::remove_all(world);
  // The generator sits beside the benchmark in the build folder.
  const std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
  const std::string command = "\"" + tool + "\" \"" + world.string() + "\" >/dev/null";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot write the sample world\n");
  if (chdir(world.c_str()) != 0) std::perror("chdir");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
  InstallCursorPictureReader();
  GfxSetApiFactory(MakeApi);
  GfxCreateDirect3D();
  InitializeGraphics(1024, 768, 1024, 768, 1);
  LoadTextList(".\\res\\textlist");
  RunLoadingSteps();
  // The two scenes the login pass loads.
  g_bcTerrain.LoadForInterface(LOGIN_SCENE_MAP);
  g_bcTerrain.LoadNavMesh(LOGIN_SCENE_MAP);
  g_bcTerrain.InitQuadTrees();
  g_bcTerrain.AddDoodadsToQuadTrees();
  g_pLoginTerrain = new BCTerrain;
  g_pLoginTerrain->LoadForInterface(CHAR_SELECT_SCENE_MAP);
  g_pLoginTerrain->LoadNavMesh(CHAR_SELECT_SCENE_MAP);
  g_pLoginTerrain->InitQuadTrees();
  g_pLoginTerrain->AddDoodadsToQuadTrees();
  g_bAppActive = 1;
  g_bcSelCharMenu.LoadScene();
}

uint32_t Draws(const GfxNullCounts& c) {
  return c.drawPrimitive + c.drawIndexedPrimitive + c.drawPrimitiveUP + c.drawIndexedPrimitiveUP;
}

// One frame of the loop as it draws it.
void DrawFrontEndFrame(BCSelCharMenu& menu) {
  menu.Update();
  if (menu.m_iMode == SC_MENU_ID_SEL_CHAR) menu.UpdateGlide();
  GfxClear(menu.m_dwClearColour);
  GfxBeginScene(0);
  menu.Draw();
  if (menu.m_pMessageBox->m_iState == MENU_STATE_OPEN) menu.m_pMessageBox->Draw();
  if (BCDxFont* font = g_pDxFonts[14]; font && g_pszClientVersion) {
    PlatTextSize extent;
    font->GetTextExtent(g_pszClientVersion, &extent);
    font->DrawText(g_iScreenWidth - extent.cx - 4, g_iScreenHeight - 20, 0xFF00FF00u, g_pszClientVersion,
                   DX_FONT_STYLE_PLAIN);
  }
  GfxEndScene();
  GfxPresent();
}
}  // namespace

static void BM_EmptyFrameBaseline(benchmark::State& state) {
  StartUp();
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    GfxClear(0xFF000000u);
    GfxBeginScene(0);
    GfxEndScene();
    GfxPresent();
    ++frames;
  }
  g_emptyFrameNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                   double(frames ? frames : 1);
}
BENCHMARK(BM_EmptyFrameBaseline)->Unit(benchmark::kMicrosecond);

static void BM_IdleScreenFrame(benchmark::State& state) {
  StartUp();
  BCSelCharMenu& menu = g_bcSelCharMenu;
  menu.ChangeMode(int(state.range(0)));
  menu.Open();
  DrawFrontEndFrame(menu);  // the first frame loads what the screen shows
  const GfxNullCounts& counts = static_cast<GfxNullDevice*>(GfxGetDevice())->Counts();
  const uint32_t drawsBefore = Draws(counts);
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    DrawFrontEndFrame(menu);
    ++frames;
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / double(frames);
  state.counters["draws"] = double(Draws(counts) - drawsBefore) / double(frames);
  if (g_emptyFrameNs > 0) state.counters["x_empty"] = ns / g_emptyFrameNs;
  state.counters["of_period"] = ns / (double(FRONT_END_DRAW_PERIOD) * 1e6);
  menu.ClearControls();
}
BENCHMARK(BM_IdleScreenFrame)
    ->ArgName("mode")
    ->Arg(SC_MENU_ID_LOGIN)
    ->Arg(SC_MENU_ID_SEL_SERVER)
    ->Arg(SC_MENU_ID_SEL_CHAR)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
