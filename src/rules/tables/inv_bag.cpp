/*
 * Keeps items on a grid in parallel arrays indexed by cell, so one cell number reaches an item's
 * id, count, enhancements and times. Init has to succeed before anything can be stored. Placing
 * checks the rectangle against the grid, then marks the anchor cell and the covered occupancy
 * cells, and TakeItemAt undoes both. FindFree reads the occupancy and reservation layers to
 * propose an anchor for the placing calls. Record queries compare stored ids while object queries
 * resolve handles, so an object placed by PutItemAt is not found by FindItem, nor a definition
 * placed by PutDefAt by FindItemObject.
 */
#include "rules/tables/inv_bag.h"

#include <cstring>

#include "Share/rule_random.h"
#include "core/files/error_log.h"
#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/calendar_time.h"
#include "rules/tables/unit_id_family.h"

BCInvBag::BCInvBag() {
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
  m_handCreature = CreatureRecord{};
  Reset();
}

BCInvBag::~BCInvBag() { Free(); }

void BCInvBag::Reset() {
  // Records that hold bags call this on fresh bags; the arrays are owned,
  // so a bag that still had some frees them instead of losing them.
  Free();
  // Free leaves the hand byte and the bag kind as they are, so Reset puts them back itself.
  m_byHandFlag = 0;
  m_uBagKind = INV_BAG_KIND_INVENTORY;
}

int BCInvBag::Init(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return 0;
  // A bag set up again (the trade record's bags at every zone entry)
  // keeps no arrays of its previous life; its owner stays.
  FreeArrays();
  m_iColumns = columns;
  m_iRows = rows;
  // A bag of 8 x 18 gives n = 144. make_unique zeroes each array, so a new bag reads as empty with
  // no ids and no occupied cells.
  const size_t n = size_t(columns) * size_t(rows);
  m_pItemCells = std::make_unique<ItemCell[]>(n);
  m_pOccupancy = std::make_unique<OccupancyCell[]>(n);
  m_pReserved = std::make_unique<OccupancyCell[]>(n);
  // One entry more than there are cells, because the hand takes entry 0 and cell i is found at i +
  // 1.
  m_pbyDirty = std::make_unique<uint8_t[]>(n + 1);
  m_piCount = std::make_unique<int32_t[]>(n);
  // Counts are the one array that does not start at 0: -1 marks a cell whose count was never
  // written.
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
  // A plain pointer into the owned array. It must be renewed here and cleared in FreeArrays, or it
  // would point at freed cells.
  m_pCellsAlias = m_pItemCells.get();
  m_wItemCount = 0;
  m_byHandSource = INV_HAND_FROM_BAG;
  m_wHandValue = 0;
  m_hHandItem = BCObjHandle{};
  return 1;
}

// The column and row counts stay, so GetCellCount can be positive while no array exists. That is
// why the queries test m_pItemCells before they index anything.
void BCInvBag::FreeArrays() {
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
  m_pCellsAlias = nullptr;
}

// Only the handles are dropped here; the objects they name stay in the world. Use ReleaseAll when
// the items should go with the bag.
void BCInvBag::Free() {
  FreeArrays();
  m_wItemCount = 0;
  m_bChanged = 0;
  m_bySpare = 0;
  m_byHandSource = INV_HAND_FROM_BAG;
  m_pOwner = nullptr;
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
}

void BCInvBag::ReleaseAll() {
  // The objects have to leave the world before Free runs, since Free discards the handles that are
  // needed to reach them.
  if (BCVoObject* hand = m_hHandItem.Get()) {
    hand->LeaveWorld();
    m_hHandItem = BCObjHandle{};
  }
  if (m_pItemCells) {
    for (int i = 0, n = GetCellCount(); i < n; ++i) {
      BCVoObject* item = m_pItemCells[i].item.Get();
      // An empty handle and one that no longer resolves both read as null and are passed over.
      if (item == nullptr) continue;
      item->LeaveWorld();
      m_pItemCells[i].item = BCObjHandle{};
    }
  }
  Free();
}

// --- Helpers.

