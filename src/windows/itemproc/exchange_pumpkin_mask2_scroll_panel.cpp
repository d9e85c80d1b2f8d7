/*
 * Describes a three-slot mask exchange as data: rectangles, item filter, buttons and the mailbox
 * for the answer. SeasonalExchangePanel receives this spec through the window's constructor and
 * supplies the behaviour. Both button callbacks only forward to g_bcUI, so the closing and sending
 * logic is not kept here.
 */
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"

#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"

namespace {
const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseExchangePumpkinMask2ScrollPanel},
    {2, 54, 99, ".\\img\\inter\\common\\change", OnRequestExchangePumpkinMask2Scroll},
    {2, 180, 99, ".\\img\\inter\\common\\cancel", OnCloseExchangePumpkinMask2ScrollPanel},
};

constexpr ItemProcRect kInputs[SEASONAL_EXCHANGE_INPUTS] = {{20, 16, 96, 92}, {121, 16, 197, 92}, {221, 16, 297, 92}};

// An empty id is refused before the lookups, and a mask without a definition is refused too.
bool AcceptMask(int id) { return id != 0 && IsItemGroup49331(id) && g_bcVoDefMgr.GetDef(uint32_t(id)) != nullptr; }

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_PUMPKIN_MASK_PANEL_ID;
  spec.pszName = "BCExchangePumpkinMask2ScrollPanel";
  spec.iInputCount = SEASONAL_EXCHANGE_INPUTS;
  // Every edition has the same rectangles.
  for (ItemProcRect& main : spec.rcMain) main = {144, 18, 167, 40};
  for (auto& edition : spec.rcInputs)
    for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i) edition[i] = kInputs[i];
  spec.pfnAcceptGridItem = AcceptMask;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  // The held icon before the slots' icons; the slots show no tooltip.
  spec.uDrawFlags = ITEM_PROC_DRAW_HELD_UNDER_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_eventExchangeResult;
  // The spec stores the address of the lock pointer, not the lock itself, so the pointer is
  // followed when the mailbox is used and not while this spec is built at static initialization.
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}
}  // namespace

const ItemProcSpec g_exchangePumpkinMaskSpec = MakeSpec();

int32_t OnCloseExchangePumpkinMask2ScrollPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseExchangePumpkinMask2ScrollPanel();
  return 1;
}

int32_t OnRequestExchangePumpkinMask2Scroll(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestExchangePumpkinMask2Scroll();
  return 1;
}
