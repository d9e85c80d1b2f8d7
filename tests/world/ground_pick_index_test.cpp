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
