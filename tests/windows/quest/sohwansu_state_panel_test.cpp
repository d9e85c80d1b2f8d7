// The creature strip's keys on the unit rules' test world: which box each
// key reads, the bytes of the select action, the refusals in their order,
// the modifiers by zone, the boxes that do nothing, the visibility rule of
// zone entry, and the geometry of both nation tables.
#include "windows/quest/sohwansu_state_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "Share/sohwansu_evolution.h"
#include "Share/unit_server_fixture.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/device/screen_size.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "support/unit_cmd_bytes.h"

using namespace unit_server_test;

namespace {

constexpr int kCreature = 16001;   // stage 1
constexpr int kLateStage = 16002;  // stage 3: level 50 reached
constexpr int kUndefined = 16009;  // no definition anywhere
// No byte value occurs twice across the two constants, so a sent body with its bytes reversed or
// these two fields swapped cannot equal the expected one.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;

// Starts each test from a state in which a key press does send: zone active, connection open,
// panel visible, and a placed player of level 100 held by g_bcMyUnit. A test wears the creatures
// it needs and then breaks single conditions.
class SohwansuStatePanelTest : public UnitServerTest {
 protected:
  void SetUp() override {
    UnitServerTest::SetUp();
    // These are the six texts the refusal table expects, so a refusal that picks the wrong rule
    // shows up as a different id.
    const int ids[] = {61, 141, 1812, 909, 1054, 1300};
    InsertNumberedTexts(ids);
    g_bZoneActive = 1;
    InitChatQueues();
    // A failed ASSERT in SetUp skips the test body, yet gtest still runs TearDown, which for that
    // reason gets by without m_me.
    ASSERT_EQ(m_conn.Open(), 1);
    g_iServerTick = kTick;
    g_iCurrentZone = 1;
    g_iNationCode = 0;
    for (auto [id, stage] : {std::pair{kCreature, 1}, {kLateStage, 3}}) {
      auto* def = new BCVoUnitDef(&g_bcVoDefMgr, id);
      def->m_iDefId = id;
      // The stage goes into m_wValue2. With 1 a creature may act at level 10; with 3 it is refused
      // below level 50.
      def->m_wValue2 = uint16_t(stage);
      def->m_iHP = 1000;
      def->m_iMP = 100;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    }
    m_me = Player(kCreatureOwner);
    // The server id is what the select action carries as its actor, hence kActor in the expected
    // bodies.
    m_me->m_iServerId = int(kActor);
    m_me->m_bPlaced = 1;
    // The level rules are measured from this 100: nation 3 commands up to 120, and zones 26 and 30
    // refuse from 150 on.
    m_me->SetLevel(100);
    g_bcMyUnit.Set(m_me);
    m_panel.m_bVisible = 1;
    SDL_SetModState(KMOD_NONE);
  }
  void TearDown() override {
    // The modifier state is global to SDL, so a Ctrl left pressed by a failed test would change
    // the bytes the next one sends. It is cleared at both ends of a test.
    SDL_SetModState(KMOD_NONE);
    m_conn.Close();
    // The global holder lets go of the player before the base fixture takes down the world that
    // the unit came from.
    g_bcMyUnit.Reset();
    g_bZoneActive = 0;
    UnitServerTest::TearDown();
  }
  // A creature item worn in the slot.
  BCEquipment* WearCreature(int slot, int creature, int level = 10, int hp = 500, int serverId = 0) {
    BCEquipment* item = Wear(m_me, slot, kPlain);
    item->m_iCreatureDefId = creature;
    item->m_iCreatureLevel = int16_t(level);
    item->m_iCreatureHp = hp;
    item->m_iCreatureMp = 50;
    // This id ties the worn item to a creature in the world: it matches the m_iServerId given by
    // Summon. The default 0 matches none of the summoned ones.
    item->m_iSpare = serverId;
    return item;
  }
  // A creature in the world with that server id, summoned by the player.
  void Summon(int serverId) {
    BCVoUnit* creature = MakeUnit(0);
    creature->m_iServerId = serverId;
    ASSERT_EQ(m_me->AddSohwansuSlave(creature), 1);
  }
  // An empty string means that no unit command came: the wait ran out, or the next packet had an
  // id other than 201. Tests that expect silence pass 100 ms, because they have to sit out the
  // whole wait.
  std::string Sent(int timeoutMs = 2000) {
    SentPacket p = m_conn.Next(timeoutMs);
    return p.iMsgId == 201 ? p.body : std::string();
  }

