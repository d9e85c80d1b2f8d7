// The unit's members over what a player carries: the two bags, the bag
// queries (second bag first), the potion counters, the trade offer's state
// and the page keys.
#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

namespace {

bool IsKeyItem(int id) { return id == 49874; }

TEST(UnitBagMembers, AnswerZeroWithoutPersistentData) {
  BCVoUnit unit;
  delete unit.m_unitPD;
  unit.m_unitPD = nullptr;
  EXPECT_EQ(unit.GetInvBag(), nullptr);
  EXPECT_EQ(unit.GetInvBag3(), nullptr);
  EXPECT_EQ(unit.HasItemInBags(1), 0);
  EXPECT_EQ(unit.HasItemMatchingInBags(IsKeyItem), 0);
  unit.AddHpPotionUseCount(3);  // nothing to count into
  EXPECT_EQ(unit.GetTradeOfferState(), 0);
  EXPECT_EQ(BCVoUnit::CheckChangoPageKey(&unit, 0), 0);
  EXPECT_EQ(BCVoUnit::CheckChangoPageKey(nullptr, 0), 0);
}

TEST(UnitBagMembers, ReadTheUnitsBagsAndCounters) {
  BCVoUnit unit;
  delete unit.m_unitPD;
  unit.m_unitPD = new BSUnitPD;
  BSUnitPD& pd = *unit.m_unitPD;
  pd.m_mainBag.Init(8, 18);
  pd.m_bag2.Init(8, 3);
  EXPECT_EQ(unit.GetInvBag(), &pd.m_mainBag);
  EXPECT_EQ(unit.GetInvBag3(), &pd.m_bag2);
  EXPECT_EQ(BCVoUnit::CheckChangoPageKey(&unit, 8), 0);
  pd.m_bag2.m_pItemCells[4].defId = 49874;
  EXPECT_EQ(unit.HasItemInBags(49874), 1);
  EXPECT_EQ(unit.HasItemMatchingInBags(IsKeyItem), 1);
  EXPECT_EQ(BCVoUnit::CheckChangoPageKey(&unit, 8), 1);
  EXPECT_EQ(BCVoUnit::CheckChangoPageKey(&unit, 9), 0);
  pd.m_bag2.m_pItemCells[4].defId = 0;
  pd.m_mainBag.m_wHandDefId = 49874;  // the hand counts too
  EXPECT_EQ(unit.HasItemInBags(49874), 1);
  unit.AddHpPotionUseCount(3);
  unit.AddHpPotionUseCount(-1);
  unit.AddMpPotionUseCount(5);
  unit.AddThirdPotionUseCount(7);
  EXPECT_EQ(pd.m_iHpPotionUses, 2);
  EXPECT_EQ(pd.m_iMpPotionUses, 5);
  EXPECT_EQ(pd.m_iThirdPotionUses, 7);
  delete unit.m_pTradeOffer;
  unit.m_pTradeOffer = new BSP2PTradeOffer;
  unit.m_pTradeOffer->m_byFlag = 1;
  EXPECT_EQ(unit.GetTradeOfferState(), 1);
}

}  // namespace
