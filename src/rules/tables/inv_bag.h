// BCInvBag: the item grid behind every item collection (the main bag 8 x 18,
// the second bag 8 x 3, the warehouse pages, the bags of the player item
// record, the shop goods grids). Cell = column + row x columns, row 0 on top.
//
// A bag keeps two views over one occupancy layer:
//   - the record view: per anchor cell a definition id and a set of item
//     values (count, enhancements, options, times, a carried creature), as
//     the server's bag messages and records write them;
//   - the object view: item objects referred to by weak handles, which the
//     placement, hand and transfer operations work on.
// An item covers the rectangle of its definition's size whose top-left cell
// is its anchor; every covered cell of the occupancy layer names the anchor
// (record view) or holds the item's handle (object view). Besides them a
// reservation layer serves the fit checks, and dirty flags (entry 0 the
// hand, entry i + 1 cell i) and a changed flag record what changed.
//
// Contracts:
//   - Every operation first tests that the arrays exist; without them it
//     answers 0, -1 or null and changes nothing.
//   - No operation writes outside the grid: a rectangle that leaves it is
//     refused (nothing written, one log line). Whether an area is free
//     stays the caller's business where the operation says so.
//   - The bag owns its arrays; the item objects belong to the registry and
//     are only referred to. A handle that no longer resolves reads as empty.
//   - The bag has no lock: it belongs to the main thread. The bags of the
//     process-wide trade records, which the network side writes, are
//     guarded by their owner.
#pragma once

#include <cstdint>
#include <memory>

#include "core/util/obj_handle.h"
#include "rules/tables/item_value_set.h"

class BCVoObject;
class BCVoObjectDef;
class BCVoUnit;
struct BSMyPD;
struct BSP2PTradeOffer;
struct CCoder;

inline constexpr int INV_BAG_COLUMNS = 8;
inline constexpr int INV_BAG_ROWS_MAIN = 18;
inline constexpr int INV_BAG_ROWS_SECOND = 3;
// Room of the random pick's list (more than any bag has cells).
inline constexpr int INV_BAG_RANDOM_LIST = 1024;
// The id range that ListItemsInRange reports.
inline constexpr int INV_BAG_LIST_FIRST_ID = 42000;
inline constexpr int INV_BAG_LIST_LAST_ID = 42012;
// A card stack above this count is over the limit.
inline constexpr int INV_BAG_CARD_STACK_LIMIT = 99998;

enum InvBagKind : uint32_t {
  INV_BAG_KIND_INVENTORY = 0,
  INV_BAG_KIND_WAREHOUSE = 1,  // a warehouse page
  INV_BAG_KIND_OTHER = 2,      // told apart only by the drop's audit entry
};

// Where the hand item came from.
enum InvHandSource : uint8_t {
  INV_HAND_FROM_BAG = 0,              // a cell of this bag (the hand value is the cell)
  INV_HAND_FROM_EQUIPMENT = 1,        // the owner's equipment slot
  INV_HAND_FROM_BODY = 2,             // the owner's body-part slot
  INV_HAND_FROM_COMPANION_EQUIP = 3,  // the companion's equipment slot
  INV_HAND_FROM_COMPANION_BODY = 4,   // the companion's body-part slot
  INV_HAND_FROM_OTHER_BAG = 5,        // a cell of another bag
};

// The audit entry's source of a merge out of another bag.
enum InvAuditSource : int {
  INV_AUDIT_FROM_BAG = 0,
  INV_AUDIT_FROM_WAREHOUSE = 5,
  INV_AUDIT_FROM_OTHER = 6,
};

struct ItemCell {
  BCObjHandle item;     // object view: the anchored item
  uint16_t defId = 0;   // record view: the id anchored here, 0 none
  uint16_t anchor = 0;  // the cell's own index when an item is anchored here
};

