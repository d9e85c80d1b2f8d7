// The shader terrain path on the recording null device: the texture set,
// the batched emitter with its limits, the tile atlas and the batched draw
// in at most 51 draws.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/image/tex_atlas.h"
#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "support/error_logs.h"
#include "world/terrain_buffers.h"
#include "world/terrain_tex_set.h"
#include "world/view_frustums.h"

namespace {

// Six different offsets instead of the four corners of a real quad, so each index that comes out
// shows which entry it came from and which base was added.
constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 4, 5};

// The last argument decides the sharing: 0 marks a cell's first texture and puts the quad in the
// shared list too, 1 keeps it to its layer. The base is added to each index, so base 100 gives 100
// to 105, and the next quad with base 4 follows in the same layer list as 4 to 9.
TEST(TerrainTexSetTest, AppendQuadOffsetsByTheBaseAndSharesOnlyFirstTextures) {
  BCTerrainTexSet set;
  set.Create(TEXSET_VERTEX_CAPACITY, TEXSET_INDEX_CAPACITY);
  EXPECT_EQ(set.AppendQuad(kQuad, 100, 7, 3, 0), 1);
  EXPECT_EQ(set.AppendQuad(kQuad, 4, 7, 3, 1), 1);
  ASSERT_EQ(set.m_aiLayerIndexCount[3], 12);
  EXPECT_EQ(std::vector<uint16_t>(set.m_apLayerIndices[3].get(), set.m_apLayerIndices[3].get() + 12),
            (std::vector<uint16_t>{100, 101, 102, 103, 104, 105, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(set.m_iSharedIndexCount, 6);
  EXPECT_EQ(set.m_pSharedIndices[0], 100);
  // Quads are counted by texture id, 7 here, not by layer, and a quad that stays out of the shared
  // list counts too.
  EXPECT_EQ(set.m_aiQuadCount[7], 2);
  set.Clear();
  EXPECT_EQ(set.m_aiLayerIndexCount[3], 0);
  EXPECT_EQ(set.m_iSharedIndexCount, 0);
  EXPECT_EQ(set.m_aiQuadCount[7], 0);
}

TEST(TerrainTexSetTest, AFullListOrATableOutsideRefusesTheQuadWhole) {
  BCTerrainTexSet set;
  set.Create(16, 12);  // two quads a list
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 0, 0), 1);
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 0, 1), 1);
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 0, 1), 0);  // the layer is full
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 1, 0), 1);  // another layer; the shared list takes its second
  // Both lists need room before either is written. A quad put in layer 2 but refused by the shared
  // list would show in the layer pass and be missing from the base pass.
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 2, 0), 0);  // the shared list is full: not in layer 2 either
  EXPECT_EQ(set.m_aiLayerIndexCount[2], 0);
  // Two quads in layer 0 and one in layer 1 were taken; the two refused ones must leave the count
  // alone.
  EXPECT_EQ(set.m_aiQuadCount[1], 3);
  // Layer and texture id both index arrays in the set, so the first value past each end is tried,
  // and for the layer also 255, the largest a byte can hold.
  for (int layer : {-1, ALPHA_LAYER_COUNT, 255}) EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, layer, 1), 0) << layer;
  for (int id : {-1, TILE_TEXTURE_COUNT}) EXPECT_EQ(set.AppendQuad(kQuad, 0, id, 3, 1), 0) << id;
  set.Destroy();
  EXPECT_EQ(set.AppendQuad(kQuad, 0, 1, 3, 1), 0);
}

// The two axes rise by different steps, so swapped corners show in the height: Slope(1, 0) is 3
// and Slope(0, 1) is 1.
float Slope(int i, int j) { return float(3 * i + j); }

