// The one-shot transition effect commands and zone travel: the level rules
// by code, edition and band, the grade mark, units without player data, the
// zone table's minimum levels and closed zones, and the two requests of the
// player's own unit made every tick, a zone outside the table refused.
#include <gtest/gtest.h>

#include <cstring>

#include "Share/price_fee_tables.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_nav_fixture.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "net/msg_ids.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "support/object_def_writer.h"

namespace {
constexpr int kPlayer = 10000;
constexpr int kMonster = 16001;
constexpr int kEffect = 80011;

class UnitEffectCmdsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    // The commands under test come from this installation, so it has to succeed before any unit is
    // given one.
    ASSERT_EQ(InstallUnitRideAndEffectCmds(), 1);
    File(DEF_FILE_SFX).Add(kEffect, SfxRecordBytes(SfxRecordSpec{}));
    UnitRecordSpec spec;
    spec.kind = 1;
    // This link of the unit's definition names the effect that the tests count; both units carry
    // it.
    spec.links20[11] = kEffect;
    AddUnit(kPlayer, spec);
    spec.level1 = 1500;  // the monster's level comes from its definition
    AddUnit(kMonster, spec);
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(4, 4, 100));
    SetNextAction(NEXT_ACTION_NONE);
  }
  void TearDown() override {
    g_iNationCode = 0;
    SetNextAction(NEXT_ACTION_NONE);
    UnitNavTest::TearDown();
  }
  // Counts the effect objects by definition id over the whole object index range, the last index
  // included. The count covers the world and not one unit, so callers compare it before and after.
  static int Effects() {
    int n = 0;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i); o && o->m_iDefId == kEffect) ++n;
    return n;
  }
  BCVoUnit* Player(int level) {
    // A player's level is its own field, which the check of GetLevel confirms; the rules under
    // test also read the player data that must exist here.
    BCVoUnit* u = MakeUnit(kPlayer);
    Place(u, 150, 150);
    u->m_wLevel = uint16_t(level);
    EXPECT_EQ(u->GetLevel(), level);
    EXPECT_NE(u->m_unitPD, nullptr);
    return u;
  }
  BCVoUnit* Monster() {
    BCVoUnit* u = MakeUnit(kMonster);
    Place(u, 150, 150);
    EXPECT_EQ(u->m_unitPD, nullptr);
    return u;
  }
  // The effects one command spawns over two ticks, and its code after the
  // first.
  std::pair<int, int> Run(BCVoUnit* u, const BSUnitCmd& cmd) {
    // Effects of earlier cases may still exist, so the difference is what counts.
    const int before = Effects();
    u->SetCmd(cmd, 0);
    // A command that was refused, or that ended in its start routine, is reported at once without
    // a tick.
    if (u->GetCmdCode() != int(cmd.m_iCmdCode)) return {Effects() - before, u->GetCmdCode()};
    TickUnit(u);
    const int code = u->GetCmdCode();
    // The second tick would expose an effect spawned again by a command that stays in force.
    TickUnit(u);
    return {Effects() - before, code};
  }
};
}  // namespace

