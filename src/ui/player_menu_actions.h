// The actions behind the menu that opens on another player (window 10 of
// the UI manager) and behind some chat commands: copy the name, ask about
// the player, player request 189, offer a trade, invite to the party or the
// guild, and the name confirmation. Each entry has two forms: by registry
// indices (the menu opened on a player in the world: own unit, target) and
// by name (the menu opened on a name, which gives the target's name). Both
// close the player menu first. Main thread only.
//
// Every name written into a message body or a pending record is cut to 16
// bytes on a character boundary and ends with its NUL.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr int PLAYER_NAME_FIELD = 17;
inline constexpr int PLAYER_REQUEST_189_BODY_SIZE = 42;
inline constexpr int GUILD_INVITE_BODY_SIZE = 62;
inline constexpr int FRONT_END_TEXT_SIZE = 51;  // 50 bytes and the NUL

// The pending party invitation (the by-index form fills all of it, the
// by-name form only the target's name).
struct PendingPartyInvite {
  int32_t iOwnIndex;
  int32_t iTargetIndex;
  int32_t iOwnUnitId;
  int32_t iTargetUnitId;
  char szOwnName[PLAYER_NAME_FIELD];
  char szTargetName[PLAYER_NAME_FIELD];
};
extern PendingPartyInvite g_pendingPartyInvite;
// The pending trade request: the player's and the target's names.
extern char g_szTradeRequestFrom[PLAYER_NAME_FIELD];
extern char g_szTradeRequestTo[PLAYER_NAME_FIELD];
// The text the server left for the front end.
extern char g_szFrontEndText[FRONT_END_TEXT_SIZE];

int32_t CopyPlayerNameByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t CopyPlayerName(intptr_t a, intptr_t b, BCButton* button);
int32_t AskPlayerInfoByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t AskPlayerInfo(intptr_t a, intptr_t b, BCButton* button);
int32_t RequestPlayer189ByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t RequestPlayer189(intptr_t a, intptr_t b, BCButton* button);
int32_t OfferTradeByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t OfferTrade(intptr_t a, intptr_t b, BCButton* button);
int32_t InvitePartyByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t InviteParty(intptr_t a, intptr_t b, BCButton* button);
int32_t ConfirmNameByIndex(intptr_t own, intptr_t target, BCButton* button);
int32_t ConfirmName(intptr_t a, intptr_t b, BCButton* button);

int AskTrade(const char* name);
int AskPartyInvite(const char* name);
// Message 189: 8 zero bytes, the player's name at 8, the target's at 25.
int SendPlayerRequest189(const char* name);
// Message 67: 11 zero bytes, the player's name at 11, the guild's at 28,
// the target's at 45.
int SendGuildInvite(const char* name);
// The yes of the guild-invitation question (message box 0, its first extra
// text the name).
int32_t ConfirmGuildInviteFromBox(intptr_t a, intptr_t b, BCButton* box);
// Message 82 with the player's name; 1.
int SendMsg82WithOwnName();
// At most 50 bytes, cut on a character boundary.
void StoreFrontEndText(const char* text);
