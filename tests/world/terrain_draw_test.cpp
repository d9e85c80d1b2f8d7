// The terrain passes on the recording null device: the order of the base
// and tile passes, their states, the shadow pass, the tile lists drawn in
// runs that fit the index buffer, and the effect draws' techniques and
// parameters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_descs.h"
#include "engine/effects/unit_shadow.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/zone_colour.h"
#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "support/error_logs.h"
#include "world/terrain_buffers.h"
#include "world/terrain_draw.h"
#include "world/view_frustums.h"

namespace {

float Flat(int, int) { return 0.0f; }

// Draws a small flat terrain on the recording device and reads back what was recorded. A test
// calls Make first, since GiveTexture and GiveBase write into the terrain it builds, then clears
// the record so that only the frame under test is counted.
class TerrainDrawTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    // A plane of zeros gives distance 0 for every point and so leaves no block out. A test that
    // wants blocks left out sets a plane of its own.
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumMid[i] = g_frustumFar[i] = Plane{};
    // Looking down at the map from above its middle, the whole map in view.
    const Mat4 view = MatrixLookAtLH({512, 3000, 500}, {512, 0, 512}, {0, 1, 0});
    const Mat4 proj = MatrixPerspectiveFovLH(1.2f, 1.0f, 10.0f, 20000.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &proj);
    // The options are global and the shadow test changes this one, so each test starts from no
    // shadows.
    g_clientOptions.m_iShadowMode = 0;
    // The state cache outlives devices (and starts with fog on): tell it
    // the new device's state of what these tests read.
    GfxSetFogEnable(0, 1);
    GfxSetFogTableMode(GFX_FOG_NONE, 1);
    GfxSetFogStart(0.0f, 1);
    GfxSetFogEnd(0.0f, 1);
    GfxSetFogColor(0, 1);
    GfxSetTextureFactor(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
  }
  // What was made on this test's device is given up before the base fixture's TearDown.
  void TearDown() override {
    g_bcDxEffectMgr.Release();
    m_terrain.reset();  // frees the tile textures given to it
    ReleaseTerrainBuffers();
    MapTest::TearDown();
  }
  // tiles x tiles, every cell holding the given tile texture ids.
  void Make(int tiles, const std::vector<int16_t>& ids) {
    m_terrain = MakeGridTerrain(tiles, tiles, Flat);
    m_terrain->m_pTiles = new MapTileCell[size_t(tiles) * tiles]();
    for (int k = 0; k < tiles * tiles; ++k) {
      MapTileCell& c = m_terrain->m_pTiles[k];
      // An empty id list gives cells without layers, hence no tile draws. The ids must fit in
      // aTexId; the tests here use three at most.
      c.byLayerCount = uint8_t(ids.size());
      for (size_t p = 0; p < ids.size(); ++p) c.aTexId[p] = ids[p];
    }
    m_terrain->InitLevelOfDetail();
  }
  // The pixels are never filled in, as the tests only compare pointers. The caller hands the
  // texture to the terrain, which frees it.
  static GfxTexture* Texture() {
    GfxTexture* t = nullptr;
    EXPECT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    return t;
  }
  // Tile texture id on alpha layer `layer`, both with textures.
  void GiveTexture(int id, int layer) {
    m_terrain->m_tileTex[id].iId = id;
    m_terrain->m_tileTex[id].byLoaded = 1;
    m_terrain->m_tileTex[id].byAlphaLayer = uint8_t(layer);
    m_terrain->m_tileTex[id].pTexture = Texture();
    // A layer that already has a picture keeps it, so several ids can share one layer.
    if (!m_terrain->m_pAlphaLayer[layer]) m_terrain->CreateAlphaLayer(layer, 8, 8, nullptr);
  }
  void GiveBase() {
    // 16 x 16 pixels of four bytes each. A test that leaves out GiveBase gets no base draw.
    const std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
    m_terrain->CreateBaseTexture(pixels.data(), 16, 16);
    ASSERT_NE(m_terrain->m_pBaseTexture, nullptr);
  }
  // Returns null when the effect did not load, so callers check the pointer before use. The effect
  // belongs to the manager, which TearDown releases.
  GfxEffect* LoadEffects() {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
    m_device->GetDeviceCaps(&g_D3DCaps);
    g_bcDxEffectMgr.LoadShadowEffects();
    GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
    // Calls recorded during loading would otherwise show up in the lists that Techniques and
    // EffectDraws return.
    if (fx) fx->ClearCalls();
    return fx;
  }
  const std::vector<GfxRecordedDraw>& Draws() const { return m_device->Draws(); }

