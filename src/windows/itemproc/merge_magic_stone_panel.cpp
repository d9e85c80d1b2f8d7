/*
 * Runs the magic-stone merge window: mouse releases fill the slots, the merge button asks for a
 * count or takes 1, and RequestMergeMagicStone checks and sends. One picked stone stands for both
 * inputs, so PlaceStone writes it to the two slots together, while a material goes to the extra
 * slot by itself. The held slot carries an item from the release that picks it to the one that
 * places it. OpenWith and ResetSlots empty the extra slot, which this class adds to the family's.
 */
#include "windows/itemproc/merge_magic_stone_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/craft_slots_record.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "windows/itemproc/merge_window_parts.h"
#include "windows/itemproc/slot_corner_icons.h"

namespace {
constexpr int kMainBagCells = 144;
constexpr int kTextNoMoney = 12;
constexpr int kTextTooFewStones = 1600;
constexpr int64_t kSingleFee = 1000000;
constexpr int64_t kFeePerMerge = 2000000;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMergeMagicStoneCloseClick},
    {2, 83, 13, ".\\img\\inter\\common\\card_plus", OnMergeMagicStoneClick},
    {2, 84, 43, ".\\img\\inter\\common\\cancel", OnMergeMagicStoneCloseClick},
};

// The inventory grid of this window ends short of the family's.
constexpr int kInvGridRight = 208, kInvGridBottom = 469;

ItemProcSpec MakeMergeMagicStoneSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_MAGIC_STONE_PANEL_ID;
  spec.pszName = "BCMergeMagicStonePanel";
  SetMergeSlots(&spec, false);
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // OnPageItem takes nothing
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  spec.bClosesNumberBox = 1;
  return spec;
}

// The merge button and the number box's OK both go through here, so once the window is hidden
// neither can send.
BCMergeMagicStonePanel* ShownWindow() {
  auto* window = dynamic_cast<BCMergeMagicStonePanel*>(g_bcUI.GetPanel(MERGE_MAGIC_STONE_PANEL_ID));
  return window && window->m_bVisible ? window : nullptr;
}

}  // namespace

// Filled during static initialisation. C++ fixes no order between source files, so a panel built
// by another file's static initialiser could see it before it is filled.
const ItemProcSpec g_mergeMagicStoneSpec = MakeMergeMagicStoneSpec();
RequestThrottle g_mergeMagicStoneSendTime{MERGE_MAGIC_STONE_RESEND_GUARD_MS};

// 1 costs 1,000,000 and 2 cost 4,000,000; from 1074 merges on, the fee is more than a signed
// 32-bit value holds.
int64_t MagicStoneMergeFee(int64_t count) { return count == 1 ? kSingleFee : count * kFeePerMerge; }

int BCMergeMagicStonePanel::Init(const PanelDef* def, int ignored) {
  ItemProcPanel::Init(def, ignored);
  m_extraSlot = {};
  return 1;
}

void BCMergeMagicStonePanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  const int x1 = OriginX(0), y1 = OriginY(0);
  // These edges are set after the base call, so that the base layout cannot overwrite them.
  m_rcInvGrid.right = x1 + kInvGridRight;
  m_rcInvGrid.bottom = y1 + kInvGridBottom;
  m_rcExtraSlot = MergeExtraSlotRect(*this);
}

void BCMergeMagicStonePanel::OpenWith(int mode) {
  m_extraSlot = {};
  SetMergeMailbox(g_mergeResult.byCode, true);
  ItemProcPanel::OpenWith(mode);
}

void BCMergeMagicStonePanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_extraSlot = {};
}

int BCMergeMagicStonePanel::IsInResultSlot(int x, int y) {
  return IsPointInRect(m_rcExtraSlot.left, m_rcExtraSlot.top, m_rcExtraSlot.right, m_rcExtraSlot.bottom, x, y);
}

int BCMergeMagicStonePanel::IsSameMaterial() {
  const int id = m_inputSlots[0].iItemId;
  return IsMergeableMagicStoneId(id) && m_inputSlots[1].iItemId == id ? 1 : 0;
}

void BCMergeMagicStonePanel::FillRequest(CraftSlotsRecord* request) {
  // Slot 1 first in each pair.
  FillMergePairRequest(*this, 1, request);
}

void BCMergeMagicStonePanel::PickStone(int x, int y) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player ? player->GetInvBag() : nullptr;
  if (bag == nullptr) return;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || !IsMergeableMagicStoneId(defId)) return;
  if (anchor < 0 || anchor >= kMainBagCells) return;
  // Records the anchor cell the bag reports, not the pointed one; source 0 marks the main bag, as
  // 3 marks the third bag in PickSecondBagMaterial.
  m_heldSlot = {defId, m_heldSlot.iSecond, anchor, 0};
}

