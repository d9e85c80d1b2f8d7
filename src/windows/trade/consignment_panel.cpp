/*
 * Holds the listing rows of the market window. The connection's worker appends them page by page,
 * purchase results update or remove them, and the main thread sorts them and copies one out for
 * the buy box. The list owns its rows through raw pointers, so rows are deleted and dropped from
 * it under the same lock. Each change of the rows raises a revision number, which drawing compares
 * with the last sort to decide whether to sort again. A category change publishes the new category
 * before it reloads, because appending filters on the published value.
 */
#include "windows/trade/consignment_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/image/image.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "uimgr/ui.h"
#include "windows/trade/market_requests.h"

// There is no category 12, and 17 is shown after 20.
BCDropDownItem g_aMarketCategoryItems[] = {{0, 1244, 0},  {1, 1245, 0},  {2, 1246, 0},  {3, 1247, 0},  {4, 1248, 0},
                                           {5, 1249, 0},  {6, 1250, 0},  {7, 1251, 0},  {8, 1252, 0},  {9, 1253, 0},
                                           {10, 1254, 0}, {11, 1255, 0}, {13, 1257, 0}, {14, 1258, 0}, {15, 1259, 0},
                                           {16, 1260, 0}, {18, 1262, 0}, {19, 1263, 0}, {20, 138, 0},  {17, 1261, 0},
                                           {21, 1289, 0}, {-1, 0, 0}};

// The first number of each entry reaches EffectiveSort as the order value, so 0 to 6 must match
// the cases in CompareKeys and stay below MARKET_SORT_COUNT.
BCDropDownItem g_aMarketSortItems[] = {{0, 1650, 0}, {1, 1651, 0}, {2, 1648, 0}, {3, 1649, 0},
                                       {4, 1652, 0}, {5, 1714, 0}, {6, 1715, 0}, {-1, 0, 0}};

int MarketItemLevelFromDefs(int itemId) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  return def ? def->GetRequiredLevel() : 0;
}

namespace {

// The registration stamp as one count of seconds, with 365-day years and
// 30-day months (an order, not a calendar).
int64_t StampSeconds(const MarketTimeStamp& t) {
  // Widened to 64 bits before multiplying because the result outgrows 32 bits: 2000 years alone
  // are 730000 days, about 63 billion seconds.
  const int64_t days = int64_t(t.year) * 365 + int64_t(t.month) * 30 + int64_t(t.day);
  return ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

int OptionSum(const MarketItemRecord& r) {
  uint8_t block[MARKET_OPTION_BLOCK_SIZE] = {};
  r.CopyOptions(block);
  return SumOptionBytes(block);
}

// -1 when a goes first, 1 when b does, 0 when equal; `higherFirst` turns
// the key around.
template <typename T>
int Key(T a, T b, bool higherFirst = false) {
  if (a == b) return 0;
  // For 3 and 7, a < b is true, which gives -1 and puts 3 first; with higherFirst the two sides
  // match, which gives 1 and puts 7 first.
  return (a < b) != higherFirst ? -1 : 1;
}

}  // namespace

BCTradeConsignmentPanel::BCTradeConsignmentPanel()
    : ConsignmentWindowBase(CONSIGNMENT_PANEL_ID, 0, CONSIGNMENT_BUTTON_COUNT) {}

BCTradeConsignmentPanel::~BCTradeConsignmentPanel() { ClearList(); }

// The caller holds m_csList. A thumb drag in progress is ended, since it was working on the range
// that is replaced here.
void BCTradeConsignmentPanel::ShowFromFirstRowLocked() {
  m_listScroll.SetRange(int(m_rows.size()), CONSIGNMENT_VISIBLE_ROWS);
  m_bThumbDrag = 0;
}

int BCTradeConsignmentPanel::AppendListRow(int kind, const MarketItemRecord* item, const char* name) {
  // The category is read inside the lock: a reload after a category change
  // then either follows this row (and frees it) or this row sees the new
  // category.
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  const int selected = m_iSelectedCategory.load();
  if (selected == -1 || kind != selected || item == nullptr) return 0;
  if (int(m_rows.size()) >= CONSIGNMENT_MAX_ROWS) {
    // One message per filling of the list: the flag stays set until the rows are cleared, so a run
    // of surplus rows does not flood the output.
    if (!m_bFullLogged) {
      m_bFullLogged = 1;
      std::printf("BCTradeConsignmentPanel::AppendListRow list full[%d], rows dropped\n", CONSIGNMENT_MAX_ROWS);
      std::fflush(stdout);
    }
    return 0;
  }
  auto* row = new (std::nothrow) ConsignmentListRow{};
  if (row == nullptr) return 0;
  // The first 16 characters, read no further than the name's end.
  if (name) std::memcpy(row->szName, name, strnlen(name, MARKET_NAME_SIZE - 1));
  row->szName[MARKET_NAME_SIZE - 1] = '\0';
  row->item = *item;
  // push_back can throw while the vector grows; m_rows does not own the row at that point, so it
  // is freed here.
  try {
    m_rows.push_back(row);
  } catch (const std::bad_alloc&) {
    delete row;
    return 0;
  }
  NoteRowsChangedLocked();
  ShowFromFirstRowLocked();
  return 1;
}

int BCTradeConsignmentPanel::IsListFull() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  return int(m_rows.size()) >= CONSIGNMENT_MAX_ROWS ? 1 : 0;
}

