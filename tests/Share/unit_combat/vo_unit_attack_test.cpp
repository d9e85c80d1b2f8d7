// The attack commands swung on a mesh with four-frame actions (hit frame 2,
// key frames 1 and 3), fixture definitions written into the test's folder
// and the real projectile pool: the volley of each hit frame, walking and
// holding, the end of a swing, the ammunition and MP stops of the player's
// own unit, the siege reach, the turning, the ground attack and the area
// countdowns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_nav_fixture.h"
#include "core/state/client_options.h"
#include "engine/device/engine_math.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/sfx.h"
#include "rules/tables/unit_pd.h"
#include "support/object_def_writer.h"

namespace {
// Steps units tick by tick through the attack commands and counts the bullets, effects and sounds
// that come out. The whole timing rests on one four-frame action: the first tick after a command
// stands on frame 0, the third on the hit frame 2, and the fifth wraps to frame 0 and ends the
// swing. Some tests skip the commands and call ExecuteAttack or ExecuteGroundAttack directly to
// look at a single volley. Bullets are read from the global list, which is cleared before and
// after each test, and definitions edited by a test are set back at its end.
constexpr int kDriver = 10000;  // a player kind with persistent data
constexpr int kAnimal = 12000;  // an animal driver
constexpr int kMonster = 16001;
constexpr int kSiege = 19020;  // a castle structure
constexpr int kBow = 40100;    // two fire points, repeated
constexpr int kSword = 40101;  // one fire point, repeated
constexpr int kSkill = 40102;  // a single-shot skill item
constexpr int kBagAmmo = 49657;
constexpr int kArrow = 60001;  // reach 300
constexpr int kSkillBolt = 60002;
constexpr int kSkill42626 = 42626;
constexpr int kCarrier = 10001;  // a meca carrier: class 4
constexpr int kLaunch = 80101, kTrail = 80102, kMuzzle = 80103, kSwing0 = 80104, kSwing1 = 80105;
constexpr int kSwingSound = 93001, kLaunchSound = 93002;
constexpr float kPi = 3.14159265f;

using unit_fixture::MakeFrames;

// Writes the definitions the attacks need and offers short ways to place and arm a unit. The
// weapons are copies of one another with a few fields changed, so the difference between two tests
// lies in those fields.
class UnitAttackTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    ASSERT_EQ(InstallUnitAttackCmds(), 1);
    // The bullets come from a pool that must exist before the first attack; the list is then
    // emptied so that each count starts at 0.
    InitBulletPool(64, 16);
    ClearBulletList();
    g_clientOptions.m_iMuteEventSound = 0;
    g_clientOptions.m_iNoAttackFrameEffects = 0;
    g_clientOptions.m_iNoSkillEffects = 0;
    for (int id : {kLaunch, kTrail, kMuzzle, kSwing0, kSwing1})
      File(DEF_FILE_SFX).Add(id, SfxRecordBytes(SfxRecordSpec{}));
    BulletRecordSpec arrow;
    arrow.value36 = 300;
    arrow.speed100 = 100;
    arrow.values[0] = 100;  // percent
    arrow.values[1] = 40;   // attack
    File(DEF_FILE_BULLET).Add(kArrow, BulletRecordBytes(arrow));
    for (int id : {63000, 63001, 63002, 68772, 68773, 68775, 68776})
      File(DEF_FILE_BULLET).Add(id, BulletRecordBytes(arrow));
    WriteModel("anikey/four.B3A", model_writer::MakeAnimation(4, 4));
    // Fire points 1 and 2 on either side, the other points spread out.
    WriteModel("anikey/shooter.B3R", MakeFrames({{"fire_point1", 0, 40, 20},
                                                 {"fire_point2", 0, 40, -20},
                                                 {"detopoint", 0, 20, 0},
                                                 {"sfx_point1", 10, 0, 0},
                                                 {"sfx_point2", 20, 0, 0},
                                                 {"bullet1", 30, 0, 0},
                                                 {"fire_point1_1", 40, 0, 0},
                                                 {"fire_point2_1", 50, 0, 0}}));
    AniKeyRecordSpec keys;
    keys.baseModel = "shooter";
    // These actions use the same four frames but have no hit or key frames, so nothing is launched
    // while a unit stands, walks or waits in them.
    for (int row : {0, 2, 5, 6, 10}) keys.rows[row].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "four"});
    keys.rows[3].push_back(AniKeySpec{0, 2, 1, 3, 0, 0, "four"});  // hit frame 2, key frames 1 and 3
    AddAniKey(20001, keys);
    UnitRecordSpec unit;
    unit.kind = 1;
    unit.speed = 1000;  // 10 units a step
    unit.aniKeyId = 20001;
    unit.modelScale = 100;
    for (int id : {kDriver, kAnimal, kMonster, kSiege}) AddUnit(id, unit);
    UnitRecordSpec carrier = unit;
    carrier.kind = 4;
    AddUnit(kCarrier, carrier);
    File(DEF_FILE_BULLET).Add(kSkillBolt, BulletRecordBytes(arrow));
    EquipmentRecordSpec bow;
    bow.bulletId = kArrow;
    bow.firePointCount = 2;
    bow.links22to26[1] = kLaunch;
    bow.links22to26[2] = kTrail;
    bow.links22to26[3] = kMuzzle;
    bow.links20to21[0] = kSwing0;
    bow.links20to21[1] = kSwing1;
    bow.soundId1 = kSwingSound;
    bow.soundBytes[0] = 1;
    bow.soundId2 = kLaunchSound;
    bow.value182 = 50;  // MP cost
    AddEquipment(kBow, bow);
    // The bow with one fire point less: reach, cost, effects and sounds stay the same, and just
    // the size of the volley changes.
    EquipmentRecordSpec sword = bow;
    sword.firePointCount = 1;
    AddEquipment(kSword, sword);
    EquipmentRecordSpec skill = sword;
    skill.byte189 = 1;       // single shot
    skill.learnedSkill = 1;  // a skill
    AddEquipment(kSkill, skill);
    EquipmentRecordSpec skill42626 = sword;
    skill42626.bulletId = kSkillBolt;
    // It reuses the second swing effect for its launch and has no trail or muzzle effect, so a
    // count of kSwing1 tells its launch from that of the sword.
    skill42626.links22to26[1] = kSwing1;  // its own launch effect
    skill42626.links22to26[2] = skill42626.links22to26[3] = 0;
    AddEquipment(kSkill42626, skill42626);
    EquipmentRecordSpec bagAmmo = sword;
    AddEquipment(kBagAmmo, bagAmmo);
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(10, 10, 100));
  }
  void TearDown() override {
    // The list links bullets that live in the pool, so it is emptied before the pool is freed.
    ClearBulletList();
    FreeBulletPool();
    UnitNavTest::TearDown();
  }

  BCVoUnit* At(int defId, float x, float z) {
    BCVoUnit* u = MakeUnit(defId);
    u->AttachModelSources();
    Place(u, x, z);
    // Plenty for the weapons' cost of 50, so MP stops an attack only where a test lowers it.
    u->m_iMP = 1000;
    return u;
  }
  // An attacker at (300, 300) holding the weapon as its selected ammunition.
  BCVoUnit* Attacker(int weapon, int defId = kDriver) {
    BCVoUnit* u = At(defId, 300, 300);
    Wear(u, 0, weapon, 10);
    // The attack takes its weapon from the selected slot, which must be the slot the item was just
    // worn in.
    u->m_bySelectedAmmoSlot = 0;
    return u;
  }
  // Copies the global list into a vector, from the head on. The newest bullet comes first, so in a
  // volley of two the first one launched is at index 1.
  static std::vector<BCBullet*> Bullets() {
    std::vector<BCBullet*> out;
    for (BCBullet* b = g_pBulletListHead; b; b = b->m_pListNext) out.push_back(b);
    return out;
  }
  static Vec3 FirePoint(BCVoUnit* u, int which) {
    Vec3 p[10];
    // The fire points are the first two of the ten points. The caller counts from 1, so point 1 is
    // p[0], and the number has to lie between 1 and 10.
    u->GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], 0, 0);
    return p[which - 1];
  }
  void Ticks(BCVoUnit* u, int n) {
    for (int i = 0; i < n; ++i) TickUnit(u);
  }
};

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}
}  // namespace

