/*
 * Clicks fill a held record from a bag, and a release over a slot moves it into the material,
 * jewel or extra record according to its item id. Those records name an id, a bag cell and a
 * source; nothing here moves the item itself. The action button then either calls the UI manager's
 * request directly or opens the count box, depending on the mode given at opening. The box's OK
 * handler reads the records and the typed number, checks stock and money, and sends the request
 * before it closes the box.
 */
#include "windows/itemproc/merge_2jewel_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/item_slot_painters.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/ui.h"
#include "windows/itemproc/slot_corner_icons.h"

namespace {
// Upper limits for the anchor cell of a pick; an anchor outside its bag is refused before it can
// reach a slot record.
constexpr int kMainBagCells = 144;
constexpr int kSecondBagCells = 24;
// The merge row stands second in both button tables, and Layout and OpenAt swap the callback of
// the button at this index, so the rows must keep their order.
constexpr int kActionButton = 1;
constexpr int kTextTooFewJewels = 436;
constexpr int kTextTooFewMaterials = 1743;
constexpr int kTextNoMoney = 12;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMerge2JewelClose},
    {2, 23, 99, ".\\img\\inter\\common\\card_plus", OnMerge2JewelAction},
    {2, 126, 99, ".\\img\\inter\\common\\cancel", OnMerge2JewelClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMerge2JewelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 56, 92, ".\\img\\inter\\common\\card_plus.IMX", OnMerge2JewelAction, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 131, 92, ".\\img\\inter\\common\\cancel.IMX", OnMerge2JewelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

// The Kel edition's extra slot; the other editions have none.
constexpr ItemProcRect kKelExtraSlot = {92, 61, 116, 85};

ItemProcSpec MakeMerge2JewelSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_2JEWEL_PANEL_ID;
  spec.pszName = "BCMerge2JewelPanel";
  // There are three input records but only two frames get rectangles below; IsInInputSlot turns
  // index 2 away.
  spec.iInputCount = 3;
  spec.rcMain[0] = {102, 19, 128, 45};
  spec.rcMain[1] = {91, 9, 116, 34};
  spec.rcInputs[0][0] = {19, 15, 97, 93};
  spec.rcInputs[0][1] = {133, 15, 211, 93};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.rcInputs[1][1] = {122, 9, 199, 86};
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // OnPageItem takes nothing
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

// Null when no panel is registered under the id or it has another type, so each callback tests the
// result first.
BCMerge2JewelPanel* Window() { return dynamic_cast<BCMerge2JewelPanel*>(g_bcUI.GetPanel(MERGE_2JEWEL_PANEL_ID)); }

// Id 0 marks an empty record and is answered without a lookup.
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

// The ids a main-bag pick accepts. TakeOnLeftRelease sorts the held item with the same three
// tests, so an id added here also needs a slot there or it stays on the cursor.
bool IsWindowItem(int id) {
  return id == MERGE_2JEWEL_MATERIAL_ID || IsMergeableDalItemId(id) || IsCommonProcessMaterialId(id);
}
}  // namespace

// The spec keeps pointers into the button tables above, which therefore have to live as long as
// the program.
const ItemProcSpec g_merge2JewelSpec = MakeMerge2JewelSpec();
RequestThrottle g_merge2JewelCountSendTime{MERGE_2JEWEL_RESEND_GUARD_MS};

// With a price of 100, one merge costs 100, two cost 400 and three cost 600: the doubling covers
// the first merge too once n reaches 2.
int64_t Merge2JewelFee(int64_t price, int64_t n) { return n >= 2 ? price * n * 2 : price * n; }

int BCMerge2JewelPanel::Init(const PanelDef* def, int ignored) {
  ItemProcPanel::Init(def, ignored);
  m_extraSlot = {};
  SetupCountBox(&m_countBox, MERGE_2JEWEL_COUNT_BOX_KIND, OnMerge2JewelCountOk, 0, OnMerge2JewelCountCancel, 0);
  return 1;
}

void BCMerge2JewelPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  if (g_iNationCode == ITEM_PROC_KEL_NATION) {
    // The rectangle is relative to the third picture, so it is worked out again on each move. With
    // that origin at 300, 200 the slot spans 392, 261 to 416, 285.
    const int x3 = OriginX(2), y3 = OriginY(2);
    m_rcExtraSlot = {x3 + kKelExtraSlot.left, y3 + kKelExtraSlot.top, x3 + kKelExtraSlot.right,
                     y3 + kKelExtraSlot.bottom};
  } else {
    // An empty rectangle is what IsInResultSlot takes as "no slot in this edition".
    m_rcExtraSlot = {};
  }
  // A move keeps the callback the last opening chose.
  if (!moveOnly && m_apButtons[kActionButton])
    m_apButtons[kActionButton]->m_pfnLCallback = m_iOpenArg ? OnMerge2JewelCountOpen : OnMerge2JewelAction;
}

