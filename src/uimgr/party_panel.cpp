#include "uimgr/party_panel.h"

#include <mutex>

#include "rules/tables/p2p_trade_offer.h"

int g_bReopenPartyPanel = 0;

void OpenPartyPanel() {}

void ResetPartyAndBagGlobals() {
  // The party and per-login records come with the UI manager. Both trade
  // records get their bags: the dispatcher decodes bags into either.
  std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
  g_p2pMyOffer.InitBags();
  g_p2pPartnerOffer.InitBags();
}
