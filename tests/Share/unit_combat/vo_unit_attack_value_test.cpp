// What the fight shows and the unit rules: the character window's attack
// value and the ground projectile's value by class (the coefficient rows
// written here, not read from the client), the worn ranged sum, the
// floating numbers over a unit on the null device, the rule tables at
// their edges, skill points, the worn level requirement and the relays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_rule_tables.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_combat/unit_attack_coefficients.h"
#include "Share/unit_draw/unit_number_list_hooks.h"
#include "Share/unit_fixture.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "net/unit_update_record.h"
#include "objects/bullet.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "rules/tables/unit_id_family.h"
#include "support/object_def_writer.h"
#include "support/rule_random_script.h"

namespace {
// A unit's class comes from the kind byte that SetUp writes into its record, so these ids are free
// names, except that the creature ids also decide the stage.
constexpr int kPlayer0 = 10000;   // class 0
constexpr int kPlayer1 = 13000;   // class 1 (a kind without carrier)
constexpr int kClass9 = 14000;    // given a class outside the coefficient rows
constexpr int kCreature = 14999;  // class 5, no evolved stage
// Both creature ids are registered from one identical record. What sets them apart is the answer
// IsSohwansuEvolveStageId gives for the id, so changing either number can move a creature to the
// other stage.
constexpr int kEvolved = 14100;   // class 5, an evolved stage
constexpr int kMaster = 12001;
constexpr int kMonster = 16001;
constexpr int kWeapon = 40200;
constexpr int kArrow = 60001;

// Shared world for the unit tests: SetUp writes the definitions with round numbers, so that each
// expected value below can be worked out by hand. Changing a weapon or creature field here shifts
// the sums in several tests at once.
class UnitAttackValueTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    BulletRecordSpec arrow;  // no attack: the bullet adds nothing
    File(DEF_FILE_BULLET).Add(kArrow, BulletRecordBytes(arrow));
    // Same empty record under a second id, which the MP gain test looks up.
    File(DEF_FILE_BULLET).Add(63002, BulletRecordBytes(arrow));
    UnitRecordSpec spec;
    spec.classStats = 1;
    struct Kind {
      int id;
      uint8_t kind;
    };
    // One spec is reused with a new kind each time, so these four definitions differ in id and
    // kind alone.
    for (const Kind k : {Kind{kPlayer0, 0}, Kind{kPlayer1, 1}, Kind{kClass9, 9}, Kind{kMaster, 0}}) {
      spec.kind = k.kind;
      AddUnit(k.id, spec);
    }
    UnitRecordSpec creature;
    creature.kind = 5;
    creature.link1 = kWeapon;  // the creature's own weapon
    AddUnit(kCreature, creature);
    AddUnit(kEvolved, creature);
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(kMonster, monster);
    EquipmentRecordSpec weapon;
    weapon.bulletId = kArrow;
    weapon.stats[0] = 25;     // attack power
    weapon.values371[0] = 7;  // ranged value
    weapon.values371[1] = 3;  // its second value
    AddEquipment(kWeapon, weapon);
    // The definitions are opened last, after every record has been added. A fatal failure here
    // makes gtest skip the test body, so no test runs on a half-built world.
    ASSERT_EQ(OpenDefs(), 1);
  }
  // A unit of the definition holding the weapon as its selected item, with
  // its first statistic.
  BCVoUnit* Armed(int defId, int stat1) {
    // Level is set to 0 so that the attack value holds just the coefficient product and the item
    // attack. The weapon goes into slot 0 and the selected slot is set to 0 as well; the two must
    // agree for the weapon to count as the selected item.
    BCVoUnit* u = MakeUnit(defId);
    u->m_wStatBase[0] = uint16_t(stat1);
    u->m_wLevel = 0;
    Wear(u, 0, kWeapon);
    u->m_bySelectedAmmoSlot = 0;
    return u;
  }
};

