// The actions of the UI manager's embedded input boxes: the OK (and Enter)
// action and the closing action of each box.
//
// PLACEHOLDER: most of the UI manager's box actions are not built yet;
// each of those is a stand-in that does nothing and answers 0, so its box
// stays open. The cancel actions of boxes 9 to 13 close their box; the OKs
// of boxes 3, 4 and 5 run the rainbow-Dal exchange and the two splits and
// close their box.
#pragma once

#include "ui/input_box_actions.h"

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