TEST_F(UnitEffectCmdsTest, LevelRulesOfThePromotionEffects) {
  // Many rows stand on both sides of a limit: 7060 fails at level 99 and plays at 100, 7075 at 999
  // and 1000, 7051 at 299 and 300, or at 199 and 200 in nation 3. For 7043 with p2 1, levels 251
  // to 399 play, and a mark of 1 lets 250 play too.
  struct Case {
    uint32_t code, p1, p2;
    int nation, level, mark;
    int effects;
  } cases[] = {
      {7060, 0, 0, 0, 99, 0, 0},  {7060, 0, 0, 0, 100, 0, 1}, {7075, 0, 0, 0, 999, 0, 0},  {7075, 0, 0, 0, 1000, 0, 1},
      {7043, 0, 1, 0, 250, 0, 0}, {7043, 0, 1, 0, 251, 0, 1}, {7043, 0, 1, 0, 399, 0, 1},  {7043, 0, 1, 0, 400, 0, 0},
      {7043, 0, 1, 0, 250, 1, 1}, {7043, 0, 0, 0, 100, 0, 1}, {7043, 0, 4, 2, 1200, 0, 1}, {7043, 0, 5, 0, 2000, 1, 0},
      {7043, 1, 1, 0, 300, 0, 0}, {7043, 1, 1, 0, 300, 1, 0}, {7043, 0, 1, 3, 400, 0, 1},  {7043, 0, 0, 3, 399, 0, 1},
      {7043, 0, 2, 3, 900, 1, 0}, {7043, 0, 9, 5, 1, 0, 1},   {7051, 0, 0, 0, 299, 0, 0},  {7051, 0, 0, 0, 300, 0, 1},
      {7051, 0, 0, 3, 200, 0, 1}, {7051, 0, 0, 3, 199, 0, 0}, {7051, 0, 0, 6, 1, 0, 1},    {7053, 0, 0, 0, 150, 0, 1},
      {7053, 0, 0, 0, 250, 0, 0}, {7053, 0, 0, 0, 250, 1, 1}, {7053, 0, 1, 0, 250, 0, 1},  {7053, 0, 2, 0, 250, 1, 0},
      {7053, 1, 0, 0, 150, 0, 0}, {7041, 2, 0, 0, 150, 0, 0}, {8027, 1, 0, 0, 1, 0, 1},    {8027, 2, 0, 0, 1, 0, 0},
      {5074, 0, 0, 0, 1, 0, 1},   {11021, 0, 0, 0, 1, 0, 1},  {8028, 0, 0, 0, 1, 0, 1},    {3007, 0, 0, 0, 1, 0, 1},
      {5061, 0, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    BCVoUnit* u = Player(c.level);
    u->m_unitPD->m_iGradeMark = c.mark;
    const auto [effects, code] = Run(u, Cmd(c.code, c.p1, c.p2));
    EXPECT_EQ(effects, c.effects) << c.code << " p" << c.p1 << "," << c.p2 << " nation " << c.nation << " level "
                                  << c.level << " mark " << c.mark;
    // The command ends in idle whether or not its effect played, so a failed level rule does not
    // leave the unit stuck.
    EXPECT_EQ(code, 1001) << c.code << " ends within its first tick";
  }
}

TEST_F(UnitEffectCmdsTest, GradeBandsOf7041) {
  // Band 1 (251-399) belongs to the odd group 1.
  struct Case {
    uint32_t group, band;
    int level, effects;
  } cases[] = {{1, 1, 300, 1}, {0, 1, 300, 0}, {1, 1, 250, 0}};
  for (const Case& c : cases) {
    // The table's expectation is first held against the shared band functions, so a change of the
    // bands stops the test here and does not look like a fault of the command.
    ASSERT_EQ(IsLevelInGradeBand(c.level, int(c.band)) && IsLevelInGradeBandGroup(c.level, int(c.group)),
              c.effects == 1);
    EXPECT_EQ(Run(Player(c.level), Cmd(7041, c.group, c.band)).first, c.effects) << c.group << " " << c.band;
  }
}

TEST_F(UnitEffectCmdsTest, AUnitWithoutPlayerDataPlaysOnlyTheCodesThatDoNotAskForIt) {
  // The monster's definition level of 1500 would satisfy 7060 and 7075, so their missing effect is
  // due to the absent player data. Those commands still end in idle.
  struct Case {
    uint32_t code;
    int effects;
  } cases[] = {{7075, 0}, {7060, 0}, {5074, 0}, {12003, 0}, {3007, 1}, {3008, 1}, {8028, 1}, {5062, 1}};
  for (const Case& c : cases) {
    const auto [effects, code] = Run(Monster(), Cmd(c.code, 2));
    EXPECT_EQ(effects, c.effects) << c.code;
    EXPECT_EQ(code, 1001) << c.code;
  }
}

TEST_F(UnitEffectCmdsTest, TheScriptedMomentWaitsWhileTheUnitIsHeld) {
  BCVoUnit* u = Player(1);
  // While 0x20 is set the command neither plays nor ends; the first tick after it is cleared does
  // both.
  u->m_uFlags |= 0x20;
  u->SetCmd(Cmd(3007), 0);
  for (int i = 0; i < 3; ++i) TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 3007);
  EXPECT_EQ(Effects(), 0);
  u->m_uFlags &= ~0x20u;
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_EQ(Effects(), 1);
}

TEST_F(UnitEffectCmdsTest, ZoneTravelByTheZoneTable) {
  // Zone 2 opens at level 20, so 19 is turned away. Zones 24 and 37 stay closed even at 9999, and
  // 45 and -1 are outside the table. 12003 skips the minimum level, so level 1 reaches zone 31,
  // but it still refuses zone 45. An accepted command stays in force and plays its effect once
  // over two ticks.
  struct Case {
    uint32_t code, zone;
    int level;
    int effects, code1;  // the code after the first tick
  } cases[] = {
      {12001, 2, 20, 1, 12001},   {12001, 2, 19, 0, 1001},
      {12001, 18, 999, 0, 1001},  {12001, 31, 5000, 0, 1001},  // minimum level 9999
      {12001, 24, 9999, 0, 1001}, {12001, 37, 9999, 0, 1001},
      {12001, 45, 999, 0, 1001},  {12001, uint32_t(-1), 999, 0, 1001},
      {12003, 31, 1, 1, 12003},   {12003, 45, 1, 0, 1001},
  };
  for (const Case& c : cases) {
    const auto [effects, code] = Run(Player(c.level), Cmd(c.code, c.zone));
    EXPECT_EQ(effects, c.effects) << c.code << " zone " << int(c.zone) << " level " << c.level;
    EXPECT_EQ(code, c.code1) << c.code << " zone " << int(c.zone) << " level " << c.level;
  }
}