int BCInvBag::IsAreaInGrid(int cell, int width, int height) const {
  // This test also protects the division below: a bag without columns has a cell count of 0, so
  // every cell is refused before the remainder is taken.
  if (cell < 0 || cell >= GetCellCount() || width < 1 || height < 1) return 0;
  // The column test stops a rectangle from running on into the next row. With 8 columns, cell 14
  // is column 6 of row 1: width 2 ends at 8 and fits, width 3 ends at 9 and is refused although
  // cell 16 exists.
  return cell % m_iColumns + width <= m_iColumns && cell / m_iColumns + height <= m_iRows;
}

int BCInvBag::CheckArea(const char* operation, int cell, int width, int height) const {
  if (IsAreaInGrid(cell, width, height)) return 1;
  WriteErrorLog("BCInvBag::%s Area Out Of Grid[%d,%d,%d]", operation, cell, width, height);
  return 0;
}

// Finds an item only at its anchor, because MarkObject stores the handle in that one item cell.
// For a cell somewhere inside an item's rectangle use GetItemObjectAtCell.
BCVoObject* BCInvBag::ObjectAt(int cell) {
  if (m_pItemCells == nullptr || cell < 0 || cell >= GetCellCount()) return nullptr;
  return m_pItemCells[cell].item.Get();
}

int BCInvBag::FindObjectCell(int defId) {
  if (m_pItemCells == nullptr) return -1;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    BCVoObject* item = m_pItemCells[i].item.Get();
    if (item && item->m_iDefId == defId) return i;
  }
  return -1;
}

// The order of the tests decides what is added: remaining time for a dated item, a time value for
// a timed one, and units for the rest. Only kept is changed; the caller has to get rid of added.
void BCInvBag::MergeInto(BCVoObject* kept, BCVoObject* added) {
  const int category = GetItemCategoryValue(kept);
  const int kind = GetItemKindValue(kept);
  if (IsDatedItem(category, kind)) {
    // A dated item holds an expiry moment: the added one brings the time it
    // has left.
    const int64_t t = int64_t(GetItemTimeValue(added)) - int64_t(GetCalendarTime(nullptr));
    // If the added item expires at 5000 and the clock reads 4400, the kept one gains 600. An item
    // past its moment gives a negative rest and adds nothing, so it cannot shorten the kept time.
    // The subtraction is done in 64 bits so that it cannot overflow.
    if (t >= 0) AddItemTimeValue(kept, int(t));
  } else if (IsTimedItem(category, kind)) {
    // No clock is involved here: the value is handed over as it stands, and a negative one is
    // ignored.
    const int t = GetItemTimeValue(added);
    if (t >= 0) AddItemTimeValue(kept, t);
  } else {
    AddItemCount(kept, GetItemCount(added));
  }
}

// Writes without any bounds test, so the caller must have passed CheckArea with the same cell and
// size. With 8 columns, a 2 x 3 item at cell 10 covers 10, 11, 18, 19, 26 and 27.
void BCInvBag::MarkObject(BCVoObject* item, int cell, int width, int height) {
  m_pItemCells[cell].item.Set(item);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      OccupancyCell& o = m_pOccupancy[cell + i + j * m_iColumns];
      o.occupied = 1;
      o.item.Set(item);
    }
  // The item remembers its own anchor. TakeItemAt reads it back to know which rectangle to clear,
  // so it must match the cell used above.
  SetItemCellIndex(item, cell);
  m_pItemCells[cell].anchor = uint16_t(cell);
  ++m_wItemCount;
  // Only the anchor's flag is raised, not those of the other covered cells.
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
}

// --- Placement.

int BCInvBag::FindFreeCell(int width, int height, int* outCell) { return FindFree(width, height, outCell, 0); }

int BCInvBag::FindFreeCellRowMajor(int width, int height, int* outCell) { return FindFree(width, height, outCell, 1); }

// Does not test the grid itself. FindFree passes only anchors whose rectangle lies inside, and a
// new caller must do the same.
int BCInvBag::IsAreaFree(int anchor, int width, int height) const {
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int c = anchor + i + j * m_iColumns;
      if (m_pOccupancy[c].occupied || m_pReserved[c].occupied) return 0;
    }
  return 1;
}