// Builds a small sloped terrain by hand for each test. The usual order is Make, then Record for
// the textures in use, then either UseTexSet for made-up atlas rectangles or PrepareShaderTerrain
// for the real atlas, and last the emit or draw.
class TerrainShaderTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    m_device->GetDeviceCaps(&g_D3DCaps);
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    // A point is outside a plane when its signed distance is above zero. An all-zero plane gives
    // zero everywhere, so nothing is culled until a test sets a plane of its own.
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumView[i] = Plane{};
    g_renderPathFlags = 0;
    m_vertices.assign(TEXSET_VERTEX_CAPACITY, TerrainVertex{});
  }
  // The terrain goes before the shared terrain buffers and the base fixture's teardown comes last.
  // The path flags are global and would switch the batched path on for later tests if left set.
  void TearDown() override {
    g_bcDxEffectMgr.Release();
    m_terrain.reset();
    ReleaseTerrainBuffers();
    g_renderPathFlags = 0;
    MapTest::TearDown();
  }
  // tiles x tiles; cell (c, r) holds cells(c, r).
  void Make(int tiles, const std::function<std::vector<int16_t>(int, int)>& cells) {
    m_terrain = MakeGridTerrain(tiles, tiles, Slope);
    // Cells are stored row by row, so (c, r) is at r * tiles + c. The trailing parentheses zero
    // them, and a cell given no ids has a layer count of 0. A cell must not be given more ids than
    // aTexId holds; nine is the most used here.
    m_terrain->m_pTiles = new MapTileCell[size_t(tiles) * tiles]();
    for (int r = 0; r < tiles; ++r)
      for (int c = 0; c < tiles; ++c) {
        const std::vector<int16_t> ids = cells(c, r);
        MapTileCell& cell = m_terrain->m_pTiles[size_t(r) * tiles + c];
        cell.byLayerCount = uint8_t(ids.size());
        for (size_t p = 0; p < ids.size(); ++p) cell.aTexId[p] = ids[p];
      }
    m_terrain->InitLevelOfDetail();
  }
  // Tile texture id on layer `layer` with an atlas rectangle of its own.
  void Record(int id, int layer) {
    TileTextureRecord& r = m_terrain->m_tileTex[id];
    r.iId = id;
    r.byLoaded = 1;
    r.byAlphaLayer = uint8_t(layer);
  }
  // Stands in for the atlas with a rectangle worked out from the id: texture 4 gets u 0.04 to
  // 0.045 and v 0.08 to 0.086. Width and height differ, so a mix-up of u and v is seen.
  void UseTexSet() {
    m_terrain->CreateTexSet();
    BCTerrainTexSet* set = m_terrain->GetTexSet();
    for (int id = 0; id < TILE_TEXTURE_COUNT; ++id) {
      set->m_afUMin[id] = id * 0.01f;
      set->m_afVMin[id] = id * 0.02f;
      set->m_afUMax[id] = id * 0.01f + 0.005f;
      set->m_afVMax[id] = id * 0.02f + 0.006f;
    }
  }
  // The second count starts at -1, so the check for 0 also proves that the emitter writes it on
  // each path, including the ones that return 0.
  int Emit(int* vertices) {
    int second = -1;
    const int r = m_terrain->m_lod.EmitBatchedBlocks(m_vertices.data(), TEXSET_VERTEX_CAPACITY, vertices, &second);
    EXPECT_EQ(second, 0);
    return r;
  }
  GfxTexture* SystemCopy() {
    GfxTexture* t = nullptr;
    EXPECT_EQ(GfxCreateTexture(256, 256, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_SYSTEMMEM, &t), GFX_OK);
    return t;
  }
  // Effect files are written first, then loaded. The recorded calls are cleared so that a test
  // counts just those of its own draw. The result may be null, so callers check it before use.
  GfxEffect* LoadEffects() {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
    g_bcDxEffectMgr.LoadShadowEffects();
    GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
    if (fx) fx->ClearCalls();
    return fx;
  }

  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<TerrainVertex> m_vertices;
};

}  // namespace

