#include "windows/box_actions/window_box_actions.h"

#include "core/text/text_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/item_def_id_lists.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/password_action.h"
#include "uimgr/pending_trade.h"
#include "uimgr/server_notice_values.h"
#include "uimgr/shop_callbacks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_requests.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {
constexpr int kWarehouseWindow = 15;
constexpr int kTextSpecialNotStorable = 881;
constexpr int kTextNoPassword = 760;
constexpr int kTextPasswordWait = 764;
constexpr int64_t kAmountSplit = 4000000000LL;

// The warehouse's stack moves by their direction.
uint32_t StackMoveCode(int direction) {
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
  window->CloseDepositBox();
  if (!GetRequestUnit()) return 0;
  const int64_t amount = window->GetStorageAmount();
  if (amount <= 0) return 0;
  const uint32_t code = g_changoStackMove.iDirection != 0 ? WAREHOUSE_CMD_DEPOSIT : WAREHOUSE_CMD_WITHDRAW;
  return SendUnitActionRequest(code, {uint32_t(amount / kAmountSplit), uint32_t(amount % kAmountSplit)});
}

int32_t ConfirmWarehouseCount(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kWarehouseWindow);
  if (!window) return 0;
  window->CloseStorageBox();
  if (!GetRequestUnit()) return 0;
  const ChangoStackMove move = g_changoStackMove;
  BCVoObjectDef* def = move.iItemId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(move.iItemId)) : nullptr;
  if (!def || !def->IsStackable()) return 0;
  const int64_t count = window->GetInputAmount();
  if (count < 1 || count > TRADE_COUNT_MAX) return 0;
  if (move.iDirection == WAREHOUSE_MOVE_TO_STORE && IsChangoStorableSpecialItemId(move.iItemId))
    return ReportLine(kTextSpecialNotStorable);
  return SendUnitActionRequest(StackMoveCode(move.iDirection),
                               {uint32_t(move.iItemId), uint32_t(count), uint32_t(move.iPage)});
}

int32_t ConfirmWarehousePassword(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kWarehouseWindow);
  if (!window || !GetRequestUnit()) return 0;
  const char* password = window->GetPasswordInput();
  if (!password || !*password) return ReportBox(kTextNoPassword);
  g_iWarehousePwState = WAREHOUSE_PW_WAITING;
  SendPasswordUnitAction(WAREHOUSE_CMD_PASSWORD, 0, 0, password);
  const char* wait = g_bcTextList.GetText(kTextPasswordWait);
  g_bcUI.ShowMsgBox(wait ? wait : "", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  g_dwChangoWaitStart = timeGetTime();
  window->ResetStorage();
  return 1;
}

// PLACEHOLDER: stand-ins until the owning windows land.
#define ORUN_WINDOW_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseMoneyBox)
ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseCountBox)
ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseWindow)
ORUN_WINDOW_BOX_STAND_IN(CloseShopCountBox)
ORUN_WINDOW_BOX_STAND_IN(CloseShopConfirmBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmCashCount)
ORUN_WINDOW_BOX_STAND_IN(CloseCashCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmTradeCount)
ORUN_WINDOW_BOX_STAND_IN(CloseTradeCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmTradeMoney)
ORUN_WINDOW_BOX_STAND_IN(CloseTradeMoneyBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmAmmoCount)
ORUN_WINDOW_BOX_STAND_IN(CloseAmmoCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmCashMove)
ORUN_WINDOW_BOX_STAND_IN(CloseCashMoveBox)
ORUN_WINDOW_BOX_STAND_IN(SendGuildCreation)
ORUN_WINDOW_BOX_STAND_IN(CloseGuildNameBox)
ORUN_WINDOW_BOX_STAND_IN(CloseAllianceNameBox)
ORUN_WINDOW_BOX_STAND_IN(CheckCampaignName)
ORUN_WINDOW_BOX_STAND_IN(CampaignBack)
ORUN_WINDOW_BOX_STAND_IN(CheckCampaignLevelName)
ORUN_WINDOW_BOX_STAND_IN(CloseCampaignLevelBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopRegister)
ORUN_WINDOW_BOX_STAND_IN(CloseShopRegister)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopBuy)
ORUN_WINDOW_BOX_STAND_IN(CloseShopBuy)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopTitle)
ORUN_WINDOW_BOX_STAND_IN(CloseShopSetup)
ORUN_WINDOW_BOX_STAND_IN(ConfirmMarketBuy)
ORUN_WINDOW_BOX_STAND_IN(CloseMarketBuyBox)
