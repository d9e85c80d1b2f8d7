// The actions of the UI manager's embedded input boxes: the OK (and Enter)
// action and the closing action of each box.
//
// Built: the cancel actions of boxes 9 to 13 close their box; the OKs of
// boxes 3, 4 and 5 run the rainbow-Dal exchange and the two splits and
// close their box; the OKs of boxes 0, 7, 8, 14 and 15:
// - box 1 (ConfirmChangeAmount): a count of 1 to 99999 of the quest the
//   NPC line remembered goes as 8012 (quest, its value, the count), the
//   NPC dialog closes through a UI event and the box closes;
// - box 0 (ConfirmAmount): a number of 1 to 99999 goes as 5042, or as 5078
//   with the power-user mode and an Alt key down; the box closes;
// - box 7 (ConfirmMaterialExchange), by g_iInputBox7Mode: 30 of item 49122
//   per unit (message 152, box 506) or 10 of item 49123 (message 154, box
//   507), as an item batch of head -1 and the number;
// - box 8 (ConfirmWarehousePasswordChange): the new password, at least 4
//   characters and typed twice alike (boxes 760, 762, 761), goes as 10002,
//   or 10003 in the second form, with g_warehousePasswordSet's values;
// - boxes 14 and 15: 5069 for 10 of item 48047 per unit, 5070 for 4 of
//   item 48046 (boxes 633, "'name'634"); a second OK within 1000 ms only
//   closes the box.
// - box 24 (ConfirmSmallCount, the OK args item id and place): a count above
//   0 goes as 8005 (the box's mode 0) or 8016 with {item, place, count},
//   once per 100 ms; the box closes either way;
// - box 21 (the market register box, the role of the own-consignment
//   window's box): Enter sends the register request of the item at the
//   cell the box remembers (unit action 11017, the checks of
//   SendConsignRegisterFrom), the register button asks text 1276 first and
//   its yes does the same; sent, the box and the question close;
// - the cancels of these boxes close their box.
#pragma once

#include <cstdint>

#include "ui/input_box_actions.h"
#include "uimgr/requests/ui_requests.h"

inline constexpr uint32_t QUEST_COUNT_CMD = 8012;
inline constexpr uint32_t AMOUNT_CMD = 5042;
inline constexpr uint32_t AMOUNT_CMD_POWER_USER = 5078;
inline constexpr uint16_t MSG_MATERIAL_EXCHANGE_0 = 152;
inline constexpr uint16_t MSG_MATERIAL_EXCHANGE_1 = 154;
inline constexpr int MATERIAL_EXCHANGE_BODY_SIZE = 164;
inline constexpr uint32_t PASSWORD_SET_CMD = 10002;
inline constexpr uint32_t PASSWORD_SET_CMD_BAG2 = 10003;
inline constexpr uint32_t MATERIAL_CMD_TEN = 5069;
inline constexpr uint32_t MATERIAL_CMD_FOUR = 5070;
inline constexpr uint32_t MATERIAL_COUNT_THROTTLE_MS = 1000;
inline constexpr int SMALL_COUNT_BOX = 24;
inline constexpr uint32_t SMALL_COUNT_CMD = 8005;
inline constexpr uint32_t SMALL_COUNT_CMD_BAG2 = 8016;
inline constexpr uint32_t SMALL_COUNT_THROTTLE_MS = 100;
inline constexpr int MARKET_REGISTER_BOX = 21;
extern RequestThrottle g_smallCountThrottle;
// The last OK of boxes 14 and 15.
extern RequestThrottle g_tenMaterialThrottle;
extern RequestThrottle g_fourMaterialThrottle;

int32_t ConfirmAmount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseAmountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmChangeAmount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseChangeAmountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmRainbowDalCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseRainbowDalCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmSplitDalCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseSplitDalCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmSplitMagicStoneCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseSplitMagicStoneCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmMaterialExchange(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseMaterialExchangeCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmWarehousePasswordChange(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseWarehousePasswordPairBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseJupCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ClosePartExchangeCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseStoneExchangeCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseStoneExchange60CountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseTripleExchangeCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmTenMaterialCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseTenMaterialCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmFourMaterialCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseFourMaterialCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmBuyCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseBuyCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmSmallCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseSmallCountBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmMarketRegister(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t AskMarketRegister(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseMarketRegisterBox(intptr_t arg1, intptr_t arg2, BCButton* button);
