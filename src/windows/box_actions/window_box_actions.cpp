#include "windows/box_actions/window_box_actions.h"

#include "uimgr/ui_button_callbacks.h"
#include "uimgr/window_callbacks.h"

// PLACEHOLDER: stand-ins until the owning windows land.
#define ORUN_WINDOW_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

ORUN_WINDOW_BOX_STAND_IN(ConfirmWarehouseMoney)
ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseMoneyBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmWarehouseCount)
ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmWarehousePassword)
ORUN_WINDOW_BOX_STAND_IN(CloseWarehouseWindow)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopCount)
ORUN_WINDOW_BOX_STAND_IN(CloseShopCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopSellCount)
ORUN_WINDOW_BOX_STAND_IN(CloseShopConfirmBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmCashCount)
ORUN_WINDOW_BOX_STAND_IN(CloseCashCountBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmTradeCount)
ORUN_WINDOW_BOX_STAND_IN(CloseTradeCountBox)
ORUN_WINDOW_BOX_STAND_IN(CloseTradeMoneyBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmAmmoCount)
ORUN_WINDOW_BOX_STAND_IN(CloseAmmoCountBox)
ORUN_WINDOW_BOX_STAND_IN(CloseCashMoveBox)
ORUN_WINDOW_BOX_STAND_IN(CloseGuildNameBox)
ORUN_WINDOW_BOX_STAND_IN(CloseAllianceNameBox)
ORUN_WINDOW_BOX_STAND_IN(CampaignBack)
ORUN_WINDOW_BOX_STAND_IN(CloseCampaignLevelBox)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopRegister)
ORUN_WINDOW_BOX_STAND_IN(CloseShopRegister)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopBuy)
ORUN_WINDOW_BOX_STAND_IN(CloseShopBuy)
ORUN_WINDOW_BOX_STAND_IN(ConfirmShopTitle)
ORUN_WINDOW_BOX_STAND_IN(CloseShopSetup)
ORUN_WINDOW_BOX_STAND_IN(ConfirmMarketBuy)
ORUN_WINDOW_BOX_STAND_IN(CloseMarketBuyBox)

// The boxes whose OK the UI manager's callbacks carry: the trade money,
// the portal dialog's move, the guild name and the two campaign names.
int32_t ConfirmTradeMoney(intptr_t a, intptr_t b, BCButton* button) { return OnPlayerTradeMoneyOk(a, b, button); }
int32_t ConfirmCashMove(intptr_t a, intptr_t b, BCButton* button) { return OnMoveBoxOk(a, b, button); }
int32_t SendGuildCreation(intptr_t a, intptr_t b, BCButton* button) { return OnMakeGuildOk(a, b, button); }
int32_t CheckCampaignName(intptr_t a, intptr_t b, BCButton* button) { return OnCampaignApplyOk(a, b, button); }
int32_t CheckCampaignLevelName(intptr_t a, intptr_t b, BCButton* button) { return OnCampaignLevelOk(a, b, button); }
