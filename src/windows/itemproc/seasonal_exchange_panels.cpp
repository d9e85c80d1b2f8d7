/*
 * Lets the player stage three items for a seasonal exchange and turns the server's answer into a
 * chat line and a message box. Two constant specs supply the rectangles, buttons and item test,
 * while one shared class does the picking, dropping and polling. A click first stages an item in
 * m_heldSlot, then moves it to an input slot; the request words are read from the input slots
 * alone. Both windows take their answer from the same mailbox, and only while shown, so the
 * visible window consumes it and then empties its slots.
 */
#include "windows/itemproc/seasonal_exchange_panels.h"

#include <cstdio>
#include <mutex>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/unit_id_family.h"
#include "ui/button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kEnterKey = 13;
constexpr int32_t kAnswerCloseBox = 999;
constexpr int kTextReceived = 159;
constexpr int kNationGlobal = 4;
constexpr int kSourceWord = 8;
constexpr int kCellWord = 4;

const ItemProcButtonRow kSantaButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", CloseXMasMarblePanel},
    {2, 54, 99, ".\\img\\inter\\common\\change", OnXMasMarbleOk},
    {2, 180, 99, ".\\img\\inter\\common\\cancel", CloseXMasMarblePanel},
};
const ItemProcButtonRow kSwimButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", CloseWaterMelonPanel},
    {2, 54, 99, ".\\img\\inter\\common\\change", OnWaterMelonOk},
    {2, 180, 99, ".\\img\\inter\\common\\cancel", CloseWaterMelonPanel},
};

// Id 0 marks an empty slot, so it is refused before the definition lookup.
bool Known(int id) { return id != 0 && g_bcVoDefMgr.GetDef(uint32_t(id)) != nullptr; }
bool AcceptSanta(int id) { return Known(id) && IsPartGroup30218(id); }
bool AcceptSwim(int id) { return Known(id) && IsPartGroup30227(id); }

// Taking the rectangles as a reference to an array of exactly three lets the compiler reject a
// table of another length.
ItemProcSpec MakeSeasonalSpec(int panelId, const char* name, bool (*accept)(int), const ItemProcButtonRow* buttons,
                              const ItemProcRect (&inputs)[SEASONAL_EXCHANGE_INPUTS], uint32_t flags) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = SEASONAL_EXCHANGE_INPUTS;
  // No edition has rectangles of its own.
  for (ItemProcRect& main : spec.rcMain) main = {144, 18, 167, 40};
  for (auto& edition : spec.rcInputs)
    for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i) edition[i] = inputs[i];
  spec.pfnAcceptGridItem = accept;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = buttons;
  spec.iButtonCount = 3;
  spec.uDrawFlags = flags;
  // A missing companion frame only leaves the companion page undrawn.
  spec.bFailedFrameKeepsHidden = 0;
  // The address of the lock pointer is stored, not the pointer's value: the specs are built during
  // static initialization, and a lock created later is still found through it.
  spec.mailbox.pResult = &g_eventExchangeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}

constexpr ItemProcRect kSantaInputs[SEASONAL_EXCHANGE_INPUTS] = {
    {19, 17, 95, 93}, {119, 17, 195, 93}, {219, 17, 295, 93}};
constexpr ItemProcRect kSwimInputs[SEASONAL_EXCHANGE_INPUTS] = {
    {20, 16, 96, 92}, {121, 16, 197, 92}, {221, 16, 297, 92}};

void LineAndBox(const char* text) {
  AddSystemChatMsg(text);
  ReportBoxText(text);
}

}  // namespace

const ItemProcSpec g_exchangeSantaSpec = MakeSeasonalSpec(EXCHANGE_SANTA_PANEL_ID, "BCExchangeSanta2XMasMarblePanel",
                                                          AcceptSanta, kSantaButtons, kSantaInputs, 0);
const ItemProcSpec g_exchangeSwimSpec = MakeSeasonalSpec(EXCHANGE_SWIM_PANEL_ID, "BCExchangeSwim2BigWaterMelonPanel",
                                                         AcceptSwim, kSwimButtons, kSwimInputs, ITEM_PROC_TIP_SLOTS);

// The three groups start four words apart, so count may be at most 4 before ids run into cells.
// With three slots, slot 1 fills words 1, 5 and 9, and words 3, 7 and 11 keep what the caller put
// there.
void FillEventExchangeWords(const ItemSlotRecord* slots, int count, EventExchangeRequest* request) {
  for (int i = 0; i < count; ++i) {
    request->auWords[i] = uint32_t(slots[i].iItemId);
    request->auWords[kCellWord + i] = uint32_t(slots[i].iCell);
    request->auWords[kSourceWord + i] = uint32_t(slots[i].bySource);
  }
}

