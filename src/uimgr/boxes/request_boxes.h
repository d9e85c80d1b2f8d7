// Requests between players on message box 0: the player's own party
// invitation, trade request and item-47709 request confirmed before they go
// out, the requests of other players shown with their answer buttons (or
// answered at once when the player's state decides), the plain notice box
// and the two notices that end a player-to-player trade. The openers are
// what the UI request list's drain calls; everything runs on the main
// thread.
#pragma once

#include <cstdint>

#include "net/net_ui_event_list.h"

inline constexpr int REQUEST_NAME_SIZE = 17;
inline constexpr int MSG_BOX_KIND_TRADE_INVITE = 100;
inline constexpr int MSG_BOX_KIND_PLAY_CONFIRM = 101;

struct PendingNamedRequest {
  int32_t iValue;
  char szName[REQUEST_NAME_SIZE];
};
struct PendingItem47709Request {
  int32_t a, b, c;
  char szName1[REQUEST_NAME_SIZE];
  char szName2[REQUEST_NAME_SIZE];
};

// The pending records the box buttons read back (g_guildRequest is in
// uimgr/requests/pending_requests.h).
extern PendingNamedRequest g_partyInvite;
extern int32_t g_bPartyInviteOpen;
extern PendingNamedRequest g_matchRequest;
extern PendingNamedRequest g_tradeInvite;
extern PendingItem47709Request g_item47709Request;
extern NetUIRequest g_peerRequest;
extern char g_szPartyInviteTarget[REQUEST_NAME_SIZE];

// Zeroes every pending record (the UI manager's Init and every zone entry
// clear the guild and peer requests with g_guildRequest).
void ClearPendingRequests();

// Puts the request boxes' openers into the network drains' hooks, and the
// pending guild war into the message box's hooks.
void InstallRequestBoxes();
// The pending guild war's kind and minutes; 0 when none is pending.
int GetPendingGuildWar(int* kind, int* minutes);
