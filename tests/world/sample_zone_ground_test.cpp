// The sample world's play zone as the demo loads it: its heights and
// ground picks against a brute-force reference computed from the zone's
// own files (the height file's corners, the mesh's triangles tested in
// index order, every tile tested for the grid pick), over a grid of points
// and of cursor positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "../../tools/sampledata/sample_maps.h"
#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/ground_tests.h"
#include "engine/geometry/pick_rays.h"
#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/math/intersect.h"
#include "platform/math/matrix.h"
#include "sample_zone_files.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace {
constexpr const char* kZone = "valley_hunt1";
constexpr int kWidth = 1024, kHeight = 768;

class SampleZoneTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    WriteSampleZoneFiles(m_dir);
    ASSERT_EQ(g_bcTerrain.Load(kZone), 1);
    ASSERT_EQ(g_bcTerrain.LoadNavMesh(kZone), 1);
    ASSERT_NE(g_bcTerrain.m_pNavMesh, nullptr);
    // The corners straight from the height file: row 0 is the far edge.
    const std::string hmf = ReadFile(std::string("MAP/") + kZone + ".HMF");
    m_tiles = g_bcTerrain.m_sceneHeader.iTilesX;
    m_corners.resize(hmf.size() / 4);
    std::memcpy(m_corners.data(), hmf.data(), m_corners.size() * 4);
    ASSERT_EQ(m_corners.size(), size_t((m_tiles + 1) * (m_tiles + 1)));
  }
  void TearDown() override {
    g_bcTerrain.FreeMap();
    MapTest::TearDown();
  }
  CornerHeightFn Corners() const {
    return [this](int i, int j) { return m_corners[size_t((m_tiles - j) * (m_tiles + 1) + i)]; };
  }
  // The first triangle in index order holding the point, or -1.
  static int TriangleLinear(float x, float z) {
    const BCNavMesh& m = *g_bcTerrain.m_pNavMesh;
    for (int i = 0; i < m.m_iNavMeshCount; ++i) {
      const NavMesh& t = m.m_pNavMesh[i];
      if (PointInTriangleXZ(x, z, m.m_pVertices[t.aiVertex[0]], m.m_pVertices[t.aiVertex[1]],
                            m.m_pVertices[t.aiVertex[2]], 1))
        return i;
    }
    return -1;
  }
  int m_tiles = 0;
  std::vector<float> m_corners;
};
}  // namespace

TEST_F(SampleZoneTest, HeightsAgreeWithTheReferenceOverTheWholeZone) {
  const CornerHeightFn h = Corners();
  const BCNavMesh& m = *g_bcTerrain.m_pNavMesh;
  int flagged = 0, off = 0;
  // Off the cell edges of the mesh (128-unit cells), so that one triangle
  // holds each point.
  for (float x = 37.3f; x < 128.0f * m_tiles; x += 101.0f)
    for (float z = 21.9f; z < 128.0f * m_tiles; z += 97.0f) {
      const int t = TriangleLinear(x, z);
      double want = ReferenceGridHeight(m_tiles, m_tiles, h, int(x), int(z));
      if (t == -1) {
        want = double(int(want));  // whole units off the mesh
        ++off;
      } else if (m.m_pNavMesh[t].byFlag) {
        const NavMesh& n = m.m_pNavMesh[t];
        const Vec3 &a = m.m_pVertices[n.aiVertex[0]], &b = m.m_pVertices[n.aiVertex[1]],
                   &c = m.m_pVertices[n.aiVertex[2]];
        // The triangle's own plane by barycentric interpolation.
        const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const double wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const double wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const double plane = wa * a.y + wb * b.y + (1 - wa - wb) * c.y;
        want = std::max(want, plane);
        ++flagged;
      }
      ASSERT_EQ(g_bcTerrain.GetNavIndex(x, z) == -1, t == -1) << x << "," << z;
      ASSERT_NEAR(g_bcTerrain.GetHeight(x, z), want, 1e-2) << x << "," << z;
    }
  EXPECT_GT(flagged, 5);  // the ramp
  EXPECT_GT(off, 5);      // the pond and the wall
}

