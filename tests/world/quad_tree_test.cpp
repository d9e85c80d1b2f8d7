// The quadtree of world objects: the set-up of the node array, moving
// objects in the cell of their position and size class, props pushed down
// to the smallest node that holds them, removal, and the rectangle and
// visibility queries with their filters. Also the terrain's three trees
// and the cell grid.
#include "world/quad_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "objects/vo_object.h"
#include "support/def_files_fixture.h"
#include "support/object_def_writer.h"
#include "world/cell_grid.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace {
// A world object whose answers the test sets.
class FakeObject : public BCVoObject {
 public:
  FakeObject(float x, float z, int sizeClass = 0) {
    m_vPos = Vec3{x, 0, z};
    m_iClassH = sizeClass;
    m_boxMin = Vec3{x - 1, 0, z - 1};
    m_boxMax = Vec3{x + 1, 10, z + 1};
  }
  int QueryH() override { return m_iClassH; }
  int GetCounterC() override { return m_iCounterC; }
  int HasCompanion() override { return m_bCompanion; }
  int GetTag() override { return m_iTag; }
  int GetDefDrivenMode() override { return m_iDriven; }
  int GetClass() override { return m_iClass; }
  int GetCollisionBox(Vec3* outMin, Vec3* outMax) override {
    *outMin = m_boxMin;
    *outMax = m_boxMax;
    return 1;
  }
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override { return GetCollisionBox(outMin, outMax); }
  void SetBox(float minX, float minZ, float maxX, float maxZ) {
    m_boxMin = Vec3{minX, 0, minZ};
    m_boxMax = Vec3{maxX, 10, maxZ};
  }

  int m_iClassH = 0;
  int m_iCounterC = 0;
  int m_bCompanion = 0;
  int m_iTag = 0;
  int m_iDriven = 2;
  int m_iClass = 0;
  Vec3 m_boxMin, m_boxMax;
};

// A map prop of a definition at (x, 0, z), with a box the test sets.
class FakeProp : public BCVoDoodad {
 public:
  FakeProp(BCVoDoodadDef* def, float x, float z) : BCVoDoodad(def) {
    m_vPos = Vec3{x, 0, z};
    m_iDefId = def ? def->m_iDefId : 0;
    m_boxMin = Vec3{x - 1, 0, z - 1};
    m_boxMax = Vec3{x + 1, 10, z + 1};
  }
  int GetCollisionBox(Vec3* outMin, Vec3* outMax) override {
    *outMin = m_boxMin;
    *outMax = m_boxMax;
    return 1;
  }
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override { return GetCollisionBox(outMin, outMax); }
  Vec3 m_boxMin, m_boxMax;
};

// A tree over a square map of that side, with a terrain for the map size.
struct Tree {
  explicit Tree(int size) : terrain(std::make_unique<BCTerrain>()), tree(terrain.get()) {
    terrain->m_iWorldSizeX = terrain->m_iWorldSizeZ = size;
    tree.Init(size);
  }
  std::unique_ptr<BCTerrain> terrain;
  BCQuadTree tree;
};

int NodeIndex(const BCQuadTree& t, const BCVoObject& o) { return o.m_pQuadNode ? int(o.m_pQuadNode - t.m_pNodes) : -1; }

std::vector<BCVoObject*> InRect(BCQuadTree& t, float minX, float maxX, float minZ, float maxZ, int max = 64,
                                BCVoObject* excluded = nullptr) {
  std::vector<BCVoObject*> out(size_t(max > 0 ? max : 1));
  int count = -1;
  EXPECT_EQ(t.CollectInRect(minX, maxX, minZ, maxZ, out.data(), &count, max, excluded), 1);
  out.resize(size_t(count));
  return out;
}

bool Holds(const std::vector<BCVoObject*>& list, const BCVoObject* o) {
  for (BCVoObject* p : list)
    if (p == o) return true;
  return false;
}

// The objects of a node's list, head first.
std::vector<BCVoObject*> List(const BCQuadTreeNode* node) {
  std::vector<BCVoObject*> out;
  for (BCVoObject* o = node->pHead; o; o = o->m_pNodeNext) out.push_back(o);
  return out;
}
}  // namespace

