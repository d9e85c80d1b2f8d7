// The trade state the server reports (message 36): the two shared offer
// records (g_p2pMyOffer and g_p2pPartnerOffer, under g_csP2POffers), their
// changed flags, which the trade window polls and clears, and the two
// traders' names. The window steps go through the UI request list.
//
// A record is read whole before anything is published: a body that ends
// inside it (or inside the names behind it) leaves both records, the flags
// and the names as they were, with one fault line.
#pragma once

#include <atomic>
#include <cstdint>

#include "net/coder.h"

inline constexpr int P2P_NAME_SIZE = 20;  // 19 bytes and a zero

// Sub-codes of message 36.
enum P2PTradeSub {
  P2P_TRADE_OWN_OFFER = 0,
  P2P_TRADE_PARTNER_OFFER = 1,
  P2P_TRADE_DONE = 2,
  P2P_TRADE_CANCELLED = 3,
  P2P_TRADE_PARTNER_MARK_CLEARED = 4,
  P2P_TRADE_OWN_MARK_CLEARED = 5,
};

extern std::atomic<int> g_bP2PMyOfferChanged;
extern std::atomic<int> g_bP2PPartnerOfferChanged;
// Written under g_csP2POffers.
extern char g_szP2PName1[P2P_NAME_SIZE];
extern char g_szP2PName2[P2P_NAME_SIZE];

struct BSP2PTradeOffer;

// The wire forms of a record at the coder's position: the full form (the
// bags, the worn sets, the offer grid and the hand item) and the short form
// (the offer grid with its money and mark). 1 when the whole form was read.
int ReadTradeOfferFull(CCoder& in, BSP2PTradeOffer* offer);
int ReadTradeOfferShort(CCoder& in, BSP2PTradeOffer* offer);

// The body of message 36 (zone checked by the caller).
void HandleP2PTradeMsg(CCoder& in);