// One call of the add hook. The fields stand in the order of the hook's parameters, because the
// hook fills them by position.
struct AddedNumber {
  int x, y, digitSet;
  int64_t value;
  float size;
  int kind;
};
// The hook is a lambda without captures, so it can't reach the fixture and records into this
// static list instead. The list outlives each test, which is why SetUp and the tests clear it.
std::vector<AddedNumber>& Added() {
  static std::vector<AddedNumber> s_added;
  return s_added;
}
}  // namespace

TEST_F(UnitAttackValueTest, PlayerValuesByClassTruncateOnceAfterTheItemAttack) {
  struct Case {
    int defId;
    int stat1;
    int expected;
  };
  // 6.0 x 30 + 25 = 205; trunc(0.9 x 11 + 25) = trunc(34.9) = 34; a class
  // outside the rows reads 0.0: the item attack alone.
  for (const Case c : {Case{kPlayer0, 30, 205}, Case{kPlayer1, 11, 34}, Case{kClass9, 30, 25}}) {
    BCVoUnit* u = Armed(c.defId, c.stat1);
    EXPECT_EQ(u->GetAttackValue(nullptr, 1), c.expected) << c.defId;
    // Level and bonus add one point each on top of the class value: 205 + 3 + 4 = 212. A class
    // outside the rows still gets them: 25 + 7 = 32.
    u->m_wLevel = 3;
    u->m_iAttackBonus = 4;
    EXPECT_EQ(u->GetAttackValue(nullptr, 1), c.expected + 3 + 4) << c.defId;
  }
}

