// The small accessors of the shared unit rules: the indexed ones stay inside
// their arrays, the speed change marks itself, the packed record is
// little-endian, and the record-backed ones answer 0 without their record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Share/unit/vo_unit.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

TEST(UnitAccessorsTest, IndexedCountersAndValuesStayInsideTheirArrays) {
  BCVoUnit unit;
  // The array has 34 counters, 0 to 33. A write outside it is dropped and a read outside it gives
  // 0, which is why the same 77 is expected back only for indexes inside.
  struct Case {
    int index;
    bool inside;
  } times[] = {{0, true}, {33, true}, {34, false}, {-1, false}, {1000, false}};
  for (const Case& c : times) {
    unit.SetEffectTime(c.index, 77);
    EXPECT_EQ(unit.GetEffectTime(c.index), c.inside ? 77u : 0u) << c.index;
  }
  EXPECT_EQ(unit.m_dwEffectTime[0], 77u);
  EXPECT_EQ(unit.m_dwEffectTime[33], 77u);
  EXPECT_EQ(unit.m_dwIndexedEffectTime[0], 0u) << "the array after the counters is untouched";
  unit.SetEffectTime2(1, 5);
  unit.SetEffectTime2(2, 9);
  EXPECT_EQ(unit.m_dwEffectTime2[1], 5u);
  EXPECT_EQ(unit.GetEffectTime2(2), 0u);
  EXPECT_EQ(unit.m_iEffectValue6, 0) << "written past the two counters";
  // The values by number, each to its own field.
  for (int n = 0; n < 8; ++n) unit.SetEffectValue(n, 100 + n);
  // The fields are named one by one, so two numbers swapped in both the setter and the getter
  // would still be caught. The values are copied here, which is why the array comes after the loop
  // that sets them.
  const int32_t fields[] = {unit.m_iEffectValue0, unit.m_iEffectValue1, unit.m_iEffectValue2, unit.m_iEffectValue3,
                            unit.m_iEffectValue4, unit.m_iEffectValue5, unit.m_iEffectValue6, unit.m_iEffectValue7};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(fields[n], 100 + n) << n;
    EXPECT_EQ(unit.GetEffectValue(n), 100 + n) << n;
  }
  unit.SetEffectValue(8, 1);
  unit.SetEffectValue(-1, 1);
  EXPECT_EQ(unit.GetEffectValue(8), 0);
  EXPECT_EQ(unit.GetEffectValue(-1), 0);
}

TEST(UnitAccessorsTest, ValueAddsFlagsAndTheSpeedMark) {
  BCVoUnit unit;
  // 0x6 holds the bits 0x2 and 0x4. HasCompanion4 looks at 0x4, and clearing that bit must leave
  // 0x2 standing.
  unit.SetCompanionFlagBits(0x6);
  EXPECT_EQ(unit.TestCompanionFlagBits(0x2), 1);
  EXPECT_EQ(unit.TestCompanionFlagBits(0x1), 0);
  EXPECT_EQ(unit.HasCompanion4(), 1);
  unit.ClearCompanionFlagBits(0x4);
  EXPECT_EQ(unit.m_dwCompanionFlags, 0x2u);
  unit.AddAttackBonus(7);
  unit.AddAttackBonus(-2);
  unit.AddCreatureDefence(-3);
  unit.AddEffectValue0(11);
  EXPECT_EQ(unit.m_iAttackBonus, 5);
  EXPECT_EQ(unit.m_iCreatureDefence, -3);
  EXPECT_EQ(unit.m_iEffectValue0, 11);
  // Cleared first, so that the mark found below can only come from the speed change.
  unit.m_dwDirty1 = 0;
  // In 32 bits -0x10005 is 0xFFFEFFFB, so the low half is 0xFFFB.
  unit.AddMoveSpeedMod(-0x10005);
  EXPECT_EQ(unit.m_iMoveSpeedMod, -0x10005);
  EXPECT_EQ(unit.m_dwDirty1, 0x80000000u);
  EXPECT_EQ(unit.GetMoveSpeedModLow(), 0xFFFBu) << "the low 16 bits of the two's complement";
  // The first two numbers are one pair and the last two the other; a difference in either place is
  // enough for 1.
  EXPECT_EQ(BCVoUnit::IsPairDifferent(1, 2, 1, 2), 0);
  EXPECT_EQ(BCVoUnit::IsPairDifferent(1, 2, 1, 3), 1);
  EXPECT_EQ(BCVoUnit::IsPairDifferent(1, 2, 0, 2), 1);
  unit.m_vPos = Vec3{1.5f, -2.0f, 3.25f};
  Vec3 copy{};
  unit.CopyPosition(&copy);
  EXPECT_EQ(copy.x, 1.5f);
  EXPECT_EQ(copy.y, -2.0f);
  EXPECT_EQ(copy.z, 3.25f);
}