TEST_F(UnitAttackTest, InReachEachHitFrameLaunchesOneVolleyFromBothFirePoints) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = Attacker(kBow);
  // A command names its target by registry index and not by pointer.
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(u);  // the swing starts at frame 0
  EXPECT_EQ(u->m_byAction, 3);
  EXPECT_TRUE(Bullets().empty());
  // Two more ticks lead from frame 0 over 1 to 2. Nothing may fly before that, as the check for an
  // empty list shows.
  Ticks(u, 2);  // frame 2: the hit
  std::vector<BCBullet*> volley = Bullets();
  ASSERT_EQ(volley.size(), 2u);
  // The list holds the newest first.
  BCBullet* first = volley[1];
  BCBullet* second = volley[0];
  EXPECT_EQ(first->m_byVolleyIndex, 0);
  EXPECT_EQ(first->m_bPrimary, 1);
  EXPECT_EQ(second->m_byVolleyIndex, 1);
  EXPECT_EQ(second->m_bPrimary, 0);
  EXPECT_EQ(first->m_pDef->m_iDefId, kArrow);
  ExpectNear(first->m_vStart, FirePoint(u, 1));
  ExpectNear(second->m_vStart, FirePoint(u, 2));
  EXPECT_GT(Distance(first->m_vStart, second->m_vStart), 10.0f) << "two fire points";
  EXPECT_EQ(first->m_hTarget.Get(), target);
  EXPECT_EQ(Count(kLaunch), 2);
  EXPECT_EQ(Count(kTrail), 2);
  EXPECT_EQ(Count(kMuzzle), 2);
  EXPECT_EQ(Sounds(kLaunchSound), 0) << "no player unit: the launch is silent";
  // The next swing: frames 3, 0, 1, 2 bring the next hit.
  Ticks(u, 4);
  // The second swing adds its own two to the first two, which are still in flight.
  EXPECT_EQ(Bullets().size(), 4u);
  EXPECT_EQ(u->GetCmdCode(), 9002);
}

