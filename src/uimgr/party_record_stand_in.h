// The party record and the player-name request of the UI manager, and the
// yes actions of the trade question and the party invitation, as far as the
// player menu asks them.
//
// PLACEHOLDER until the party share of the UI manager and the trading
// windows land: the player is never in a party (count 0, no leader), and
// the name request and the two yes actions report their call
// (core/util/placeholder_hooks.h) and send nothing.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

// The count byte of the party record: 0, not in a party.
int GetPartyMemberCount();
// The party leader's name ("" when none).
const char* GetPartyLeaderName();
// Asks the server about the named player; 1.
int SendPlayerNameRequest(const char* name);
// The yes of the trade question and of the party invitation.
int32_t SendTradeRequestYes(intptr_t a, intptr_t b, BCButton* box);
int32_t SendPartyInviteYes(intptr_t a, intptr_t b, BCButton* box);
