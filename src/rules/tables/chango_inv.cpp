/*
 * Spreads warehouse operations over an array of bags and keeps one money amount beside them.
 * Single-page calls look up their bag through GetPage and hand the work on, while whole-warehouse
 * calls walk the pages in order. Moving an item between a player's bag and a page goes through the
 * hands of both bags, with the hand's source and value carried along. Money has its own dirty flag
 * and its own byte form, apart from the page records.
 */
#include "rules/tables/chango_inv.h"

#include "objects/vo_object.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/my_pd.h"

BCChangoInv::BCChangoInv() { Reset(); }

// Leaves m_pOwner alone; only the pages, the money and its dirty flag are reset.
void BCChangoInv::Reset() {
  for (BCInvBag& page : m_aPages) page.Reset();
  m_i64Money = 0;
  m_bMoneyDirty = 0;
}

int BCChangoInv::Init() {
  for (int i = 0; i < CHANGO_PAGE_COUNT; ++i) {
    BCInvBag& page = m_aPages[i];
    page.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    page.m_iPageIndex = i;
    page.m_uBagKind = INV_BAG_KIND_WAREHOUSE;
    // Hands on the owner known so far; a SetOwner after Init reaches the pages as well.
    page.m_pOwner = m_pOwner;
  }
  // Money read before Init is lost here, so ReadMoney has to follow it.
  m_i64Money = 0;
  return 1;
}

// Every page holds its own copy of the pointer, so assigning m_pOwner directly would leave the
// pages with the former owner.
void BCChangoInv::SetOwner(BCVoUnit* owner) {
  m_pOwner = owner;
  for (BCInvBag& page : m_aPages) page.m_pOwner = owner;
}

void BCChangoInv::ReleaseAll() {
  for (BCInvBag& page : m_aPages) page.ReleaseAll();
}

void BCChangoInv::Free() {
  for (BCInvBag& page : m_aPages) page.Free();
}

BCInvBag* BCChangoInv::GetPage(uint32_t page) { return page < CHANGO_PAGE_COUNT ? &m_aPages[page] : nullptr; }

int BCChangoInv::GetItemAt(int column, int row, int* outIndex, uint32_t page, int* outId) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->GetItemAt(column, row, outIndex, outId) : 0;
}

int BCChangoInv::GetItemDetailAt(int column, int row, int* outDefId, int* outAnchor, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->GetItemDetailAt(column, row, outDefId, outAnchor) : 0;
}

BCVoObject* BCChangoInv::GetItemObjectAt(int cell, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->GetItemObjectAt(cell) : nullptr;
}

BCVoObject* BCChangoInv::TakeItemAt(int anchor, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->TakeItemAt(anchor) : nullptr;
}

OccupancyCell* BCChangoInv::GetOccupancyCell(int cell, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  // The arrays and the index are checked before the address is formed, so a caller gets either a
  // cell inside the page or null.
  if (bag == nullptr || !bag->HasArrays() || !bag->IsValidCellIndex(cell)) return nullptr;
  return &bag->m_pOccupancy[cell];
}

int BCChangoInv::GetCellFlag(int cell, uint32_t page) {
  OccupancyCell* c = GetOccupancyCell(cell, page);
  return c ? c->occupied : 0;
}

int BCChangoInv::CountItem(int defId, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->CountItem(defId) : 0;
}

int BCChangoInv::FindFreeCell(BCVoObject* item, uint32_t page, int* outCell) {
  // Cleared before the refusals, so the caller never reads a stale cell. Cell 0 is also a real
  // position, so the return value has to be tested.
  if (outCell) *outCell = 0;
  BCInvBag* bag = GetPage(page);
  if (item == nullptr || bag == nullptr) return 0;
  return bag->FindFreeCell(GetItemCellWidth(item), GetItemCellHeight(item), outCell) ? 1 : 0;
}

int BCChangoInv::FindFreeCellBySize(int width, int height, int* outCell, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->FindFreeCell(width, height, outCell) : 0;
}

