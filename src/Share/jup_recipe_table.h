// The Jup recipes: each Jup item 49500-49545 is made from up to seven
// material items, a count of each per item made. Forty are chains of five
// (49500-49504, .., 49535-49539) needing 15, 12, 8, 3 and 1 of one material
// at rates 80, 70, 60, 50, 50; the last six take four materials each. The
// Jup windows check the materials before they ask the server.
#pragma once

class BCVoUnit;

inline constexpr int JUP_RECIPE_MATERIALS = 7;
inline constexpr int JUP_RECIPE_ROWS = 46;

struct JupRecipe {
  int iItemId;
  struct {
    int iMaterialId;  // the list ends at the first 0
    int iCount;
  } aMaterials[JUP_RECIPE_MATERIALS];
  int iNextItemId;  // the next Jup item of its chain, 0 at a chain's end
  int iRate;
};

// The 46 rows followed by an all-zero end row.
extern const JupRecipe g_jupRecipes[JUP_RECIPE_ROWS + 1];

// The row of the item, searched in order up to the end row; null when none
// (item 0 finds none).
const JupRecipe* FindJupRecipe(int itemId);

// Whether the unit's main bag holds count x each material's count. False
// without a unit, for a count below 1, without a row or without the
// unit's persistent data.
bool HasJupRecipeMaterials(int itemId, int count, BCVoUnit* unit);
// Takes count x each material's count out of the main bag. 1 when the row
// exists; 0 without a unit, its persistent data, for a count below 1 or
// without a row.
int RemoveJupRecipeMaterials(int itemId, int count, BCVoUnit* unit);
// Whether the Jup item has a next item (the merge window takes those).
bool IsMergeableJupItemId(int itemId);
// The next item of the chain, 0 at a chain's end or without a row.
int GetJupNextItemId(int itemId);
// The row's rate number, 0 without a row.
int GetJupRecipeRate(int itemId);
