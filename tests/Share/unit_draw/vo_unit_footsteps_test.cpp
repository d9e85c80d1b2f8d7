// Footsteps: the dust and the sound of a landing foot, twice a movement
// step with independent offsets drawn from the rules' scripted draws, none
// outside the running action, and the player's mount by carrier kind.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit_nav_fixture.h"
#include "support/object_def_writer.h"
#include "support/rule_random_script.h"

namespace {
constexpr int kEffects[] = {80182, 80183, 80184, 80185, 80186, 80187, 80188, 82502, 82503, 82504, 82505, 83048, 83506};

class UnitFootstepsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    for (int id : kEffects) File(DEF_FILE_SFX).Add(uint32_t(id), SfxRecordBytes(SfxRecordSpec{}));
    UnitRecordSpec walker;
    walker.kind = 1;
    walker.speed = 1000;
    AddUnit(10000, walker);
    AddUnit(16001, walker);
    UnitRecordSpec class9 = walker;
    class9.kind = 9;
    AddUnit(12100, class9);  // a horse carrier of class 9
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(4, 4, 100, nullptr, [](float, float) { return 40.0f; }));
    m_pMe = MakeUnit(10000);
    Place(m_pMe, 150, 150);
    g_bcMyUnit.SetUnit(m_pMe);
  }
  // The effects of a definition in the registry.
  static std::vector<BCVoObject*> Effects(int defId) {
    std::vector<BCVoObject*> found;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i); o && o->m_iDefId == defId) found.push_back(o);
    return found;
  }
  static int EffectCount() {
    int n = 0;
    for (int id : kEffects) n += int(Effects(id).size());
    return n;
  }
  BCVoUnit* m_pMe = nullptr;
};
}  // namespace

TEST_F(UnitFootstepsTest, AMovementStepLandsTwoEffectsAndTwoSounds) {
  // r = draw mod 7 - 3, draw mod 5 - 2, draw mod 7 - 3, in this order.
  RuleRandomScript script({10, 20, 30, 40, 50, 60});
  m_pMe->SetAction(0, 1, 0, 1, -1, 0);
  ASSERT_EQ(m_pMe->m_byFrame, 0);
  m_pMe->DoMoveNavMesh(nullptr, 350, 0, 150, TriangleAt(350, 150));
  const std::vector<BCVoObject*> dust = Effects(80182);
  ASSERT_EQ(dust.size(), 2u);
  EXPECT_EQ(script.Draws(), 6);
  EXPECT_EQ(dust[0]->m_vPos.x, 150.0f + 0);
  EXPECT_EQ(dust[0]->m_vPos.y, 40.0f - 2);
  EXPECT_EQ(dust[0]->m_vPos.z, 150.0f - 1);
  EXPECT_EQ(dust[1]->m_vPos.x, 150.0f + 2);
  EXPECT_EQ(dust[1]->m_vPos.y, 40.0f - 2);
  EXPECT_EQ(dust[1]->m_vPos.z, 150.0f + 1);
  ASSERT_EQ(PlayedSounds().size(), 2u);
  for (const PlayedSound& s : PlayedSounds()) {
    EXPECT_EQ(s.id, 91009);
    EXPECT_EQ(s.x, 150);
    EXPECT_EQ(s.listenerX, 150) << "heard from the focus: the player";
  }
}