TEST_F(UnitAttackTest, OneFirePointLaunchesOneBulletAndTheSwingEffectsComeAtTheKeyFrames) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = Attacker(kSword);
  // The sounds are counted for the player's own unit; without one the launch makes none.
  g_bcMyUnit.Set(u);
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  Ticks(u, 2);  // frame 1: key frame 0, the swing sound
  EXPECT_EQ(Count(kSwing0), 1);
  EXPECT_EQ(Count(kSwing1), 0);
  EXPECT_EQ(Sounds(kSwingSound), 1);
  TickUnit(u);  // frame 2
  EXPECT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(Sounds(kLaunchSound), 1);
  TickUnit(u);  // frame 3: key frame 1
  EXPECT_EQ(Count(kSwing1), 1);
  // With the sound option off the swing is silent; the launch still sounds.
  g_clientOptions.m_iMuteEventSound = 1;
  // Three ticks go through frames 0, 1 and 2: past the muted swing sound at frame 1 and up to the
  // launch sound at the hit.
  Ticks(u, 3);
  EXPECT_EQ(Sounds(kSwingSound), 1);
  EXPECT_EQ(Sounds(kLaunchSound), 2);
  g_clientOptions.m_iMuteEventSound = 0;
}

TEST_F(UnitAttackTest, OutOfReachTheAttackWalksAndTheHoldStands) {
  struct Case {
    uint32_t code;
    bool walks;
  };
  for (const Case c : {Case{9002, true}, Case{9003, false}}) {
    // 500 away from the attacker at x = 300, against the weapon's reach of 300.
    BCVoUnit* target = At(kMonster, 800, 300);
    BCVoUnit* u = Attacker(kSword);
    u->SetCmd(Cmd(c.code, uint32_t(target->m_iRegIndex)), 0);
    Ticks(u, 3);
    // Compares the fact of having moved with the expectation, so one line serves both commands:
    // 9002 must have left x = 300 and 9003 must still stand on it.
    EXPECT_EQ(u->m_vPos.x > 300.0f, c.walks) << c.code;
    EXPECT_EQ(u->GetCmdCode(), int(c.code));
    if (!c.walks) {
      EXPECT_EQ(u->m_byAction, 0) << "the hold stands in the loop action";
    }
    EXPECT_TRUE(Bullets().empty()) << c.code;
  }
}

