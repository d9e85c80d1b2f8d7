// The carried-effect row of the status box over real bags: the items that
// work while merely carried, found by the bags' scan, each at its place of
// the row in the order of their effects (whatever their cells), the main
// bag's before the second bag's, and the bonus icon after them while the
// server grants a bonus.
#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "engine/device/screen_size.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "uimgr/hud/hud_status_icons.h"
#include "uimgr/screen_layout.h"

namespace {

class HudCarriedRowTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    const int dated = 32;
    AddItemDef(47729, {1, 1, 0, dated, 5});  // the first pair's family
    AddItemDef(47773, {1, 1, 0, dated, 4});  // pair 6
    AddItemDef(49552, {});                   // pair 18, listed
    AddItemDef(40100, {});                   // works only when used
    ASSERT_EQ(OpenDefs(), 1);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    InitVideoModeDependentVariable();
    m_unit.InitFromDef(nullptr);
    m_unit.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_unit.m_unitPD->m_mainBag.Init(8, 18), 1);
    ASSERT_EQ(m_unit.m_unitPD->m_bag2.Init(8, 3), 1);
  }
  void TearDown() override {
    g_iHudBonusPercent = 0;
    BagWorldTest::TearDown();
  }
  static void Put(BCInvBag& bag, int id, int cell, int time) {
    bag.SetCellRecord(id, cell, uint16_t(cell), 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
    bag.m_piTimeValue[cell] = time;
  }

  BCVoUnit m_unit;
};

TEST_F(HudCarriedRowTest, CarriedItemsTakeTheRowsPlacesInEffectOrderWithTheBonusLast) {
  Put(m_unit.m_unitPD->m_mainBag, 40100, 0, 1);
  Put(m_unit.m_unitPD->m_mainBag, 47773, 9, 4);
  Put(m_unit.m_unitPD->m_mainBag, 47729, 30, 2);
  Put(m_unit.m_unitPD->m_bag2, 49552, 7, 9);
  g_iHudBonusPercent = 10;

  CarriedEffectPlace places[CARRIED_ROW_PLACES];
  ASSERT_EQ(CollectCarriedEffects(&m_unit, places), 4);
  const struct { int id, time, second; } want[] = {{47729, 2, 0}, {47773, 4, 0}, {49552, 9, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(places[i].pDef, nullptr);
    EXPECT_EQ(places[i].pDef->m_iDefId, want[i].id);
    EXPECT_EQ(places[i].iTime, want[i].time);
    EXPECT_EQ(places[i].bSecondBag, want[i].second);
    EXPECT_EQ(places[i].iX, g_ptStatusIcons[i].x);
    EXPECT_EQ(places[i].iY, g_ptStatusIcons[i].y);
  }
  EXPECT_NE(places[0].iX, places[1].iX) << "the places are the row's own";
  EXPECT_EQ(places[3].pDef, nullptr) << "the bonus icon";
  EXPECT_EQ(places[3].iX, g_ptStatusIcons[3].x);

  // No bonus: the items alone; no persistent record: nothing.
  g_iHudBonusPercent = 0;
  EXPECT_EQ(CollectCarriedEffects(&m_unit, places), 3);
  BCVoUnit bare;
  bare.InitFromDef(nullptr);
  EXPECT_EQ(CollectCarriedEffects(&bare, places), 0);
}

}  // namespace
