/*
 * Drives the player's own consignment list and the two requests that change it, registering and
 * withdrawing. A batch passes from PostOwnListings into the pending array, and Poll moves it into
 * m_listings, which drawing, tooltips and withdrawal read through the scroll bar's first index. A
 * click on a bag cell goes through PickFrom, which either refuses with a chat line or opens the
 * register box on that cell. The box keeps the cell and not the item, so SendConsignRegisterFrom
 * reads the bag again before sending. Both requests can pass through a yes/no question whose
 * callback does the sending.
 */
#include "windows/trade/own_listings_panel.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/item_slot_painters.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/pshop_mailbox.h"

namespace {
constexpr int kQuarvEdition = 1;
constexpr int kTradeWindow = 11;
constexpr int kKelEdition = 3;
constexpr int kSpecialItemClass = 9;
constexpr int kCountedItemClass = 8;
constexpr int kCountedTradeValue32 = 32;
constexpr int kCloseButtons = 2;
constexpr int kButtonCount = OWN_LISTINGS_BUTTON_COUNT;
constexpr int kRegisterBoxDy = -140;

const char* const kWithdrawPicture = ".\\img\\inter\\pshop\\mshop_cancle";

const ConsignRowLayout kRowLayout = {
    {53, 149, 247, 345, 443}, {50, 148, 246, 344, 442},  {66, 164, 262, 360, 458},
    {82, 180, 278, 376, 474}, {107, 204, 301, 400, 498}, {122, 219, 316, 415, 513},
};
const int kWithdrawY[CONSIGN_ROWS_SHOWN] = {107, 204, 302, 400, 498};

// Returns 0 so that a caller can return the refusal directly; PickFrom and PickItemToConsign use 0
// for refused, as distinct from -1 for no item.
int Refuse(int textId) {
  AddSystemChatMsg(NoticeText(textId));
  return 0;
}

// The message box counterpart of Refuse, used once the register box is open; its 0 means nothing
// was sent, which makes SendConsignRegister leave the box open.
int RefuseWithBox(int textId) {
  g_bcUI.ShowMsgBox(NoticeText(textId), MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 1);
  return 0;
}

// The unit definition's 16-bit word after its speed is its stage; a
// creature whose definition is not loaded is not refused here (the server
// checks it again).
int DefaultCreatureStage(int creatureDefId) {
  BCVoObjectDef* def = creatureDefId ? g_bcVoDefMgr.GetDef(uint32_t(creatureDefId)) : nullptr;
  BCVoUnitDef* unit = def ? def->AsUnitDef() : nullptr;
  return unit ? unit->m_wValue2 : 1;
}

// The lock of the pending list: the UI manager's panel-result lock once it
// exists (tests without a manager get a lock of their own).
std::recursive_mutex& PendingLock() {
  static std::recursive_mutex s_fallback;
  return g_csPanelResult ? *g_csPanelResult : s_fallback;
}

// Bag 0 is the main grid; any other number selects the bag behind the second grid. The result can
// be null, and both callers test it.
BCInvBag* BagOf(BCVoUnit* unit, int bag) { return bag == 0 ? unit->GetInvBag() : unit->GetInvBag3(); }

// Trade kind 0 passes at once. An item of another kind is refused only when neither id list
// contains it.
bool NotTradable(BCVoObjectDef* def, int defId) {
  return def->GetTradeKind() != 0 && !IsNoTradeExemptItemId(defId) && !IsNation1NoTradeItemId(defId);
}
}  // namespace

ConsignCreatureStageFn g_pfnConsignCreatureStage = DefaultCreatureStage;

// Null both when no panel has this id and when the panel there is of another class, so callers
// test the result before use.
BCMyConsignmentPanel* GetMyConsignmentPanel() {
  return dynamic_cast<BCMyConsignmentPanel*>(g_bcUI.GetPanel(OWN_LISTINGS_PANEL_ID));
}

