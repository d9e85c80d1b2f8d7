/*
 * Holds the recipes as one constant table and answers each query by a linear search through
 * FindJupRecipe. HasJupRecipeMaterials compares the needs of count merges with the unit's bag, and
 * RemoveJupRecipeMaterials takes the same amounts out, so the first belongs before the second.
 * Both scale the amounts through Needed.
 */
#include "Share/jup_recipe_table.h"

#include <climits>
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "rules/tables/inv_bag.h"

// The row with id 0 ends every search and must stay last. A next id of 0 ends a chain, as 49500
// leads over 49501, 49502 and 49503 to 49504. Materials fill their places from the front, since
// the readers stop at the first id 0.
const JupRecipe g_jupRecipes[JUP_RECIPE_ROWS + 1] = {
    {49500, {{49343, 15}}, 49501, 80},
    {49501, {{49346, 12}}, 49502, 70},
    {49502, {{49349, 8}}, 49503, 60},
    {49503, {{49352, 3}}, 49504, 50},
    {49504, {{49356, 1}}, 0, 50},
    {49505, {{49344, 15}}, 49506, 80},
    {49506, {{49347, 12}}, 49507, 70},
    {49507, {{49350, 8}}, 49508, 60},
    {49508, {{49353, 3}}, 49509, 50},
    {49509, {{49401, 1}}, 0, 50},
    {49510, {{49345, 15}}, 49511, 80},
    {49511, {{49348, 12}}, 49512, 70},
    {49512, {{49351, 8}}, 49513, 60},
    {49513, {{49354, 3}}, 49514, 50},
    {49514, {{49397, 1}}, 0, 50},
    {49515, {{49377, 15}}, 49516, 80},
    {49516, {{49382, 12}}, 49517, 70},
    {49517, {{49387, 8}}, 49518, 60},
    {49518, {{49392, 3}}, 49519, 50},
    {49519, {{49398, 1}}, 0, 50},
    {49520, {{49378, 15}}, 49521, 80},
    {49521, {{49383, 12}}, 49522, 70},
    {49522, {{49388, 8}}, 49523, 60},
    {49523, {{49393, 3}}, 49524, 50},
    {49524, {{49399, 1}}, 0, 50},
    {49525, {{49379, 15}}, 49526, 80},
    {49526, {{49384, 12}}, 49527, 70},
    {49527, {{49389, 8}}, 49528, 60},
    {49528, {{49394, 3}}, 49529, 50},
    {49529, {{49400, 1}}, 0, 50},
    {49530, {{49380, 15}}, 49531, 80},
    {49531, {{49385, 12}}, 49532, 70},
    {49532, {{49390, 8}}, 49533, 60},
    {49533, {{49395, 3}}, 49534, 50},
    {49534, {{49355, 1}}, 0, 50},
    {49535, {{49381, 15}}, 49536, 80},
    {49536, {{49386, 12}}, 49537, 70},
    {49537, {{49391, 8}}, 49538, 60},
    {49538, {{49396, 3}}, 49539, 50},
    {49539, {{49402, 1}}, 0, 50},
    {49540, {{49391, 3}, {49390, 3}, {49389, 3}, {49388, 3}}, 49541, 50},
    {49541, {{49392, 2}, {49393, 2}, {49394, 2}, {49395, 2}}, 49542, 45},
    {49542, {{49398, 1}, {49399, 1}, {49400, 1}, {49355, 1}}, 0, 50},
    {49543, {{49343, 2}, {49344, 2}, {49345, 2}, {49377, 2}}, 0, 50},
    {49544, {{49378, 2}, {49379, 2}, {49380, 2}, {49381, 2}}, 0, 50},
    {49545, {{49382, 2}, {49383, 2}, {49384, 2}, {49385, 2}}, 0, 50},
    {0, {}, 0, 0},
};

namespace {
// count x a material's count, kept to what a bag can be asked for; a huge
// count must not wrap into a small or negative need.
int Needed(int count, int perItem) {
  // 200,000,000 x 15 is 3,000,000,000, which is kept to 2,147,483,647.
  const int64_t need = int64_t(count) * perItem;
  return need > INT_MAX ? INT_MAX : int(need);
}
}  // namespace

const JupRecipe* FindJupRecipe(int itemId) {
  for (const JupRecipe* row = g_jupRecipes; row->iItemId != 0; ++row)
    if (row->iItemId == itemId) return row;
  return nullptr;
}

bool HasJupRecipeMaterials(int itemId, int count, BCVoUnit* unit) {
  // A count of 0 or less would make every need pass, so it is refused.
  if (unit == nullptr || count <= 0) return false;
  const JupRecipe* row = FindJupRecipe(itemId);
  BCInvBag* bag = unit->GetInvBag();
  if (row == nullptr || bag == nullptr) return false;
  for (const auto& material : row->aMaterials) {
    if (material.iMaterialId == 0) break;
    // Each material is compared alone, so a row must not name one twice.
    if (bag->CountItem(material.iMaterialId) < Needed(count, material.iCount)) return false;
  }
  return true;
}

int RemoveJupRecipeMaterials(int itemId, int count, BCVoUnit* unit) {
  if (unit == nullptr || count <= 0) return 0;
  const JupRecipe* row = FindJupRecipe(itemId);
  BCInvBag* bag = unit->GetInvBag();
  if (row == nullptr || bag == nullptr) return 0;
  for (const auto& material : row->aMaterials) {
    if (material.iMaterialId == 0) break;
    // The stock is not counted here; the answer 1 means that the row and the bag were found.
    bag->RemoveItems(material.iMaterialId, Needed(count, material.iCount));
  }
  return 1;
}

// 49504 has a recipe but no next item, so it is not mergeable.
bool IsMergeableJupItemId(int itemId) { return GetJupNextItemId(itemId) != 0; }

int GetJupNextItemId(int itemId) {
  const JupRecipe* row = FindJupRecipe(itemId);
  return row ? row->iNextItemId : 0;
}

int GetJupRecipeRate(int itemId) {
  const JupRecipe* row = FindJupRecipe(itemId);
  // 0 can only mean no row, as each row's rate is at least 45.
  return row ? row->iRate : 0;
}