  std::unique_ptr<BCTerrain> m_terrain;
};

// The pointers lead into the effect's own record, so use them before it is cleared or drawn with
// again. Each entry holds the textures and values as they stood at that draw.
std::vector<const GfxEffectCall*> EffectDraws(const GfxEffect* fx) {
  std::vector<const GfxEffectCall*> out;
  for (const GfxEffectCall& c : fx->Calls())
    if (c.op == "Draw") out.push_back(&c);
  return out;
}

// Names come in call order with repeats kept, so a technique set once for several draws is listed
// once.
std::vector<std::string> Techniques(const GfxEffect* fx) {
  std::vector<std::string> out;
  for (const GfxEffectCall& c : fx->Calls())
    if (c.op == "SetTechnique") out.push_back(c.name);
  return out;
}

}  // namespace

TEST_F(TerrainDrawTest, BaseThenEachTileTextureInIdOrderWhateverTheCellOrder) {
  // Each cell names 7 before 3, yet the draws below come as 3, then 7: the pass goes by texture
  // id, not by layer order in the cell.
  Make(4, {7, 3});
  GiveBase();
  GiveTexture(3, 1);
  GiveTexture(7, 4);
  m_device->ClearRecord();
  m_terrain->DrawFixedFunction(0);
  ASSERT_EQ(Draws().size(), 3u);  // an empty second list: no shadow pass
  const GfxRecordedDraw& base = Draws()[0];
  EXPECT_EQ(base.textures[0], m_terrain->m_pBaseTexture);
  EXPECT_EQ(base.primitiveCount, 4u * 8u);  // four leaves of eight triangles
  EXPECT_EQ(base.renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
  // SetUp turned fog off, so the pass itself must have turned it on.
  EXPECT_EQ(base.renderStates[GFX_RS_FOGENABLE], 1u);
  EXPECT_EQ(base.stageStates[1][GFX_TSS_COLOROP], uint32_t(GFX_TOP_DISABLE));
  EXPECT_EQ(base.stageStates[0][GFX_TSS_TEXTURETRANSFORMFLAGS], uint32_t(GFX_TTFF_DISABLE));
  EXPECT_EQ(base.stride, 20u);
  const int ids[2] = {3, 7};
  const int layers[2] = {1, 4};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(ids[k]);
    const GfxRecordedDraw& tile = Draws()[size_t(1 + k)];
    EXPECT_EQ(tile.textures[0], m_terrain->m_tileTex[ids[k]].pTexture);
    EXPECT_EQ(tile.textures[1], m_terrain->m_pAlphaLayer[layers[k]]);
    EXPECT_EQ(tile.primitiveCount, 16u * 2u);  // two triangles for each of 16 tiles
    // Tiles are laid over the base by source alpha: the new colour times alpha plus the old times
    // one minus alpha. That is why the base has to be drawn first.
    EXPECT_EQ(tile.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(tile.renderStates[GFX_RS_SRCBLEND], uint32_t(GFX_BLEND_SRCALPHA));
    EXPECT_EQ(tile.renderStates[GFX_RS_DESTBLEND], uint32_t(GFX_BLEND_INVSRCALPHA));
    EXPECT_EQ(tile.stageStates[1][GFX_TSS_COLOROP], uint32_t(GFX_TOP_MODULATE));
    EXPECT_EQ(tile.stageStates[1][GFX_TSS_COLORARG2], uint32_t(GFX_TA_TFACTOR));
    EXPECT_EQ(tile.stageStates[0][GFX_TSS_TEXTURETRANSFORMFLAGS], uint32_t(GFX_TTFF_COUNT2));
    // A tile texture repeats once per tile: the map's coordinates times 4.
    EXPECT_FLOAT_EQ(tile.textureTransforms[0].m[0][0], 4.0f);
    EXPECT_FLOAT_EQ(tile.textureTransforms[0].m[1][1], 4.0f);
  }
}

TEST_F(TerrainDrawTest, TileColourAndFogAreThoseOfTheFrame) {
  Make(2, {0});
  GiveTexture(0, 0);
  g_iTerrainColor[0] = 150;
  g_iTerrainColor[1] = 150;
  g_iTerrainColor[2] = 83;
  g_zoneColor = ZoneColour{130, 155, 198};
  g_fFogStart = 1234.0f;
  g_fFogEnd = 5678.0f;
  m_device->ClearRecord();
  m_terrain->DrawFixedFunction(0);
  ASSERT_EQ(Draws().size(), 1u);  // no base texture: the tile pass only
  const GfxRecordedDraw& d = Draws()[0];
  // The colour is packed as alpha, red, green, blue with full alpha: 150, 150, 83 are 0x96, 0x96,
  // 0x53. The fog colour below is packed alike, 130, 155, 198 giving 0x82, 0x9B, 0xC6.
  EXPECT_EQ(d.renderStates[GFX_RS_TEXTUREFACTOR], 0xFF969653u);
  EXPECT_EQ(d.renderStates[GFX_RS_FOGCOLOR], 0xFF829BC6u);
  float start = 0, end = 0;
  // Render states are 32-bit words and the fog distances are stored as the bits of a float, so
  // they are copied out rather than converted.
  std::memcpy(&start, &d.renderStates[GFX_RS_FOGSTART], 4);
  std::memcpy(&end, &d.renderStates[GFX_RS_FOGEND], 4);
  EXPECT_FLOAT_EQ(start, 1234.0f);
  EXPECT_FLOAT_EQ(end, 5678.0f);
  EXPECT_EQ(d.renderStates[GFX_RS_FOGTABLEMODE], uint32_t(GFX_FOG_LINEAR));
}

TEST_F(TerrainDrawTest, ShadowPassMultipliesTheProjectedShadowOverTheSecondList) {
  // Without tile layers only the base draw and the shadow draw can appear.
  Make(8, {});
  GiveBase();
  // The positive side is outside. Leaves are 256 wide: the one from 256 to 512 starts at 256 - 300
  // = -44 and stays, the next starts at 512 - 300 = 212 and is left out.
  g_frustumMid[0] = Plane{1, 0, 0, -300.0f};  // blocks from x = 512 lie outside the second frustum
  for (int force : {1, 0}) {
    SCOPED_TRACE(force);
    g_clientOptions.m_iShadowMode = force ? 0 : 1;  // the option does what the force flag does
    m_device->ClearRecord();
    m_terrain->DrawFixedFunction(force);
    ASSERT_EQ(Draws().size(), 2u);
    const GfxRecordedDraw& s = Draws()[1];
    EXPECT_EQ(s.primitiveCount, 8u * 8u);  // the eight leaves at x < 512
    EXPECT_EQ(s.textures[0], g_pUnitShadowTex);
    // Zero times the source plus the ground times the source colour: white shadow texels leave the
    // ground as it is, darker ones dim it.
    EXPECT_EQ(s.renderStates[GFX_RS_SRCBLEND], uint32_t(GFX_BLEND_ZERO));
    EXPECT_EQ(s.renderStates[GFX_RS_DESTBLEND], uint32_t(GFX_BLEND_SRCCOLOR));
    // The texture coordinates come from the vertex's camera-space position and are divided by
    // their fourth component, so the shadow picture is projected onto the ground and needs no
    // coordinates in the vertices.
    EXPECT_EQ(s.stageStates[0][GFX_TSS_TEXCOORDINDEX], uint32_t(GFX_TCI_CAMERASPACEPOSITION));
    EXPECT_EQ(s.stageStates[0][GFX_TSS_TEXTURETRANSFORMFLAGS], uint32_t(GFX_TTFF_COUNT4 | GFX_TTFF_PROJECTED));
  }
  // With neither the option nor the flag set, only the base draw remains.
  g_clientOptions.m_iShadowMode = 0;
  m_device->ClearRecord();
  m_terrain->DrawFixedFunction(0);
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(TerrainDrawTest, OneTextureListLongerThanTheIndexBufferIsDrawnInRunsThatFit) {
  // 256 x 256 tiles of three layers of texture 5: more records than the
  // table's 44,999, whose 269,994 indices pass the buffer's 240,000.
  Make(256, {5, 5, 5});
  // The cells ask for 256 x 256 x 3 = 196,608 records, far more than the table holds, so the list
  // is cut off at the table's end.
  GiveTexture(5, 0);
  // The map is 256 x 128 = 32,768 wide, so its middle is at 16,384. The eye stands 4 off the
  // target in z because a view straight down would be parallel to the up vector and leave the view
  // matrix without a side axis.
  const Mat4 view = MatrixLookAtLH({16384, 60000, 16380}, {16384, 0, 16384}, {0, 1, 0});
  const Mat4 proj = MatrixPerspectiveFovLH(1.2f, 1.0f, 10.0f, 100000.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &proj);
  m_device->ClearRecord();
  m_terrain->DrawFixedFunction(0);
  ASSERT_EQ(m_terrain->m_tileLists.iRecordsUsed, TERRAIN_TILE_RECORD_COUNT - 1);
  ASSERT_EQ(Draws().size(), 2u);
  // 240,000 indices make 80,000 triangles; the 29,994 left over make the second draw's 9,998.
  EXPECT_EQ(Draws()[0].primitiveCount, 80000u);
  EXPECT_EQ(Draws()[1].primitiveCount, (269994u - 240000u) / 3u);
  // Every index drawn names a vertex written this frame.
  void* data = nullptr;
  // The second run is written from the start of the buffer again, so the first 29,994 indices are
  // its own.
  ASSERT_EQ(g_ibTerrain1->Lock(0, 0, &data, GFX_LOCK_READONLY), GFX_OK);
  const uint16_t* indices = static_cast<const uint16_t*>(data);
  for (uint32_t i = 0; i < Draws()[1].primitiveCount * 3; ++i) ASSERT_LT(indices[i], g_iTerrainVertexCount);
  g_ibTerrain1->Unlock();
}

TEST_F(TerrainDrawTest, ChainRunsKeepEveryRecordOnceAndStopAtADamagedLink) {
  Make(4, {2});
  GiveTexture(2, 0);
  // The steps of a frame are done by hand here, without drawing: empty the lists, choose the
  // detail, then emit the fans, which also fills the tile lists.
  ResetTerrainFrameLists(m_terrain.get());
  m_terrain->m_lod.Update(0);
  std::vector<TerrainVertex> vertices(TERRAIN_MAX_VERTICES);
  m_terrain->m_lod.EmitTexturedFans(vertices.data(), TERRAIN_MAX_VERTICES);
  ASSERT_EQ(m_terrain->m_tileLists.aHeads[2].wCount, 16);
  struct Runs {
    std::vector<int> triangles;
  } runs;
  // The lambda captures nothing, so it can be passed as a plain function; the runs reach it
  // through the context pointer.
  auto collect = [](void* c, int t) { static_cast<Runs*>(c)->triangles.push_back(t); };
  // Room for five records a run: 16 records in runs of 5, 5, 5, 1.
  EXPECT_EQ(DrawTileChainRuns(*m_terrain, 2, g_ibTerrain1, 30, 0, collect, &runs), 4);
  // A record is six indices, or two triangles, so 30 indices hold five records and ten triangles;
  // the sixteenth record is left for a last run of two.
  EXPECT_EQ(runs.triangles, (std::vector<int>{10, 10, 10, 2}));
  // A link past the frame's records ends the chain there.
  m_terrain->m_tileLists.pRecords[m_terrain->m_tileLists.aHeads[2].wNewest].wPrevious = 40000;
  runs.triangles.clear();
  // The chain is walked from the newest record back, so only that one is drawn, although the
  // buffer has room for all 16. Index 40000 is inside the table but was not used this frame, so
  // the table's size alone would not stop the walk.
  EXPECT_EQ(DrawTileChainRuns(*m_terrain, 2, g_ibTerrain1, 240000, 0, collect, &runs), 1);
  EXPECT_EQ(runs.triangles, std::vector<int>{2});
}

TEST_F(TerrainDrawTest, LockFailureDrawsNothing) {
  Make(4, {1});
  GiveBase();
  GiveTexture(1, 0);
  GfxVertexBuffer* kept = g_vbTerrain1;
  // A missing vertex buffer stands for the failed lock. It is put back at the end so that TearDown
  // releases it.
  g_vbTerrain1 = nullptr;
  m_device->ClearRecord();
  // The shadow pass is forced as well, so the empty record covers the base, tile and shadow draws.
  m_terrain->DrawFixedFunction(1);
  EXPECT_TRUE(Draws().empty());
  g_vbTerrain1 = kept;
}

TEST_F(TerrainDrawTest, CascadeDrawHandsTheProgramsTileCountsAndTheFrame) {
  Make(4, {7, 3});
  GiveBase();
  GiveTexture(3, 1);
  GiveTexture(7, 4);
  EXPECT_NO_FATAL_FAILURE(m_terrain->DrawByCascadeShadowMap());  // no effect: nothing
  EXPECT_TRUE(Draws().empty());
  GfxEffect* fx = LoadEffects();
  ASSERT_NE(fx, nullptr);
  g_iTerrainColor[0] = 255;
  g_iTerrainColor[1] = 0;
  g_iTerrainColor[2] = 51;
  g_zoneColor = ZoneColour{255, 51, 0};
  g_fFogStart = 100.0f;
  g_fFogEnd = 900.0f;
  m_terrain->DrawByCascadeShadowMap();
  // Two names for three draws: the tile technique is set once and serves both tile textures.
  EXPECT_EQ(Techniques(fx), (std::vector<std::string>{"techDrawBaseTex", "techDrawTileByCascadeSM"}));
  const auto draws = EffectDraws(fx);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0]->textures.at("baseTex"), m_terrain->m_pBaseTexture);
  EXPECT_EQ(draws[1]->textures.at("tileTex"), m_terrain->m_tileTex[3].pTexture);
  EXPECT_EQ(draws[1]->textures.at("tileAlphaTex"), m_terrain->m_pAlphaLayer[1]);
  EXPECT_EQ(draws[2]->textures.at("tileTex"), m_terrain->m_tileTex[7].pTexture);
  EXPECT_EQ(draws[2]->textures.at("tileAlphaTex"), m_terrain->m_pAlphaLayer[4]);
  const auto& v = draws[2]->values;
  EXPECT_FLOAT_EQ(v.at("g_fMapWitdh")[0], 4.0f);  // tile counts
  EXPECT_FLOAT_EQ(v.at("g_fMapHeight")[0], 4.0f);
  // Colours reach the effect as fractions of 255 with alpha 1, so 51 becomes 0.2.
  EXPECT_EQ(v.at("g_terrainColor"), (std::vector<float>{1.0f, 0.0f, 0.2f, 1.0f}));
  EXPECT_EQ(v.at("g_terrainFogColor"), (std::vector<float>{1.0f, 0.2f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(v.at("g_fFogStart")[0], 100.0f);
  EXPECT_FLOAT_EQ(v.at("g_fFogEnd")[0], 900.0f);
  EXPECT_FLOAT_EQ(v.at("g_fGlobalAlpha")[0], -1.0f);
  EXPECT_FLOAT_EQ(v.at("g_fSpecularPower")[0], 0.0f);
  EXPECT_FLOAT_EQ(v.at("g_specularLight")[3], 0.0f);
  // Two triangles for each of the 16 tiles.
  EXPECT_EQ(draws[1]->value, 32u);
  // The tile draws blend; the base draw does not.
  ASSERT_EQ(Draws().size(), 3u);
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(Draws()[1].renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
}

TEST_F(TerrainDrawTest, SingleShadowMapDrawUsesItsOwnNames) {
  Make(4, {3});
  GiveBase();
  GiveTexture(3, 0);
  GfxEffect* fx = LoadEffects();
  ASSERT_NE(fx, nullptr);
  m_terrain->DrawByShadowMap();
  EXPECT_EQ(Techniques(fx), (std::vector<std::string>{"techDrawBaseTex", "techDrawTileTex"}));
  bool cascadeNames = false, shadowNames = false;
  // Names are compared whole, so the cascade's g_matLightViewProjTex0 does not count as the single
  // map's g_matLightViewProjTex.
  for (const GfxEffectCall& c : fx->Calls()) {
    cascadeNames |=
        c.name == "g_matLightViewProjTex0" || c.name == "g_fInverseShadowSize" || c.name == "cascadeShadowMapTex0";
    shadowNames |= c.name == "g_matLightViewProjTex";
  }
  EXPECT_FALSE(cascadeNames);
  EXPECT_TRUE(shadowNames);
  EXPECT_EQ(EffectDraws(fx).size(), 2u);
}
