// Which zones refuse which items, and the small id maps of the item-use road.
#include "rules/item_zone_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "objects/vo_object_def.h"
#include "support/rule_random_script.h"

namespace {
// A definition with a chosen id and item class, so that the rule by class and the rule by id can
// be tested apart.
class ClassedDef : public BCVoObjectDef {
 public:
  ClassedDef(int id, int itemClass) : BCVoObjectDef(nullptr, id), m_iClass(itemClass) {}
  int GetItemClass() override { return m_iClass; }
  int m_iClass;
};

// Collects the refused zones from -2 to 60. Comparing whole sets catches a zone refused too many
// as well as one missing; zones beyond that range are not looked at.
std::set<int> RefusedZones(int itemId) {
  std::set<int> refused;
  for (int zone = -2; zone <= 60; ++zone)
    if (!CanUseItemInZone(zone, itemId)) refused.insert(zone);
  return refused;
}
}  // namespace

// The four lists share zones 37 and 38 and differ in what they add. Ids 49460 and 49463 are the
// two ends of one run, and their neighbours 49459 and 49464 appear below among the ids that pass
// everywhere.
TEST(ItemZoneRulesTest, EachListIsRefusedInExactlyItsZones) {
  const std::set<int> wide = {0, 26, 30, 31, 35, 37, 38};
  const std::set<int> field = {26, 28, 30, 31, 37, 38};
  const std::set<int> zone35 = {35, 37, 38};
  const std::set<int> zone37 = {37, 38};
  struct Case {
    int itemId;
    const std::set<int>* refused;
  } cases[] = {
      {49058, &wide},   {49150, &wide},   {49454, &wide},   {48333, &field},  {48386, &field},
      {49472, &field},  {49009, &zone35}, {49591, &zone35}, {49970, &zone35}, {49795, &zone35},
      {47709, &zone37}, {47786, &zone37}, {48088, &zone37}, {47787, &zone37}, {49017, &zone37},
      {48397, &zone37}, {49460, &zone37}, {49463, &zone37}, {49796, &zone37}, {48473, &zone37},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedZones(c.itemId), *c.refused) << c.itemId;
  // Ids in no list pass everywhere.
  for (int id : {0, 40000, 49459, 49464, 49783, -5}) EXPECT_TRUE(RefusedZones(id).empty()) << id;
}

// Tested through the allowed zones: 18, 24 to 26, 28 to 31 and everything from 33 to 60 must be
// refused, while the negative zones pass. 49782 has to agree with 49781 in each zone.
TEST(ItemZoneRulesTest, Item49781OnlyInItsZones) {
  std::set<int> allowed;
  for (int zone = -2; zone <= 60; ++zone) {
    EXPECT_EQ(CanUseItemInZone(zone, 49781), CanUseItemInZone(zone, 49782)) << zone;
    if (CanUseItemInZone(zone, 49781)) allowed.insert(zone);
  }
  std::set<int> expected = {-2, -1};
  for (int z = 0; z <= 16; ++z) expected.insert(z);
  for (int z : {17, 19, 20, 21, 22, 23, 27, 32}) expected.insert(z);
  EXPECT_EQ(allowed, expected);
}

TEST(ItemZoneRulesTest, DefinitionRuleRefusesConsumablesInZones37And38) {
  // The potion has class 39 and an ordinary id; the scroll has another class but the listed id
  // 48397. Each is therefore refused in zone 37 for its own reason, and the sword, with neither,
  // passes.
  ClassedDef potion(40001, 39), sword(40002, 1), scroll(48397, 2);
  EXPECT_FALSE(CanUseItemDefInZone(37, &potion));
  EXPECT_FALSE(CanUseItemDefInZone(38, &potion));
  EXPECT_TRUE(CanUseItemDefInZone(36, &potion));
  EXPECT_TRUE(CanUseItemDefInZone(37, &sword));
  EXPECT_FALSE(CanUseItemDefInZone(37, &scroll));  // by its id
  EXPECT_TRUE(CanUseItemDefInZone(1, &scroll));
  // A null definition is refused even in a zone that refuses neither item above.
  EXPECT_FALSE(CanUseItemDefInZone(1, nullptr));
}

TEST(ItemZoneRulesTest, SohwansuZonesAndZoneZeroCorners) {
  for (int zone = 0; zone <= 45; ++zone) {
    // The same zones as the field list above, except that 26 is not refused here.
    const bool refused = zone == 28 || zone == 30 || zone == 31 || zone == 37 || zone == 38;
    EXPECT_EQ(IsSohwansuPanelZone(zone), !refused) << zone;
  }
  // The tiles sit on both sides of the area edges. (56, 90) is inside and (57, 60) outside, while
  // (56, 44) is one short of the z of 45 that (0, 45) has. At z 256 the area reaches at least x
  // 59, and on the far side x 207 is in and 206 out.
  struct Tile {
    int x, z;
    bool corner;
  } tiles[] = {
      {0, 45, true},     {56, 90, true},  {57, 60, false},   {56, 44, false},  {59, 256, true},
      {60, 200, false},  {207, 0, true},  {255, 51, true},   {206, 10, false}, {256, 216, true},
      {208, 215, false}, {-1, 50, false}, {100, 100, false},
  };
  for (const Tile& t : tiles) EXPECT_EQ(IsZone0CornerTile(t.x, t.z), t.corner) << t.x << "," << t.z;
}

// Each pair is looked up from both ends, and an id without a partner gives 0. The bait map
// differs: 49339 leads to 49477, but 49477 leads nowhere.
TEST(ItemZoneRulesTest, PairMapsGoBothWays) {
  const int pairs[][2] = {{48375, 49460}, {48393, 49983}, {48394, 49547}, {48395, 49548},
                          {48396, 49549}, {49461, 49734}, {49462, 49720}, {49463, 49563}};
  for (const auto& p : pairs) {
    EXPECT_EQ(GetPairedUseItemId(p[0]), p[1]);
    EXPECT_EQ(GetPairedUseItemId(p[1]), p[0]);
  }
  EXPECT_EQ(GetPairedUseItemId(48332), 0);
  EXPECT_EQ(GetMoneyNotePairId(48473), 48477);
  EXPECT_EQ(GetMoneyNotePairId(49794), 49722);
  EXPECT_EQ(GetMoneyNotePairId(48474), 0);
  EXPECT_EQ(GetBaitPairItemId(49339), 49477);
  EXPECT_EQ(GetBaitPairItemId(49777), 49483);
  EXPECT_EQ(GetBaitPairItemId(49477), 0);  // one way only
  EXPECT_TRUE(IsZoneUpTo12(12));
  EXPECT_FALSE(IsZoneUpTo12(13));
}

// The flag id is 48441 plus the draw modulo 32. 32 wraps to 0 and gives 48441 again; 32767 is 1023
// x 32 + 31 and gives 48472, the last flag.
TEST(ItemZoneRulesTest, WorldCupFlagTakesTheDrawModulo32) {
  RuleRandomScript script({0, 31, 32, 32767});
  EXPECT_EQ(PickRandomWorldCupFlagId(), 48441);
  EXPECT_EQ(PickRandomWorldCupFlagId(), 48472);
  EXPECT_EQ(PickRandomWorldCupFlagId(), 48441);
  EXPECT_EQ(PickRandomWorldCupFlagId(), 48472);
  // Exactly one draw per pick; an extra draw would shift the scripted values for the picks after
  // it.
  EXPECT_EQ(script.Draws(), 4);
}