TEST(QuadTree, DepthFollowsThePowerOfTwoSizes) {
  const int sizes[] = {256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(BCQuadTree::DepthForSize(sizes[k]), k + 1);
  for (int size : {0, 128, 300, 3000, 262144, -256}) EXPECT_EQ(BCQuadTree::DepthForSize(size), 0) << size;
}

TEST(QuadTree, InitLinksEveryNodeAndItsLevelStarts) {
  Tree t(1024);  // depth 3: 1 + 4 + 16 + 64 nodes
  EXPECT_EQ(t.tree.m_iDepth, 3);
  EXPECT_EQ(t.tree.m_iNodeCount, 85);
  EXPECT_EQ(t.tree.m_pRoot, t.tree.m_pNodes);
  EXPECT_EQ(t.tree.m_iViewDistancePercent, 100);
  // Classes 0..3: levels 3, 2, 1, 0.
  EXPECT_EQ(t.tree.m_aiLevelStart[0], 21);
  EXPECT_EQ(t.tree.m_aiLevelStart[1], 5);
  EXPECT_EQ(t.tree.m_aiLevelStart[2], 1);
  EXPECT_EQ(t.tree.m_aiLevelStart[3], 0);
  // The root's children by position: level 1 holds 2 x 2 cells of 512,
  // numbered row by row from z = 0.
  const BCQuadTreeNode* root = t.tree.m_pRoot;
  EXPECT_EQ(root->pParent, nullptr);
  EXPECT_EQ(root->apChild[0], &t.tree.m_pNodes[3]);  // low x/high z
  EXPECT_EQ(root->apChild[1], &t.tree.m_pNodes[1]);  // low x/low z
  EXPECT_EQ(root->apChild[2], &t.tree.m_pNodes[4]);  // high x/high z
  EXPECT_EQ(root->apChild[3], &t.tree.m_pNodes[2]);  // high x/low z
  // Every node but the root has a parent whose children include it.
  for (int i = 1; i < t.tree.m_iNodeCount; ++i) {
    const BCQuadTreeNode* n = &t.tree.m_pNodes[i];
    ASSERT_NE(n->pParent, nullptr) << i;
    int found = 0;
    for (const BCQuadTreeNode* c : n->pParent->apChild) found += c == n;
    EXPECT_EQ(found, 1) << i;
  }
  // A depth below 3 leaves the large classes without a level.
  Tree small(512);
  EXPECT_EQ(small.tree.m_aiLevelStart[2], 0);
  EXPECT_EQ(small.tree.m_aiLevelStart[3], QUADTREE_NO_LEVEL);
}

TEST(QuadTree, AMovingObjectGoesIntoTheCellOfItsPositionAndClass) {
  Tree t(1024);
  struct Case {
    float x, z;
    int sizeClass, node;
  } cases[] = {
      {700.5f, 300.2f, 0, 21 + 8 * 2 + 5},  {700.5f, 300.2f, 1, 5 + 4 * 1 + 2},
      {700.5f, 300.2f, 2, 1 + 2 * 0 + 1},   {700.5f, 300.2f, 3, 0},
      {-50.0f, 5000.0f, 0, 21 + 8 * 7 + 0},  // outside: clamped into the border cells
      {1024.0f, -0.5f, 0, 21 + 7},          {1e30f, 1e30f, 0, 84},
  };
  for (const Case& c : cases) {
    FakeObject o(c.x, c.z, c.sizeClass);
    ASSERT_EQ(t.tree.InsertDynamicObject(&o), 1) << c.x << "," << c.z << " class " << c.sizeClass;
    EXPECT_EQ(NodeIndex(t.tree, o), c.node);
    // The count rises along the whole branch.
    for (const BCQuadTreeNode* n = o.m_pQuadNode; n; n = n->pParent) EXPECT_EQ(n->iCount, 1);
    ASSERT_EQ(t.tree.RemoveDynamicObject(&o), 1);
    EXPECT_EQ(t.tree.m_pRoot->iCount, 0);
  }
}

TEST(QuadTree, ThePositionFormulaAndTheChildLinksAgree) {
  // A small prop pushed down from the root lands in the same 128-unit cell
  // that the formula gives a class-0 object at its centre.
  Tree t(2048);
  for (float x = 30; x < 2048; x += 250)
    for (float z = 70; z < 2048; z += 230) {
      FakeObject moving(x, z, 0), prop(x, z);
      prop.SetBox(x - 1, z - 1, x + 1, z + 1);
      if (int(x) % 128 < 2 || int(x) % 128 > 126 || int(z) % 128 < 2 || int(z) % 128 > 126) continue;
      ASSERT_EQ(t.tree.InsertDynamicObject(&moving), 1);
      ASSERT_EQ(t.tree.InsertStaticObject(&prop), 1);
      EXPECT_EQ(moving.m_pQuadNode, prop.m_pQuadNode) << x << "," << z;
      t.tree.RemoveDynamicObject(&moving);
      t.tree.RemoveDynamicObject(&prop);
    }
}

TEST(QuadTree, RefusedObjectsStayUnlinked) {
  Tree t(512);
  FakeObject dead(10, 10);
  dead.m_uMarker = VO_DEAD_MARKER;
  EXPECT_EQ(t.tree.InsertDynamicObject(&dead), 0);
  FakeObject busy(10, 10);
  busy.m_iCounterC = 1;
  EXPECT_EQ(t.tree.InsertDynamicObject(&busy), 0);
  FakeObject large(10, 10, 3);  // no level for class 3 at depth 2
  EXPECT_EQ(t.tree.InsertDynamicObject(&large), 0);
  FakeObject odd(10, 10, 7);  // no such class
  EXPECT_EQ(t.tree.InsertDynamicObject(&odd), 0);
  for (FakeObject* o : {&dead, &busy, &large, &odd}) EXPECT_EQ(o->m_pQuadNode, nullptr);
  EXPECT_EQ(t.tree.m_pRoot->iCount, 0);
  EXPECT_EQ(t.tree.RemoveDynamicObject(&large), 0);  // not linked

  // A cell whose list starts with an object that is not live takes nothing.
  FakeObject first(10, 10), second(20, 20);
  ASSERT_EQ(t.tree.InsertDynamicObject(&first), 1);
  first.m_uMarker = VO_DEAD_MARKER;
  second.m_pQuadNode = t.tree.m_pRoot;  // stale
  EXPECT_EQ(t.tree.InsertDynamicObject(&second), 0);
  EXPECT_EQ(second.m_pQuadNode, nullptr);
  EXPECT_EQ(first.m_pQuadNode->iCount, 1);
}

TEST(QuadTree, ARootOnlyTreeTakesClassZeroOnlyInTheFirstCell) {
  Tree t(3000);  // not a power of two: the root alone
  EXPECT_EQ(t.tree.m_iDepth, 0);
  EXPECT_EQ(t.tree.m_iNodeCount, 1);
  FakeObject corner(100, 120, 0), beyond(200, 50, 0), above(50, 300, 0), large(10, 10, 1);
  EXPECT_EQ(t.tree.InsertDynamicObject(&corner), 1);
  EXPECT_EQ(corner.m_pQuadNode, t.tree.m_pRoot);
  EXPECT_EQ(t.tree.InsertDynamicObject(&beyond), 0);
  EXPECT_EQ(t.tree.InsertDynamicObject(&above), 0);
  EXPECT_EQ(t.tree.InsertDynamicObject(&large), 0);
  // Props all go into the root.
  FakeObject prop(2000, 2000);
  EXPECT_EQ(t.tree.InsertStaticObject(&prop), 1);
  EXPECT_EQ(prop.m_pQuadNode, t.tree.m_pRoot);
  EXPECT_EQ(t.tree.m_pRoot->iCount, 2);
}

TEST(QuadTree, PropsDescendToTheSmallestNodeHoldingTheirBox) {
  Tree t(1024);
  struct Case {
    float minX, minZ, maxX, maxZ;
    int node;
  } cases[] = {
      {500, 500, 530, 530, 0},      // straddles the centre: the root
      {10, 10, 20, 20, 21},         // one 128 cell
      {100, 10, 140, 20, 5},        // across a 128 border, inside a 256 cell
      {0, 512, 512, 1024, 3},       // exactly the low-x/high-z quadrant, borders included
      {512, 512, 1024, 1024, 4},    // the high-x/high-z quadrant
      {600, 100, 700, 200, 5 + 2},  // 512..768 x 0..256
      {-10, 10, 20, 20, 0},         // reaches outside the map
  };
  for (const Case& c : cases) {
    FakeObject prop(0, 0);
    prop.SetBox(c.minX, c.minZ, c.maxX, c.maxZ);
    ASSERT_EQ(t.tree.InsertStaticObject(&prop), 1);
    EXPECT_EQ(NodeIndex(t.tree, prop), c.node) << c.minX << "," << c.minZ << " " << c.maxX << "," << c.maxZ;
    prop.m_vPos = Vec3{(c.minX + c.maxX) / 2, 0, (c.minZ + c.maxZ) / 2};
    t.tree.RemoveDynamicObject(&prop);
  }
}

TEST(QuadTree, RemovalUnlinksFromAnyPlaceInTheList) {
  Tree t(512);
  FakeObject a(10, 10), b(20, 20), c(30, 30);
  for (FakeObject* o : {&a, &b, &c}) ASSERT_EQ(t.tree.InsertDynamicObject(o), 1);
  BCQuadTreeNode* node = a.m_pQuadNode;
  EXPECT_EQ(List(node), (std::vector<BCVoObject*>{&c, &b, &a}));  // newest first
  EXPECT_EQ(t.tree.RemoveDynamicObject(&b), 1);
  EXPECT_EQ(List(node), (std::vector<BCVoObject*>{&c, &a}));
  EXPECT_EQ(t.tree.RemoveDynamicObject(&c), 1);
  EXPECT_EQ(List(node), (std::vector<BCVoObject*>{&a}));
  EXPECT_EQ(node->iCount, 1);
  EXPECT_EQ(t.tree.m_pRoot->iCount, 1);
  EXPECT_EQ(c.m_pQuadNode, nullptr);
  EXPECT_EQ(c.m_pNodeNext, nullptr);
  EXPECT_EQ(t.tree.RemoveDynamicObject(&c), 0);
  EXPECT_EQ(t.tree.RemoveDynamicObject(&a), 1);
  EXPECT_EQ(node->pHead, nullptr);
  EXPECT_EQ(t.tree.m_pRoot->iCount, 0);
}

TEST(QuadTree, AnObjectMovedWithoutRemovalLeavesNoDanglingHead) {
  // The removal unlinks from the node the object is in, not the one its new
  // position gives: the old node must not keep it as its head.
  Tree t(512);
  auto mover = std::make_unique<FakeObject>(10, 10);
  FakeObject stay(300, 300);
  ASSERT_EQ(t.tree.InsertDynamicObject(&stay), 1);
  ASSERT_EQ(t.tree.InsertDynamicObject(mover.get()), 1);
  BCQuadTreeNode* old = mover->m_pQuadNode;
  mover->m_vPos = Vec3{310, 0, 300};  // into stay's cell, without removal
  EXPECT_EQ(t.tree.RemoveDynamicObject(mover.get()), 1);
  EXPECT_EQ(old->pHead, nullptr);
  EXPECT_EQ(old->iCount, 0);
  EXPECT_EQ(List(stay.m_pQuadNode), (std::vector<BCVoObject*>{&stay}));
  EXPECT_EQ(stay.m_pQuadNode->iCount, 1);
  EXPECT_EQ(t.tree.m_pRoot->iCount, 1);
  mover.reset();
  EXPECT_EQ(InRect(t.tree, 0, 512, 0, 512), (std::vector<BCVoObject*>{&stay}));
}

TEST(QuadTree, RectangleQueryTakesLiveObjectsInTheRectangle) {
  Tree t(1024);
  FakeObject inA(100, 100), inB(200, 150), outside(900, 900), gone(120, 120), dead(130, 130), excluded(140, 140);
  gone.m_byState = VO_STATE_GONE;
  dead.m_byState = VO_STATE_DEAD;
  for (FakeObject* o : {&inA, &inB, &outside, &gone, &dead, &excluded}) ASSERT_EQ(t.tree.InsertDynamicObject(o), 1);
  const auto found = InRect(t.tree, 50, 300, 50, 300, 64, &excluded);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(Holds(found, &inA));
  EXPECT_TRUE(Holds(found, &inB));
  // Cells merely touching the rectangle are visited too (bounds included).
  const auto edge = InRect(t.tree, 256, 256, 128, 128);
  EXPECT_TRUE(Holds(edge, &inB));
  EXPECT_TRUE(InRect(t.tree, 400, 800, 400, 800).empty());
}

TEST(QuadTree, RectangleQueryStopsAtMaxAndAtAnObjectThatIsNotLive) {
  Tree t(512);
  FakeObject a(10, 10), b(20, 20), c(30, 30), d(40, 40);
  for (FakeObject* o : {&a, &b, &c, &d}) ASSERT_EQ(t.tree.InsertDynamicObject(o), 1);  // list d c b a
  EXPECT_TRUE(InRect(t.tree, 0, 512, 0, 512, 0).empty());
  EXPECT_EQ(InRect(t.tree, 0, 512, 0, 512, 2), (std::vector<BCVoObject*>{&d, &c}));
  b.m_uMarker = VO_DEAD_MARKER;  // a damaged list: the walk ends there
  EXPECT_EQ(InRect(t.tree, 0, 512, 0, 512), (std::vector<BCVoObject*>{&d, &c}));
  b.m_uMarker = VO_LIVE_MARKER;
}

TEST(QuadTree, TheRootsOwnListLeavesOutObjectsWithACompanion) {
  Tree t(1024);
  FakeObject rider(500, 500), riderInCell(100, 100), plain(520, 520);
  rider.SetBox(500, 500, 530, 530);  // straddles the centre: into the root
  plain.SetBox(510, 510, 540, 540);
  rider.m_bCompanion = riderInCell.m_bCompanion = 1;
  ASSERT_EQ(t.tree.InsertStaticObject(&rider), 1);
  ASSERT_EQ(t.tree.InsertStaticObject(&plain), 1);
  ASSERT_EQ(t.tree.InsertDynamicObject(&riderInCell), 1);
  ASSERT_EQ(rider.m_pQuadNode, t.tree.m_pRoot);
  const auto found = InRect(t.tree, 0, 1024, 0, 1024);
  EXPECT_FALSE(Holds(found, &rider));
  EXPECT_TRUE(Holds(found, &plain));
  EXPECT_TRUE(Holds(found, &riderInCell));
}

TEST(QuadTree, TaggedAndUnitVariantsFilterTheirOwnWay) {
  Tree t(1024);
  FakeObject tagged(100, 100), other(110, 110), player(120, 120), summoned(130, 130), deadPlayer(140, 140);
  tagged.m_iTag = 7;
  other.m_iTag = 3;
  player.m_iDriven = 0;
  summoned.m_iDriven = 0;
  summoned.m_iClass = QUADTREE_SUMMONED_CLASS;
  deadPlayer.m_iDriven = 0;
  deadPlayer.m_byState = VO_STATE_DEAD;  // the unit variant has no state test
  for (FakeObject* o : {&tagged, &other, &player, &summoned, &deadPlayer}) ASSERT_EQ(t.tree.InsertDynamicObject(o), 1);
  BCVoObject* out[8];
  int count = -1;
  ASSERT_EQ(t.tree.CollectTaggedInRect(0, 300, 0, 300, out, &count, 8, nullptr, 7), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(out[0], &tagged);
  ASSERT_EQ(t.tree.CollectUnitsInRect(0, 300, 0, 300, out, &count, 8), 1);
  std::vector<BCVoObject*> units(out, out + count);
  EXPECT_EQ(units.size(), 2u);
  EXPECT_TRUE(Holds(units, &player));
  EXPECT_TRUE(Holds(units, &deadPlayer));
}

namespace {
class QuadTreeVisibleTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    g_fTerrainMinHeight = -100.0f;
    g_fTerrainMaxHeight = 100.0f;
    for (Plane& p : m_planes) p = Plane{};
  }
  // A prop definition of that view distance.
  void AddProp(uint32_t id, uint32_t viewDistance, uint8_t kind = 1) {
    DoodadRecordSpec s;
    s.kind = kind;
    s.fadeDistance = viewDistance;
    File(DEF_FILE_DOODAD).Add(id, DoodadRecordBytes(s));
  }
  Plane m_planes[6];
};
}  // namespace

