// Stance, fishing, warp and zone-leaving commands ticked on a mesh: the warp
// level rule, the action lock, the fishing phases with their actions and
// sounds, zone leaving of the player's unit only, names of 16 bytes, and a
// zone number no zone has.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Share/unit_nav_fixture.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "engine/scene/camera.h"
#include "support/object_def_writer.h"
#include "support/rule_random_script.h"
#include "uimgr/ui.h"

namespace {
// Both unit records link this effect in slot 11 below, so counting registered objects with this id
// shows whether a command spawned its leaving effect.
constexpr int kLeaveEffect = 80001;

// Gives each test two unit ids, a rod, an effect and a mesh to stand on. The records go in before
// OpenDefs, and a test then makes its units with Player or MakeUnit, sends a command with SetCmd
// and ticks. The pending next action is global state, so it is cleared both before and after a
// test.
class UnitStanceCmdsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    File(DEF_FILE_SFX).Add(kLeaveEffect, SfxRecordBytes(SfxRecordSpec{}));
    WriteModel("anikey/four.B3A", model_writer::MakeAnimation(4, 4));
    AniKeyRecordSpec keys;
    // The listed rows are the actions that have frames, and each lasts four ticks. Rows left out
    // matter too: the gesture test relies on 11 being absent and the class pose test on 20.
    for (int row : {2, 8, 9, 21, 23, 24, 25, 26, 30, 31, 32, 33})
      keys.rows[row].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "four"});
    AddAniKey(20001, keys);
    UnitRecordSpec player;
    player.kind = 1;
    player.speed = 1000;
    player.aniKeyId = 20001;
    player.links20[11] = kLeaveEffect;
    AddUnit(10000, player);
    // Both ids share one record, so where 16001 behaves unlike 10000 in these tests, the id makes
    // the difference and not the record.
    AddUnit(16001, player);
    EquipmentRecordSpec rod;
    // Class 11 in slot 0 is what lets command 3011 go on; the stance test wears the same item in
    // slot 3.
    rod.itemClass = 11;
    AddEquipment(40011, rod);
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(4, 4, 100));
    SetNextAction(NEXT_ACTION_NONE);
  }
  void TearDown() override {
    // The gesture test ends with nation 1 still set, which would otherwise carry over into the
    // next test.
    g_iNationCode = 0;
    SetNextAction(NEXT_ACTION_NONE);
    UnitNavTest::TearDown();
  }
  static int LeaveEffects() {
    int n = 0;
    // Walks the whole registry, the last index included, and skips empty slots. Effects of earlier
    // cases may still be registered, so callers compare a count from before with one from after.
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i); o && o->m_iDefId == kLeaveEffect) ++n;
    return n;
  }
  // Makes a new unit on each call but does not make it the player's own. A test that needs that
  // calls g_bcMyUnit.SetUnit itself.
  BCVoUnit* Player(float x = 50, float z = 50) {
    BCVoUnit* u = MakeUnit(10000);
    Place(u, x, z);
    return u;
  }
};
}  // namespace

TEST_F(UnitStanceCmdsTest, AWarpByLevelAndCode) {
  // Destination 1 needs level 80; 8021 does not ask.
  struct Case {
    uint32_t code;
    int level;
    int effects;
  } cases[] = {{8021, 1, 1}, {8008, 1, 0}, {8008, 80, 1}, {8010, 79, 0}};
  for (const Case& c : cases) {
    BCVoUnit* u = Player();
    u->m_wLevel = uint16_t(c.level);
    // Taken anew for each case, so an effect left by the case before is not counted again.
    const int before = LeaveEffects();
    u->SetCmd(Cmd(c.code, 1), 0);
    TickUnit(u);
    EXPECT_EQ(LeaveEffects() - before, c.effects) << c.code << " level " << c.level;
    EXPECT_EQ(u->GetCmdCode(), 1001) << "the warp itself comes from the server";
  }
  // A destination beyond the table, or a unit without persistent data.
  BCVoUnit* u = Player();
  u->SetCmd(Cmd(8021, 45), 0);
  TickUnit(u);
  BCVoUnit* monster = MakeUnit(16001);
  Place(monster, 60, 60);
  monster->SetCmd(Cmd(8021, 1), 0);
  const int before = LeaveEffects();
  TickUnit(monster);
  EXPECT_EQ(LeaveEffects(), before);
}