  GameConnCapture m_conn;
  BCVoUnit* m_me = nullptr;
  BCSohwansuStatePanel m_panel;
};

// The key number less one is the box in the packet, while the slot comes from a table: key 3 reads
// slot 8 and sends box 2, key 12 reads slot 12 and sends box 11.
TEST_F(SohwansuStatePanelTest, F3ActsOnSlot8AndSendsBox2) {
  WearCreature(8, kCreature);
  m_panel.UseCreatureAction(3);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 2, 0));
  // The argument 0 stands for no text at all. The ASSERT wrapper is needed because a fatal failure
  // inside a helper ends the helper and not the test.
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  // Every key reads its own slot: F12 slot 12, nothing worn in slot 6 (F2).
  WearCreature(12, kCreature);
  m_panel.UseCreatureAction(12);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 11, 0));
  m_panel.UseCreatureAction(2);
  EXPECT_EQ(Sent(100), "");
}

TEST_F(SohwansuStatePanelTest, RefusalsComeInTheirOrderAndSendNothing) {
  struct Case {
    // summonedOthers counts creatures in the world that do not belong to the worn item. The item
    // keeps server id 0 while the summoned ones get 900 and 901.
    int nation, zone, level, hp, summonedOthers;
    int creature;
    // The one text the row may show. In the fourth row level 150 breaks both the limit of 120 for
    // nation 3 and the zone 30 limit, and 909 wins; with nation 0 the same creature gets 1054.
    int text;
    const char* why;
  };
  // The player is level 100; each row breaks every rule from its own on.
  const Case cases[] = {
      {3, 30, 200, 0, 2, kLateStage, 61, "two others summoned comes first"},
      {3, 30, 20, 0, 0, kLateStage, 141, "dead before the stage rule"},
      {3, 30, 20, 10, 0, kLateStage, 1812, "stage 3 needs level 50"},
      {3, 30, 150, 10, 0, kLateStage, 909, "Kel: above level + 20"},
      {0, 30, 150, 10, 0, kLateStage, 1054, "zone 30: player level + 50"},
      {0, 26, 150, 10, 0, kLateStage, 1300, "zone 26: the same rule"},
      {0, 26, 150, -5, 0, kCreature, 141, "negative HP counts as dead"},
  };
  int nextServerId = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    g_iNationCode = c.nation;
    g_iCurrentZone = c.zone;
    for (int i = 0; i < c.summonedOthers; ++i) Summon(nextServerId++);
    WearCreature(5, c.creature, c.level, c.hp);
    m_panel.UseCreatureAction(1);
    EXPECT_EQ(Sent(100), "");
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.text));
    // Two creatures left over would give every later row text 61. Asking for the first slave again
    // each time works because SubSohwansuSlave unlinks the one it is given, so the loop ends on an
    // empty list.
    for (BCVoUnit* slave = m_me->GetFirstSlave(); slave; slave = m_me->GetFirstSlave()) m_me->SubSohwansuSlave(slave);
  }
}

TEST_F(SohwansuStatePanelTest, LevelRulesAtTheirEdgesAndASummonedCreatureOfTwo) {
  g_iCurrentZone = 30;
  // One below the zone limit: 149 is sent, while 150, which is 100 + 50, is refused in the table
  // above.
  WearCreature(5, kCreature, 149);
  m_panel.UseCreatureAction(1);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 0, 0));
  // Zone 1 takes the zone rule out, which leaves the nation's. Its limit is inclusive: 100 + 20 =
  // 120 still passes, unlike the zone limit, which refuses at equality.
  g_iNationCode = 3;
  g_iCurrentZone = 1;
  WearCreature(5, kCreature, 120);  // level 100 may command up to 120
  m_panel.UseCreatureAction(1);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 0, 0));
  g_iNationCode = 0;
  // Two summoned, and this key's creature is one of them: sent.
  Summon(700);
  Summon(701);
  // Server id 701 makes this item the second summoned creature. With id 0 the same two creatures
  // would bring text 61, as in the first row of the refusal table.
  WearCreature(6, kCreature, 10, 500, 701);
  m_panel.UseCreatureAction(2);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 1, 0));
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
}

// The zones include those where Shift has no effect, so Ctrl is shown to work there too. The
// creature's level 10 stays clear of the level rules of zones 26 and 30.
TEST_F(SohwansuStatePanelTest, CtrlCarriesModifier1InEveryZone) {
  WearCreature(5, kCreature);
  for (int zone : {1, 26, 28, 30, 31, 37, 38}) {
    SCOPED_TRACE(zone);
    g_iCurrentZone = zone;
    SDL_SetModState(KMOD_LCTRL);
    m_panel.UseCreatureAction(1);
    EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 0, 1));
    // The second press goes out with modifier 0, which shows that the keys are read at each press
    // and not remembered from the one before.
    SDL_SetModState(KMOD_NONE);
    m_panel.UseCreatureAction(1);
    EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 0, 0));
  }
}