TEST_F(QuadTreeVisibleTest, PropsAreTakenWithinTheirViewDistanceAndInsideTheFrustum) {
  AddProp(50001, 300);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* def = g_bcVoDefMgr.GetDef(50001)->AsDoodadDef();
  ASSERT_NE(def, nullptr);
  Tree t(1024);
  t.tree.SetFrustum(m_planes);
  FakeProp nearProp(def, 100, 100), farProp(def, 500, 100), hidden(def, 150, 150);
  for (FakeProp* o : {&nearProp, &farProp, &hidden}) ASSERT_EQ(t.tree.InsertStaticObject(o), 1);
  hidden.m_boxMin = Vec3{150, 0, 800};  // its box reaches past the plane below
  hidden.m_boxMax = Vec3{160, 10, 810};
  m_planes[0] = Plane{0, 1, 0, -50};  // y > 50 is outside
  hidden.m_boxMin.y = 60;
  BCVoObject* out[8];
  int count = -1;
  const Vec3 eye{0, 0, 0};
  ASSERT_EQ(t.tree.CollectVisibleProps(out, &count, 8, eye), 1);
  ASSERT_EQ(count, 1);  // 100, 100 is 141 away; 500, 100 is 510 away
  EXPECT_EQ(out[0], &nearProp);
  // The percent scales the distance: 200 % reaches 600.
  t.tree.m_iViewDistancePercent = 200;
  ASSERT_EQ(t.tree.CollectVisibleProps(out, &count, 8, eye), 1);
  EXPECT_EQ(count, 2);
  // Draw-all skips the distance, never the frustum.
  t.tree.m_iViewDistancePercent = 100;
  t.tree.m_bDrawAll = 1;
  ASSERT_EQ(t.tree.CollectVisibleProps(out, &count, 8, eye), 1);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(t.tree.CollectVisibleProps(out, &count, 1, eye), 1);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(t.tree.CollectVisible(out, &count, 8), 1);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(t.tree.CollectVisible(out, &count, 0), 1);
  EXPECT_EQ(count, 0);
}

