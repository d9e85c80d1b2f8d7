// The utility operations: the mode word, the other-players test of the
// frame render and the sky's unit positions.
#include <gtest/gtest.h>

#include "Share/unit_draw/unit_sky_position.h"
#include "Share/unit_fixture.h"
#include "core/state/client_options.h"

namespace {
// Registers one definition each of a player, a creature and a monster, which the tests then use by
// id to make units. The definitions have to be added before OpenDefs, which makes them available
// to MakeUnit.
class UnitUtilTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player, creature, monster;
    creature.kind = 5;
    monster.kind = 1;
    AddUnit(10000, player);
    AddUnit(14100, creature);
    AddUnit(16001, monster);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void TearDown() override {
    // The option is a global and would otherwise stay on for the tests that run later.
    g_clientOptions.m_iHideOtherPlayers = 0;
    UnitWorldTest::TearDown();
  }
};
}  // namespace

TEST_F(UnitUtilTest, ModeWordKeepsTheTickOfItsChange) {
  BCVoUnit* u = MakeUnit(16001);
  g_iClientTick = 321;
  u->SetUnitMode(5);
  EXPECT_EQ(u->m_iUnitMode, 5);
  EXPECT_EQ(u->m_dwUnitModeTick, 321u);
}

TEST_F(UnitUtilTest, OtherPlayersUnits) {
  // The same definition serves the player's own unit and a stranger's, so the answer has to come
  // from g_bcMyUnit and the links between units, not from the definition.
  BCVoUnit* mine = MakeUnit(10000);
  BCVoUnit* player = MakeUnit(10000);
  BCVoUnit* myCreature = MakeUnit(14100);
  BCVoUnit* creature = MakeUnit(14100);
  BCVoUnit* monster = MakeUnit(16001);
  BCVoUnit* mount = MakeUnit(16001);
  mine->m_hSohwanSlave[1].Set(myCreature);
  mount->SetRiding(1);
  mount->SetMount(player);
  g_bcMyUnit.Set(mine);
  // The option is tested first: while it is off, even a stranger's unit answers 0.
  EXPECT_EQ(player->IsOtherPlayersUnit(), 0) << "the option is off";
  g_clientOptions.m_iHideOtherPlayers = 1;
  struct Case {
    BCVoUnit* unit;
    // A monster with no rider is nobody's and stays 0. The mount has the same definition but
    // answers as its rider does, so here it is 1.
    int want;
  } cases[] = {{mine, 0}, {player, 1}, {myCreature, 0}, {creature, 1}, {monster, 0}, {mount, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.unit->IsOtherPlayersUnit(), c.want) << c.unit->m_iRegIndex;
  mount->SetMount(mine);
  EXPECT_EQ(mount->IsOtherPlayersUnit(), 0) << "carrying the player";
  // In zone 26 the answer is 0 even with the option on. The zone is set back before the next
  // check.
  g_iCurrentZone = 26;
  EXPECT_EQ(player->IsOtherPlayersUnit(), 0);
  g_iCurrentZone = 1;
  // With no player unit there is no owner to compare with, so a creature counts as another
  // player's.
  g_bcMyUnit.Set(nullptr);
  EXPECT_EQ(creature->IsOtherPlayersUnit(), 1) << "no player unit";
}

TEST_F(UnitUtilTest, TheSkyStandsWhereThePlayerIsDrawn) {
  Vec3 p;
  EXPECT_EQ(GetSkyPlayerPosition(&p), 0);
  BCVoUnit* mine = MakeUnit(10000, 100, 200);
  // The height comes from this field, so it gets a value of its own, unlike x and z.
  mine->m_fGroundY = 33;
  g_bcMyUnit.Set(mine);
  ASSERT_EQ(GetSkyPlayerPosition(&p), 1);
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 33.0f);
  EXPECT_FLOAT_EQ(p.z, 200.0f);
  BCVoUnit* ridden = MakeUnit(16001, 500, 600);
  ridden->m_fGroundY = 7;
  // While riding, the player is drawn at the mount: the answer changes from 100, 33 to 500, 7.
  mine->SetRiding(1);
  mine->SetMount(ridden);
  ASSERT_EQ(GetSkyPlayerPosition(&p), 1);
  EXPECT_FLOAT_EQ(p.x, 500.0f);
  EXPECT_FLOAT_EQ(p.y, 7.0f);
  // The focus follows the selection, not the player, so it fails until a unit is selected.
  EXPECT_EQ(GetSkyFocusPosition(&p), 0) << "nothing selected";
  g_bcControlUnitSel.Select(mine);
  EXPECT_EQ(GetSkyFocusPosition(&p), 1);
}