TEST_F(UnitAttackTest, ATargetThatDiesMidSwingGetsTheSwingsVolleyThenTheCommandEnds) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = Attacker(kSword);
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(u);  // frame 0
  // The target dies after the swing has begun. The swing is not broken off; the command looks at
  // the target again when the swing is over.
  target->m_byState = VO_STATE_DEAD;
  Ticks(u, 2);  // frame 2: the hit still flies
  EXPECT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(u->GetCmdCode(), 9002);
  Ticks(u, 2);  // frames 3 and 0: the swing ends
  EXPECT_EQ(u->GetCmdCode(), int(UNIT_CMD_IDLE));
  EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(UnitAttackTest, AnAnimalDriversSingleShotSkillGoesOnAsAPlainAttack) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = At(kAnimal, 300, 300);
  Wear(u, 2, kSkill, 5);
  u->SetCmd(Cmd(9008, uint32_t(target->m_iRegIndex), kSkill), 0);
  // Frames 0 to 3, one full swing with its one bullet. The command is still the skill until the
  // next tick wraps the action.
  Ticks(u, 4);
  EXPECT_EQ(u->GetCmdCode(), 9008);
  EXPECT_EQ(Bullets().size(), 1u);
  TickUnit(u);  // the wrap ends the single shot
  EXPECT_EQ(u->GetCmdCode(), 9002);
  // The skill id is gone from the second parameter, so the plain attack that follows no longer
  // refers to the skill.
  EXPECT_EQ(uint32_t(u->m_cmd.m_iParam2), 0xFFFFFFFFu);  // a copy: the command is packed
  EXPECT_EQ(u->m_byAction, 2);
  // Another kind ends the command instead.
  BCVoUnit* other = At(kDriver, 300, 400);
  Wear(other, 2, kSkill, 5);
  other->SetCmd(Cmd(9008, uint32_t(target->m_iRegIndex), kSkill), 0);
  Ticks(other, 5);
  EXPECT_EQ(other->GetCmdCode(), int(UNIT_CMD_IDLE));
}