int BCChangoInv::IsAreaFree(int index, int columns, int rows, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  if (bag == nullptr || !bag->HasArrays() || !bag->IsValidCellIndex(index) || columns < 1 || rows < 1) return 0;
  // Cells are numbered row by row: with 8 columns, index 19 is column 3 of row 2.
  const int c0 = index % bag->GetColumns(), r0 = index / bag->GetColumns();
  // An area 6 wide from column 3 would end at 9, past the 8 columns. Without this test its cells
  // would run on into the next row.
  if (c0 + columns > bag->GetColumns() || r0 + rows > bag->GetRows()) return 0;
  for (int r = r0; r < r0 + rows; ++r)
    for (int c = c0; c < c0 + columns; ++c)
      if (bag->m_pOccupancy[c + r * bag->GetColumns()].occupied) return 0;
  return 1;
}

int BCChangoInv::PutItem(BCVoObject* item, uint32_t page, int cell) {
  BCInvBag* bag = GetPage(page);
  if (item == nullptr || bag == nullptr) return 0;
  bag->PutItemAt(item, cell);
  return 1;
}

int BCChangoInv::AddItemStacking(BCVoObject* item, int cell, uint32_t page, int /*flag*/) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->AddItemStacking(item, cell) : 0;
}

BCVoObject* BCChangoInv::CreateItemAt(int defId, int cell, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->CreateItemAt(defId, cell) : nullptr;
}

BCVoObject* BCChangoInv::CreateItemAtWithCount(int defId, int cell, int count, uint32_t page) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->CreateItemAtWithCount(defId, cell, count) : nullptr;
}

int BCChangoInv::AddToStack(int defId, int count, uint32_t page, int a, int b) {
  BCInvBag* bag = GetPage(page);
  return bag ? bag->AddToStack(InvStackArgs{defId, count, a, b}) : 0;
}

// Moves the item from the source hand to the page's hand and drops it from there. The source hand
// is cleared only once the drop has succeeded, so the refusals before that leave the item with the
// source bag.
int BCChangoInv::PutFromHand(int cell, uint32_t page, BCInvBag* sourceBag, int flag) {
  BCInvBag* bag = GetPage(page);
  if (bag == nullptr || sourceBag == nullptr) return 0;
  BCVoObject* item = sourceBag->GetHandItem();
  if (item == nullptr) return 0;
  if (IsChangoStorableSpecialItemId(item->m_iDefId)) return 0;
  // Counts the item id over the whole page, not only in the target cell, so the stack limit holds
  // for the page's total. The sum is taken in 64 bits and cannot overflow.
  const int64_t held = bag->CountItem(item->m_iDefId);
  if (int64_t(GetItemCount(item)) + held > ITEM_STACK_MAX) return 0;
  // Copied now because the hand's source and value are needed again to restore the source hand
  // after a refused drop.
  const uint8_t source = sourceBag->m_byHandSource;
  const uint16_t value = sourceBag->m_wHandValue;
  if (!bag->SetHand(item, source, value)) return 0;
  if (!bag->DropHandAt(cell, 0, nullptr, flag)) {
    bag->ClearHand();
    sourceBag->ClearHand();
    sourceBag->SetHand(item, source, value);
    return 0;
  }
  sourceBag->ClearHand();
  // The page's hand can still hold an item after the drop, the one that made room. It moves to the
  // source hand, which had to be emptied first.
  if (BCVoObject* swapped = bag->GetHandItem()) {
    const uint8_t swappedSource = bag->m_byHandSource;
    const uint16_t swappedValue = bag->m_wHandValue;
    bag->ClearHand();
    sourceBag->SetHand(swapped, swappedSource, swappedValue);
  }
  return 1;
}

int BCChangoInv::PickToHand(int cell, uint32_t page, BCInvBag* targetBag, int /*flag*/) {
  BCInvBag* bag = GetPage(page);
  // The target hand must be empty before the page is touched, otherwise the picked item would have
  // nowhere to go.
  if (bag == nullptr || targetBag == nullptr || targetBag->GetHandItem() != nullptr) return 0;
  if (!bag->PickInvFromBag(cell)) return 0;
  BCVoObject* item = bag->GetHandItem();
  if (item == nullptr) return 0;
  // Read before ClearHand, while the page's hand still describes the picked item.
  const uint8_t source = bag->m_byHandSource;
  const uint16_t value = bag->m_wHandValue;
  bag->ClearHand();
  return targetBag->SetHand(item, source, value);
}

