// A reward roll over five tiers of material items and Dal jewels, kept
// with the Jup tables whose materials it gives. The source answers its
// tiers' chances; nothing in the client rolls it.
#pragma once

inline constexpr int REWARD_TIER_COUNT = 5;

// What a tiered roll reads of its source.
class BCTieredRewardSource {
 public:
  virtual ~BCTieredRewardSource() = default;
  // The chance of tier 0 .. 4, in thousandths.
  virtual int GetTierChance(int tier) = 0;
};

// r = a draw mod 1000 picks the first tier whose running sum of chances
// exceeds r (none: 0). Then a draw decides between one of the tier's eight
// materials (draw mod 8) and its Dal jewel (draw mod 6; tier 4: one of
// 49116-49118 by a draw mod 3): tier 0 takes the material on a draw mod
// 100 above 4, tier 1 above 2, tier 2 above 0, tier 3 on a draw mod 1000
// above 4, tier 4 above 0. 0 for a null source.
int RollTieredRewardItem(BCTieredRewardSource* source);