BCMyConsignmentPanel::BCMyConsignmentPanel() : ConsignmentWindowBase(OWN_LISTINGS_PANEL_ID, 1, kButtonCount) {}

BCMyConsignmentPanel::~BCMyConsignmentPanel() = default;

int BCMyConsignmentPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  LoadThumbPicture();
  // The callbacks are replaced only after this setup. The register button first asks a question,
  // while Enter goes straight to SendConsignRegister.
  SetupMarketRegisterBox(&m_registerBox);
  // The box's buttons and Enter are this window's.
  if (m_registerBox.m_apButtons[0]) m_registerBox.m_apButtons[0]->m_pfnLCallback = OnConsignRegisterButton;
  if (m_registerBox.m_apButtons[1]) m_registerBox.m_apButtons[1]->m_pfnLCallback = OnConsignRegisterCancel;
  m_registerBox.m_pfnOnOk = SendConsignRegister;
  Layout(0);
  ResetPShopMailbox();
  BCPanel::ReleaseImages();
  return 1;
}

void BCMyConsignmentPanel::Layout(int moveOnly) {
  if (moveOnly) m_companionFrame.MoveTo(this);
  // Fills m_aRows, the rectangles that Draw, DrawTooltip and GetRowAt share, so what is drawn and
  // what is hit stay in step when the window moves.
  LayOutConsignRows(kRowLayout, X3(), Y3(), m_aRows);
  ButtonDef rows[kButtonCount];
  for (int i = 0; i < kButtonCount; ++i) {
    ButtonDef& d = rows[i];
    // Buttons 0 and 1 close the window and 2 to 6 withdraw. Button 4, for example, belongs to
    // visible row 2 and sits at Y3() + 302.
    if (i < kCloseButtons) {
      d = CloseButtonDef(i, OnMyConsignCloseButton);
      continue;
    }
    d.iId = i;
    d.byKind = BUTTON_PICTURE_TGA_3;
    d.pszName = kWithdrawPicture;
    d.x = X3() + 396;
    d.y = Y3() + kWithdrawY[i - kCloseButtons];
    // The callback receives the visible row, 0 to 4, and not a list index; GetOwnListingAt adds
    // the scroll position later.
    d.iLArg1 = i - kCloseButtons;
    d.pfnLCallback = OnConsignWithdrawButton;
  }
  PlaceListControls(rows, OnMyListDownArrow, OnMyListUpArrow, 52, 515, 70, 513, moveOnly);
  // Skipped on a plain move, so dragging the window does not disturb the scroll position.
  if (!moveOnly) m_listScroll.SetRange(m_iListingCount, CONSIGN_ROWS_SHOWN);
}

// Both lists are emptied before the request goes out. In the other order, an answer arriving
// quickly on the worker could be wiped by the clearing.
void BCMyConsignmentPanel::Open() {
  if (!OpenBeside()) return;
  {
    std::lock_guard<std::recursive_mutex> lock(PendingLock());
    m_iListingCount = 0;
    std::memset(static_cast<void*>(m_listings), 0, sizeof m_listings);
    m_iPendingCount = 0;
    std::memset(static_cast<void*>(m_pendingListings), 0, sizeof m_pendingListings);
    m_bListPending.store(0);
  }
  m_listScroll.SetRange(0, CONSIGN_ROWS_SHOWN);
  m_bThumbDrag = 0;
  // The arrows hand this id to their callbacks as the second argument, which OnMyListDownArrow and
  // OnMyListUpArrow pass on as panelId.
  m_listScroll.m_upArrow.m_iLArg2 = m_iPanelId;
  m_listScroll.m_downArrow.m_iLArg2 = m_iPanelId;
  RequestOwnListings();
}

void BCMyConsignmentPanel::Close() {
  // Runs before the visibility test, so a message box is closed even when this window is already
  // hidden.
  g_bcUI.CloseMsgBox();
  if (!m_bVisible) return;
  BCPanel::ReleaseImages();
  m_iPickState = 0;
  m_bVisible = 0;
}

