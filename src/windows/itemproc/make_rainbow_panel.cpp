/*
 * Runs a window that sorts each item into one of three kinds, rainbow item, target item or common
 * process material, and gives each kind its own slot. The same id tests serve the bag pick, the
 * page pick, the left drop and the right click, so a change to one kind affects all four. Picks go
 * into m_heldSlot first, and DropHeld or TakeOnRightRelease then places them. Poll reads the
 * answer from a mailbox shared under g_csPanelResult.
 */
#include "windows/itemproc/make_rainbow_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

namespace {
constexpr int kMarkRefused = 2;
constexpr int kTextMarked = 744;
constexpr int kTextMarkedMeca2 = 743;
constexpr int kMinGrade = 400;
constexpr int kQuarvNation = 1;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseMakeRainbowItemButton},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnMakeRainbowItemButton},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnCloseMakeRainbowItemButton},
};
// The Quarv and Kel editions' picture (bosuk_in2) has the two buttons at
// its foot.
const ItemProcButtonRow kKelButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseMakeRainbowItemButton},
    {2, 13, 105, ".\\img\\inter\\al\\bosuk_in_button", OnMakeRainbowItemButton},
    {2, 102, 105, ".\\img\\inter\\common\\cancel", OnCloseMakeRainbowItemButton},
};

ItemProcSpec MakeRainbowSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MAKE_RAINBOW_PANEL_ID;
  spec.pszName = "BCMakeRainbowItemPanel";
  spec.iInputCount = 2;
  // Both layouts use the same rectangles; only their button rows differ.
  for (int k = 0; k < 2; ++k) {
    spec.rcMain[k] = {140, 21, 166, 46};
    spec.rcInputs[k][0] = {18, 21, 95, 98};
    spec.rcInputs[k][1] = {9, 9, 85, 84};
  }
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;
  spec.pButtons = kButtons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = 3;
  // Nation n is bit n of the mask: nation 1 sets the value 2. A nation whose bit is clear is not
  // listed for the second button table.
  spec.uKelButtonNations = 1u << kQuarvNation | 1u << ITEM_PROC_KEL_NATION;
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_rainbowMakeResult;
  // The address of the lock pointer is stored, not the lock itself, so building the spec during
  // static initialisation does not need the lock to exist yet.
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}

// Returns null for id 0 as well as for an unknown id, so callers test the result before using it.
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }
}  // namespace

const ItemProcSpec g_makeRainbowSpec = MakeRainbowSpec();

bool BCMakeRainbowItemPanel::IsTargetItem(int defId) {
  BCVoObjectDef* def = DefOf(defId);
  // The null test must come first because the other two read the definition. The grade limit is
  // inclusive: 400 passes and 399 does not.
  return def != nullptr && ProcessFlagOf(def) == 1 && item_request::GradeOf(def) >= kMinGrade;
}

bool BCMakeRainbowItemPanel::MainGridTakes(int defId) const {
  // The definition is required even for ids that the id-only tests would accept.
  return DefOf(defId) && (IsRainbowItemId(defId) || IsCommonProcessMaterialId(defId) || IsTargetItem(defId));
}

bool BCMakeRainbowItemPanel::SecondGridTakes(int defId) const { return IsCommonProcessMaterialId(defId); }

int BCMakeRainbowItemPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  // The mark is looked up by a flat row-major index, so column 3 of row 2 is 2 * INV_GRID_COLUMNS
  // + 3. Only mark 2 refuses; other marks go on to the kind test.
  if (bag->GetExpiryKindAt(row * INV_GRID_COLUMNS + column) == kMarkRefused) {
    ReportLine(kTextMarked);
    return ITEM_PROC_PICK_REFUSED;
  }
  return MainGridTakes(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

int BCMakeRainbowItemPanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  // A marked item stops the walk whatever its kind. Process materials are not picked from the
  // pages, only from the grids.
  if (GetItemExpiryKind(item) == kMarkRefused) {
    BCVoUnit* player = g_bcMyUnit.GetUnit();
    BCVoObject* companion = player && player->HasCompanion() ? player->GetCompanion() : nullptr;
    // The other text needs source 2 and a companion whose definition id lies in 10006 to 10009,
    // both ends included; without a player or companion the usual text is used.
    const bool meca2 = source == 2 && companion && companion->m_iDefId >= 10006 && companion->m_iDefId <= 10009;
    ReportLine(meca2 ? kTextMarkedMeca2 : kTextMarked);
    return 0;
  }
  // A later row under the point wins: the walk goes on.
  if (IsRainbowItemId(item->m_iDefId) || IsTargetItem(item->m_iDefId)) m_heldSlot = {item->m_iDefId, 0, slot, source};
  return 1;
}

// The first matching kind decides the only slots tried, so a rainbow item released over an input
// frame is not placed.
void BCMakeRainbowItemPanel::DropHeld(int x, int y) {
  const int id = m_heldSlot.iItemId;
  if (IsRainbowItemId(id)) {
    if (IsInMainSlot(x, y)) Place(m_mainSlot);
    return;
  }
  if (IsTargetItem(id)) {
    // Frame 0 is tested first and wins if both frames contain the point.
    if (IsInInputSlot(x, y, 0))
      Place(m_inputSlots[0]);
    else if (IsInInputSlot(x, y, 1))
      Place(m_inputSlots[1]);
    return;
  }
  if (IsCommonProcessMaterialId(id) && IsInResultSlot(x, y)) Place(m_extraSlot);
}

// The point only selects the grid item; the slot follows from the kind, and a target item goes to
// input slot 0, never slot 1. Returns 1 after a successful pick even if nothing was placed.
int BCMakeRainbowItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  const int id = m_heldSlot.iItemId;
  if (id != 0 && DefOf(id)) {
    if (IsRainbowItemId(id))
      Place(m_mainSlot);
    else if (IsTargetItem(id))
      Place(m_inputSlots[0]);
    else if (IsCommonProcessMaterialId(id))
      Place(m_extraSlot);
  }
  return 1;
}

void BCMakeRainbowItemPanel::Poll() {
  // A hidden window leaves before touching the mailbox, so this method does not consume an answer
  // while the window is closed.
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_rainbowMakeResult, *g_csPanelResult, &taken)) return;
  const int code = taken.byCode;
  m_iLastShownCode = code;
  // Codes 0 to 3 have their own texts; any other code, such as 4, falls through to 55.
  const int textId = code == 0 ? 468 : code == 1 ? 469 : code == 2 ? 54 : code == 3 ? 12 : 55;
  ShowAnswerText(code, textId);
}

int32_t OnCloseMakeRainbowItemButton(intptr_t, intptr_t, BCButton*) {
  // A missing panel is tolerated, and the callback returns 1 either way.
  if (BCPanel* panel = g_bcUI.GetPanel(MAKE_RAINBOW_PANEL_ID)) panel->Close();
  return 1;
}
