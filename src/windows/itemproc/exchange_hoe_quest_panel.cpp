/*
 * Hands one bag item in for a quest, with a single slot and no answer to wait for. Left and right
 * releases look up the clicked item through ItemUnder, keep it in m_heldSlot and then move it to
 * m_inputSlots[0]. The change button only reads that slot and opens a yes/no box. The yes handler
 * fetches the window and slot afresh, since either may have changed while the box was open, then
 * checks level and money, sends the request and closes the window.
 */
#include "windows/itemproc/exchange_hoe_quest_panel.h"

#include <cinttypes>
#include <cstdio>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/item_exchange_panels.h"

uint32_t g_dwLastHoeQuestExchangeMs = 0;

namespace {
constexpr int kTextMarked = 769;
constexpr int kTextAskNext = 1690;
constexpr int kTextAskNextLast = 815;
constexpr int kTextLevelShort = 1691;
constexpr int kTextMoneyUnit = 309;
// For these two ids the question ends with text 815; other items get text 1690.
constexpr int kLastChainA = 49665, kLastChainB = 49666;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeHoeQuestCloseButton},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnExchangeHoeQuestButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnExchangeHoeQuestCloseButton},
};

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_HOE_QUEST_PANEL_ID;
  spec.pszName = "BCExchangeHoeQuestPanel";
  spec.iInputCount = 2;
  // The main record is never filled; slot 1's rectangle stays empty.
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {18, 13, 96, 90};
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  // No mailbox: the window is never answered (Init and OpenWith only reset
  // the convert mailbox, under its lock).
  return spec;
}

// Zero marks an empty record and is refused first, so the test can be run on m_heldSlot even when
// nothing is held.
bool IsStage1WithDef(int id) {
  return id != 0 && IsHoeQuestStage1ItemId(id) && g_bcVoDefMgr.GetDef(uint32_t(id)) != nullptr;
}

// A right click takes a processable item below grade 400 or the two
// exchange tokens.
bool RightClickTakes(int id) {
  if (id == 0) return false;
  if (IsItemGroup48358(id)) return true;
  return GradeExchangeAcceptsDef(id);
}

bool TokenOnly(int id) { return IsItemGroup48358(id); }

// Null when the panel is not registered or is of another type, so callers test the result before
// using it.
BCExchangeHoeQuestPanel* Window() {
  return dynamic_cast<BCExchangeHoeQuestPanel*>(g_bcUI.GetPanel(EXCHANGE_HOE_QUEST_PANEL_ID));
}
}  // namespace

const ItemProcSpec g_exchangeHoeQuestSpec = MakeSpec();

// The main grid is tried first, then the third bag's. out is written only on success, so a failed
// lookup leaves the caller's held record alone. noThirdBag tells a click on the third grid without
// a bag behind it from an ordinary miss.
bool BCExchangeHoeQuestPanel::ItemUnder(int x, int y, bool (*accept)(int), ItemSlotRecord* out, bool* noThirdBag) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  *noThirdBag = false;
  int column = -1, row = -1;
  BCInvBag* bag = nullptr;
  uint8_t source = 0;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    bag = player->m_unitPD ? &player->m_unitPD->m_mainBag : nullptr;
  } else if (GetBagCellAt(x, y, &column, &row)) {
    bag = player->GetInvBag3();
    source = 3;
    if (bag == nullptr) {
      *noThirdBag = true;
      return false;
    }
  }
  if (bag == nullptr) return false;
  int id = 0, anchor = -1;
  // The record keeps the anchor reported here, not the clicked column and row.
  if (!bag->GetItemDetailAt(column, row, &id, &anchor) || id == 0 || anchor < 0) return false;
  if (!accept(id)) return false;
  *out = {id, 0, anchor, source};
  return true;
}

int BCExchangeHoeQuestPanel::Init(const PanelDef* def, int ignored) {
  const int result = ItemProcPanel::Init(def, ignored);
  item_request::ResetPanelMailbox(g_itemConvertResult);
  return result;
}

void BCExchangeHoeQuestPanel::OpenWith(int questId) {
  item_request::ResetPanelMailbox(g_itemConvertResult);
  ItemProcPanel::OpenWith(questId);
}

// One release can pick or drop: a click on a stage-1 item replaces the held record, and a later
// click inside slot 0 moves it there. A click elsewhere keeps the item held. The result is 0 only
// when the third bag is missing.
int BCExchangeHoeQuestPanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  ItemSlotRecord picked;
  bool noThirdBag = false;
  if (ItemUnder(x, y, IsStage1WithDef, &picked, &noThirdBag)) m_heldSlot = picked;
  if (noThirdBag) return 0;
  if (IsStage1WithDef(m_heldSlot.iItemId) && IsInInputSlot(x, y, 0)) {
    m_inputSlots[0] = m_heldSlot;
    m_heldSlot = {};
  }
  return 1;
}