TEST_F(TerrainShaderTest, EmitterWritesEachTileAndTextureAsAQuadCutThroughTheCentre) {
  // Tile (0, 0) carries textures 4 then 9; the other three texture 4.
  Make(2, [](int c, int r) { return c == 0 && r == 0 ? std::vector<int16_t>{4, 9} : std::vector<int16_t>{4}; });
  Record(4, 2);
  Record(9, 5);
  UseTexSet();
  int count = 0;
  ASSERT_EQ(Emit(&count), 1);
  // Tile (0, 0) makes two quads and the other three tiles one each. Every quad has four vertices
  // of its own, even where corners coincide, because each texture needs its own atlas coordinates.
  ASSERT_EQ(count, 5 * 4);
  // Tile (0, 0), texture 4: corners 1, 0, 7, 8 of the leaf with the atlas
  // rectangle's corners in turn.
  const int corners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // The v values run against z: the first two corners, at z = 128, take the rectangle's minimum v,
  // 0.08, and the two at z = 0 take 0.086.
  const float u[4] = {0.04f, 0.045f, 0.045f, 0.04f}, v[4] = {0.08f, 0.08f, 0.086f, 0.086f};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const TerrainVertex& t = m_vertices[size_t(k)];
    EXPECT_FLOAT_EQ(t.x, corners[k][0] * 128.0f);
    EXPECT_FLOAT_EQ(t.z, corners[k][1] * 128.0f);
    EXPECT_FLOAT_EQ(t.y, Slope(corners[k][0], corners[k][1]));
    EXPECT_FLOAT_EQ(t.u, u[k]);
    EXPECT_FLOAT_EQ(t.v, v[k]);
  }
  // Texture 9 of that tile: the same corners, its own rectangle.
  EXPECT_FLOAT_EQ(m_vertices[4].x, 0.0f);
  EXPECT_FLOAT_EQ(m_vertices[4].u, 0.09f);
  const BCTerrainTexSet* set = m_terrain->GetTexSet();
  // Both index patterns put the diagonal through the leaf's centre. In tile (0, 0) the centre is
  // the quad's vertex 1 and the cut runs 1 to 3; in tile (1, 0) it is vertex 0 and the cut runs 0
  // to 2. Layer 2 skips vertices 4 to 7, which belong to texture 9.
  ASSERT_EQ(set->m_aiLayerIndexCount[2], 4 * 6);
  ASSERT_EQ(set->m_aiLayerIndexCount[5], 6);
  // (0, 1, 3, 1, 2, 3) for tiles (0, 0) and (1, 1), (0, 1, 2, 0, 2, 3) for
  // the other two; each plus the quad's first vertex.
  EXPECT_EQ(
      std::vector<uint16_t>(set->m_apLayerIndices[2].get(), set->m_apLayerIndices[2].get() + 24),
      (std::vector<uint16_t>{0, 1, 3, 1, 2, 3, 8, 9, 10, 8, 10, 11, 12, 13, 14, 12, 14, 15, 16, 17, 19, 17, 18, 19}));
  EXPECT_EQ(std::vector<uint16_t>(set->m_apLayerIndices[5].get(), set->m_apLayerIndices[5].get() + 6),
            (std::vector<uint16_t>{4, 5, 7, 5, 6, 7}));
  // Only a cell's first texture enters the shared list.
  EXPECT_EQ(set->m_iSharedIndexCount, 4 * 6);
  EXPECT_EQ(set->m_aiQuadCount[4], 4);
  EXPECT_EQ(set->m_aiQuadCount[9], 1);
  // Tile (1, 0) is corners 0, 5, 6, 7: the centre first, as both emitters cut.
  EXPECT_FLOAT_EQ(m_vertices[8].x, 128.0f);
  EXPECT_FLOAT_EQ(m_vertices[8].z, 128.0f);
}

// A result of 0 must come with a vertex count of 0, so a caller never draws a stale number; count
// starts at -1 to show that it is written.
TEST_F(TerrainShaderTest, EmitterAnswersZeroOutsideTheViewAndWithoutATextureSet) {
  Make(8, [](int, int) { return std::vector<int16_t>{1}; });
  Record(1, 0);
  int count = -1;
  EXPECT_EQ(Emit(&count), 0);  // no texture set yet
  EXPECT_EQ(count, 0);
  UseTexSet();
  g_frustumView[0] = Plane{1, 0, 0, 1.0f};  // everything with x > -1 is outside
  EXPECT_EQ(Emit(&count), 0);
  EXPECT_EQ(count, 0);
  // The distance is x - 300. Leaves are 256 units wide, so the one starting at 256 gives -44 and
  // is kept whole, while the one starting at 512 gives 212 and is dropped. Two columns of four
  // leaves remain.
  g_frustumView[0] = Plane{1, 0, 0, -300.0f};  // blocks from x = 512 are outside
  EXPECT_EQ(Emit(&count), 1);
  EXPECT_EQ(count, 8 * 4 * 4);  // eight leaves of four tiles, four corners each
  for (int k = 0; k < count; ++k) EXPECT_LE(m_vertices[size_t(k)].x, 512.0f);
}

// Sixteen-bit indices reach 65,536 vertices, which is 16,384 quads of four, a quarter of what the
// map asks for. The emitter still returns 1 with what fits.
TEST_F(TerrainShaderTest, EmitterDropsTheQuadsPastSixteenBitIndicesAndLogsOnce) {
  Make(256, [](int, int) { return std::vector<int16_t>{3}; });  // 65,536 quads wanted
  Record(3, 0);
  UseTexSet();
  int count = 0;
  // The second frame must give the same counts, which shows that the lists start empty on each
  // emit, and must add no second log line.
  for (int frame = 0; frame < 2; ++frame) {
    ASSERT_EQ(Emit(&count), 1);
    EXPECT_EQ(count, 65536);
    const BCTerrainTexSet* set = m_terrain->GetTexSet();
    ASSERT_EQ(set->m_aiLayerIndexCount[0], 16384 * 6);
    int highest = 0;
    // The last quad starts at 16383 * 4 = 65532 and ends at 65535. One more would wrap round to
    // vertex 0 and draw the wrong corners.
    for (int i = 0; i < set->m_aiLayerIndexCount[0]; ++i) highest = std::max<int>(highest, set->m_apLayerIndices[0][i]);
    EXPECT_EQ(highest, 65535);
  }
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"Err,,,,, Tile"});
}

