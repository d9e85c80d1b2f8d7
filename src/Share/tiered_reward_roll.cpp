/*
 * Rolls one reward item id from a fixed table of tiers, weighted by the chances the source
 * reports. One draw picks the tier, a second settles material or jewel, and a third picks the id
 * within that group.
 */
#include "Share/tiered_reward_roll.h"

#include "Share/rule_random.h"

namespace {
struct RewardTier {
  int iMaterialMod;    // the draw that decides for the material ...
  int iMaterialAbove;  // ... must exceed this
  int aiMaterials[8];
  int iDalFirst;  // six jewels from here; 0: the three rarest
};

constexpr RewardTier kTiers[REWARD_TIER_COUNT] = {
    {100, 4, {49343, 49344, 49345, 49377, 49378, 49379, 49380, 49381}, 48004},
    {100, 2, {49346, 49347, 49348, 49382, 49383, 49384, 49385, 49386}, 48028},
    {100, 0, {49349, 49350, 49351, 49387, 49388, 49389, 49390, 49391}, 48034},
    {1000, 4, {49352, 49353, 49354, 49392, 49393, 49394, 49395, 49396}, 48040},
    {1000, 0, {49355, 49356, 49397, 49398, 49399, 49400, 49401, 49402}, 0},
};
constexpr int kRarestFirst = 49116;
}  // namespace

int RollTieredRewardItem(BCTieredRewardSource* source) {
  if (source == nullptr) return 0;
  const int r = RuleRandom() % 1000;
  int sum = 0;
  for (int k = 0; k < REWARD_TIER_COUNT; ++k) {
    const RewardTier& tier = kTiers[k];
    // With chances 10, 20 and 30 the sums run 10, 30, 60, so r = 25 stops at tier 1. A tier of
    // chance 0 leaves the sum unchanged and cannot be picked.
    sum += source->GetTierChance(k);
    if (sum <= r) continue;
    if (RuleRandom() % tier.iMaterialMod > tier.iMaterialAbove) return tier.aiMaterials[RuleRandom() % 8];
    if (tier.iDalFirst == 0) return kRarestFirst + RuleRandom() % 3;
    return tier.iDalFirst + RuleRandom() % 6;
  }
  // Reached when the five chances together do not exceed r, so a total under 1000 leaves room for
  // no reward.
  return 0;
}
