/*
 * Runs the Jup merge window from picking items to sending the request. Left releases pick an item
 * from the main bag and drop it into an input slot; the action button then sends at once or opens
 * the count box, whose OK comes back to the same send handler. That handler checks pair, count,
 * money and stock in turn, packs the slots into a 36-byte body and sends it. The mode in
 * m_iOpenArg decides where the count comes from, and a process-wide throttle spaces the sends.
 */
#include "windows/itemproc/merge_jup_panel.h"

#include <mutex>

#include "Share/jup_recipe_table.h"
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
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/item_slot_painters.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/merge_window_parts.h"
#include "windows/itemproc/slot_corner_icons.h"

namespace {
constexpr int kMainBagCells = 144;
constexpr int kTextNotAPair = 1653;
constexpr int kTextTooFew = 1656;
constexpr int64_t kSingleFee = 1000000;
constexpr int64_t kFeePerMerge = 1500000;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseMergeJupPanel},
    {2, 83, 13, ".\\img\\inter\\common\\card_plus", OnRequestMergeJup},
    {2, 84, 43, ".\\img\\inter\\common\\cancel", OnCloseMergeJupPanel},
};

ItemProcSpec MakeMergeJupSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_JUP_PANEL_ID;
  spec.pszName = "BCMergeJupPanel";
  SetMergeSlots(&spec, false);
  spec.pfnAcceptGridItem = IsMergeableJupItemId;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  // ITEM_PROC_TIP_NO_INV_GRID belongs with DrawTooltip below, which describes the main bag's items
  // itself.
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_DRAW_OWN_BAG | ITEM_PROC_TIP_SECOND_GRID |
                    ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX | ITEM_PROC_TIP_NO_INV_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

BCMergeJupPanel* JupWindow() { return dynamic_cast<BCMergeJupPanel*>(g_bcUI.GetPanel(MERGE_JUP_PANEL_ID)); }

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

}  // namespace

const ItemProcSpec g_mergeJupSpec = MakeMergeJupSpec();
RequestThrottle g_mergeJupSendTime{MERGE_JUP_RESEND_GUARD_MS};

// Only a single merge gets the lower rate: 1 costs 1,000,000, 2 cost 3,000,000, and 9999 cost
// 14,998,500,000, which no longer fits 32 bits.
int64_t JupMergeFee(int64_t count) { return count == 1 ? kSingleFee : count * kFeePerMerge; }

BCMergeJupPanel::BCMergeJupPanel() : MergeCountBoxPanel(g_mergeJupSpec, OnOpenJupCountBox, OnRequestMergeJup) {}

int BCMergeJupPanel::Init(const PanelDef* def, int ignored) {
  ItemProcPanel::Init(def, ignored);
  m_extraSlot = {};
  // The result is reset under the panel result lock when that lock exists, and written directly
  // when it does not.
  if (g_csPanelResult) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    g_itemConvertResult.iValue = PANEL_RESULT_NONE;
  } else {
    g_itemConvertResult.iValue = PANEL_RESULT_NONE;
  }
  SetupCountBox(&m_countBox, MERGE_JUP_COUNT_BOX_KIND, OnRequestMergeJup, 0, OnCloseMergeJupPanel, 0);
  return 1;
}

int BCMergeJupPanel::IsSameMaterial() {
  const int id = m_inputSlots[0].iItemId;
  return IsMergeableJupItemId(id) && m_inputSlots[1].iItemId == id ? 1 : 0;
}

void BCMergeJupPanel::FillRequest(CraftSlotsRecord* request) { FillMergePairRequest(*this, 1, request); }

// The single-mode button and the box's OK share OnRequestMergeJup, and this value serves both:
// mode 0 gives 1 without looking at the box, while a closed box in count mode gives 0, which the
// handler refuses.
int64_t BCMergeJupPanel::GetMergeCount() {
  if (m_iOpenArg == 0) return 1;
  if (!m_countBox.m_bOpen) return 0;
  return m_countBox.GetNumberOf(0);
}

int BCMergeJupPanel::OpenJupBox() {
  m_countBox.Open();
  return 1;
}

int BCMergeJupPanel::CloseJupBox() {
  m_countBox.Close();
  return 1;
}

// player must not be null. A pick replaces the held item before the drop is tried, and a 0 from
// PickSecondBagMaterial (a grid cell is pointed at but there is no third bag) ends the release
// before any drop.
int BCMergeJupPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  // The pages are looked at only; the main bag gives Jup items.
  BCInvBag* bag = player->GetInvBag();
  PickMainBagMergeItem(*this, bag, x, y, IsMergeableJupItemId);
  if (!PickSecondBagMaterial(*this, player, x, y)) return 0;
  // Only a Jup item is ever dropped; a held material stays on the pointer.
  if (IsMergeableJupItemId(m_heldSlot.iItemId)) DropMergeInput(*this, bag, x, y);
  return 1;
}