TEST_F(UnitAttackTest, OnlyThePlayersOwnUnitStopsForAmmunitionBagAndMP) {
  enum Shortage { AMMO, BAG, MP };
  struct Case {
    Shortage shortage;
    bool own;
    bool ends;
  };
  // Each shortage comes as a pair. The player's own unit must stop, while the same shortage on a
  // unit that is not the player's must not end its attack.
  const Case cases[] = {{AMMO, true, true},  {AMMO, false, false}, {BAG, true, true},
                        {BAG, false, false}, {MP, true, true},     {MP, false, false}};
  for (const Case& c : cases) {
    BCVoUnit* target = At(kMonster, 500, 300);
    BCVoUnit* u = Attacker(c.shortage == BAG ? kBagAmmo : kSword);
    if (c.shortage == AMMO) u->GetEquipAt(0)->m_iStackCount = 0;
    // Less than the weapon's cost of 50 but not 0, so it is the price that is tested and not an
    // empty bar.
    if (c.shortage == MP) u->m_iMP = 10;
    if (c.shortage == BAG) {
      ASSERT_NE(u->m_unitPD, nullptr);
    }
    if (c.own)
      g_bcMyUnit.Set(u);
    else
      g_bcMyUnit.Reset();
    // The walk start of 9002 refuses spent ammunition: the code is set in place.
    u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
    u->m_cmd.m_iCmdCode = 9002;
    u->m_cmd.m_iParam1 = uint32_t(target->m_iRegIndex);
    // Four frames and the wrap, the point at which a swing is over and the command may end.
    Ticks(u, 5);  // one whole swing
    EXPECT_EQ(u->GetCmdCode() == int(UNIT_CMD_IDLE), c.ends) << c.shortage << " own " << c.own;
    g_bcMyUnit.Reset();
  }
}

TEST_F(UnitAttackTest, ASiegeStructureIsInReachUpToReachSquaredPlus62500) {
  struct Case {
    float distance;
    bool swings;
  };
  // The square root of 90000 + 62500 is about 390.5, well past the plain reach of 300. The two
  // cases lie 0.5 inside and 1 outside this edge.
  const float edge = std::sqrt(300.0f * 300.0f + 62500.0f);
  for (const Case c : {Case{edge - 0.5f, true}, Case{edge + 1.0f, false}}) {
    BCVoUnit* target = At(kSiege, 100 + c.distance, 300);
    BCVoUnit* u = At(kDriver, 100, 300);
    Wear(u, 0, kSword, 10);
    u->m_bySelectedAmmoSlot = 0;
    // The hold command, because it stays in place: out of reach the unit must neither swing nor
    // come closer and so spoil the distance.
    u->SetCmd(Cmd(9003, uint32_t(target->m_iRegIndex)), 0);
    TickUnit(u);
    EXPECT_EQ(u->m_byAction == 3, c.swings) << c.distance;
  }
}

TEST_F(UnitAttackTest, ATargetBehindIsFacedAfterTwelveTicksWhileTheSwingRuns) {
  BCVoUnit* target = At(kMonster, 100, 300);  // straight behind: angle pi
  BCVoUnit* u = Attacker(kSword);
  u->SetAngle(0.0f);
  u->SetCmd(Cmd(9003, uint32_t(target->m_iRegIndex)), 0);
  Ticks(u, 11);
  // The difference is wrapped first because pi and -pi are the same direction; a plain difference
  // could show a whole turn where there is none.
  EXPECT_GT(std::fabs(WrapAngle(u->m_fAngle - kPi)), 0.01f);
  // The unit is already swinging while it still turns: the attack does not wait until the target
  // is faced.
  EXPECT_EQ(u->m_byAction, 3);
  TickUnit(u);
  EXPECT_NEAR(std::fabs(WrapAngle(u->m_fAngle - kPi)), 0.0f, 1e-4);
}

TEST_F(UnitAttackTest, GroundPointJustOutOfRangeWaitsWithoutWalking) {
  BCVoUnit* u = Attacker(kSword);
  BSUnitCmd cmd = Cmd(9006, kSword);
  // One unit beyond the reach of 300. Other than an attack on a unit, the ground attack does not
  // walk closer but keeps its command and waits.
  cmd.m_fX = 300 + 301;
  cmd.m_fZ = 300;
  u->SetCmd(cmd, 0);
  Ticks(u, 5);
  EXPECT_EQ(u->GetCmdCode(), 9006);
  EXPECT_FLOAT_EQ(u->m_vPos.x, 300.0f);
  EXPECT_NE(u->m_byAction, 3);
  EXPECT_TRUE(Bullets().empty());
  // In range the swings fire at the point.
  cmd.m_fX = 300 + 299;
  u->SetCmd(cmd, 0);
  Ticks(u, 3);
  ASSERT_EQ(Bullets().size(), 1u);
  // 300 + 299: the bullet aims at the point of the command and not at a unit.
  EXPECT_FLOAT_EQ(Bullets()[0]->m_vTarget.x, 599.0f);
}