TEST_F(UnitAttackValueTest, TheCoefficientTablesReadZeroOutsideTheirRows) {
  struct Case {
    int table, cls;
    double expected;
  };
  // The comparison is exact, so the second entry has to be the float 0.9f widened to double; the
  // double literal 0.9 is a different number. The zero cases cover a class past the rows, a
  // negative class and a table number past the last one used here.
  const Case cases[] = {{0, 0, 6.0}, {0, 1, double(0.9f)}, {1, 1, 8.0},   {2, 0, 2.5},  {2, 3, 0.5}, {0, 5, 3.0},
                        {0, 6, 0.0}, {0, 11, 0.0},         {1, 255, 0.0}, {2, -1, 0.0}, {3, 0, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(UnitAttackCoefficient(c.table, c.cls), c.expected) << c.table << "," << c.cls;
}

TEST_F(UnitAttackValueTest, CreaturesStartFromTheirLevelByStage) {
  // The expected values below depend on the stage, so the ids are checked against the stage rule
  // first.
  ASSERT_FALSE(IsSohwansuEvolveStageId(kCreature));
  ASSERT_TRUE(IsSohwansuEvolveStageId(kEvolved));
  BCVoUnit* master = Armed(kMaster, 0);
  BCVoUnit* plain = MakeUnit(kCreature);
  BCVoUnit* evolved = MakeUnit(kEvolved);
  // The second argument is the creature's level: the plain stage counts 10 per level (7 x 10 =
  // 70), the evolved stage 1 per level (7 x 1 = 7). The master holds the weapon with attack 25,
  // yet none of it appears in the result.
  EXPECT_EQ(plain->GetAttackValue(master, 7), 70);
  EXPECT_EQ(evolved->GetAttackValue(master, 7), 7);
  // The master's first statistic adds 3.0 per point.
  master->m_wStatBase[0] = 5;
  EXPECT_EQ(plain->GetAttackValue(master, 7), 70 + 15);
}

TEST_F(UnitAttackValueTest, AGroundProjectileOfAClassZeroUnitWithoutWeapon) {
  BCVoUnit* u = MakeUnit(kPlayer0);
  u->m_wStatBase[0] = 20;
  u->m_wLevel = 9;
  u->m_iAttackBonus = 2;
  BCBullet bullet;
  // No weapon is worn, so the value is 6.0 x 20 = 120 plus level 9 and bonus 2, which makes 131.
  // The unit, item and other arguments passed as null here are accepted.
  EXPECT_EQ(u->GetGroundAttackValue(nullptr, nullptr, &bullet, nullptr), 120 + 9 + 2);
  BCVoUnit* outside = MakeUnit(kClass9);
  outside->m_wStatBase[0] = 20;
  outside->m_wLevel = 0;
  // The coefficient of class 9 is 0.0 and the level is 0, so a statistic of 20 still yields
  // nothing.
  EXPECT_EQ(outside->GetGroundAttackValue(nullptr, nullptr, &bullet, nullptr), 0);
}

TEST_F(UnitAttackValueTest, TheWornRangedSumAddsBothValuesOfRangedItems) {
  BCVoUnit* u = Armed(kPlayer0, 0);
  EXPECT_EQ(u->SumWornRangedValues(), 10);
  // A second copy of the same weapon in another slot counts again: (7 + 3) x 2 = 20. The sum runs
  // over worn items, not over distinct definitions.
  Wear(u, 5, kWeapon);
  EXPECT_EQ(u->SumWornRangedValues(), 20);
  EXPECT_EQ(u->GetAttackBonusPart(), 20);
}

namespace {
// Adds a null graphics device, simple matrices and a recording hook to the unit world, so that a
// number's pixel position, size and digit set can be checked without drawing anything.
class UnitFloatingNumbersTest : public UnitAttackValueTest {
 protected:
  void SetUp() override {
    UnitAttackValueTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    // The screen size has to match the 1024 x 768 used in the expected pixels, where half the
    // width is 512 and half the height 384.
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    // x / 1000 and y / 100 on the screen's -1 .. 1.
    Mat4 view = MatrixIdentity();
    Mat4 projection = MatrixScaling(0.001f, 0.01f, 1.0f);
    m_device->SetTransform(GFX_TS_VIEW, &view);
    m_device->SetTransform(GFX_TS_PROJECTION, &projection);
    Added().clear();
    // Takes the place of the real number list: each number a unit would show is stored in call
    // order.
    g_unitNumberListHooks.pfnAdd = [](int x, int y, int set, int64_t value, float size, int kind) {
      Added().push_back({x, y, set, value, size, kind});
      return 1;
    };
  }
  void TearDown() override {
    g_unitNumberListHooks = UnitNumberListHooks{};
    // The global pointer is cleared before the device is released, so nothing can reach a released
    // device through it.
    g_pD3DDevice = nullptr;
    if (m_device) m_device->Release();
    UnitAttackValueTest::TearDown();
  }
  // Builds the 17-byte event: the kind at byte 0, then two 64-bit values, low byte first, at bytes
  // 1 and 9. The shift is done on the unsigned form, so a negative value is stored in two's
  // complement: -250 begins with 0x06 followed by 0xFF bytes.
  static std::vector<uint8_t> Event(uint8_t kind, int64_t a, int64_t b = 0) {
    std::vector<uint8_t> r(17, 0);
    r[0] = kind;
    for (int i = 0; i < 8; ++i) {
      r[size_t(1 + i)] = uint8_t(uint64_t(a) >> (8 * i));
      r[size_t(9 + i)] = uint8_t(uint64_t(b) >> (8 * i));
    }
    return r;
  }
  GfxNullDevice* m_device = nullptr;
};
}  // namespace

TEST_F(UnitFloatingNumbersTest, SizeShrinksWithDistanceAndStopsBeyondAThousand) {
  BCVoUnit* focus = MakeUnit(kPlayer0, 0, 0);
  g_bcMyUnit.Set(focus);
  g_bcControlUnitSel.Select(focus);
  // Distance is measured from the focus unit, so the test first makes sure that the unit at the
  // origin really is the focus.
  ASSERT_EQ(g_bcControlUnitSel.GetFocusUnit(), focus);
  struct Case {
    float x;
    size_t shown;
    float size;
  };
  // The two constants add up to 1.0, the size at distance 0. At 1000 the second one is weighted by
  // 0.3, giving about 0.573. The limit is inclusive: 1000 still shows a number, 1000.5 shows none.
  for (const Case c : {Case{0, 1, 1.0f}, Case{1000, 1, 0.3896484f + 0.6103516f * 0.3f}, Case{1000.5f, 0, 0}}) {
    Added().clear();
    BCVoUnit* u = MakeUnit(kMonster, c.x, 0);
    u->ShowFloatingNumbers(Event(2, 40).data());
    ASSERT_EQ(Added().size(), c.shown) << c.x;
    if (c.shown) {
      EXPECT_NEAR(Added()[0].size, c.size, 1e-4) << c.x;
    }
  }
  EXPECT_NEAR(0.3896484f + 0.6103516f * 0.3f, 0.573f, 1e-3);
}

TEST_F(UnitFloatingNumbersTest, KindsBySideAndSignAndTheTwoValuesOfKind29) {
  BCVoUnit* focus = MakeUnit(kPlayer0, 0, 0);
  g_bcMyUnit.Set(focus);
  g_bcControlUnitSel.Select(focus);
  BCVoUnit* player = MakeUnit(kPlayer0, 200, 0);
  BCVoUnit* monster = MakeUnit(kMonster, 200, 0);
  ASSERT_EQ(monster->GetUnitCategory(), int(UNIT_CATEGORY_OTHER));
  // The hook keeps call order, so entries 0 to 3 below are the player's -250, the monster's -250,
  // the monster's 0 and the player's 0. Zero is still shown, with a kind that depends on the side.
  player->ShowFloatingNumbers(Event(2, -250).data());
  monster->ShowFloatingNumbers(Event(2, -250).data());
  monster->ShowFloatingNumbers(Event(2, 0).data());
  player->ShowFloatingNumbers(Event(2, 0).data());
  ASSERT_EQ(Added().size(), 4u);
  EXPECT_EQ(Added()[0].digitSet, 3);
  EXPECT_EQ(Added()[0].value, 250);
  EXPECT_EQ(Added()[0].kind, 0);
  EXPECT_EQ(Added()[1].digitSet, 2);
  EXPECT_EQ(Added()[2].digitSet, 1);
  EXPECT_EQ(Added()[2].kind, 1);
  EXPECT_EQ(Added()[3].kind, 2);
  // At (200, 0 + 48 x 0.5, 0): x = (0.2 + 1) x 512, y = (1 - 0.24) x 384.
  EXPECT_EQ(Added()[0].x, 614);
  // Written with the same float steps as the position above: 0.76 x 384 = 291.84, cut to 291.
  EXPECT_EQ(Added()[0].y, int((1.0f - 24.0f * 0.01f) * 384.0f));
  Added().clear();
  // The first value doesn't fit in 32 bits, so this also proves that the full 64 bits reach the
  // hook.
  monster->ShowFloatingNumbers(Event(29, 5000000000LL, 12).data());
  ASSERT_EQ(Added().size(), 2u);
  EXPECT_EQ(Added()[0].value, 5000000000LL);
  // Screen y grows downwards, so the smaller y puts the first value 40 pixels above the second.
  EXPECT_EQ(Added()[0].y, Added()[1].y - 40);
  EXPECT_EQ(Added()[1].value, 12);
  // The smallest 64-bit value has no magnitude of its own: the largest is shown.
  Added().clear();
  monster->ShowFloatingNumbers(Event(2, INT64_MIN).data());
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0].value, INT64_MAX);
  EXPECT_EQ(Added()[0].digitSet, 2);
  // Other kinds and a missing focus show nothing.
  Added().clear();
  monster->ShowFloatingNumbers(Event(3, 1).data());
  g_bcControlUnitSel.Clear();
  g_bcMyUnit.Reset();
  ASSERT_EQ(g_bcControlUnitSel.GetFocusUnit(), nullptr);
  monster->ShowFloatingNumbers(Event(2, 1).data());
  EXPECT_TRUE(Added().empty());
}

