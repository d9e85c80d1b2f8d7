/*
 * Prices a warp and picks a dialog text from plain numbers, without any state. The fee and the
 * point cost of a zone come from one lookup, so the two amounts cannot drift apart.
 */
#include "rules/warp_fees.h"

#include "rules/tables/attack_id_groups.h"
#include "windows/quest/shared_small_functions.h"
#include "world/zone_groups.h"

namespace {
struct ZoneFee {
  int64_t fee;
  int pointCost;
};

// The zone groups in the order the rule tests them.
ZoneFee FeeOfZone(int zone) {
  // The first match wins, so negative zones are free too. Zone 6 gives fee 50,000 and cost 300; a
  // zone in no group falls through to 5,000 and 10,000.
  if (zone <= 4) return {0, 0};
  if (zone == 5 || zone == 9) return {30000, 200};
  if (zone == 6 || zone == 10) return {50000, 300};
  if (zone == 7 || zone == 11) return {200000, 400};
  if (zone == 8 || zone == 12) return {500000, 500};
  if (IsSnowMap1Zone(zone)) return {1000000, 700};
  if (IsSnowMap2Zone(zone)) return {2000000, 1000};
  if (IsSandMap1Zone(zone)) return {4000000, 1500};
  if (IsSandMap2Zone(zone)) return {6000000, 2000};
  if (IsChaosValleyZone(zone)) return {15000000, 3000};
  if (IsChungaeStairZone(zone)) return {30000000, 5000};
  if (IsCharonLandZone(zone)) return {45000000, 10000};
  if (IsCharonLand2OrGridZone(zone)) return {150000000, 10000};
  return {5000, 10000};
}
}  // namespace

// The cast comes first, so the product is formed in 64 bits: level 400 costs 4,000,000, level 399
// nothing.
int64_t GetWarpFeeByLevel(int /*zone*/, int level) { return level >= 400 ? int64_t(level) * 10000 : 0; }

int64_t GetWarpFeeByZone(int zone) { return FeeOfZone(zone).fee; }

int64_t GetWarpFeeByZoneN3(int zone, int /*level*/) { return FeeOfZone(zone).fee; }

int GetWarpPointCost(int zone) { return FeeOfZone(zone).pointCost; }

int GetZoneNpcTextId(int zone) {
  switch (zone) {
    case 24:
    case 25: return 794;
    case 28:
    case 31: return 1362;
    case 30:
    case 37:
    case 38: return 1440;
    default: return 533;
  }
}
