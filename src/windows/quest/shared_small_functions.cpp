/*
 * Independent helpers: two yes-or-no rules, an item search, a record reset and the callbacks of
 * the quick-slot bar. The paging functions share the global page index, which they read through
 * CurrentPage and write before the bar is reopened. The bar is looked up at each call, so without
 * it the page still changes and the other callbacks do nothing.
 */
#include "windows/quest/shared_small_functions.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_state.h"

namespace {
constexpr uint32_t kLimitBitA = 0x80;
constexpr uint32_t kLimitBitB = 0x100;
constexpr int32_t kLimitAmountA = 840;
constexpr int32_t kLimitAmountB = 400;
constexpr uint32_t kLimitTimeLeft = 10;

// The fields meet without gaps: the names end at 18 + 8 * 17 = 154, and the tail at 154 + 8 = 162,
// the last byte.
constexpr int kNameListFirstName = 18;
constexpr int kNameListNameSize = 17;
constexpr int kNameListNames = 8;
constexpr int kNameListTail = 154;
constexpr int kNameListTailBytes = 8;
constexpr int kNameListLast = 162;

// An index outside the pages counts as page 0, which keeps record offsets and paging sums in
// range.
int CurrentPage() {
  const int page = g_iHotSlotPage;
  return page >= 0 && page < HOT_SLOT_PAGE_COUNT ? page : 0;
}

void ShowHotSlotPage(int page) {
  g_iHotSlotPage = page;
  if (BCPanel* bar = g_bcUI.GetPanel(PANEL_HOT_SLOT_BAR)) bar->Reopen();
}
}  // namespace

bool IsCharonLandZone(int zone) { return zone == 29 || zone == 33 || zone == 43; }

bool IsItemUseBlockedByStatus() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return false;
  if ((unit->m_dwStatus4 & (kLimitBitA | kLimitBitB)) != (kLimitBitA | kLimitBitB)) return false;
  // Without this unit data the amount counts as 0, which is below 840, so nothing is blocked.
  const int32_t amountA = unit->m_unitPD ? unit->m_unitPD->m_iStatus4Value : 0;
  return amountA >= kLimitAmountA && unit->m_iEffectValue7 >= kLimitAmountB &&
         unit->GetStatusTime4(kLimitBitA) > kLimitTimeLeft;
}

int32_t GetCurrentHotSlotPageValue() { return int32_t(LoadU32(g_hotSlotBlock + CurrentPage() * HOT_SLOT_PAGE_BYTES)); }

int32_t HotSlotPageNext(intptr_t, intptr_t, BCButton*) {
  ShowHotSlotPage((CurrentPage() + 1) % HOT_SLOT_PAGE_COUNT);
  return 1;
}

int32_t HotSlotPagePrev(intptr_t, intptr_t, BCButton*) {
  // Adding the count less one steps back without going negative: from page 0 of 4, (0 + 3) % 4 =
  // 3.
  ShowHotSlotPage((CurrentPage() + HOT_SLOT_PAGE_COUNT - 1) % HOT_SLOT_PAGE_COUNT);
  return 1;
}

int32_t OnHotSlotDragButton(intptr_t a, intptr_t b, BCButton*) {
  if (BCPanel* bar = g_bcUI.GetPanel(PANEL_HOT_SLOT_BAR)) bar->SetDragSource(int(a), int(b));
  return 1;
}

int32_t OnHotSlotUseButton(intptr_t a, intptr_t b, BCButton*) {
  if (BCPanel* bar = g_bcUI.GetPanel(PANEL_HOT_SLOT_BAR)) bar->UseHotSlotAt(int(a), int(b));
  return 1;
}

bool FindItemInPlayerBags(int itemId, int* cell, int* bag) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || itemId == 0) return false;
  BCInvBag* mainBag = unit->GetInvBag();
  BCInvBag* secondBag = unit->GetInvBag3();
  // Both bags must exist before either is searched, even for an item the main bag holds.
  if (mainBag == nullptr || secondBag == nullptr) return false;
  int at = mainBag->FindItemIndex(itemId);
  if (at >= 0) {
    *cell = at;
    *bag = 0;
    return true;
  }
  at = secondBag->FindItemIndex(itemId);
  *cell = at;
  *bag = 1;
  return at >= 0;
}

uint8_t* ClearNameListRecord(uint8_t* record) {
  record[0] = 0;
  record[1] = 0;
  // The other 16 bytes of each name, and bytes 2 to 17 of the record, keep their old contents.
  for (int i = 0; i < kNameListNames; ++i) record[kNameListFirstName + i * kNameListNameSize] = 0;
  std::memset(record + kNameListTail, 0, kNameListTailBytes);
  record[kNameListLast] = 0;
  return record;
}