TEST_F(UnitEffectCmdsTest, EnteringAtAPositionIsAskedEveryTickByThePlayersUnitOnly) {
  BCVoUnit* me = Player(1);
  BCVoUnit* other = Player(1);
  g_bcMyUnit.Set(me);
  // Parameter 1 is the zone and parameter 2 becomes A. Parameter 3 is split into bytes from the
  // lowest up, so 0x00030201 gives B 1, C 2 and D 3.
  const BSUnitCmd cmd = Cmd(11020, 5, 7, 0x00030201u);
  other->SetCmd(cmd, 0);
  TickUnit(other);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  EXPECT_EQ(other->GetCmdCode(), 11020);
  me->SetCmd(cmd, 0);
  EXPECT_EQ(g_bTickUnbounded, 1);
  for (int i = 0; i < 3; ++i) {
    // Action and zone are wiped before each tick, so every round proves a new request and not a
    // leftover of the last one.
    SetNextAction(NEXT_ACTION_NONE);
    g_iNextZone = 0;
    TickUnit(me);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_ENTER_AT) << i;
    EXPECT_EQ(g_iNextZone, 5);
    EXPECT_EQ(g_iEnterAtA, 7);
    EXPECT_EQ(g_iEnterAtB, 1);
    EXPECT_EQ(g_iEnterAtC, 2);
    EXPECT_EQ(g_iEnterAtD, 3);
    EXPECT_EQ(me->GetCmdCode(), 11020);
  }
}

TEST_F(UnitEffectCmdsTest, EnteringAZoneOutsideTheTableRequestsNothingAndLogsOnce) {
  BCVoUnit* me = Player(1);
  g_bcMyUnit.Set(me);
  const char* kLine = "BCVoUnit::ProcessCmdZoneEnterAt INVALID ZONE[45]";
  me->SetCmd(Cmd(11020, 45, 7, 0x00030201u), 0);
  // Five ticks with the same bad zone must leave a single log line, though the command stays in
  // force and is dispatched each time.
  for (int i = 0; i < 5; ++i) TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  EXPECT_EQ(me->GetCmdCode(), 11020) << "the command stays";
  EXPECT_EQ(CountLogged(kLine), 1);
  // A new command logs afresh. The zone travels as an unsigned parameter and is read back as
  // signed, hence -3 in the message.
  me->SetCmd(Cmd(11020, uint32_t(-3)), 0);
  TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  EXPECT_EQ(CountLogged("BCVoUnit::ProcessCmdZoneEnterAt INVALID ZONE[-3]"), 1);
}

TEST_F(UnitEffectCmdsTest, ZoneFortyFourIsAskedEveryTickAndNamesThePlayerInNationThree) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  BCVoUnit* me = Player(1);
  BCVoUnit* other = Player(1);
  g_bcMyUnit.Set(me);
  me->SetNickName("Rider");
  // Another player's unit runs the same command first and must cause no request.
  other->SetCmd(Cmd(11025), 0);
  TickUnit(other);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  g_iNationCode = 3;
  me->SetCmd(Cmd(11025), 0);
  for (int i = 0; i < 2; ++i) {
    SetNextAction(NEXT_ACTION_NONE);
    TickUnit(me);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_CHANGE_ZONE) << i;
    EXPECT_EQ(g_iNextZone, 44);
    // One message is taken per round, so the name is sent with every tick's request and not once
    // per command.
    const SentPacket sent = conn.Next();
    EXPECT_EQ(sent.iMsgId, MSG_REQ_PARTY_LEAVE) << i;
    EXPECT_EQ(sent.body.substr(0, 5), "Rider");
  }
  // The same command goes on with the nation changed under it: the zone request still comes, but
  // no message follows, which the capture reports as id -1.
  g_iNationCode = 0;
  SetNextAction(NEXT_ACTION_NONE);
  TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_CHANGE_ZONE);
  EXPECT_EQ(conn.Next(200).iMsgId, -1) << "no name message outside nation 3";
  conn.Close();
}