// Seven textures need a 3 x 3 grid, as 2 x 2 holds four. With the border a cell is 288 texels, so
// the page is 864 a side.
TEST_F(TerrainShaderTest, AtlasOfSevenSystemCopiesIsThreeBorderedCellsSquare) {
  Make(2, [](int, int) { return std::vector<int16_t>{}; });
  for (int id : {0, 3, 5, 8, 13, 21, 34}) {
    Record(id, 0);
    m_terrain->m_tileTex[id].pSystemCopy = SystemCopy();
  }
  Record(40, 0);                                    // loaded without a system copy: not in the atlas
  EXPECT_EQ(m_terrain->PrepareShaderTerrain(), 0);  // the path is off
  EXPECT_EQ(m_terrain->GetTileAtlas(), nullptr);
  EXPECT_EQ(m_terrain->GetTexSet(), nullptr);

  g_renderPathFlags |= RENDER_PATH_BATCHED_TERRAIN;
  ASSERT_EQ(m_terrain->PrepareShaderTerrain(), 1);
  const BCTexAtlas* atlas = m_terrain->GetTileAtlas();
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->m_pages.size(), 1u);
  // Three cells a side, each a 256-texel texture inside a 16-texel border.
  constexpr int kCell = 256 + 2 * 16, kSide = 3 * kCell;
  EXPECT_EQ(atlas->m_pages[0]->m_iWidth, kSide);
  EXPECT_EQ(atlas->m_pages[0]->m_iHeight, kSide);
  const BCTerrainTexSet* set = m_terrain->GetTexSet();
  ASSERT_NE(set, nullptr);
  // The emitter writes through the level of detail's own pointer, so it must be the very set the
  // terrain owns.
  EXPECT_EQ(m_terrain->m_lod.m_pTexSet, set);
  std::set<std::pair<float, float>> corners;
  for (int id : {0, 3, 5, 8, 13, 21, 34}) {
    float u0, v0, u1, v1;
    int w, h, page;
    ASSERT_EQ(atlas->GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, id), 1);
    EXPECT_FLOAT_EQ(set->m_afUMin[id], u0);
    EXPECT_FLOAT_EQ(set->m_afVMin[id], v0);
    EXPECT_FLOAT_EQ(set->m_afUMax[id], u1);
    EXPECT_FLOAT_EQ(set->m_afVMax[id], v1);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    // Every rectangle starts just inside its cell's border. In the second column, for example, u0
    // * 864 is 288 + 16 = 304, and 304 % 288 is 16.
    EXPECT_EQ(int(std::lround(u0 * kSide)) % kCell, 16) << id;
    EXPECT_EQ(int(std::lround(v0 * kSide)) % kCell, 16) << id;
    corners.insert({u0, v0});
  }
  EXPECT_EQ(corners.size(), 7u);  // each in a cell of its own
  EXPECT_EQ(set->m_afUMax[40], 0.0f);

  // A second zone load makes them again; the map release frees them.
  ASSERT_EQ(m_terrain->PrepareShaderTerrain(), 1);
  // The level of detail only borrows the set, so its pointer must be cleared with the release or
  // the next emit would write to freed memory.
  m_terrain->FreeMap();
  EXPECT_EQ(m_terrain->GetTileAtlas(), nullptr);
  EXPECT_EQ(m_terrain->GetTexSet(), nullptr);
  EXPECT_EQ(m_terrain->m_lod.m_pTexSet, nullptr);
}

