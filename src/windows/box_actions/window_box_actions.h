// The actions of the input boxes the game windows embed: the warehouse,
// NPC shop, cash-trade, player trade, castle tax, ammunition, NPC dialog,
// guild, alliance, friend-campaign, private-shop and market windows.
//
// The warehouse's count, money and password boxes, the NPC shop's two count
// boxes and the private shop's title, registration and purchase boxes are
// built: each OK checks the typed value, sends its request and closes its
// box (the refusals are listed with each); each cancel closes its box, the
// warehouse password box's the whole window. The player trade's count and
// money boxes are the trade window's own (windows/trade/p2p_trade_requests.h)
// and the UI manager's trade-money OK. The ammunition, guild, alliance,
// friend-campaign and market boxes' buttons are their owning window's own
// callbacks.
#pragma once

#include <cstdint>

#include "ui/input_box_actions.h"

// The warehouse's requests.
inline constexpr uint32_t WAREHOUSE_CMD_PASSWORD = 2001;
inline constexpr uint32_t WAREHOUSE_CMD_DEPOSIT = 7039;
inline constexpr uint32_t WAREHOUSE_CMD_WITHDRAW = 7040;
inline constexpr uint32_t WAREHOUSE_CMD_STORE = 8003;
inline constexpr uint32_t WAREHOUSE_CMD_TAKE = 8004;
inline constexpr uint32_t WAREHOUSE_CMD_STORE_BAG2 = 8015;
// g_changoStackMove's directions.
inline constexpr int WAREHOUSE_MOVE_TO_BAG = 0;
inline constexpr int WAREHOUSE_MOVE_TO_STORE = 1;
inline constexpr int WAREHOUSE_MOVE_FROM_BAG2 = 2;

// The money box: closes, then a positive amount goes as 7039 (deposit,
// direction not 0) or 7040 (withdrawal), split by 4,000,000,000 into
// quotient and remainder.
// The count box: closes, then a count of 1 to 99999 of the stackable item
// of g_changoStackMove goes as 8003, 8015 or 8004 by its direction with
// the item, the count and the page; a special item into the warehouse is
// refused with line 881.
// The password box: an empty password shows box 760; else the wait starts
// (g_iWarehousePwState 1, g_dwChangoWaitStart), 2001 carries the password
// and box 0 shows text 764 without a button.
// The shop's count boxes: ConfirmShopCount buys (8002), ConfirmShopSellCount
// sells (8006, 8017) or asks the sale question (shop_callbacks.h).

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

// What the private-shop window (30) gives its three boxes' OKs; the window
// implements it beside its BCPanel.
// - The title box: an empty title shows box 264. In step 2 the title is
//   stored and the box closes; in step 4 message 421 carries the window's
//   own input, cut to 40 bytes on a character boundary, and its zero (41
//   bytes); in the other steps the title is stored, the set-up closes and
//   the window opens with 0 in front.
// - The registration box: count and price texts (boxes 265, 266), a price
//   above 0 (429) and at most 99999999999999 (else nothing), a count above
//   0 (1702); an item already registered takes only a count of 1 (267);
//   else the player must hold the count (268).
// - The purchase box: a count (283) not above the row's (284) goes as
//   message 99 {u8 row; u16 count}.
class PrivateShopBoxSource {
 public:
  virtual ~PrivateShopBoxSource() = default;
  virtual int GetSetupStep() = 0;
  virtual const char* GetTitleText() = 0;     // the title box's input
  virtual const char* GetOwnInputText() = 0;  // the window's own input
  virtual void CloseTitleBox() = 0;
  virtual const char* GetRegisterCountText() = 0;
  virtual const char* GetRegisterPriceText() = 0;
  // The chosen item: 1 with its id, cell and bag (0 main, 1 second).
  virtual int GetChosenItem(int* itemId, int* cell, int* bag) = 0;
  virtual int IsChosenItemRegistered() = 0;
  virtual void RegisterChosenItem(int count, int64_t price) = 0;
  // The other player's shop row chosen for a purchase: 1 with the row and
  // its available count when the row holds an item.
  virtual int GetChosenBuyRow(int* row, int* available) = 0;
  virtual const char* GetBuyCountText() = 0;
};

inline constexpr uint16_t PRIVATE_SHOP_MSG_TITLE = 421;
inline constexpr int PRIVATE_SHOP_TITLE_BODY = 41;
inline constexpr uint16_t PRIVATE_SHOP_MSG_BUY = 99;
inline constexpr int PRIVATE_SHOP_BUY_BODY = 3;
inline constexpr int64_t PRIVATE_SHOP_PRICE_MAX = 99999999999999LL;