TEST_F(UnitAttackTest, WornAmmunitionZeroEndsTheGroundAttackBeforeASwing) {
  BCVoUnit* u = Attacker(kSword);
  u->GetEquipAt(0)->m_iStackCount = 0;
  BSUnitCmd cmd = Cmd(9006, kSword);
  // Only 100 away and well in reach, so the empty stack alone can end the command.
  cmd.m_fX = 400;
  cmd.m_fZ = 300;
  u->SetCmd(cmd, 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), int(UNIT_CMD_IDLE));
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(UnitAttackTest, TwoGroundBulletsFlyParallelToThePoint) {
  BCVoUnit* u = Attacker(kBow);
  const Vec3 a = FirePoint(u, 1), b = FirePoint(u, 2);
  ASSERT_GT(Distance(a, b), 10.0f);
  const Vec3 aim{100, 0, 100};
  // Called directly and without a tick between, so the fire points read above are still those the
  // bullets start from.
  EXPECT_EQ(u->ExecuteGroundAttack(g_bcVoDefMgr.GetDef(kArrow), aim, g_bcVoDefMgr.GetDef(kBow), nullptr), 1);
  std::vector<BCBullet*> volley = Bullets();
  ASSERT_EQ(volley.size(), 2u);
  const BCBullet* first = volley[1];
  const BCBullet* second = volley[0];
  ExpectNear(first->m_vStart, a);
  ExpectNear(second->m_vStart, b);
  // Parallel: the landing points lie apart as the fire points do in x and
  // z, and their middle is the point aimed at.
  EXPECT_NEAR(second->m_vTarget.x - first->m_vTarget.x, b.x - a.x, 1e-3);
  EXPECT_NEAR(second->m_vTarget.z - first->m_vTarget.z, b.z - a.z, 1e-3);
  EXPECT_NEAR((first->m_vTarget.x + second->m_vTarget.x) * 0.5f, 100.0f, 1e-3);
  EXPECT_NEAR((first->m_vTarget.z + second->m_vTarget.z) * 0.5f, 100.0f, 1e-3);
  EXPECT_EQ(second->m_bPrimary, 0);
}

TEST_F(UnitAttackTest, VolleyCountsZeroAndThree) {
  struct Case {
    uint8_t count;
    size_t bullets;
  };
  // No fire point gives no bullet, and 3 gives 2, since a volley has at most two. In both cases
  // the call still returns 1, so its result does not tell whether anything flew.
  for (const Case c : {Case{0, 0}, Case{3, 2}}) {
    ClearBulletList();
    BCVoUnit* target = At(kMonster, 500, 300);
    BCVoUnit* u = Attacker(kBow);
    // This is the shared definition and not a copy, so the count is set back to 2 at the end of
    // each round.
    BCEquipmentDef* bow = g_bcVoDefMgr.GetDef(kBow)->AsEquipmentDef();
    bow->m_byFirePointCount = c.count;
    EXPECT_EQ(u->ExecuteAttack(g_bcVoDefMgr.GetDef(kArrow), target, bow, nullptr), 1);
    EXPECT_EQ(u->ExecuteGroundAttack(g_bcVoDefMgr.GetDef(kArrow), Vec3{100, 0, 100}, bow, nullptr), 1);
    // The attack on the target and the one on the ground each add a volley: with a count of 3 that
    // makes 2 + 2 = 4.
    EXPECT_EQ(Bullets().size(), 2 * c.bullets) << int(c.count);
    for (BCBullet* b : Bullets()) EXPECT_NE(b->m_vStart.x, 0.0f) << "no bullet leaves from the origin";
    bow->m_byFirePointCount = 2;
  }
}

