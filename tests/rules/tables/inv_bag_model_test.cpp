// Several thousand random picks, drops, stacks, takes and creations on a
// main bag, with the bag's invariants checked after every step. Run under
// ASan it also shows that no step writes outside the bag's arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "support/bag_world_fixture.h"
#include "support/rule_random_script.h"

namespace {

constexpr int kSteps = 6000;
const int kIds[] = {40001, 40002, 40003, 40004, 40005, 40010, 40011, 40015};

class InvBagModelTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(40001, {1, 1});
    AddItemDef(40002, {2, 2});
    AddItemDef(40003, {1, 2});
    AddItemDef(40004, {1, 3});
    AddItemDef(40005, {2, 4});
    AddItemDef(40010, {1, 1, 1});
    AddItemDef(40011, {1, 1, 1, 8});
    AddItemDef(40015, {2, 2, 1});
    ASSERT_EQ(OpenDefs(), 1);
  }
  uint32_t m_seed = 20261227;
  int Next(int n) {
    m_seed = m_seed * 1664525u + 1013904223u;
    return int((m_seed >> 8) % uint32_t(n));
  }
  // A cell of the grid, now and then one outside it.
  int AnyCell() { return Next(160) - 8; }
  int AnyId() { return kIds[Next(int(sizeof kIds / sizeof kIds[0]))]; }
  // The operations without a fit test place over whatever lies there:
  // callers give them free areas, so the model does too. Cells whose
  // rectangle leaves the grid are given freely: the bag refuses them.
  static bool CallerMayPlace(BCInvBag& bag, int cell, int w, int h) {
    const int columns = bag.GetColumns();
    const bool inside =
        cell >= 0 && cell < bag.GetCellCount() && cell % columns + w <= columns && cell / columns + h <= bag.GetRows();
    return !inside || bag.CanPlaceSizeAt(cell, w, h);
  }
  static void Discard(BCVoObject* item) {
    if (item) item->LeaveWorld();
  }
};

TEST_F(InvBagModelTest, RandomStepsKeepTheInvariants) {
  BCInvBag bag;
  ASSERT_EQ(bag.Init(8, 18), 1);
  RuleRandomScript draws({});
  int placed = 0;
  for (int step = 0; step < kSteps; ++step) {
    const int op = Next(16);
    const int id = AnyId();
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    const int w = def->GetCellWidth(), h = def->GetCellHeight();
    const int cell = AnyCell();
    switch (op) {
      case 0: placed += bag.CreateItemAt(id, cell) != nullptr; break;
      case 1:
        if (CallerMayPlace(bag, cell, w, h)) placed += bag.CreateItemAtStacking(id, cell) != nullptr;
        break;
      case 2: placed += bag.CreateEquipmentItem(id) != nullptr; break;
      case 3: placed += Next(2) ? bag.CreateShopItem(id) : bag.CreateItemRowMajor(id); break;
      case 4: bag.PickInvFromBag(cell); break;
      case 5: bag.DropHandAt(cell, Next(2), nullptr, 0); break;
      case 6:
        if (CallerMayPlace(bag, cell, w, h)) {
          BCVoObject* item = MakeItem(id, 1 + Next(5));
          if (!bag.AddItemStacking(item, cell)) Discard(item);
        }
        break;
      case 7:
        if (CallerMayPlace(bag, cell, w, h)) {
          BCVoObject* item = MakeItem(id);
          if (!bag.PutItemAt(item, cell)) Discard(item);
        }
        break;
      case 8: Discard(bag.TakeItemAt(cell)); break;
      case 9: bag.ConsumeOne(id); break;
      case 10: bag.RemoveItems(id, 1 + Next(3)); break;
      case 11: Discard(bag.SplitStack(id, 1 + Next(3))); break;
      case 12: bag.AddToStack({id, Next(7) - 3, Next(2), 0}); break;
      case 13: {
        BCVoObject* out = nullptr;
        bag.ClearInventoryP2PTrade(0, cell, 0, Next(4), &out);
        Discard(out);
        break;
      }
      case 14: {
        BCVoObject* item = MakeItem(id, 1 + Next(3));
        if (!bag.AddItemObject(item)) Discard(item);
        break;
      }
      default: Discard(bag.GetRandomUnstackableItem()); break;
    }
    if (Next(8) == 0) RunTicks(2);  // queued removals leave the registry
    const std::string broken = CheckBagInvariants(bag);
    ASSERT_EQ(broken, "") << "step " << step << " operation " << op << " cell " << cell << " id " << id;
    BCVoObject* hand = bag.GetHandItem();
    if (hand) {
      ASSERT_TRUE(InWorld(hand)) << "step " << step;
      for (int c = 0; c < bag.GetCellCount(); ++c)
        ASSERT_NE(bag.m_pOccupancy[c].item.Get(), hand) << "the hand item is also in the grid, step " << step;
    }
    for (int c = 0; c < bag.GetCellCount(); ++c) {
      BCVoObject* item = bag.m_pItemCells[c].item.Get();
      if (item) {
        ASSERT_TRUE(InWorld(item)) << "a bag item left the world, step " << step << " cell " << c;
      }
    }
  }
  // The walk reached full bags and emptied them again.
  EXPECT_GT(placed, kSteps / 20);
  EXPECT_GT(draws.Draws(), 0);
  bag.ReleaseAll();
  RunTicks(2);
}

}  // namespace