TEST(UnitRuleTables, TablesAtTheirEdges) {
  // The nation code is global and is put back below. The checks in between are EXPECT rather than
  // ASSERT, so a failed one can't skip the restore.
  const int nation = g_iNationCode;
  g_iNationCode = 0;
  EXPECT_EQ(GetSkillUpgradeCost(11), GetSkillUpgradeCost(10));
  EXPECT_EQ(GetSkillUpgradeCost(10), 1000000000);
  EXPECT_EQ(GetSkillUpgradeCost(1), 10000000);
  // Nation 4 has prices of its own: step 1 costs 100000 instead of 10000000, step 11 has a
  // separate price instead of repeating step 10, and step 12 reads 0.
  g_iNationCode = 4;
  EXPECT_EQ(GetSkillUpgradeCost(1), 100000);
  EXPECT_EQ(GetSkillUpgradeCost(11), 10000000);
  EXPECT_EQ(GetSkillUpgradeCost(12), 0);
  g_iNationCode = 5;
  EXPECT_EQ(GetSkillUpgradeCost(3), 0);
  g_iNationCode = nation;
  EXPECT_EQ(GetSkillUpgradeMinLevel(1), 300);
  EXPECT_EQ(GetSkillUpgradeMinLevel(10), 1200);
  EXPECT_EQ(GetSkillUpgradeMinLevel(11), 10000);
  EXPECT_EQ(GetSkillUpgradeItem(2), 49586);
  EXPECT_EQ(GetSkillUpgradeItem(3), 49587);
  EXPECT_EQ(GetSkillUpgradeItem(10), 49590);
  EXPECT_EQ(GetSkillUpgradeItem(11), 0);
  // 4000000000 is above the largest signed 32-bit value, so these costs need a 64-bit type all the
  // way through.
  EXPECT_EQ(GetRankCost(8), 4000000000LL);
  EXPECT_EQ(GetRankCost(2), 500000000);
  EXPECT_EQ(GetRankCost(9), 6000000000LL);
  EXPECT_EQ(GetLevelCostA(399), 100000000);
  EXPECT_EQ(GetLevelCostA(1199), 1200000000);
  EXPECT_EQ(GetLevelCostA(1200), 1500000000);
  EXPECT_EQ(GetLevelCostB(1000), 80000000);
  // The step grows with the level: 100 goes up by 20, 101 by 40 and 801 by 300. Level 100 still
  // belongs to the lower band.
  EXPECT_EQ(GetNextCreatureLevel(100), 120);
  EXPECT_EQ(GetNextCreatureLevel(101), 141);
  EXPECT_EQ(GetNextCreatureLevel(801), 1101);
  EXPECT_EQ(GetRuleTableValueA(7), 31);
  EXPECT_EQ(GetRuleTableValueA(24), 30);
  EXPECT_EQ(GetRuleTableValueA(25), 28);
  EXPECT_EQ(GetRuleTableValueB(7), 32);
  EXPECT_EQ(GetRuleTableValueB(8), 30);
}

