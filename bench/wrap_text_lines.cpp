// The quest window's wrap: 1 KB of Korean text cut into 300-pixel lines,
// each line's width grown by the cached advance of every character taken,
// against measuring the whole line again for every character. On the
// recording null device (the fonts measure without drawing). The ratio of
// the two is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/text/code_page.h"
#include "ui/wrap_text.h"

namespace {

constexpr int kWidth = 300;
std::map<std::string, double> g_msPerRun;

GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

// The factory must be set before the first create call, and each later step runs only if the one
// before it worked. The 0 given to setenv keeps a video driver the caller has already chosen.
bool StartDevice() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  GfxSetApiFactory(MakeNullApi);
  return GfxCreateDirect3D() && InitializeGraphics(1024, 768, 1024, 768, 1) && GfxCreateSharedQuadBuffers() == 1 &&
         CreateTextSprite(g_pD3DDevice) == 1;
}

// Releases in the reverse order of StartDevice: what was made on the device goes before the
// device, and the device before its Direct3D object.
void StopDevice() {
  ReleaseTextSprite();
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
}

std::string KiloByteOfKorean() {
  const std::string words =
      PlatUtf8ToCodePage("퀘스트 안내: 마을 북쪽의 숲에서 늑대 열 마리를 잡아 오시오. ", CODE_PAGE_KOREAN);
  // Only whole sentences are added, so no two-byte character is cut. The sentence takes 60 bytes
  // in code page 949, so 17 copies give 1020 bytes.
  std::string text;
  while (text.size() + words.size() <= 1024) text += words;
  return text;
}

// Setting bit 0x20 makes the letters lower case, so <BR> matches too. The tests stop at the first
// mismatch, so nothing past the text's terminator is read.
bool IsBreak(const unsigned char* p) {
  return p[0] == '<' && (p[1] | 0x20) == 'b' && (p[2] | 0x20) == 'r' && p[3] == '>';
}

// The wrap that measures the whole line with each new character.
int WrapMeasuringAgain(const char* text, BCDxFont* font, int maxWidth) {
  char line[WRAP_TEXT_LINE_SIZE];
  int length = 0, count = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const bool isBreak = IsBreak(p);
    int step = 0;
    bool overflow = false;
    if (!isBreak) {
      // A lead byte is taken together with its trail byte, so a line never ends inside a
      // character; a lead byte right before the terminator ends the text. Control bytes are passed
      // over and take no width.
      if (PlatIsLeadByte(*p)) {
        if (!p[1]) break;
        step = 2;
      } else if (*p < 32 || *p == 127) {
        ++p;
        continue;
      } else {
        step = 1;
      }
      std::memcpy(line + length, p, size_t(step));
      line[length + step] = 0;
      PlatTextSize size;
      // The cost being compared: a line of 20 characters is measured at lengths 1 to 20, which is
      // 210 character widths instead of 20.
      font->GetTextExtent(line, &size);
      overflow = length + step > WRAP_TEXT_LINE_SIZE - 1 || size.cx > maxWidth;
    }
    if (isBreak || overflow) {
      // A character wider than maxWidth on an empty line would come back here forever, as p does
      // not move on overflow; the count so far is returned instead.
      if (overflow && length == 0) return count;
      line[length] = 0;
      ++count;
      length = 0;
      // Only a break is stepped over. After an overflow p still points at the character that did
      // not fit, and it becomes the first of the next line.
      if (isBreak) p += 4;
      continue;
    }
    length += step;
    p += step;
  }
  // The last line has no break to count it, hence the 1: "a<br>" gives 2 and an empty text gives
  // 1.
  return count + 1;
}

template <typename WrapFn>
void Run(benchmark::State& state, const char* name, WrapFn wrap) {
  if (!StartDevice()) return state.SkipWithError("null device did not start");
  BCDxFont font;
  if (font.Create(10, 400, "Malgun Gothic", 1) != 1) return state.SkipWithError("no font");
  const std::string text = KiloByteOfKorean();
  int lines = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    lines = wrap(text.c_str(), &font);
    benchmark::DoNotOptimize(lines);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_msPerRun[name] = ms / double(state.iterations());
  // Both wraps report their line count, so a difference between them shows that they did not cut
  // the text alike.
  state.counters["lines"] = lines;
  // The font goes before the device it was created under.
  font.Release();
  StopDevice();
}

void BM_MeasuringTheLineAgain(benchmark::State& state) {
  Run(state, "again", [](const char* text, BCDxFont* font) { return WrapMeasuringAgain(text, font, kWidth); });
}
void BM_CachedAdvances(benchmark::State& state) {
  Run(state, "cached", [](const char* text, BCDxFont* font) { return WrapText(text, font, kWidth, nullptr, 0, 0, 0); });
}
BENCHMARK(BM_MeasuringTheLineAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedAdvances)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto again = g_msPerRun.find("again"), cached = g_msPerRun.find("cached");
  // Both results are needed, and the cached time must be above zero because it is the divisor.
  if (again != g_msPerRun.end() && cached != g_msPerRun.end() && cached->second > 0)
    std::printf(
        "1 KB of Korean at %d px: %.3f ms measuring each line again, %.3f ms with cached advances: %.1f times "
        "faster\n",
        kWidth, again->second, cached->second, again->second / cached->second);
  return 0;
}