// The step of 11 shares no factor with 50, so the nine ids in a cell are all different. Each id
// has the layer of its own number, which gives 50 layer batches and one base batch.
TEST_F(TerrainShaderTest, BatchedDrawIsOneBaseBatchAndOneBatchPerLayerAtMost51) {
  // 50 tile textures on 50 layers, nine to a cell.
  Make(16, [](int c, int r) {
    std::vector<int16_t> ids;
    for (int p = 0; p < 9; ++p) ids.push_back(int16_t((c * 9 + r * 7 + p * 11) % 50));
    return ids;
  });
  for (int id = 0; id < 50; ++id) {
    Record(id, id);
    m_terrain->CreateAlphaLayer(id, 4, 4, nullptr);
  }
  const std::vector<uint8_t> pixels(8 * 8 * 4, 0x40);
  m_terrain->CreateBaseTexture(pixels.data(), 8, 8);
  g_renderPathFlags |= RENDER_PATH_BATCHED_TERRAIN;
  ASSERT_EQ(m_terrain->PrepareShaderTerrain(), 1);
  m_terrain->DrawBatchByCascadeShadowMap(0);  // no effect: nothing
  EXPECT_TRUE(m_device->Draws().empty());

  GfxEffect* fx = LoadEffects();
  ASSERT_NE(fx, nullptr);
  // The eye is 24 units off the target in z because a view straight down would be parallel to the
  // up vector and give no valid matrix. From 4000 units up, the whole 2048-unit map is in view, as
  // the counts below need.
  const Mat4 view = MatrixLookAtLH({1024, 4000, 1000}, {1024, 0, 1024}, {0, 1, 0});
  const Mat4 proj = MatrixPerspectiveFovLH(1.2f, 1.0f, 10.0f, 20000.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &proj);
  m_terrain->DrawBatchByCascadeShadowMap(0);
  std::vector<const GfxEffectCall*> draws;
  std::vector<std::string> techniques;
  for (const GfxEffectCall& c : fx->Calls()) {
    if (c.op == "Draw") draws.push_back(&c);
    if (c.op == "SetTechnique") techniques.push_back(c.name);
  }
  // Each technique is set once for its whole pass, the base first, and not again for every layer.
  EXPECT_EQ(techniques, (std::vector<std::string>{"techDrawBaseTexBatch", "techDrawTileByCascadeSMBatch"}));
  ASSERT_EQ(draws.size(), 51u);
  EXPECT_EQ(m_device->Draws().size(), 51u);
  const BCTerrainTexSet* set = m_terrain->GetTexSet();
  EXPECT_EQ(draws[0]->textures.at("baseTex"), m_terrain->m_pBaseTexture);
  EXPECT_EQ(draws[0]->value, uint32_t(set->m_iSharedIndexCount / 3));
  EXPECT_EQ(set->m_iSharedIndexCount, 256 * 6);  // one shared quad a tile
  int tileTriangles = 0;
  for (int layer = 0; layer < 50; ++layer) {
    // The base batch is draw 0, so layer n is draw 1 + n, and the value recorded with a draw is
    // its triangle count.
    const GfxEffectCall& d = *draws[size_t(1 + layer)];
    EXPECT_EQ(d.value, uint32_t(set->m_aiLayerIndexCount[layer] / 3)) << layer;
    EXPECT_EQ(d.textures.at("tileAlphaTex"), m_terrain->m_pAlphaLayer[layer]) << layer;
    tileTriangles += int(d.value);
  }
  EXPECT_EQ(tileTriangles, 256 * 9 * 2);
  // This program reads the map's size in world units.
  EXPECT_FLOAT_EQ(draws[1]->values.at("g_fMapWitdh")[0], 2048.0f);
  EXPECT_FLOAT_EQ(draws[1]->values.at("g_fMapHeight")[0], 2048.0f);
  // The base is drawn opaque and the first layer is blended over it; the other way round, the base
  // would cover the tiles.
  EXPECT_EQ(m_device->Draws()[0].renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(m_device->Draws()[1].renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
}

TEST_F(TerrainShaderTest, BatchedDrawWithoutBaseTextureDrawsOnlyTheLayers) {
  Make(4, [](int, int) { return std::vector<int16_t>{2, 6}; });
  Record(2, 0);
  Record(6, 1);
  g_renderPathFlags |= RENDER_PATH_BATCHED_TERRAIN;
  ASSERT_EQ(m_terrain->PrepareShaderTerrain(), 1);
  GfxEffect* fx = LoadEffects();
  ASSERT_NE(fx, nullptr);
  const Mat4 view = MatrixLookAtLH({256, 3000, 250}, {256, 0, 256}, {0, 1, 0});
  const Mat4 proj = MatrixPerspectiveFovLH(1.2f, 1.0f, 10.0f, 20000.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &proj);
  m_terrain->DrawBatchByCascadeShadowMap(0);
  std::vector<uint32_t> triangles;
  for (const GfxEffectCall& c : fx->Calls())
    if (c.op == "Draw") triangles.push_back(c.value);
  // Sixteen tiles make 16 quads, or 32 triangles, on each of the two layers. A base batch would
  // show as a third entry at the front.
  EXPECT_EQ(triangles, (std::vector<uint32_t>{32, 32}));
}
