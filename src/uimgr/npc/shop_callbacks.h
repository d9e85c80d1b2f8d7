// Buying from and selling to an NPC shop, buying skills and riding animals
// from the NPC lists: the choices of a shop item's balloon menu, the sale
// question, and the buy buttons of the skill and riding-animal windows.
// The shop's and the warehouse's count and money boxes confirm through
// window_box_actions.h.
//
// Contracts:
// - Every shop request carries g_iTalkNpc; the choices read and write
//   g_pendingTrade between the choice and its count box.
// - Money and prices are compared as signed 64-bit values.
// - A refusal is a one-button box or a system line (ui_requests.h) and
//   answers 0 unless the row says 1; nothing is retried.
// - Main thread only.
#pragma once

#include <cstdint>

#include "uimgr/requests/ui_requests.h"

class BCButton;

// Unit actions of the shop, the skill list and the riding animals.
inline constexpr uint32_t SHOP_CMD_BUY_ONE = 7006;
inline constexpr uint32_t SHOP_CMD_SKILL_BUY = 7007;
inline constexpr uint32_t SHOP_CMD_ACTION_0 = 7010;
inline constexpr uint32_t SHOP_CMD_ACTION_1 = 7011;
inline constexpr uint32_t SHOP_CMD_BUY_COUNT = 8002;
inline constexpr uint32_t SHOP_CMD_SELL = 8006;
inline constexpr uint32_t SHOP_CMD_SELL_BAG2 = 8017;
inline constexpr uint32_t SHOP_CMD_ANIMAL_BUY = 5016;

// The throttles: a one-piece purchase and a riding-animal purchase.
inline constexpr uint32_t SHOP_BUY_THROTTLE_MS = 500;
inline constexpr uint32_t ANIMAL_BUY_THROTTLE_MS = 2000;
extern RequestThrottle g_shopBuyThrottle;
extern RequestThrottle g_animalBuyThrottle;

// The sell choice's modes that only answer 1 (the shop's own uses).
inline constexpr int SHOP_SELL_MODE_NONE_0 = 0;
inline constexpr int SHOP_SELL_MODE_NONE_1 = 1;

// The buy choice: arg1 the item id. A stackable item opens the shop's
// first count box with the buy limit; another sends 7006 unless the money
// is short (box 12) or the last purchase is within 500 ms (1, nothing
// sent, the balloon stays).
int32_t OnShopBuyChoice(intptr_t itemId, intptr_t, BCButton*);
// The sell choice of a main-bag item: arg1 the mode, arg2 the cell.
int32_t OnShopSellChoice(intptr_t mode, intptr_t cell, BCButton*);
// The shop window's sell button: the sell choice, then message box 0 closes.
int32_t OnShopSellButton(intptr_t mode, intptr_t cell, BCButton*);
// The sell choice of a second-bag item: as the main bag without the
// category and fixed-id refusals and without the sale question; 8017.
int32_t OnShopSellChoice3(intptr_t mode, intptr_t cell, BCButton*);
// The other choices: arg1 0 sends 7010, 1 sends 7011, another 8006, with
// the cell, the NPC and 1; the balloon closes.
int32_t OnShopActionChoice(intptr_t which, intptr_t cell, BCButton*);
// The yes of the sale question (nation 1): arg1 the count.
int32_t OnSaleConfirmYes(intptr_t count, intptr_t, BCButton*);
// The skill window's buy button: arg1 the skill id, arg2 the row's value.
int32_t OnSkillBuy(intptr_t skillId, intptr_t value, BCButton*);
// The riding-animal window's buy button: arg1 the animal definition id.
// The refusals come in the order of their checks.
int32_t OnAnimalBuy(intptr_t animalId, intptr_t, BCButton*);

// The shop count boxes' OKs (window_box_actions.h names them as the boxes
// install them).
int32_t OnShopBuyCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnShopSellCountOk(intptr_t, intptr_t, BCButton*);

// The sale question's text: "%s%I64d%s%s%d%s%s%s" of texts 1503, the
// price, 58, 1504, the count, 263, the name's first line and 1505, cut to
// size bytes on a character boundary.
void FormatSaleQuestion(char* out, int size, int64_t price, int count, const char* itemName);