TEST_F(SampleZoneTest, PicksAgreeWithTheReferenceOverTheScreen) {
  const CornerHeightFn h = Corners();
  g_iScreenWidth = kWidth;
  g_iScreenHeight = kHeight;
  const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kWidth) / kHeight, 10.0f, 50000.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  const BCNavMesh& m = *g_bcTerrain.m_pNavMesh;
  struct View {
    Vec3 eye, at;
  } views[] = {
      {{6100, 900, 3300}, {6150, 0, 4100}},   // over the ramp
      {{2300, 1500, 5000}, {2300, 0, 5900}},  // over the pond
      {{4096, 2500, 1500}, {4096, 0, 4096}},  // the plateau and beyond
  };
  int flaggedHits = 0, gridHits = 0, misses = 0;
  for (const View& v : views) {
    const Mat4 view = MatrixLookAtLH(v.eye, v.at, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);
    for (int sx = 0; sx <= kWidth; sx += 64)
      for (int sy = 0; sy <= kHeight; sy += 48) {
        g_wMouseX = uint16_t(sx);
        g_wMouseY = uint16_t(sy);
        Vec3 origin, dir;
        ASSERT_EQ(GetPickRayFromCursor(&origin, &dir), 1);
        // The reference: the first flagged triangle in index order, else
        // every tile and the triangle under the hit.
        Vec3 want;
        int wantTri = -1, wantHit = 0;
        for (int i = 0; i < m.m_iNavMeshCount && !wantHit; ++i) {
          const NavMesh& n = m.m_pNavMesh[i];
          if (!n.byFlag) continue;
          const Vec3 &a = m.m_pVertices[n.aiVertex[0]], &b = m.m_pVertices[n.aiVertex[1]],
                     &c = m.m_pVertices[n.aiVertex[2]];
          float u, w;
          if (!IntersectRayTriangle(a, b, c, origin, dir, &u, &w, nullptr)) continue;
          want = Vec3{a.x + u * (b.x - a.x) + w * (c.x - a.x), a.y + u * (b.y - a.y) + w * (c.y - a.y),
                      a.z + u * (b.z - a.z) + w * (c.z - a.z)};
          wantTri = i;
          wantHit = 1;
          ++flaggedHits;
        }
        if (!wantHit && ReferencePick(m_tiles, m_tiles, h, origin, dir, nullptr, &want)) {
          wantTri = g_bcTerrain.GetNavIndex(want.x, want.z);
          wantHit = wantTri != -1;
          gridHits += wantHit;
        }
        misses += !wantHit;
        Vec3 got;
        int gotTri = -2;
        ASSERT_EQ(g_bcTerrain.PickGround(&got, &gotTri), wantHit) << sx << "," << sy;
        if (!wantHit) continue;
        EXPECT_EQ(gotTri, wantTri) << sx << "," << sy;
        EXPECT_NEAR(got.x, want.x, 0.05f);
        EXPECT_NEAR(got.y, want.y, 0.05f);
        EXPECT_NEAR(got.z, want.z, 0.05f);
      }
  }
  EXPECT_GT(flaggedHits, 10);
  EXPECT_GT(gridHits, 100);
  EXPECT_GT(misses, 0);  // the sky and the pond
}

// The hollow east of the start: a height query on its slope answers
// heights between the plateau's and the foot's, falling evenly towards the
// foot, and the plateau itself stays level where the characters stand.
TEST_F(SampleZoneTest, TheSlopeFallsFromThePlateauToTheHollowsFoot) {
  const float z = (SAMPLE_SLOPE_Z0 + SAMPLE_SLOPE_Z1) / 2.0f + 7.0f;
  const float run = SAMPLE_SLOPE_FOOT_X - SAMPLE_SLOPE_TOP_X;
  const float outward = run > 0 ? 40.0f : -40.0f;
  EXPECT_NEAR(g_bcTerrain.GetHeight(4096.0f, 4096.0f), 0.0f, 1e-3);
  EXPECT_NEAR(g_bcTerrain.GetHeight(SAMPLE_SLOPE_TOP_X - outward, z), 0.0f, 1e-3);
  EXPECT_NEAR(g_bcTerrain.GetHeight(SAMPLE_SLOPE_FOOT_X + outward, z), SAMPLE_SLOPE_FOOT_Y, 1e-3);
  float last = 1.0f;
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    const float x = SAMPLE_SLOPE_TOP_X + t * run;
    const float h = g_bcTerrain.GetHeight(x, z);
    EXPECT_LT(h, 0.0f) << x;
    EXPECT_GT(h, SAMPLE_SLOPE_FOOT_Y) << x;
    EXPECT_NEAR(h, t * SAMPLE_SLOPE_FOOT_Y, 1.0f) << x;  // an even slope, to the unit
    EXPECT_LT(h, last) << x;
    last = h;
  }
}
