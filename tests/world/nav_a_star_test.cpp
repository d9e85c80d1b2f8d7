#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/error_logs.h"
#include "support/nav_mesh_writer.h"
#include "support/temp_dir.h"
#include "world/a_star_open_list.h"
#include "world/nav_a_star.h"
#include "world/nav_mesh.h"
#include "world/nav_mesh_map.h"

namespace {
using nav_writer::NavFile;

// A mesh read from the writer's bytes, without a block index.
void ReadMesh(const NavFile& f, BCNavMesh* mesh) {
  const std::string bytes = nav_writer::NavBytes(f);
  NavMeshFile file{mesh, 0, nullptr, nullptr, nullptr, nullptr};
  ASSERT_EQ(ParseNavMesh(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0, 0, 0, &file), 1);
  delete[] file.pList;
}

NavFile Grid(int cells, float cell, const std::function<bool(int c, int r)>& keep = nullptr) {
  NavFile f = nav_writer::GridMesh(cells, cells, cell, 0, 0, keep);
  nav_writer::LinkNeighbours(f);
  return f;
}

class NavAStarTest : public TempDirTest {
 protected:
  void Build(const NavFile& f) {
    ReadMesh(f, &m_mesh);
    ASSERT_EQ(m_astar.GetGraph().Init(&m_mesh), 1);
    ASSERT_EQ(m_astar.Init(m_mesh.m_iNavMeshCount), 1);
  }
  int Find(int from, int to, float sx, float sz, float gx, float gz, int max = 64) {
    m_points.assign(size_t(max) + 1, NavWaypoint{-7, -7, -7});
    return m_astar.FindPath(from, to, sx, sz, gx, gz, &m_mesh, &m_count, m_points.data(), max);
  }
  int Tri(float x, float z) {
    for (int t = 0; t < m_mesh.m_iNavMeshCount; ++t)
      if (m_mesh.HoldsPoint(t, x, z)) return t;
    return -1;
  }