int BCChangoInv::HasItem(int defId) {
  for (BCInvBag& page : m_aPages)
    if (page.HasItem(defId)) return 1;
  return 0;
}

int BCChangoInv::HasItemMatching(bool (*predicate)(int defId)) {
  for (BCInvBag& page : m_aPages)
    if (page.HasItemMatching(predicate)) return 1;
  return 0;
}

// Covers the pages only; a change of money shows in m_bMoneyDirty.
int BCChangoInv::IsAnyPageChanged() {
  for (BCInvBag& page : m_aPages)
    if (page.m_bChanged) return 1;
  return 0;
}

void BCChangoInv::SetAllCellFlags(uint8_t value) {
  for (BCInvBag& page : m_aPages) page.SetAllDirty(value);
}

int BCChangoInv::WritePD(BSMyPD* pd, int a) {
  int ok = 1;
  for (BCInvBag& page : m_aPages)
    if (!page.WritePD(pd, a, 1)) ok = 0;
  return ok;
}

int BCChangoInv::WriteStub(int a, int b) {
  for (BCInvBag& page : m_aPages) page.WriteStub(a, b);
  return 1;
}

int BCChangoInv::ReadPages(const uint8_t* data, int length) {
  int used = 0;
  for (BCInvBag& page : m_aPages) {
    // Stops when the data is used up, so no page is asked to read an empty rest.
    if (used >= length) break;
    const int n = page.ReadRecord(data + used, length - used);
    // A result of 0 or less ends the walk, since adding it would not move forward. With 100 bytes,
    // a first page using 40 and a second refusing, the result is 40 and the later pages are not
    // called.
    if (n <= 0) break;
    used += n;
  }
  return used;
}

// The same walk as ReadPages, but each page takes its part through LoadFromRecords.
int BCChangoInv::LoadPages(const uint8_t* data, int length) {
  int used = 0;
  for (BCInvBag& page : m_aPages) {
    if (used >= length) break;
    const int n = page.LoadFromRecords(data + used, length - used);
    if (n <= 0) break;
    used += n;
  }
  return used;
}

void BCChangoInv::NoOp(int a, int /*b*/) {
  for (BCInvBag& page : m_aPages) page.NoOp(a);
}

int BCChangoInv::WriteMoney(BSMyPD* pd) {
  if (pd == nullptr) return 0;
  uint8_t bytes[CHANGO_MONEY_BYTES];
  const uint64_t v = uint64_t(m_i64Money);
  // Stores the lowest byte first whatever the machine's byte order: 258 becomes 2, 1 and six
  // zeros. The unsigned copy lets a negative amount keep its bit pattern.
  for (int i = 0; i < CHANGO_MONEY_BYTES; ++i) bytes[i] = uint8_t(v >> (8 * i));
  if (!pd->SetData(BAG_PD_FLAG_A_MONEY, 0, bytes, CHANGO_MONEY_BYTES, 0)) return 0;
  // Cleared only after SetData has accepted the bytes, so a refused write leaves the money marked
  // as changed.
  m_bMoneyDirty = 0;
  return 1;
}

int BCChangoInv::ReadMoney(const uint8_t* data, int length) {
  if (data == nullptr || length < CHANGO_MONEY_BYTES) return 0;
  uint64_t v = 0;
  // Each byte is widened before the shift, because shifts of up to 56 bits do not fit an int. This
  // reverses WriteMoney and leaves the dirty flag untouched.
  for (int i = 0; i < CHANGO_MONEY_BYTES; ++i) v |= uint64_t(data[i]) << (8 * i);
  m_i64Money = int64_t(v);
  return CHANGO_MONEY_BYTES;
}