TEST(UnitAccessorsTest, PackedNineByteRecordIsLittleEndian) {
  uint8_t record[9];
  // The filler makes a byte that the initialiser skips show up in the comparison.
  std::memset(record, 0xEE, sizeof record);
  // One byte comes first, then two 32-bit words at offsets 1 and 5 with no padding. That is why
  // the test compares bytes: 0x01020304 is stored as 04 03 02 01, and -2 as FE FF FF FF.
  BCVoUnit::InitPackedRecord9(record, 0x5A, 0x01020304, -2);
  const uint8_t set[9] = {0x5A, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(record, set, 9), 0);
  BCVoUnit::InitPackedRecord9(record, 1, 0, 0);
  BCVoUnit::OrPackedRecord9Word1(record, 0x80000001u);
  // The second word gathers bits over two calls: 0x00FF0000 and 0x1 make 0x00FF0001, stored as 01
  // 00 FF 00.
  BCVoUnit::OrPackedRecord9Word2(record, 0x00FF0000u);
  BCVoUnit::OrPackedRecord9Word2(record, 0x1u);
  const uint8_t ored[9] = {0x01, 0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0xFF, 0x00};
  EXPECT_EQ(std::memcmp(record, ored, 9), 0);
}

TEST(UnitAccessorsTest, RecordBackedValuesAnswerZeroWithoutTheirRecord) {
  BCVoUnit unit;
  EXPECT_EQ(unit.GetTradeOffer(), nullptr);
  EXPECT_EQ(unit.GetTradeOfferMoney(), 0);
  EXPECT_EQ(unit.GetDefSpeed(), 0.0f);
  EXPECT_EQ(unit.GetDefSpeedValue(), 0);
  unit.AddPDTotal(5);  // nothing to add to
  unit.m_pTradeOffer = new BSP2PTradeOffer;
  // More than 32 bits can hold, so a getter that narrowed the amount would fail; the PD total
  // below is checked the same way.
  unit.m_pTradeOffer->m_i64Money = 5000000000LL;
  EXPECT_EQ(unit.GetTradeOffer(), unit.m_pTradeOffer);
  EXPECT_EQ(unit.GetTradeOfferMoney(), 5000000000LL);
  unit.m_unitPD = new BSUnitPD;
  unit.AddPDTotal(4000000000LL);
  unit.AddPDTotal(-1);
  EXPECT_EQ(unit.m_unitPD->m_i64Total, 3999999999LL);
  auto def = std::make_unique<BCVoUnitDef>(nullptr, 10000);
  def->m_iSpeed = 350;
  def->m_fSpeed = 3.5f;
  unit.m_pUnitDef = def.get();
  EXPECT_EQ(unit.GetDefSpeed(), 3.5f);
  EXPECT_EQ(unit.GetDefSpeedValue(), 350);
  // def was declared after unit and is destroyed before it, so the pointer is taken out while the
  // definition still exists.
  unit.m_pUnitDef = nullptr;
}

// An NPC's script id is its definition's value 19; a unit made again from
// another definition takes that one's (0: no page of its own).
TEST(UnitAccessorsTest, TheScriptIdIsTheDefinitionsValue19) {
  auto npc = std::make_unique<BCVoUnitDef>(nullptr, 18002);
  npc->m_iValue19 = 18002;
  auto monster = std::make_unique<BCVoUnitDef>(nullptr, 11001);
  BCVoUnit unit(npc.get());
  EXPECT_EQ(unit.GetScriptId(), 18002);
  // The monster's definition leaves value 19 unset and 0 is expected, so the 18002 from before
  // must not linger.
  unit.InitFromDef(monster.get());
  EXPECT_EQ(unit.GetScriptId(), 0);
  // Brings 18002 back first, so that the 0 below comes from the null definition and is not left
  // over from the monster.
  unit.InitFromDef(npc.get());
  unit.InitFromDef(nullptr);
  EXPECT_EQ(unit.GetScriptId(), 0);
}