TEST_F(UnitAttackTest, ZoneTwentySixTeamBulletsBySideAndPhaseWithoutEffects) {
  struct Case {
    int side;
    int phase;
    int id;
  };
  g_iCurrentZone = 26;
  // The arrow is asked for each time, but zone 26 puts another bullet in its place. Side and phase
  // together choose it: side 1 has 68772 and 68773, side 2 has 68775 and 68776, and phase 1 takes
  // the higher of the two.
  for (const Case c : {Case{1, 1, 68773}, Case{2, 1, 68776}, Case{1, 0, 68772}, Case{2, 0, 68775}}) {
    ClearBulletList();
    BCVoUnit* target = At(kMonster, 500, 300);
    BCVoUnit* u = Attacker(kSword);
    u->m_iSide = c.side;
    g_iTeamEventPhase = c.phase;
    ASSERT_EQ(u->IsHiddenFromPlayer(), 1);
    // Counted before the shot, so the check below asks for no new launch effect and does not
    // depend on the rounds before.
    const int launches = Count(kLaunch);
    EXPECT_EQ(u->ExecuteAttack(g_bcVoDefMgr.GetDef(kArrow), target, g_bcVoDefMgr.GetDef(kSword), nullptr), 1);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->m_pDef->m_iDefId, c.id) << c.side << "," << c.phase;
    EXPECT_EQ(Count(kLaunch), launches);
  }
  // Phase and zone are global and would change the bullets of later tests.
  g_iTeamEventPhase = 0;
  g_iCurrentZone = 1;
}

TEST_F(UnitAttackTest, AnAreaCountdownFromNinetyDropsAtNinetySixtyAndThirty) {
  BCVoUnit* u = At(kDriver, 300, 300);
  u->m_dwStatus1 = 0x40000u;
  // The index is the number of the bit: 0x40000 is bit 18.
  u->m_dwEffectTime[18] = 90;
  BCDelayedCall entry;
  // The entry's word is the amount each dropped bullet carries as its fixed hit value; the 77
  // comes back in the check at the end.
  entry.m_iWord0 = 77;
  std::vector<uint32_t> dropsAt;
  int ticks = 0;
  while (u->TickAreaBullets1(&entry)) {
    const size_t before = dropsAt.size();
    // A drop shows as one more bullet in the list. The counter has been lowered by the time it is
    // read, so 89 after the call means a drop at 90, hence the + 1.
    if (Bullets().size() > before) dropsAt.push_back(u->m_dwEffectTime[18] + 1);
    // Keeps a countdown that does not end from hanging the test; from 90 it needs fewer than 200
    // calls.
    ASSERT_LT(++ticks, 200);
  }
  EXPECT_EQ(dropsAt, (std::vector<uint32_t>{90, 60, 30}));
  EXPECT_EQ(Bullets()[0]->m_pDef->m_iDefId, 63000);
  EXPECT_EQ(Bullets()[0]->m_iFixedHitValue, 77);
  EXPECT_EQ(u->m_dwStatus1 & 0x40000u, 0u);
  EXPECT_EQ(u->m_bStatusChanged1, 1);
}

TEST_F(UnitAttackTest, AnAreaCountdownOfADeadUnitCountsWithoutDropping) {
  BCVoUnit* u = At(kDriver, 300, 300);
  u->m_dwStatus1 = 0x100000u;
  // 30 is a drop step for a living unit, as the test above shows, so the empty list is due to the
  // state and not to the number.
  u->m_dwEffectTime[20] = 30;
  u->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(u->TickAreaBullets3(nullptr), 1);
  EXPECT_EQ(u->m_dwEffectTime[20], 29u);
  EXPECT_TRUE(Bullets().empty());
  // A bit that is no longer set ends the countdown.
  u->m_dwStatus1 = 0;
  EXPECT_EQ(u->TickAreaBullets3(nullptr), 0);
}