// Leaves the scroll bar's range as it was, so callers that go on showing the list must set it
// themselves.
void BCTradeConsignmentPanel::ClearList() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (ConsignmentListRow* row : m_rows) delete row;
  m_rows.clear();
  NoteRowsChangedLocked();
  m_bFullLogged = 0;
}

int BCTradeConsignmentPanel::GetRowCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  return int(m_rows.size());
}

int64_t BCTradeConsignmentPanel::GetLowestListingId() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  // The first-page cursor is the starting value, so an empty list returns it unchanged. The whole
  // list is scanned because sorting can put the lowest id at any position.
  int64_t lowest = MARKET_FIRST_PAGE_CURSOR;
  for (const ConsignmentListRow* row : m_rows) {
    const int64_t id = row->item.listingId;  // a packed field: copied, never bound to a reference
    if (id < lowest) lowest = id;
  }
  return lowest;
}

void BCTradeConsignmentPanel::RequestNextListings(int kind) {
  if (kind == m_iSelectedCategory.load()) {
    // With ids 900 down to 881 held, the cursor is 881. The listing lock is already released again
    // when the request goes out.
    const int64_t cursor = GetLowestListingId();
    if (cursor != MARKET_FIRST_PAGE_CURSOR) RequestMarketPage(cursor, kind);
  }
  // Recorded even when no request was sent. The category is stored before the count rises, so
  // whoever sees the new count finds this category or a later one.
  m_iRequestedKind = kind;
  ++m_iRequestCount;
}

void BCTradeConsignmentPanel::ReloadListings() {
  {
    // Rows and scroll range change under one hold of the lock, so no drawing pass sees one without
    // the other. The block ends before the request, which must not run under this lock.
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (ConsignmentListRow* row : m_rows) delete row;
    m_rows.clear();
    NoteRowsChangedLocked();
    m_bFullLogged = 0;
    ShowFromFirstRowLocked();
  }
  RequestMarketPage(MARKET_FIRST_PAGE_CURSOR, m_iSelectedCategory.load());
}

int BCTradeConsignmentPanel::ApplyPurchaseResult(uint64_t listingId, int remaining, int code) {
  if (code == MARKET_BUY_NO_CHANGE) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [listingId](const ConsignmentListRow* row) {
    return uint64_t(row->item.listingId) == listingId;
  });
  if (it == m_rows.end()) return 1;
  const bool keep =
      (code == MARKET_BUY_OK && remaining > 0) || code == MARKET_BUY_SOLD_OUT_A || code == MARKET_BUY_SOLD_OUT_B;
  // With 50 listed and 20 remaining, 30 is stored as sold. The scroll position stays, because the
  // number of rows is unchanged.
  if (keep) {
    (*it)->item.soldCount = int16_t(uint16_t(uint16_t((*it)->item.listedCount) - uint16_t(remaining)));
    NoteRowsChangedLocked();
    return 1;
  }
  delete *it;
  m_rows.erase(it);
  NoteRowsChangedLocked();
  ShowFromFirstRowLocked();
  return 1;
}

