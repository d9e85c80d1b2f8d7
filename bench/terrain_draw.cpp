// The ground a player sees every frame: the terrain of a 512 x 512-tile map
// (three tile textures on every cell, ten textures in all) drawn on the
// null device from a player's camera through the level-of-detail tree,
// which culls blocks against the view and draws one call per tile texture
// in use; the baseline, measured in the same run, draws every tile and
// every layer of it on its own, as a terrain without the tree would. The
// counters give the draw calls per frame; "x_baseline" is the speed-up in
// CPU time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "support/bench_setup.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/view_frustums.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTiles = 512;
constexpr int kLayers = 3;
constexpr int kTextures = 10;
constexpr int kScreenW = 1024, kScreenH = 768;

float GroundAt(int i, int j) { return 80.0f * std::sin(i * 0.11f) * std::cos(j * 0.07f); }

struct Scene {
  BenchTempDir dir;  // removed last
  GfxNullDevice* device = nullptr;
  BCTerrain terrain;
  GfxTexture* textures[kTextures] = {};
  GfxTexture* alpha = nullptr;
  int ready = 0;

  Scene() {
    if (!dir.Enter("/tmp/orun_bench_terrain_XXXXXX")) return;
    device = StartNullDevice(kScreenW, kScreenH);
    if (!device) return;
    device->SetRecordDraws(false);
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    if (!CreateTerrainBuffers()) return;

    // The map in memory: heights in file order (the far edge first), the
    // tile cells, textures for the tile records and one alpha layer.
    MapSceneHeader& h = terrain.m_sceneHeader;
    h.iTilesX = h.iTilesZ = kTiles;
    h.iWidth = h.iHeight = kTiles + 1;
    terrain.m_iWorldSizeX = terrain.m_iWorldSizeZ = 128 * kTiles;
    const int n = h.iWidth * h.iHeight;
    terrain.m_pHeightMap = new float[n];
    for (int row = 0; row < h.iHeight; ++row)
      for (int i = 0; i < h.iWidth; ++i) terrain.m_pHeightMap[row * h.iWidth + i] = GroundAt(i, kTiles - row);
    terrain.m_pHeightMin = new float[n]();
    terrain.m_pHeightMax = new float[n]();
    terrain.m_pTiles = new MapTileCell[size_t(kTiles) * kTiles]();
    for (int r = 0; r < kTiles; ++r)
      for (int c = 0; c < kTiles; ++c) {
        MapTileCell& cell = terrain.m_pTiles[size_t(r) * kTiles + c];
        cell.byLayerCount = kLayers;
        for (int p = 0; p < kLayers; ++p) cell.aTexId[p] = int16_t((c / 8 + r / 8 + p * 3) % kTextures);
      }
    for (int id = 0; id < kTextures; ++id) {
      if (GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &textures[id]) != GFX_OK) return;
      terrain.m_tileTex[id].iId = id;
      terrain.m_tileTex[id].byLoaded = 1;
      terrain.m_tileTex[id].byAlphaLayer = 0;
      terrain.m_tileTex[id].pTexture = textures[id];
      textures[id]->AddRef();
    }
    terrain.CreateAlphaLayer(0, 64, 64, nullptr);
    const std::string base(size_t(64) * 64 * 4, '\x40');
    terrain.CreateBaseTexture(reinterpret_cast<const uint8_t*>(base.data()), 64, 64);
    terrain.InitLevelOfDetail();

    // A player's view: 1,600 units above the middle of the map, looking
    // ahead and down, seeing 12,000 units far.
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kScreenW) / kScreenH, 10.0f, 12000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    const Mat4 view = MatrixLookAtLH(Vec3{32768, 1600, 30000}, Vec3{32768, 0, 33000}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumMid[i] = g_frustumFar[i] = Plane{};
    ready = 1;
  }
  ~Scene() {
    terrain.FreeMap();
    for (GfxTexture*& t : textures) GfxSafeRelease(t);
    ReleaseTerrainBuffers();
    g_pD3DDevice = nullptr;
    if (device) device->Release();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

double g_fBaselineNs = 0;

double NsSince(std::chrono::steady_clock::time_point t0) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

// Every tile of the map, each of its layers in its own draw: the tile's four
// corners written into a small vertex buffer, its texture and alpha layer
// set, two triangles drawn.
void DrawEveryTile(BCTerrain& t) {
  const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
  void* data = nullptr;
  if (g_ibTerrain3->Lock(0, 0, &data, 0) != GFX_OK) return;
  std::memcpy(data, quad, sizeof quad);
  g_ibTerrain3->Unlock();
  GfxSetFVF(TERRAIN_FVF);
  GfxSetIndices(g_ibTerrain3);
  GfxSetStreamSource(0, g_vbTerrain4, 0, sizeof(TerrainVertex));
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  for (int r = 0; r < kTiles; ++r)
    for (int c = 0; c < kTiles; ++c) {
      if (g_vbTerrain4->Lock(0, 0, &data, 0) != GFX_OK) return;
      TerrainVertex* v = static_cast<TerrainVertex*>(data);
      const int corner[4][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
      for (int k = 0; k < 4; ++k) {
        const int i = corner[k][0], j = corner[k][1];
        v[k] =
            TerrainVertex{i * 128.0f, t.GetVertexHeight(i, j), j * 128.0f, float(i) / kTiles, 1.0f - float(j) / kTiles};
      }
      g_vbTerrain4->Unlock();
      const MapTileCell* cell = t.GetTileCell(c, r);
      for (int p = 0; p < cell->byLayerCount; ++p) {
        const TileTextureRecord& rec = t.m_tileTex[cell->aTexId[p]];
        GfxSetTexture(0, rec.pTexture, 0);
        GfxSetTexture(1, t.GetAlphaLayer(rec.byAlphaLayer), 0);
        GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 2);
      }
    }
}
}  // namespace

static void BM_DrawEveryTile(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("the bench scene was not made");
  double ns = 0;
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = GfxGetDrawIndexedPrimitiveCalls();
    auto t0 = std::chrono::steady_clock::now();
    DrawEveryTile(s.terrain);
    ns += NsSince(t0);
    draws = GfxGetDrawIndexedPrimitiveCalls() - before;
  }
  g_fBaselineNs = ns / double(state.iterations());
  state.counters["draws_per_frame"] = double(draws);
}
BENCHMARK(BM_DrawEveryTile)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_DrawThroughLevelOfDetail(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("the bench scene was not made");
  double ns = 0;
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = GfxGetDrawIndexedPrimitiveCalls();
    auto t0 = std::chrono::steady_clock::now();
    s.terrain.DrawFixedFunction(0);
    ns += NsSince(t0);
    draws = GfxGetDrawIndexedPrimitiveCalls() - before;
  }
  // One base pass, one per tile texture in use and the shadow pass of the
  // shadow option, no more.
  if (draws > 2 + kTextures) return state.SkipWithError("more draws than one per tile texture");
  if (g_iTerrainVertexCount == 0) return state.SkipWithError("nothing was in view");
  state.counters["draws_per_frame"] = double(draws);
  state.counters["vertices_per_frame"] = double(g_iTerrainVertexCount);
  if (g_fBaselineNs > 0) state.counters["x_baseline"] = g_fBaselineNs / (ns / double(state.iterations()));
}
BENCHMARK(BM_DrawThroughLevelOfDetail)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
