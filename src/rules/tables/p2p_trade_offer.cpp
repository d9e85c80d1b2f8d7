/*
 * Keeps one side of a trade: two bags, worn-item values and a grid of offered items with parallel
 * arrays indexed by slot. A grid item is stored only at its top-left slot, and the cells it covers
 * are worked out from its definition's size whenever they are needed. Placement tests rely on an
 * occupancy map derived from the grid, which has to be rebuilt after the grid changes. Copying and
 * decoding take the offers' mutex, while the grid queries take no lock themselves.
 */
#include "rules/tables/p2p_trade_offer.h"

#include <cstring>

#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"

BSP2PTradeOffer g_p2pMyOffer;
BSP2PTradeOffer g_p2pPartnerOffer;
// One mutex covers both shared offers, so a copy between them needs a single lock and no locking
// order. Being recursive, it lets a thread that already holds it call CopyTo or
// DecodeTradeOfferBags.
std::recursive_mutex g_csP2POffers;

namespace {

BCVoObjectDef* FindOfferDef(int defId) { return defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr; }

// The definition's size: 0 when it is unknown or has none.
int DefSize(int defId, int* outWidth, int* outHeight) {
  // With no definition the outputs stay untouched, so callers preset them to 0.
  BCVoObjectDef* def = FindOfferDef(defId);
  if (def == nullptr) return 0;
  *outWidth = def->GetCellWidth();
  *outHeight = def->GetCellHeight();
  return *outWidth > 0 && *outHeight > 0;
}

template <int N>
void ClearWorn(WornSlotValues<N>& v) {
  std::memset(&v, 0, sizeof v);
}

// Compares addresses, not contents: a copy of a shared offer is not shared.
bool IsSharedOffer(const BSP2PTradeOffer* offer) { return offer == &g_p2pMyOffer || offer == &g_p2pPartnerOffer; }

}  // namespace

// Empty is not zero everywhere: the worn counts start at P2P_NO_COUNT16 and the grid counts at -1.
// Storage for the bags is left to InitBags or DecodeTradeOfferBags.
BSP2PTradeOffer::BSP2PTradeOffer() {
  m_byFlag = 0;
  std::memset(m_awEquipIds, 0, sizeof m_awEquipIds);
  std::memset(m_awBodyIds, 0, sizeof m_awBodyIds);
  for (uint16_t& c : m_awEquipCounts) c = P2P_NO_COUNT16;
  ClearWorn(m_equip);
  ClearWorn(m_body);
  for (CreatureRecord& c : m_aEquipCreatures) c = CreatureRecord{};
  m_byAfterCreatures = 0;
  std::memset(m_awCompanionEquipIds, 0, sizeof m_awCompanionEquipIds);
  std::memset(m_awCompanionBodyIds, 0, sizeof m_awCompanionBodyIds);
  for (uint16_t& c : m_awCompanionEquipCounts) c = P2P_NO_COUNT16;
  ClearWorn(m_companionEquip);
  ClearWorn(m_companionBody);
  for (OfferGridEntry& e : m_aGrid) e = OfferGridEntry{};
  std::memset(m_abyGridOccupied, 0, sizeof m_abyGridOccupied);
  for (int32_t& c : m_aiGridCounts) c = -1;
  ClearWorn(m_gridValues);
  for (CreatureRecord& c : m_aGridCreatures) c = CreatureRecord{};
  std::memset(m_abyReserved, 0, sizeof m_abyReserved);
  m_i64Money = 0;
  m_byConfirm = 0;
  m_pending = PendingItem{};
  m_dwCallerValue = 0;
}

void BSP2PTradeOffer::InitBags() {
  m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
}

void BSP2PTradeOffer::FreeBags() {
  m_mainBag.Free();
  m_bag2.Free();
}

void BSP2PTradeOffer::CopyTo(BSP2PTradeOffer* target, int mode) {
  if (target == nullptr || target == this) return;
  // The lock is taken when either end is shared; a copy between two private offers goes without
  // it.
  if (IsSharedOffer(this) || IsSharedOffer(target)) {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    CopyUnlocked(target, mode);
  } else {
    CopyUnlocked(target, mode);
  }
}

