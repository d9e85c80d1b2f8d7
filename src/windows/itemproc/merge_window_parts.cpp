/*
 * Holds the steps the merge windows share: setting slot rectangles, picking a bag item into the
 * held slot, dropping it into an input, turning the two inputs into request words and resetting
 * the result mailbox. The held slot links pick and drop, and the cell and source written at the
 * pick travel through the input slot into the request.
 */
#include "windows/itemproc/merge_window_parts.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/util/craft_slots_record.h"
#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"

namespace {
constexpr int kMainBagCells = 144;
constexpr int kSecondBagCells = 24;
constexpr ItemProcRect kExtraSlot = {98, 20, 123, 45};
}  // namespace

void SetMergeSlots(ItemProcSpec* spec, bool kelInputs) {
  spec->iInputCount = 2;
  for (int edition = 0; edition < 2; ++edition) {
    spec->rcMain[edition] = {144, 18, 167, 40};
    spec->rcInputs[edition][0] = {17, 30, 42, 55};
    spec->rcInputs[edition][1] = {50, 29, 76, 55};
  }
  // Only edition 1 has separate input rectangles; edition 0 keeps the common ones either way.
  if (!kelInputs) return;
  spec->rcInputs[1][0] = {9, 19, 35, 45};
  spec->rcInputs[1][1] = {43, 19, 69, 45};
}

// With OriginX(2) at 300 and OriginY(2) at 200 the result is {398, 220, 423, 245}.
ItemProcRect MergeExtraSlotRect(const ItemProcPanel& window) {
  const int x3 = window.OriginX(2), y3 = window.OriginY(2);
  return {x3 + kExtraSlot.left, y3 + kExtraSlot.top, x3 + kExtraSlot.right, y3 + kExtraSlot.bottom};
}

// Returns 0 only when the pointer is on a grid cell and the player has no third bag; a 1 does not
// tell whether a material was taken.
int PickSecondBagMaterial(ItemProcPanel& window, BCVoUnit* player, int x, int y) {
  int column = -1, row = -1;
  if (!window.IsInBagGrid(x, y) || !window.GetBagCellAt(x, y, &column, &row)) return 1;
  BCInvBag* third = player->GetInvBag3();
  if (third == nullptr) return 0;
  int defId = 0, anchor = -1;
  if (third->GetItemDetailAt(column, row, &defId, &anchor) && IsCommonProcessMaterialId(defId) && anchor >= 0 &&
      anchor < kSecondBagCells)
    window.m_heldSlot = {defId, window.m_heldSlot.iSecond, anchor, 3};
  return 1;
}

void PickMainBagMergeItem(ItemProcPanel& window, BCInvBag* bag, int x, int y, bool (*takes)(int defId)) {
  int column = -1, row = -1;
  if (bag == nullptr || !window.IsInInvGrid(x, y) || !window.GetInvCellAt(x, y, &column, &row)) return;
  int defId = 0, anchor = -1;
  // takes is asked only about a non-zero id that has a definition.
  if (bag->GetItemDetailAt(column, row, &defId, &anchor) && defId != 0 && g_bcVoDefMgr.GetDef(uint32_t(defId)) &&
      takes(defId) && anchor >= 0 && anchor < kMainBagCells)
    window.m_heldSlot = {defId, window.m_heldSlot.iSecond, anchor, 0};
}

void DropMergeInput(ItemProcPanel& window, BCInvBag* bag, int x, int y) {
  for (int i = 0; i < 2; ++i) {
    if (!window.IsInInputSlot(x, y, i)) continue;
    // With at most one such item in the bag the drop is a move: an input that already refers to it
    // is emptied first. With two or more, both inputs may refer to the same cell.
    if (bag && bag->CountItem(window.m_heldSlot.iItemId) <= 1)
      for (ItemSlotRecord& input : window.m_inputSlots)
        if (IsSameItemSlotRef(&input, &window.m_heldSlot)) input = {};
    window.m_inputSlots[i] = window.m_heldSlot;
    window.m_heldSlot = {};
    return;
  }
}

// first must be 0 or 1, as 1 - first selects the other input.
void FillMergePairRequest(const ItemProcPanel& window, int first, CraftSlotsRecord* request) {
  if (request == nullptr) return;
  const ItemSlotRecord& a = window.m_inputSlots[first];
  const ItemSlotRecord& b = window.m_inputSlots[1 - first];
  request->m_aiSlots[0] = a.iItemId;
  request->m_aiSlots[1] = b.iItemId;
  request->m_aiSlots[2] = a.iCell;
  request->m_aiSlots[3] = b.iCell;
  request->m_aiSlots[4] = a.bySource;
  request->m_aiSlots[5] = b.bySource;
  request->m_aiSlots[6] = 0;
  request->m_aiSlots[7] = 0;
}

// The value is reset on each call, the code is replaced only when setCode is true. Both writes
// happen under one lock, so a reader that takes it cannot see one without the other.
void SetMergeMailbox(int code, bool setCode) {
  auto set = [code, setCode] {
    if (setCode) g_mergeResult.byCode = uint8_t(code);
    g_mergeResult.iValue = PANEL_RESULT_NONE;
  };
  if (g_csPanelResult) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    set();
  } else {
    set();
  }
}