void BCMyConsignmentPanel::CloseTopmost() {
  g_bcUI.CloseMsgBox();
  if (m_registerBox.m_bOpen)
    HideRegisterBox();
  else
    Close();
}

void BCMyConsignmentPanel::PostOwnListings(const MarketItemRecord* records, int count) {
  // Bounds the copy by the array size: a count of 12 becomes 10 and -3 becomes 0.
  count = std::clamp(count, 0, OWN_LISTINGS_MAX);
  std::lock_guard<std::recursive_mutex> lock(PendingLock());
  // Clears the whole array first, so slots past the new count hold item id 0 and not rows of an
  // earlier batch. Null records with a positive count leave empty rows that Draw skips.
  std::memset(static_cast<void*>(m_pendingListings), 0, sizeof m_pendingListings);
  if (records && count > 0)
    std::memcpy(static_cast<void*>(m_pendingListings), records, sizeof(MarketItemRecord) * size_t(count));
  m_iPendingCount = count;
  // Raised last and still under the lock, so when Poll sees the flag and takes the lock it finds
  // the records and the count of the same batch.
  m_bListPending.store(1);
}

// Leaves the flag raised, so looking does not take the batch away from Poll. The whole array is
// copied whatever the count, so a non-null out needs room for OWN_LISTINGS_MAX records.
int BCMyConsignmentPanel::PeekPendingListings(MarketItemRecord* out, int* count) {
  std::lock_guard<std::recursive_mutex> lock(PendingLock());
  if (out) std::memcpy(static_cast<void*>(out), m_pendingListings, sizeof m_pendingListings);
  if (count) *count = m_iPendingCount;
  return m_bListPending.load();
}

void BCMyConsignmentPanel::Poll() {
  if (!m_bVisible) return;
  // The flag is tested without the lock, so a call with nothing waiting never contends with the
  // worker.
  if (m_bListPending.load()) {
    {
      std::lock_guard<std::recursive_mutex> lock(PendingLock());
      m_iListingCount = std::clamp(m_iPendingCount, 0, OWN_LISTINGS_MAX);
      std::memcpy(static_cast<void*>(m_listings), m_pendingListings, sizeof m_listings);
      // Lowered under the same lock as the copy. A batch posted afterwards raises it again and is
      // picked up by the next Poll, where lowering it after the unlock could lose that batch.
      m_bListPending.store(0);
    }
    // Every list shows from its first row.
    m_listScroll.SetRange(m_iListingCount, CONSIGN_ROWS_SHOWN);
    m_bThumbDrag = 0;
  }
  // This window does not stay open beside the trade window; it gives way on the next Poll after
  // that one appears.
  if (g_bcUI.IsPanelVisible(kTradeWindow)) Close();
}

// Turns a visible row into a list index by adding the scroll position: with first index 3, row 2
// is listing 5, and a list of five gives -1 because its last index is 4. The out values are
// untouched on -1, and either pointer may be null.
int64_t BCMyConsignmentPanel::GetOwnListingAt(int row, int* itemId, int* available) {
  const int index = m_listScroll.m_iFirst + row;
  if (row < 0 || index < 0 || index >= m_iListingCount || index >= OWN_LISTINGS_MAX) return -1;
  const MarketItemRecord& r = m_listings[index];
  if (r.itemId <= 0) return -1;
  if (itemId) *itemId = r.itemId;
  if (available) *available = r.GetAvailableCount();
  return r.listingId;
}

void BCMyConsignmentPanel::ShowRegisterBox(int column, int row, int bag) {
  m_registerBox.OpenNumberPair(column, row, bag);
}

void BCMyConsignmentPanel::HideRegisterBox() { m_registerBox.Close(); }

