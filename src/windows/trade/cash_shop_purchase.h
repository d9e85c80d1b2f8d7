// The cash shop's purchases: the account's cash balance, the checks a
// purchase passes in order (definition, trade value, affordability in 64
// bits, the SMS verification rule, class-bound items, the pack families
// over the bags and every warehouse page), the resend guard of each path
// and the purchase command (unit command 8009 in message 201).
//
// g_iCashBalance is written on the main thread only: by the window's Open
// (0) and by UI event 64, the balance answer (ApplyCashBalanceAnswer). A
// refusal closes the balloon and shows its text in message box 0; the
// verification rule writes the line "SMS", sends message 520 and leaves
// the balloon open. Main thread only.
#pragma once

#include <cstdint>

class BCButton;
class BCVoObjectDef;
class BCVoUnit;

inline constexpr uint16_t MSG_REQ_CASH_BALANCE = 121;
inline constexpr uint16_t MSG_REQ_SMS_VERIFY = 520;
inline constexpr uint32_t UNIT_CMD_BUY_CASH_ITEM = 8009;
inline constexpr uint32_t CASH_RESEND_GUARD_MS = 1000;
inline constexpr int CASH_SMS_GRADE_MAX = 2;
inline constexpr int CASH_SMS_BALANCE_MIN = 50000;

// The account's cash balance (signed 32 bits, compared widened to 64).
extern int32_t g_iCashBalance;
// The account grade is the number the login answer carries after the
// server table: g_iCashTradeAccountValue (frontend/login_state.h), written
// by the login connection's thread before any zone is entered.

// Item groups kept with the cash shop (the pack family checks).
bool IsItemGroup47773(int id);
bool IsItemId47881(int id);

// True when the account grade is 2 or less and the balance 50000 or more.
bool NeedsSmsVerification();
// Message 520 with the u32 value. 1 when handed to the connection.
int SendSmsVerifyRequest(uint32_t value);
// Message 121, empty. 1 when handed to the connection.
int SendCashBalanceRequest();
// UI event 64 on the main thread: result 1 writes the system line of text
// 400 and keeps the balance; any other result sets it to balance.
void ApplyCashBalanceAnswer(int result, int balance);

// The cost of count items at the price; 0 (and *cost untouched) when the
// product leaves 64 bits or a value is negative.
int CashCost(int64_t price, int count, int64_t* cost);
// The class test of the player's kind: 1 when the item may be bought.
int CashClassAllows(int itemId, int playerKind);
// The pack check of the bought item: 1 when it may be bought, 0 when it
// ends without a message (*refusalText 0) or is refused (*refusalText
// 427).
int CashPackAllows(BCVoObjectDef* def, BCVoUnit* player, int* refusalText);
// The message box type of the pack refusal in the edition: 4 in nation 2,
// else 1.
int CashPackRefusalBoxType(int nation);

// Balloon and box callbacks.
int32_t OnCashBuyOne(intptr_t itemId, intptr_t, BCButton*);
int32_t OnCashBuyCountAsk(intptr_t itemId, intptr_t, BCButton*);
int32_t OnCashBuyCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnCashBuyCountCancel(intptr_t, intptr_t, BCButton*);
int32_t OnCashCountBoxOk(intptr_t, intptr_t, BCButton*);
int32_t OnCashCountBoxCancel(intptr_t, intptr_t, BCButton*);
int32_t OnCashBalloonClose(intptr_t, intptr_t, BCButton*);
// Window buttons.
int32_t OnCashCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnCashTabButton(intptr_t tab, intptr_t, BCButton*);
int32_t OnCashPrevPageButton(intptr_t, intptr_t, BCButton*);
int32_t OnCashNextPageButton(intptr_t, intptr_t, BCButton*);

// The three paths' last-send guards start fresh (tests, a new session).
void ResetCashPurchaseGuards();
