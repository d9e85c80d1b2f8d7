// The Jup recipes: the rows, the chains and their lookups, and the
// material checks and removal against a unit's main bag.
#include "Share/jup_recipe_table.h"

#include <gtest/gtest.h>

#include <climits>

#include "Share/bag_holder_fixture.h"

namespace {

TEST(JupRecipeTable, ChainsOfFiveAndTheFourMaterialRows) {
  // Indexed by chain and then step, with ids running on from 49500. Chain 3, step 2 is 49500 + 3 x
  // 5 + 2 = 49517, made from 49387.
  const int chainMaterials[8][5] = {
      {49343, 49346, 49349, 49352, 49356}, {49344, 49347, 49350, 49353, 49401}, {49345, 49348, 49351, 49354, 49397},
      {49377, 49382, 49387, 49392, 49398}, {49378, 49383, 49388, 49393, 49399}, {49379, 49384, 49389, 49394, 49400},
      {49380, 49385, 49390, 49395, 49355}, {49381, 49386, 49391, 49396, 49402},
  };
  // Counts and rates depend on the step alone and are the same in all eight chains.
  const int counts[5] = {15, 12, 8, 3, 1};
  const int rates[5] = {80, 70, 60, 50, 50};
  for (int chain = 0; chain < 8; ++chain)
    for (int i = 0; i < 5; ++i) {
      const int id = 49500 + chain * 5 + i;
      const JupRecipe* row = FindJupRecipe(id);
      ASSERT_NE(row, nullptr) << id;
      EXPECT_EQ(row->aMaterials[0].iMaterialId, chainMaterials[chain][i]) << id;
      EXPECT_EQ(row->aMaterials[0].iCount, counts[i]) << id;
      // A zero id marks the end of a row's materials; chain rows have just one.
      EXPECT_EQ(row->aMaterials[1].iMaterialId, 0) << id;
      EXPECT_EQ(GetJupRecipeRate(id), rates[i]) << id;
      // The last step must answer 0 and not id + 1, because the next id already belongs to another
      // chain: 49504 is followed by 49505, the first step of chain 1.
      EXPECT_EQ(GetJupNextItemId(id), i < 4 ? id + 1 : 0) << id;
      EXPECT_EQ(IsMergeableJupItemId(id), i < 4) << id;
    }
  struct Row {
    int id;
    int materials[4];
    int count, next, rate;
  };
  // 49540 leads to 49541 and that to 49542, where the chain ends; the other three rows stand
  // alone. Within a row, all four materials need the same count.
  const Row last[] = {
      {49540, {49391, 49390, 49389, 49388}, 3, 49541, 50}, {49541, {49392, 49393, 49394, 49395}, 2, 49542, 45},
      {49542, {49398, 49399, 49400, 49355}, 1, 0, 50},     {49543, {49343, 49344, 49345, 49377}, 2, 0, 50},
      {49544, {49378, 49379, 49380, 49381}, 2, 0, 50},     {49545, {49382, 49383, 49384, 49385}, 2, 0, 50},
  };
  for (const Row& r : last) {
    const JupRecipe* row = FindJupRecipe(r.id);
    ASSERT_NE(row, nullptr) << r.id;
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(row->aMaterials[m].iMaterialId, r.materials[m]) << r.id;
      EXPECT_EQ(row->aMaterials[m].iCount, r.count) << r.id;
    }
    EXPECT_EQ(row->aMaterials[4].iMaterialId, 0);
    EXPECT_EQ(GetJupNextItemId(r.id), r.next);
    EXPECT_EQ(GetJupRecipeRate(r.id), r.rate);
  }
  EXPECT_TRUE(IsMergeableJupItemId(49540));
  EXPECT_TRUE(IsMergeableJupItemId(49541));
  for (int id : {49504, 49542, 49543, 49544, 49545, 49499, 49546, 0}) EXPECT_FALSE(IsMergeableJupItemId(id)) << id;
  // The entry that closes the table has id 0 as well, so a search for 0 must not return it as a
  // recipe.
  EXPECT_EQ(FindJupRecipe(0), nullptr);
  EXPECT_EQ(FindJupRecipe(49546), nullptr);
  EXPECT_EQ(GetJupRecipeRate(49499), 0);
  EXPECT_EQ(g_jupRecipes[JUP_RECIPE_ROWS].iItemId, 0);
}

class JupBagTest : public BagHolderTest {
 protected:
  void SetUp() override {
    BagHolderTest::SetUp();
    // The materials used by the bag tests, added after the base SetUp and before OpenDefs.
    for (int id : {49343, 49356, 49391, 49390, 49389, 49388}) AddCellItem(id, true);
    ASSERT_EQ(OpenDefs(), 1);
  }
};

