/*
 * Sets up a one-slot exchange in which the change button opens a count box instead of sending. The
 * spec gives the panel its filter, two button layouts and the answer mailbox. FillBatchRequest
 * later copies the slot into the request and leaves the count at 0 for the sender to set.
 */
#include "windows/itemproc/exchange_rainbow_dal_panel.h"

#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "windows/itemproc/dal_exchange_answer.h"

namespace {
const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeRainbowDalPanelClose},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnOpenInputBox3},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnExchangeRainbowDalPanelClose},
};
// Holds the same three actions as kButtons at other positions and with .IMX pictures; a button
// added to one table is needed in the other as well.
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnExchangeRainbowDalPanelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 91, ".\\img\\inter\\common\\change.IMX", OnOpenInputBox3, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 114, ".\\img\\inter\\common\\cancel.IMX", OnExchangeRainbowDalPanelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

bool AcceptRainbow(int id) { return IsRainbowItemId(id); }

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_RAINBOW_DAL_PANEL_ID;
  spec.pszName = "BCExchangeRainbowDalPanel";
  spec.iInputCount = 1;
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.pfnAcceptGridItem = AcceptRainbow;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_DRAW_HELD_UNDER_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_dalExchangeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}
}  // namespace

const ItemProcSpec g_exchangeRainbowDalSpec = MakeSpec();

// aiValues holds four runs of ITEM_PROC_MAX_INPUTS values: ids, cells, sources and counts. Only
// the first entry of each run is written, so the rest keep what the caller put there. An empty
// slot is copied as id 0.
void BCExchangeRainbowDalPanel::FillBatchRequest(ItemBatchRequest* request) {
  if (request == nullptr) return;
  request->iHead = 0;
  const ItemSlotRecord& slot = m_inputSlots[0];
  request->aiValues[0] = slot.iItemId;
  request->aiValues[ITEM_PROC_MAX_INPUTS] = slot.iCell;
  request->aiValues[2 * ITEM_PROC_MAX_INPUTS] = slot.bySource;
  request->aiValues[3 * ITEM_PROC_MAX_INPUTS] = 0;
}
