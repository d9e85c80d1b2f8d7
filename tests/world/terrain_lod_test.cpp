// The level-of-detail tables, the per-frame block tree and the textured
// emitter over terrains made in memory, and the shared terrain buffers on
// the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/error_logs.h"
#include "world/terrain_buffers.h"
#include "world/terrain_lod.h"
#include "world/view_frustums.h"

namespace {

// A plane whose outside is x > limit (planes face outward).
Plane OutsideBeyondX(float limit) { return Plane{1, 0, 0, -limit}; }
Plane OutsideBeyondZ(float limit) { return Plane{0, 0, 1, -limit}; }

class TerrainLodTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ClearFrustums();
    m_vertices.assign(TERRAIN_MAX_VERTICES, TerrainVertex{});
  }
  void TearDown() override {
    ClearFrustums();
    m_terrain.reset();
    MapTest::TearDown();
  }
  static void ClearFrustums() {
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
      g_frustumView[i] = g_frustumMid[i] = g_frustumFar[i] = g_frustumNear[i] = Plane{};
  }
  // tiles x tiles with heights h; every tile's cell gets the given ids.
  void Make(int tiles, const CornerHeightFn& h, const std::vector<int16_t>& ids = {}) {
    m_terrain = MakeGridTerrain(tiles, tiles, h);
    m_terrain->m_pTiles = new MapTileCell[size_t(tiles) * tiles]();
    for (int k = 0; k < tiles * tiles; ++k) {
      MapTileCell& c = m_terrain->m_pTiles[k];
      c.byLayerCount = uint8_t(ids.size());
      for (size_t p = 0; p < ids.size(); ++p) c.aTexId[p] = ids[p];
    }
    m_terrain->InitLevelOfDetail();
  }
  void Frame(int markSecond, int maxVertices = TERRAIN_MAX_VERTICES) {
    ResetTerrainFrameLists(m_terrain.get());
    m_terrain->m_lod.Update(markSecond);
    m_terrain->m_lod.EmitTexturedFans(m_vertices.data(), maxVertices);
  }
  BCTerrainLod& Lod() { return m_terrain->m_lod; }
  int CountLeaves(const BCTerrainLodNode* node) const {
    if (node->byFlags) return 1;
    if (!node->pChildren) return 0;
    int n = 0;
    for (int k = 0; k < 4; ++k) n += CountLeaves(&node->pChildren[k]);
    return n;
  }

  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<TerrainVertex> m_vertices;
};

float Flat(int, int) { return 5.0f; }

TEST_F(TerrainLodTest, ErrorTablePropagatesAChildsErrorScaled) {
  // A bump at vertex (1, 1), the centre of block (0, 0, 2).
  Make(4, [](int i, int j) { return (i == 1 && j == 1) ? 10.0f : 0.0f; });
  const int n = 4;
  EXPECT_FLOAT_EQ(Lod().GetError(1 + 1 * n), 10.0f);  // t - corner mean
  EXPECT_FLOAT_EQ(Lod().GetError(3 + 1 * n), 0.0f);
  // The root block (centre 2, 2) is flat itself and takes 10 x 0.909091.
  EXPECT_NEAR(Lod().GetError(2 + 2 * n), 9.09091f, 1e-4f);
}

TEST_F(TerrainLodTest, BoundsCoverEveryVertexOfTheBlock) {
  Make(4, [](int i, int j) { return float(i * 10 + j); });
  const int n = 4;
  EXPECT_FLOAT_EQ(Lod().GetMinHeight(1 + 1 * n), 0.0f);  // block (0, 0, 2)
  EXPECT_FLOAT_EQ(Lod().GetMaxHeight(1 + 1 * n), 22.0f);
  EXPECT_FLOAT_EQ(Lod().GetMinHeight(3 + 3 * n), 22.0f);  // block (2, 2, 2)
  EXPECT_FLOAT_EQ(Lod().GetMaxHeight(3 + 3 * n), 44.0f);
  EXPECT_FLOAT_EQ(Lod().GetMinHeight(2 + 2 * n), 0.0f);  // root
  EXPECT_FLOAT_EQ(Lod().GetMaxHeight(2 + 2 * n), 44.0f);
}

