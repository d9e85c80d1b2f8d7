/*
 * Looks up, in constant tables, the equipment and body part ids that a costume gives a unit class.
 * GetUnitCostumeSet turns an item id into a set, and GetUnitCostumeLook uses that set to choose a
 * table and the class to choose its row. The outfit functions work apart from those tables, on
 * base ids for classes 0 to 3 and on body id families. The last two functions tell which slots are
 * hidden for a class. Nothing is stored between calls.
 */
#include "Share/unit_worn/unit_costume_tables.h"

#include "core/util/item_id_family.h"
#include "rules/tables/unit_id_family.h"

namespace {
// Cells after the -1 are filled with zeros by the initializer, so a shorter list without its -1
// would have those zeros counted as ids.
struct ClassLook {
  int iClass;
  int32_t aiEquip[UNIT_COSTUME_MAX_EQUIP];  // ended by -1
  int32_t aiBody[UNIT_COSTUME_MAX_BODY];    // ended by -1
};

// Rows are matched by iClass, not by position, so 11 may stand before 9. A lone -1 is an empty
// list: classes 8 and 10 have body parts but no equipment here.
constexpr ClassLook kSetA[] = {
    {0, {45074, 45563, 47086, -1}, {34263, 34342, 34343, 34734, 34735, -1}},
    {1, {40743, 45149, 46770, 46771, -1}, {32343, 33768, 33868, 34448, 34449, -1}},
    {2, {44346, 44347, 44348, -1}, {32667, 34545, 34546, 34634, 34635, -1}},
    {3, {47333, 47334, 47414, 47568, -1}, {30244, 30245, 30334, 30335, -1}},
    {4, {47336, -1}, {31242, 31243, -1}},
    {11, {47335, -1}, {31044, 31045, -1}},
    {9, {44275, -1}, {32805, 32825, 32845, -1}},
    {8, {-1}, {34164, 34166, 34168, -1}},
    {10, {-1}, {34165, 34167, 34169, -1}},
};
constexpr ClassLook kSetB[] = {
    {0, {45078, 45566, 47087, -1}, {34266, 34352, 34353, 34742, 34743, -1}},
    {1, {40746, 45154, 46776, 46777, -1}, {32349, 33773, 33873, 34456, 34457, -1}},
    {2, {44355, 44356, 44357, -1}, {32670, 34553, 34554, 34644, 34645, -1}},
    {3, {47345, 47346, 47417, 47572, -1}, {30252, 30253, 30344, 30345, -1}},
    {4, {47348, -1}, {31250, 31251, -1}},
    {11, {47347, -1}, {31050, 31051, -1}},
    {9, {44278, -1}, {32808, 32828, 32848, -1}},
    {8, {-1}, {34182, 34184, 34186, -1}},
    {10, {-1}, {34183, 34185, 34187, -1}},
};
// Only classes 0 to 3 have equipment in this set, one id each.
constexpr ClassLook kSetC[] = {
    {0, {49418, -1}, {34354, 34355, 34744, 34745, -1}},
    {1, {49419, -1}, {33774, 33874, 34458, 34459, -1}},
    {2, {49420, -1}, {34555, 34556, 34646, 34647, -1}},
    {3, {49421, -1}, {30254, 30255, 30346, 30347, -1}},
    {4, {-1}, {31252, 31253, -1}},
    {11, {-1}, {31052, 31053, -1}},
    {9, {-1}, {32809, 32829, 32849, -1}},
    {8, {-1}, {34188, 34190, 34192, -1}},
    {10, {-1}, {34189, 34191, 34193, -1}},
};

// Indexed directly by unit class, so the order matters here, unlike in the tables above.
constexpr int32_t kOutfitBases[4] = {34716, 34430, 34527, 30227};

template <int N>
constexpr int ListLength(const int32_t (&list)[N]) {
  // The test against N comes first, so a list that fills its array needs no -1. {47336, -1} has
  // length 1.
  int n = 0;
  while (n < N && list[n] != -1) ++n;
  return n;
}

template <int N>
UnitCostumeLook Find(const ClassLook (&table)[N], int unitClass) {
  // The result points into the constant table, so it stays valid for the whole run and must not be
  // freed.
  for (const ClassLook& row : table)
    if (row.iClass == unitClass)
      return UnitCostumeLook{row.aiEquip, ListLength(row.aiEquip), row.aiBody, ListLength(row.aiBody)};
  // A class without a row gets null lists with zero counts, while an empty list in a row has a
  // non-null pointer and a zero count.
  return UnitCostumeLook{nullptr, 0, nullptr, 0};
}

}  // namespace

int GetUnitCostumeSet(int itemId) {
  if (IsItemGroup49690A(itemId)) return UNIT_COSTUME_A;
  if (IsItemGroup49711(itemId)) return UNIT_COSTUME_B;
  if (IsItemGroup49697(itemId)) return UNIT_COSTUME_C;
  return UNIT_COSTUME_NONE;
}

// Set B with class 4 gives one equipment id, 47348, and two body ids, 31250 and 31251. An unknown
// set gives the same empty look as an unknown class.
UnitCostumeLook GetUnitCostumeLook(int set, int unitClass) {
  switch (set) {
    case UNIT_COSTUME_A: return Find(kSetA, unitClass);
    case UNIT_COSTUME_B: return Find(kSetB, unitClass);
    case UNIT_COSTUME_C: return Find(kSetC, unitClass);
    default: return UnitCostumeLook{nullptr, 0, nullptr, 0};
  }
}

int GetUnitOutfitBase(int unitClass) { return unitClass >= 0 && unitClass < 4 ? kOutfitBases[unitClass] : -1; }

// The families are those of the four outfit bases. The first match ends the search, and the result
// is 1 or 0 whichever family matched.
int GetUnitOutfitVariantA(int bodyId, int* variant) {
  return GetBodyCompoVariant34716(bodyId, variant) || GetBodyCompoVariant34430(bodyId, variant) ||
         GetBodyCompoVariant34527(bodyId, variant) || GetBodyCompoVariant30227(bodyId, variant);
}

// Each family number here is one above its counterpart in GetUnitOutfitVariantA, such as 34717 for
// 34716.
int GetUnitOutfitVariantB(int bodyId, int* variant) {
  return GetBodyCompoVariant34717(bodyId, variant) || GetBodyCompoVariant34431(bodyId, variant) ||
         GetBodyCompoVariant34528(bodyId, variant) || GetBodyCompoVariant30228(bodyId, variant);
}

int IsUnitBodySlotHidden(int unitClass, int bodySlot) { return bodySlot == 6 && unitClass >= 0 && unitClass <= 2; }

// Class 2 hides slots 10 and 18, class 1 only slot 10; classes outside 0 to 3 hide none.
int IsUnitEquipSlotHidden(int unitClass, int equipSlot) {
  switch (unitClass) {
    case 0: return equipSlot == 3 || equipSlot == 13;
    case 1: return equipSlot == 10;
    case 2: return equipSlot == 10 || equipSlot == 18;
    case 3: return equipSlot == 2;
    default: return 0;
  }
}