struct OccupancyCell {
  uint8_t occupied = 0;
  BCObjHandle item;    // object view: the covering item; empty in the record view
  int32_t anchor = 0;  // record view: the anchor of the covering item
};

// AddToStack's arguments.
struct InvStackArgs {
  int32_t defId;
  int32_t count;
  int32_t removeWhenEmpty;
  int32_t ignored;
};

// An id and a count (the record adds, the range list).
struct InvItemCount {
  int32_t defId;
  int32_t count;
};

// One entry of CanFitItemList: an id (0: a bare area; negative ends the
// list) and its size.
struct InvFitEntry {
  int32_t defId;
  int32_t width;
  int32_t height;
};

// The carried-effect scan's answers besides its 21 pairs.
struct CarriedEffectEntry {
  int32_t itemId;
  int32_t timeValue;
};
inline constexpr int CARRIED_EFFECT_PAIRS = 21;
inline constexpr int CARRIED_EFFECT_OUTS = 2 * CARRIED_EFFECT_PAIRS;
inline constexpr int CARRIED_EFFECT_ENTRIES_A = 37;  // entries 1 .. 37
inline constexpr int CARRIED_EFFECT_ENTRIES_B = 28;  // entries 39 .. 66
inline constexpr int CARRIED_EFFECT_ID_ONLY_ENTRY = 38;
inline constexpr int CARRIED_EFFECT_LAST_ENTRY = 66;
// Entries 1 .. 66 in the order of their item lists; entry 50 has no list
// and stays 0.
struct CarriedEffectRecord {
  CarriedEffectEntry a[CARRIED_EFFECT_ENTRIES_A];
  int32_t itemId38;  // entry 38 keeps no time
  CarriedEffectEntry b[CARRIED_EFFECT_ENTRIES_B];
  // Every entry and the id of entry 38 to 0.
  void Clear() { *this = CarriedEffectRecord{}; }
};
// Entry 1 .. 66 of the record; null for 38 (itemId38) and outside.
inline CarriedEffectEntry* GetCarriedEffectEntry(CarriedEffectRecord* record, int entry) {
  if (entry >= 1 && entry < CARRIED_EFFECT_ID_ONLY_ENTRY) return &record->a[entry - 1];
  if (entry > CARRIED_EFFECT_ID_ONLY_ENTRY && entry <= CARRIED_EFFECT_LAST_ENTRY)
    return &record->b[entry - CARRIED_EFFECT_ID_ONLY_ENTRY - 1];
  return nullptr;
}

class BCInvBag {
 public:
  BCInvBag();
  ~BCInvBag();
  BCInvBag(const BCInvBag&) = delete;
  BCInvBag& operator=(const BCInvBag&) = delete;

  // --- Lifecycle.
  // Clears the fields and drops the arrays (constructors of records that
  // hold bags).
  void Reset();
  // Stores the size and makes every array afresh (a bag that holds arrays
  // frees them first); the hand and the item count start empty, the owner
  // and the bag kind stay. 1; 0 for a size that is not positive.
  int Init(int columns, int rows);
  // Frees every array and clears the count, the hand, the flags and the
  // owner; the size stays.
  void Free();
  void Release() { Free(); }
  // The hand item and every cell's item that still resolves leave the
  // world; then Free.
  void ReleaseAll();

  // --- Placement (object view).
  // The first free area (neither occupied nor reserved), column by column
  // or row by row: 1 and its anchor; 0 when none, when the bag is full or
  // for a size that is not positive (logged).
  int FindFreeCell(int width, int height, int* outCell);
  int FindFreeCellRowMajor(int width, int height, int* outCell);
  // Anchors the item at the cell without testing that the area is free.
  // 1; 0 when the rectangle leaves the grid (logged).
  int PutItemAt(BCVoObject* item, int cell);
  // A definition's footprint and id without an object (fit checks). 1; 0
  // as PutItemAt.
  int PutDefAt(BCVoObjectDef* def, int cell);
  // Merges the item into the first object of its definition, else anchors
  // it at the cell. 1 when merged or placed.
  int AddItemStacking(BCVoObject* item, int cell);
  // The item anchored at the cell, out of the grid (still in the world).
  BCVoObject* TakeItemAt(int cell);