TEST_F(TerrainLodTest, LeafIsNineVerticesAndEightTrianglesAroundItsCentre) {
  Make(2, [](int i, int j) { return float(i + 3 * j); });
  Frame(1);
  ASSERT_EQ(g_iTerrainVertexCount, 9);
  const int expected[9][2] = {{1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const TerrainVertex& v = m_vertices[k];
    EXPECT_FLOAT_EQ(v.x, expected[k][0] * 128.0f);
    EXPECT_FLOAT_EQ(v.z, expected[k][1] * 128.0f);
    EXPECT_FLOAT_EQ(v.y, float(expected[k][0] + 3 * expected[k][1]));
    EXPECT_FLOAT_EQ(v.u, expected[k][0] / 2.0f);
    EXPECT_FLOAT_EQ(v.v, 1.0f - expected[k][1] / 2.0f);
  }
  const std::vector<uint16_t> tris = {0, 8, 1, 0, 7, 8, 0, 6, 7, 0, 5, 6, 0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 3, 4};
  ASSERT_EQ(g_iTerrainIndexCount, 24);
  EXPECT_EQ(std::vector<uint16_t>(g_awTerrainIndices, g_awTerrainIndices + 24), tris);
  EXPECT_EQ(g_iTerrainMidIndexCount, 24);
  EXPECT_EQ(g_iTerrainVertexBase, 9);
}

TEST_F(TerrainLodTest, AdjacentLeavesShareTheirEdgeVertices) {
  Make(4, [](int i, int j) { return float(i * i + 7 * j); });
  Frame(0);
  ASSERT_EQ(g_iTerrainVertexCount, 36);
  // Leaves in order (0,0), (2,0), (0,2), (2,2); right edge 6, 5, 4 of the
  // first meets left edge 8, 1, 2 of the second.
  const TerrainVertex* a = &m_vertices[0];
  const TerrainVertex* b = &m_vertices[9];
  const int pairs[3][2] = {{6, 8}, {5, 1}, {4, 2}};
  for (const auto& p : pairs) {
    EXPECT_FLOAT_EQ(a[p[0]].x, b[p[1]].x);
    EXPECT_FLOAT_EQ(a[p[0]].y, b[p[1]].y);
    EXPECT_FLOAT_EQ(a[p[0]].z, b[p[1]].z);
  }
  // Second leaf's indices start at its base.
  EXPECT_EQ(g_awTerrainIndices[24], 9);
  EXPECT_EQ(g_awTerrainIndices[25], 17);
}

TEST_F(TerrainLodTest, BlockOutsideTheViewHasNoNodesAndNoTriangles) {
  Make(8, Flat);
  g_frustumView[0] = OutsideBeyondX(300.0f);  // blocks starting at x = 512 are out
  Frame(0);
  const BCTerrainLodNode* root = Lod().GetRoot();
  ASSERT_NE(root->pChildren, nullptr);
  EXPECT_EQ(root->pChildren[1].pChildren, nullptr);  // (4, 0)
  EXPECT_EQ(root->pChildren[1].byFlags, 0);
  EXPECT_EQ(root->pChildren[3].pChildren, nullptr);  // (4, 4)
  EXPECT_EQ(CountLeaves(root), 8);
  EXPECT_EQ(g_iTerrainVertexCount, 72);
  EXPECT_EQ(g_iTerrainIndexCount, 8 * 24);
  for (int k = 0; k < g_iTerrainVertexCount; ++k) EXPECT_LE(m_vertices[k].x, 512.0f);
}

TEST_F(TerrainLodTest, SecondFrustumListHoldsOnlyItsLeaves) {
  Make(8, Flat);
  g_frustumMid[0] = OutsideBeyondZ(300.0f);  // z >= 512 is outside the second
  Frame(1);
  EXPECT_EQ(g_iTerrainIndexCount, 16 * 24);
  EXPECT_EQ(g_iTerrainMidIndexCount, 8 * 24);
  std::set<int> midLeafBases;
  for (int i = 0; i < g_iTerrainMidIndexCount; i += 24) midLeafBases.insert(g_awTerrainMidIndices[i]);
  for (int base : midLeafBases) EXPECT_LE(m_vertices[base].z, 512.0f) << base;
  Frame(0);
  EXPECT_EQ(g_iTerrainMidIndexCount, 0);
}

TEST_F(TerrainLodTest, PoolExhaustionDrawsOnlyTheBlocksBuiltBefore) {
  Make(512, Flat);  // the whole tree needs 87,380 nodes
  Frame(0);
  EXPECT_EQ(Lod().GetPoolUsed(), TERRAIN_LOD_POOL_NODES);
  const BCTerrainLodNode* root = Lod().GetRoot();
  const int leaves = CountLeaves(root);
  EXPECT_GT(leaves, 0);
  EXPECT_LT(leaves, 256 * 256);
  // The first quarter is built first; the last quarter never gets children.
  EXPECT_NE(root->pChildren[0].pChildren, nullptr);
  EXPECT_EQ(root->pChildren[3].pChildren, nullptr);
}

TEST_F(TerrainLodTest, VertexMaximumOfTenStopsTheSecondLeafSilently) {
  Make(4, Flat);
  Frame(1, 10);
  EXPECT_EQ(g_iTerrainVertexCount, 10);
  EXPECT_EQ(g_iTerrainIndexCount, 24);  // the first leaf only
  EXPECT_EQ(g_iTerrainVertexBase, 9);
  // Leaves three and four run into the maximum: one line for the map.
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"Err,,,,, Tile"});
}

