/*
 * Stages an item in m_heldSlot on a release over a grid, asks KindOf which slot suits it, and
 * places it there on a release over that slot. The main and input slots come from the base, while
 * the extra slot belongs to this window, so opening, resetting, drawing and polling wrap the
 * base's version to cover it. The spec gives the base its layout, buttons and the mailbox for the
 * answer.
 */
#include "windows/itemproc/make_400_item_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"

namespace {
constexpr int kTextMarked = 768;
constexpr int kTextCreature = 1102;
constexpr int kTextWorn = 462;
constexpr int kGradeLimit = 400;
constexpr int kHelpPage = 15;
constexpr int kMainBagCells = 144;
// Written as the source of items picked from m_bag2; main-bag picks write 0.
constexpr uint8_t kSourceSecondBag = 3;
constexpr int8_t kImx = BUTTON_PICTURE_SPRITE_FILE;

const int32_t kAnswerTexts[] = {464, 465, 54, 12, 393};

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMake400ItemPanelClose},
    {2, 101, 51, ".\\img\\inter\\common\\change", OnMake400ItemButton},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnMake400ItemPanelClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMake400ItemPanelClose, 0, kImx},
    {2, 13, 92, ".\\img\\inter\\common\\change.IMX", OnMake400ItemButton, 0, kImx},
    {2, 93, 92, ".\\img\\inter\\common\\cancel.IMX", OnMake400ItemPanelClose, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, kImx},
};

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MAKE_400_ITEM_PANEL_ID;
  spec.pszName = "BCMake400ItemPanel";
  spec.iInputCount = 2;
  spec.rcMain[0] = {140, 21, 166, 46};
  spec.rcMain[1] = {127, 23, 153, 49};
  spec.rcInputs[0][0] = {18, 21, 95, 98};
  spec.rcInputs[0][1] = {9, 9, 85, 84};
  spec.rcInputs[1][0] = {9, 11, 85, 87};
  spec.rcInputs[1][1] = {9, 11, 85, 87};
  // The policy only keeps the walk going; OnPageItem gives the line.
  spec.pagePolicy = ITEM_PROC_PAGE_REFUSE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox = ItemMakeMailbox(kAnswerTexts, CountOf(kAnswerTexts));
  return spec;
}

// The three kinds an item can be here, 0 none; each names the slot the
// held item goes to.
enum Kind {
  KIND_NONE = ItemProcPanel::HELD_TO_NONE,
  KIND_MATERIAL = ItemProcPanel::HELD_TO_MAIN,
  KIND_INPUT = ItemProcPanel::HELD_TO_INPUT,
  KIND_COMMON = ItemProcPanel::HELD_TO_RESULT
};

// The order matters for an id that fits two kinds: an upgradeable item below the grade limit
// counts as input even if it is also a common material.
Kind KindOf(int defId) {
  if (defId == MAKE_400_MATERIAL_ID) return KIND_MATERIAL;
  if (Make400AcceptsInput(defId)) return KIND_INPUT;
  if (IsCommonProcessMaterialId(defId)) return KIND_COMMON;
  return KIND_NONE;
}

// Null covers both a missing unit and missing unit data, so callers need one test.
BCInvBag* MainBag(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr; }
}  // namespace

const ItemProcSpec g_make400ItemSpec = MakeSpec();

// With an upgrade link, grade 399 passes and grade 400 does not. Id 0 and ids without a definition
// are refused.
bool Make400AcceptsInput(int defId) {
  if (defId == 0 || defId == MAKE_400_MATERIAL_ID) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  return def != nullptr && def->GetUpgradeDefId() != 0 && item_request::GradeOf(def) < kGradeLimit;
}

// Places the 26 by 26 square from picture origin 2: an origin of (300, 200) gives 427, 254 to 453,
// 280. It runs before each hit test and draw, so the square follows the window.
void BCMake400ItemPanel::MoveExtraRect() {
  const int x3 = OriginX(2), y3 = OriginY(2);
  m_rcExtraSlot = {x3 + 127, y3 + 54, x3 + 153, y3 + 80};
}

void BCMake400ItemPanel::OpenWith(int arg) {
  m_extraSlot = {};
  MoveExtraRect();
  ItemProcPanel::OpenWith(arg);
}

void BCMake400ItemPanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_extraSlot = {};
}

int BCMake400ItemPanel::IsInResultSlot(int x, int y) {
  MoveExtraRect();
  return IsPointInRect(m_rcExtraSlot.left, m_rcExtraSlot.top, m_rcExtraSlot.right, m_rcExtraSlot.bottom, x, y);
}

