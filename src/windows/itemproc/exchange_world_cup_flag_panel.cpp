/*
 * Sets up a one-slot flag exchange and copies that slot into the event request. The spec carries
 * the filter, buttons and answer mailbox to the shared panel code, while both button callbacks
 * forward to g_bcUI.
 */
#include "windows/itemproc/exchange_world_cup_flag_panel.h"

#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/ui.h"
#include "windows/itemproc/dal_exchange_answer.h"

namespace {
// Each group of the request is four words wide: ids start at word 0, cells at 4, sources at 8 and
// counts at 12.
constexpr int kCellWord = 4;
constexpr int kSourceWord = 8;
constexpr int kCountWord = 12;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseExchangeWorldCupFlagPanel},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnRequestExchangeWorldCupFlag},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnCloseExchangeWorldCupFlagPanel},
};

bool AcceptFlag(int id) { return IsWorldCupFlagItemId(id); }

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_WORLD_CUP_FLAG_PANEL_ID;
  spec.pszName = "BCExchangeWorldCupFlagPanel";
  spec.iInputCount = 1;
  // In both editions the main slot and input 0 share one rectangle, so they have to be moved
  // together.
  spec.rcMain[0] = spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcMain[1] = spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.pfnAcceptGridItem = AcceptFlag;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_HELD_UNDER_SLOTS | ITEM_PROC_DRAW_OWN_BAG;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_dalExchangeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}
}  // namespace

const ItemProcSpec g_exchangeWorldCupFlagSpec = MakeSpec();

int32_t OnCloseExchangeWorldCupFlagPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseExchangeWorldCupFlagPanel();
  return 1;
}

int32_t OnRequestExchangeWorldCupFlag(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestExchangeWorldCupFlag();
  return 1;
}

// Only the first word of each group is set; the other twelve keep the caller's values. An empty
// slot goes in as id 0, and a null request is ignored.
void BCExchangeWorldCupFlagPanel::FillEventRequest(EventExchangeRequest* request) {
  if (request == nullptr) return;
  const ItemSlotRecord& slot = m_inputSlots[0];
  request->auWords[0] = uint32_t(slot.iItemId);
  request->auWords[kCellWord] = uint32_t(slot.iCell);
  request->auWords[kSourceWord] = uint32_t(slot.bySource);
  request->auWords[kCountWord] = 0;
}
