// The registry's whole-table passes: the out-of-range drop, the unit and
// object picks on a given ray, and the pick-up target.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/inst_mgr.h"
#include "registry_fixture.h"
#include "support/saved_values.h"
#include "world/view_frustums.h"

namespace {
using PassesTest = RegistryTest;

// A ray straight down onto (x, z).
struct DownRay {
  Vec3 origin, dir;
};
DownRay Down(float x, float z) { return DownRay{Vec3{x, 1000, z}, Vec3{0, -1, 0}}; }

BCVoUnit* Pick(float x, float z, BCVoUnit* s1 = nullptr, BCVoUnit* s2 = nullptr, BCVoUnit* s3 = nullptr,
               int guild = 0) {
  const DownRay r = Down(x, z);
  return g_bcInstMgr.PickUnit(r.origin, r.dir, s1, s2, s3, guild);
}
}  // namespace

TEST_F(PassesTest, DropOutOfRangeWithoutAPlayerDoesNothing) {
  BCVoUnit* far = AddUnit(10001, 100000, 100000);
  EXPECT_EQ(g_bcInstMgr.DropOutOfRange(), 0);
  EXPECT_EQ(far->m_byState, VO_STATE_ACTIVE);
}

TEST_F(PassesTest, DropOutOfRangeKeepsTwoCellsOf480AroundEachDestination) {
  BCVoUnit* mine = AddUnit(10001, 0, 0);
  mine->m_updCur.m_vServerPos = Vec3{1000, 0, 1000};  // cell (2, 2); the position does not count
  g_bcMyUnit.Set(mine);
  BCVoUnit* creature = AddUnit(12001);
  creature->m_updCur.m_vServerPos = Vec3{10000, 0, 0};  // cell (20, 0)
  mine->m_hSohwanSlave[1].Set(creature);
  mine->m_iSohwanSlaveCount = 1;
  struct Case {
    float x, z;
    bool kept;
  } cases[] = {
      {1919, 1000, true},   // cell 3
      {2399, 2399, true},   // cell (4, 4): two cells away, inclusive
      {2400, 1000, false},  // cell 5
      {0, 0, true},         // cell (0, 0)
      {1000, -479, true},   // truncated towards zero: cell 0
      {9100, 470, true},    // cell (18, 0): near the creature
      {8600, 0, false},     // cell 17
      {0, 10000, false},
  };
  std::vector<BCVoUnit*> units;
  std::vector<BCEquipment*> items;
  for (const Case& c : cases) {
    BCVoUnit* u = AddUnit(10002);
    u->SetPosF(1000, 0, 1000);  // units are judged by their destination
    u->m_updCur.m_vServerPos = Vec3{c.x, 0, c.z};
    units.push_back(u);
    items.push_back(AddItem(40001, c.x, c.z));  // items by their position
  }
  EXPECT_EQ(g_bcInstMgr.DropOutOfRange(), 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const uint8_t expected = cases[i].kept ? VO_STATE_ACTIVE : VO_STATE_GONE;
    EXPECT_EQ(units[i]->m_byState, expected) << "unit " << i;
    EXPECT_EQ(items[i]->m_byState, expected) << "item " << i;
  }
  EXPECT_EQ(mine->m_byState, VO_STATE_ACTIVE);
}

TEST_F(PassesTest, DropOutOfRangeSparesSiegeAndFixedUnitsAndLooseItems) {
  BCVoUnit* mine = AddUnit(10001);
  g_bcMyUnit.Set(mine);
  std::vector<BCVoUnit*> spared;
  for (int defId : {19020, 19021, 19025, 19026, 19027, 19032, 19089, 19092})
    spared.push_back(AddUnit(defId, 50000, 50000));
  BCVoUnit* dropped = AddUnit(19093, 50000, 50000);
  BCEquipment* carried = AddItem(40001, 50000, 50000);
  carried->m_bPlaced = 0;  // in a bag, not on the ground
  g_bcInstMgr.DropOutOfRange();
  for (BCVoUnit* u : spared) EXPECT_EQ(u->m_byState, VO_STATE_ACTIVE) << u->m_iDefId;
  EXPECT_EQ(dropped->m_byState, VO_STATE_GONE);
  EXPECT_EQ(carried->m_byState, VO_STATE_ACTIVE);
  // Dropped ones leave the registry on the update list.
  const int index = dropped->m_iRegIndex;
  RunTicks(1800);
  EXPECT_EQ(g_bcInstMgr.Get(index), nullptr);
}

