// The trade, private-shop, market and cash-shop messages: the trade offers
// (36), the private shop's answers, counts and visitors (90, 92, 94, 97,
// 98), the cash trade's answer (122), the consignment answers (395, 397,
// 402, 404, 407). The handlers run on the connection's worker; the market
// windows are reached only through BCUI::WithPanel, and a message for a
// window that does not exist is consumed without effect.
#pragma once

#include "net/msg_dispatcher.h"

inline constexpr int UI_EVENT_CASH_TRADE = 64;
inline constexpr int UI_EVENT_CONSIGNMENT_RESULT = 29;
inline constexpr int MSG_REQ_CONSIGNMENT_OWN_LIST = 396;

// Enters the twelve ids (start-up).
void RegisterTradeAnswerMsgHandlers(MsgHandlerTable& table);