// All four edges of the icon box count as inside. The index is not compared with the list length,
// so a row without a listing still answers 1.
int BCMyConsignmentPanel::GetRowAt(int x, int y, int* index) {
  for (int i = 0; i < CONSIGN_ROWS_SHOWN; ++i) {
    const int32_t* b = m_aRows[i].icon;
    if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) {
      if (index) *index = m_listScroll.m_iFirst + i;
      return 1;
    }
  }
  return 0;
}

int BCMyConsignmentPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  return ConsignMainBagCellAt(X1(), Y1(), x, y, column, row);
}

// Runs the checks in a fixed order and stops at the first that fails, so an item that breaks
// several rules gets one message. Nothing is sent from here; success only opens the register box.
int BCMyConsignmentPanel::PickFrom(int bag, int column, int row) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return -1;
  BCInvBag* items = BagOf(unit, bag);
  if (items == nullptr) return -1;
  int defId = 0, anchor = -1, count = 0;
  CreatureRecord creature = {};
  if (!items->GetItemDetailAt(column, row, &defId, &anchor, &count, &creature) || defId == 0) return -1;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return -1;
  // The level needed depends on the edition: 30 for edition 1 and 100 for the others.
  const int minLevel = g_iNationCode == kQuarvEdition ? 30 : 100;
  if (unit->GetLevel() < minLevel) return Refuse(TEXT_CONSIGN_LEVEL_TOO_LOW);
  if (NotTradable(def, defId)) return Refuse(TEXT_CONSIGN_NOT_TRADABLE);
  if (def->GetItemClass() == kSpecialItemClass || IsTradeSpecialItemId(defId)) return Refuse(TEXT_CONSIGN_SPECIAL_ITEM);
  if (items->GetCellMark(column, row) != 0) return Refuse(TEXT_CONSIGN_TIME_LIMITED);
  // Applies to the main bag only, and only to a cell whose creature has a known definition. An
  // unknown creature id skips the check and the pick goes on.
  if (bag == 0 && creature.creatureDefId != 0 && g_bcVoDefMgr.FindDef(creature.creatureDefId) != nullptr &&
      !IsSohwansuStageLevelReached(g_pfnConsignCreatureStage(int(creature.creatureDefId)), creature.level))
    return Refuse(TEXT_CONSIGN_CREATURE_STAGE);
  ShowRegisterBox(column, row, bag);
  return 1;
}

int BCMyConsignmentPanel::PickItemToConsign(int x, int y) {
  int column = -1, row = -1;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    const int r = PickFrom(0, column, row);
    // Both 0 and 1 end the search, since an item was found and dealt with. Only -1 lets the second
    // bag grid be tried for the same point.
    if (r >= 0) return r;
  }
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) return PickFrom(1, column, row);
  return -1;
}

int BCMyConsignmentPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // Tested before the register box, so the list can still be scrolled by its thumb while the box
  // is open. An open box then takes every other press.
  if (m_listScroll.IsOnThumb(x, y)) {
    m_bThumbDrag = 1;
    return 1;
  }
  if (m_registerBox.m_bOpen) return m_registerBox.OnLButtonDown(x, y);
  PassToControls(x, y, &BCButton::OnLButtonDown);
  m_listScroll.OnLButtonDown(x, y);
  return 1;
}

int BCMyConsignmentPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // Cleared ahead of the other tests, so releasing the button ends a drag even when the unit is
  // gone or the register box takes the click.
  m_bThumbDrag = 0;
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  if (m_registerBox.m_bOpen) return m_registerBox.OnLButtonUp(x, y);
  // Only a refusal stops the click here. A miss (-1) must go on, because the click may be meant
  // for a button or a scroll arrow.
  if (PickItemToConsign(x, y) == 0) return 0;
  PassToControls(x, y, &BCButton::OnLButtonUp);
  m_listScroll.OnLButtonUp(x, y);
  return 1;
}

int BCMyConsignmentPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // The drag goes on before the register box is asked, so opening the box does not freeze a thumb
  // that is being held.
  if (m_bThumbDrag) m_listScroll.DragThumbTo(x, y);
  if (m_registerBox.m_bOpen) return m_registerBox.OnMouseMove(x, y);
  PassToControls(x, y, &BCButton::OnMouseMove);
  m_listScroll.OnMouseMove(x, y);
  return 1;
}

void BCMyConsignmentPanel::Draw() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || !m_bVisible) return;
  DrawBagSide(unit);
  const bool kel = g_iNationCode == kKelEdition;
  DrawPlayerMoney(float(X2() + (kel ? 208 : 214)), float(Y2() + (kel ? 238 : 263)), unit->GetMoney());
  const int bodyType = unit->GetBodyType();
  for (int i = 0; i < CONSIGN_ROWS_SHOWN; ++i) {
    const int index = m_listScroll.m_iFirst + i;
    // Three limits end the loop: the last visible index, the number of listings and the array
    // size. With seven listings and first index 2, the rows show listings 2 to 6.
    if (index > m_listScroll.m_iLast || index >= m_iListingCount || index >= OWN_LISTINGS_MAX) break;
    if (m_listings[index].itemId == 0) continue;
    DrawConsignRow(ListingVariant::OwnListings, m_listings[index], nullptr, m_aRows[i], bodyType);
  }
  m_listScroll.Draw();
  if (m_registerBox.m_bOpen) {
    BlinkBoxCaret();
    m_registerBox.DrawItemInfo();
  }
}

void BCMyConsignmentPanel::DrawTooltip() {
  // No tooltip is shown while the register box is open.
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr || m_registerBox.m_bOpen) return;
  ShowEquipPageTooltipOfPlayer(this);
  const int x = g_wMouseX, y = g_wMouseY;
  for (int i = 0; i < CONSIGN_ROWS_SHOWN; ++i) {
    const int index = m_listScroll.m_iFirst + i;
    if (index > m_listScroll.m_iLast || index >= m_iListingCount || index >= OWN_LISTINGS_MAX) break;
    ShowConsignRowTooltip(m_listings[index], m_aRows[i], x, y);
  }
  ShowInvGridTooltip(this, X1(), Y1(), x, y, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, x, y, 0);
}

void PostOwnListings(BCPanel* panel, const MarketItemRecord* rows, int count) {
  // A null panel or one of another class fails the cast, and the batch is dropped.
  if (auto* window = dynamic_cast<BCMyConsignmentPanel*>(panel)) window->PostOwnListings(rows, count);
}

int GetLastOwnListings(MarketItemRecord* outRows, int* outCount) {
  BCMyConsignmentPanel* window = GetMyConsignmentPanel();
  if (window == nullptr) return 0;
  return window->PeekPendingListings(outRows, outCount);
}

int32_t OnMyConsignCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMyConsignmentPanel();
  return 1;
}

int32_t OnMyListDownArrow(intptr_t arg1, intptr_t panelId, BCButton* button) {
  return OnListDownArrow(arg1, panelId, button);
}

int32_t OnMyListUpArrow(intptr_t arg1, intptr_t panelId, BCButton* button) {
  return OnListUpArrow(arg1, panelId, button);
}

// Only the visible row number travels through the question; SendConsignWithdrawRow looks the
// listing up when yes is pressed.
int32_t OnConsignWithdrawButton(intptr_t row, intptr_t, BCButton*) {
  g_bcUI.ShowMsgBox(NoticeText(TEXT_WITHDRAW_CONFIRM), MESSAGE_TYPE_YES_NO, SendConsignWithdrawRow, nullptr, row, 0, 0,
                    0, 0, 1);
  return 1;
}

int32_t SendConsignWithdrawRow(intptr_t row, intptr_t, BCButton*) {
  BCMyConsignmentPanel* window = GetMyConsignmentPanel();
  if (window == nullptr || g_bcMyUnit.GetUnit() == nullptr) return 0;
  int itemId = 0, available = 0;
  const int64_t listingId = window->GetOwnListingAt(int(row), &itemId, &available);
  // Reached when the row is empty or past the list; nothing is sent.
  if (listingId == -1) return 0;
  return SendConsignWithdraw(listingId, itemId, available);
}

