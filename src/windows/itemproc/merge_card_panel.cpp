/*
 * A click picks a card or a common process material into the held record, and a drop files it as
 * the card pair or as the extra item. Merging is left to the UI manager: the count box's OK calls
 * its request, and the window supplies the slots and the number through FillRequest and GetCount.
 * The opening mode decides whether the number is fixed at 1 or read from the box. Drawing hides
 * some records from the base for a moment so that their icons can be painted in this window's own
 * order.
 */
#include "windows/itemproc/merge_card_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "windows/itemproc/kel_button_rows.h"
#include "windows/itemproc/merge_window_parts.h"
#include "windows/itemproc/slot_corner_icons.h"

namespace {
constexpr int kCardClass = 5;
constexpr int kMainBagCells = 144;
constexpr int kHelpPage = 11;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMergeCardClose},
    {2, 83, 13, ".\\img\\inter\\common\\card_plus", OnMergeCardButton},
    {2, 84, 43, ".\\img\\inter\\common\\cancel", OnMergeCardClose},
};

const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMergeCardClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 130, 9, ".\\img\\inter\\common\\card_plus.IMX", OnMergeCardButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 130, 35, ".\\img\\inter\\common\\cancel.IMX", OnMergeCardClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, BUTTON_PICTURE_SPRITE_FILE},
};

ItemProcSpec MakeMergeCardSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_CARD_PANEL_ID;
  spec.pszName = "BCMergeCardPanel";
  // The slot rectangles come from the helper shared by the merge windows. No Kel rows are set in
  // this spec: they go through the constructor, and MergeCountBoxPanel::Layout places them.
  SetMergeSlots(&spec, true);
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

BCMergeCardPanel* MergeCardWindow() { return dynamic_cast<BCMergeCardPanel*>(g_bcUI.GetPanel(MERGE_CARD_PANEL_ID)); }

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

// A missing definition counts as no card, so callers may pass the result of DefOf unchecked.
bool IsCardDef(BCVoObjectDef* def) { return def && def->GetItemClass() == kCardClass; }

}  // namespace

const ItemProcSpec g_mergeCardSpec = MakeMergeCardSpec();

// The count-mode callback comes before the single-mode one; exchanged, a single-mode window would
// open the box and a count-mode window would skip it.
BCMergeCardPanel::BCMergeCardPanel()
    : MergeCountBoxPanel(g_mergeCardSpec, OnMergeCardCountButton, OnMergeCardButton, kKelButtons,
                         CountOf(kKelButtons)) {}

int BCMergeCardPanel::Init(const PanelDef* def, int ignored) {
  ItemProcPanel::Init(def, ignored);
  m_extraSlot = {};
  // Starts the shared result as "none", so a value left there earlier is not taken for an answer.
  g_itemConvertResult.iValue = PANEL_RESULT_NONE;
  SetupCountBox(&m_countBox, MERGE_CARD_COUNT_BOX_KIND, OnMergeCardCountOk, 0, OnMergeCardCountCancel, 0);
  return 1;
}

void BCMergeCardPanel::Poll() {
  if (!m_bVisible) return;
  SetMergeMailbox(0, false);
}

void* BCMergeCardPanel::GetInputSlot(int index) {
  // Index 2 reaches the extra record, so code that walks the inputs by index finds the material
  // behind the two cards.
  if (index == 2) return &m_extraSlot;
  return ItemProcPanel::GetInputSlot(index);
}

int BCMergeCardPanel::IsSameMaterial() {
  const int id = m_inputSlots[0].iItemId;
  // Two empty slots do not count as equal; the id has to be non-zero.
  return id != 0 && m_inputSlots[1].iItemId == id ? 1 : 0;
}

void BCMergeCardPanel::FillRequest(CraftSlotsRecord* request) { FillMergePairRequest(*this, 0, request); }

int64_t BCMergeCardPanel::GetCount() {
  if (m_iOpenArg == 0) return 1;
  // A closed box in count mode means no number was given, hence 0 and not the 1 of single mode.
  if (!m_countBox.m_bOpen) return 0;
  return m_countBox.GetNumberOf(0);
}

