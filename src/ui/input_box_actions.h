// The actions the input-box set-ups install on the buttons and the Enter key
// of the UI toolkit's own boxes: the Max buttons, the closing actions, the
// count exchanges and the name, serial and move requests, and the casino
// and lottery boxes' buttons.
//
// PLACEHOLDER: the requests are not built yet; each action is a stand-in
// that does nothing and answers 0, so its box stays open.
#pragma once

#include "ui/button_def.h"

int32_t FillShopCountMax(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t FillWarehouseCountMax(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t FillTradeCountMax(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseTaxWithdrawBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseZoneMoveBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseCardIdBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseSerialBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmJupCount(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmPartExchange(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmPartExchangeKind1(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmTripleExchange(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmStoneExchange30(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmStoneExchange60(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmTaxWithdraw(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmCardId(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmSerial(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmZoneMove(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmAllianceName(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmCasino(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseCasinoBox(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t ConfirmLotto(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t CloseLottoBox(intptr_t arg1, intptr_t arg2, BCButton* button);