TEST_F(UnitAttackValueTest, PriceWithTaxTruncates) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(kWeapon);
  def->AsEquipmentDef()->m_iPriceA = 999;
  g_aiTaxRate[0] = 10;
  g_aiTaxRate[1] = 0;
  g_aiTaxRate[2] = 3;
  // A tax can't be -1 here, so a changed value shows that the call wrote its output.
  int64_t tax = -1;
  // 10 percent of 999 is 99.9, cut to 99, and 999 + 99 = 1098. The 3 percent case below works
  // alike: 29.97 becomes 29 and the price 1028.
  EXPECT_EQ(GetPriceWithTax0(def, &tax, 0), 1098);
  EXPECT_EQ(tax, 99);
  EXPECT_EQ(GetPriceWithTax0(def, &tax, 1), 999);
  EXPECT_EQ(tax, 0);
  EXPECT_EQ(GetPriceWithTax1(def, &tax, 0), 1028);
  EXPECT_EQ(tax, 29);
  EXPECT_EQ(GetPriceWithTax2(def, &tax, 0), 999);
  // The rates are global, so they go back to 0 for the tests that follow.
  g_aiTaxRate[0] = g_aiTaxRate[2] = 0;
}

TEST_F(UnitAttackValueTest, SkillPointsUpToTheLevelRate) {
  BCVoUnit* u = MakeUnit(kPlayer0);
  // Skill 42000 with 28 points at level 1 (cap 30), skill 42001 with 5.
  const uint8_t entries[12] = {0x10, 0xA4, 0, 0, 28, 1, 0x11, 0xA4, 0, 0, 5, 2};
  // Each entry takes six bytes: a 32-bit id with the low byte first (0x10, 0xA4 is 0xA410 =
  // 42000), the points, then the level.
  ASSERT_EQ(u->SetSkills(2, entries), 1);
  EXPECT_EQ(u->GetSkillPoints(42000), 28);
  EXPECT_EQ(u->GetSkillPoints(1), 0);
  EXPECT_EQ(u->TotalSkillPoints(), 33);
  EXPECT_EQ(u->CanSpendSkillPoints(42000, 3), 0);
  int total = 0;
  // 28 + 3 = 31 is over the cap of 30 and is refused whole, not cut down to fit. A negative amount
  // is refused too, while 28 + 2 = 30 lands exactly on the cap and passes.
  EXPECT_EQ(u->SpendSkillPoints(42000, 3, &total), 0);
  EXPECT_EQ(u->SpendSkillPoints(42000, -1, &total), 0);
  EXPECT_EQ(u->SpendSkillPoints(42000, 2, &total), 1);
  // The output is the new count of this one skill; the sum over both skills would be 35.
  EXPECT_EQ(total, 30);
  EXPECT_EQ(u->GetSkillPoints(42000), 30);
}