// Each prop reaches as far as its own definition says: two definitions of
// one prop id keep their own view distances, and an object of the tree
// that is no prop has none.
TEST_F(QuadTreeVisibleTest, APropsViewDistanceComesFromItsOwnDefinition) {
  AddProp(50001, 300);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* shortSight = g_bcVoDefMgr.GetDef(50001)->AsDoodadDef();
  ASSERT_NE(shortSight, nullptr);
  BCVoDoodadDef longSight(&g_bcVoDefMgr, 50001);
  longSight.m_uFadeDistance = 600;
  Tree t(1024);
  t.tree.SetFrustum(m_planes);
  FakeProp nearShort(shortSight, 100, 100), farShort(shortSight, 500, 100), farLong(&longSight, 500, 120);
  FakeObject notAProp(110, 110);
  notAProp.m_iDefId = 50001;
  for (BCVoObject* o : std::initializer_list<BCVoObject*>{&nearShort, &farShort, &farLong, &notAProp})
    ASSERT_EQ(t.tree.InsertStaticObject(o), 1);
  BCVoObject* out[8];
  int count = -1;
  ASSERT_EQ(t.tree.CollectVisibleProps(out, &count, 8, Vec3{0, 0, 0}), 1);
  std::vector<BCVoObject*> seen(out, out + count);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(Holds(seen, &nearShort));
  EXPECT_TRUE(Holds(seen, &farLong)) << "510 away, inside its own 600";
}

