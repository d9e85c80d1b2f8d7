/*
 * Checks the creature evolution rules against literal tables: step costs, next ids, stage levels,
 * maximum HP and MP, and the mount chain. The rules share two process-wide states, g_iNationCode
 * and the cost table that InitSohwansuEvolveCosts builds for it, so a test selects an edition
 * before it asks for a cost. The second fixture writes unit definitions to files, opens them, and
 * checks how the forms stored there join up with the evolution chains.
 */
#include "Share/sohwansu_evolution.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/app_globals.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/def_files_fixture.h"

namespace {
class SohwansuEvolutionTest : public ::testing::Test {
 protected:
  // Each case starts from edition 0's set, whatever an earlier test of the
  // binary started the process with.
  void SetUp() override { UseNation(0); }
  // Both globals outlive the fixture, so edition 0 is put back for whatever test of the binary
  // runs next.
  void TearDown() override {
    g_iNationCode = 0;
    InitSohwansuEvolveCosts();
  }
  // The code has to be set before the table is rebuilt, because the rebuild picks its cost set by
  // the code. Assigning g_iNationCode alone leaves the previous edition's costs in place.
  static void UseNation(int nation) {
    g_iNationCode = nation;
    InitSohwansuEvolveCosts();
  }
};

TEST_F(SohwansuEvolutionTest, CostSetPerEdition) {
  const int64_t defaults[] = {3000000,   5000000,   7000000,    10000000,   30000000,    100000000,
                              200000000, 300000000, 3000000000, 3000000000, 10000000000, 20000000000};
  const int64_t kel[] = {3000000,   10000000,  20000000,  40000000,  60000000,  120000000,
                         250000000, 400000000, 800000000, 800000000, 800000000, 800000000};
  // Edition 4's set is the default one divided by 100, entry by entry: 3000000 becomes 30000 and
  // 20000000000 becomes 200000000.
  const int64_t global[] = {30000,   50000,   70000,    100000,   300000,    1000000,
                            2000000, 3000000, 30000000, 30000000, 100000000, 200000000};
  for (int i = 0; i < SOHWANSU_EVOLVE_COST_COUNT; ++i) EXPECT_EQ(g_sohwansuEvolveCosts[i], defaults[i]) << i;
  // Edition 4 comes right after edition 3 here, so its set must be built from the defaults and not
  // from what the table holds. Dividing edition 3's entry 1 would give 100000 instead of 50000.
  for (int nation = 0; nation <= 4; ++nation) {
    const int64_t* expected = nation == 3 ? kel : nation == 4 ? global : defaults;
    // Twice: the second call must not divide again.
    for (int pass = 0; pass < 2; ++pass) {
      UseNation(nation);
      for (int i = 0; i < SOHWANSU_EVOLVE_COST_COUNT; ++i)
        EXPECT_EQ(g_sohwansuEvolveCosts[i], expected[i]) << "nation " << nation << " entry " << i;
    }
  }
}

TEST_F(SohwansuEvolutionTest, EvolveTargetGivesOneStepAndItsCost) {
  // A next of 0 means no step, either because the level is too low or because the chain has ended.
  // The entry charged is not simply level / 100 - 1: the step at 500 costs 10000000, which is
  // entry 3, while the one at 600 costs entry 4. Edition 3 ends some chains early, so 14312 and
  // 14247 have no step there at levels that suffice elsewhere.
  const struct {
    int nation, id, level;
    int next;
    int64_t cost;
  } cases[] = {
      {0, 14102, 99, 0, 0},
      {0, 14102, 100, 14190, 3000000},
      {4, 14102, 100, 14190, 30000},
      {3, 14102, 100, 14190, 3000000},
      {0, 14102, 1200, 14190, 3000000},  // one step per call, however high the level
      {0, 14190, 199, 0, 0},
      {0, 14190, 200, 14191, 5000000},
      {3, 14190, 200, 14191, 10000000},
      {0, 14289, 1099, 0, 0},
      {0, 14289, 1100, 14312, 10000000000},
      {1, 14289, 1100, 14312, 10000000000},
      {2, 14289, 1100, 14312, 10000000000},
      {3, 14289, 1100, 14312, 800000000},
      {0, 14312, 1200, 14317, 20000000000},
      {3, 14312, 1200, 0, 0},
      {0, 14317, 5000, 0, 0},  // a chain's last id
      {0, 14247, 600, 14321, 30000000},
      {3, 14247, 600, 0, 0},
      {0, 14293, 1000, 14294, 3000000000},
      {3, 14293, 1000, 14294, 800000000},
      {3, 14294, 5000, 0, 0},
      {0, 14263, 500, 14264, 10000000},
      {0, 14264, 600, 0, 0},
      {0, 14105, 100, 14192, 3000000},
      {0, 14100, 1000, 0, 0},
      {0, 0, 1000, 0, 0},
      {0, -1, 1000, 0, 0},
  };
  for (const auto& c : cases) {
    UseNation(c.nation);
    // The 77 shows that a refused step writes 0 to the cost and does not leave the caller's value
    // standing.
    int64_t cost = 77;
    EXPECT_EQ(GetSohwansuEvolveTarget(c.id, c.level, &cost), c.next)
        << "nation " << c.nation << " id " << c.id << " level " << c.level;
    EXPECT_EQ(cost, c.cost) << "nation " << c.nation << " id " << c.id << " level " << c.level;
    // The cost pointer is optional, and leaving it out must not change the id returned.
    EXPECT_EQ(GetSohwansuEvolveTarget(c.id, c.level, nullptr), c.next);
  }
  // Edition 3's own entry point holds its chains whatever the running edition.
  UseNation(0);
  EXPECT_EQ(GetSohwansuEvolveTargetN3(14312, 1200, nullptr), 0);
  EXPECT_EQ(GetSohwansuEvolveTargetN3(14289, 1100, nullptr), 14312);
}

TEST_F(SohwansuEvolutionTest, CostListIsKeptApartFromTheChains) {
  // This lookup takes no level and has its own list of ids, so it can disagree with the chains:
  // 14289 has a step costing 10000000000 in edition 0, yet its cost here is 0.
  const struct {
    int id, entry;  // -1: not listed
  } cases[] = {
      {14102, 0},  {14153, 0},  {14190, 1},  {14208, 1},  {14209, -1}, {14210, 1}, {14213, -1}, {14214, 1},
      {14215, -1}, {14218, 1},  {14219, 2},  {14226, 2},  {14268, 2},  {14222, 3}, {14269, 3},  {14223, 4},
      {14261, 4},  {14244, 5},  {14285, 5},  {14254, 6},  {14286, 6},  {14271, 7}, {14287, 7},  {14272, 8},
      {14288, 8},  {14289, -1}, {14317, -1}, {14100, -1}, {0, -1},
  };
  for (int nation : {0, 3, 4}) {
    UseNation(nation);
    for (const auto& c : cases) {
      // Reading the live table lets one case list serve three editions. The literal amounts after
      // the loop catch the case where the table itself is wrong.
      int64_t expected = c.entry < 0 ? 0 : g_sohwansuEvolveCosts[c.entry];
      EXPECT_EQ(GetSohwansuEvolveCost(c.id), expected) << "nation " << nation << " id " << c.id;
    }
  }
  UseNation(0);
  EXPECT_EQ(GetSohwansuEvolveCost(14219), 7000000);
  UseNation(3);
  EXPECT_EQ(GetSohwansuEvolveCost(14219), 20000000);
  EXPECT_EQ(GetSohwansuEvolveCostN3(14288), 800000000);
  UseNation(4);
  EXPECT_EQ(GetSohwansuEvolveCost(14219), 70000);
}

TEST_F(SohwansuEvolutionTest, EvolvedAndEvolvableIds) {
  // Evolved ids do not form one unbroken range. 14300, 14306, 14311 and 14314 lie among them but
  // answer 0; the same four ids turn up in the mount chain tested further down.
  const struct {
    int id, evolved;
  } evolved[] = {{14102, 0}, {14189, 0}, {14190, 1}, {14299, 1}, {14300, 0}, {14306, 0},
                 {14307, 1}, {14310, 1}, {14311, 0}, {14312, 1}, {14313, 1}, {14314, 0},
                 {14315, 1}, {14317, 1}, {14327, 1}, {14328, 0}, {0, 0}};
  for (const auto& c : evolved) EXPECT_EQ(IsSohwansuEvolvedId(c.id), c.evolved) << c.id;

  // An id is evolvable when its chain goes on from it, whatever the level. The two columns differ
  // only where edition 3 stops early, at 14312, 14247 and 14326.
  const struct {
    int id;
    bool others, kel;
  } evolvable[] = {{14102, true, true},   {14190, true, true},   {14289, true, true},   {14312, true, false},
                   {14317, false, false}, {14246, true, true},   {14247, true, false},  {14326, true, false},
                   {14327, false, false}, {14293, true, true},   {14294, false, false}, {14263, true, true},
                   {14264, false, false}, {14100, false, false}, {14300, false, false}};
  for (int nation = 0; nation <= 4; ++nation) {
    UseNation(nation);
    for (const auto& c : evolvable)
      EXPECT_EQ(IsSohwansuEvolvableId(c.id), nation == 3 ? c.kel : c.others) << "nation " << nation << " " << c.id;
  }
}

TEST_F(SohwansuEvolutionTest, StageLevels) {
  // Stage 1 is reached at any level, even a negative one. Stages 2 and 3 need 25 and 50, and from
  // stage 4 on the need is 100 x (stage - 3), so stage 10 needs 700 and stage 15 needs 1200.
  // Stages outside 1 to 15 are never reached.
  const struct {
    int stage, level, reached;
  } cases[] = {
      {1, 0, 1},     {1, -5, 1},    {2, 24, 0},    {2, 25, 1},    {3, 49, 0},
      {3, 50, 1},    {4, 99, 0},    {4, 100, 1},   {5, 199, 0},   {5, 200, 1},
      {10, 699, 0},  {10, 700, 1},  {14, 1099, 0}, {14, 1100, 1}, {15, 1199, 0},
      {15, 1200, 1}, {16, 5000, 0}, {0, 5000, 0},  {-1, 5000, 0}, {INT_MAX, INT_MAX, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSohwansuStageLevelReached(c.stage, c.level), c.reached) << c.stage << " " << c.level;
}

TEST_F(SohwansuEvolutionTest, MaxHpFollowsTheStatusWordsInOrder) {
  // The plain sum is base + level x 30 + bonus, here 100 + 300 = 400. Status bits 0x2000 and
  // 0x8000000 double it each, then 0x8000 halves it, or takes it to 80 % in edition 3. The
  // percentages of the second word are added together before they are applied once: 0x8 is 15,
  // 0x10 and 0x80 are 10 each, 0x100 is 20, and 0x20 with 0x4000 makes 40.
  const struct {
    int nation;
    int32_t base, level, bonus;
    uint32_t status, status2;
    int32_t hp;
  } cases[] = {
      {0, 100, 10, 0, 0, 0, 400},
      {0, 100, 10, 7, 0, 0, 407},
      {0, 100, 10, 0, 0x8000, 0, 200},
      {3, 100, 10, 0, 0x8000, 0, 320},
      {0, 100, 10, 0, 0, 0x8 | 0x4000 | 0x20, 620},  // 55 %
      {3, 100, 10, 0, 0, 0x8 | 0x4000 | 0x20, 520},  // capped at 30 %
      {3, 100, 10, 0, 0, 0x10 | 0x80, 480},          // 20 %, below the cap
      {0, 100, 10, 0, 0, 0x10, 440},
      {0, 100, 10, 0, 0, 0x80, 440},
      {0, 100, 10, 0, 0, 0x100, 480},
      {0, 100, 10, 0, 0, 0x8 | 0x10 | 0x20 | 0x80 | 0x100 | 0x4000, 780},  // 95 %
      {0, 100, 10, 0, 0x8000000, 0, 800},
      {0, 100, 10, 0, 0x2000, 0, 800},
      {0, 100, 10, 0, 0x8000000 | 0x2000, 0, 1600},
      {0, 100, 10, 0, 0x8000000 | 0x2000 | 0x8000, 0, 800},
      {3, 100, 10, 0, 0x8000000 | 0x2000 | 0x8000, 0, 1280},
      {0, 100, 10, 0, 0x8000, 0x8, 230},               // halved, then 115 %
      {0, 100, 10, 0, 0x1 | 0x4000, 0x1 | 0x40, 400},  // bits the rule does not name
      {0, -999, 0, 0, 0x8000, 0, -499},                // halving truncates toward zero
      {3, -999, 0, 0, 0x8000, 0, -799},
      {0, -999, 0, 0, 0, 0x8, -1148},
  };
  for (const auto& c : cases) {
    // Only the code is set, without a table rebuild, since no expectation here depends on the
    // evolution costs.
    g_iNationCode = c.nation;
    EXPECT_EQ(ComputeMaxHp(c.base, c.level, c.bonus, c.status, c.status2), c.hp)
        << "nation " << c.nation << " base " << c.base << " status " << c.status << " status2 " << c.status2;
  }
}

TEST_F(SohwansuEvolutionTest, MaxHpDoesNotWrapOnLargeValues) {
  // In 32 bits 30,000,000 x 80 and 20,000,000 x 115 wrap to negative sums.
  g_iNationCode = 3;
  // The product 2400000000 is above INT32_MAX, but the result after dividing by 100 fits again, so
  // the intermediate has to be wider than the return value.
  EXPECT_EQ(ComputeMaxHp(30000000, 0, 0, 0x8000, 0), 24000000);
  g_iNationCode = 0;
  EXPECT_EQ(ComputeMaxHp(20000000, 0, 0, 0, 0x8), 23000000);
  // When the result itself does not fit, it is clamped: doubling gives 4000000000, which comes
  // back as INT32_MAX. Below zero the clamp is INT32_MIN.
  EXPECT_EQ(ComputeMaxHp(2000000000, 0, 0, 0x8000000, 0), INT32_MAX);
  EXPECT_EQ(ComputeMaxHp(INT32_MAX, INT32_MAX, INT32_MAX, 0, 0), INT32_MAX);
  EXPECT_EQ(ComputeMaxMp(INT32_MAX, 1, 0), INT32_MAX);
  EXPECT_EQ(ComputeMaxMp(INT32_MIN, -1, 0), INT32_MIN);
}

TEST_F(SohwansuEvolutionTest, MaxHpAndMpReadTheCreatureClassCells) {
  // 50 + 10 x 30 + 5 = 355.
  EXPECT_EQ(ComputeMaxMp(50, 10, 5), 355);
  EXPECT_EQ(ComputeMaxMp(50, 0, 0), 50);
  // With 2 in the stat cell a level is worth 32 HP, so 100 + 10 x 32 = 420. With 4 MP per level
  // the other sum is 50 + 40 + 5 = 95.
  g_aiHpPerStat4[UNIT_CLASS_SOHWANSU] = 2;
  g_aiMpPerLevel[UNIT_CLASS_SOHWANSU] = 4;
  g_aiHpPerLevel[0] = 1000;  // another class's cell counts for nothing here
  EXPECT_EQ(ComputeMaxHp(100, 10, 0, 0, 0), 420);
  EXPECT_EQ(ComputeMaxMp(50, 10, 5), 95);
  // The tables are process-wide and TearDown does not touch them, so the cells are put back by
  // hand. The checks above are EXPECT and not ASSERT, so a failing one still lets these lines run.
  g_aiHpPerStat4[UNIT_CLASS_SOHWANSU] = 0;
  g_aiMpPerLevel[UNIT_CLASS_SOHWANSU] = 30;
  g_aiHpPerLevel[0] = 15;
}

TEST_F(SohwansuEvolutionTest, MountStageChain) {
  // Several ids can share one next stage: 12100, 12101 and 12102 all lead to 12105. A 0 marks the
  // end of a chain as well as an id that is in none.
  const struct {
    int id, next;
  } cases[] = {
      {12100, 12105}, {12101, 12105}, {12102, 12105}, {12103, 12114}, {12104, 12114}, {12105, 12106}, {12106, 12108},
      {12107, 0},     {12113, 12122}, {12121, 12125}, {12124, 12128}, {12127, 12129}, {12128, 12130}, {12129, 12131},
      {12130, 0},     {12131, 0},     {14176, 14186}, {14180, 14186}, {14185, 14186}, {14189, 14300}, {14306, 14311},
      {14311, 14314}, {14314, 0},     {12099, 0},     {14175, 0},     {14190, 0},     {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetNextMountUnitId(c.id), c.next) << c.id;

  const struct { int start, end, steps; } walks[] = {{12100, 12130, 13}, {12103, 12131, 13}, {14176, 14314, 13}};
  for (const auto& w : walks) {
    int id = w.start, steps = 0;
    while (int next = GetNextMountUnitId(id)) {
      id = next;
      // The bound turns a loop in the chain into a failure instead of a test that never ends.
      ASSERT_LT(++steps, 50) << w.start;
    }
    EXPECT_EQ(id, w.end) << w.start;
    EXPECT_EQ(steps, w.steps) << w.start;
  }
}

// Creature definitions in a definition file: the forms of the levels come
// from the definition, the evolutions from the chains.
class SohwansuFormTest : public DefFilesTest {
 protected:
  void TearDown() override {
    InitSohwansuEvolveCosts();
    DefFilesTest::TearDown();
  }
  // The three forms go into links3 in the order that GetSohwansuFormByIndex numbers them. Records
  // are added before WriteAndOpen, which puts them into the files that get opened.
  void AddUnit(int id, int kind, int form0, int form1, int form2) {
    UnitRecordSpec spec;
    spec.kind = static_cast<uint8_t>(kind);
    spec.links3[0] = form0;
    spec.links3[1] = form1;
    spec.links3[2] = form2;
    File(DEF_FILE_UNIT).Add(id, UnitRecordBytes(spec));
  }
  // Gives null both for an id without a definition and for a definition that is not a unit's.
  BCVoUnitDef* UnitDef(int id) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(static_cast<uint32_t>(id));
    return def ? def->AsUnitDef() : nullptr;
  }
};

// The first id of a chain, its last id in edition 0 and its last id in edition 3. The two ends are
// equal where edition 3 does not cut the chain short.
struct ChainEnd {
  int base, end, kelEnd;
};
// The test's loops run to a literal 15, so a row added here needs them changed too.
const ChainEnd kChainEnds[] = {
    {14102, 14317, 14312}, {14105, 14264, 14264}, {14108, 14267, 14267}, {14111, 14270, 14270}, {14114, 14315, 14307},
    {14117, 14253, 14253}, {14120, 14316, 14310}, {14126, 14318, 14308}, {14129, 14327, 14247}, {14135, 14237, 14237},
    {14138, 14243, 14243}, {14144, 14294, 14294}, {14147, 14240, 14240}, {14150, 14319, 14309}, {14153, 14320, 14313},
};
constexpr int kFirstCreatureDef = 15100;

TEST_F(SohwansuFormTest, EveryChainWalkedToItsLastId) {
  // The chain's base is stored as the third form, because evolution sets out from that one. Row i
  // gets definition 15100 + i.
  for (int i = 0; i < 15; ++i) AddUnit(kFirstCreatureDef + i, UNIT_CLASS_SOHWANSU, 0, 0, kChainEnds[i].base);
  for (int nation : {0, 3}) {
    ASSERT_EQ(WriteAndOpen(nation), 1);
    // Needed after each open, so that the cost table matches the edition of this pass.
    InitSohwansuEvolveCosts();
    for (int i = 0; i < 15; ++i) {
      const ChainEnd& c = kChainEnds[i];
      int expected = nation == 3 ? c.kelEnd : c.end;
      EXPECT_EQ(GetSohwansuFormAtLevel(kFirstCreatureDef + i, 0, 1200), expected)
          << "nation " << nation << " " << c.base;
      // No step asks for more than level 1200, so a far higher level ends at the same id.
      EXPECT_EQ(GetSohwansuFormAtLevel(kFirstCreatureDef + i, 0, 9999), expected)
          << "nation " << nation << " " << c.base;
      // Every id of the walk but the last has a step.
      EXPECT_FALSE(IsSohwansuEvolvableId(expected)) << expected;
      EXPECT_TRUE(IsSohwansuEvolvableId(c.base)) << c.base;
    }
    g_bcVoDefMgr.Clear();
  }
}

TEST_F(SohwansuFormTest, FormsByLevelAndPartialWalks) {
  AddUnit(15001, UNIT_CLASS_SOHWANSU, 14100, 14101, 14102);
  AddUnit(15002, UNIT_CLASS_SOHWANSU, 14100, 14101, 0);
  AddUnit(15003, 1, 14100, 14101, 14102);  // not a creature
  ASSERT_EQ(WriteAndOpen(0), 1);

  // From level 100 on, the walk starts at the third form and takes each step the level allows: at
  // 250 it goes 14102, 14190 (100), 14191 (200) and stops. Definition 15002 has no third form, so
  // it still has a form at 30 but answers 0 at 100.
  const struct {
    int def, level, form;
  } cases[] = {
      {15001, 0, 14100},    {15001, 24, 14100},   {15001, 25, 14101},  {15001, 49, 14101},
      {15001, 50, 14102},   {15001, 99, 14102},   {15001, 100, 14190}, {15001, 250, 14191},
      {15001, 1199, 14312}, {15001, 1200, 14317}, {15002, 30, 14101},  {15002, 100, 0},
      {15003, 10, 0},       {15003, 500, 0},      {15999, 500, 0},     {40001, 500, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSohwansuFormAtLevel(c.def, 123, c.level), c.form) << c.def << " " << c.level;

  BCVoUnitDef* def = UnitDef(15001);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(GetSohwansuFormForLevel(def, 24), 14100);
  EXPECT_EQ(GetSohwansuFormForLevel(def, 25), 14101);
  EXPECT_EQ(GetSohwansuFormForLevel(def, 50), 14102);
  EXPECT_EQ(GetSohwansuFormForLevel(def, 1000), 14102);  // evolution is not a form
  EXPECT_EQ(GetSohwansuFormForLevel(nullptr, 50), 0);
  EXPECT_EQ(GetSohwansuFormByIndex(def, 0), 14100);
  EXPECT_EQ(GetSohwansuFormByIndex(def, 1), 14101);
  EXPECT_EQ(GetSohwansuFormByIndex(def, 2), 14102);
  EXPECT_EQ(GetSohwansuFormByIndex(def, 3), 0);
  EXPECT_EQ(GetSohwansuFormByIndex(def, -1), 0);
  EXPECT_EQ(GetSohwansuFormByIndex(nullptr, 0), 0);
}
}  // namespace