namespace {

// The derived keys of a row, worked out once per row for a sort rather
// than at every comparison (the level needs the item's definition).
struct MarketSortKeys {
  const ConsignmentListRow* row;
  int level;
  int optionSum;
  int64_t stamp;
};

// The order value in effect: 5 and 6 only for categories 0 to 8 (else 1);
// -1 for no order.
int EffectiveSort(int v, int category) {
  // Value 5 in category 9, for example, becomes 1, the highest price first. A value outside 0 to 6
  // gives -1, and the rows stay unsorted.
  if ((v == 5 || v == 6) && !(category >= 0 && category <= 8)) v = 1;
  return v >= 0 && v < MARKET_SORT_COUNT ? v : -1;
}

MarketSortKeys KeysOf(const ConsignmentListRow* row, int v, MarketItemLevelFn levelOf) {
  MarketSortKeys k{row, 0, 0, 0};
  const MarketItemRecord& r = row->item;
  // A key that order v does not compare stays 0. Without a level source the levels are 0 too, and
  // the other keys decide.
  if ((v == 0 || v == 1 || v == 4) && levelOf) k.level = levelOf(r.itemId);
  if (v == 5) k.optionSum = OptionSum(r);
  if (v == 2 || v == 3) k.stamp = StampSeconds(r.registeredAt);
  return k;
}

// -1 when a goes first under order v, 1 when b does, 0 when equal.
int CompareKeys(int v, const MarketSortKeys& a, const MarketSortKeys& b) {
  const MarketItemRecord& x = a.row->item;
  const MarketItemRecord& y = b.row->item;
  int order = 0;
  switch (v) {
    case 0:
    case 1:
      // A later key counts only when the earlier ones tie. Order 1 turns the price around, but
      // level and item id still run upwards.
      order = Key<int64_t>(x.unitPrice, y.unitPrice, v == 1);
      if (!order) order = Key(a.level, b.level);
      if (!order) order = Key<int32_t>(x.itemId, y.itemId);
      break;
    case 2:
    case 3: order = Key(a.stamp, b.stamp, v == 2); break;
    case 4:
      order = Key(a.level, b.level);
      if (!order) order = Key<int32_t>(x.itemId, y.itemId);
      if (!order) order = Key<int64_t>(x.unitPrice, y.unitPrice);
      break;
    case 5:
      order = Key(a.optionSum, b.optionSum, true);
      if (!order) order = Key<int64_t>(x.unitPrice, y.unitPrice, true);
      if (!order) order = Key<int32_t>(x.itemId, y.itemId);
      break;
    case 6:
      // The bonuses count as one sum, so 3 + 4 ties with 7 + 0 and levelReduction decides next.
      order = Key(int(x.attackBonus) + int(x.defenceBonus), int(y.attackBonus) + int(y.defenceBonus), true);
      if (!order) order = Key<int>(x.levelReduction, y.levelReduction, true);
      if (!order) order = Key<int64_t>(x.unitPrice, y.unitPrice, true);
      if (!order) order = Key<int32_t>(x.itemId, y.itemId);
      break;
  }
  return order;
}

}  // namespace

bool BCTradeConsignmentPanel::CompareMarketListings(const ConsignmentListRow* a, const ConsignmentListRow* b) const {
  const int v = EffectiveSort(m_sortList.GetSelectedValue(), m_iSelectedCategory.load());
  if (v < 0) return false;
  // Strictly below 0, so equal rows give false both ways round, as a sorting comparison must.
  return CompareKeys(v, KeysOf(a, v, m_pfnItemLevel), KeysOf(b, v, m_pfnItemLevel)) < 0;
}

void BCTradeConsignmentPanel::SortListingsIfChanged() {
  const int v = EffectiveSort(m_sortList.GetSelectedValue(), m_iSelectedCategory.load());
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  // The count guards rows put in without the window's own calls.
  if (m_sorted.uRevision == m_uRowsRevision && m_sorted.count == m_rows.size() && m_sorted.iOrder == v &&
      m_sorted.pfnLevel == m_pfnItemLevel)
    return;
  // m_sorted starts with order -2, which EffectiveSort cannot return, so the first call gets here.
  // SortListings takes the lock again, which the recursive mutex permits.
  SortListings();
}

void BCTradeConsignmentPanel::SortListings() {
  const int v = EffectiveSort(m_sortList.GetSelectedValue(), m_iSelectedCategory.load());
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  // Stored ahead of the return below, so a list without an order is not taken up again at every
  // frame.
  m_sorted = SortedState{m_uRowsRevision, m_rows.size(), v, m_pfnItemLevel};
  if (v < 0) return;  // no order: every row stays where it is
  std::vector<MarketSortKeys> keys;
  keys.reserve(m_rows.size());
  for (const ConsignmentListRow* row : m_rows) keys.push_back(KeysOf(row, v, m_pfnItemLevel));
  // Sorts the key records, then writes the same row pointers back in that order, so ownership does
  // not change. The revision is not raised, or the next drawing pass would take the new order for
  // a change and sort again.
  std::stable_sort(keys.begin(), keys.end(),
                   [v](const MarketSortKeys& a, const MarketSortKeys& b) { return CompareKeys(v, a, b) < 0; });
  for (size_t i = 0; i < keys.size(); ++i) m_rows[i] = const_cast<ConsignmentListRow*>(keys[i].row);
}

void BCTradeConsignmentPanel::CopyListingAt(int visibleIndex, MarketItemRecord* out, char* sellerOut) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  // With the bar's first row at 10, visible row 2 is row 12 of the list.
  const int index = m_listScroll.m_iFirst + visibleIndex;
  if (visibleIndex < 0 || index < 0 || index >= int(m_rows.size())) return;
  if (out) *out = m_rows[size_t(index)]->item;
  if (sellerOut) std::memcpy(sellerOut, m_rows[size_t(index)]->szName, MARKET_NAME_SIZE);
}

void BCTradeConsignmentPanel::SyncSelectedCategory() { m_iSelectedCategory = m_kindList.GetSelectedValue(); }

void OnMarketCategoryChanged(int changed, int, BCDropDownList*) {
  if (!changed) return;
  auto* window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
  if (window == nullptr) return;
  // Must come before the reload, which requests the published category. A late row of the old
  // category is then either refused or was appended earlier and is deleted by the reload.
  window->SyncSelectedCategory();
  window->ReloadListings();
}
