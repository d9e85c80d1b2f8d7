// The party, friend, duel and player-request messages. The handlers run on
// the connection's worker: the party record, the duel names and the friend
// list are written whole under their locks; requests of other players go
// to the UI request list, whose drain opens their boxes; notices become
// system lines (only in a zone, while the records change in any case);
// window orders go through the UI event queue; gifts to the gift popups
// under their lock. The player's names are read through their published
// copies: without a player unit every comparison with its name fails.
//
// Each handler reads its whole fixed part before any effect, so a short
// body changes nothing.
#pragma once

#include "net/msg_dispatcher.h"

inline constexpr int PARTY_NO_REQUEST_ZONE = 26;
inline constexpr int GIFT_RECORD_BYTES = 69;
inline constexpr int GIFT_TEXT_MAX = 255;  // the popup's 256-byte field

// The popup text of a gift record (kind at +21, byte at +22, i32 at +23)
// and the received text; null when no popup is shown.
const char* ChooseGiftText(const uint8_t* record, const char* received);

// Enters the 22 ids (start-up).
void RegisterSocialPartyMsgHandlers(MsgHandlerTable& table);
