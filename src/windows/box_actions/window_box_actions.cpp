/*
 * Carries out the buttons of input boxes that sit inside game windows. Many handlers just pass the
 * click on to the owning window's callback; the warehouse, ammunition and private-shop ones read
 * the typed value themselves, check it and start the request. The warehouse handlers depend on
 * g_changoStackMove, which has to describe the item and direction before OK is pressed. The order
 * of closing differs: the warehouse money and count boxes and the ammunition box close before the
 * value is checked, while the private-shop boxes close only once the input is accepted and stay
 * open after a refusal.
 */
#include "windows/box_actions/window_box_actions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/item_value_set.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/requests/password_action.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/hud/bullet_count_panel.h"
#include "windows/inventory/bullet_count_cancel.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/campaign_apply_panels.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/p2p_trade_requests.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {
constexpr int kWarehouseWindow = 15;
constexpr int kShopWindow = 2;
constexpr int kTextSpecialNotStorable = 881;
constexpr int kTextNoPassword = 760;
constexpr int kTextPasswordWait = 764;
// An amount travels as two 32-bit fields, and this base keeps the remainder below 2^32
// (4,294,967,296). For example 9,000,000,005 goes as 2 and 1,000,000,005.
constexpr int64_t kAmountSplit = 4000000000LL;

// The warehouse's stack moves by their direction.
uint32_t StackMoveCode(int direction) {
  // Any direction other than these two, not just 0, counts as taking out of the warehouse.
  if (direction == WAREHOUSE_MOVE_TO_STORE) return WAREHOUSE_CMD_STORE;
  if (direction == WAREHOUSE_MOVE_FROM_BAG2) return WAREHOUSE_CMD_STORE_BAG2;
  return WAREHOUSE_CMD_TAKE;
}
}  // namespace

int32_t ConfirmShopCount(intptr_t a, intptr_t b, BCButton* button) { return OnShopBuyCountOk(a, b, button); }

int32_t ConfirmShopSellCount(intptr_t a, intptr_t b, BCButton* button) { return OnShopSellCountOk(a, b, button); }

int32_t ConfirmWarehouseMoney(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kWarehouseWindow);
  if (!window) return 0;
  // Closing comes before the checks, so a refused amount closes the box as well. The amount is
  // still read from the window after that.
  window->CloseDepositBox();
  if (!GetRequestUnit()) return 0;
  const int64_t amount = window->GetStorageAmount();
  if (amount <= 0) return 0;
  // Here only 0 means withdrawal: both 1 and 2 deposit, whereas StackMoveCode tells all three
  // directions apart.
  const uint32_t code = g_changoStackMove.iDirection != 0 ? WAREHOUSE_CMD_DEPOSIT : WAREHOUSE_CMD_WITHDRAW;
  return SendPlayerUnitAction(code, {uint32_t(amount / kAmountSplit), uint32_t(amount % kAmountSplit)});
}

int32_t ConfirmWarehouseCount(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kWarehouseWindow);
  if (!window) return 0;
  window->CloseStorageBox();
  if (!GetRequestUnit()) return 0;
  // A local copy, so that the item, page and direction checked below are the same ones that are
  // sent.
  const ChangoStackMove move = g_changoStackMove;
  // An id of 0 or less is not looked up; it leaves def null and ends in the same silent refusal as
  // an unknown or unstackable item.
  BCVoObjectDef* def = move.iItemId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(move.iItemId)) : nullptr;
  if (!def || !def->IsStackable()) return 0;
  const int64_t count = window->GetInputAmount();
  // The range is tested on the 64-bit value, before the casts to uint32_t below, so a huge input
  // cannot wrap into a valid count.
  if (count < 1 || count > TRADE_COUNT_MAX) return 0;
  // Only a move with direction 1 is tested against the special items; taking out and storing from
  // the second bag pass this check.
  if (move.iDirection == WAREHOUSE_MOVE_TO_STORE && IsChangoStorableSpecialItemId(move.iItemId))
    return ReportLine(kTextSpecialNotStorable);
  return SendPlayerUnitAction(StackMoveCode(move.iDirection),
                              {uint32_t(move.iItemId), uint32_t(count), uint32_t(move.iPage)});
}