TEST_F(JupBagTest, MaterialsScaleWithTheCount) {
  BCVoUnit* unit = MakeHolder();
  EXPECT_FALSE(HasJupRecipeMaterials(49504, 1, unit));
  Give(MainBag(unit), 49356, 1, 3);
  EXPECT_TRUE(HasJupRecipeMaterials(49504, 1, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49504, 2, unit));

  BCVoUnit* maker = MakeHolder();
  // One short of two makings: 29 covers 15 but not 30.
  Give(MainBag(maker), 49343, 29, 0);
  EXPECT_TRUE(HasJupRecipeMaterials(49500, 1, maker));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, 2, maker));  // needs 30
  // Raises the count in the bag's own array, which is what the check reads.
  MainBag(maker)->m_piCount[0] = 30;
  EXPECT_TRUE(HasJupRecipeMaterials(49500, 2, maker));
  // A count so large that count x 15 does not fit 32 bits needs more than
  // the bag can hold, never a wrapped small number.
  EXPECT_FALSE(HasJupRecipeMaterials(49500, INT_MAX / 2, maker));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, 0x11111112, maker));  // x 15 wraps to 14
}

TEST_F(JupBagTest, EveryMaterialOfAFourMaterialRow) {
  BCVoUnit* unit = MakeHolder();
  Give(MainBag(unit), 49391, 6, 0);
  Give(MainBag(unit), 49390, 6, 1);
  Give(MainBag(unit), 49389, 6, 2);
  // Two makings at 3 each need 6 of every material, so one absent material refuses the whole row
  // however full the others are.
  EXPECT_FALSE(HasJupRecipeMaterials(49540, 2, unit));  // 49388 is missing
  Give(MainBag(unit), 49388, 5, 3);
  EXPECT_FALSE(HasJupRecipeMaterials(49540, 2, unit));  // 5 of 6
  EXPECT_TRUE(HasJupRecipeMaterials(49540, 1, unit));
}

TEST_F(JupBagTest, RefusedWithoutUnitCountRowOrData) {
  BCVoUnit* unit = MakeHolder();
  Give(MainBag(unit), 49343, 50, 0);
  // Shows first that the bag holds enough, so each refusal below comes from the one argument that
  // differs.
  EXPECT_TRUE(HasJupRecipeMaterials(49500, 1, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, 0, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, -1, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, 1, nullptr));
  EXPECT_FALSE(HasJupRecipeMaterials(0, 1, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49546, 1, unit));
  EXPECT_FALSE(HasJupRecipeMaterials(49500, 1, MakeHolder(false)));
  EXPECT_EQ(RemoveJupRecipeMaterials(49500, 0, unit), 0);
  EXPECT_EQ(RemoveJupRecipeMaterials(49500, 1, nullptr), 0);
  EXPECT_EQ(RemoveJupRecipeMaterials(49546, 1, unit), 0);
  EXPECT_EQ(RemoveJupRecipeMaterials(49500, 1, MakeHolder(false)), 0);
  // 50 would cover the 15 needed, so an unchanged stack shows that the refused removals stopped
  // before taking anything.
  EXPECT_EQ(static_cast<BCEquipment*>(MainBag(unit)->GetItemObjectAt(0))->m_iStackCount, 50);  // nothing taken
}

TEST_F(JupBagTest, RemovalTakesCountTimesEachMaterial) {
  BCVoUnit* unit = MakeHolder();
  BCEquipment* stack = Give(MainBag(unit), 49343, 45, 0);
  // Two makings take 2 x 15 = 30 of the 45.
  EXPECT_EQ(RemoveJupRecipeMaterials(49500, 2, unit), 1);
  EXPECT_EQ(stack->m_iStackCount, 15);
  // The four stacks start at different sizes, so taking 3 from each leaves 0, 1, 2 and 3, and a
  // removal from the wrong stack would show.
  BCEquipment* a = Give(MainBag(unit), 49391, 3, 1);
  BCEquipment* b = Give(MainBag(unit), 49390, 4, 2);
  BCEquipment* c = Give(MainBag(unit), 49389, 5, 3);
  BCEquipment* d = Give(MainBag(unit), 49388, 6, 4);
  EXPECT_EQ(RemoveJupRecipeMaterials(49540, 1, unit), 1);
  EXPECT_EQ(b->m_iStackCount, 1);
  EXPECT_EQ(c->m_iStackCount, 2);
  EXPECT_EQ(d->m_iStackCount, 3);
  // The emptied stack is checked through its cell and not through its old pointer, which must not
  // be read once the item has left the bag.
  EXPECT_EQ(MainBag(unit)->GetItemObjectAt(1), nullptr);  // the used-up stack left the bag
  (void)a;
}

}  // namespace
