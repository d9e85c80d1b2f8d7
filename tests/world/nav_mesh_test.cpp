/*
 * Tests loading a navigation mesh into a terrain and the point, nearest, link-walk, straight-line
 * and door queries on it, then the path finder's graph built from it. A typical test shapes a
 * NavFile, saves it as the map's ".NAM" and asks m_terrain after LoadNavMesh. Expected indices
 * rest on the grid's numbering: a kept cell gives two triangles, first the one above its diagonal
 * (larger z), then the one below. Maps of 32 tiles are 4096 units wide, two blocks of 2048 each
 * way.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <vector>

#include "core/util/sin_cos_tables.h"
#include "nav_fixture.h"
#include "support/le_bytes.h"
#include "world/nav_a_star.h"
#include "world/nav_mesh.h"

namespace {
using nav_writer::Block;
using nav_writer::DoorBlock;
using nav_writer::NavFile;

class NavMeshTest : public NavTest {};

// Offsets in the file of a mesh with v vertices and n triangles.
size_t TriangleOffset(size_t v, size_t t) { return 4 + 12 * v + 4 + 24 * t; }
// Four-byte counts stand before the 12-byte vertices and the 24-byte triangles, so the list count
// moves with both. With 4 vertices and 2 triangles it is at 4 + 48 + 4 + 48 = 104.
size_t ListCountOffset(size_t v, size_t n) { return 4 + 12 * v + 4 + 24 * n; }

TEST_F(NavMeshTest, AMissingFileGivesTheFallbackMeshOverTheWholeMap) {
  // LoadMap writes no ".NAM", so LoadNavMesh finds no mesh file and builds two triangles over the
  // map instead of failing.
  LoadMap("plain", 32);
  ASSERT_EQ(m_terrain->LoadNavMesh("plain"), 1);
  ASSERT_NE(m_terrain->m_pNavMesh, nullptr);
  EXPECT_EQ(m_terrain->m_pNavMesh->m_iNavMeshCount, 2);
  EXPECT_EQ(m_terrain->m_pNavMesh->m_iVertexCount, 4);
  EXPECT_EQ(m_terrain->m_iMeshListCountInBlock, 2);
  // Every point of the map is on the mesh, the corners and the diagonal
  // included.
  for (float x : {0.0f, 1.0f, 2047.9f, 2048.0f, 3000.0f, 4095.0f, 4095.9f})
    for (float z : {0.0f, 5.0f, 2048.0f, 4000.0f, 4095.9f}) EXPECT_GE(m_terrain->GetNavIndex(x, z), 0) << x << "," << z;
  EXPECT_EQ(m_terrain->GetNavIndex(1000, 3000), 0);
  EXPECT_EQ(m_terrain->GetNavIndex(3000, 1000), 1);
  EXPECT_EQ(m_terrain->GetNavPairValue(0, 1), 0);
  EXPECT_EQ(m_terrain->GetNavPairValue(1, 1), 0);
  EXPECT_TRUE(Logs().empty());
}

TEST_F(NavMeshTest, AMapNarrowerThanABlockHasNothingOnItsMesh) {
  // Eight tiles are 1024 units, half a block, so the count of whole blocks is 0 and no point has a
  // block to search. The load still succeeds, and the nearest query leaves its outputs alone.
  LoadMap("tiny", 8);
  ASSERT_EQ(m_terrain->LoadNavMesh("tiny"), 1);
  float x = -7, z = -7;
  EXPECT_EQ(m_terrain->GetNavIndex(100, 100), -1);
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(100, 100, &x, &z), -1);
  EXPECT_EQ(x, -7);
}

TEST_F(NavMeshTest, PointsBetweenMinus2048AndZeroFallIntoBlockZero) {
  // One cell of 4096 from x = z = -2560, its two triangles listed in
  // every block.
  NavFile f = nav_writer::GridMesh(1, 1, 4096, -2560, -2560);
  f.list = {0, 1};
  f.blocks.assign(4, Block{2, 0});
  ASSERT_EQ(LoadWithMesh("edge", 32, f), 1);
  // Dividing by 2048 and cutting the fraction gives block 0 for -2047.5 (-0.9998) but -1 for
  // -2048. The mesh spans -2560 to 1536, so -2048 and -2300 do lie on a triangle and are refused
  // by their block alone.
  EXPECT_GE(m_terrain->GetNavIndex(-100, 100), 0);
  EXPECT_GE(m_terrain->GetNavIndex(-2047.5f, 100), 0);
  EXPECT_GE(m_terrain->GetNavIndex(100, -2047.5f), 0);
  EXPECT_EQ(m_terrain->GetNavIndex(-2048, 100), -1);
  EXPECT_EQ(m_terrain->GetNavIndex(100, -2048), -1);
  EXPECT_EQ(m_terrain->GetNavIndex(-2300, 100), -1);
  EXPECT_EQ(m_terrain->GetNavIndex(4096, 100), -1);
  float x = 1, z = 2;
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(-2048, 10, &x, &z), -1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(z, 2);
}

TEST_F(NavMeshTest, APointOnASharedEdgeIsFoundInTheTriangleListedFirst) {
  // The diagonal of cell (0, 0) runs from (512, 512) to (0, 0).
  struct Case {
    std::vector<uint16_t> list;
    int expected;
  } cases[] = {{{0, 1}, 0}, {{1, 0}, 1}};
  for (const Case& c : cases) {
    m_terrain = std::make_unique<BCTerrain>();
    NavFile f = LinkedGrid(8, 512, 32);
    f.list = c.list;
    // The ranges made by LinkedGrid belong to its own longer list. They are cleared because a
    // range past the two entries left here would make the loader refuse the file.
    f.blocks.assign(4, Block{});
    f.blocks[0] = Block{2, 0};
    ASSERT_EQ(LoadWithMesh("shared", 32, f), 1);
    EXPECT_EQ(m_terrain->GetNavIndex(256, 256), c.expected);
    EXPECT_EQ(m_terrain->GetNavIndex(100, 400), 0);
    EXPECT_EQ(m_terrain->GetNavIndex(400, 100), 1);
  }
}

TEST_F(NavMeshTest, TheNearestTriangleComesFromThePointsOwnBlock) {
  // Cell (0, 0) lies in block (0, 0); cell (5, 0) at x 2560 .. 3072 in
  // block (1, 0).
  NavFile f = LinkedGrid(8, 512, 32, [](int c, int r) { return r == 0 && (c == 0 || c == 5); });
  // Kept cells are numbered without gaps: cell (0, 0) gives triangles 0 and 1, cell (5, 0) gives 2
  // and 3.
  ASSERT_EQ(LoadWithMesh("near", 32, f), 1);
  float x = 0, z = 0;
  // Block (1, 0)'s triangles are much closer to (1900, 100).
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(1900, 100, &x, &z), 1);
  // Off the mesh the answer is the triangle's centroid: for triangle 1, with corners (512, 512),
  // (512, 0) and (0, 0), x is 1024 / 3 and z is 512 / 3.
  EXPECT_FLOAT_EQ(x, 1024.0f / 3);
  EXPECT_FLOAT_EQ(z, 512.0f / 3);
  // On a triangle: the point itself.
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(2700, 300, &x, &z), 2);
  EXPECT_EQ(x, 2700);
  EXPECT_EQ(z, 300);
  // An empty block asks its neighbours in order: (-1, -1) comes before
  // (0, -1), though block (1, 0)'s triangles are nearer.
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(2600, 2100, &x, &z), 1);
  // Neither the block nor its neighbours hold triangles.
  m_terrain = std::make_unique<BCTerrain>();
  NavFile g = LinkedGrid(16, 512, 64, [](int c, int r) { return c == 0 && r == 0; });
  ASSERT_EQ(LoadWithMesh("far", 64, g), 1);
  x = z = 5;
  EXPECT_EQ(m_terrain->GetNearNavigationIndex(7000, 7000, &x, &z), -1);
  EXPECT_EQ(x, 5);
}

TEST_F(NavMeshTest, TheSiegeMapsDoorBlockClosesAndReopensToTheLoadedBytes) {
  // Cells (3, 3) and (4, 3) under the door; the file's stored copies are
  // the triangles with their links.
  NavFile f = LinkedGrid(8, 512, 32);
  const int first = nav_writer::GridTriangle(8, 3, 3);
  DoorBlock door{77, {}};
  for (int t = first; t < first + 4; ++t) door.tris.push_back({uint32_t(t), f.triangles[size_t(t)]});
  f.hasDoors = true;
  f.doors = {DoorBlock{12, {{0, f.triangles[0]}}}, door};
  ASSERT_EQ(LoadWithMesh("SIEGE_Land", 32, f), 1);
  const BCNavMesh& mesh = *m_terrain->m_pNavMesh;
  ASSERT_EQ(m_terrain->m_navDoors.iCount, 2);
  const std::vector<NavMesh> loaded(mesh.m_pNavMesh, mesh.m_pNavMesh + mesh.m_iNavMeshCount);

  // The result is the block's position in the file, here 1, not a success flag. IsInDoorBlock
  // takes the same position as its first argument.
  EXPECT_EQ(m_terrain->CloseDoorNavBlock(77), 1);
  // Nothing leads in or out; the block's own links stay.
  for (int t = 0; t < mesh.m_iNavMeshCount; ++t)
    for (int k = 0; k < 3; ++k) {
      const int n = NavNeighbourIndex(mesh.m_pNavMesh[t].asNeighbour[k], mesh.m_iNavMeshCount);
      if (n < 0) continue;
      EXPECT_EQ(m_terrain->IsInDoorBlock(1, t), m_terrain->IsInDoorBlock(1, n)) << t << " -> " << n;
    }
  EXPECT_EQ(mesh.m_pNavMesh[first].asNeighbour[1], first + 1);
  EXPECT_EQ(mesh.m_pNavMesh[first + 1].asNeighbour[0], first + 2);
  // Without a change here, the comparison after OpenDoorNavBlock would pass even if neither call
  // did anything.
  EXPECT_NE(std::memcmp(loaded.data(), mesh.m_pNavMesh, loaded.size() * sizeof(NavMesh)), 0);
  // An unknown door answers the block count and changes nothing.
  EXPECT_EQ(m_terrain->CloseDoorNavBlock(5), 2);

  m_terrain->OpenDoorNavBlock(77);
  // The whole mesh is compared, so the links of the triangles around the door must come back as
  // well, although door 77 stores copies of its own four triangles alone.
  EXPECT_EQ(std::memcmp(loaded.data(), mesh.m_pNavMesh, loaded.size() * sizeof(NavMesh)), 0);
}

TEST_F(NavMeshTest, DoorBlocksAreReadOnlyOnTheSiegeMap) {
  NavFile f = LinkedGrid(8, 512, 32);
  f.hasDoors = true;
  f.doors = {DoorBlock{12, {{5, f.triangles[5]}, {9, f.triangles[9]}}}};
  for (const char* name : {"siege_land", "Siege_LAND"}) {
    m_terrain = std::make_unique<BCTerrain>();
    ASSERT_EQ(LoadWithMesh(name, 32, f), 1) << name;
    EXPECT_EQ(m_terrain->m_navDoors.iCount, 1) << name;
    EXPECT_EQ(m_terrain->IsInDoorBlock(0, 9), 1);
    EXPECT_EQ(m_terrain->IsInDoorBlock(0, 6), 0);
    EXPECT_EQ(m_terrain->IsInDoorBlock(1, 9), 0);
    EXPECT_EQ(m_terrain->IsInAnyDoorBlock(5), 1);
    EXPECT_EQ(m_terrain->IsInAnyDoorBlock(4), 0);
    EXPECT_EQ(m_terrain->IsInDoorBlock(10, 5), 0);
  }
  // The whole map name is compared, ignoring case: with one more character the door section of the
  // same file is ignored and the mesh still loads.
  m_terrain = std::make_unique<BCTerrain>();
  ASSERT_EQ(LoadWithMesh("siege_land2", 32, f), 1);
  EXPECT_EQ(m_terrain->m_navDoors.iCount, 0);
  EXPECT_EQ(m_terrain->IsInAnyDoorBlock(5), 0);
}

// A damaged file is refused: logged, an empty mesh, no point on it.
struct Damage {
  const char* what;
  // Edits the mesh before it is written, for wrong values in a file of the right length; may be
  // null.
  std::function<void(NavFile&)> onFile;
  // Edits the bytes after writing, for counts that disagree with the data and for cut files; may
  // be null.
  std::function<void(std::string&)> onBytes;
};

TEST_F(NavMeshTest, ADamagedMeshIsRefused) {
  const NavFile good = LinkedGrid(8, 512, 32);
  const size_t v = good.vertices.size(), n = good.triangles.size();
  // Several cases use the first index out of range, v with vertices 0 .. v - 1 and n = 128 with
  // triangles 0 .. 127, to catch a limit that is off by one.
  const Damage cases[] = {
      {"vertex count past the file", nullptr, [&](std::string& b) { StoreLe32(b, 0, 0x10000000u); }},
      {"triangle count past the file", nullptr, [&](std::string& b) { StoreLe32(b, 4 + 12 * v, 0x01000000u); }},
      {"list count past the file", nullptr, [&](std::string& b) { StoreLe32(b, ListCountOffset(v, n), 0x7FFFFFFFu); }},
      {"vertex index past the vertices", [&](NavFile& f) { f.triangles[3].v[2] = int32_t(v); }, nullptr},
      {"negative vertex index", [&](NavFile& f) { f.triangles[3].v[0] = -1234; }, nullptr},
      {"neighbour past the triangles", [&](NavFile& f) { f.triangles[7].n[1] = int16_t(n); }, nullptr},
      {"neighbour neither -1 nor -1234", [&](NavFile& f) { f.triangles[7].n[1] = -2; }, nullptr},
      {"block-list entry past the triangles", [&](NavFile& f) { f.list[4] = uint16_t(n); }, nullptr},
      {"block past the list",
       [&](NavFile& f) {
         // Starts on the last entry and asks for two, so the start is in range and the end is one
         // past the list.
         f.blocks[3] = Block{2, uint16_t(f.list.size() - 1)};
       },
       nullptr},
      {"block table cut short", nullptr, [&](std::string& b) { b.resize(b.size() - 2); }},
      {"triangles cut short", nullptr, [&](std::string& b) { b.resize(TriangleOffset(v, 10) + 5); }},
      {"NaN vertex x", [&](NavFile& f) { f.vertices[5].x = std::numeric_limits<float>::quiet_NaN(); }, nullptr},
      {"NaN vertex height", [&](NavFile& f) { f.vertices[0].y = std::numeric_limits<float>::quiet_NaN(); }, nullptr},
      {"infinite vertex z", [&](NavFile& f) { f.vertices[v - 1].z = -std::numeric_limits<float>::infinity(); },
       nullptr},
  };
  for (const Damage& d : cases) {
    m_terrain = std::make_unique<BCTerrain>();
    ClearLogs();
    LoadMap("bad", 32);
    NavFile f = good;
    if (d.onFile) d.onFile(f);
    std::string bytes = nav_writer::NavBytes(f);
    if (d.onBytes) d.onBytes(bytes);
    WriteNav("bad", bytes);
    EXPECT_EQ(m_terrain->LoadNavMesh("bad"), 0) << d.what;
    EXPECT_EQ(CountLogged("BCTerrain::LoadNavMesh Error[.\\MAP\\bad.NAM]"), 1) << d.what;
    EXPECT_EQ(m_terrain->m_pNavMesh, nullptr) << d.what;
    EXPECT_EQ(m_terrain->GetNavIndex(300, 300), -1) << d.what;
    float x = 0, z = 0;
    EXPECT_EQ(m_terrain->GetNearNavigationIndex(300, 300, &x, &z), -1) << d.what;
    EXPECT_EQ(m_terrain->FindNavIndexFrom(300, 300, 0), -1) << d.what;
  }
  // The good file loads.
  m_terrain = std::make_unique<BCTerrain>();
  EXPECT_EQ(LoadWithMesh("good", 32, good), 1);
  EXPECT_EQ(m_terrain->GetNavIndex(300, 100), 1);
}

TEST_F(NavMeshTest, DoorBlocksBeyondTheMembersRefuseTheMesh) {
  NavFile good = LinkedGrid(8, 512, 32);
  good.hasDoors = true;
  const Damage cases[] = {
      {"11 blocks",
       [](NavFile& f) {
         f.doors.assign(11, DoorBlock{1, {}});
       },
       nullptr},
      {"51 triangles",
       [](NavFile& f) {
         f.doors = {DoorBlock{1, std::vector<nav_writer::DoorTriangle>(51)}};
       },
       nullptr},
      {"triangle past the mesh",
       [](NavFile& f) {
         f.doors = {DoorBlock{1, {{128, f.triangles[0]}}}};
       },
       nullptr},
      {"stored link past the mesh",
       [](NavFile& f) {
         nav_writer::Triangle t = f.triangles[0];
         t.n[0] = 300;
         f.doors = {DoorBlock{1, {{0, t}}}};
       },
       nullptr},
      {"door section cut short",
       [](NavFile& f) {
         f.doors = {DoorBlock{1, {{0, f.triangles[0]}}}};
       },
       [](std::string& b) { b.resize(b.size() - 1); }},
  };
  for (const Damage& d : cases) {
    m_terrain = std::make_unique<BCTerrain>();
    ClearLogs();
    // The map must carry the siege map's name, or the door section would be ignored and its bad
    // values accepted.
    LoadMap("siege_land", 32);
    NavFile f = good;
    d.onFile(f);
    std::string bytes = nav_writer::NavBytes(f);
    if (d.onBytes) d.onBytes(bytes);
    WriteNav("siege_land", bytes);
    EXPECT_EQ(m_terrain->LoadNavMesh("siege_land"), 0) << d.what;
    EXPECT_EQ(CountLogged("BCTerrain::LoadNavMesh Error"), 1) << d.what;
    EXPECT_EQ(m_terrain->m_navDoors.iCount, 0) << d.what;
    EXPECT_EQ(m_terrain->GetNavIndex(300, 300), -1) << d.what;
  }
  // Ten blocks of fifty are the most the members hold.
  m_terrain = std::make_unique<BCTerrain>();
  NavFile full = good;
  // One triangle fifty times, in ten blocks with the same door number: duplicates are not refused.
  std::vector<nav_writer::DoorTriangle> fifty(50, nav_writer::DoorTriangle{3, good.triangles[3]});
  full.doors.assign(10, DoorBlock{2, fifty});
  EXPECT_EQ(LoadWithMesh("siege_land", 32, full), 1);
  EXPECT_EQ(m_terrain->m_navDoors.iCount, 10);
}

TEST_F(NavMeshTest, RemovedLinksAreKeptButNeverFollowed) {
  // Two cells along x; the diagonal of the first is cut with the marker.
  NavFile f = nav_writer::GridMesh(2, 1, 512, 0, 0);
  nav_writer::LinkNeighbours(f);
  nav_writer::IndexBlocks(f, 32);
  // Link k crosses the edge from corner k to the next, so the diagonal is link 1 of triangle 0 and
  // link 2 of triangle 1. A link leads one way, so both are cut.
  f.triangles[0].n[1] = -1234;
  f.triangles[1].n[2] = -1234;
  ASSERT_EQ(LoadWithMesh("cut", 32, f), 1);
  EXPECT_EQ(m_terrain->m_pNavMesh->m_pNavMesh[0].asNeighbour[1], -1234);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(400, 100, 0), -1);
  // Triangle 2 still reaches triangle 1 through the edge at x = 512, so it is the cut diagonal
  // that stops the walk from 0.
  EXPECT_EQ(m_terrain->FindNavIndexFrom(400, 100, 2), 1);
  const BCNavMesh& mesh = *m_terrain->m_pNavMesh;
  EXPECT_EQ(mesh.IsLineWalkable(0, 100, 400, 1, 400, 100, 500), 0);
  EXPECT_EQ(mesh.IsLineWalkable(2, 600, 400, 1, 400, 100, 500), 1);
}

TEST_F(NavMeshTest, TheWalkFromATriangleRefusesStartsOutsideAndStops30Deep) {
  // A strip of 40 cells along x: 80 triangles.
  NavFile f = nav_writer::GridMesh(40, 1, 100, 0, 0);
  nav_writer::LinkNeighbours(f);
  nav_writer::IndexBlocks(f, 32);
  ASSERT_EQ(LoadWithMesh("strip", 32, f), 1);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(50, 20, 0), 1);
  // Cell 10 starts at x = 1000 and the point is above its diagonal: triangle 2 * 10 = 20, twenty
  // links from the start.
  EXPECT_EQ(m_terrain->FindNavIndexFrom(1050, 80, 0), 20);
  // Cell 20 is 40 triangles away from triangle 0.
  EXPECT_EQ(m_terrain->FindNavIndexFrom(2050, 80, 0), -1);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(2050, 80, 30), 40);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(50, 20, -1), -1);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(50, 20, 80), -1);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(50, 20, -1234), -1);
  EXPECT_TRUE(Logs().empty());
}

TEST_F(NavMeshTest, TheWalkRefusesMeshesOfMoreThan71680Triangles) {
  LoadMap("huge", 32);
  m_terrain->m_pNavMesh = new BCNavMesh;
  // One triangle over the limit. The mesh is handed to the terrain directly, so no loader check
  // can refuse it first, and unlike a bad start this refusal is logged.
  ASSERT_EQ(m_terrain->m_pNavMesh->Allocate(3, 71681), 1);
  EXPECT_EQ(m_terrain->FindNavIndexFrom(0, 0, 0), -1);
  EXPECT_EQ(CountLogged("INVALID SCAN FLAG COUNT"), 1);
}

TEST_F(NavMeshTest, PointsAroundACentreSkipWhatIsOffTheMesh) {
  LoadMap("ring", 32);
  ASSERT_EQ(m_terrain->LoadNavMesh("ring"), 1);
  Vec3 out[5];
  const Vec3 centre{8, 42, 8};
  EXPECT_EQ(m_terrain->GetNavPointsAround(&centre, 0, out, 0), 0);
  ASSERT_EQ(m_terrain->GetNavPointsAround(&centre, 0, out, 4), 1);
  // Ring 1 from (-8, -8): the row at z = -8, (24, -8) and the column at
  // x = -8 are off the map; ring 2 starts at (-16, -16).
  const float expected[5][2] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}, {32, 0}};
  // Slot 0 is the centre, so a maximum of 4 fills five slots. Ring 1 lies 16 units out and keeps
  // three points; ring 2 lies 24 out, passes along z = -16 and first meets the map at (32, 0).
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(out[i].x, expected[i][0]) << i;
    EXPECT_EQ(out[i].z, expected[i][1]) << i;
    EXPECT_EQ(out[i].y, 42) << i;
  }
  Vec3 more[3];
  const Vec3 corner{4096, 0, 4096};
  ASSERT_EQ(m_terrain->GetNavPointsAround(&corner, 0, more, 2), 1);
  EXPECT_EQ(more[1].x, 4080);
  EXPECT_EQ(more[1].z, 4080);
  // x = 4096 and z = 4096 lie past the last block: ring 2 gives the next.
  EXPECT_EQ(more[2].x, 4072);
  EXPECT_EQ(more[2].z, 4072);
}

TEST_F(NavMeshTest, PointsOnCirclesRepeatWhatTheyFound) {
  InitSinCosTables();
  // Only cell (0, 0): a point at (40, 40) finds few circle points.
  NavFile f = LinkedGrid(64, 64, 32, [](int c, int r) { return c == 0 && r == 0; });
  ASSERT_EQ(LoadWithMesh("circles", 32, f), 1);
  Vec3 points[40];
  int tris[40];
  const Vec3 centre{32, 5, 32};
  ASSERT_EQ(m_terrain->GetNavPointsOnCircles(&centre, points, tris, 40, 1), 1);
  EXPECT_EQ(points[0].x, 32);
  EXPECT_EQ(tris[0], m_terrain->GetNavIndex(32, 32));
  // Counts points up to the first return of point 0, where the repeated run begins. With found =
  // 5, slot 7 has to equal slot 7 % 5 = 2.
  int found = 1;
  while (found < 40 && !(points[found].x == points[0].x && points[found].z == points[0].z)) ++found;
  ASSERT_LT(found, 40);
  for (int k = found; k < 40; ++k) {
    EXPECT_EQ(points[k].x, points[k % found].x);
    EXPECT_EQ(tris[k], tris[k % found]);
  }
  const Vec3 away{3000, 0, 3000};
  EXPECT_EQ(m_terrain->GetNavPointsOnCircles(&away, points, tris, 4, 1), 0);
}

TEST_F(NavMeshTest, PairValuesNeedTheFallbacksTable) {
  ASSERT_EQ(LoadWithMesh("pairs", 32, LinkedGrid(8, 512, 32)), 1);
  // A mesh read from a file comes without a pair table, so even valid indices give -1.
  EXPECT_EQ(m_terrain->GetNavPairValue(0, 1), -1);
  m_terrain = std::make_unique<BCTerrain>();
  LoadMap("plain", 32);
  m_terrain->LoadNavMesh("plain");
  for (int a : {-1, 2, 1000})
    for (int b : {0, 1}) {
      EXPECT_EQ(m_terrain->GetNavPairValue(a, b), -1);
      EXPECT_EQ(m_terrain->GetNavPairValue(b, a), -1);
    }
  // Entry a * n + b of two bits, the first entry of a byte in the top bits.
  m_terrain->m_pNavPairTable[0] = 0x1B;  // entries 0 .. 3: 0, 1, 2, 3
  // 0x1B is 00 01 10 11 in binary. With n = 2 the pair (1, 0) is entry 1 * 2 + 0 = 2, bits 10. A
  // stored 3 is returned as -1, the answer also given for a bad index.
  EXPECT_EQ(m_terrain->GetNavPairValue(0, 0), 0);
  EXPECT_EQ(m_terrain->GetNavPairValue(0, 1), 1);
  EXPECT_EQ(m_terrain->GetNavPairValue(1, 0), 2);
  EXPECT_EQ(m_terrain->GetNavPairValue(1, 1), -1);
}

TEST_F(NavMeshTest, TheStraightWalkCrossesEdgesUntilTheTarget) {
  // 8 x 8 cells of 512 with a wall at column 4 from row 0 to row 5.
  NavFile f = LinkedGrid(8, 512, 32, [](int c, int r) { return !(c == 4 && r <= 5); });
  ASSERT_EQ(LoadWithMesh("wall", 32, f), 1);
  const BCNavMesh& mesh = *m_terrain->m_pNavMesh;
  auto tri = [&](float x, float z) { return m_terrain->GetNavIndex(x, z); };
  // The wall covers x 2048 .. 2560 and z 0 .. 3072. In the last case both ends are on the mesh and
  // a way round exists, but the line meets x = 2048 at z of about 2145, below the wall's top, so
  // the walk fails.
  struct Case {
    float fx, fz, tx, tz;
    int steps;
    int expected;
  } cases[] = {
      {100, 3500, 3900, 3500, 500, 1},  // above the wall
      {100, 300, 3900, 300, 500, 0},    // through it
      {100, 3500, 3900, 3500, 5, 0},    // too few steps
      {100, 3500, 3900, 3500, -1, 0},  {100, 300, 3900, 3900, 500, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mesh.IsLineWalkable(tri(c.fx, c.fz), c.fx, c.fz, tri(c.tx, c.tz), c.tx, c.tz, c.steps), c.expected)
        << c.fx << "," << c.fz << " -> " << c.tx << "," << c.tz;
  // Start and goal in the same triangle succeed at once: neither the points nor the negative step
  // limit matter.
  EXPECT_EQ(mesh.IsLineWalkable(3, 0, 0, 3, 9999, 9999, -5), 1);
}

TEST_F(NavMeshTest, MeshToolsMarkMergeAndCount) {
  BCNavMesh mesh;
  const Vec3 v[4] = {{0, 0, 10}, {10, 0, 10}, {0, 0, 0}, {10, 0, 0}};
  // Wound right, wound the wrong way, degenerate.
  const int32_t idx[9] = {0, 1, 2, 0, 2, 1, 0, 0, 1};
  ASSERT_EQ(mesh.Build(4, v, 3, idx), 1);
  EXPECT_EQ(mesh.m_pNavMesh[0].asNeighbour[2], -1);
  // Bad triangles are marked through their first corner and stay in the array, so the indices of
  // the others do not move.
  mesh.MarkBadTriangles();
  EXPECT_EQ(mesh.m_pNavMesh[0].aiVertex[0], 0);
  EXPECT_EQ(mesh.m_pNavMesh[1].aiVertex[0], NAV_REMOVED);
  EXPECT_EQ(mesh.m_pNavMesh[2].aiVertex[0], NAV_REMOVED);
  EXPECT_EQ(mesh.CountLiveTriangles(), 1);
  // The first entry is the vertex kept: references to 1 become 3. Vertex 1 itself stays in the
  // array, so the next one added is number 4.
  const int list[2] = {3, 1};
  mesh.MergeVertices(2, list);
  EXPECT_EQ(mesh.m_pNavMesh[0].aiVertex[1], 3);
  EXPECT_EQ(mesh.m_pNavMesh[1].aiVertex[2], 1);  // removed: untouched
  EXPECT_EQ(mesh.AddVertex(Vec3{5, 5, 5}), 4);
  EXPECT_EQ(mesh.AddTriangle(NewNavMeshRecord()), 3);
  BCNavMesh copy;
  ASSERT_EQ(mesh.CopyTo(&copy), 1);
  ASSERT_EQ(copy.m_iNavMeshCount, 4);
  EXPECT_EQ(std::memcmp(copy.m_pNavMesh, mesh.m_pNavMesh, 4 * sizeof(NavMesh)), 0);
  EXPECT_EQ(copy.m_pVertices[4].y, 5);
  EXPECT_NE(copy.m_pNavMesh, mesh.m_pNavMesh);
}

}  // namespace

namespace {
class NavGraphTest : public NavTest {
 protected:
  void TearDown() override {
    // The path finder is a global that would carry its graph into the next test. It is freed
    // before the terrain whose mesh it was built from.
    FreeNavPathFinder();
    NavTest::TearDown();
  }
};

TEST_F(NavGraphTest, TheZoneLoadBuildsTheGraphFromTheTerrainsMesh) {
  EXPECT_EQ(_G_InitAStarNav(nullptr), 0);
  EXPECT_EQ(_G_InitAStarNav(m_terrain.get()), 0);
  ASSERT_EQ(LoadWithMesh("zone", 32, LinkedGrid(8, 512, 32)), 1);
  ASSERT_EQ(_G_InitAStarNav(m_terrain.get()), 1);
  EXPECT_EQ(GetNavAStar(), &g_bcNavAStar);
  EXPECT_EQ(GetNavAStar()->GetGraph().m_iNodeCount, 128);
  NavWaypoint w[8];
  int count = 0;
  const int from = m_terrain->GetNavIndex(100, 300), to = m_terrain->GetNavIndex(3900, 3700);
  ASSERT_EQ(GetNavAStar()->FindPath(from, to, 100, 300, 3900, 3700, m_terrain->m_pNavMesh, &count, w, 8), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FreeNavPathFinder(), 1);
  // GetNavAStar still returns an object to call after the free; the search fails and sets the
  // count from 2 back to 0. TearDown then frees a second time, so freeing has to be repeatable.
  EXPECT_EQ(GetNavAStar()->FindPath(from, to, 100, 300, 3900, 3700, m_terrain->m_pNavMesh, &count, w, 8), 0);
  EXPECT_EQ(count, 0);
}
}  // namespace