// Expects the caller to hold g_csP2POffers when a shared offer is involved. The occupancy map is
// not copied, so the target's map must be rebuilt before CanPlaceInGrid is asked with rebuild 0.
void BSP2PTradeOffer::CopyUnlocked(BSP2PTradeOffer* target, int mode) {
  m_mainBag.CopyTo(&target->m_mainBag, mode);
  m_bag2.CopyTo(&target->m_bag2, mode);
  std::memcpy(target->m_awEquipIds, m_awEquipIds, sizeof m_awEquipIds);
  std::memcpy(target->m_awBodyIds, m_awBodyIds, sizeof m_awBodyIds);
  std::memcpy(target->m_awEquipCounts, m_awEquipCounts, sizeof m_awEquipCounts);
  target->m_equip = m_equip;
  target->m_body = m_body;
  std::memcpy(static_cast<void*>(target->m_aEquipCreatures), m_aEquipCreatures, sizeof m_aEquipCreatures);
  target->m_byAfterCreatures = m_byAfterCreatures;
  std::memcpy(target->m_awCompanionEquipIds, m_awCompanionEquipIds, sizeof m_awCompanionEquipIds);
  std::memcpy(target->m_awCompanionBodyIds, m_awCompanionBodyIds, sizeof m_awCompanionBodyIds);
  std::memcpy(target->m_awCompanionEquipCounts, m_awCompanionEquipCounts, sizeof m_awCompanionEquipCounts);
  target->m_companionEquip = m_companionEquip;
  target->m_companionBody = m_companionBody;
  for (int i = 0; i < P2P_GRID_SLOTS; ++i) target->m_aGrid[i] = m_aGrid[i];
  std::memcpy(target->m_aiGridCounts, m_aiGridCounts, sizeof m_aiGridCounts);
  target->m_gridValues = m_gridValues;
  std::memcpy(static_cast<void*>(target->m_aGridCreatures), m_aGridCreatures, sizeof m_aGridCreatures);
  target->m_i64Money = m_i64Money;
  target->m_byConfirm = m_byConfirm;
  target->m_pending = m_pending;
}

// Finds the item covering a cell, not just one anchored there: an item of width 2 and height 3
// anchored at column 1, row 2 answers for columns 1 to 2 and rows 2 to 4. Items whose size is
// unknown are skipped and cannot be hit.
int BSP2PTradeOffer::GetSlotItem(int column, int row, int* outSlot, int* outDefId, int* outCount,
                                 CreatureRecord* outCreature, int* outAttackPlus, int* outDefencePlus,
                                 int* outLevelReduction, uint8_t* outOptions, int* outWear, int* outGrade,
                                 int* outAttackLevel, int* outDefenceLevel) {
  if (column < 0 || column >= P2P_GRID_COLUMNS || row < 0 || row >= P2P_GRID_ROWS) return 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    int w = 0, h = 0;
    if (m_aGrid[s].defId == 0 || !DefSize(m_aGrid[s].defId, &w, &h)) continue;
    // Slots run row by row, so the remainder is the column and the quotient the row.
    const int c = s % P2P_GRID_COLUMNS, r = s / P2P_GRID_COLUMNS;
    if (column < c || column >= c + w || row < r || row >= r + h) continue;
    if (outSlot) *outSlot = s;
    // A null outDefId means that only the slot is wanted; the remaining outputs are then left
    // unwritten even if given.
    if (outDefId == nullptr) return 1;
    *outDefId = m_aGrid[s].defId;
    if (outCount) *outCount = m_aiGridCounts[s];
    if (outCreature) *outCreature = m_aGridCreatures[s];
    if (outAttackPlus) *outAttackPlus = m_gridValues.attackPlus[s];
    if (outDefencePlus) *outDefencePlus = m_gridValues.defencePlus[s];
    if (outLevelReduction) *outLevelReduction = m_gridValues.levelReduction[s];
    if (outOptions) std::memcpy(outOptions, m_gridValues.options[s], ITEM_OPTION_COUNT);
    if (outWear) *outWear = m_gridValues.wear[s];
    if (outGrade) *outGrade = m_gridValues.grade[s];
    if (outAttackLevel) *outAttackLevel = m_gridValues.attackLevel[s];
    if (outDefenceLevel) *outDefenceLevel = m_gridValues.defenceLevel[s];
    return 1;
  }
  return 0;
}