// A refused pick leaves the held record alone, so an item taken earlier can still be dropped by
// the same click.
void BCMergeCardPanel::PickFromMainBag(int x, int y) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player ? player->GetInvBag() : nullptr;
  if (bag == nullptr) return;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || defId == 0) return;
  if (anchor < 0 || anchor >= kMainBagCells) return;
  if (!IsCardDef(DefOf(defId)) && !IsCommonProcessMaterialId(defId)) return;
  // The second word is carried over from the previous held record; id, cell and source are
  // replaced.
  m_heldSlot = {defId, m_heldSlot.iSecond, anchor, 0};
}

int BCMergeCardPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  // The equipment pages take nothing in this window.
  PickFromMainBag(x, y);
  // A 0 from the helper ends the release before anything is dropped, even if the main bag has just
  // supplied an item.
  if (!PickSecondBagMaterial(*this, player, x, y)) return 0;
  if (m_heldSlot.iItemId != 0) {
    BCVoObjectDef* def = DefOf(m_heldSlot.iItemId);
    if (IsCardDef(def)) {
      // Either card slot accepts the drop, and both records then name the same id and cell, which
      // makes IsSameMaterial answer 1. Released elsewhere, the card stays held.
      if (IsInInputSlot(x, y, 0) || IsInInputSlot(x, y, 1)) {
        m_inputSlots[0] = m_heldSlot;
        m_inputSlots[1] = m_heldSlot;
        m_heldSlot = {};
      }
    } else if (def && IsCommonProcessMaterialId(m_heldSlot.iItemId) && IsInResultSlot(x, y)) {
      m_extraSlot = m_heldSlot;
      m_heldSlot = {};
    }
  }
  return 1;
}

// No slot has to be under the mouse. The test is on the held record and not on the pick, so an
// item held from an earlier left click is placed as well.
int BCMergeCardPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  PickFromMainBag(x, y);
  if (m_heldSlot.iItemId != 0) {
    BCVoObjectDef* def = DefOf(m_heldSlot.iItemId);
    if (IsCardDef(def)) {
      m_inputSlots[0] = m_heldSlot;
      m_inputSlots[1] = m_heldSlot;
      m_heldSlot = {};
    } else if (def && IsCommonProcessMaterialId(m_heldSlot.iItemId)) {
      m_extraSlot = m_heldSlot;
      m_heldSlot = {};
    }
  }
  return 1;
}

void BCMergeCardPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base draws the pictures, pages, bags, buttons and the main slot;
  // then, in this order, the material, both cards at their slots' top-left
  // corners and the held item on top of them.
  const ItemSlotRecord held = m_heldSlot, cardA = m_inputSlots[0], cardB = m_inputSlots[1];
  // Blank while the base draws, otherwise it would paint these icons itself. All three records
  // must be restored before any way out of this function.
  m_heldSlot = m_inputSlots[0] = m_inputSlots[1] = {};
  ItemProcPanel::Draw();
  m_heldSlot = held;
  m_inputSlots[0] = cardA;
  m_inputSlots[1] = cardB;
  const int bodyType = player->GetBodyType();
  DrawSlotIconAt(m_extraSlot, m_rcExtraSlot.left, m_rcExtraSlot.top, bodyType);
  for (int i = 0; i < 2; ++i) DrawSlotIconAt(m_inputSlots[i], m_rcInputSlots[i].left, m_rcInputSlots[i].top, bodyType);
  if (m_heldSlot.iItemId != 0) DrawSlotIconAt(m_heldSlot, g_wMouseX, g_wMouseY, bodyType);
  // The count box over everything else of the window.
  m_countBox.Draw();
}

int32_t OnMergeCardCountButton(intptr_t, intptr_t, BCButton*) {
  if (BCMergeCardPanel* window = MergeCardWindow()) window->OpenCountBox(0);
  return 1;
}

int32_t OnMergeCardCountOk(intptr_t, intptr_t, BCButton*) {
  // The box is still open during this call; closed beforehand, it would make GetCount answer 0.
  g_bcUI.RequestMergeCard(true);
  return 1;
}

int32_t OnMergeCardCountCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMergeCardPanel* window = MergeCardWindow()) window->CloseCountBox();
  return 1;
}
