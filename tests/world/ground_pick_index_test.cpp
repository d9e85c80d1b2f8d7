// The flagged-triangle index of the ground pick against a test of every
// flagged triangle in index order, on random meshes and rays: the same
// triangle (the lowest index hit) and the same point.
#include "world/ground_pick_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {
struct Tri {
  Vec3 p[3];
  int flagged;
};

int TriangleOf(const void* mesh, int index, Vec3* out) {
  const Tri& t = (*static_cast<const std::vector<Tri>*>(mesh))[size_t(index)];
  for (int k = 0; k < 3; ++k) out[k] = t.p[k];
  return t.flagged;
}

// Triangles of up to `spread` units, some reaching past the map, about a
// third flagged, at heights 0 .. 200.
std::vector<Tri> RandomMesh(int count, float size, float spread, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Tri> mesh;
  for (int i = 0; i < count; ++i) {
    Tri t;
    const float cx = unit(rng) * size * 1.1f - 0.05f * size, cz = unit(rng) * size * 1.1f - 0.05f * size;
    const float cy = unit(rng) * 200.0f;
    for (Vec3& p : t.p)
      p = Vec3{cx + (unit(rng) - 0.5f) * spread, cy + unit(rng) * 20.0f, cz + (unit(rng) - 0.5f) * spread};
    t.flagged = unit(rng) < 0.34f;
    mesh.push_back(t);
  }
  return mesh;
}
}  // namespace

TEST(GroundPickIndex, AgreesWithTheLinearTestOnRandomRays) {
  struct Case {
    int count;
    float size, spread;
  } cases[] = {{3000, 4096, 300}, {500, 8192, 2000}, {2000, 1024, 60}, {40, 300, 100}};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (const Case& c : cases) {
    std::vector<Tri> mesh = RandomMesh(c.count, c.size, c.spread, unsigned(c.count));
    BCGroundPickIndex index;
    ASSERT_EQ(index.Build(&mesh, int(mesh.size()), TriangleOf, int(c.size), int(c.size)), 1);
    int flagged = 0;
    for (const Tri& t : mesh) flagged += t.flagged;
    EXPECT_EQ(index.GetFlaggedCount(), flagged);
    int hits = 0;
    for (int k = 0; k < 3000; ++k) {
      // Camera-like rays from above, steep and shallow, straight down, and
      // a few horizontal ones.
      Vec3 origin{unit(rng) * c.size, 150.0f + unit(rng) * 600.0f, unit(rng) * c.size};
      Vec3 dir{unit(rng) - 0.5f, -unit(rng), unit(rng) - 0.5f};
      if (k % 7 == 0) dir = Vec3{0, -1, 0};
      if (k % 11 == 0) origin.y = 100.0f, dir.y = 0.0f;
      int want = -1, got = -1;
      float wu = 0, wv = 0, gu = 0, gv = 0;
      const int linear = index.FirstHitLinear(origin, dir, &want, &wu, &wv);
      ASSERT_EQ(index.FirstHit(origin, dir, &got, &gu, &gv), linear) << c.count << " ray " << k;
      if (!linear) continue;
      ++hits;
      EXPECT_EQ(got, want) << c.count << " ray " << k;
      EXPECT_FLOAT_EQ(gu, wu);
      EXPECT_FLOAT_EQ(gv, wv);
    }
    EXPECT_GT(hits, 100) << c.count;  // the case exercises hits at all
  }
}

TEST(GroundPickIndex, TheLowestIndexWinsOverTheNearest) {
  // Two flagged triangles under one point: index 1 far below, index 2 just
  // under the origin; an unflagged one (0) above both.
  std::vector<Tri> mesh = {
      {{{0, 300, 0}, {500, 300, 0}, {0, 300, 500}}, 0},
      {{{0, 10, 0}, {500, 10, 0}, {0, 10, 500}}, 1},
      {{{0, 200, 0}, {500, 200, 0}, {0, 200, 500}}, 1},
  };
  BCGroundPickIndex index;
  ASSERT_EQ(index.Build(&mesh, 3, TriangleOf, 1024, 1024), 1);
  int got = -1;
  float u, v;
  ASSERT_EQ(index.FirstHit(Vec3{100, 250, 100}, Vec3{0, -1, 0}, &got, &u, &v), 1);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(index.FirstHit(Vec3{900, 250, 900}, Vec3{0, -1, 0}, &got, &u, &v), 0);
  index.Free();
  EXPECT_TRUE(index.IsEmpty());
  EXPECT_EQ(index.FirstHit(Vec3{100, 250, 100}, Vec3{0, -1, 0}, &got, &u, &v), 0);
}