  // --- Record-view queries.
  int GetItemAt(int column, int row, int* outAnchor, int* outDefId);
  int GetItemIdAt(int cell);
  int GetItemIdAtCell(int cell);  // the twin
  int FindItem(int defId);
  int FindItemIndex(int defId);
  // The expiry moment and kind of the item covering the cell, read at its
  // anchor; 0 without arrays, for a free cell or one outside the grid.
  int32_t GetExpiryTimeAt(int cell);
  uint8_t GetExpiryKindAt(int cell);
  // The expiry moment of the item covering (column, row): cell column +
  // row x the bag's column count; 0 for a bag without cells, a free cell or
  // an item without time limit.
  uint32_t GetCellMark(int column, int row);
  int GetItemDetailAt(int column, int row, int* outDefId, int* outAnchor, int* outCount = nullptr,
                      CreatureRecord* outCreature = nullptr, int* outAttackPlus = nullptr,
                      int* outDefencePlus = nullptr, int* outLevelReduction = nullptr, uint8_t* outOptions = nullptr,
                      int* outWear = nullptr, int* outTimeValue = nullptr, int* outGrade = nullptr,
                      int* outExpiryTime = nullptr, int* outExpiryKind = nullptr, int* outAttackLevel = nullptr,
                      int* outDefenceLevel = nullptr);
  int GetCellDataByIndex(int cell, int* outDefId, int* outCount = nullptr, CreatureRecord* outCreature = nullptr,
                         int* outAttackPlus = nullptr, int* outDefencePlus = nullptr, int* outLevelReduction = nullptr,
                         uint8_t* outOptions = nullptr, int* outWear = nullptr, int* outTimeValue = nullptr,
                         int* outGrade = nullptr, int* outExpiryTime = nullptr, int* outExpiryKind = nullptr,
                         int* outAttackLevel = nullptr, int* outDefenceLevel = nullptr);
  int GetItemTime(int defId);
  int GetItemTimeByDef(int defId);
  int GetTimeAt(int cell);
  int HasItem(int defId);
  int HasItemMatching(bool (*predicate)(int defId));
  int ContainsDefId(int defId);
  int CountItem(int defId);
  int CountItemRecords(int defId);
  int GetCountAt(int cell, int defId);
  int CountExactItem(int defId, int attackPlus, int defencePlus, int levelReduction, int grade,
                     const uint8_t options[ITEM_OPTION_COUNT], int levelSum);
  int CountExchangeablePartItems();
  int HasStackOverLimit();

  // --- Object-view queries.
  BCVoObject* GetItemObjectAt(int cell);
  BCVoObject* GetItemObjectByIndex(int cell);
  BCVoObject* GetItemObjectAtCell(int column, int row);
  int GetAnchorItemAt(int column, int row, int* outDefId, int* outAnchor);
  int GetItemIfId(int defId, int cell, BCVoObject** outItem);
  int IsItemAt(int defId, int cell, int anchor, int count);
  BCVoObject* FindItemObject(int defId);
  BCVoObject* FindItemObjectOrHand(int defId);
  BCVoObject* FindItemObjectIndex(int defId, int* outCell);
  BCVoObject* GetHandItem();
  BCVoObject* GetHandItemUnchecked();
  // A random object that is not stackable, out of the grid; null when none.
  BCVoObject* GetRandomUnstackableItem();
  uint32_t GetBagKind() const { return m_uBagKind; }
  int GetPageIndex() const { return m_iPageIndex; }

  // --- Dirty flags.
  void MarkCellDirty(int cell, uint8_t value);  // cell -1: the hand
  int SetAllDirty(uint8_t value);
  int IsValidCellIndex(int cell) const;
  int IsValidCell(int column, int row) const;

