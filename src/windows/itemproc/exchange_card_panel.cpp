/*
 * Fills four input slots with cards from the bag and hands them to the exchange request. Both
 * releases start with PickFromGrid, which may put a card in hand; the left one then drops it on
 * the slot under the pointer, while the right one chooses a slot by itself or empties the one
 * clicked. Poll takes the answer from the shared mailbox, shows it and clears the slots for the
 * next exchange.
 */
#include "windows/itemproc/exchange_card_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_records.h"
#include "windows/itemproc/seasonal_exchange_panels.h"

namespace {
constexpr int kCardClassA = 5;
constexpr int kCardClassB = 9;
constexpr int kHelpPage = 11;
constexpr int8_t kImx = BUTTON_PICTURE_SPRITE_FILE;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeCardClose},
    {2, 14, 50, ".\\img\\inter\\common\\change", OnExchangeCardButton},
    {2, 104, 50, ".\\img\\inter\\common\\cancel", OnExchangeCardClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnExchangeCardClose, 0, kImx},
    {2, 8, 37, ".\\img\\inter\\common\\change.IMX", OnExchangeCardButton, 0, kImx},
    {2, 81, 37, ".\\img\\inter\\common\\cancel.IMX", OnExchangeCardClose, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, kImx},
};

ItemProcSpec MakeExchangeCardSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_CARD_PANEL_ID;
  spec.pszName = "BCExchangeCardPanel";
  spec.iInputCount = EXCHANGE_CARD_INPUTS;
  for (ItemProcRect& main : spec.rcMain) main = {144, 18, 167, 40};
  const ItemProcRect inputs[EXCHANGE_CARD_INPUTS] = {
      {34, 19, 60, 44}, {69, 19, 95, 44}, {104, 19, 130, 44}, {138, 19, 164, 44}};
  const ItemProcRect kelInputs[EXCHANGE_CARD_INPUTS] = {
      {15, 8, 39, 31}, {50, 8, 74, 31}, {85, 8, 109, 31}, {119, 8, 143, 31}};
  // Layout 0 goes with the standard buttons, layout 1 with the Kel buttons.
  for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i) {
    spec.rcInputs[0][i] = inputs[i];
    spec.rcInputs[1][i] = kelInputs[i];
  }
  spec.pfnAcceptGridItem = ExchangeCardAccepts;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_HELD_UNDER_SLOTS | ITEM_PROC_DRAW_INPUTS_AT_POINT;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_eventExchangeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}

// Null when there is no player or no unit data; callers must test it.
BCInvBag* PlayerBag() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr;
}
}  // namespace

const ItemProcSpec g_exchangeCardSpec = MakeExchangeCardSpec();

// Only definitions of the two card classes pass; id 0 and unknown ids are refused.
bool ExchangeCardAccepts(int defId) {
  if (defId == 0) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return false;
  const int itemClass = def->GetItemClass();
  return itemClass == kCardClassA || itemClass == kCardClassB;
}

// The lowest free index, or -1 when all four slots are filled.
int BCExchangeCardPanel::FirstEmptyInputSlot() const {
  for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i)
    if (m_inputSlots[i].iItemId == 0) return i;
  return -1;
}

// Finds the first slot that does not hold this record, so a full row gives up a different card.
// With A, A, B, C and record A the result is 2; with four times A it is -1.
int BCExchangeCardPanel::FindOtherInputSlot(const ItemSlotRecord& record) const {
  for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i)
    if (!IsSameItemSlotRef(&m_inputSlots[i], &record)) return i;
  return -1;
}

int BCExchangeCardPanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  if (PickedAccepted()) {
    for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i) {
      if (!IsInInputSlot(x, y, i)) continue;
      BCInvBag* bag = PlayerBag();
      // Without a bag the count is 0. The test below then holds, but with no matching slot there
      // is nothing to empty and the card is still placed.
      const int inBag = bag ? bag->CountItem(m_heldSlot.iItemId) : 0;
      int held = 0;
      for (int k = 0; k < EXCHANGE_CARD_INPUTS; ++k) held += IsSameItemSlotRef(&m_inputSlots[k], &m_heldSlot) ? 1 : 0;
      // Keeps one card from filling more slots than the bag has copies. With two copies in slots 0
      // and 1, a drop on slot 2 empties slot 0 first, leaving the card in 1 and 2.
      if (held >= inBag) {
        for (int k = 0; k < EXCHANGE_CARD_INPUTS; ++k) {
          if (IsSameItemSlotRef(&m_inputSlots[k], &m_heldSlot)) {
            m_inputSlots[k] = {};
            break;
          }
        }
      }
      // Whatever the target slot held is replaced.
      m_inputSlots[i] = m_heldSlot;
      m_heldSlot = {};
      break;
    }
  }
  return 1;
}

int BCExchangeCardPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  if (m_heldSlot.iItemId != 0) {
    if (PickedAccepted()) {
      int i = FirstEmptyInputSlot();
      if (i == -1) i = FindOtherInputSlot(m_heldSlot);
      if (i >= 0 && i < EXCHANGE_CARD_INPUTS) CopyItemSlotRef(&m_inputSlots[i], &m_heldSlot);
      // The hand is emptied even if no slot was found, which happens when all four already hold
      // this record.
      m_heldSlot = {};
    }
  } else {
    // With nothing in hand, a right click on a filled slot takes its card out.
    for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i) {
      if (!IsInInputSlot(x, y, i)) continue;
      m_inputSlots[i] = {};
      break;
    }
  }
  return 1;
}

int BCExchangeCardPanel::HasAnyInput() {
  for (int i = 0; i < EXCHANGE_CARD_INPUTS; ++i)
    if (m_inputSlots[i].iItemId != 0) return 1;
  return 0;
}

void BCExchangeCardPanel::FillEventRequest(EventExchangeRequest* request) {
  FillEventExchangeWords(m_inputSlots, EXCHANGE_CARD_INPUTS, request);
}

void BCExchangeCardPanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  // The answer is copied out of the mailbox first, so what follows works on the local copy.
  if (!TakePanelResult(g_eventExchangeResult, g_csPanelResult, &taken)) return;
  m_iLastShownCode = taken.byCode;
  ShowEventExchangeAnswer(taken.byCode, taken.iValue, true);
  // The slots empty for every answer code, not only for success; a held card stays in hand.
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
}
