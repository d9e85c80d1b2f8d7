// The chat window's share of a frame: 200 queued chat lines drained from the
// chat queue into the chat window (the drain, the forwarder and the wrapper
// that measures each segment in the chat font), against adding the same 200
// texts straight to a message window with BCUIMsgWindow::AddLine. On the
// null device with the real chat fonts. The ratio of the two is printed at
// the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "net/chat_msg_queue.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {

constexpr int kLines = 200;

std::map<std::string, double> g_msPerRun;

GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

bool StartDevice() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  GfxSetApiFactory(MakeNullApi);
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
  return GfxCreateDirect3D() && InitializeGraphics(1024, 768, 1024, 768, 1) && GfxCreateSharedQuadBuffers() == 1;
}

void StopDevice() {
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
}

// Chat lines as the server's chat-lines message gives them: a sender and a
// text, some short, some long enough to take two or three segments.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kLines; ++i) {
    std::string t = "Player" + std::to_string(i % 17) + ": message " + std::to_string(i);
    if (i % 3 == 0) t += " with a longer tail that runs past the width of the chat pane at least once more";
    texts.push_back(t);
  }
  return texts;
}

template <typename Body>
void Run(benchmark::State& state, const char* name, Body body) {
  if (!StartDevice()) return state.SkipWithError("null device did not start");
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  {
    UiFontSet fonts;
    if (!fonts.Create()) {
      StopDevice();
      return state.SkipWithError("no font");
    }
    const std::vector<std::string> texts = Texts();
    // The body answers the milliseconds of its measured part.
    const double ms = body(state, texts);
    if (state.iterations() > 0) g_msPerRun[name] = ms / double(state.iterations());
    state.counters["lines_per_second"] =
        benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
    fonts.Release();
  }
  StopDevice();
}

void BM_PlainAddLine(benchmark::State& state) {
  Run(state, "plain", [](benchmark::State& s, const std::vector<std::string>& texts) {
    auto* pane = new BCUIMsgWindow;
    pane->SetLayoutChat(9);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : s) {
      for (const std::string& t : texts)
        pane->AddLine(t.c_str(), CHAT_DEFAULT_COLOUR, 0, "Player", 0, nullptr, nullptr);
      benchmark::DoNotOptimize(pane->m_iCount);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    delete pane;
    return ms;
  });
}

void BM_DrainIntoChatWindow(benchmark::State& state) {
  Run(state, "drain", [](benchmark::State& s, const std::vector<std::string>& texts) {
    InitChatQueues();
    InstallNetDrainLines();
    auto* chat = new BCChatPanel;
    chat->Init(nullptr, 0);
    chat->Open();
    g_bcUI.SetPanel(CHAT_PANEL_ID, chat);
    double ms = 0;
    for (auto _ : s) {
      s.PauseTiming();
      for (const std::string& t : texts) g_bcChatQueue.AddLine(t.c_str(), "Player", CHAT_DEFAULT_COLOUR, 0, 0);
      s.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      g_bcChatQueue.PrintChatLines();
      ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      benchmark::DoNotOptimize(chat->m_mainPane.m_iCount);
    }
    g_bcUI.SetPanel(CHAT_PANEL_ID, nullptr);
    chat->Release();
    delete chat;
    return ms;
  });
}

BENCHMARK(BM_PlainAddLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrainIntoChatWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto plain = g_msPerRun.find("plain"), drain = g_msPerRun.find("drain");
  if (plain != g_msPerRun.end() && drain != g_msPerRun.end() && plain->second > 0)
    std::printf(
        "%d chat lines: %.3f ms drained and wrapped into the chat window, %.3f ms added straight to a message "
        "window: %.1f times the plain cost\n",
        kLines, drain->second, plain->second, drain->second / plain->second);
  return 0;
}