TEST_F(UnitStanceCmdsTest, WarpAndEffectCommandsWaitUnderTheActionLock) {
  for (uint32_t code : {8008u, 3009u, 8020u}) {
    BCVoUnit* u = Player();
    // Above the level 80 that 8008 asks for, so the lock alone can hold the effect back.
    u->m_wLevel = 100;
    u->SetCmd(Cmd(code, 1), 0);
    // Locked after SetCmd: the command is already accepted, and what the lock holds is its step in
    // the tick.
    u->SetActionLock(1);
    const int before = LeaveEffects();
    for (int i = 0; i < 5; ++i) TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), int(code)) << "held, tick after tick";
    EXPECT_EQ(LeaveEffects(), before);
    u->SetActionLock(0);
    // One tick after the lock goes, the command does its work and ends. The five held ticks add
    // nothing, so exactly one effect appears.
    TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), 1001);
    EXPECT_EQ(LeaveEffects(), before + 1) << code;
  }
}

TEST_F(UnitStanceCmdsTest, FishingWithoutARodEnds) {
  BCVoUnit* u = Player();
  u->SetCmd(Cmd(3011), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  BCVoUnit* angler = Player();
  // The two units differ in this item alone, so the rod decides between ending at once and staying
  // in 3011.
  Wear(angler, 0, 40011);
  angler->SetCmd(Cmd(3011), 0);
  TickUnit(angler);
  EXPECT_EQ(angler->GetCmdCode(), 3011);
}

// Walks one fishing command through its phases. The phase is param 1, written straight into the
// running command so that the command is not issued again. A second unit then shows that the
// sounds belong to the player's unit.
TEST_F(UnitStanceCmdsTest, TheFishingPhasesWithTheirActionsAndSounds) {
  BCVoUnit* u = Player();
  g_bcMyUnit.SetUnit(u);
  Wear(u, 0, 40011);
  BSUnitCmd fish = Cmd(3011);
  // The same x as the unit and a greater z, so the direction to the water is exactly +z, an angle
  // of a quarter turn.
  fish.m_fX = 50;
  fish.m_fZ = 300;  // the water lies toward +z
  u->SetCmd(fish, 0);
  u->SetAction(21, 1, 0, 1, -1, 0);
  // Closed by hand, so that finding it open after the cast proves the cast opened it.
  g_bcUI.m_fishingGauge.m_bActive = 0;
  // Phase 0: cast (23), swing (31), then the gauge opens and the line waits (24).
  std::vector<int> actions;
  for (int i = 0; i < 10; ++i) {
    TickUnit(u);
    actions.push_back(u->m_byAction);
  }
  // Actions 23 and 31 have four frames each and fill ticks 1 to 8; the wait shows from tick 9.
  EXPECT_EQ(actions, (std::vector<int>{23, 23, 23, 23, 31, 31, 31, 31, 24, 24}));
  EXPECT_EQ(g_bcUI.m_fishingGauge.m_bActive, 1);
  // One step is 15 degrees, so a quarter turn from angle 0 takes six ticks and the ten above are
  // enough.
  EXPECT_NEAR(u->m_fAngle, 3.14159265f / 2, 1e-5) << "turned toward the water, a twelfth of half a turn a tick";
  EXPECT_TRUE(PlayedSounds().empty());
  // Phase 1: a bite: the loop sound once, the fishing action.
  u->m_cmd.m_iParam1 = 1;
  // Two ticks in the same phase, so a sound started on every tick would show up as a second entry.
  TickUnit(u);
  TickUnit(u);
  EXPECT_EQ(u->m_byAction, 25);
  EXPECT_EQ(u->IsFishingIdle(), 1);
  ASSERT_EQ(PlayedSounds().size(), 1u);
  EXPECT_EQ(PlayedSounds()[0].kind, 'l');
  EXPECT_EQ(PlayedSounds()[0].id, 92009);
  // Phase 2: the catch (30, sound 92011), back to waiting.
  u->m_cmd.m_iParam1 = 2;
  TickUnit(u);
  EXPECT_EQ(u->m_byAction, 30);
  ASSERT_EQ(PlayedSounds().size(), 2u);
  EXPECT_EQ(PlayedSounds()[1].kind, 'u');
  EXPECT_EQ(PlayedSounds()[1].id, 92011);
  // The tick before started action 30. Its four frames run out within these four ticks, and the
  // unit waits again.
  for (int i = 0; i < 4; ++i) TickUnit(u);
  EXPECT_EQ(u->m_byAction, 24);
  // Phase 3 from the fishing action: the loss (26, sound 92010).
  u->m_cmd.m_iParam1 = 1;
  TickUnit(u);
  u->m_cmd.m_iParam1 = 3;
  TickUnit(u);
  EXPECT_EQ(u->m_byAction, 26);
  // Two sounds were there already; the second bite and the loss add two more, so the loss is at
  // index 3.
  ASSERT_EQ(PlayedSounds().size(), 4u);
  EXPECT_EQ(PlayedSounds()[3].id, 92010);
  for (int i = 0; i < 4; ++i) TickUnit(u);
  EXPECT_EQ(u->m_byAction, 24);
  // Another unit fishing plays nothing.
  PlayedSounds().clear();
  BCVoUnit* other = Player(150, 150);
  Wear(other, 0, 40011);
  other->SetCmd(fish, 0);
  other->m_cmd.m_iParam1 = 1;
  // Put into the waiting action by hand, which skips the cast and lets the bite start from where
  // it did for the player's unit.
  other->SetAction(24, 1, 0, 1, -1, 0);
  TickUnit(other);
  EXPECT_EQ(other->m_byAction, 25);
  EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(UnitStanceCmdsTest, ZoneLeavingOnlyForThePlayersUnit) {
  BCVoUnit* me = Player();
  g_bcMyUnit.SetUnit(me);
  BCVoUnit* other = Player(150, 150);
  // The other unit goes first, while no action is pending. Both units get the same command and
  // zone, so whose unit it is decides the result.
  other->SetCmd(Cmd(5012, 7), 0);
  TickUnit(other);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  me->SetCmd(Cmd(5012, 7), 0);
  TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_CHANGE_ZONE);
  EXPECT_EQ(g_iNextZone, 7);
  EXPECT_EQ(me->GetCmdCode(), 5012) << "the command stays";
}

TEST_F(UnitStanceCmdsTest, EnteringByNameTakesSixteenBytesOfTheCommand) {
  BCVoUnit* me = Player();
  g_bcMyUnit.SetUnit(me);
  BSUnitCmd cmd = Cmd(12002, 9);
  const char name[] = "ABCDEFGHIJKLMNOPQRST";  // longer than the field
  // The 20 letters are laid as raw bytes over five 4-byte fields, floats included. The first four
  // fields hold the 16 letters that count; "QRST" in m_fZ must not reach the name.
  std::memcpy(&cmd.m_iParam2, name, 4);
  std::memcpy(&cmd.m_iParam3, name + 4, 4);
  std::memcpy(&cmd.m_fX, name + 8, 4);
  std::memcpy(&cmd.m_fY, name + 12, 4);
  std::memcpy(&cmd.m_fZ, name + 16, 4);
  me->SetCmd(cmd, 0);
  TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_ENTER_BY_NAME);
  EXPECT_EQ(g_iNextZone, 9);
  // The string compare also needs a terminator right after the 16th letter, so a name that fills
  // the field must still be closed.
  EXPECT_STREQ(g_szPendingZoneName, "ABCDEFGHIJKLMNOP");
}