  // --- Reservation layer.
  void ClearReserved();
  int ReserveArea(int width, int height, int anchor);

  // --- Hand slot.
  int SetHand(BCVoObject* item, uint8_t source, uint16_t value);
  void ClearHand();
  int PickInvFromBag(int cell);
  int DropHandAt(int cell, int noSwap, BCInvBag* otherBag, int audit);
  // ---- equipping from the hand (inv_bag_hand_equip.cpp) ----
  // Puts the hand item on the owner (the companion) at the slot: 1 when the
  // unit took it. An item it displaced comes to the hand (sources 1 and 2,
  // 3 and 4 on the companion, with the slot); noSwap refuses a swap and
  // leaves unit and hand as they were. A second displaced item goes to the
  // first free area; with none, both go back on and the item stays in hand.
  int EquipHandItem(int slot, int noSwap);
  int EquipHandItemOnCompanion(int slot, BCVoUnit* companion, int noSwap);
  // Puts the hand item back where it came from by its source: 0 without one.
  int ReturnHandToSource();
  int DropHandFromOtherAt(int cell, int noSwap, BCInvBag* sourceBag, int audit);

  // --- Stacks and removal.
  void ConsumeOne(int defId);
  void ConsumeOneAt(int cell);
  int RemoveItems(int defId, int count);
  BCVoObject* SplitStack(int defId, int count);
  void TakeItemById(int defId);
  int AddToStack(const InvStackArgs& args);
  int AddToStackArgs(int defId, int count, int removeWhenEmpty, int ignored);
  int AddToStackCount(int defId, int delta);
  void SetCellRecord(int defId, int cell, uint16_t anchor, int count, const CreatureRecord* creature,
                     uint16_t attackPlus, uint8_t defencePlus, uint8_t levelReduction,
                     const uint8_t options[ITEM_OPTION_COUNT], uint16_t wear, uint8_t grade, uint16_t attackLevel,
                     uint16_t defenceLevel);
  int ClearInventoryP2PTrade(int tag, int cell, int tag2, int count, BCVoObject** outItem);

  // --- Creating items.
  BCVoObject* CreateItemAt(int defId, int cell);
  BCVoObject* CreateItemAtWithCount(int defId, int cell, int count);
  BCVoObject* CreateItemAtStacking(int defId, int cell);
  BCVoObject* CreateEquipmentItem(int defId);
  BCVoObject* CreateBodyCompoItem(int defId);
  int CreateShopItem(int defId);
  int CreateItemRowMajor(int defId);
  int AddItemObject(BCVoObject* item);

  // --- Fit checks.
  int CanPlaceAt(int cell, BCVoObject* item);
  int CanPlaceSizeAt(int cell, int width, int height);
  int GetSingleOccupant(int cell, BCVoObject* item, BCVoObject** outObject);
  int CanFitItemList(const InvFitEntry* list, int n);
  int CanFitDefList(const int32_t* defIds, int n);

  // --- Kept for the server's side.
  // Sells count units of the stack at the cell (a single item: the item)
  // and credits the owner with the unit sell price x count (audit passed on
  // to the money rule). Unless force is set, an item the edition's no-sale
  // rule marks stays: editions 0 to 2 and 4 an item with a category or an
  // expiry kind, edition 3 one with an expiry kind. 1 when sold; 0 without
  // an owner or item, for a count outside the stack, or when the money
  // rule refuses the amount (nothing changes then).
  int SellItemAt(int cell, int unused, int count, int force, int audit);
  int AddStackRecord(const InvItemCount& entry);
  int AddItemRecord(const InvItemCount& entry);
  void ListItemsInRange(int* outCount, InvItemCount* outList, int max);
  void NoOp(int /*value*/) {}
  int WriteStub(int /*a*/, int /*b*/) { return 1; }