TEST_F(UnitAttackTest, Command7050PlaysTheTransitionEffectOnceAndEnds) {
  // SetUp installs just the attack commands; 7050 belongs to the value commands and has to be
  // added here.
  ASSERT_EQ(InstallUnitValueCmdSteps(), 1);
  BCVoUnit* u = At(kDriver, 300, 300);
  // Written into the definition shared by all units of this id, so the link is set back to null at
  // the end.
  u->m_pUnitDef->m_apLinks20[11] = g_bcVoDefMgr.GetDef(kLaunch);
  u->SetCmd(Cmd(7050), 0);
  TickUnit(u);
  EXPECT_EQ(Count(kLaunch), 1);
  EXPECT_EQ(u->GetCmdCode(), int(UNIT_CMD_IDLE));
  TickUnit(u);
  EXPECT_EQ(Count(kLaunch), 1);
  u->m_pUnitDef->m_apLinks20[11] = nullptr;
}

TEST_F(UnitAttackTest, ACarriersWeaponSkill42626FiresItsOwnBulletWithItsOwnEffects) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = At(kCarrier, 300, 300);
  ASSERT_EQ(u->GetClass(), 4);
  BCEquipment* weapon = Wear(u, 0, kSword, 10);
  u->m_cmd.m_iCmdCode = 9008;
  // The skill id sits in the upper 16 bits. The cast to unsigned comes before the shift because
  // 42626 x 65536 is about 2.79 billion, too much for a signed 32-bit integer.
  u->m_cmd.m_iParam3 = uint32_t(kSkill42626) << 16;
  EXPECT_EQ(u->ExecuteAttack(g_bcVoDefMgr.GetDef(kArrow), target, weapon->m_pDef, weapon), 1);
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(Bullets()[0]->m_pDef->m_iDefId, kSkillBolt);
  EXPECT_EQ(Count(kSwing1), 1) << "the skill is the effect source";
  EXPECT_EQ(Count(kLaunch), 0);
  // The same item worn elsewhere keeps the item's own bullet.
  ClearBulletList();
  // The same sword in slot 3 instead of 0, with the command still naming the skill. The slot alone
  // decides, and the arrow with the sword's own launch effect comes back.
  BCEquipment* other = Wear(u, 3, kSword, 10);
  EXPECT_EQ(u->ExecuteAttack(g_bcVoDefMgr.GetDef(kArrow), target, other->m_pDef, other), 1);
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(Bullets()[0]->m_pDef->m_iDefId, kArrow);
  EXPECT_EQ(Count(kLaunch), 1);
}

TEST_F(UnitAttackTest, ASkillOnATargetSwingsOnceAndEnds) {
  BCVoUnit* target = At(kMonster, 500, 300);
  BCVoUnit* u = At(kDriver, 300, 300);
  g_bcMyUnit.Set(u);
  // The skill looks its item up among the definitions already made.
  ASSERT_NE(g_bcVoDefMgr.GetDef(kSword), nullptr);
  // The sword is a repeating weapon in the other tests, so the end after one swing is a rule of
  // command 9007 and not of the item.
  u->SetCmd(Cmd(9007, uint32_t(target->m_iRegIndex), kSword), 0);
  TickUnit(u);  // frame 0 of the swing
  EXPECT_EQ(u->m_byAction, 3);
  Ticks(u, 2);
  EXPECT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(Sounds(kLaunchSound), 1);
  Ticks(u, 2);  // the wrap
  EXPECT_EQ(u->GetCmdCode(), int(UNIT_CMD_IDLE));
  EXPECT_EQ(Bullets().size(), 1u);
  // Out of reach it walks.
  BCVoUnit* far = At(kMonster, 900, 300);
  // 600 away against a reach of 300. The target is alive and valid, so the command closes the
  // distance instead of ending.
  u->SetCmd(Cmd(9009, uint32_t(far->m_iRegIndex), kSword), 0);
  Ticks(u, 2);
  EXPECT_GT(u->m_vPos.x, 300.0f);
}