// Both slots refer to the same bag cell; whether there are enough stones is left to the stock test
// of the request.
void BCMergeMagicStonePanel::PlaceStone() {
  CopyItemSlotRef(&m_inputSlots[0], &m_heldSlot);
  CopyItemSlotRef(&m_inputSlots[1], &m_heldSlot);
  m_heldSlot = {};
}

// The picks run before the drop tests, so those see what this release has just picked up. A stone
// goes in over either input slot, a material only over the extra slot; anywhere else the held item
// stays held.
int BCMergeMagicStonePanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  PickStone(x, y);
  // Without a second bag its grid gives nothing.
  PickSecondBagMaterial(*this, player, x, y);
  if (IsMergeableMagicStoneId(m_heldSlot.iItemId)) {
    if (IsInInputSlot(x, y, 0) || IsInInputSlot(x, y, 1)) PlaceStone();
  } else if (IsCommonProcessMaterialId(m_heldSlot.iItemId) && IsInResultSlot(x, y)) {
    CopyItemSlotRef(&m_extraSlot, &m_heldSlot);
    m_heldSlot = {};
  }
  return 1;
}

// Picking and placing happen in one click; a click that picks nothing still places a stone held
// from an earlier left release.
int BCMergeMagicStonePanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  PickStone(x, y);
  // A held stone goes in wherever the click lands; a material never.
  if (IsMergeableMagicStoneId(m_heldSlot.iItemId)) PlaceStone();
  return 1;
}

void BCMergeMagicStonePanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base draws pictures, pages, bags, buttons and money; this window's
  // icons sit at their slots' top-left corners, not centred, the held one
  // first.
  DrawWithCornerIcons(*this, m_extraSlot, m_rcExtraSlot, player->GetBodyType());
}

int32_t OnMergeMagicStoneCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMergeMagicStonePanel();
  return 1;
}

int32_t OnMergeMagicStoneClick(intptr_t a, intptr_t b, BCButton*) {
  BCMergeMagicStonePanel* window = ShownWindow();
  if (window == nullptr) return 0;
  if (window->m_iOpenArg != 0) {
    g_bcUI.OpenNumberInputBox(RequestMergeMagicStone, 0, 0, &BCUI::CloseNumberInputBoxCallback, 0, 0, nullptr, 0, 0, 0);
    return 1;
  }
  RequestMergeMagicStone(1, a, nullptr);
  (void)b;
  return 1;
}

int32_t RequestMergeMagicStone(intptr_t countArg, intptr_t, BCButton*) {
  BCMergeMagicStonePanel* window = ShownWindow();
  if (window == nullptr) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player && player->m_unitPD ? player->GetInvBag() : nullptr;
  if (bag == nullptr) return 0;
  int64_t count = int64_t(int32_t(countArg));
  // A count of 0 or less means the caller leaves it to the number box; if that gives nothing
  // positive either, the request ends.
  if (count <= 0) count = g_bcUI.GetNumberInputValue();
  if (count <= 0) return 0;
  // The wire word is 32 bits: a count it cannot carry is not sent.
  if (count > INT32_MAX) return 0;
  // The bound above keeps the product in range: INT32_MAX merges cost 4,294,967,294,000,000, well
  // inside 64 bits.
  if (player->GetMoney() < MagicStoneMergeFee(count)) return ReportBox(kTextNoMoney);
  CraftSlotsRecord record;
  record.Clear();
  window->FillRequest(&record);
  // Written after FillRequest, which sets word 6 to 0.
  record.m_aiSlots[6] = int32_t(count);
  record.m_aiSlots[8] = window->m_extraSlot.iItemId;
  // Two stones per merge, compared in 64 bits: doubling a count above 1,073,741,823 would overflow
  // 32 bits.
  if (int64_t(bag->CountItem(record.m_aiSlots[0])) < 2 * count) return ReportBox(kTextTooFewStones);
  const uint32_t now = timeGetTime();
  // A press inside the 200 ms guard returns before CloseNumberInputBox below, so the number box is
  // not closed here and the press still counts as handled.
  if (g_mergeMagicStoneSendTime.IsBlocked(now)) return 1;
  g_mergeMagicStoneSendTime.MarkSent(now);
  // Emptied before the send, so the reset cannot wipe out a result stored after it.
  SetMergeMailbox(0, true);
  uint8_t body[MERGE_MAGIC_STONE_BODY_SIZE];
  for (int i = 0; i < CRAFT_SLOT_COUNT; ++i) StoreU32(body + 4 * i, uint32_t(record.m_aiSlots[i]));
  SendRequestBody(MSG_REQ_MERGE_MAGIC_STONE, body, int(sizeof body));
  g_bcUI.CloseNumberInputBox();
  return 1;
}