// Ctrl gives 1 and wins when both keys are held. Shift alone gives 2 in zones 1 and 26, but 0 in
// zones 28, 30, 31, 37 and 38.
TEST(SohwansuStateRules, ModifierByKeysAndZone) {
  struct Case {
    int ctrl, shift, zone, modifier;
  };
  const Case cases[] = {
      {1, 0, 1, 1},  {1, 0, 30, 1}, {1, 1, 28, 1}, {1, 1, 1, 1},  {0, 1, 1, 2},  {0, 1, 26, 2},
      {0, 1, 28, 0}, {0, 1, 30, 0}, {0, 1, 31, 0}, {0, 1, 37, 0}, {0, 1, 38, 0}, {0, 0, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SohwansuSelectModifierFor(c.ctrl, c.shift, c.zone), c.modifier)
        << "ctrl " << c.ctrl << " shift " << c.shift << " zone " << c.zone;
}

TEST_F(SohwansuStatePanelTest, BoxesWithoutACreatureAndPlayersWhoMayNotActDoNothing) {
  Wear(m_me, 5, kPlain);        // F1: an item without a creature
  WearCreature(6, kUndefined);  // F2: a creature without a definition
  WearCreature(8, kCreature);   // F3: fine, for the states below
  // Keys 1 and 2 meet the two faulty items, key 4 has nothing worn, and 0, 13 and -1 lie outside
  // the keys 1 to 12.
  for (int key : {1, 2, 4, 0, 13, -1}) {
    SCOPED_TRACE(key);
    m_panel.UseCreatureAction(key);
    EXPECT_EQ(Sent(100), "");
  }
  // Each row breaks one condition of an otherwise working key 3. The lambdas capture nothing,
  // which is what lets them convert to a plain function pointer.
  struct State {
    const char* why;
    void (*apply)(BCVoUnit*, BCSohwansuStatePanel&);
  };
  const State states[] = {
      {"hidden", [](BCVoUnit*, BCSohwansuStatePanel& p) { p.m_bVisible = 0; }},
      {"not placed", [](BCVoUnit* u, BCSohwansuStatePanel&) { u->m_bPlaced = 0; }},
      {"held by a status", [](BCVoUnit* u, BCSohwansuStatePanel&) { u->m_dwStatus1 |= 0x400000u; }},
      {"no player unit", [](BCVoUnit*, BCSohwansuStatePanel&) { g_bcMyUnit.Reset(); }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.why);
    s.apply(m_me, m_panel);
    m_panel.UseCreatureAction(3);
    EXPECT_EQ(Sent(100), "");
    // All four conditions are restored whichever one the row broke, so the next row again fails
    // for a single reason.
    m_panel.m_bVisible = 1;
    m_me->m_bPlaced = 1;
    m_me->m_dwStatus1 = 0;
    g_bcMyUnit.Set(m_me);
  }
  // Unlike the refusals in the ordered table, these cases show no text. The press that follows is
  // sent, which proves that the silence came from the states and not from the item.
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  m_panel.UseCreatureAction(3);
  EXPECT_EQ(Sent(), UnitCmdBody(kTick, 7064, kActor, 2, 0));
}

TEST_F(SohwansuStatePanelTest, BoxCreatureReadsOnlyTheTablesSlots) {
  // Every slot holds a creature whose level is the slot plus one, so the level tells where an item
  // came from: box 2 reads slot 8 and must return level 9.
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) WearCreature(slot, kCreature, slot + 1);
  for (int box = 0; box < SOHWANSU_STATE_BOX_COUNT; ++box) {
    BCVoUnitDef* def = nullptr;
    BCEquipment* item = BCSohwansuStatePanel::BoxCreature(m_me, box, &def, 0);
    ASSERT_NE(item, nullptr) << box;
    EXPECT_EQ(item->GetSohwansuLevel(), SOHWANSU_STATE_EQUIP_SLOTS[box] + 1) << box;
    EXPECT_EQ(def, g_bcVoDefMgr.FindDef(kCreature));
  }
  // A box past the end, a negative box and a missing unit each give null instead of reading
  // outside the slot table.
  BCVoUnitDef* def = nullptr;
  EXPECT_EQ(BCSohwansuStatePanel::BoxCreature(m_me, SOHWANSU_STATE_BOX_COUNT, &def, 0), nullptr);
  EXPECT_EQ(BCSohwansuStatePanel::BoxCreature(m_me, -1, &def, 0), nullptr);
  EXPECT_EQ(BCSohwansuStatePanel::BoxCreature(nullptr, 0, &def, 0), nullptr);
}