  // --- The carried-effect scan: outs holds the 21 pairs' pointers (item
  // id, time value) in pair order; all are cleared first, as is the record.
  void GetCarriedEffectItems(int32_t* const outs[CARRIED_EFFECT_OUTS], CarriedEffectRecord* record);

  // --- Byte formats (inv_bag_formats.h). Every reader reads only the bytes
  // it is given: a message or record that ends before its sections is
  // refused whole (0, one line, the bag unchanged); a cell, anchor or
  // rectangle that names no cell of the grid refuses that cell only. The
  // list readers apply every whole entry and skip those naming no cell.
  // Reads the long (8 x 18) or the short (8 x 3) bag message at the coder's
  // position into the record view. 1; 0 when refused.
  int ReadMessage(CCoder& coder);
  int ReadMessageShort(CCoder& coder);
  // Write the two message forms from the record view. 1; 0 for a bag of
  // another size or when the coder's buffer is full.
  int WriteMessage(CCoder& coder);
  int WriteMessageBits(CCoder& coder);
  // The unit update's cell record list and time list: the bytes used (the
  // whole given length when the list is cut inside an entry); 0 without
  // arrays or bytes.
  int LoadFromRecords(const uint8_t* data, int length);
  int LoadTimes(const uint8_t* data, int length);
  // The persistent-data records from the object view into a buffer, long
  // and short form. 1; 0 when the buffer refused the bytes.
  int WritePD(BSMyPD* pd, int value, int flag);
  int WriteChanged(BSMyPD* pd);
  // The time lists of the special items (change flags B 2048 / 0x40000000).
  int WriteSpecialItemsA(BSMyPD* pd);
  int WriteSpecialItemsB(BSMyPD* pd);
  // The records back into the record view: the bytes used, 0 when refused.
  int ReadRecord(const uint8_t* data, int length);
  int ReadPacked(const uint8_t* data, int length);
  // Builds the target's record view from this bag: mode 1 from the record
  // view, mode 0 from the objects. A target without arrays or of another
  // size is set up to this bag's size first. 1; 0 without arrays.
  int CopyTo(BCInvBag* target, int mode);
  // The server's trade execution: a cell's item (count units of a stack)
  // into the target record's pending item. 1 when moved.
  int TakeItemToPending(int cell, int count, BSP2PTradeOffer* target, int fromSecondBag);

  int GetColumns() const { return m_iColumns; }
  int GetRows() const { return m_iRows; }
  int GetCellCount() const { return m_iColumns * m_iRows; }
  bool HasArrays() const { return m_pItemCells != nullptr; }

  // Fields, in the record's order.
  uint16_t m_wItemCount = 0;  // items anchored through the object view
  BCObjHandle m_hHandItem;
  uint16_t m_wHandDefId = 0;  // record view: the hand item's id
  uint16_t m_wHandValue = 0;  // the hand item's old cell or slot
  uint8_t m_byHandFlag = 0;   // record view: the records' hand byte
  uint8_t m_byHandSource = INV_HAND_FROM_BAG;
  BCVoUnit* m_pOwner = nullptr;
  int32_t m_iColumns = 0;
  int32_t m_iRows = 0;
  std::unique_ptr<ItemCell[]> m_pItemCells;
  std::unique_ptr<OccupancyCell[]> m_pOccupancy;
  std::unique_ptr<OccupancyCell[]> m_pReserved;
  std::unique_ptr<int32_t[]> m_piCount;
  std::unique_ptr<uint8_t[]> m_pbyDirty;  // cells + 1
  std::unique_ptr<uint16_t[]> m_pwAttackPlus;
  std::unique_ptr<uint8_t[]> m_pbyDefencePlus;
  std::unique_ptr<uint8_t[]> m_pbyLevelReduction;
  std::unique_ptr<uint16_t[]> m_pwAttackLevel;
  std::unique_ptr<uint16_t[]> m_pwDefenceLevel;
  std::unique_ptr<uint8_t[]> m_pbyOptions;  // 23 bytes per cell
  std::unique_ptr<uint16_t[]> m_pwWear;
  std::unique_ptr<int32_t[]> m_piTimeValue;
  std::unique_ptr<uint8_t[]> m_pbyGrade;
  std::unique_ptr<int32_t[]> m_piExpiryTime;
  std::unique_ptr<uint8_t[]> m_pbyExpiryKind;
  std::unique_ptr<CreatureRecord[]> m_pCreatures;
  CreatureRecord m_handCreature = {};
  uint8_t m_bChanged = 0;
  uint8_t m_bySpare = 0;
  ItemCell* m_pCellsAlias = nullptr;  // the item cells while they exist
  uint32_t m_uBagKind = INV_BAG_KIND_INVENTORY;
  int32_t m_iPageIndex = 0;