int BCInvBag::FindFree(int width, int height, int* outCell, int rowMajor) {
  // Cell 0 is also a real anchor, so the caller has to go by the return value and not by this
  // number.
  if (outCell) *outCell = 0;
  if (m_pItemCells == nullptr) return 0;
  // An item takes at least one cell, so this many items leave no room. A bag filled by fewer,
  // larger items passes this test and is found full by the scan.
  if (m_wItemCount >= GetCellCount()) return 0;
  if (width <= 0 || height <= 0) {
    WriteErrorLog("INVALID INV SIZE[%d,%d]", width, height);
    return 0;
  }
  // The last anchors that keep the rectangle inside. For 2 x 3 in an 8 x 18 bag they are column 6
  // and row 15. A size larger than the grid makes one of them negative, so that loop never runs
  // and the answer is 0.
  const int lastColumn = m_iColumns - width;
  const int lastRow = m_iRows - height;
  // In that example the column order tries cells 0, 8, 16 and so on to 120 before cell 1, while
  // the row order tries 0 to 6 and then 8.
  const int outer = rowMajor ? lastRow : lastColumn;
  const int inner = rowMajor ? lastColumn : lastRow;
  for (int a = 0; a <= outer; ++a)
    for (int b = 0; b <= inner; ++b) {
      const int column = rowMajor ? b : a;
      const int row = rowMajor ? a : b;
      const int anchor = column + row * m_iColumns;
      // A quick look at the anchor alone avoids the walk over the rectangle for cells that are
      // taken.
      if (m_pOccupancy[anchor].occupied || m_pReserved[anchor].occupied) continue;
      if (!IsAreaFree(anchor, width, height)) continue;
      if (outCell) *outCell = anchor;
      return 1;
    }
  return 0;
}

int BCInvBag::PutItemAt(BCVoObject* item, int cell) {
  if (m_pItemCells == nullptr || item == nullptr) return 0;
  const int width = GetItemCellWidth(item);
  const int height = GetItemCellHeight(item);
  if (!CheckArea("PutItemAt", cell, width, height)) return 0;
  MarkObject(item, cell, width, height);
  return 1;
}

int BCInvBag::PutDefAt(BCVoObjectDef* def, int cell) {
  if (m_pItemCells == nullptr || def == nullptr) return 0;
  const int width = def->GetCellWidth();
  const int height = def->GetCellHeight();
  if (!CheckArea("PutDefAt", cell, width, height)) return 0;
  // The id is kept in 16 bits and only at the anchor; the other covered cells lead to it through
  // their anchor value.
  m_pItemCells[cell].defId = uint16_t(def->m_iDefId);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      OccupancyCell& o = m_pOccupancy[cell + i + j * m_iColumns];
      o.occupied = 1;
      // The handle is emptied so that object queries do not meet an earlier item in an area that
      // now belongs to a definition.
      o.item = BCObjHandle{};
      o.anchor = cell;
    }
  m_pItemCells[cell].anchor = uint16_t(cell);
  // Counted like an object, so FindFree's test for a full bag includes it. The dirty and changed
  // flags are not raised.
  ++m_wItemCount;
  return 1;
}

int BCInvBag::AddItemStacking(BCVoObject* item, int cell) {
  if (m_pItemCells == nullptr || item == nullptr) return 0;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    BCVoObject* kept = m_pItemCells[i].item.Get();
    // Skipping the item itself matters when it already lies in this bag: it would otherwise be
    // merged into itself and then leave the world.
    if (kept == nullptr || kept == item || kept->m_iDefId != item->m_iDefId) continue;
    m_pbyDirty[i + 1] = 1;
    MergeInto(kept, item);
    // After a merge the passed object is out of the world and the given cell was not used. The
    // caller must carry on with the kept object, not with this pointer.
    item->LeaveWorld();
    m_bChanged = 1;
    return 1;
  }
  const int width = GetItemCellWidth(item);
  const int height = GetItemCellHeight(item);
  if (!CheckArea("AddItemStacking", cell, width, height)) return 0;
  MarkObject(item, cell, width, height);
  return 1;
}

