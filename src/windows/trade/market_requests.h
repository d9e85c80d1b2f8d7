// The consignment market's requests: the market page request, the register,
// withdraw and buy unit actions, and the checks each runs before it sends.
// The checks are free functions of their inputs so that the register box,
// the withdraw buttons and the buy box share one rule each; the callbacks
// return 1 when they sent or opened something, 0 when they refused or did
// nothing. Main thread, except RequestMarketPage, which the connection's
// worker also calls for the next batch (it reads only the published name).
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "windows/trade/market_item_record.h"

class BCMoneyInputBox;
struct BSUnitCmd;

// The largest signed 64-bit id asks for the first page.
inline constexpr int64_t MARKET_FIRST_PAGE_CURSOR = INT64_MAX;
// Fourteen nines: the highest unit price a listing may ask.
inline constexpr int64_t CONSIGN_MAX_PRICE = 99999999999999;
inline constexpr int MSG_REQ_CONSIGN_MARKET_PAGE = 403;
inline constexpr int MARKET_PAGE_REQUEST_SIZE = 26;

inline constexpr uint32_t UNIT_CMD_CONSIGN_REGISTER = 11017;
inline constexpr uint32_t UNIT_CMD_CONSIGN_WITHDRAW = 11018;
inline constexpr uint32_t UNIT_CMD_CONSIGN_BUY = 11019;

// Refusal texts.
inline constexpr int TEXT_CONSIGN_NO_COUNT = 265;
inline constexpr int TEXT_CONSIGN_NO_PRICE = 266;
inline constexpr int TEXT_CONSIGN_BAD_PRICE = 429;
inline constexpr int TEXT_CONSIGN_NOT_STACKABLE = 1231;
inline constexpr int TEXT_CONSIGN_TOO_FEW = 268;
inline constexpr int TEXT_BUY_BAD_COUNT = 283;
inline constexpr int TEXT_BUY_TOO_MANY = 284;
inline constexpr int TEXT_BUY_NO_MONEY = 12;
inline constexpr int TEXT_BUY_OWN_LISTING = 1266;
inline constexpr int TEXT_BUY_CONFIRM = 1277;
inline constexpr int TEXT_REGISTER_CONFIRM = 1276;
inline constexpr int TEXT_WITHDRAW_CONFIRM = 1274;
// A check that refuses without a message.
inline constexpr int CONSIGN_REFUSE_SILENT = -1;

// Message 403: the player's name, the cursor and the category. Nothing is
// sent without a player (an empty published name).
void RequestMarketPage(int64_t cursor, int category);
// Message 396: the player's name, asking for the own listings. Nothing is
// sent without a player.
void RequestOwnListings();
inline constexpr int MSG_REQ_CONSIGN_MY_LIST = 396;

// The three unit actions' bodies (tick and actor filled by the sender).
// 11017: column, row and bag in bytes 13..15, the count, the price at 25.
void FillConsignRegisterCmd(BSUnitCmd* cmd, int column, int row, int bag, int32_t count, int64_t price);
// 11018: the item id, its available count and the listing id at 25.
void FillConsignWithdrawCmd(BSUnitCmd* cmd, int32_t itemId, int32_t available, int64_t listingId);
// 11019: the low 16 bits of the item id and of the count, the unit price at
// 17, the listing id at 25.
void FillConsignBuyCmd(BSUnitCmd* cmd, int32_t itemId, int32_t count, int64_t unitPrice, int64_t listingId);

// The register box's texts: 0 when they pass (count and price set), else a
// text id or CONSIGN_REFUSE_SILENT (a price above the maximum).
struct ConsignRegisterInput {
  int32_t count = 0;
  int64_t price = 0;
};
int CheckConsignRegisterTexts(const char* countText, const char* priceText, ConsignRegisterInput* out);
// The chosen item against the count: 0, 1231 (a single item registered
// with a count other than 1) or 268 (the player owns fewer than count).
int CheckConsignRegisterItem(int stackable, int32_t count, int owned);

// The buy box's count against its listing, the player's money and name:
// 0 when it passes (count set), else 283, 284, 12 or 1266 in that order of
// checks. The total is count x unit price; one that does not fit in 64 bits
// is more than any player's money.
int CheckMarketPurchase(const MarketItemRecord& listing, const char* seller, const char* countText, int64_t money,
                        const char* playerName, int32_t* count);

// Sends with the player unit: 1 when sent, 0 without a unit.
int SendConsignRegisterCmd(int column, int row, int bag, int32_t count, int64_t price);
// The withdraw of an own listing, as the own-listings window answered for
// a visible row (listingId -1: none there, nothing is sent). Closes the
// message box when it sends.
int SendConsignWithdraw(int64_t listingId, int32_t itemId, int32_t available);

// The buy box's buttons. The box holds a copy of the listing and its
// seller's name and the count input. OnMarketBuyConfirm refuses with an OK
// box and asks yes/no with text 1277 (yes: onYes); SendMarketPurchase
// repeats the checks silently, sends 11019 and closes the box and the
// message box.
int OnMarketBuyConfirm(BCMoneyInputBox* box, UIButtonCallback onYes);
int SendMarketPurchase(BCMoneyInputBox* box);
