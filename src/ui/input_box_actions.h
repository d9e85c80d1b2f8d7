// The actions the input-box set-ups install on the buttons and the Enter key
// of the UI toolkit's own boxes: the Max buttons, the closing actions, the
// count exchanges and the name, serial and move requests, and the casino
// and lottery boxes' buttons.
//
// PLACEHOLDER: the requests are not built yet; each action is a stand-in
// that does nothing and answers 0, so its box stays open.
#pragma once

#include "ui/button_def.h"

#define ORUN_INPUT_BOX_ACTION(name) int32_t name(intptr_t arg1, intptr_t arg2, BCButton* button);

#define ORUN_UI_INPUT_BOX_ACTIONS(X)                                                                                   \
  X(FillShopCountMax)                                                                                                  \
  X(FillWarehouseCountMax) X(FillTradeCountMax) X(CloseTaxWithdrawBox) X(CloseZoneMoveBox) X(CloseCardIdBox)           \
      X(CloseSerialBox) X(ConfirmJupCount) X(ConfirmPartExchange) X(ConfirmPartExchangeKind1) X(ConfirmTripleExchange) \
          X(ConfirmStoneExchange30) X(ConfirmStoneExchange60) X(ConfirmTaxWithdraw) X(ConfirmCardId) X(ConfirmSerial)  \
              X(ConfirmZoneMove) X(ConfirmAllianceName) X(ConfirmCasino) X(CloseCasinoBox) X(ConfirmLotto)             \
                  X(CloseLottoBox)

ORUN_UI_INPUT_BOX_ACTIONS(ORUN_INPUT_BOX_ACTION)
