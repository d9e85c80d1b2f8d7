// The trade windows' answers that the request boxes name: the yes of the
// player's own trade request (message 33) and the yes and no of a trade
// invitation (message 34).
//
// PLACEHOLDER until the trading windows land: each reports its call
// (core/util/placeholder_hooks.h), closes the box and sends nothing.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

int32_t SendTradeRequestYes(intptr_t a, intptr_t b, BCButton* box);
int32_t OnTradeInvitationAccept(intptr_t a, intptr_t b, BCButton* box);
int32_t OnTradeInvitationDecline(intptr_t a, intptr_t b, BCButton* box);
