// The owner walks of summoned creatures and mounts beyond the plain
// cases: a creature whose master is the mount it rides, and the master
// lookup.
#include <gtest/gtest.h>

#include "Share/owner_player_data_flag.h"
#include "Share/sohwansu_master_unit.h"
#include "Share/unit_fixture.h"
#include "rules/unit_pd.h"

namespace {
class ClassedUnit : public BCVoUnit {
 public:
  int GetClass() override { return m_iClass; }
  int m_iClass = 0;
};

class OwnerWalkTest : public UnitWorldTest {
 protected:
  ClassedUnit* Make(int cls, int flag = -1) {
    ClassedUnit* u = new ClassedUnit;
    u->m_iClass = cls;
    if (flag >= 0) {
      u->m_unitPD = new BSUnitPD;
      u->m_unitPD->m_byOwnerFlag = uint8_t(flag);
    }
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    return u;
  }
};

TEST_F(OwnerWalkTest, ACreatureWhoseMasterIsTheMountItRidesEndsAtZero) {
  // The creature's master is a mount whose rider is the creature: the walk
  // goes creature -> mount -> creature ... and must stop.
  ClassedUnit* creature = Make(5, 4);
  ClassedUnit* mount = Make(11, 6);
  creature->m_hSohwanMaster.Set(mount);
  mount->m_hMount.Set(creature);
  mount->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(creature), 0);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 0);
  // A ridden mount whose rider is itself.
  ClassedUnit* lone = Make(11, 2);
  lone->m_hMount.Set(lone);
  lone->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(lone), 0);
}

TEST_F(OwnerWalkTest, ALongButFiniteChainReachesThePlayer) {
  // A player riding nothing, a creature of his, a mount carrying that
  // creature: two steps to the player.
  ClassedUnit* player = Make(1, 9);
  ClassedUnit* creature = Make(5);
  creature->m_hSohwanMaster.Set(player);
  ClassedUnit* mount = Make(11);
  mount->m_hMount.Set(creature);
  mount->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 9);
}

TEST_F(OwnerWalkTest, MasterUnitOfACreature) {
  ClassedUnit* player = Make(1);
  ClassedUnit* creature = Make(5);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), nullptr);
  creature->m_hSohwanMaster.Set(player);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), player);
  EXPECT_EQ(GetSohwansuMasterUnit(nullptr), nullptr);
  // A master that left: the handle resolves to nothing.
  ClassedUnit* gone = Make(1);
  creature->m_hSohwanMaster.Set(gone);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), gone);
  g_bcInstMgr.Remove(gone->m_iRegIndex);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), nullptr);
}
}  // namespace