TEST_F(PassesTest, PickUnitTakesTheFirstHitInSlotOrder) {
  BCVoUnit* a = AddUnit(10001, 0, 0);
  BCVoUnit* b = AddUnit(10001, 5, 0);  // boxes overlap at x in [-5, 10]
  EXPECT_EQ(Pick(0, 0), a);
  EXPECT_EQ(Pick(15, 0), b);
  EXPECT_EQ(Pick(100, 100), nullptr);
  a->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(Pick(0, 0), b);
  b->m_byState = VO_STATE_GONE;
  EXPECT_EQ(Pick(0, 0), nullptr);
}

TEST_F(PassesTest, PickUnitSkipsDefinition19032AndTheGivenUnits) {
  BCVoUnit* fixed = AddUnit(19032, 0, 0);
  BCVoUnit* s1 = AddUnit(10001, 0, 0);
  BCVoUnit* s2 = AddUnit(10001, 100, 0);
  BCVoUnit* s3 = AddUnit(10001, 200, 0);
  BCVoUnit* other = AddUnit(10001, 200, 0);
  (void)fixed;
  EXPECT_EQ(Pick(200, 0, s1, s2, s3), other);
  // With nothing else under the ray, the first skipped unit stays picked
  // whichever skipped unit the ray is on.
  EXPECT_EQ(Pick(0, 0, s1, s2, s3), s1);
  EXPECT_EQ(Pick(100, 0, s1, s2, s3), s1);
  other->m_byState = VO_STATE_GONE;
  EXPECT_EQ(Pick(200, 0, s1, s2, s3), s1);
  EXPECT_EQ(Pick(0, 0, nullptr, s1, nullptr), nullptr);
  EXPECT_EQ(Pick(500, 0, s1, s2, s3), nullptr);
}

TEST_F(PassesTest, PickUnitNeedsTheModelBoxInsideTheView) {
  BCVoUnit* near = AddUnit(10001, 0, 0);
  // Its picking box and its model box (100 units at the draw scale around
  // its position) lie far to the side, beyond x = 500.
  TestUnit* behind = AddUnit(10001, 1000, 0);
  behind->m_vBoxMin.x = 0;
  behind->m_vBoxMax.x = 10;
  g_frustumView[2] = Plane{1, 0, 0, -500};  // outside where x > 500
  EXPECT_EQ(Pick(0, 0), near);
  near->m_byState = VO_STATE_GONE;
  EXPECT_EQ(Pick(1005, 0), nullptr);
  g_frustumView[2] = Plane{};
  EXPECT_EQ(Pick(1005, 0), behind);
}

TEST_F(PassesTest, PickUnitGuildFilterPassesOverOtherGuilds16228) {
  BCVoUnit* mine = AddUnit(10001, 900, 900);
  std::strcpy(mine->m_szGuildName, "Wolves");
  g_bcMyUnit.Set(mine);
  BCVoUnit* rival = AddUnit(16228, 0, 0);
  std::strcpy(rival->m_szGuildName, "Bears");
  BCVoUnit* behind = AddUnit(10001, 0, 0);
  g_clientOptions.m_iHideOtherGuild16228 = 1;
  EXPECT_EQ(Pick(0, 0, nullptr, nullptr, nullptr, 1), behind);
  EXPECT_EQ(Pick(0, 0, nullptr, nullptr, nullptr, 0), rival);  // no filter asked
  std::strcpy(rival->m_szGuildName, "wolves");                 // the same guild, any case
  EXPECT_EQ(Pick(0, 0, nullptr, nullptr, nullptr, 1), rival);
  rival->m_szGuildName[0] = 0;  // no guild at all
  EXPECT_EQ(Pick(0, 0, nullptr, nullptr, nullptr, 1), rival);
  std::strcpy(rival->m_szGuildName, "Bears");
  g_clientOptions.m_iHideOtherGuild16228 = 0;  // the option is off
  EXPECT_EQ(Pick(0, 0, nullptr, nullptr, nullptr, 1), rival);
}

