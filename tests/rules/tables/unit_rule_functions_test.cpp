/*
 * Checks four small rule functions: whether two unit commands count as different updates, which
 * effect definitions belong to a status bit, near equality of floating-point numbers, and a stub
 * with a constant answer. The command tests build a record with known values, change a single
 * field and look up in a per-family table whether that change should count. The other tests
 * compare answers with literal values, including inputs that have no entry.
 */
#include "rules/tables/unit_rule_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "net/unit_cmd.h"

namespace {
// Which fields a family compares besides the actor.
struct FamilyCase {
  // The command code divided by 1000, so codes 3000 to 3999 all belong to family 3.
  uint32_t family;
  bool position, param1, param2, param3;
};

// The actor is not a column because all twelve families compare it. Family 1 compares nothing
// beyond it.
const FamilyCase kFamilies[] = {
    {1, false, false, false, false}, {2, true, false, false, false}, {3, true, true, false, false},
    {4, false, true, true, false},   {5, false, true, false, false}, {6, false, true, false, false},
    {7, false, true, true, false},   {8, false, true, true, true},   {9, false, true, true, true},
    {10, true, true, true, false},   {11, true, true, true, true},   {12, true, true, true, true},
};

// Gives the actor, parameters and coordinates distinct values, so a comparison that mixed up two
// of these fields would not pass by accident.
BSUnitCmd Command(uint32_t code) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = 100;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = 7;
  cmd.m_iParam1 = 11;
  cmd.m_iParam2 = 22;
  cmd.m_iParam3 = 33;
  cmd.m_fX = 1.5f;
  cmd.m_fY = 2.5f;
  cmd.m_fZ = 3.5f;
  return cmd;
}

enum Field { ACTOR, X, Y, Z, P1, P2, P3, TICK, RESERVED };

// Alters one field and leaves the rest alone, so a changed answer can only come from that field.
void Change(BSUnitCmd* cmd, Field f) {
  switch (f) {
    case ACTOR: cmd->m_iActorId += 1; break;
    case X: cmd->m_fX = std::nextafter(cmd->m_fX, 10.0f); break;  // the smallest step: compared exactly
    case Y: cmd->m_fY = std::nextafter(cmd->m_fY, 10.0f); break;
    case Z: cmd->m_fZ = std::nextafter(cmd->m_fZ, 10.0f); break;
    case P1: cmd->m_iParam1 += 1; break;
    case P2: cmd->m_iParam2 += 1; break;
    case P3: cmd->m_iParam3 += 1; break;
    case TICK: cmd->m_iServerTick += 1; break;
    case RESERVED: cmd->m_byReserved = 1; break;
  }
}
}  // namespace

TEST(UnitRuleFunctionsTest, UpdateRecordDiffersComparesWhatEachFamilyCarries) {
  for (const FamilyCase& f : kFamilies) {
    // Tries the first code, one inside and the last code of the family, which pins the division by
    // 1000 at both ends.
    for (uint32_t code : {f.family * 1000, f.family * 1000 + 6, f.family * 1000 + 999}) {
      const BSUnitCmd a = Command(code);
      EXPECT_EQ(UpdateRecordDiffers(a, a), 0) << code;
      // The tick and the reserved byte must not count in any family: two commands sent at
      // different ticks can still be the same update.
      const struct {
        Field field;
        bool compared;
      } fields[] = {{ACTOR, true},  {X, f.position}, {Y, f.position}, {Z, f.position},  {P1, f.param1},
                    {P2, f.param2}, {P3, f.param3},  {TICK, false},   {RESERVED, false}};
      for (const auto& field : fields) {
        BSUnitCmd b = a;
        Change(&b, field.field);
        EXPECT_EQ(UpdateRecordDiffers(a, b), field.compared ? 1 : 0) << "code " << code << " field " << field.field;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(UpdateRecordDiffers(b, a), field.compared ? 1 : 0) << "code " << code << " field " << field.field;
      }
    }
  }
}

TEST(UnitRuleFunctionsTest, UpdateRecordDiffersOnCodesAndFamiliesOutsideTheTable) {
  // Two move commands that differ only in param2 are the same update.
  BSUnitCmd a = Command(3006), b = Command(3006);
  b.m_iParam2 = 999;
  EXPECT_EQ(UpdateRecordDiffers(a, b), 0);
  // A different code always differs, even within a family.
  EXPECT_EQ(UpdateRecordDiffers(Command(3006), Command(3007)), 1);
  // Both codes fall in family 0, which compares no fields, so the code itself has to be compared
  // before the family is looked at.
  EXPECT_EQ(UpdateRecordDiffers(Command(0), Command(1)), 1);
  // Families 0 and above 12 compare nothing else.
  for (uint32_t code : {0u, 999u, 13000u, 99999u, 0xFFFFFFFFu}) {
    // 0xFFFFFFFF / 1000 is 4294967, so the family number must be bounded before it selects
    // anything. The two records differ in actor, position and param3, yet answer 0.
    BSUnitCmd c = Command(code), d = Command(code);
    d.m_iActorId = 1234;
    d.m_fX = -50.0f;
    d.m_iParam3 = 0;
    EXPECT_EQ(UpdateRecordDiffers(c, d), 0) << code;
  }
}