  // The 23 option bytes of a cell.
  uint8_t* OptionsAt(int cell) { return &m_pbyOptions[size_t(cell) * ITEM_OPTION_COUNT]; }

 private:
  void FreeArrays();
  int ReadMessageForm(CCoder& coder, int shortForm);
  int WriteMessageForm(CCoder& coder, int shortForm);
  int WriteRecordForm(BSMyPD* pd, int shortForm, uint32_t headerFlagsA, uint32_t headerFlagsB);
  int ReadRecordForm(const uint8_t* data, int length, int shortForm);
  int WriteTimeList(BSMyPD* pd, uint32_t flagsB);
  // Clears the occupancy layer and marks the rectangle of every cell whose
  // definition is known from that cell's anchor value; the number of cells
  // whose rectangle named no place in the grid.
  int RebuildRecordOccupancy();
  // Marks one record-view rectangle (anchor field = cell); 0 when the
  // anchor or the rectangle leaves the grid.
  int MarkRecord(int cell, int anchor, int defId);
  // 1 when a width x height rectangle anchored at the cell lies in the grid.
  int IsAreaInGrid(int cell, int width, int height) const;
  // The same; a rectangle that leaves the grid logs one line naming the
  // operation.
  int CheckArea(const char* operation, int cell, int width, int height) const;
  // 1 when no cell of the rectangle is occupied or reserved.
  int IsAreaFree(int anchor, int width, int height) const;
  int FindFree(int width, int height, int* outCell, int rowMajor);
  void ReadCellValues(int cell, int* outCount, CreatureRecord* outCreature, int* outAttackPlus, int* outDefencePlus,
                      int* outLevelReduction, uint8_t* outOptions, int* outWear, int* outTimeValue, int* outGrade,
                      int* outExpiryTime, int* outExpiryKind, int* outAttackLevel, int* outDefenceLevel);
  // Marks the rectangle in the object view (PutItemAt's core).
  void MarkObject(BCVoObject* item, int cell, int width, int height);
  // The object at a cell when the index is valid.
  BCVoObject* ObjectAt(int cell);
  // The first cell whose object has the definition, -1 when none.
  int FindObjectCell(int defId);
  // Merges the added item's count or time into the kept one.
  static void MergeInto(BCVoObject* kept, BCVoObject* added);
  BCVoObject* CreatePlaced(BCVoObjectDef* def, int cell);
  int CreateLaidOut(int defId, int rowMajor);
  int DropStackable(BCVoObject* hand, int cell, int noSwap, BCInvBag* mergeBag, int audit, BCInvBag* handBag);
  int DropPlain(BCVoObject* hand, int cell, int noSwap, BCInvBag* handBag);
  // The drop's grid test: the hand item's rectangle at the cell stays in it.
  int FitsAt(BCVoObject* hand, int cell) const;
  // One entry of the fit checks: a held stack needs no room, anything else
  // a free area, which is reserved.
  int FitOne(int defId, int width, int height);
};