TEST_F(QuadTreeVisibleTest, NodesOutsideTheFrustumAreSkippedWhole) {
  ASSERT_EQ(WriteAndOpen(), 1);
  Tree t(1024);
  t.tree.SetFrustum(m_planes);
  FakeObject west(100, 100), east(900, 100);
  // Both boxes are wide enough to be inside: only the node test can drop one.
  west.SetBox(-5000, -5000, 5000, 5000);
  east.SetBox(-5000, -5000, 5000, 5000);
  ASSERT_EQ(t.tree.InsertDynamicObject(&west), 1);
  ASSERT_EQ(t.tree.InsertDynamicObject(&east), 1);
  m_planes[0] = Plane{-1, 0, 0, 600};  // x < 600 is outside
  BCVoObject* out[8];
  int count = -1;
  ASSERT_EQ(t.tree.CollectVisible(out, &count, 8), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(out[0], &east);
}

TEST_F(QuadTreeVisibleTest, TheTerrainSortsItsPropsIntoThePropAndGrassTrees) {
  AddProp(50001, 300, 1);
  AddProp(50002, 300, 0);  // grass
  ASSERT_EQ(WriteAndOpen(), 1);
  ASSERT_NE(g_bcVoDefMgr.GetDef(50001), nullptr);
  ASSERT_NE(g_bcVoDefMgr.GetDef(50002), nullptr);
  auto terrain = std::make_unique<BCTerrain>();
  terrain->m_iWorldSizeX = terrain->m_iWorldSizeZ = 1024;
  ASSERT_EQ(terrain->InitQuadTrees(), 1);
  EXPECT_EQ(terrain->m_unitTree.m_iDepth, 3);
  FakeObject rock(100, 100), grass(200, 200), unknown(300, 300);
  rock.m_iDefId = 50001;
  grass.m_iDefId = 50002;
  unknown.m_iDefId = 50999;
  BCVoObject* props[] = {&rock, &grass, &unknown};
  terrain->m_pDoodads = props;
  terrain->m_iDoodadCount = 3;
  testing::internal::CaptureStdout();
  terrain->AddDoodadsToQuadTrees();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("LOAD GRASS[1] DOODAD[1]"), std::string::npos);
  EXPECT_EQ(terrain->m_doodadTree.m_pRoot->iCount, 1);
  EXPECT_EQ(terrain->m_grassTree.m_pRoot->iCount, 1);
  EXPECT_EQ(terrain->m_unitTree.m_pRoot->iCount, 0);
  EXPECT_EQ(unknown.m_pQuadNode, nullptr);
  terrain->m_pDoodads = nullptr;
  terrain->m_iDoodadCount = 0;
  terrain->FreeQuadTrees();
  EXPECT_EQ(terrain->m_doodadTree.m_pNodes, nullptr);
  terrain->FreeQuadTrees();  // twice is harmless
  terrain->m_iWorldSizeX = terrain->m_iWorldSizeZ = 0;
}

TEST(CellGrid, CountsCellsAndBlocksOfTheMap) {
  CellGrid grid;
  struct Case {
    int x, z, cellsX, cellsZ, blocksX, blocksZ;
  } cases[] = {{4096, 2048, 128, 64, 64, 32}, {4097, 1, 129, 1, 65, 1}, {32, 64, 1, 2, 1, 1}, {33, 65, 2, 3, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(grid.Init(c.x, c.z), 1);
    EXPECT_EQ(grid.GetCellCountX(), c.cellsX);
    EXPECT_EQ(grid.GetCellCountZ(), c.cellsZ);
    EXPECT_EQ(grid.GetBlockCountX(), c.blocksX);
    EXPECT_EQ(grid.GetBlockCountZ(), c.blocksZ);
  }
  grid.m_pCells = new uint8_t[16]();
  EXPECT_EQ(grid.Free(), 1);
  EXPECT_EQ(grid.m_pCells, nullptr);
  EXPECT_EQ(grid.GetCellCountZ(), 0);
  EXPECT_EQ(grid.Free(), 1);
}