TEST_F(SohwansuStatePanelTest, GeometryOfBothNationTables) {
  g_iScreenHeight = 768;
  struct Case {
    int nation, box;
    // Both corners are inclusive: 352 to 383 is 32 pixels. The HP bar starts 2 below the bottom
    // edge (698 to 700) and the MP bar 6 below that. Box 9 has its bars one pixel left of its own
    // edge, 752 against 753.
    SohwansuStatePoint topLeft, bottomRight, hp, mp;
  };
  const Case cases[] = {
      {0, 0, {352, 667}, {383, 698}, {352, 700}, {352, 706}},  {0, 6, {642, 667}, {673, 698}, {642, 700}, {642, 706}},
      {0, 9, {753, 667}, {784, 698}, {752, 700}, {752, 706}},  {0, 11, {827, 667}, {858, 698}, {827, 700}, {827, 706}},
      {3, 0, {356, 673}, {387, 704}, {356, 706}, {356, 712}},  {3, 9, {693, 673}, {724, 704}, {692, 706}, {692, 712}},
      {3, 11, {767, 673}, {798, 704}, {767, 706}, {767, 712}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " box " << c.box);
    g_iNationCode = c.nation;
    // The same panel is laid out again for each row, so a change of nation has to replace the
    // points of the table used before.
    m_panel.Layout(0);
    auto same = [](SohwansuStatePoint a, SohwansuStatePoint b) { return a.x == b.x && a.y == b.y; };
    EXPECT_TRUE(same(m_panel.m_aTopLeft[c.box], c.topLeft));
    EXPECT_TRUE(same(m_panel.m_aBottomRight[c.box], c.bottomRight));
    EXPECT_TRUE(same(m_panel.m_aHpBar[c.box], c.hp));
    EXPECT_TRUE(same(m_panel.m_aMpBar[c.box], c.mp));
  }
}

TEST_F(SohwansuStatePanelTest, PowerCountsTheLevelTheDefinitionAndTheWornStat) {
  auto* def = g_bcVoDefMgr.FindDef(kCreature)->AsUnitDef();
  def->m_iValue6 = 7;
  // Nothing worn, no stats: four per level and the definition's bonus.
  const int64_t bare = ComputeSohwansuPower(m_me, def, 10);
  // Level 10 gives 40 and the definition 7, together 47. Level 11 gives 51, no definition leaves
  // 40, and no unit gives 0 whatever the level.
  EXPECT_EQ(bare, 10 * 4 + 7);
  EXPECT_EQ(ComputeSohwansuPower(m_me, def, 11), bare + 4);
  EXPECT_EQ(ComputeSohwansuPower(m_me, nullptr, 10), bare - 7);
  EXPECT_EQ(ComputeSohwansuPower(nullptr, def, 10), 0);
  // The worn stat counts an eighth in a and again through the gear value's
  // stat part in b (30 percent of it).
  m_me->m_wStatBase[3] = 80;
  // Read after the stat is set, because the gear value has a part that depends on it.
  const int64_t gear = m_me->GetWornBaseValue(nullptr);
  // The stat adds 80 / 8 = 10 directly. The gear value is multiplied before it is divided: a gear
  // value of 5 would add 150 / 100 = 1, while dividing first would lose it.
  EXPECT_EQ(ComputeSohwansuPower(m_me, def, 10), bare + 80 / 8 + gear * 30 / 100);
}

// Width -1 means that there is no bar to draw, which differs from 0, an empty bar. The division
// rounds down, so 1 of 3 gives 32 / 3 = 10. The last row needs 64 bits, as INT32_MAX times 32 does
// not fit in 32.
TEST(SohwansuStateRules, BarWidthIsClampedAndAbsentWithoutAMaximum) {
  struct Case {
    int64_t current, maximum;
    int width;
  };
  const Case cases[] = {
      {0, 100, 0}, {50, 100, 16}, {100, 100, 32}, {250, 100, 32}, {-40, 100, 0},
      {10, 0, -1}, {0, 0, -1},    {10, -5, -1},   {1, 3, 10},     {INT32_MAX, INT32_MAX, 32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SohwansuStateBarWidth(32, c.current, c.maximum), c.width) << c.current << "/" << c.maximum;
}

TEST(SohwansuStateRules, MaxLevelForPlayerBands) {
  // The allowance grows by bands whose upper end is inclusive: level 100 gets 20 more, level 101
  // already 40. It reaches 250 at level 800 and 300 at 801.
  const std::pair<int, int> cases[] = {{1, 21},    {100, 120}, {101, 141}, {200, 240},  {300, 360}, {400, 480},
                                       {500, 600}, {600, 750}, {700, 900}, {800, 1050}, {801, 1101}};
  for (auto [level, max] : cases) EXPECT_EQ(GetSohwansuMaxLevelForPlayer(level), max) << level;
}

}  // namespace