TEST_F(TerrainLodTest, VertexMaximumOfNineLeavesTheFirstLeafWithoutTriangles) {
  Make(2, Flat);
  Frame(1, 9);
  EXPECT_EQ(g_iTerrainVertexCount, 9);
  EXPECT_EQ(g_iTerrainIndexCount, 0);
  EXPECT_EQ(g_iTerrainVertexBase, 0);
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"Err,,,,, Tile"});
}

TEST_F(TerrainLodTest, OverflowLineIsWrittenOncePerMapLoad) {
  Make(4, Flat);
  for (int frame = 0; frame < 3; ++frame) Frame(1, 10);
  EXPECT_EQ(TakeErrorLogs().size(), 1u);
  m_terrain->InitLevelOfDetail();  // the next map
  Frame(1, 10);
  EXPECT_EQ(TakeErrorLogs().size(), 1u);
}

TEST_F(TerrainLodTest, IndicesNeverPassSixteenBits) {
  Make(256, Flat, {1});  // 16,384 leaves, 147,456 vertices
  Frame(0);
  const int fit = (TERRAIN_MAX_INDEX + 1) / 9;  // 7,281 leaves
  EXPECT_EQ(g_iTerrainVertexCount, fit * 9);
  EXPECT_EQ(g_iTerrainVertexBase, fit * 9);
  // The main list fills first (6,666 leaves of 24 indices).
  EXPECT_EQ(g_iTerrainIndexCount, 6666 * 24);
  // The tile records reach the last leaf that fits, and no further.
  const TerrainTileLists& lists = m_terrain->m_tileLists;
  EXPECT_EQ(lists.iRecordsUsed, fit * 4);
  int top = 0;
  for (int r = 1; r <= lists.iRecordsUsed; ++r)
    for (uint16_t i : lists.pRecords[r].awIndex) top = std::max(top, int(i));
  EXPECT_EQ(top, fit * 9 - 1);
  EXPECT_EQ(lists.pRecords[lists.iRecordsUsed].awIndex[0], (fit - 1) * 9);
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"Err,,,,, Tile"});
}

TEST_F(TerrainLodTest, TileRecordsChainPerTextureOnlyForThirdFrustumLeaves) {
  Make(8, Flat, {3, 7});
  g_frustumFar[0] = OutsideBeyondX(300.0f);  // blocks from x = 512 are outside the third
  Frame(1);
  const TerrainTileLists& lists = m_terrain->m_tileLists;
  // The eight leaves of the left half: 32 tiles x 2 ids.
  EXPECT_EQ(lists.iRecordsUsed, 64);
  EXPECT_EQ(lists.iHeadsUsed, 2);
  EXPECT_EQ(lists.aHeads[3].wCount, 32);
  EXPECT_EQ(lists.aHeads[7].wCount, 32);
  // Walk texture 7's chain newest first: every record is one tile's two
  // triangles of a left leaf.
  int walked = 0;
  std::set<int> bases;
  for (int r = lists.aHeads[7].wNewest; r != 0; r = lists.pRecords[r].wPrevious) {
    const TerrainTileRecord& rec = lists.pRecords[r];
    EXPECT_EQ(rec.wIndexCount, 6);
    bases.insert(rec.awIndex[0]);  // the leaf's centre
    for (int i = 0; i < 6; ++i) EXPECT_LE(m_vertices[rec.awIndex[i]].x, 512.0f);
    ++walked;
  }
  EXPECT_EQ(walked, 32);
  EXPECT_EQ(bases, (std::set<int>{0, 9, 18, 27, 72, 81, 90, 99}));
  // The newest record of 7 is tile (1, 1) of the last left leaf (2, 6):
  // (0, 4, 5), (0, 3, 4) from its base 99.
  const TerrainTileRecord& newest = lists.pRecords[lists.aHeads[7].wNewest];
  EXPECT_EQ(std::vector<uint16_t>(newest.awIndex, newest.awIndex + 6),
            (std::vector<uint16_t>{99, 103, 104, 99, 102, 103}));
  // Texture 3's newest comes just before it in the same tile.
  EXPECT_EQ(lists.aHeads[3].wNewest + 1, lists.aHeads[7].wNewest);
  // Every leaf still enters the main list.
  EXPECT_EQ(g_iTerrainIndexCount, 16 * 24);
}