// Checks in three stages: the typed texts, the item now in the remembered cell, then the amount
// owned. Texts and amounts are refused with a message box, while a missing unit, bag, item or
// definition ends quietly with 0.
int SendConsignRegisterFrom(const BCMoneyInputBox& box) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  // The first input holds the price and the second the count, but CheckConsignRegisterTexts takes
  // the count first. A missing input is passed as null.
  const char* priceText = box.m_pInput1 ? box.m_pInput1->GetText() : nullptr;
  const char* countText = box.m_pInput2 ? box.m_pInput2->GetText() : nullptr;
  ConsignRegisterInput in;
  const int refusal = CheckConsignRegisterTexts(countText, priceText, &in);
  if (refusal == CONSIGN_REFUSE_SILENT) return 0;
  if (refusal != 0) return RefuseWithBox(refusal);
  // Any non-zero bag value becomes 1, so BagOf and the command sent below agree on the bag.
  const int column = box.m_iValue1, row = box.m_iValue2, bag = box.m_iValue3 == 0 ? 0 : 1;
  BCInvBag* items = BagOf(unit, bag);
  if (items == nullptr) return 0;
  int defId = 0, anchor = -1, attack = 0, defence = 0, reduction = 0, grade = 0, attackLevel = 0, defenceLevel = 0;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  // The cell is read again because its contents may have changed since the box opened; an emptied
  // cell ends here.
  if (!items->GetItemDetailAt(column, row, &defId, &anchor, nullptr, nullptr, &attack, &defence, &reduction, options,
                              nullptr, nullptr, &grade, nullptr, nullptr, &attackLevel, &defenceLevel) ||
      defId == 0)
    return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return 0;
  // An item that does not stack can only be consigned one at a time, so a typed count of 2 is
  // refused before the owned amount is looked at.
  if (!def->IsStackable() && in.count != 1) return RefuseWithBox(TEXT_CONSIGN_NOT_STACKABLE);
  const int itemClass = def->GetItemClass(), tradeValue = def->GetTradeKind();
  const bool counted =
      itemClass == kCountedItemClass || tradeValue == 3 || tradeValue == 4 || tradeValue == kCountedTradeValue32;
  // Counts the items that match the one in the cell on every value passed. For counted kinds the
  // attack and grade arguments are 0, whatever the cell reports for them.
  const int owned = items->CountExactItem(defId, counted ? 0 : attack, defence, reduction, counted ? 0 : grade, options,
                                          attackLevel + defenceLevel);
  const int itemRefusal = CheckConsignRegisterItem(def->IsStackable(), in.count, owned);
  if (itemRefusal != 0) return RefuseWithBox(itemRefusal);
  return SendConsignRegisterCmd(column, row, bag, in.count, in.price);
}

int32_t SendConsignRegister(intptr_t, intptr_t, BCButton*) {
  BCMyConsignmentPanel* window = GetMyConsignmentPanel();
  // When nothing was sent the box stays open with its texts, so the player can correct the price
  // or the count.
  if (window == nullptr || !SendConsignRegisterFrom(window->m_registerBox)) return 0;
  window->HideRegisterBox();
  g_bcUI.CloseMsgBox();
  return 1;
}

// Asks without checking anything; the price, count and item are examined when yes calls
// SendConsignRegister.
int32_t OnConsignRegisterButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ShowMsgBox(NoticeText(TEXT_REGISTER_CONFIRM), MESSAGE_TYPE_YES_NO, SendConsignRegister, nullptr, 0, 0, 0, 0,
                    kRegisterBoxDy, 1);
  return 1;
}

int32_t OnConsignRegisterCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMyConsignmentPanel* window = GetMyConsignmentPanel()) window->HideRegisterBox();
  return 1;
}