TEST_F(UnitStanceCmdsTest, AZoneNoZoneHasRequestsNothingAndSaysSoOnce) {
  BCVoUnit* me = Player();
  g_bcMyUnit.SetUnit(me);
  struct Case {
    uint32_t code, zone;
  } cases[] = {{5012, 45}, {11006, 0xFFFFFFFFu}, {12002, 100}, {11022, 45}, {5059, 45}};
  for (const Case& c : cases) {
    // Old logs are removed for each case, so the count of 1 below belongs to this command alone.
    RemoveErrorLogs(m_dir);
    BCVoUnit* u = Player();
    g_bcMyUnit.SetUnit(u);
    u->SetCmd(Cmd(c.code, c.zone), 0);
    // The command stays and is stepped four times, yet the message may be logged just once.
    for (int i = 0; i < 4; ++i) TickUnit(u);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE) << c.code;
    EXPECT_EQ(u->GetCmdCode(), int(c.code)) << "the command stays";
    EXPECT_EQ(CountLogged("BCVoUnit::ProcessCmdLeaveZone Error["), 1) << c.code;
  }
  // Zone 44 is a zone.
  BCVoUnit* u = Player();
  g_bcMyUnit.SetUnit(u);
  // The highest number accepted here: 44 is taken, while 45 was refused above.
  u->SetCmd(Cmd(11006, 44), 0);
  TickUnit(u);
  EXPECT_EQ(g_iNextZone, 44);
}

