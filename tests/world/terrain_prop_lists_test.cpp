// The terrain's collision boxes and its per-frame prop lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/doodad_col_box.h"
#include "objects/vo_doodad.h"
#include "world/debug_console_hooks.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"

namespace {

std::vector<std::string> g_consoleLines;
// The hook is a plain function pointer and carries no object, so the recorder has to write to a
// global.
void RecordLine(const char* line) { g_consoleLines.emplace_back(line); }

class TerrainPropListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lines outlive a test, so they are emptied here. Otherwise one test's line would break
    // the next test's check for none.
    g_consoleLines.clear();
    g_debugConsoleHooks.pfnPrint = RecordLine;
    m_terrain = std::make_unique<BCTerrain>();
    m_terrain->m_iWorldSizeX = m_terrain->m_iWorldSizeZ = 2048;
    // An answer other than 1 ends the test here, since the collision boxes go into these trees.
    ASSERT_EQ(m_terrain->InitQuadTrees(), 1);
  }
  void TearDown() override {
    m_terrain->FreeQuadTrees();
    // The hook is global too, and without this it would still lead to the recorder after the test.
    g_debugConsoleHooks.pfnPrint = nullptr;
  }
  // A prop pointer the lists store but never follow.
  static BCVoDoodad* FakeProp(uintptr_t n) { return reinterpret_cast<BCVoDoodad*>(n * 16); }

  std::unique_ptr<BCTerrain> m_terrain;
};

}  // namespace

TEST_F(TerrainPropListsTest, CollisionBoxesKeepTheirCornersKindOneAndStandInTheUnitTree) {
  struct Box {
    Vec3 lo, hi;
  };
  // The corners are whole numbers, so the int casts of the footprint checks below lose nothing.
  // The sizes run from a 1 x 5 x 1 box to one over the whole 2048 world, yet kind and radius must
  // come out the same.
  const Box boxes[] = {
      {{10, 0, 20}, {42, 32, 52}}, {{1000, -5, 1000}, {1001, 0, 1001}}, {{0, 0, 0}, {2048, 900, 2048}}};
  for (const Box& b : boxes) m_terrain->AddCollisionBox(b.lo, b.hi);
  ASSERT_EQ(m_terrain->GetCollisionBoxCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    BCVoDoodadColBox* box = m_terrain->GetCollisionBoxAt(i);
    ASSERT_NE(box, nullptr);
    Vec3 lo, hi;
    EXPECT_EQ(box->GetCollisionBox(&lo, &hi), 1);
    EXPECT_EQ(lo.x, boxes[i].lo.x);
    EXPECT_EQ(lo.y, boxes[i].lo.y);
    EXPECT_EQ(hi.z, boxes[i].hi.z);
    EXPECT_EQ(box->GetBoxKind(), 1) << "whatever the size";
    EXPECT_EQ(box->GetRadius(), 16.0f);
    EXPECT_EQ(box->m_iDefId, 0);
    EXPECT_NE(box->m_pQuadNode, nullptr);
    VoIntPair fmin, fmax;
    EXPECT_EQ(box->GetFootprint(&fmin, &fmax), 1);
    EXPECT_EQ(fmin.x, int(boxes[i].lo.x));
    EXPECT_EQ(fmin.z, int(boxes[i].lo.z));
    EXPECT_EQ(fmax.x, int(boxes[i].hi.x));
    EXPECT_EQ(fmax.z, int(boxes[i].hi.z));
  }
  // Unit collision finds the first box where it stands and nowhere else.
  BCVoObject* found[8] = {};
  int count = 0;
  // The rectangle lies inside the first box (10 to 42 by 20 to 52) and far from the second at
  // 1000. The third box covers the whole world and may be found as well, so the first is searched
  // for among the results instead of being expected at index 0.
  m_terrain->m_unitTree.CollectInRect(15, 20, 25, 30, found, &count, 8, nullptr);
  ASSERT_GE(count, 1);
  bool hasFirst = false;
  for (int i = 0; i < count; ++i) hasFirst |= found[i] == m_terrain->GetCollisionBoxAt(0);
  EXPECT_TRUE(hasFirst);
  EXPECT_EQ(m_terrain->GetCollisionBoxAt(3), nullptr);
  EXPECT_EQ(m_terrain->GetCollisionBoxAt(-1), nullptr);
  EXPECT_TRUE(g_consoleLines.empty());
}