BCVoObject* BCInvBag::TakeItemAt(int cell) {
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr) return nullptr;
  // Position and size are read before anything is cleared, because the item's cell index is set to
  // 0 further down.
  const int anchor = GetItemCellIndex(item);
  const int width = GetItemCellWidth(item);
  const int height = GetItemCellHeight(item);
  if (anchor >= 0 && anchor < GetCellCount()) {
    // Cleared only inside the grid, whatever the item says of itself.
    const int column = anchor % m_iColumns;
    const int row = anchor / m_iColumns;
    for (int j = 0; j < height && row + j < m_iRows; ++j)
      for (int i = 0; i < width && column + i < m_iColumns; ++i) {
        OccupancyCell& o = m_pOccupancy[anchor + i + j * m_iColumns];
        // The anchor number stays behind in the cell; record queries look at the occupied flag
        // first and so do not use it.
        o.occupied = 0;
        o.item = BCObjHandle{};
      }
  }
  SetItemCellIndex(item, 0);
  m_pItemCells[cell].item = BCObjHandle{};
  m_pItemCells[cell].anchor = 0;
  // The count is an unsigned 16-bit number, so lowering it from 0 would wrap to 65535 and make the
  // bag look full to FindFree.
  if (m_wItemCount > 0) --m_wItemCount;
  m_bChanged = 1;
  m_pbyDirty[cell + 1] = 1;
  return item;
}

// --- Record-view queries.

int BCInvBag::GetItemAt(int column, int row, int* outAnchor, int* outDefId) {
  // On failure the anchor reads 0, but outDefId keeps whatever the caller had in it.
  if (outAnchor) *outAnchor = 0;
  if (m_pItemCells == nullptr || !IsValidCell(column, row)) return 0;
  const OccupancyCell& o = m_pOccupancy[column + row * m_iColumns];
  if (!o.occupied) return 0;
  if (outAnchor) *outAnchor = o.anchor;
  if (outDefId) *outDefId = IsValidCellIndex(o.anchor) ? m_pItemCells[o.anchor].defId : 0;
  return 1;
}

// Reads the id stored at exactly this cell and does not follow the anchor, so a covered cell that
// is not an anchor normally gives 0. GetItemAt accepts any covered cell.
int BCInvBag::GetItemIdAt(int cell) {
  if (m_pItemCells == nullptr || !IsValidCellIndex(cell)) return 0;
  return m_pItemCells[cell].defId;
}

int BCInvBag::GetItemIdAtCell(int cell) { return GetItemIdAt(cell); }

int BCInvBag::FindItem(int defId) {
  if (m_pItemCells == nullptr) return -1;
  for (int i = 0, n = GetCellCount(); i < n; ++i)
    if (m_pItemCells[i].defId == defId) return i;
  return -1;
}

// Id 0 stands for an empty cell, and FindItem would answer it with the first cell that has no id.
// This form refuses it.
int BCInvBag::FindItemIndex(int defId) {
  if (m_pItemCells == nullptr || defId == 0) return -1;
  return FindItem(defId);
}

// Copies whatever the arrays hold at the cell, without testing index or occupancy; both callers do
// that first. Null pointers are skipped, and outOptions needs room for ITEM_OPTION_COUNT bytes.
void BCInvBag::ReadCellValues(int cell, int* outCount, CreatureRecord* outCreature, int* outAttackPlus,
                              int* outDefencePlus, int* outLevelReduction, uint8_t* outOptions, int* outWear,
                              int* outTimeValue, int* outGrade, int* outExpiryTime, int* outExpiryKind,
                              int* outAttackLevel, int* outDefenceLevel) {
  if (outCount) *outCount = m_piCount[cell];
  if (outCreature) *outCreature = m_pCreatures[cell];
  if (outAttackPlus) *outAttackPlus = m_pwAttackPlus[cell];
  if (outDefencePlus) *outDefencePlus = m_pbyDefencePlus[cell];
  if (outLevelReduction) *outLevelReduction = m_pbyLevelReduction[cell];
  if (outOptions) std::memcpy(outOptions, OptionsAt(cell), ITEM_OPTION_COUNT);
  if (outWear) *outWear = m_pwWear[cell];
  if (outTimeValue) *outTimeValue = m_piTimeValue[cell];
  if (outGrade) *outGrade = m_pbyGrade[cell];
  if (outExpiryTime) *outExpiryTime = m_piExpiryTime[cell];
  if (outExpiryKind) *outExpiryKind = m_pbyExpiryKind[cell];
  if (outAttackLevel) *outAttackLevel = m_pwAttackLevel[cell];
  if (outDefenceLevel) *outDefenceLevel = m_pwDefenceLevel[cell];
}

