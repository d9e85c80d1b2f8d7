/*
 * Runs the rainbow merge window, where two unlike items make the pair. Left releases fill the two
 * inputs and the material slot; the action button either hands over to the fixed request of g_bcUI
 * or opens the count box, whose OK checks and sends from here. IsSameMaterial and FillRequest take
 * the pair in either order, so the layout of the message does not depend on which slot holds the
 * stone. Counted sends are spaced by a throttle of their own.
 */
#include "windows/itemproc/merge_rainbow_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/craft_slots_record.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "windows/itemproc/kel_button_rows.h"
#include "windows/itemproc/merge_window_parts.h"
#include "windows/itemproc/slot_corner_icons.h"

namespace {
constexpr int kTextNotAPair = 499;
constexpr int kTextNoMoney = 12;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseMergeRainbowPanel},
    {2, 83, 13, ".\\img\\inter\\common\\card_plus", OnRequestMergeRainbow},
    {2, 84, 43, ".\\img\\inter\\common\\cancel", OnCloseMergeRainbowPanel},
};

const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCloseMergeRainbowPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 130, 9, ".\\img\\inter\\common\\card_plus.IMX", OnRequestMergeRainbow, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 130, 35, ".\\img\\inter\\common\\cancel.IMX", OnCloseMergeRainbowPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
};

ItemProcSpec MakeMergeRainbowSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_RAINBOW_PANEL_ID;
  spec.pszName = "BCMergeRainbowPanel";
  // Passing true gives edition 1 its own input rectangles.
  SetMergeSlots(&spec, true);
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

BCMergeRainbowPanel* RainbowWindow() {
  return dynamic_cast<BCMergeRainbowPanel*>(g_bcUI.GetPanel(MERGE_RAINBOW_PANEL_ID));
}

// What may go into an input. IsRainbowPick adds the materials, which can be picked from the main
// bag too but are placed only in the extra slot.
bool IsRainbowInput(int id) { return IsMergeableRainbowItemId(id) || id == MERGE_RAINBOW_STONE_ID; }
bool IsRainbowPick(int id) { return IsRainbowInput(id) || IsCommonProcessMaterialId(id); }

}  // namespace

const ItemProcSpec g_mergeRainbowSpec = MakeMergeRainbowSpec();
RequestThrottle g_mergeRainbowCountSendTime{MERGE_RAINBOW_RESEND_GUARD_MS};

BCMergeRainbowPanel::BCMergeRainbowPanel()
    : MergeCountBoxPanel(g_mergeRainbowSpec, OnOpenMergeRainbowCount, OnRequestMergeRainbow, kKelButtons,
                         CountOf(kKelButtons)) {}

int BCMergeRainbowPanel::Init(const PanelDef* def, int ignored) {
  ItemProcPanel::Init(def, ignored);
  m_extraSlot = {};
  SetupCountBox(&m_countBox, MERGE_RAINBOW_COUNT_BOX_KIND, OnMergeRainbowCountOk, 0, OnMergeRainbowCountCancel, 0);
  return 1;
}

// The inputs complement each other instead of being equal; each arm of the test covers one order
// of the two.
int BCMergeRainbowPanel::IsSameMaterial() {
  const int a = m_inputSlots[0].iItemId, b = m_inputSlots[1].iItemId;
  return (IsMergeableRainbowItemId(a) && b == MERGE_RAINBOW_STONE_ID) ||
                 (IsMergeableRainbowItemId(b) && a == MERGE_RAINBOW_STONE_ID)
             ? 1
             : 0;
}

// With the stone in input 0 and the rainbow item in input 1, first is 1 and words 0, 2 and 4 come
// from input 1. With the two swapped, first is 0 and those words still describe the rainbow item.
void BCMergeRainbowPanel::FillRequest(CraftSlotsRecord* request) {
  FillMergePairRequest(*this, IsMergeableRainbowItemId(m_inputSlots[0].iItemId) ? 0 : 1, request);
}

// The 0 of a closed box makes OnMergeRainbowCountOk refuse the request.
int64_t BCMergeRainbowPanel::GetCountValue() { return m_countBox.m_bOpen ? m_countBox.GetNumberOf(0) : 0; }

int BCMergeRainbowPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  // The pages are looked at only.
  BCInvBag* bag = player->GetInvBag();
  PickMainBagMergeItem(*this, bag, x, y, IsRainbowPick);
  // A 0 here means the pointer is on a grid cell but the player has no third bag; the release ends
  // with the held item kept.
  if (!PickSecondBagMaterial(*this, player, x, y)) return 0;
  // Read after both picks, so it is the new item when this release picked one.
  const int held = m_heldSlot.iItemId;
  if (IsRainbowInput(held)) {
    DropMergeInput(*this, bag, x, y);
  } else if (IsCommonProcessMaterialId(held) && IsInResultSlot(x, y)) {
    CopyItemSlotRef(&m_extraSlot, &m_heldSlot);
    m_heldSlot = {};
  }
  return 1;
}

int32_t OnCloseMergeRainbowPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMergeRainbowPanel();
  return 1;
}

int32_t OnRequestMergeRainbow(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestMergeRainbow();
  return 1;
}

int32_t OnOpenMergeRainbowCount(intptr_t, intptr_t, BCButton*) {
  // OpenCountBox ignores its argument, so the 0 selects nothing.
  if (BCMergeRainbowPanel* window = RainbowWindow()) window->OpenCountBox(0);
  return 1;
}

int32_t OnMergeRainbowCountOk(intptr_t, intptr_t, BCButton*) {
  BCMergeRainbowPanel* window = RainbowWindow();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (window == nullptr || player == nullptr) return 0;
  if (!window->IsSameMaterial()) return ReportBox(kTextNotAPair), 0;
  const int64_t count = window->GetCountValue();
  // A count the box cannot hold is refused before it is multiplied.
  if (count <= 0 || count > MERGE_RAINBOW_MAX_COUNT) return 0;
  // Each merge costs the same, with no lower rate for one: 3 cost 1,200,000. At 9999 the fee is
  // 3,999,600,000, past a signed 32-bit value, hence the 64-bit product.
  if (player->GetMoney() < count * MERGE_RAINBOW_FEE_PER_COUNT) return ReportBox(kTextNoMoney), 0;
  const uint32_t now = timeGetTime();
  // Inside the 1000 ms guard nothing is sent, but the box closes and the result is 1 all the same;
  // the refusals above leave the box as it is.
  if (!g_mergeRainbowCountSendTime.IsBlocked(now)) {
    g_mergeRainbowCountSendTime.MarkSent(now);
    SetMergeMailbox(0, true);
    CraftSlotsRecord record;
    record.Clear();
    window->FillRequest(&record);
    record.m_aiSlots[8] = window->m_extraSlot.iItemId;
    // Has to follow FillRequest, which writes 0 to word 6.
    record.m_aiSlots[6] = int32_t(count);
    uint8_t body[MERGE_RAINBOW_BODY_SIZE];
    for (int i = 0; i < CRAFT_SLOT_COUNT; ++i) StoreU32(body + 4 * i, uint32_t(record.m_aiSlots[i]));
    SendRequestBody(MSG_REQ_MERGE_RAINBOW, body, int(sizeof body));
  }
  window->CloseCountBox();
  return 1;
}

int32_t OnMergeRainbowCountCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMergeRainbowPanel* window = RainbowWindow()) window->CloseCountBox();
  return 1;
}