void BCMerge2JewelPanel::OpenAt(int, int mode) {
  m_extraSlot = {};
  m_countBox.Close();
  if (m_apButtons[kActionButton])
    m_apButtons[kActionButton]->m_pfnLCallback = mode ? OnMerge2JewelCountOpen : OnMerge2JewelAction;
  // The call has to name the base: this class's own OpenWith leads back to OpenAt and would
  // recurse without end.
  ItemProcPanel::OpenWith(mode);
}

void BCMerge2JewelPanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_extraSlot = {};
}

int BCMerge2JewelPanel::IsInInputSlot(int x, int y, int index) {
  if (index != 0 && index != 1) return 0;
  return ItemProcPanel::IsInInputSlot(x, y, index);
}

// Answers for the extra slot; TakeOnLeftRelease uses it to decide whether a common process
// material may be dropped.
int BCMerge2JewelPanel::IsInResultSlot(int x, int y) {
  // An extra rectangle that was never laid out is no slot (a click at the
  // screen's corner must not drop into it).
  if (m_rcExtraSlot.right <= m_rcExtraSlot.left) return 0;
  return IsPointInRect(m_rcExtraSlot.left, m_rcExtraSlot.top, m_rcExtraSlot.right, m_rcExtraSlot.bottom, x, y);
}

int BCMerge2JewelPanel::ShowCountBox() {
  m_countBox.Open();
  return 1;
}

int BCMerge2JewelPanel::HideCountBox() {
  m_countBox.Close();
  return 1;
}

// Has to be read before the box is closed, because afterwards the answer falls back to 1 whatever
// was typed.
int64_t BCMerge2JewelPanel::GetMergeCount() { return m_countBox.m_bOpen ? m_countBox.GetNumberOf(0) : 1; }

// A refused pick returns 0 and leaves the item already held as it was.
int BCMerge2JewelPanel::PickFromMainBag(int x, int y) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player ? player->GetInvBag() : nullptr;
  if (bag == nullptr) return 0;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || DefOf(defId) == nullptr) return 0;
  if (anchor < 0 || anchor >= kMainBagCells || !IsWindowItem(defId)) return 0;
  // The cell stored is the anchor the bag reported, not the column and row under the mouse. Source
  // 0 stands for the main bag; the second grid's picks carry 3.
  m_heldSlot = {defId, 0, anchor, 0};
  return 1;
}

// Emptying all the frames first keeps at most one jewel in the window: a drop on frame 1 after one
// on frame 0 leaves only frame 1 filled.
void BCMerge2JewelPanel::DropJewel(int frame) {
  for (ItemSlotRecord& jewel : m_inputSlots) jewel = {};
  CopyItemSlotRef(&m_inputSlots[frame], &m_heldSlot);
  m_heldSlot = {};
}

int BCMerge2JewelPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  // The result is ignored on purpose of the two-click flow: a click on a slot picks nothing, yet
  // an item held since an earlier click still has to be dropped below.
  PickFromMainBag(x, y);
  int column = -1, row = -1;
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) {
    BCInvBag* third = player->GetInvBag3();
    if (third == nullptr) return 0;
    int defId = 0, anchor = -1;
    // Dal jewels are not taken from the second grid.
    if (third->GetItemDetailAt(column, row, &defId, &anchor) && anchor >= 0 && anchor < kSecondBagCells &&
        (defId == MERGE_2JEWEL_MATERIAL_ID || IsCommonProcessMaterialId(defId)))
      m_heldSlot = {defId, 0, anchor, 3};
  }
  // Read after both picks, so a newly taken item is the one sorted. An item released outside its
  // own slot stays held for the next click.
  const int held = m_heldSlot.iItemId;
  if (held == MERGE_2JEWEL_MATERIAL_ID) {
    if (IsPointInRect(m_rcMainSlot.left, m_rcMainSlot.top, m_rcMainSlot.right, m_rcMainSlot.bottom, x, y)) {
      CopyItemSlotRef(&m_mainSlot, &m_heldSlot);
      m_heldSlot = {};
    }
  } else if (IsMergeableDalItemId(held)) {
    for (int frame = 0; frame < 3; ++frame) {
      if (IsInInputSlot(x, y, frame)) {
        DropJewel(frame);
        // DropJewel has emptied the held record by now; a second hit would clear the frames and
        // lose the jewel just placed.
        break;
      }
    }
  } else if (IsCommonProcessMaterialId(held) && IsInResultSlot(x, y)) {
    CopyItemSlotRef(&m_extraSlot, &m_heldSlot);
    m_heldSlot = {};
  }
  return 1;
}

// A right click picks and places in one step, without a slot under the mouse. The jewel goes to
// frame 0, while a common process material is only picked up and waits for a left click on the
// extra slot. The second grid is not looked at.
int BCMerge2JewelPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (PickFromMainBag(x, y)) {
    if (m_heldSlot.iItemId == MERGE_2JEWEL_MATERIAL_ID) {
      CopyItemSlotRef(&m_mainSlot, &m_heldSlot);
      m_heldSlot = {};
    } else if (IsMergeableDalItemId(m_heldSlot.iItemId)) {
      DropJewel(0);
    }
  }
  return 1;
}

