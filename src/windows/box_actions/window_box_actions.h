// The actions of the input boxes the game windows embed: the warehouse,
// NPC shop, cash-trade, player trade, castle tax, ammunition, NPC dialog,
// guild, alliance, friend-campaign, private-shop and market windows.
//
// PLACEHOLDER: the windows are not built yet; each action is a stand-in that
// does nothing and answers 0, so its box stays open.
#pragma once

#include "ui/input_box_actions.h"

int32_t ConfirmWarehouseMoney(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseWarehouseMoneyBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmWarehouseCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseWarehouseCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmWarehousePassword(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseWarehouseWindow(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmShopCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseShopCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmShopSellCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseShopConfirmBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmCashCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseCashCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmTradeCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseTradeCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmTradeMoney(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseTradeMoneyBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmAmmoCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseAmmoCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmCashMove(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseCashMoveBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t SendGuildCreation(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseGuildNameBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseAllianceNameBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CheckCampaignName(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CampaignBack(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CheckCampaignLevelName(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseCampaignLevelBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmShopRegister(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseShopRegister(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmShopBuy(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseShopBuy(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmShopTitle(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseShopSetup(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmMarketBuy(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseMarketBuyBox(intptr_t arg1, intptr_t arg2, BCButton* button);