TEST_F(TerrainLodTest, TileRecordTableStopsAtItsCapacity) {
  Make(128, Flat, {1, 2, 3, 4, 5, 6, 7, 8, 9});  // 16,384 tiles x 9 ids
  Frame(1);
  EXPECT_EQ(m_terrain->m_tileLists.iRecordsUsed, TERRAIN_TILE_RECORD_COUNT - 1);
}

TEST_F(TerrainLodTest, TileIdsOutsideTheTableAreSkipped) {
  Make(2, Flat, {-1, 200, 5});
  Frame(1);
  EXPECT_EQ(m_terrain->m_tileLists.iRecordsUsed, 4);
  EXPECT_EQ(m_terrain->m_tileLists.aHeads[5].wCount, 4);
}

TEST_F(TerrainLodTest, MapNotAPowerOfTwoHasNoTree) {
  Make(6, Flat);
  Frame(1);
  EXPECT_EQ(Lod().GetRoot(), nullptr);
  EXPECT_EQ(g_iTerrainVertexCount, 0);
}

TEST_F(TerrainLodTest, TerrainBuffersAreMadeWithTheirSizesAndReleased) {
  StartDevice();
  ASSERT_EQ(CreateTerrainBuffers(), 1);
  GfxBufferDesc d;
  const std::pair<GfxVertexBuffer*, uint32_t> vbs[] = {
      {g_vbTerrain1, 3200000}, {g_vbTerrain2, 3200000}, {g_vbTerrain3, 64}, {g_vbTerrain4, 6000}};
  for (const auto& [vb, bytes] : vbs) {
    ASSERT_NE(vb, nullptr);
    ASSERT_EQ(vb->GetDesc(&d), GFX_OK);
    EXPECT_EQ(d.Size, bytes);
    EXPECT_EQ(d.Pool, GFX_POOL_SYSTEMMEM);
    EXPECT_EQ(d.Usage & GFX_USAGE_WRITEONLY, uint32_t(GFX_USAGE_WRITEONLY));
  }
  EXPECT_EQ(g_vbTerrain3->GetDesc(&d), GFX_OK);
  EXPECT_EQ(d.FVF, uint32_t(GFX_FVF_XYZ | GFX_FVF_DIFFUSE));
  const std::pair<GfxIndexBuffer*, uint32_t> ibs[] = {
      {g_ibTerrain1, 480000}, {g_ibTerrain2, 6000}, {g_ibTerrain3, 480000}};
  for (const auto& [ib, bytes] : ibs) {
    ASSERT_NE(ib, nullptr);
    ASSERT_EQ(ib->GetDesc(&d), GFX_OK);
    EXPECT_EQ(d.Size, bytes);
    EXPECT_EQ(d.Format, GFX_FMT_INDEX16);
  }
  ReleaseTerrainBuffers();
  EXPECT_EQ(g_vbTerrain1, nullptr);
  EXPECT_EQ(g_ibTerrain3, nullptr);
  EXPECT_EQ(g_vbTerrain4, nullptr);
}

TEST_F(TerrainLodTest, TerrainBufferCreationStopsAtTheFirstFailure) {
  StartDevice();
  m_device->FailVertexBuffersOfLength(3200000);  // the first buffer
  EXPECT_EQ(CreateTerrainBuffers(), 0);
  EXPECT_EQ(g_vbTerrain1, nullptr);
  EXPECT_EQ(g_ibTerrain1, nullptr);
  EXPECT_EQ(g_vbTerrain4, nullptr);
  ReleaseTerrainBuffers();
}

}  // namespace
