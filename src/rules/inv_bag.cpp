/*
 * Gives a bag its grid of cells and the parallel arrays that hold the cells' further values, and
 * takes them away again. A new bag has no arrays until Init sizes them; Free returns it to that
 * state, and Reset does the same and also restores the bag kind.
 */
#include "rules/inv_bag.h"

#include <cstring>

#include "core/files/error_log.h"

BCInvBag::BCInvBag() {
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
  m_handCreature = CreatureRecord{};
  Reset();
}

BCInvBag::~BCInvBag() { Free(); }

void BCInvBag::Reset() {
  m_wItemCount = 0;
  m_bChanged = 0;
  m_bySpare = 0;
  // Records that hold bags call this on fresh bags; the arrays are owned,
  // so a bag that still had some frees them instead of losing them.
  Free();
  m_byHandFlag = 0;
  m_uBagKind = INV_BAG_KIND_INVENTORY;
}

// A size of 0 or less is refused before anything is freed, so the bag then keeps its old contents.
// A successful call runs Free, which clears m_pOwner, so the owner must be set after Init.
int BCInvBag::Init(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return 0;
  // A bag entered again (the trade record's bags at every zone entry)
  // keeps no arrays of its previous life.
  Free();
  m_iColumns = columns;
  m_iRows = rows;
  const size_t n = size_t(columns) * size_t(rows);
  // make_unique zeroes or default-constructs the elements, so only m_piCount needs a fill, with
  // -1. A 5 by 8 bag gets 40 cells and 41 dirty bytes.
  m_pItemCells = std::make_unique<ItemCell[]>(n);
  m_pOccupancy = std::make_unique<OccupancyCell[]>(n);
  m_pReserved = std::make_unique<OccupancyCell[]>(n);
  m_pbyDirty = std::make_unique<uint8_t[]>(n + 1);
  m_piCount = std::make_unique<int32_t[]>(n);
  for (size_t i = 0; i < n; ++i) m_piCount[i] = -1;
  m_pwAttackPlus = std::make_unique<uint16_t[]>(n);
  m_pbyDefencePlus = std::make_unique<uint8_t[]>(n);
  m_pbyLevelReduction = std::make_unique<uint8_t[]>(n);
  m_pwAttackLevel = std::make_unique<uint16_t[]>(n);
  m_pwDefenceLevel = std::make_unique<uint16_t[]>(n);
  m_pbyOptions = std::make_unique<uint8_t[]>(n * ITEM_OPTION_COUNT);
  m_pwWear = std::make_unique<uint16_t[]>(n);
  m_piTimeValue = std::make_unique<int32_t[]>(n);
  m_pbyGrade = std::make_unique<uint8_t[]>(n);
  m_piExpiryTime = std::make_unique<int32_t[]>(n);
  m_pbyExpiryKind = std::make_unique<uint8_t[]>(n);
  m_pCreatures = std::make_unique<CreatureRecord[]>(n);
  m_pCellsAlias = m_pItemCells.get();
  m_wItemCount = 0;
  m_byHandSource = INV_HAND_FROM_BAG;
  m_wHandValue = 0;
  m_hHandItem = BCObjHandle{};
  return 1;
}

void BCInvBag::Free() {
  m_pItemCells.reset();
  m_pOccupancy.reset();
  m_pReserved.reset();
  m_piCount.reset();
  m_pbyDirty.reset();
  m_pwAttackPlus.reset();
  m_pbyDefencePlus.reset();
  m_pbyLevelReduction.reset();
  m_pwAttackLevel.reset();
  m_pwDefenceLevel.reset();
  m_pbyOptions.reset();
  m_pwWear.reset();
  m_piTimeValue.reset();
  m_pbyGrade.reset();
  m_piExpiryTime.reset();
  m_pbyExpiryKind.reset();
  m_pCreatures.reset();
  // The alias owns nothing and would dangle once m_pItemCells is released.
  m_pCellsAlias = nullptr;
  m_wItemCount = 0;
  m_bChanged = 0;
  m_bySpare = 0;
  m_byHandSource = INV_HAND_FROM_BAG;
  m_pOwner = nullptr;
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
}