int BCInvBag::GetItemDetailAt(int column, int row, int* outDefId, int* outAnchor, int* outCount,
                              CreatureRecord* outCreature, int* outAttackPlus, int* outDefencePlus,
                              int* outLevelReduction, uint8_t* outOptions, int* outWear, int* outTimeValue,
                              int* outGrade, int* outExpiryTime, int* outExpiryKind, int* outAttackLevel,
                              int* outDefenceLevel) {
  if (m_pItemCells == nullptr || !IsValidCell(column, row)) return 0;
  const OccupancyCell& o = m_pOccupancy[column + row * m_iColumns];
  if (!o.occupied || !IsValidCellIndex(o.anchor)) return 0;
  // The values are stored at the anchor only, so a query on any covered cell is led there before
  // reading.
  const int anchor = o.anchor;
  if (outDefId) *outDefId = m_pItemCells[anchor].defId;
  if (outAnchor) *outAnchor = anchor;
  ReadCellValues(anchor, outCount, outCreature, outAttackPlus, outDefencePlus, outLevelReduction, outOptions, outWear,
                 outTimeValue, outGrade, outExpiryTime, outExpiryKind, outAttackLevel, outDefenceLevel);
  return 1;
}

int BCInvBag::GetCellDataByIndex(int cell, int* outDefId, int* outCount, CreatureRecord* outCreature,
                                 int* outAttackPlus, int* outDefencePlus, int* outLevelReduction, uint8_t* outOptions,
                                 int* outWear, int* outTimeValue, int* outGrade, int* outExpiryTime, int* outExpiryKind,
                                 int* outAttackLevel, int* outDefenceLevel) {
  if (m_pItemCells == nullptr || !IsValidCellIndex(cell)) return 0;
  const int defId = m_pItemCells[cell].defId;
  // Written before the test for an empty cell, so the caller sees id 0 there, while the other
  // outputs stay untouched.
  if (outDefId) *outDefId = defId;
  if (defId == 0) return 0;
  ReadCellValues(cell, outCount, outCreature, outAttackPlus, outDefencePlus, outLevelReduction, outOptions, outWear,
                 outTimeValue, outGrade, outExpiryTime, outExpiryKind, outAttackLevel, outDefenceLevel);
  return 1;
}

// Reports the first cell with this id and ignores further ones. A result of 0 can mean that the
// item is absent or that its time value is 0.
int BCInvBag::GetItemTime(int defId) {
  const int cell = FindItem(defId);
  if (cell < 0 || !m_pOccupancy[cell].occupied) return 0;
  return m_piTimeValue[cell];
}

// Gives the same answer as GetItemTime but first refuses ids for which the definition manager has
// no entry.
int BCInvBag::GetItemTimeByDef(int defId) {
  if (m_pItemCells == nullptr || defId <= 0 || g_bcVoDefMgr.GetDef(uint32_t(defId)) == nullptr) return 0;
  return GetItemTime(defId);
}

int BCInvBag::GetTimeAt(int cell) {
  if (m_pItemCells == nullptr || !IsValidCellIndex(cell) || !m_pOccupancy[cell].occupied) return 0;
  return m_piTimeValue[cell];
}

int BCInvBag::HasItem(int defId) {
  if (m_pItemCells == nullptr || defId == 0) return 0;
  // The hand's id counts as well, so a page key held there still opens its page in
  // ChangoPageUnlocked.
  return m_wHandDefId == defId || ContainsDefId(defId);
}

int BCInvBag::HasItemMatching(bool (*predicate)(int defId)) {
  if (m_pItemCells == nullptr || predicate == nullptr) return 0;
  // Id 0 is kept from the predicate here and in the loop, so it need not handle empty cells.
  if (m_wHandDefId != 0 && predicate(m_wHandDefId)) return 1;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    const int id = m_pItemCells[i].defId;
    if (id != 0 && predicate(id)) return 1;
  }
  return 0;
}

int BCInvBag::ContainsDefId(int defId) {
  if (m_pItemCells == nullptr || defId == 0) return 0;
  for (int i = 0, n = GetCellCount(); i < n; ++i)
    if (m_pItemCells[i].defId == defId) return 1;
  return 0;
}

int BCInvBag::CountItem(int defId) {
  if (m_pItemCells == nullptr || defId <= 0) return 0;
  int count = 0;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    if (m_pItemCells[i].defId != defId) continue;
    if (count == 0) {
      // A stackable item is counted from its first stack only.
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
      // With stacks of 30 and 20 the answer is 30, whereas two single items give 2. The definition
      // is looked up once, at the first match; an id without a definition is counted cell by cell.
      if (def && def->IsStackable()) return m_piCount[i];
    }
    ++count;
  }
  return count;
}