  BCNavMesh m_mesh;
  BCNavAStar m_astar;
  int m_count = 0;
  std::vector<NavWaypoint> m_points;
};

TEST_F(NavAStarTest, TheSameTriangleGivesStartAndGoal) {
  Build(Grid(4, 100));
  ASSERT_EQ(Find(5, 5, 210, 220, 230, 240), 1);
  ASSERT_EQ(m_count, 2);
  EXPECT_EQ(m_points[0].fX, 210);
  EXPECT_EQ(m_points[0].fZ, 220);
  EXPECT_EQ(m_points[0].iTri, 5);
  EXPECT_EQ(m_points[1].fX, 230);
  EXPECT_EQ(m_points[1].fZ, 240);
  EXPECT_EQ(m_points[1].iTri, 5);
  EXPECT_EQ(m_points[2].iTri, -7);
}

TEST_F(NavAStarTest, AdjacentTrianglesOfTheTwoTriangleMeshGiveTwoWaypoints) {
  // The shape of the fallback mesh: the goal's record and the two
  // triangles' nodes all fit in the pool.
  Build(Grid(1, 4096));
  ASSERT_EQ(Find(0, 1, 100, 3000, 3000, 100), 1);
  ASSERT_EQ(m_count, 2);
  EXPECT_EQ(m_points[0].iTri, 0);
  EXPECT_EQ(m_points[1].iTri, 1);
  EXPECT_EQ(m_points[1].fX, 3000);
  EXPECT_EQ(m_astar.GetPathLength(), 2);
}

TEST_F(NavAStarTest, AnUnreachableGoalClosesEverythingReachableAndFails) {
  // Column 2 removed: the left two columns and the right one are apart.
  Build(Grid(4, 100, [](int c, int) { return c != 2; }));
  const int from = Tri(50, 50), to = Tri(350, 350);
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  EXPECT_EQ(Find(from, to, 50, 50, 350, 350), 0);
  EXPECT_EQ(m_count, 0);
  const BCNavMeshMap& g = m_astar.GetGraph();
  for (int t = 0; t < g.m_iNodeCount; ++t) {
    float cx, cz;
    m_mesh.GetCentroid(t, &cx, &cz);
    const bool left = cx < 200;
    EXPECT_EQ((g.m_pNodes[t].byFlags & ASTAR_CLOSED) != 0, left) << t;
    EXPECT_EQ(g.m_pNodes[t].byFlags & ASTAR_OPEN, 0) << t;
  }
  // The next search starts clean.
  ASSERT_EQ(Find(from, Tri(150, 350), 50, 50, 150, 350), 1);
  EXPECT_EQ(m_count, 2);
}

TEST_F(NavAStarTest, AStraightWalkFromStartToGoalGivesTwoWaypoints) {
  Build(Grid(8, 100));
  const int from = Tri(20, 30), to = Tri(780, 760);
  ASSERT_EQ(Find(from, to, 20, 30, 780, 760), 1);
  ASSERT_EQ(m_count, 2);
  EXPECT_EQ(m_points[0].iTri, from);
  EXPECT_EQ(m_points[1].iTri, to);
  EXPECT_EQ(m_points[1].fX, 780);
  EXPECT_GT(m_astar.GetPathLength(), 2);
  // The path runs goal first.
  EXPECT_EQ(m_astar.GetPath()[0], to);
  EXPECT_EQ(m_astar.GetPath()[m_astar.GetPathLength() - 1], from);
}

// A wall along column 4 from row 0 to row 6 of 8: every path from the left
// foot to the right foot bends over its top.
NavFile WallGrid() {
  return Grid(8, 100, [](int c, int r) { return !(c == 4 && r <= 6); });
}

TEST_F(NavAStarTest, ABentPathCutsCornersWhereTheLineStaysOnTheMesh) {
  Build(WallGrid());
  const int from = Tri(150, 50), to = Tri(650, 50);
  ASSERT_EQ(Find(from, to, 150, 50, 650, 50), 1);
  ASSERT_GE(m_count, 3);
  EXPECT_EQ(m_points[0].fX, 150);
  EXPECT_EQ(m_points[size_t(m_count - 1)].fX, 650);
  EXPECT_EQ(m_points[size_t(m_count - 1)].iTri, to);
  // Each leg is walkable, the corners lie above the wall's top (z = 700).
  for (int i = 0; i + 1 < m_count; ++i) {
    const NavWaypoint& a = m_points[size_t(i)];
    const NavWaypoint& b = m_points[size_t(i + 1)];
    EXPECT_EQ(m_mesh.IsLineWalkable(a.iTri, a.fX, a.fZ, b.iTri, b.fX, b.fZ, 500), 1) << i;
    if (i > 0) {
      EXPECT_GT(a.fZ, 600) << i;
    }
  }
  EXPECT_EQ(m_points[size_t(m_count)].iTri, -7);
}

TEST_F(NavAStarTest, MaximumTwoDropsTheGoalOfABentPath) {
  Build(WallGrid());
  const int from = Tri(150, 50), to = Tri(650, 50);
  ASSERT_EQ(Find(from, to, 150, 50, 650, 50, 2), 1);
  ASSERT_EQ(m_count, 2);
  EXPECT_EQ(m_points[0].fX, 150);
  EXPECT_NE(m_points[1].iTri, to);
  EXPECT_GT(m_points[1].fZ, 600);
  EXPECT_EQ(m_points[2].iTri, -7);
}

TEST_F(NavAStarTest, TheWaypointsNeverPassTheCallersMaximum) {
  Build(WallGrid());
  const int from = Tri(150, 50), to = Tri(650, 50);
  struct Case {
    int from, to, max, count;
  } cases[] = {{5, 5, 1, 1}, {5, 5, 0, 0}, {0, 1, 1, 1}, {from, to, 1, 1}, {from, to, 0, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Find(c.from, c.to, 150, 50, 650, 50, c.max), 1) << c.from << " " << c.max;
    EXPECT_EQ(m_count, c.count);
    EXPECT_EQ(m_points[size_t(c.max)].iTri, -7) << c.from << " " << c.max;
  }
}

TEST_F(NavAStarTest, TrianglesOutsideTheGraphFindNothing) {
  Build(Grid(2, 100));
  for (int bad : {-1, 8, 1000}) {
    EXPECT_EQ(Find(0, bad, 0, 0, 0, 0), 0) << bad;
    EXPECT_EQ(Find(bad, 0, 0, 0, 0, 0), 0) << bad;
  }
  // An empty graph finds nothing but the same triangle.
  BCNavAStar empty;
  ASSERT_EQ(empty.Init(0), 1);
  NavWaypoint w[4];
  int count = 0;
  EXPECT_EQ(empty.FindPath(0, 1, 0, 0, 0, 0, &m_mesh, &count, w, 4), 0);
  EXPECT_EQ(empty.FindPath(1, 1, 0, 0, 5, 5, &m_mesh, &count, w, 4), 1);
  EXPECT_EQ(count, 2);
}

TEST_F(NavAStarTest, TheGraphRefusesMeshesOf65535Triangles) {
  BCNavMesh mesh;
  ASSERT_EQ(mesh.Allocate(3, 65535), 1);
  BCNavMeshMap graph;
  EXPECT_EQ(graph.Init(&mesh), 0);
  EXPECT_EQ(graph.m_iNodeCount, 0);
  EXPECT_TRUE(ErrorLogged("BCNavMeshMap::Init Too Big Nav Size[65535]"));
  ASSERT_EQ(mesh.Allocate(3, 65534), 1);
  EXPECT_EQ(graph.Init(&mesh), 1);
  EXPECT_EQ(graph.m_iNodeCount, 65534);
}

TEST_F(NavAStarTest, TheGraphNodeSitsAtTheTruncatedCentroid) {
  Build(Grid(1, 100));
  const NavMeshMapNode& n = m_astar.GetGraph().m_pNodes[1];
  // {(100, 100), (100, 0), (0, 0)}: centroid (66.67, 33.33).
  EXPECT_EQ(n.iX, 66);
  EXPECT_EQ(n.iZ, 33);
  EXPECT_EQ(n.wTri, 1);
  EXPECT_EQ(n.tri.asNeighbour[2], 0);
}

// Ties are the heap's: an equal f stays below its parent, and sift-down
// moves an entry below a child of equal f; the right child only wins on a
// strictly smaller f.
TEST(AStarOpenList, TiesKeepTheOrderOfTheHeap) {
  struct Case {
    std::vector<int> pushed;  // f of nodes 0, 1, ... in push order
    std::vector<int> popped;  // node order
  } cases[] = {
      {{5, 5}, {0, 1}},
      {{1, 5, 5}, {0, 1, 2}},
      {{0, 5, 5, 9}, {0, 1, 2, 3}},
      {{3, 2, 1}, {2, 1, 0}},
      {{4, 4, 4, 4, 4}, {0, 1, 3, 4, 2}},
  };
  for (const Case& c : cases) {
    BCAStarOpenList list;
    ASSERT_EQ(list.Init(16), 1);
    std::vector<BCAStarPathNode> nodes(c.pushed.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].m_iX = int(i);
      nodes[i].m_iF = c.pushed[i];
      ASSERT_EQ(list.Push(&nodes[i]), 1);
    }
    std::vector<int> order;
    while (BCAStarPathNode* n = list.PopMin()) order.push_back(n->m_iX);
    EXPECT_EQ(order, c.popped);
  }
}