int32_t ConfirmWarehousePassword(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kWarehouseWindow);
  // Unlike the money and count handlers, this one does not close its box up front, so an empty
  // password shows a message and leaves the password box as it was.
  if (!window || !GetRequestUnit()) return 0;
  const char* password = window->GetPasswordInput();
  if (!password || !*password) return ReportBox(kTextNoPassword);
  // The waiting state is set before the request is sent, so whatever handles the answer finds it
  // already in place.
  g_iWarehousePwState = WAREHOUSE_PW_WAITING;
  SendPasswordUnitAction(WAREHOUSE_CMD_PASSWORD, 0, 0, password);
  const char* wait = g_bcTextList.GetText(kTextPasswordWait);
  // A missing text becomes an empty string, so the box is not handed a null pointer.
  g_bcUI.ShowMsgBox(wait ? wait : "", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  g_dwChangoWaitStart = timeGetTime();
  window->ResetStorage();
  return 1;
}

// The ammunition counter's count box: closed, then the typed count bought
// for the gun the box was opened for; nothing for 0.
int32_t ConfirmAmmoCount(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBulletCountBox();
  const int64_t count = g_bcUI.BulletCountGetCount();
  if (count <= 0) return 0;
  return BuyBulletShots(g_iBulletCountBoxGun, int(count));
}

// The cash shop's own count box.
int32_t ConfirmCashCount(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnCashCountBoxOk(arg1, arg2, button);
}
int32_t CloseCashCountBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnCashCountBoxCancel(arg1, arg2, button);
}

// The boxes whose buttons are their owning window's: the ammunition
// window's cancel, the guild and alliance creation windows' cancels (which
// close the window), the friend-campaign boxes' Back and cancel and the
// market window's purchase box.
int32_t CloseAmmoCountBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnBulletCountBoxCancel(arg1, arg2, button);
}
int32_t CloseGuildNameBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnMakeGuildPanelClose(arg1, arg2, button);
}
int32_t CloseAllianceNameBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return CloseAlliancePanel(arg1, arg2, button);
}
int32_t CampaignBack(intptr_t arg1, intptr_t arg2, BCButton* button) { return OnCampaignBack(arg1, arg2, button); }
int32_t CloseCampaignLevelBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return CloseCampaignPanel2(arg1, arg2, button);
}
int32_t ConfirmMarketBuy(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnMarketBuyConfirmButton(arg1, arg2, button);
}
int32_t CloseMarketBuyBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnMarketBuyCancel(arg1, arg2, button);
}

namespace {
constexpr int kPrivateShopWindow = 30;
constexpr int kTextNoTitle = 264, kTextNoCount = 265, kTextNoPrice = 266, kTextRegisteredOnlyOne = 267;
constexpr int kTextTooFewHeld = 268, kTextBadPrice = 429, kTextBadCount = 1702;
constexpr int kTextNoBuyCount = 283, kTextBuyTooMany = 284;
// The two set-up steps that ConfirmShopTitle treats specially; any other step takes its last path,
// which opens the shop window.
constexpr int kStepStoreTitle = 2, kStepRetitle = 4;
constexpr int kKindTimed = 8;
// Items of these categories are counted over the whole bag instead of in the chosen cell.
constexpr int kWholeBagCategories[] = {3, 4, 32};

BCPanel* PrivateShop() { return g_bcUI.GetPanel(kPrivateShopWindow); }
// A cast across to the second base class of the window. A null window gives null too, so a caller
// that has checked the result may also use the window pointer.
PrivateShopBoxSource* PrivateShopSource(BCPanel* window) { return dynamic_cast<PrivateShopBoxSource*>(window); }

int IsEmpty(const char* text) { return !text || !*text; }

// How many of the chosen item the player holds: the whole bag for timed
// and dated items, else the stack at its cell. -1 refuses without a report.
int HeldCount(int itemId, int cell, int bagKind) {
  BCVoUnit* me = GetRequestUnit();
  if (!me) return -1;
  BCVoObjectDef* def = itemId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr;
  // Two independent reasons lead to counting the whole bag: the item's kind, or one of the listed
  // categories. An unknown item meets neither and is looked up at its cell.
  bool wholeBag = def && GetDefKind(def) == kKindTimed;
  for (int category : kWholeBagCategories)
    if (def && GetDefCategory(def) == category) wholeBag = true;
  BCInvBag* bag = bagKind ? me->GetInvBag3() : me->GetInvBag();
  if (wholeBag) return bag ? bag->CountItem(itemId) : -1;
  // If the cell now holds another item the answer is 0, not -1, so the registration is refused
  // with the "too few held" message rather than silently.
  if (!bag || bag->GetItemIdAt(cell) != itemId) return 0;
  // An occupied cell whose stored count is 0 or less still counts as one item, so registering 1 of
  // it passes and registering 2 does not.
  return bag->m_piCount[cell] > 0 ? bag->m_piCount[cell] : 1;
}
}  // namespace

