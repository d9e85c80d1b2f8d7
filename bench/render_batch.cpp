// The per-frame UI and prop drawing through the batches against drawing
// each piece on its own, on the recording null device: 1,500 UI quads
// through the quad batch, and 8,000 props in 16 textures through the render
// batch manager. The "draws" counter is draw calls per frame; compare the
// times of the batched and unbatched runs of the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/batch/quad_batch.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "engine/model/model_draw_state.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_window_screen.h"
#include "support/model_writer.h"

namespace {

// The quads lie in a grid 40 wide, stepped 24 by 18 pixels. 1,500 of them fill 37 rows and half of
// another, so the furthest edges are x = 39 * 24 + 20 = 956 and y = 37 * 18 + 16 = 682, inside the
// 1024 by 768 screen.
constexpr int kUiQuads = 1500;
constexpr int kProps = 8000;
constexpr int kPropTextures = 16;

// The lambda runs on the first call only and its answer is kept, a failure too, so after a failed
// start each benchmark here skips itself. The video driver and the API factory are set before the
// device is made, since making it uses them.
bool EnsureDevice() {
  static bool ok = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeBenchNullApi);
    if (!GfxCreateDirect3D() || !InitializeGraphics(1024, 768, 1024, 768, 1)) return false;
    if (GfxCreateSharedQuadBuffers() != 1) return false;
    // Copying the states of every draw would add to the times being compared.
    static_cast<GfxNullDevice*>(g_pD3DDevice)->SetRecordDraws(false);
    UseSharedModelBufferTarget();
    return true;
  }();
  return ok;
}

// models[t] and subsets[t] belong together and carry the same texture name. The batches take raw
// pointers to them, and the unique_ptrs keep those addresses fixed while the vectors grow.
struct PropScene {
  std::vector<std::unique_ptr<CBTF>> models;  // one box per texture
  std::vector<std::unique_ptr<BTFSubset>> subsets;
};

// Built once, on the first call, and shared by both prop benchmarks. They call it after
// EnsureDevice and before their timed loops, so loading the models is in neither time.
PropScene& Props() {
  static PropScene scene = [] {
    PropScene s;
    for (int t = 0; t < kPropTextures; ++t) {
      model_writer::File file = model_writer::MakeBox();
      std::string name = "tex\\prop" + std::to_string(t) + ".tga";
      // Reaches the subsets of the root's direct children only, not of frames deeper in the tree.
      for (auto& frame : file.tree->children)
        for (auto& c : frame.containers)
          for (auto& sub : c.subsets) sub.texture = name;
      std::string image = model_writer::Write(file);
      auto model = std::make_unique<CBTF>();
      model->LoadB3DFromMemory(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size()));
      model->UpdatePose();
      auto subset = std::make_unique<BTFSubset>();
      std::snprintf(subset->m_szTexture, sizeof subset->m_szTexture, "%s", name.c_str());
      s.models.push_back(std::move(model));
      s.subsets.push_back(std::move(subset));
    }
    return s;
  }();
  return scene;
}

// A running total since the device's counters began, so a frame's draws are the difference of two
// readings.
uint32_t Draws() { return GfxGetDrawPrimitiveCalls() + GfxGetDrawIndexedPrimitiveCalls(); }

// The batched run calls this once a frame, the unbatched run once a quad, 1,500 times. That gap is
// part of what the two times compare.
void SetUiStates() {
  GfxSetLighting(0, 0);
  GfxSetZEnable(0, 0);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, 0);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, 0);
  GfxSetColorOp(0, GFX_TOP_MODULATE, 0);
  GfxSetTexture(0, nullptr, 0);
}

void BM_UiQuadsBatched(benchmark::State& state) {
  if (!EnsureDevice()) return state.SkipWithError("no device");
  BCQuadBatch batch;
  batch.SetBuffer(g_pQuadVB, QUAD_VB_VERTICES, nullptr);
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = Draws();
    SetUiStates();
    batch.Begin();
    for (int i = 0; i < kUiQuads; ++i) {
      const float x = float(i % 40) * 24, y = float(i / 40) * 18;
      // A quad the batch refuses is offered again after a flush, or it would be missing from the
      // frame.
      if (!batch.AddQuad(x, y, 20, 16, 0, 0, 1, 1, 0xFFFFFFFF)) {
        batch.Flush();
        batch.AddQuad(x, y, 20, 16, 0, 0, 1, 1, 0xFFFFFFFF);
      }
    }
    batch.End();
    batch.Draw();
    // Every iteration does the same work, so the last one's count stands for all.
    draws = Draws() - before;
  }
  state.counters["draws"] = draws;
}
BENCHMARK(BM_UiQuadsBatched);