int BCInvBag::CountItemRecords(int defId) { return CountItem(defId); }

int BCInvBag::GetCountAt(int cell, int defId) {
  if (m_pItemCells == nullptr || !IsValidCellIndex(cell)) return 0;
  const int id = m_pItemCells[cell].defId;
  // Passing 0 as defId accepts whatever lies in the cell; any other id must match.
  if (id == 0 || (defId != 0 && id != defId)) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  return def && def->IsStackable() ? m_piCount[cell] : 1;
}

int BCInvBag::CountExactItem(int defId, int attackPlus, int defencePlus, int levelReduction, int grade,
                             const uint8_t options[ITEM_OPTION_COUNT], int levelSum) {
  if (m_pItemCells == nullptr || defId <= 0) return 0;
  int count = 0;
  bool first = true;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    if (m_pItemCells[i].defId != defId) continue;
    if (first) {
      first = false;
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
      // A stackable item returns here before any enhancement is compared, so the remaining
      // arguments matter only for single items.
      if (def && def->IsStackable()) return m_piCount[i];
    }
    if (m_pwAttackPlus[i] != attackPlus || m_pbyDefencePlus[i] != defencePlus ||
        m_pbyLevelReduction[i] != levelReduction || m_pbyGrade[i] != grade)
      continue;
    // Only the sum of the two levels is compared: 3 and 2 match a levelSum of 5, and so do 1 and
    // 4.
    if (m_pwAttackLevel[i] + m_pwDefenceLevel[i] != levelSum) continue;
    // Null options leave the option bytes out of the comparison.
    if (options && std::memcmp(OptionsAt(i), options, ITEM_OPTION_COUNT) != 0) continue;
    ++count;
  }
  return count;
}

int BCInvBag::CountExchangeablePartItems() {
  if (m_pItemCells == nullptr) return 0;
  int count = 0;
  for (int i = 0, n = GetCellCount(); i < n; ++i) {
    if (!IsPartGroup30218(m_pItemCells[i].defId) || m_pwAttackPlus[i] != 0) continue;
    int sum = 0;
    // The bytes are unsigned, so a sum of 0 proves that each option is 0. One set option excludes
    // the item, as does any attack plus.
    for (int k = 0; k < ITEM_OPTION_COUNT; ++k) sum += OptionsAt(i)[k];
    if (sum == 0) ++count;
  }
  return count;
}

int BCInvBag::HasStackOverLimit() {
  if (m_pItemCells == nullptr) return 0;
  // The comparison is strict: 99998 is still allowed and 99999 is reported. Stacks outside the
  // card id range are not limited here.
  for (int i = 0, n = GetCellCount(); i < n; ++i)
    if (IsCardItemRangeId(m_pItemCells[i].defId) && m_piCount[i] > INV_BAG_CARD_STACK_LIMIT) return 1;
  return 0;
}

// --- Object-view queries.

BCVoObject* BCInvBag::GetItemObjectAt(int cell) { return ObjectAt(cell); }
BCVoObject* BCInvBag::GetItemObjectByIndex(int cell) { return ObjectAt(cell); }

BCVoObject* BCInvBag::GetItemObjectAtCell(int column, int row) {
  if (m_pItemCells == nullptr || !IsValidCell(column, row)) return nullptr;
  // Each covered cell holds the item's handle, so any cell of the rectangle finds it, not just the
  // anchor.
  return m_pOccupancy[column + row * m_iColumns].item.Get();
}

int BCInvBag::GetAnchorItemAt(int column, int row, int* outDefId, int* outAnchor) {
  BCVoObject* item = GetItemObjectAtCell(column, row);
  if (item == nullptr) return 0;
  const int anchor = GetItemCellIndex(item);
  if (outDefId) *outDefId = item->m_iDefId;
  // The anchor is looked up through the index the item keeps of itself, which is checked against
  // the grid before it is used.
  if (outAnchor) *outAnchor = IsValidCellIndex(anchor) ? m_pItemCells[anchor].anchor : 0;
  return 1;
}

int BCInvBag::GetItemIfId(int defId, int cell, BCVoObject** outItem) {
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr || item->m_iDefId != defId) return 0;
  if (outItem) *outItem = item;
  return 1;
}