// Turns the point into a cell and the cell into an item with its anchor index. The refusals come
// before the kind test, so a marked item that has no use here still gives its line. A missing bag
// also answers 0, but silently.
int BCMake400ItemPanel::PickMainGrid(int x, int y) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return 1;
  BCInvBag* bag = MainBag(g_bcMyUnit.GetUnit());
  if (bag == nullptr) return 0;
  int id = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor) || id == 0) return 1;
  // The anchor indexes the bag's cells, so only 0 to 143 may go on to the reads below.
  if (anchor < 0 || anchor >= kMainBagCells) return 1;
  if (bag->GetExpiryKindAt(anchor) != 0) {
    ReportLine(kTextMarked);
    return 0;
  }
  int cellId = 0, count = 0;
  CreatureRecord creature{};
  if (bag->GetCellDataByIndex(anchor, &cellId, &count, &creature) && creature.creatureDefId != 0) {
    ReportLine(kTextCreature);
    return 0;
  }
  // An item of no kind leaves the staged one as it was.
  if (KindOf(id) != KIND_NONE) m_heldSlot = {id, 0, anchor, 0};
  return 1;
}

void BCMake400ItemPanel::PickSecondGrid(int x, int y) {
  int column = -1, row = -1;
  if (!IsInBagGrid(x, y) || !GetBagCellAt(x, y, &column, &row)) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player && player->m_unitPD ? &player->m_unitPD->m_bag2 : nullptr;
  if (bag == nullptr) return;
  int id = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor) || id == 0) return;
  if (IsCommonProcessMaterialId(id)) m_heldSlot = {id, 0, anchor, kSourceSecondBag};
}

// Picking and dropping share one handler: a first release over a grid stages the item, a later one
// over its slot places it. A refusal ends the call before the drop. The cast to HeldTarget works
// because the Kind values are the HELD_TO_ values.
int BCMake400ItemPanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  if (!PickMainGrid(x, y)) return 0;
  PickSecondGrid(x, y);
  if (m_heldSlot.iItemId != 0) DropHeldOn(x, y, HeldTarget(KindOf(m_heldSlot.iItemId)), m_extraSlot);
  return 1;
}

// Empties the held slot first, so that a non-zero id after the pick can only come from this click.
// If nothing was picked or the pick was refused, the earlier staged item is put back.
int BCMake400ItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  const ItemSlotRecord before = m_heldSlot;
  m_heldSlot = {};
  if (!PickMainGrid(x, y)) {
    m_heldSlot = before;
    return 0;
  }
  if (m_heldSlot.iItemId == 0) {
    m_heldSlot = before;
  } else {
    const Kind kind = KindOf(m_heldSlot.iItemId);
    // A material or input item goes straight to its slot and leaves the pointer empty, letting go
    // of what was staged before. A common material takes neither branch and stays on the pointer.
    if (kind == KIND_MATERIAL) {
      m_mainSlot = m_heldSlot;
      m_heldSlot = {};
    } else if (kind == KIND_INPUT) {
      m_inputSlots[0] = m_heldSlot;
      m_heldSlot = {};
    }
  }
  return 1;
}

int BCMake400ItemPanel::OnPageItem(BCVoObject*, int, uint8_t) {
  ReportLine(kTextWorn);
  return 1;
}

void BCMake400ItemPanel::Draw() {
  // The staged icon goes over the extra slot's: the base draws without it.
  DrawWithoutHeld();
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int bodyType = player->GetBodyType();
  MoveExtraRect();
  DrawSlotIconUnblended(m_extraSlot, m_rcExtraSlot.left, m_rcExtraSlot.top, bodyType);
  DrawSlotIconUnblended(m_heldSlot, g_wMouseX, g_wMouseY, bodyType);
}

void BCMake400ItemPanel::Poll() {
  // Kept aside and written back after the base call, so that an answer cannot take the staged item
  // away.
  const ItemSlotRecord held = m_heldSlot;
  // The base writes the shown code: a mark tells whether it showed one.
  const int32_t lastShown = m_iLastShownCode;
  // Works as long as the base does not write -2 itself. If the mark survives the call, no answer
  // was shown and the old code returns; otherwise the extra slot is emptied.
  m_iLastShownCode = -2;
  ItemProcPanel::Poll();
  m_heldSlot = held;
  if (m_iLastShownCode != -2)
    m_extraSlot = {};
  else
    m_iLastShownCode = lastShown;
}