TEST_F(UnitAttackValueTest, WornLevelRequirementByGradeBand) {
  struct Case {
    int required, grade, reduction, expected;
  };
  // Both rows with a reduction come to the required level minus it: 450 - 50 = 400 and 500 - 50 =
  // 450. Without a reduction the grade decides, and it can raise the result above the item's own
  // level, as grade 60 turns 450 into 490. The row below 400 comes back unchanged.
  const Case cases[] = {{450, 35, 50, 400}, {450, 35, 0, 445},  {450, 60, 0, 490},
                        {499, 9, 0, 400},   {500, 35, 50, 450}, {399, 0, 0, 399}};
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(kPlayer0);
    BCEquipment* item = Wear(u, 4, kWeapon);
    // The required level is written into the definition the item points to, while grade and
    // reduction belong to the item. A new unit for each case keeps exactly one worn item in play.
    item->m_pDef->m_iRequiredLevel = c.required;
    item->m_byGrade = uint8_t(c.grade);
    item->SetItemValue4(c.reduction);
    EXPECT_EQ(u->GetWornItemLevelRequirement(), c.expected) << c.required << "/" << c.grade << "/" << c.reduction;
  }
}

TEST_F(UnitAttackValueTest, RelaysGoToAnActiveCreatureNamedByParam2) {
  BCVoUnit* master = MakeUnit(kPlayer0);
  BCVoUnit* creature = MakeUnit(kCreature);
  creature->m_iServerId = 555;
  ASSERT_EQ(master->AddSohwansuSlave(creature), 1);
  EXPECT_EQ(master->FindSlaveUnitByServerId(555), creature);
  EXPECT_EQ(master->FindSlaveByServerId(556), nullptr);
  BCVoUnit* target = MakeUnit(kMonster, 50, 0);
  // The third argument, 555, is the server id that picks the creature; the target travels as its
  // registry index.
  BSUnitCmd cmd = Cmd(1, uint32_t(target->m_iRegIndex), 555, 0x2A5B0007u);
  master->RelaySkill(cmd);
  EXPECT_EQ(creature->GetCmdCode(), 9008);
  EXPECT_EQ(uint32_t(creature->m_cmd.m_iParam2), 0x2A5Bu);  // copies: the command is packed
  // The upper half 0x2A5B is kept, and also arrives alone in parameter 2, while the lower half
  // changes from 0x0007 to 0x0707.
  EXPECT_EQ(uint32_t(creature->m_cmd.m_iParam3), 0x2A5B0707u);
  creature->m_byState = VO_STATE_DEAD;
  // The creature still holds 9008 from the skill relay, so an unchanged code is the sign that this
  // relay was dropped.
  master->RelayMove(cmd);
  EXPECT_EQ(creature->GetCmdCode(), 9008) << "a dead creature takes nothing";
}