TEST(UnitWords, StatusWordsHideFlagsAndFishing) {
  BCVoUnit u;
  u.m_dwStatus1 = 0x1;
  u.m_dwStatus2 = 0x2;
  u.m_dwStatus3 = 0x4;
  u.m_dwStatus4 = 0x8;
  // The effects' status words A, B and C are words 1, 2 and 4.
  EXPECT_EQ(u.GetStatusWord(0), 0x1u);
  // Index 2 skips word 3 and gives word 4, so 0x8 is expected, not 0x4. Index 3 has no word and
  // gives 0.
  EXPECT_EQ(u.GetStatusWord(1), 0x2u);
  EXPECT_EQ(u.GetStatusWord(2), 0x8u);
  EXPECT_EQ(u.GetStatusWord(3), 0u);
  EXPECT_EQ(u.GetHideFlag(0), 0);
  u.m_byInvisible = 7;
  // The stored 7 is answered as 1, so callers get a plain yes or no.
  EXPECT_EQ(u.GetHideFlag(0), 1);
  u.m_bHiddenInZone30 = 1;
  EXPECT_EQ(u.GetHideFlag(1), 1);
  EXPECT_EQ(u.GetHideFlag(2), 0);
  // Fishing: command 3011 in the fishing action 25.
  EXPECT_EQ(IsFishing(&u), 0);
  // The command alone isn't enough; the action must match as well.
  u.m_cmd.m_iCmdCode = 3011;
  EXPECT_EQ(IsFishing(&u), 0) << "not yet in the fishing action";
  u.m_byAction = 25;
  EXPECT_EQ(IsFishing(&u), 1);
  EXPECT_EQ(IsFishing(nullptr), 0);
}

TEST_F(UnitUtilTest, ACreatureItemTakesItsCreaturesNewDefinition) {
  BCVoUnit* master = MakeUnit(10000);
  BCVoUnit* creature = MakeUnit(14100);
  BCEquipment* other = Wear(master, 2, 40001);
  BCEquipment* carrier = Wear(master, 6, 40002);
  // This link, not the equipment slot, decides which item takes the new definition.
  carrier->m_creature.Set(creature);
  EXPECT_EQ(master->UpdateCreatureItemDef(creature), 14100);
  EXPECT_EQ(carrier->m_iCreatureDefId, 14100);
  EXPECT_EQ(other->m_iCreatureDefId, 0);
  EXPECT_EQ(master->m_bCreatureItemsChanged, 1);
  // Reset by hand, so the next call shows that finding no item leaves the marker alone.
  master->m_bCreatureItemsChanged = 0;
  EXPECT_EQ(master->UpdateCreatureItemDef(MakeUnit(16001)), 0) << "no item carries it";
  EXPECT_EQ(master->m_bCreatureItemsChanged, 0);
}

TEST_F(UnitUtilTest, TheDefinitionConstructorMakesAFreshUnit) {
  BCVoUnit unit(UnitDef(10000));
  EXPECT_EQ(unit.m_dwInitMarker, UNIT_LIVE_MARKER);
  EXPECT_EQ(unit.GetUnitDef(), UnitDef(10000));
  EXPECT_NE(unit.m_unitPD, nullptr);
  // Invalidate lets go of the record and changes the marker from live to released, so later code
  // can tell the two states apart.
  EXPECT_EQ(unit.Invalidate(), 1);
  EXPECT_EQ(unit.m_unitPD, nullptr);
  EXPECT_EQ(unit.m_dwInitMarker, UNIT_RELEASED_MARKER);
}