int BCExchangeHoeQuestPanel::TakeOnRightRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1;
  BCInvBag* bag = player->m_unitPD ? &player->m_unitPD->m_mainBag : nullptr;
  ItemSlotRecord picked;
  bool noThirdBag = false;
  if (bag && IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    int id = 0, anchor = -1;
    if (bag->GetItemDetailAt(column, row, &id, &anchor) && id != 0) {
      // The mark is looked up by the clicked cell, counted row by row: column 2 of row 1 is
      // INV_BAG_COLUMNS + 2. It is tested before the item's kind, so a marked cell gives the chat
      // line whatever it holds.
      if (bag->GetExpiryKindAt(column + row * INV_BAG_COLUMNS) == ITEM_EXCHANGE_LOCKED_MARK) {
        ReportLine(kTextMarked);
        return 0;
      }
      if (ItemUnder(x, y, RightClickTakes, &picked, &noThirdBag)) m_heldSlot = picked;
    }
  } else if (ItemUnder(x, y, TokenOnly, &picked, &noThirdBag)) {
    m_heldSlot = picked;
  }
  // Only an item that passes the grade rule moves to the slot; a held record that fails it stays
  // held.
  if (GradeExchangeAcceptsDef(m_heldSlot.iItemId)) {
    m_inputSlots[0] = m_heldSlot;
    m_heldSlot = {};
  }
  return 1;
}

int32_t OnExchangeHoeQuestCloseButton(intptr_t, intptr_t, BCButton*) {
  if (BCExchangeHoeQuestPanel* window = Window()) window->Close();
  return 1;
}

// Nothing is sent from here. With an empty slot, no next item in the chain or no definition for
// that item, it returns 0 without opening the box.
int32_t OnExchangeHoeQuestButton(intptr_t, intptr_t, BCButton*) {
  BCExchangeHoeQuestPanel* window = Window();
  if (window == nullptr) return 0;
  const int item = window->m_inputSlots[0].iItemId;
  if (item == 0) return 0;
  const int next = HoeQuestNextItemId(item);
  BCVoObjectDef* nextDef = next ? g_bcVoDefMgr.GetDef(uint32_t(next)) : nullptr;
  if (nextDef == nullptr) return 0;
  const char* name = nextDef->GetName();
  const int ask = item == kLastChainA || item == kLastChainB ? kTextAskNextLast : kTextAskNext;
  char text[512];
  std::snprintf(text, sizeof text, "%s%s", name ? name : "", TextOf(ask));
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, OnExchangeHoeQuestConfirm, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnExchangeHoeQuestConfirm(intptr_t, intptr_t, BCButton*) {
  // The question box is closed before any check, so none of the early returns below leaves it
  // open.
  OnMsgBoxClose(0, 0, nullptr);
  BCExchangeHoeQuestPanel* window = Window();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (window == nullptr || !window->m_bVisible || player == nullptr) return 0;
  const int item = window->m_inputSlots[0].iItemId;
  if (item == 0) return 0;
  BSQuestDef* quest = g_bcQuestManager.GetQuestDef(window->QuestId());
  if (quest == nullptr) return 0;
  char text[256];
  const int required = quest->m_wMinLevel;
  // The level is compared as an unsigned 16-bit value. At level 29 with 30 required, the box shows
  // "[30]" followed by text 1691.
  if (int(uint16_t(player->m_wLevel)) < required) {
    std::snprintf(text, sizeof text, "[%d]%s", required, TextOf(kTextLevelShort));
    ReportBoxText(text);
    return 0;
  }
  // The count of the quest's first requirement entry is read as the money needed. Having exactly
  // that amount passes; with 4999 against 5000 the box shows "[5000]" and the unit text. Nothing
  // is deducted here.
  const int64_t fee = quest->m_aReqSlots[0][0].iCount;
  if (player->GetMoney() < fee) {
    std::snprintf(text, sizeof text, "[%" PRId64 "]%s", fee, TextOf(kTextMoneyUnit));
    ReportBoxText(text);
    return 0;
  }
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x200 is
  // 768 ms, which is still blocked. A blocked request returns 1 and leaves the window open with
  // its item.
  if (now - g_dwLastHoeQuestExchangeMs <= HOE_QUEST_RESEND_GUARD_MS) return 1;
  g_dwLastHoeQuestExchangeMs = now;
  SendPlayerUnitAction(HOE_QUEST_EXCHANGE_CMD, uint32_t(window->QuestId()), 0, uint32_t(item));
  window->Close();
  return 1;
}