TEST_F(PassesTest, PickObjectTakesTheFirstGroundItemUnderTheRay) {
  ASSERT_EQ(g_fUnitDrawScale, 0.5f);  // item boxes: 2.5 each side, 5 high
  BCEquipment* bagged = AddItem(40001, 0, 0);
  bagged->m_bPlaced = 0;
  BCEquipment* gone = AddItem(40002, 0, 0);
  gone->m_byState = VO_STATE_GONE;
  BCEquipment* item = AddItem(40003, 1, 0);
  const DownRay r = Down(0, 0);
  EXPECT_EQ(g_bcInstMgr.PickObject(r.origin, r.dir), item);
  const DownRay miss = Down(4, 0);  // the box ends at 1 + 2.5
  EXPECT_EQ(g_bcInstMgr.PickObject(miss.origin, miss.dir), nullptr);
}

TEST_F(PassesTest, PickupTargetPrefersTheNearestTierAndTheLastInSlotOrder) {
  BCVoUnit* mine = AddUnit(10001, 0, 0);
  mine->m_iServerId = 777;
  g_bcMyUnit.Set(mine);
  BCEquipment* at100 = AddItem(40001, 100, 0);
  AddItem(40002, 130, 0);  // 130 * 130 = 16900 > 16384: out of reach
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), at100);
  BCEquipment* money = AddItem(48000, 0, 120);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), money);
  money->SetItemValueL(555);  // somebody else's
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), at100);
  money->SetItemValueL(777);  // the player's own
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), money);
}

TEST_F(PassesTest, PickupTargetTiers) {
  BCVoUnit* mine = AddUnit(10001, 0, 0);
  g_bcMyUnit.Set(mine);
  BCEquipment* plain1 = AddItem(40001, 10, 0);
  BCEquipment* plain2 = AddItem(40002, 20, 0);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), plain2);  // the last one
  // An item of class 10 (the class comes from the definition).
  struct Class10Item : BCEquipment {
    int GetItemClass() override { return 10; }
  };
  BCEquipment* class10 = new Class10Item;
  class10->m_iDefId = 40003;
  class10->SetPosF(30, 0, 0);
  class10->m_bPlaced = 1;
  ASSERT_NE(g_bcInstMgr.Add(class10), 0);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), class10);
  BCEquipment* marked = AddItem(40004, 40, 0);
  marked->m_byItemByte = 1;
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), marked);
  BCEquipment* dal = AddItem(48030, 50, 0);
  BCEquipment* rainbow = AddItem(49103, 60, 0);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), rainbow);
  rainbow->m_bPlaced = 0;
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), dal);
  BCEquipment* money = AddItem(48000, 70, 0);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), money);
  money->m_byState = VO_STATE_GONE;
  dal->m_byState = VO_STATE_GONE;
  marked->m_byState = VO_STATE_GONE;
  class10->m_byState = VO_STATE_GONE;
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), plain2);
  (void)plain1;
  // Distances use truncated squares: 128.0 is just in reach.
  BCEquipment* edge = AddItem(40005, 128, 0);
  EXPECT_EQ(g_bcInstMgr.FindPickupTarget(mine), edge);
}

TEST_F(PassesTest, CursorPicksAnswerNullWithoutARay) {
  // No device: there is no view to build the cursor ray from, and no screen
  // yet (the size an earlier test left is put back afterwards). A unit and
  // an item sit at the origin, where an empty ray would start.
  SavedValues saved;
  saved.KeepAll(g_iScreenWidth, g_iScreenHeight);
  g_iScreenWidth = 0;
  g_iScreenHeight = 0;
  ASSERT_EQ(g_pD3DDevice, nullptr);
  AddUnit(10001, 0, 0);
  AddItem(40001, 0, 0);
  EXPECT_EQ(g_bcInstMgr.PickUnit(nullptr, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(g_bcInstMgr.PickObject(), nullptr);
}