TEST_F(UnitStanceCmdsTest, StanceOnAndOff) {
  BCVoUnit* u = Player();
  // Without a stance item 1013 ends at once; 1014 outside stance too.
  u->SetCmd(Cmd(1013), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  // Refused already in SetCmd, with no tick between, whereas 1013 was accepted first and ended in
  // its tick.
  u->SetCmd(Cmd(1014), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  // With the item of slot 3: action 8 through its frames, then in stance.
  Wear(u, 3, 40011);
  u->SetCmd(Cmd(1013), 0);
  TickUnit(u);
  EXPECT_EQ(u->m_byAction, 8);
  EXPECT_EQ(u->m_bPlaced, 0) << "taking no other command meanwhile";
  // With the tick before, these make four, the length of action 8. The stance flag is set when the
  // action is through, not when the command starts.
  for (int i = 0; i < 3; ++i) TickUnit(u);
  EXPECT_EQ(u->m_bStance, 1);
  EXPECT_EQ(u->m_bPlaced, 1);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  u->SetCmd(Cmd(1014), 0);
  // Accepted now because m_bStance is 1; the same command was refused at the start of the test.
  ASSERT_EQ(u->GetCmdCode(), 1014);
  for (int i = 0; i < 4; ++i) TickUnit(u);
  EXPECT_EQ(u->m_bStance, 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitStanceCmdsTest, TheTeamZoneRuleAndTheTeamLook) {
  BCVoUnit* me = Player();
  g_bcMyUnit.SetUnit(me);
  BCVoUnit* stranger = Player();
  BCVoUnit* monster = MakeUnit(16001);
  g_iCurrentZone = 1;
  EXPECT_EQ(stranger->IsHiddenFromPlayer(), 0) << "outside the team zones";
  // In zone 26 another player's character is hidden, but neither the player's own unit nor a
  // monster is.
  g_iCurrentZone = 26;
  EXPECT_EQ(stranger->IsHiddenFromPlayer(), 1);
  EXPECT_EQ(me->IsHiddenFromPlayer(), 0);
  EXPECT_EQ(monster->IsHiddenFromPlayer(), 0);
  struct Case {
    int side, phase, id;
  } cases[] = {{2, 0, 16232}, {3, 0, 16229}, {2, 1, 16233}, {3, 4, 16230}};
  // The look depends on side and phase: side 2 gives 16232 in phase 0 and 16233 in phase 1, side 3
  // gives 16229 in phase 0 and 16230 in phase 4.
  for (const Case& c : cases) {
    stranger->m_iSide = c.side;
    g_iTeamEventPhase = c.phase;
    EXPECT_EQ(stranger->GetTeamLookDefId(), c.id) << c.side << " " << c.phase;
  }
  // The phase is a global, so it goes back to 0. The side is still 3 from the last case, so riding
  // alone turns the look into 0.
  g_iTeamEventPhase = 0;
  stranger->SetRiding(1);
  EXPECT_EQ(stranger->GetTeamLookDefId(), 0) << "riding without a mount";
}

TEST_F(UnitStanceCmdsTest, DisappearingLeavesWithItsEffectInTheFirstTick) {
  BCVoUnit* u = Player();
  const int before = LeaveEffects();
  u->SetCmd(Cmd(1008), 0);
  // A single tick spawns the effect, takes the unit out of the world and ends the command.
  TickUnit(u);
  EXPECT_EQ(LeaveEffects(), before + 1);
  EXPECT_EQ(u->m_bInWorld, 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitStanceCmdsTest, TheGestureSoundByClassAndBody) {
  BCVoUnit* me = Player();
  g_bcMyUnit.SetUnit(me);
  struct Case {
    int nation;
    uint32_t gesture;
    int sound;                                           // 0: none
  } cases[] = {{0, 13, 92025}, {0, 12, 0}, {1, 13, 0}};  // the player's class 1
  for (const Case& c : cases) {
    PlayedSounds().clear();
    g_iNationCode = c.nation;
    // Not the player's unit, which is still me, and its gesture is heard all the same. Nation 0
    // has a sound for gesture 13 but not for 12, and nation 1 has none for 13.
    BCVoUnit* u = Player();
    u->SetCmd(Cmd(7025, c.gesture), 0);
    TickUnit(u);
    if (c.sound) {
      ASSERT_EQ(PlayedSounds().size(), 1u) << c.nation << " " << c.gesture;
      EXPECT_EQ(PlayedSounds()[0].id, c.sound);
    } else {
      EXPECT_TRUE(PlayedSounds().empty()) << c.nation << " " << c.gesture;
    }
    // Without action 11 in the set the gesture ends at once, standing.
    EXPECT_EQ(u->GetCmdCode(), 1001);
    EXPECT_EQ(u->m_byAction, 2);
  }
}

TEST_F(UnitStanceCmdsTest, TheClassPoseNeverEndsAndDrawsNoFrameWithoutFrames) {
  RuleRandomScript script({1, 1, 1});
  BCVoUnit* u = Player();
  // Far from the unit, where a random frame could be due; that no draw is made must then come from
  // the empty action.
  g_bcCamera.m_vEye = Vec3{50 + 3000, 0, 50};
  u->SetCmd(Cmd(1015), 0);
  for (int i = 0; i < 5; ++i) TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1015);
  EXPECT_EQ(u->m_byAction, 20);
  EXPECT_EQ(script.Draws(), 0) << "action 20 has no frames in this set";
  EXPECT_EQ(m_entries[u].m_iWord0, 1);
  // The camera is global, so it is put back for the tests that follow.
  g_bcCamera.m_vEye = Vec3{};
}

TEST_F(UnitStanceCmdsTest, TheCameraFollowsThePlayerAndItsMecaCarrier) {
  BCVoUnit* me = Player(100, 200);
  g_bcMyUnit.SetUnit(me);
  me->m_fGroundY = 30;
  // Zeroed first, so that each coordinate checked below must have been written by the call.
  g_bcCamera.m_vTarget = Vec3{};
  me->UpdateCameraTarget();
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 100.0f);
  EXPECT_EQ(g_bcCamera.m_vTarget.z, 200.0f);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.y, 30.0f + GetCameraTargetHeight(10000, 0, 0));
  // A unit that is none of the player's leaves the camera alone.
  BCVoUnit* other = MakeUnit(16001);
  Place(other, 300, 300);
  other->UpdateCameraTarget();
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 100.0f);
  // A second-kind meca carrier carrying the player: its own place, the
  // player's height half as high again.
  BCVoUnit* carrier = MakeUnit(0);
  carrier->m_iDefId = 10007;
  Place(carrier, 250, 150);
  carrier->m_fGroundY = 10;
  carrier->SetRiding(1);
  carrier->SetMount(me);
  carrier->UpdateCameraTarget();
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 250.0f);
  // The base is the carrier's own ground of 10, but the height is that of the carried player,
  // 10000, times 1.5.
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.y, 10.0f + 1.5f * GetCameraTargetHeight(10000, 0, 0));
}
