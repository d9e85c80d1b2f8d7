// The money audit of the server-side unit rules: after every money change
// of a refill, a warehouse move or a trade the rules report the unit, the
// amount, the money after it, a direction and a reason to the audit hook.
#pragma once

#include <cstdint>

#include "engine/scene/log_hooks.h"

class BCVoUnit;

enum MoneyDirection : int { MONEY_GIVEN = 0, MONEY_TAKEN = 1 };

enum MoneyReason : int {
  MONEY_REASON_TRADE_RECEIVED = 10,
  MONEY_REASON_WITHDRAWAL = 11,
  MONEY_REASON_AMMO_REFILL = 65,
  MONEY_REASON_TRADE_PAID = 66,
  MONEY_REASON_DEPOSIT = 67,
};

// The server's record of a money change; the client keeps none.
template <typename... Args>
inline void OnMoneyAudit(const Args&...) {}

// Reports one money change of the unit (its money already changed) to the
// audit hook; the hook's answer (1 in the client).
int ReportMoneyChange(BCVoUnit* unit, int64_t amount, int direction, int reason);