int32_t ConfirmShopTitle(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = PrivateShop();
  PrivateShopBoxSource* shop = PrivateShopSource(window);
  if (!shop) return 0;
  const char* title = shop->GetTitleText();
  // No text at all ends silently; only a present but empty title is worth a message.
  if (!title) return 0;
  if (!*title) return ReportBox(kTextNoTitle);
  const int step = shop->GetSetupStep();
  if (step == kStepStoreTitle) {
    window->SetShopTitle(title);
    shop->CloseTitleBox();
    return 1;
  }
  if (step == kStepRetitle) {
    // The title field holds 40 bytes and the zero; a cut never splits a
    // double-byte character.
    char body[PRIVATE_SHOP_TITLE_BODY] = {};
    // The body starts zero-filled and is sent at its full 41 bytes, so a 5-byte title goes out
    // followed by 36 zeros.
    SafeCopyDbcs(body, shop->GetOwnInputText() ? shop->GetOwnInputText() : "", PRIVATE_SHOP_TITLE_BODY - 1);
    SendRequestBody(PRIVATE_SHOP_MSG_TITLE, body, sizeof body);
    shop->CloseTitleBox();
    return 1;
  }
  // The title is stored and the set-up closed before the window is opened again and brought to the
  // front.
  window->SetShopTitle(title);
  window->CloseShopSetup();
  window->OpenWith(0);
  g_bcUI.BringPanelToFront(kPrivateShopWindow);
  return 1;
}

int32_t ConfirmShopRegister(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = PrivateShop();
  PrivateShopBoxSource* shop = PrivateShopSource(window);
  int itemId = 0, cell = 0, bag = 0;
  if (!shop || !shop->GetChosenItem(&itemId, &cell, &bag)) return 0;
  const char* countText = shop->GetRegisterCountText();
  const char* priceText = shop->GetRegisterPriceText();
  if (IsEmpty(countText)) return ReportBox(kTextNoCount);
  if (IsEmpty(priceText)) return ReportBox(kTextNoPrice);
  // Parsing stops at the first character that is not a digit: "12a" gives 12 and "abc" gives 0,
  // which the check for a positive count then refuses.
  const int count = int(std::strtol(countText, nullptr, 10));
  const int64_t price = std::strtoll(priceText, nullptr, 10);
  // The price is checked before the count, so when both are bad the player sees the price message.
  if (price <= 0) return ReportBox(kTextBadPrice);
  if (count <= 0) return ReportBox(kTextBadCount);
  // A price too large for 64 bits is clamped by strtoll to the largest int64_t, so it is caught
  // here as well.
  if (price > PRIVATE_SHOP_PRICE_MAX) return 0;
  if (shop->IsChosenItemRegistered()) {
    // For an item already registered the held amount is not looked at; the count alone decides.
    if (count != 1) return ReportBox(kTextRegisteredOnlyOne);
  } else {
    const int held = HeldCount(itemId, cell, bag);
    // A negative answer means the unit or its bag is missing, which is not the player's mistake,
    // so nothing is shown.
    if (held < 0) return 0;
    if (held < count) return ReportBox(kTextTooFewHeld);
  }
  shop->RegisterChosenItem(count, price);
  window->CloseRegisterBox();
  return 1;
}