// The size is handed out before the fit is judged, so a caller can get 0 together with a valid
// width and height. Only the grid's edges are tested here, not whether the cells are free.
int BSP2PTradeOffer::GetFitSize(int defId, int column, int row, int* outWidth, int* outHeight) {
  int w = 0, h = 0;
  if (!DefSize(defId, &w, &h)) return 0;
  if (outWidth) *outWidth = w;
  if (outHeight) *outHeight = h;
  return column >= 0 && row >= 0 && column + w <= P2P_GRID_COLUMNS && row + h <= P2P_GRID_ROWS;
}

int BSP2PTradeOffer::FitsEquipGrid(int defId, int column, int row) {
  return GetFitSize(defId, column, row, nullptr, nullptr);
}

// Returns the count of the first matching slot. An absent item gives 0, the same as a stored count
// of 0; FindGridSlot tells the two apart.
int BSP2PTradeOffer::GetSlotValue(int defId) const {
  for (int s = 0; s < P2P_GRID_SLOTS; ++s)
    if (m_aGrid[s].defId != 0 && m_aGrid[s].defId == defId) return m_aiGridCounts[s];
  return 0;
}

int BSP2PTradeOffer::FindGridSlot(int defId, int* outSlot) const {
  if (outSlot) *outSlot = -1;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s)
    if (m_aGrid[s].defId != 0 && m_aGrid[s].defId == defId) {
      if (outSlot) *outSlot = s;
      return 1;
    }
  return 0;
}

// Starts from a cleared map, so cells of removed items become free. An item of unknown size marks
// nothing.
void BSP2PTradeOffer::RebuildGridOccupancy() {
  std::memset(m_abyGridOccupied, 0, sizeof m_abyGridOccupied);
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    int w = 0, h = 0;
    if (m_aGrid[s].defId == 0 || !DefSize(m_aGrid[s].defId, &w, &h)) continue;
    const int c0 = s % P2P_GRID_COLUMNS, r0 = s / P2P_GRID_COLUMNS;
    // Only the part inside the grid is marked: nothing wraps into the next row.
    for (int r = r0; r < r0 + h && r < P2P_GRID_ROWS; ++r)
      for (int c = c0; c < c0 + w && c < P2P_GRID_COLUMNS; ++c) m_abyGridOccupied[c + r * P2P_GRID_COLUMNS] = 1;
  }
}

// With rebuild 0 the map is taken as it stands, which is right only if the grid has not changed
// since the last rebuild.
int BSP2PTradeOffer::CanPlaceInGrid(int slot, int width, int height, int rebuild) {
  if (!IsGridSlot(slot) || width < 1 || height < 1) return 0;
  const int c0 = slot % P2P_GRID_COLUMNS, r0 = slot / P2P_GRID_COLUMNS;
  // Keeps the index below within its row and the map: without it, a too-wide item would be tested
  // against the start of the next row.
  if (c0 + width > P2P_GRID_COLUMNS || r0 + height > P2P_GRID_ROWS) return 0;
  if (rebuild) RebuildGridOccupancy();
  for (int r = r0; r < r0 + height; ++r)
    for (int c = c0; c < c0 + width; ++c)
      if (m_abyGridOccupied[c + r * P2P_GRID_COLUMNS]) return 0;
  return 1;
}

int BSP2PTradeOffer::FindFreeGridSlot(int width, int height, int* outSlot) {
  // One rebuild serves the whole scan, since the grid does not change meanwhile. The first fit in
  // row order wins, and outSlot stays unwritten when nothing fits.
  RebuildGridOccupancy();
  for (int s = 0; s < P2P_GRID_SLOTS; ++s)
    if (CanPlaceInGrid(s, width, height, 0)) {
      if (outSlot) *outSlot = s;
      return 1;
    }
  return 0;
}

int DecodeTradeOfferBags(BSP2PTradeOffer* offer, CCoder& coder) {
  if (offer == nullptr) return 0;
  // Locks for every offer, shared or not, unlike CopyTo.
  std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
  // Only a bag without arrays is initialised, so repeated decoding reuses the existing ones.
  if (!offer->m_mainBag.HasArrays()) offer->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  if (!offer->m_bag2.HasArrays()) offer->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
  const int main = offer->m_mainBag.ReadMessage(coder);
  // Both reads share one coder, so their order matters. They run before the results are combined,
  // because calling them inside the && would skip the second bag whenever the first failed.
  const int second = offer->m_bag2.ReadMessageShort(coder);
  return main && second;
}