void ShowEventExchangeAnswer(int code, int32_t value, bool cardWindow) {
  // Tested before the code, so 999 closes the box whatever the code is and is never looked up as
  // an item id.
  if (value == kAnswerCloseBox) {
    g_bcUI.CloseMsgBox();
    return;
  }
  if (code == 0) {
    // The received item by its definition: an id without a named one shows
    // nothing rather than a line with a missing name.
    BCVoObjectDef* def = value ? g_bcVoDefMgr.GetDef(uint32_t(value)) : nullptr;
    const char* name = def ? def->GetName() : nullptr;
    if (name == nullptr) return;
    // snprintf cuts a longer line to 511 characters and still terminates it.
    char text[512];
    // Here the text comes first, then a space, the name and a full stop; otherwise the name is
    // followed directly by the text, so any space between them has to be in the text itself.
    if (cardWindow && g_iNationCode == kNationGlobal)
      std::snprintf(text, sizeof text, "%s %s.", TextOf(kTextReceived), name);
    else
      std::snprintf(text, sizeof text, "%s%s", name, TextOf(kTextReceived));
    LineAndBox(text);
    return;
  }
  const int textId = code == 1 ? 160 : code == 2 ? 54 : code == 3 && cardWindow ? 247 : 55;
  LineAndBox(TextOf(textId));
}

// The staged item may come from an earlier click, so it is tested again here instead of relying on
// the pick. A spec without an accept function accepts nothing.
bool SeasonalExchangePanel::StagedAccepted() const {
  return m_heldSlot.iItemId != 0 && Spec().pfnAcceptGridItem && Spec().pfnAcceptGridItem(m_heldSlot.iItemId);
}

// Pick and drop share one release: over the grid it can stage an item, over an input slot it
// places the one already staged. An accepted item released elsewhere stays in the hand, and an
// item already in the target slot is replaced.
int SeasonalExchangePanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  PickFromGrid(x, y);
  if (StagedAccepted()) {
    for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i) {
      if (!IsInInputSlot(x, y, i)) continue;
      // The old copy must be cleared before the target is written. Moving an item from slot 2 to
      // slot 0 in the other order would find the fresh copy in slot 0 first and clear that one.
      // Dropping an item on its own slot clears it and writes it back.
      for (ItemSlotRecord& slot : m_inputSlots) {
        if (IsSameItemSlotRef(&slot, &m_heldSlot)) {
          slot = {};
          break;
        }
      }
      m_inputSlots[i] = m_heldSlot;
      m_heldSlot = {};
      break;
    }
  }
  return 1;
}

int SeasonalExchangePanel::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

int SeasonalExchangePanel::HasAnyInput() {
  for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i)
    if (m_inputSlots[i].iItemId == 0) return 0;
  return 1;
}

void SeasonalExchangePanel::FillEventRequest(EventExchangeRequest* request) {
  FillEventExchangeWords(m_inputSlots, SEASONAL_EXCHANGE_INPUTS, request);
}

// A hidden window returns before touching the mailbox, so an answer stays there until a window
// that shares it polls while shown.
void SeasonalExchangePanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_eventExchangeResult, g_csPanelResult, &taken)) return;
  // Shown after the lock is left: a message box never waits on the network
  // thread.
  m_iLastShownCode = taken.byCode;
  ShowEventExchangeAnswer(taken.byCode, taken.iValue);
  // The slots are emptied after every answer taken, refusals and 999 included, so another try
  // needs all three items placed again.
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
}

int BCExchangeSwim2BigWaterMelonPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  PickFromGrid(x, y);
  if (StagedAccepted()) {
    bool present = false;
    for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i)
      present = present || IsSameItemSlotRef(&m_inputSlots[i], &m_heldSlot);
    if (!present) {
      // The starting value is the fallback. With slots 0 and 2 filled the loop stops at 1; with
      // all three filled target stays 2 and that slot's item is replaced.
      int target = SEASONAL_EXCHANGE_INPUTS - 1;
      for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i) {
        if (m_inputSlots[i].iItemId == 0) {
          target = i;
          break;
        }
      }
      m_inputSlots[target] = m_heldSlot;
    }
    // The hand empties even when the item was already in a slot; a staged item that is not
    // accepted stays in the hand.
    m_heldSlot = {};
  }
  return 1;
}

// Enter runs the same handler as the change button, with no button passed. The result is 1 only
// when the key was used.
int BCExchangeSwim2BigWaterMelonPanel::OnKeyDown(int virtualKey) {
  if (!m_bVisible || virtualKey != kEnterKey) return 0;
  OnWaterMelonOk(0, 0, nullptr);
  return 1;
}

void BCExchangeSwim2BigWaterMelonPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  ShowEquipPageTooltipOfPlayer(this);
  const int mx = g_wMouseX, my = g_wMouseY;
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), mx, my, 0);
  // A record whose cell lies outside its source is never read.
  for (int i = 0; i < SEASONAL_EXCHANGE_INPUTS; ++i)
    if (m_inputSlots[i].iItemId != 0 && !IsItemSlotCellValid(m_inputSlots[i])) return;
  // One filled slot with an invalid cell suppresses the tooltips of all three slots, while the
  // page and grid tooltips above have already been handled.
  ShowPanelSlotTooltip(this, OriginX(0), OriginY(0), mx, my, SEASONAL_EXCHANGE_INPUTS);
}