int BCInvBag::IsItemAt(int defId, int cell, int anchor, int count) {
  BCVoObject* item = ObjectAt(cell);
  // A non-null object proves that the arrays exist and the index is valid, so the anchor may be
  // read after it.
  if (item == nullptr || item->m_iDefId != defId || m_pItemCells[cell].anchor != anchor) return 0;
  BCVoObjectDef* def = defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr;
  if (def == nullptr) return 0;
  // For a single item count is ignored. A stack must hold at least that many units: 4 do not
  // satisfy a request for 5.
  return !def->IsStackable() || GetItemCount(item) >= count;
}

BCVoObject* BCInvBag::FindItemObject(int defId) { return FindItemObjectIndex(defId, nullptr); }

// The hand is asked first, so it wins over an object of the same definition in the grid.
BCVoObject* BCInvBag::FindItemObjectOrHand(int defId) {
  BCVoObject* hand = GetHandItem();
  if (hand && hand->m_iDefId == defId) return hand;
  return FindItemObject(defId);
}

BCVoObject* BCInvBag::FindItemObjectIndex(int defId, int* outCell) {
  const int cell = FindObjectCell(defId);
  // On failure outCell is not written, so the returned pointer has to be tested before the cell is
  // used.
  if (cell < 0) return nullptr;
  if (outCell) *outCell = cell;
  return m_pItemCells[cell].item.Get();
}

BCVoObject* BCInvBag::GetHandItem() { return m_pItemCells ? m_hHandItem.Get() : nullptr; }
BCVoObject* BCInvBag::GetHandItemUnchecked() { return m_hHandItem.Get(); }

BCVoObject* BCInvBag::GetRandomUnstackableItem() {
  if (m_pItemCells == nullptr) return nullptr;
  int cells[INV_BAG_RANDOM_LIST];
  int count = 0;
  // The scan stops when the list is full, which keeps the writes inside the array.
  for (int i = 0, n = GetCellCount(); i < n && count < INV_BAG_RANDOM_LIST; ++i) {
    BCVoObject* item = m_pItemCells[i].item.Get();
    if (item && !IsItemStackable(item)) cells[count++] = i;
  }
  // Without this return the remainder below would divide by zero.
  if (count == 0) return nullptr;
  // The choice goes through TakeItemAt, so the item is really removed and the cell is marked
  // dirty; the caller now has to place it or dispose of it.
  return TakeItemAt(cells[RuleRandom() % count]);
}

// --- Dirty flags.

void BCInvBag::MarkCellDirty(int cell, uint8_t value) {
  // In a bag of 144 cells, cell -1 sets entry 0 and cell 143 sets entry 144, the last one. Cell
  // 144 is ignored.
  if (m_pbyDirty && cell + 1 >= 0 && cell + 1 <= GetCellCount()) m_pbyDirty[cell + 1] = value;
}

int BCInvBag::SetAllDirty(uint8_t value) {
  if (m_pbyDirty == nullptr) return 0;
  const int n = GetCellCount() + 1;
  std::memset(m_pbyDirty.get(), value, size_t(n));
  // The number of flags set, hand included: 145 for an 8 x 18 bag.
  return n;
}

int BCInvBag::IsValidCellIndex(int cell) const { return cell >= 0 && cell < GetCellCount(); }

int BCInvBag::IsValidCell(int column, int row) const {
  // Column and row are tested separately because a column that is too large can still yield a
  // valid index: column 8 of row 0 would become cell 8, the start of row 1.
  return column >= 0 && column < m_iColumns && row >= 0 && row < m_iRows;
}

// --- Reservation layer.

void BCInvBag::ClearReserved() {
  // Wipes the reservations without touching occupancy or the item count, so placed items are
  // unaffected.
  if (m_pReserved == nullptr) return;
  for (int i = 0, n = GetCellCount(); i < n; ++i) m_pReserved[i] = OccupancyCell{};
}

// Does not ask whether the area is free. A reservation changes only this layer, yet FindFree
// avoids it, so several items can be laid out in turn before ClearReserved removes the marks.
int BCInvBag::ReserveArea(int width, int height, int anchor) {
  if (m_pItemCells == nullptr) return 0;
  if (!CheckArea("ReserveArea", anchor, width, height)) return 0;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) m_pReserved[anchor + i + j * m_iColumns].occupied = 1;
  return 1;
}