TEST(UnitRuleFunctionsTest, StatusEffectDefinitionsOfEachBit) {
  struct Row {
    uint32_t bit;
    int first, second;
  };
  // A second value of 0 means the bit has one definition. Different bits can share one, as 0x1,
  // 0x800000 and 0x2000000 do with 83085, so a definition does not lead back to a single bit.
  const Row rows[] = {
      {0x1, 83085, 0},        {0x2, 83084, 0},        {0x20, 83077, 0},       {0x80, 83078, 83118},
      {0x100, 83079, 83119},  {0x200, 83080, 83120},  {0x400, 83081, 83121},  {0x800, 83082, 83122},
      {0x1000, 83083, 83117}, {0x4000, 83124, 83125}, {0x10000, 83094, 0},    {0x20000, 83100, 0},
      {0x40000, 83103, 0},    {0x80000, 83109, 0},    {0x100000, 83106, 0},   {0x200000, 83112, 83123},
      {0x400000, 83036, 0},   {0x800000, 83085, 0},   {0x1000000, 83084, 0},  {0x2000000, 83085, 0},
      {0x4000000, 83701, 0},  {0x10000000, 83162, 0}, {0x20000000, 83165, 0}, {0x40000000, 82533, 0},
  };
  for (const Row& r : rows) {
    // Filled with -1 so that a slot left unwritten is told apart from one set to 0.
    int32_t pair[STATUS_EFFECT_PAIR] = {-1, -1};
    GetStatusEffectDefs(r.bit, pair);
    EXPECT_EQ(pair[0], r.first) << std::hex << r.bit;
    EXPECT_EQ(pair[1], r.second) << std::hex << r.bit;
  }
  // Bits without effects, a combination of bits and 0 fill two zeros.
  for (uint32_t bit : {0x0u, 0x4u, 0x8u, 0x10u, 0x40u, 0x2000u, 0x8000u, 0x8000000u, 0x80000000u, 0x3u}) {
    // 0x3 combines two bits that each have a definition and still gives zeros: the argument is
    // matched as a whole value, not tested bit by bit.
    int32_t pair[STATUS_EFFECT_PAIR] = {-1, -1};
    GetStatusEffectDefs(bit, pair);
    EXPECT_EQ(pair[0], 0) << std::hex << bit;
    EXPECT_EQ(pair[1], 0) << std::hex << bit;
  }
  // Uses a bit that has two definitions, so there would be something to write. There is no
  // expectation: returning without a crash is the check.
  GetStatusEffectDefs(0x80, nullptr);
}

// The difference counts, not its sign. In double arithmetic 1.001 - 1.0 comes out just under
// 0.001, while 1.0011 - 1.0 is clearly above it.
TEST(UnitRuleFunctionsTest, FloatNearlyEqualWithinAThousandth) {
  EXPECT_EQ(FloatNearlyEqual(1.0, 1.001), 1);
  EXPECT_EQ(FloatNearlyEqual(1.001, 1.0), 1);
  EXPECT_EQ(FloatNearlyEqual(1.0, 1.0011), 0);
  EXPECT_EQ(FloatNearlyEqual(-1.0, -1.0011), 0);
  EXPECT_EQ(FloatNearlyEqual(0.0, -0.0), 1);
  EXPECT_EQ(FloatNearlyEqual(5.0, 5.0), 1);
  // Comparisons with NaN are false, so the function has to ask whether the difference is within
  // the limit; asking whether it is not above the limit would answer 1.
  EXPECT_EQ(FloatNearlyEqual(5.0, NAN), 0);
  // Float arguments widen exactly: 0.5 and 0.5009765625 are representable.
  EXPECT_EQ(FloatNearlyEqual(0.5f, 0.5009765625f), 1);
}

// The answer does not depend on the argument for zero, positive or negative values.
TEST(UnitRuleFunctionsTest, ServerAuditStubAnswersOne) {
  for (int v : {0, 1, -1, 123456}) EXPECT_EQ(ServerAuditStub(v), 1);
}