int32_t ConfirmShopBuy(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = PrivateShop();
  PrivateShopBoxSource* shop = PrivateShopSource(window);
  int row = 0, available = 0;
  if (!shop || !shop->GetChosenBuyRow(&row, &available)) return 0;
  const char* countText = shop->GetBuyCountText();
  if (IsEmpty(countText)) return ReportBox(kTextNoBuyCount);
  const long count = std::strtol(countText, nullptr, 10);
  // The upper limit is tested first, and it also keeps the count within what the row offers before
  // it is cut into bytes.
  if (count > available) return ReportBox(kTextBuyTooMany);
  if (count <= 0) return 0;
  // The count goes low byte first: 300 is 0x012C and is sent as 0x2C, 0x01.
  const uint8_t body[PRIVATE_SHOP_BUY_BODY] = {uint8_t(row), uint8_t(count & 0xFF), uint8_t((count >> 8) & 0xFF)};
  SendRequestBody(PRIVATE_SHOP_MSG_BUY, body, sizeof body);
  window->CloseBuyBox();
  return 1;
}

// The cancels of the boxes above close their box (the warehouse password
// box's closes the whole window).
#define ORUN_WINDOW_BOX_CLOSER(name, window, close)               \
  int32_t name(intptr_t, intptr_t, BCButton*) {                   \
    if (BCPanel* panel = g_bcUI.GetPanel(window)) panel->close(); \
    return 1;                                                     \
  }
// Each of these lines defines one handler. The window is looked up at the moment of the click, and
// the answer is 1 even when there is no such window.
ORUN_WINDOW_BOX_CLOSER(CloseWarehouseMoneyBox, kWarehouseWindow, CloseDepositBox)
ORUN_WINDOW_BOX_CLOSER(CloseWarehouseCountBox, kWarehouseWindow, CloseStorageBox)
ORUN_WINDOW_BOX_CLOSER(CloseShopCountBox, kShopWindow, CloseInputBox1)
ORUN_WINDOW_BOX_CLOSER(CloseShopConfirmBox, kShopWindow, CloseInputBox2)
ORUN_WINDOW_BOX_CLOSER(CloseShopRegister, kPrivateShopWindow, CloseRegisterBox)
ORUN_WINDOW_BOX_CLOSER(CloseShopBuy, kPrivateShopWindow, CloseBuyBox)
ORUN_WINDOW_BOX_CLOSER(CloseShopSetup, kPrivateShopWindow, CloseShopSetup)

int32_t CloseWarehouseWindow(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseChangoPanel();
  return 1;
}

// The boxes whose OK the UI manager's callbacks carry: the trade money,
// the portal dialog's move, the guild name and the two campaign names.
int32_t ConfirmTradeMoney(intptr_t a, intptr_t b, BCButton* button) { return OnPlayerTradeMoneyOk(a, b, button); }
int32_t CloseTradeMoneyBox(intptr_t a, intptr_t b, BCButton* button) { return OnP2PTradeMoneyBoxClose(a, b, button); }
// The player trade's count box: the trade window's own OK and cancel.
int32_t ConfirmTradeCount(intptr_t a, intptr_t b, BCButton* button) { return OnP2PCountBoxOk(a, b, button); }
int32_t CloseTradeCountBox(intptr_t a, intptr_t b, BCButton* button) { return OnP2PCountBoxCancel(a, b, button); }
int32_t ConfirmCashMove(intptr_t a, intptr_t b, BCButton* button) { return OnMoveBoxOk(a, b, button); }
// The coordinate box's cancel closes the box it belongs to: the input of the
// NPC dialog whose box holds the button (any open one without a button).
int32_t CloseCashMoveBox(intptr_t, intptr_t, BCButton* button) {
  int closed = 0;
  for (BCNpcDialog* dialog : g_bcUI.m_apNpcDialogs) {
    if (dialog == nullptr || !dialog->m_inputBox.m_bOpen) continue;
    const auto& buttons = dialog->m_inputBox.m_apButtons;
    // With a button given, a dialog that does not own it is passed over, so a second open dialog
    // keeps its input. Without one the loop closes every open input.
    if (button && std::find(std::begin(buttons), std::end(buttons), button) == std::end(buttons)) continue;
    dialog->CloseInput();
    closed = 1;
  }
  return closed;
}
int32_t SendGuildCreation(intptr_t a, intptr_t b, BCButton* button) { return OnMakeGuildOk(a, b, button); }
int32_t CheckCampaignName(intptr_t a, intptr_t b, BCButton* button) { return OnCampaignApplyOk(a, b, button); }
int32_t CheckCampaignLevelName(intptr_t a, intptr_t b, BCButton* button) { return OnCampaignLevelOk(a, b, button); }
