// The server's drops of a unit's items: the death drop's chance by PK count,
// the worn item chosen by the draw (never the stance slot in stance) and the
// dropped item lying at the nearest navigation point with the unit's name.
#include <gtest/gtest.h>

#include "Share/unit/unit_drops.h"
#include "Share/unit_zone_fixture.h"
#include "support/object_def_writer.h"
#include "support/rule_random_script.h"

namespace {

using unit_fixture::Item;

constexpr int kPlayer = 10000;  // stance slot 3
constexpr int kBoots = 40040;   // slot 3
constexpr int kRing = 40041;    // slot 5

class UnitDropsTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    for (auto [id, slot] : {std::pair{kBoots, 3}, {kRing, 5}}) {
      EquipmentRecordSpec s = Item(slot, "NULL");
      s.inventory = 1;
      AddEquipment(id, s);
    }
    AddUnit(kPlayer, UnitRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    LoadZone({}, 0, 40);
    m_unit = MakeUnit(kPlayer);
    m_unit->InitPlayerBags();
    std::snprintf(m_unit->m_szNickName, sizeof m_unit->m_szNickName, "Hana");
    m_unit->SetPosF(300, 0, 500);
  }
  BCVoUnit* m_unit = nullptr;
};

}  // namespace

TEST(DeathDropThreshold, GrowsWithThePkCount) {
  const std::pair<int, int> cases[] = {{-5, 0},  {0, 0},   {1, 10},  {10, 10}, {11, 30},  {20, 30},
                                       {21, 50}, {30, 50}, {31, 70}, {40, 70}, {41, 100}, {30000, 100}};
  for (auto [pk, percent] : cases) EXPECT_EQ(DeathDropThreshold(pk), percent) << pk;
}

TEST_F(UnitDropsTest, TheDeathDropFollowsTheDrawAndSkipsTheStanceSlot) {
  ASSERT_EQ(m_unit->SetEquip(3, kBoots, -1, 0, 0, 0, nullptr, 0), 1);
  ASSERT_EQ(m_unit->SetEquip(5, kRing, -1, 0, 0, 0, nullptr, 0), 1);
  m_unit->m_bStance = 1;
  m_unit->SetPkCount(15);  // 30 percent
  {
    RuleRandomScript draws({30});  // 30 % 100 is not below 30
    EXPECT_EQ(m_unit->DropOnDeath(), nullptr);
    EXPECT_EQ(draws.Draws(), 1);
  }
  RuleRandomScript draws({29, 0});
  BCVoObject* dropped = m_unit->DropOnDeath();
  ASSERT_NE(dropped, nullptr);
  // Only the ring was a candidate: the boots make the stance.
  EXPECT_EQ(dropped->m_iDefId, kRing);
  EXPECT_EQ(m_unit->m_hEquip[5].Get(), nullptr);
  EXPECT_NE(m_unit->m_hEquip[3].Get(), nullptr);
  EXPECT_STREQ(dropped->GetLabelA(), "Hana");
  EXPECT_EQ(dropped->GetItemValueJ(), int(g_iClientTick) + 1800);
  EXPECT_EQ(dropped->IsPlaced(), 1);
  EXPECT_FLOAT_EQ(dropped->m_vPos.x, 300);
  EXPECT_FLOAT_EQ(dropped->m_vPos.z, 500);

  m_unit->SetPkCount(0);
  EXPECT_EQ(m_unit->DropOnDeath(), nullptr);
}