// Each quad on its own, as a picture draws itself: states, four vertices
// into the shared quad buffer, one strip.
void BM_UiQuadsUnbatched(benchmark::State& state) {
  if (!EnsureDevice()) return state.SkipWithError("no device");
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = Draws();
    for (int i = 0; i < kUiQuads; ++i) {
      SetUiStates();
      // Integer division gives the row: quad 41 is column 1, row 1, at 23.5, 17.5. Direct3D 9 has
      // its pixel centres on whole coordinates, and the half pixel taken off lines the quad's
      // edges up with the pixels' edges.
      const float x = float(i % 40) * 24 - 0.5f, y = float(i / 40) * 18 - 0.5f;
      void* data = nullptr;
      // A failed lock drops the quad, which shows as a "draws" count below 1,500.
      if (!GfxLockSharedVertices(g_pQuadVB, 4, QUAD_VB_VERTEX_SIZE, 0, &data, "bench")) continue;
      auto* v = static_cast<BCQuadVertex*>(data);
      // Top left, top right, bottom left, bottom right: the strip's two triangles, 0-1-2 and
      // 1-2-3, then cover the rectangle. Going round the corners instead would leave part of it
      // bare.
      v[0] = {x, y, 0.5f, 1, 0xFFFFFFFF, 0, 0};
      v[1] = {x + 20, y, 0.5f, 1, 0xFFFFFFFF, 1, 0};
      v[2] = {x, y + 16, 0.5f, 1, 0xFFFFFFFF, 0, 1};
      v[3] = {x + 20, y + 16, 0.5f, 1, 0xFFFFFFFF, 1, 1};
      g_pQuadVB->Unlock();
      GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE);
      GfxSetFVF(QUAD_VB_FVF);
      GfxDrawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2);
    }
    draws = Draws() - before;
  }
  state.counters["draws"] = draws;
}
BENCHMARK(BM_UiQuadsUnbatched);

void BM_PropsBatched(benchmark::State& state) {
  if (!EnsureDevice()) return state.SkipWithError("no device");
  PropScene& scene = Props();
  CreateRenderBatchMgr();
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = Draws();
    // Each frame starts from an empty manager, so no props of the frame before are drawn again.
    g_pRenderBatchMgr->Clear();
    for (int i = 0; i < kProps; ++i) {
      // Neighbouring props never share a texture: prop 17 has texture 1, prop 18 texture 2. The
      // manager has to gather each texture's 500 props from all over the list.
      const int t = i % kPropTextures;
      g_pRenderBatchMgr->AddItem(nullptr, scene.models[size_t(t)].get(), nullptr, 0x4, 0,
                                 scene.subsets[size_t(t)].get(), nullptr, -1);
    }
    int vertices = 0, triangles = 0;
    g_pRenderBatchMgr->DrawAll(&vertices, &triangles);
    benchmark::DoNotOptimize(triangles);
    draws = Draws() - before;
  }
  state.counters["draws"] = draws;
}
BENCHMARK(BM_PropsBatched);

// Each prop on its own: its states, its geometry into the shared buffers
// and one indexed draw.
void BM_PropsUnbatched(benchmark::State& state) {
  if (!EnsureDevice()) return state.SkipWithError("no device");
  PropScene& scene = Props();
  // One batch object serves every prop, reset and given a single item each time, so this run goes
  // through the same batch drawing code without any merging.
  BCRenderBatch single;
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = Draws();
    for (int i = 0; i < kProps; ++i) {
      const int t = i % kPropTextures;
      single.Reset();
      // The same flags as the batched run passes to AddItem; the two must stay equal for the times
      // to compare the same work.
      single.m_uFlags = 0x4;
      single.SetName(scene.subsets[size_t(t)]->m_szTexture);
      // The item is on the stack and handed over by address, so the draw has to come before this
      // pass of the loop ends.
      BCRenderBatchItem item;
      item.m_pModel = scene.models[size_t(t)].get();
      single.AddItem(&item);
      int vertices = 0, triangles = 0;
      single.Draw(&vertices, &triangles);
    }
    draws = Draws() - before;
  }
  state.counters["draws"] = draws;
}
BENCHMARK(BM_PropsUnbatched);

}  // namespace

BENCHMARK_MAIN();