void BCMerge2JewelPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base draws pictures, pages, bags, buttons, the material and the
  // money; the jewels, the extra item, the held item and the count box
  // follow in that order.
  ItemSlotRecord jewels[3], held = m_heldSlot;
  // The records are blanked only while the base draws, so that it does not paint them itself. They
  // must be put back before this function can leave, or drawing would empty the window.
  for (int i = 0; i < 3; ++i) {
    jewels[i] = m_inputSlots[i];
    m_inputSlots[i] = {};
  }
  m_heldSlot = {};
  ItemProcPanel::Draw();
  m_heldSlot = held;
  for (int i = 0; i < 3; ++i) m_inputSlots[i] = jewels[i];
  const int bodyType = player->GetBodyType();
  for (const ItemSlotRecord& jewel : m_inputSlots) {
    BCVoObjectDef* def = DefOf(jewel.iItemId);
    // Skips empty records and ids without a definition.
    if (def == nullptr) continue;
    // One jewel shows in both frames.
    for (int frame = 0; frame < 2; ++frame) {
      const ItemProcRect& rc = m_rcInputSlots[frame];
      DrawItemIcon(def, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bodyType, 0);
    }
  }
  DrawSlotIconAt(m_extraSlot, m_rcExtraSlot.left, m_rcExtraSlot.top, bodyType);
  DrawSlotIconAt(m_heldSlot, g_wMouseX, g_wMouseY, bodyType);
  m_countBox.Draw();
}

int32_t OnMerge2JewelAction(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestMerge2Jewel();
  return 1;
}

int32_t OnMerge2JewelCountOpen(intptr_t, intptr_t, BCButton*) {
  if (BCMerge2JewelPanel* window = Window()) window->ShowCountBox();
  return 1;
}

int32_t OnMerge2JewelCountCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMerge2JewelPanel* window = Window()) window->HideCountBox();
  return 1;
}

int32_t OnMerge2JewelCountOk(intptr_t, intptr_t, BCButton*) {
  BCMerge2JewelPanel* window = Window();
  if (window == nullptr || !window->m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  // Copies are taken, so the checks and the request below work on one fixed set of records.
  const ItemSlotRecord material = *static_cast<ItemSlotRecord*>(window->GetMainSlot());
  const ItemSlotRecord in0 = *static_cast<ItemSlotRecord*>(window->GetInputSlot(0));
  const ItemSlotRecord in1 = *static_cast<ItemSlotRecord*>(window->GetInputSlot(1));
  const ItemSlotRecord extra = *static_cast<ItemSlotRecord*>(window->GetExtraSlot());
  if (material.iItemId == 0) return 0;
  // DropJewel fills at most one frame, so this finds the jewel in whichever of the two it was
  // dropped.
  const ItemSlotRecord* jewel = in1.iItemId ? &in1 : in0.iItemId ? &in0 : nullptr;
  if (jewel == nullptr) return 0;
  BCInvBag* bag = player->GetInvBag();
  if (bag == nullptr) return 0;
  // Only the low 32 bits count, read as signed: 4294967297 becomes 1, and 3000000000 turns
  // negative and is refused on the next line. What remains fits the request's 32-bit field, and 2
  // * n cannot overflow.
  const int64_t n = int32_t(uint32_t(uint64_t(window->GetMergeCount())));
  if (n <= 0) return 0;
  // Three merges ask for six jewels of this id and three materials. The first check that fails is
  // the one reported, and the box stays open so that the number can be changed.
  if (int64_t(bag->CountItem(jewel->iItemId)) < 2 * n) return ReportBox(kTextTooFewJewels);
  if (int64_t(bag->CountItem(MERGE_2JEWEL_MATERIAL_ID)) < n) return ReportBox(kTextTooFewMaterials);
  BCVoObjectDef* def = DefOf(jewel->iItemId);
  if (def == nullptr) return 0;
  // Exactly enough money passes. A fee of 1000 for three merges needs 6000.
  if (player->GetMoney() < Merge2JewelFee(item_request::ProcessingFeeOf(def), n)) return ReportBox(kTextNoMoney);
  const uint32_t now = timeGetTime();
  // Held back while fewer than 500 ms have passed (at 500 it sends).
  const RequestThrottle& last = g_merge2JewelCountSendTime;
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000064 it
  // gives 356 ms, which is still held back. The flag lets the first request through at any clock
  // value.
  if (!last.m_bSent || uint32_t(now - last.m_dwLastSend) >= MERGE_2JEWEL_RESEND_GUARD_MS) {
    g_merge2JewelCountSendTime.MarkSent(now);
    ItemSlotRequest request;
    request.main = MakeSlotTriple(&material);
    request.input0 = MakeSlotTriple(jewel);
    // The second input triple carries the merge count in its first word instead of a slot, since
    // both jewels come under the one id in input0.
    request.input1 = {uint32_t(int32_t(n)), 0, 0};
    // The extra item is sent by id alone, without its cell or source; 0 means the slot is empty.
    request.uExtra = uint32_t(extra.iItemId);
    item_request::SendRecord(MSG_REQ_MERGE_2_JEWEL, request);
  }
  window->HideCountBox();
  return 1;
}
