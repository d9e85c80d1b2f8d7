// The unit's side of what a player carries: its two bags, the bag queries,
// the potion-use counters, the trade offer's state and the warehouse page
// keys.
#include "Share/unit/vo_unit.h"
#include "rules/tables/chango_page_keys.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

BCInvBag* BCVoUnit::GetInvBag() { return m_unitPD ? &m_unitPD->m_mainBag : nullptr; }

// Hands out the second bag, m_bag2. Like GetInvBag it points into the unit's player data, so it is
// null without that data and must not be kept longer than the data lives.
BCInvBag* BCVoUnit::GetInvBag3() { return m_unitPD ? &m_unitPD->m_bag2 : nullptr; }

int BCVoUnit::HasItemInBags(int itemId) {
  if (m_unitPD == nullptr) return 0;
  return m_unitPD->m_bag2.HasItem(itemId) || m_unitPD->m_mainBag.HasItem(itemId) ? 1 : 0;
}

int BCVoUnit::HasItemMatchingInBags(bool (*predicate)(int itemId)) {
  if (m_unitPD == nullptr) return 0;
  // The predicate goes to the bags untested; HasItemMatchingAnywhere has already refused a null
  // one.
  return m_unitPD->m_bag2.HasItemMatching(predicate) || m_unitPD->m_mainBag.HasItemMatching(predicate) ? 1 : 0;
}

void BCVoUnit::AddHpPotionUseCount(int delta) {
  // A negative delta lowers the counter, and no limit is applied at either end.
  if (m_unitPD) m_unitPD->m_iHpPotionUses += delta;
}

void BCVoUnit::AddMpPotionUseCount(int delta) {
  if (m_unitPD) m_unitPD->m_iMpPotionUses += delta;
}

void BCVoUnit::AddThirdPotionUseCount(int delta) {
  if (m_unitPD) m_unitPD->m_iThirdPotionUses += delta;
}

// Zero covers both no offer at all and an offer whose flag is clear.
int BCVoUnit::GetTradeOfferState() { return m_pTradeOffer ? m_pTradeOffer->m_byFlag : 0; }

int BCVoUnit::CheckChangoPageKey(BCVoUnit* unit, int page) {
  // The test concerns the unit passed in, not the one it is called on.
  if (unit == nullptr || unit->m_unitPD == nullptr) return 0;
  return ChangoPageUnlocked(page, &unit->m_unitPD->m_mainBag, &unit->m_unitPD->m_bag2);
}