TEST_F(UnitFootstepsTest, OnlyTheLandingFramesOfTheRunningAction) {
  RuleRandomScript script({0});
  struct Case {
    int action, frame, stance, fast, defId;
    bool dust;
  } cases[] = {
      {0, 0, 0, 0, 10000, true},  {0, 8, 0, 0, 10000, true},  {0, 4, 0, 0, 10000, false}, {0, 12, 0, 0, 10000, false},
      {2, 0, 0, 0, 10000, false}, {3, 8, 0, 0, 10000, false}, {0, 4, 1, 0, 13000, true},  {0, 12, 1, 0, 13000, true},
      {0, 4, 0, 1, 10003, true},  {0, 4, 0, 0, 10003, false},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(0);
    u->m_iDefId = c.defId;
    Place(u, 100, 100);
    g_bcMyUnit.Set(u);
    u->m_byAction = uint8_t(c.action);
    u->m_byFrame = uint8_t(c.frame);
    u->m_bStance = c.stance;
    u->m_bFastMove = c.fast;
    const int before = EffectCount();
    EXPECT_EQ(u->FootstepEffects(), 1);
    EXPECT_EQ(EffectCount() - before, c.dust ? 1 : 0)
        << c.action << " " << c.frame << " " << c.defId << " stance " << c.stance;
  }
}

TEST_F(UnitFootstepsTest, ThePlayersMountByCarrierKind) {
  RuleRandomScript script({0});
  struct Case {
    int defId, fast;
    int effect, sound;  // sound 0: none
  } cases[] = {
      {12100, 0, 80183, 91010},                            // a horse carrier: other dust, the horse's steps
      {12103, 0, 80184, 0},                                // a tiger: its dust, silent
      {14176, 0, 80185, 0},                                // a kemu carrier
      {10001, 0, 80187, 91011},                            // meca mounts, type 1 and 2
      {10006, 0, 80188, 91011}, {12100, 1, 82502, 91010},  // fast, class 9
  };
  for (const Case& c : cases) {
    PlayedSounds().clear();
    BCVoUnit* mount = MakeUnit(c.defId == 12100 ? 12100 : 0);
    mount->m_iDefId = c.defId;
    Place(mount, 250, 250);
    mount->SetRiding(1);
    mount->SetMount(m_pMe);
    mount->m_bFastMove = c.fast;
    mount->m_byAction = 0;
    mount->m_byFrame = 0;
    const size_t before = Effects(c.effect).size();
    mount->FootstepEffects();
    EXPECT_EQ(Effects(c.effect).size(), before + 1) << c.defId;
    if (c.sound) {
      ASSERT_EQ(PlayedSounds().size(), 1u) << c.defId;
      EXPECT_EQ(PlayedSounds()[0].id, c.sound);
      EXPECT_EQ(PlayedSounds()[0].listenerX, 250) << "heard at the mount itself";
    } else {
      EXPECT_TRUE(PlayedSounds().empty()) << c.defId;
    }
  }
  // A mount carrying someone else raises nothing.
  BCVoUnit* other = MakeUnit(16001);
  BCVoUnit* stranger = MakeUnit(0);
  stranger->m_iDefId = 12100;
  Place(stranger, 250, 250);
  stranger->SetRiding(1);
  stranger->SetMount(other);
  const int before = EffectCount();
  stranger->FootstepEffects();
  EXPECT_EQ(EffectCount(), before);
}

TEST_F(UnitFootstepsTest, HiddenUnitsAndTheTrailStatus) {
  RuleRandomScript script({0});
  m_pMe->m_byAction = 0;
  m_pMe->m_byFrame = 8;
  m_pMe->m_byInvisible = 1;
  int before = EffectCount();
  m_pMe->FootstepEffects();
  EXPECT_EQ(EffectCount(), before);
  m_pMe->m_byInvisible = 0;
  // The trail status adds its trail to the dust.
  m_pMe->m_dwStatus1 = 0x40;
  before = EffectCount();
  m_pMe->FootstepEffects();
  EXPECT_EQ(Effects(83048).size(), 1u);
  EXPECT_EQ(EffectCount(), before + 2);
  // In a team zone another player's character leaves no footsteps.
  g_iCurrentZone = 26;
  BCVoUnit* stranger = MakeUnit(10000);
  Place(stranger, 50, 50);
  stranger->m_byAction = 0;
  stranger->m_byFrame = 0;
  before = EffectCount();
  stranger->FootstepEffects();
  EXPECT_EQ(EffectCount(), before);
  g_iCurrentZone = 1;
}