// Straight-down rays, as the height of a point asks, on a mesh of known
// layout: on every 32-unit border (the borders of any cell size the index
// may choose), on triangles spanning many cells, past the map's edges and
// over gaps; and rays that miss every triangle. The index answers as the
// test of every flagged triangle.
TEST(GroundPickIndex, VerticalRaysOnBordersAndOverGapsAgreeWithTheLinearTest) {
  std::vector<Tri> mesh;
  // 32-unit squares over half of a 1024-unit map, each square split in
  // two, every second square left out (gaps) and every third triangle
  // unflagged.
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 16; ++c) {
      if ((r + c) % 2) continue;
      const float x = 32.0f * float(c), z = 32.0f * float(r), y = float(r + c);
      mesh.push_back({{{x, y, z + 32}, {x + 32, y, z + 32}, {x, y, z}}, int(mesh.size() % 3 != 2)});
      mesh.push_back({{{x + 32, y, z + 32}, {x + 32, y, z}, {x, y, z}}, int(mesh.size() % 3 != 2)});
    }
  // One spanning the other half, one reaching past the map on its far
  // corner, a high one over the first squares, and an unflagged one.
  mesh.push_back({{{520, 50, 1000}, {1000, 50, 1000}, {520, 50, 520}}, 1});
  mesh.push_back({{{900, 5, 100}, {1300, 5, 100}, {900, 5, -300}}, 1});
  mesh.push_back({{{0, 400, 200}, {200, 400, 200}, {0, 400, 0}}, 1});
  mesh.push_back({{{520, 80, 500}, {1000, 80, 500}, {520, 80, 40}}, 0});
  BCGroundPickIndex index;
  ASSERT_EQ(index.Build(&mesh, int(mesh.size()), TriangleOf, 1024, 1024), 1);

  struct Ray {
    Vec3 origin, dir;
  };
  std::vector<Ray> rays;
  const Vec3 down{0, -1, 0};
  for (int i = 0; i <= 32; ++i)
    for (int j = 0; j <= 32; j += 3)
      for (float d : {-0.001f, 0.0f, 0.001f}) {
        rays.push_back({{32.0f * float(i) + d, 1000, 32.0f * float(j) + 7.0f}, down});
        rays.push_back({{32.0f * float(j) + 7.0f, 1000, 32.0f * float(i) + d}, down});
        rays.push_back({{32.0f * float(i) + d, 1000, 32.0f * float(j) - d}, down});
      }
  // Past the edges, far away, below every triangle, pointing up, and
  // level rays through the map.
  for (const Ray& r : std::vector<Ray>{{{1100, 1000, 0}, down},
                                       {{1200, 1000, -200}, down},
                                       {{-10, 1000, 500}, down},
                                       {{500, 1000, 1500}, down},
                                       {{1.0e7f, 1000, 1.0e7f}, down},
                                       {{100, -10, 100}, down},
                                       {{100, 0, 100}, {0, 1, 0}},
                                       {{100, 30, 100}, {0, 1, 0}},
                                       {{-50, 50, 600}, {1, 0, 0}},
                                       {{600, 5, -500}, {0, 0, 1}}})
    rays.push_back(r);
  int hits = 0, misses = 0;
  for (size_t k = 0; k < rays.size(); ++k) {
    int want = -1, got = -1;
    float wu = 0, wv = 0, gu = 0, gv = 0;
    const int linear = index.FirstHitLinear(rays[k].origin, rays[k].dir, &want, &wu, &wv);
    ASSERT_EQ(index.FirstHit(rays[k].origin, rays[k].dir, &got, &gu, &gv), linear)
        << "ray " << k << " at " << rays[k].origin.x << ", " << rays[k].origin.z;
    if (!linear) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_EQ(got, want) << "ray " << k;
    EXPECT_FLOAT_EQ(gu, wu) << "ray " << k;
    EXPECT_FLOAT_EQ(gv, wv) << "ray " << k;
  }
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 100);
  // Known answers: a gap square misses; over a square the square's own
  // triangle (lower index) wins over the high one above it; the part past
  // the map is hit; an unflagged triangle is no ground; from below the
  // lowest square the downward ray misses and the upward one meets the
  // high triangle.
  int got = -1;
  float u, v;
  EXPECT_EQ(index.FirstHit(Vec3{48, 1000, 16}, down, &got, &u, &v), 0);
  ASSERT_EQ(index.FirstHit(Vec3{10, 1000, 20}, down, &got, &u, &v), 1);
  EXPECT_EQ(got, 0);
  ASSERT_EQ(index.FirstHit(Vec3{1100, 1000, 0}, down, &got, &u, &v), 1);
  EXPECT_EQ(got, int(mesh.size()) - 3);
  EXPECT_EQ(index.FirstHit(Vec3{700, 1000, 300}, down, &got, &u, &v), 0);
  EXPECT_EQ(index.FirstHit(Vec3{10, -10, 20}, down, &got, &u, &v), 0);
  ASSERT_EQ(index.FirstHit(Vec3{10, 1, 20}, Vec3{0, 1, 0}, &got, &u, &v), 1);
  EXPECT_EQ(got, int(mesh.size()) - 2);
}
