// The pending trade record: what the NPC shop, the warehouse and the player
// trade windows remember between choosing an item and confirming its count
// box. The windows write it before they open a count box; the count boxes'
// Max buttons read the buy limit.
#pragma once

#include <cstdint>

inline constexpr int TRADE_COUNT_MAX = 99999;  // the most a count box takes

struct BSPendingTrade {
  int32_t iBuyItemId = 0;     // the item chosen for a stack purchase
  int32_t iBuyLimit = 0;      // the most the count box may ask for
  int32_t iSellItemId = 0;    // the item chosen for a sale
  int32_t iSellCell = 0;      // its anchor cell in its bag
  int32_t iSellFromBag2 = 0;  // 1 when it lies in the second bag
  int32_t iWarehouseMode = 0;
  int32_t iWarehouseValue = 0;
};

// Process-wide, main thread only.
extern BSPendingTrade g_pendingTrade;

// The NPC the player talks to: the shop window sets it when it opens (100
// for the remote shop); every shop request carries it. Main thread only.
extern int32_t g_iTalkNpc;

// What the warehouse password-setting box (UI manager box 8) sends with the
// new password: the inventory stores the two values of the item that asked
// for it, and whether the box is in its second form (the item lay in the
// second bag), before it opens the box. Main thread only.
struct BSWarehousePasswordSet {
  int32_t bSecondForm = 0;
  int32_t iValue1 = 0;
  int32_t iValue2 = 0;
};
extern BSWarehousePasswordSet g_warehousePasswordSet;