TEST(AStarOpenList, AFullHeapIgnoresThePushAndUpdateReordersIt) {
  BCAStarOpenList list;
  ASSERT_EQ(list.Init(3), 1);
  BCAStarPathNode a, b, c;
  a.m_iF = 10, b.m_iF = 20, c.m_iF = 5;
  a.m_iX = 1, b.m_iX = 2, c.m_iX = 3;
  EXPECT_EQ(list.Push(&a), 1);
  EXPECT_EQ(list.Push(&b), 1);
  EXPECT_EQ(list.Push(&c), 0);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.Find(3, 0, 0), nullptr);
  EXPECT_EQ(list.Find(2, 0, 0), &b);
  b.m_iF = 1;
  list.Update(&b);
  EXPECT_EQ(list.PopMin(), &b);
  EXPECT_EQ(list.Find(2, 0, 0), nullptr);
  EXPECT_EQ(list.PopMin(), &a);
  EXPECT_EQ(list.PopMin(), nullptr);
}

// The same mesh at 1 and at 64 times the size: every cost scales by 4096
// exactly (the centroids are whole numbers), so a search that keeps its
// sums in 64 bits walks the same triangles, where 32 bits would overflow
// on the large one (a map of 960 tiles).
TEST_F(NavAStarTest, LargeMapsFindTheSamePathAsTheirSmallCopy) {
  auto keep = [](int c, int r) {
    std::mt19937 rng(uint32_t(c * 131 + r));
    return (c < 2 && r < 2) || (c > 17 && r > 17) || rng() % 4 != 0;
  };
  std::vector<int32_t> paths[2];
  for (int k = 0; k < 2; ++k) {
    const float cell = k == 0 ? 96.0f : 96.0f * 64.0f;
    BCNavMesh mesh;
    ReadMesh(Grid(20, cell, keep), &mesh);
    BCNavAStar astar;
    ASSERT_EQ(astar.GetGraph().Init(&mesh), 1);
    ASSERT_EQ(astar.Init(mesh.m_iNavMeshCount), 1);
    NavWaypoint w[64];
    int count = 0;
    const int goal = mesh.m_iNavMeshCount - 1;
    ASSERT_EQ(astar.FindPath(0, goal, cell / 4, cell / 2, 19.5f * cell, 19.75f * cell, &mesh, &count, w, 64), 1);
    paths[k].assign(astar.GetPath(), astar.GetPath() + astar.GetPathLength());
  }
  EXPECT_GT(paths[0].size(), 20u);
  EXPECT_EQ(paths[0], paths[1]);
}

}  // namespace