TEST_F(TerrainPropListsTest, TheBoxPastSixteenThousandThreeHundredEightyFourIsIgnoredWithTheDebugLine) {
  for (int i = 0; i < DOODAD_COL_BOX_MAX; ++i) {
    // Rows of 128 boxes, 16 apart and 8 wide, so none overlap. The last index, 16383, is column
    // 127 of row 127: it starts at 2032 and ends at 2040, still inside the 2048 world.
    const float x = float(i % 128) * 16, z = float(i / 128) * 16;
    m_terrain->AddCollisionBox(Vec3{x, 0, z}, Vec3{x + 8, 8, z + 8});
  }
  EXPECT_EQ(m_terrain->GetCollisionBoxCount(), 16384);
  EXPECT_TRUE(g_consoleLines.empty());
  m_terrain->AddCollisionBox(Vec3{1, 1, 1}, Vec3{2, 2, 2});
  EXPECT_EQ(m_terrain->GetCollisionBoxCount(), 16384);
  ASSERT_EQ(g_consoleLines.size(), 1u);
  EXPECT_EQ(g_consoleLines[0], "TOO MANY COL COUNT\n");
  // The root's count equals the number of boxes kept, so a refused box that had still been
  // inserted would show here as 16385.
  EXPECT_EQ(m_terrain->m_unitTree.m_pRoot->iCount, 16384) << "the ignored box is not in the tree";
  // The last kept box is the 16,384th.
  Vec3 lo, hi;
  m_terrain->GetCollisionBoxAt(16383)->GetCollisionBox(&lo, &hi);
  EXPECT_EQ(lo.x, float(16383 % 128) * 16);
  EXPECT_EQ(lo.z, float(16383 / 128) * 16);
}

TEST_F(TerrainPropListsTest, ListsTakeEightThousandOneHundredNinetyTwoEntriesAndRefuseMore) {
  BCPropDrawLists& lists = m_terrain->GetPropDrawLists();
  for (int i = 0; i < PROP_LIST_CAPACITY; ++i) {
    // i + 1 keeps the fake pointer from being null, as FakeProp(0) would be. The alphas run from 0
    // to 299 and repeat, so some pass 255.
    ASSERT_EQ(m_terrain->PushAlphaPart(FakeProp(uintptr_t(i) + 1), i % 300), 1);
    ASSERT_EQ(m_terrain->PushEffectOwner(FakeProp(uintptr_t(i) + 1)), 1);
  }
  EXPECT_EQ(m_terrain->PushAlphaPart(FakeProp(1), 10), 0);
  EXPECT_EQ(m_terrain->PushEffectOwner(FakeProp(1)), 0);
  EXPECT_EQ(m_terrain->PushAlphaPart(nullptr, 10), 0);
  EXPECT_EQ(lists.m_iAlphaCount, PROP_LIST_CAPACITY);
  EXPECT_EQ(lists.m_iEffectOwnerCount, PROP_LIST_CAPACITY);
  // Entry 7 was pushed with i = 7, which gives FakeProp(8) and alpha 7 % 300 = 7. Entry 299 asks
  // for alpha 299 and is the first run's largest.
  EXPECT_EQ(lists.m_aAlphaList[7].pProp, FakeProp(8));
  EXPECT_EQ(lists.m_aAlphaList[7].byAlpha, 7);
  EXPECT_EQ(lists.m_aAlphaList[299].byAlpha, 255) << "alphas above 255 are cut";
  EXPECT_EQ(lists.m_apEffectOwners[PROP_LIST_CAPACITY - 1], FakeProp(PROP_LIST_CAPACITY));

  // A collision box empties both lists, as does a map reset.
  m_terrain->AddCollisionBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
  EXPECT_EQ(lists.m_iAlphaCount, 0);
  EXPECT_EQ(lists.m_iEffectOwnerCount, 0);
  // The box above has emptied the lists, so one entry goes back in to give the reset something to
  // clear.
  m_terrain->PushAlphaPart(FakeProp(3), 255);
  m_terrain->ResetMembers();
  EXPECT_EQ(lists.m_iAlphaCount, 0);
  EXPECT_EQ(m_terrain->GetCollisionBoxCount(), 0);
}

TEST_F(TerrainPropListsTest, BatchSlotsPointAtTheSharedIndexArraysAndClearToEmpty) {
  BTFBatchEntry* slots = m_terrain->GetBatchSlots();
  // Only a non-null value to be wiped; nothing is ever read through it.
  BTFSubset* marker = reinterpret_cast<BTFSubset*>(uintptr_t(64));
  for (int i = 0; i < PROP_BATCH_SLOT_COUNT; ++i) {
    EXPECT_EQ(slots[i].pIndices, g_awPropBatchSlotIndices[i]);
    EXPECT_EQ(slots[i].nIndexCapacity, PROP_BATCH_INDEX_COUNT);
    slots[i].pFirstSubset = marker;
    // Every slot gets a count above zero, so a slot that the clear passed over would show.
    slots[i].nIndices = 30 + i;
  }
  m_terrain->ClearBatchSlots();
  for (int i = 0; i < PROP_BATCH_SLOT_COUNT; ++i) {
    EXPECT_EQ(slots[i].pFirstSubset, nullptr);
    EXPECT_EQ(slots[i].nIndices, 0);
    EXPECT_EQ(slots[i].pIndices, g_awPropBatchSlotIndices[i]) << "the arrays stay";
  }
}
