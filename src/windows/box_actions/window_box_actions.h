// The actions of the input boxes the game windows embed: the warehouse,
// NPC shop, cash-trade, player trade, castle tax, ammunition, NPC dialog,
// guild, alliance, friend-campaign, private-shop and market windows.
//
// PLACEHOLDER: the windows are not built yet; each action is a stand-in that
// does nothing and answers 0, so its box stays open.
#pragma once

#include "ui/input_box_actions.h"

#define ORUN_WINDOW_BOX_ACTIONS(X)                                                                                     \
  X(ConfirmWarehouseMoney)                                                                                             \
  X(CloseWarehouseMoneyBox) X(ConfirmWarehouseCount) X(CloseWarehouseCountBox) X(ConfirmWarehousePassword)             \
      X(CloseWarehouseWindow) X(ConfirmShopCount) X(CloseShopCountBox) X(ConfirmShopSellCount) X(CloseShopConfirmBox)  \
          X(ConfirmCashCount) X(CloseCashCountBox) X(ConfirmTradeCount) X(CloseTradeCountBox) X(ConfirmTradeMoney)     \
              X(CloseTradeMoneyBox) X(ConfirmAmmoCount) X(CloseAmmoCountBox) X(ConfirmCashMove) X(CloseCashMoveBox)    \
                  X(SendGuildCreation) X(CloseGuildNameBox) X(CloseAllianceNameBox) X(CheckCampaignName)               \
                      X(CampaignBack) X(CheckCampaignLevelName) X(CloseCampaignLevelBox) X(ConfirmShopRegister)        \
                          X(CloseShopRegister) X(ConfirmShopBuy) X(CloseShopBuy) X(ConfirmShopTitle) X(CloseShopSetup) \
                              X(ConfirmMarketBuy) X(CloseMarketBuyBox)

ORUN_WINDOW_BOX_ACTIONS(ORUN_INPUT_BOX_ACTION)