namespace {
// The draws that make a percent p of two digits (units first).
std::vector<int> Percent(int p) { return {p % 10, p / 10}; }
}  // namespace

TEST(UnitRuleRolls, RollsAtTheirBandEdges) {
  struct AmountCase {
    int p, amount;
  };
  // The bands end on the multiple of ten: 10 still pays 10000 and 11 pays 20000, likewise 90 and
  // 91. A roll of 0 falls into the lowest band instead of paying nothing.
  for (const AmountCase c : {AmountCase{0, 10000}, AmountCase{10, 10000}, AmountCase{11, 20000}, AmountCase{90, 90000},
                             AmountCase{91, 100000}}) {
    RuleRandomScript script(Percent(c.p));
    EXPECT_EQ(RollRewardAmount(), c.amount) << c.p;
  }
  struct CountCase {
    int p, count;
  };
  // Each pair of neighbours stands on both sides of a change, such as 49 and 50 or 98 and 99, so a
  // band moved by one point fails here.
  for (const CountCase c : {CountCase{49, 1}, CountCase{50, 2}, CountCase{79, 2}, CountCase{80, 3}, CountCase{94, 3},
                            CountCase{95, 5}, CountCase{98, 5}, CountCase{99, 10}}) {
    RuleRandomScript script(Percent(c.p));
    const RuleItemRoll roll = RollRewardCount();
    EXPECT_EQ(roll.itemId, 49295);
    EXPECT_EQ(roll.count, c.count) << c.p;
  }
  struct ItemCase {
    int p, id;
  };
  for (const ItemCase c :
       {ItemCase{6, 49405}, ItemCase{7, 49406}, ItemCase{20, 49407}, ItemCase{21, 49408}, ItemCase{30, 49409},
        ItemCase{31, 49410}, ItemCase{69, 49843}, ItemCase{84, 49839}, ItemCase{85, 49842}}) {
    RuleRandomScript script(Percent(c.p));
    EXPECT_EQ(RollRewardItem().itemId, c.id) << c.p;
  }
  EXPECT_EQ(GetRewardTypeCount(4).count, 2000);
  EXPECT_EQ(GetRewardTypeCount(5).itemId, 0);
  {
    // Tries 1 and 2 miss (draws 1, 5), try 3 hits (9 mod 9): kind 5, level 2 + 1.
    RuleRandomScript script({1, 5, 9, 2});
    int level = 0;
    EXPECT_EQ(RollItemOption(&level), 5);
    EXPECT_EQ(level, 3);
  }
  {
    // A draw of 1 is a miss, as in the block above. With no hit the kind is 0 and the old level 7
    // is overwritten with 0.
    RuleRandomScript script({1});
    int level = 7;
    EXPECT_EQ(RollItemOption(&level), 0);
    EXPECT_EQ(level, 0);
  }
  const int values[6] = {4, 8, 15, 16, 23, 42};
  int counters[6] = {};
  // A match returns its index and raises the counter at that index: 23 stands at index 4. A value
  // not in the list returns 6, one past the last index, so the result must be checked before it is
  // used as an index.
  EXPECT_EQ(TallyValue(values, counters, 23), 4);
  EXPECT_EQ(counters[4], 1);
  EXPECT_EQ(TallyValue(values, counters, 5), 6);
}

