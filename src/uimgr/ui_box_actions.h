// The actions of the UI manager's embedded input boxes: the OK (and Enter)
// action and the closing action of each box.
//
// PLACEHOLDER: the UI manager's box actions are not built yet; each is a
// stand-in that does nothing and answers 0, so its box stays open.
#pragma once

#include "ui/input_box_actions.h"

#define ORUN_UIMGR_BOX_ACTIONS(X)                                                                                     \
  X(ConfirmAmount)                                                                                                    \
  X(CloseAmountBox) X(ConfirmChangeAmount) X(CloseChangeAmountBox) X(ConfirmRainbowDalCount)                          \
      X(CloseRainbowDalCountBox) X(ConfirmSplitDalCount) X(CloseSplitDalCountBox) X(ConfirmSplitMagicStoneCount)      \
          X(CloseSplitMagicStoneCountBox) X(ConfirmMaterialExchange) X(CloseMaterialExchangeCountBox)                 \
              X(ConfirmWarehousePasswordChange) X(CloseWarehousePasswordPairBox) X(CloseJupCountBox)                  \
                  X(ClosePartExchangeCountBox) X(CloseStoneExchangeCountBox) X(CloseStoneExchange60CountBox)          \
                      X(CloseTripleExchangeCountBox) X(ConfirmTenMaterialCount) X(CloseTenMaterialCountBox)           \
                          X(ConfirmFourMaterialCount) X(CloseFourMaterialCountBox) X(ConfirmBuyCount)                 \
                              X(CloseBuyCountBox) X(ConfirmSmallCount) X(CloseSmallCountBox) X(ConfirmMarketRegister) \
                                  X(AskMarketRegister) X(CloseMarketRegisterBox)

ORUN_UIMGR_BOX_ACTIONS(ORUN_INPUT_BOX_ACTION)
