/*
 * Answers the party queries with constants, while the actions ignore their arguments, note their
 * own name and return 1.
 */
#include "uimgr/party_record_stand_in.h"

#include "core/util/placeholder_hooks.h"

// PLACEHOLDER: see the header.
int GetPartyMemberCount() { return 0; }
// A string literal: never null, valid for the whole run and not to be freed.
const char* GetPartyLeaderName() { return ""; }

int SendPlayerNameRequest(const char*) {
  NotePlaceholderCall("SendPlayerNameRequest");
  return 1;
}

int32_t SendTradeRequestYes(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("SendTradeRequestYes");
  return 1;
}

int32_t SendPartyInviteYes(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("SendPartyInviteYes");
  return 1;
}
