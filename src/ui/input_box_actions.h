// The actions the input-box set-ups install on the buttons and the Enter key
// of the UI toolkit's own boxes: the Max buttons, the closing actions, the
// count exchanges and the card, serial, zone-move, tax and alliance requests.
// Each answers 1 when it did its work and 0 when it refused (the box then
// stays open for a corrected value).
#pragma once

#include <cstdint>

#include "ui/button_def.h"

// The item whose recipe box 9 makes: written by the NPC dialog action that
// opens the box, read by ConfirmJupCount.
extern int g_iPendingJupItemId;
// When ConfirmTaxWithdraw last sent (timeGetTime); 0 at start.
extern uint32_t g_dwLastTaxWithdrawTime;

inline constexpr int CARD_ID_BODY_SIZE = 34;
inline constexpr int SERIAL_BODY_SIZE = 21;
inline constexpr int ALLIANCE_MAKE_BODY_SIZE = 55;

// The Max buttons of the NPC shop, warehouse and player trade count boxes:
// the pending trade record's buy limit, at most 99999, into the count box
// that owns the button; 0 without a box or an input.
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