TEST_F(UnitAttackValueTest, TheAreaProjectileGivesMPToItsShootersGuildOnly) {
  BCVoUnit* shooter = MakeUnit(kPlayer0);
  BCVoUnit* u = MakeUnit(kPlayer0);
  u->m_iMaxMP = 1000;
  u->m_iMP = 100;
  BCBullet bullet;
  bullet.Init(AsBulletDef(g_bcVoDefMgr.GetDef(63002)));
  // This value is the gain itself: 100 + 40 = 140, and later 180. The maximum of 1000 is far
  // enough away not to limit it.
  bullet.m_iFixedHitValue = 40;
  // Without a shooter the gain is the carried value.
  EXPECT_EQ(u->ApplyProjectileMPGain(&bullet), 1);
  EXPECT_EQ(u->m_iMP, 140);
  // A shooter of another guild gives nothing, of the same guild the value.
  bullet.m_hShooter.Set(shooter);
  u->SetGuildName("Rooks");
  shooter->SetGuildName("Crows");
  EXPECT_EQ(u->ApplyProjectileMPGain(&bullet), 0);
  EXPECT_EQ(u->m_iMP, 140);
  // The names differ in the case of the first letter and still count as the same guild.
  shooter->SetGuildName("rooks");
  EXPECT_EQ(u->ApplyProjectileMPGain(&bullet), 1);
  EXPECT_EQ(u->m_iMP, 180);
  // While status word 1 holds 0x100000 nothing is gained.
  u->m_dwStatus1 = 0x100000u;
  EXPECT_EQ(u->ApplyProjectileMPGain(&bullet), 0);
  EXPECT_EQ(u->m_iMP, 180);
  BCBullet bare;
  EXPECT_EQ(u->ApplyProjectileMPGain(&bare), 0);
}

// The unit update's value pair of kind 29 reaches the unit through the
// hook start-up installs: two numbers over the unit, the first 40 pixels
// higher.
TEST_F(UnitFloatingNumbersTest, TheUpdatesValuePairFloatsTwoNumbersOverItsUnit) {
  BCVoUnit* focus = MakeUnit(kPlayer0, 0, 0);
  g_bcMyUnit.Set(focus);
  g_bcControlUnitSel.Select(focus);
  BCVoUnit* monster = MakeUnit(kMonster, -300, 0);
  BSUnitUpdate r;
  // The flag marks the value pair as present in the update, and the kind says that both values are
  // to be shown.
  r.m_dwFlags = UPD_F_VALUE_PAIR;
  r.m_byValueKind = UPD_VALUE_KIND_TWO;
  r.m_ai64Values[0] = -40;
  r.m_ai64Values[1] = 7;
  ASSERT_EQ(monster->ApplyServerBlockA(r), 1);
  ASSERT_EQ(Added().size(), 2u);
  // At (-300, 24, 0): x = (1 - 0.3) x 512, y = (1 - 0.24) x 384.
  EXPECT_EQ(Added()[0].x, int(0.7f * 512.0f));
  EXPECT_EQ(Added()[0].y, int((1.0f - 0.24f) * 384.0f) - 40);
  EXPECT_EQ(Added()[0].value, 40);
  // The digit set follows the sign of each value separately: -40 on a monster uses set 2 and shows
  // 40, while the positive 7 beside it uses set 0.
  EXPECT_EQ(Added()[0].digitSet, 2);
  EXPECT_EQ(Added()[1].y, int((1.0f - 0.24f) * 384.0f));
  EXPECT_EQ(Added()[1].value, 7);
  EXPECT_EQ(Added()[1].digitSet, 0);
}
