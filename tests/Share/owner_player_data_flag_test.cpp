#include "Share/owner_player_data_flag.h"

#include <gtest/gtest.h>

#include "Share/sohwansu_master_unit.h"
#include "Share/unit_fixture.h"
#include "rules/tables/unit_pd.h"

namespace {
// A unit whose class the test chooses and that may carry persistent data.
class OwnedUnit : public BCVoUnit {
 public:
  int GetClass() override { return m_iClass; }
  int m_iClass = 0;
};

class OwnerFlagTest : public UnitWorldTest {
 protected:
  OwnedUnit* Make(int cls, int flag = -1) {
    OwnedUnit* u = new OwnedUnit;
    u->m_iClass = cls;
    if (flag >= 0) {
      u->m_unitPD = new BSUnitPD;
      u->m_unitPD->m_byOwnerFlag = uint8_t(flag);
    }
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    return u;
  }
};
}  // namespace

TEST_F(OwnerFlagTest, PlayerCreatureAndMountReadTheOwningPlayer) {
  OwnedUnit* player = Make(1, 7);
  OwnedUnit* creature = Make(5, 3);  // its own data is not the owner's
  creature->m_hSohwanMaster.Set(player);
  OwnedUnit* mount = Make(11);
  mount->m_hMount.Set(player);
  mount->SetRiding(1);

  EXPECT_EQ(GetOwnerPlayerDataFlag(player), 7);
  EXPECT_EQ(GetOwnerPlayerDataFlag(creature), 7);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 7);
  // A mount without its riding flag is its own owner (no data: 0).
  mount->SetRiding(0);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 0);
}

TEST_F(OwnerFlagTest, BrokenOrLoopingLinksGiveZero) {
  EXPECT_EQ(GetOwnerPlayerDataFlag(nullptr), 0);
  OwnedUnit* orphan = Make(5, 9);  // master left: the handle resolves to nothing
  EXPECT_EQ(GetOwnerPlayerDataFlag(orphan), 0);
  OwnedUnit* a = Make(5, 1);
  OwnedUnit* b = Make(5, 2);
  a->m_hSohwanMaster.Set(b);
  b->m_hSohwanMaster.Set(a);
  EXPECT_EQ(GetOwnerPlayerDataFlag(a), 0);
}

TEST_F(OwnerFlagTest, ACreatureWhoseMasterIsTheMountItRidesEndsAtZero) {
  // The creature's master is a mount whose rider is the creature: the walk
  // goes creature -> mount -> creature ... and must stop.
  OwnedUnit* creature = Make(5, 4);
  OwnedUnit* mount = Make(11, 6);
  creature->m_hSohwanMaster.Set(mount);
  mount->m_hMount.Set(creature);
  mount->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(creature), 0);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 0);
  // A ridden mount whose rider is itself.
  OwnedUnit* lone = Make(11, 2);
  lone->m_hMount.Set(lone);
  lone->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(lone), 0);
}

TEST_F(OwnerFlagTest, ALongButFiniteChainReachesThePlayer) {
  // A player riding nothing, a creature of his, a mount carrying that
  // creature: two steps to the player.
  OwnedUnit* player = Make(1, 9);
  OwnedUnit* creature = Make(5);
  creature->m_hSohwanMaster.Set(player);
  OwnedUnit* mount = Make(11);
  mount->m_hMount.Set(creature);
  mount->SetRiding(1);
  EXPECT_EQ(GetOwnerPlayerDataFlag(mount), 9);
}

TEST_F(OwnerFlagTest, MasterUnitOfACreature) {
  OwnedUnit* player = Make(1);
  OwnedUnit* creature = Make(5);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), nullptr);
  creature->m_hSohwanMaster.Set(player);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), player);
  EXPECT_EQ(GetSohwansuMasterUnit(nullptr), nullptr);
  // A master that left: the handle resolves to nothing.
  OwnedUnit* gone = Make(1);
  creature->m_hSohwanMaster.Set(gone);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), gone);
  g_bcInstMgr.Remove(gone->m_iRegIndex);
  EXPECT_EQ(GetSohwansuMasterUnit(creature), nullptr);
}