void BCMergeJupPanel::DrawTooltip() {
  ItemProcPanel::DrawTooltip();
  if (!m_bVisible || m_countBox.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return;
  BCInvBag* bag = player->GetInvBag();
  if (bag == nullptr || bag->m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  int column = -1, row = -1;
  if (!IsInInvGrid(mx, my) || !GetInvCellAt(mx, my, &column, &row)) return;
  int defId = 0, anchor = -1, count = 0, attackPlus = 0, defencePlus = 0, reduction = 0, wear = 0;
  CreatureRecord creature{};
  uint8_t options[ITEM_OPTION_COUNT] = {};
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor, &count, &creature, &attackPlus, &defencePlus, &reduction,
                            options, &wear) ||
      anchor < 0 || anchor >= kMainBagCells)
    return;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr) return;
  // The tooltip is centred on the item's anchor cell, not on the cell under the pointer, so it
  // does not follow the pointer within one item. The anchor test above keeps these lookups within
  // the 144 cells.
  const int* columns = g_uiLayout.grid13.aiColumns;
  const int* rows = g_uiLayout.grid13.aiRows;
  const int c = anchor % INV_GRID_COLUMNS, r = anchor / INV_GRID_COLUMNS;
  const int cx = OriginX(0) + (columns[c] + columns[c + 1]) / 2;
  const int cy = OriginY(0) + (rows[r] + rows[r + 1]) / 2;
  ShowItemTooltip(cx, cy, def, 0, count, nullptr, attackPlus, defencePlus, reduction, options, wear, 0, 0, 0, 0, 0, 0,
                  0);
  // An item that carries no creature stops here; one that does can get a second tooltip at the
  // same point.
  if (creature.creatureDefId == 0) return;
  BCVoObjectDef* found = g_bcVoDefMgr.FindDef(creature.creatureDefId);
  BCVoUnitDef* unitDef = found ? found->AsUnitDef() : nullptr;
  if (unitDef)
    ShowSohwansuItemTooltip(cx, cy, unitDef, int(+creature.hp), int(+creature.mp), int(+creature.level),
                            int64_t(+creature.experience), 0, 0, 0);
}

int32_t OnCloseMergeJupPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMergeJupPanel();
  return 1;
}

int32_t OnOpenJupCountBox(intptr_t, intptr_t, BCButton*) {
  if (BCMergeJupPanel* window = JupWindow()) window->OpenJupBox();
  return 1;
}

int32_t OnRequestMergeJup(intptr_t, intptr_t, BCButton*) {
  BCMergeJupPanel* window = JupWindow();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (window == nullptr || player == nullptr || player->m_unitPD == nullptr) return 0;
  BCInvBag* bag = player->GetInvBag();
  if (bag == nullptr) return 0;
  // The pair is checked first, since the stock test below counts only the id in word 0 and relies
  // on both inputs sharing it.
  if (!window->IsSameMaterial()) return ReportBox(kTextNotAPair), 0;
  const int64_t count = window->GetMergeCount();
  // A count the box cannot hold is refused before it is multiplied.
  if (count <= 0 || count > MERGE_JUP_MAX_COUNT) return 0;
  const int64_t fee = JupMergeFee(count);
  if (player->GetMoney() < fee) return ShowMoneyAmountBox(fee), 0;
  CraftSlotsRecord record;
  record.Clear();
  window->FillRequest(&record);
  // FillRequest zeroes words 6 and 7, so the count has to be written after it.
  record.m_aiSlots[6] = int32_t(count);
  record.m_aiSlots[8] = window->m_extraSlot.iItemId;
  // Two items are asked for per merge: a count of 3 needs 6 in the bag.
  if (int64_t(bag->CountItem(record.m_aiSlots[0])) < 2 * count) return ReportBox(kTextTooFew), 0;
  const uint32_t now = timeGetTime();
  // A press held back by the 100 ms guard sends nothing, yet the box still closes and the handler
  // returns 1.
  if (!g_mergeJupSendTime.IsBlocked(now)) {
    g_mergeJupSendTime.MarkSent(now);
    SetMergeMailbox(0, true);
    uint8_t body[MERGE_JUP_BODY_SIZE];
    // Word i starts at byte 4 * i: the count in word 6 fills bytes 24 to 27, and word 8 the last
    // four of the 36.
    for (int i = 0; i < CRAFT_SLOT_COUNT; ++i) StoreU32(body + 4 * i, uint32_t(record.m_aiSlots[i]));
    SendRequestBody(MSG_REQ_MERGE_JUP, body, int(sizeof body));
  }
  window->CloseJupBox();
  return 1;
}
