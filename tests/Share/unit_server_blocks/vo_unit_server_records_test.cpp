// The server-side change records of the unit as rules: the bounded
// appenders, the block writers' masks and ids, the worn-item serialisers of
// an empty and a dressed unit, the pair lists, the rule functions and the
// bag operations that test the fit before they create anything.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit_server_blocks/vo_unit_server_rules.h"
#include "Share/unit_server_fixture.h"
#include "core/state/app_globals.h"
#include "support/rule_random_script.h"

using namespace unit_server_test;

namespace {

using Bytes = std::vector<uint8_t>;

// The low byte comes first and higher bits are dropped: 300 becomes 0x2C, 0x01.
Bytes Le16(int v) { return {uint8_t(v), uint8_t(v >> 8)}; }
// Joins the pieces in the order given, so an expected block can be written as its mask followed by
// its values.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A script that makes RandomDigits(n) answer r (its digits, units first).
std::vector<int> DigitsOf(int r, int n) {
  // The loop pushes exactly n digits, so small numbers are padded with zeros: r = 49, n = 2 gives
  // 9, 4, and r = 1 gives 1, 0.
  std::vector<int> digits;
  for (int i = 0; i < n; ++i, r /= 10) digits.push_back(r % 10);
  return digits;
}

}  // namespace

TEST(BSMyPDAppenderTest, AppendsOnlyWhatFitsUnder25614) {
  struct Case {
    int length;
    int which;  // 1, 2, 4 bytes, or 0 for PutBytes of `bytes`
    int bytes;
    int expect;
  };
  // An append may end exactly at 25614 but not past it: 25610 + 4 fits, 25611 + 4 does not. Zero
  // bytes succeed even at the limit, while a negative size is refused however much room there is.
  const Case cases[] = {
      {25613, 1, 0, 1}, {25613, 2, 0, 0}, {25610, 4, 0, 1},  {25611, 4, 0, 0},  {25614, 0, 0, 1},
      {25614, 1, 0, 0}, {14, 0, -1, 0},   {25600, 0, 14, 1}, {25600, 0, 15, 0},
  };
  const uint8_t source[16] = {};
  for (const Case& c : cases) {
    BSMyPD pd;
    // Setting the length directly brings the record to the edge without writing thousands of bytes
    // first.
    pd.m_wLength = uint16_t(c.length);
    int got = 0;
    if (c.which == 1) got = pd.PutU8(0xAB);
    if (c.which == 2) got = pd.PutU16(0xABCD);
    if (c.which == 4) got = pd.PutU32(0xABCDEF01u);
    if (c.which == 0) got = pd.PutBytes(source, c.bytes);
    // `which` doubles as the byte count for the fixed-size calls. For PutBytes the count is
    // `bytes`, with a negative one taken as 0.
    const int added = c.which ? c.which : (c.bytes > 0 ? c.bytes : 0);
    EXPECT_EQ(got, c.expect) << c.length << " + " << c.which << "/" << c.bytes;
    // A refused append leaves the length alone, so no part of the value is counted.
    EXPECT_EQ(int(pd.m_wLength), c.expect ? c.length + added : c.length);
    EXPECT_EQ(uint32_t(pd.m_dwFlagsA | pd.m_dwFlagsB | pd.m_dwFlagsC), 0u) << "appenders leave the flags";
  }
  BSMyPD pd;
  ASSERT_EQ(pd.PutU16(0x1234), 1);
  ASSERT_EQ(pd.PutU32(0xA1B2C3D4u), 1);
  EXPECT_EQ(Bytes(pd.Data(), pd.Data() + pd.DataLength()), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));
  EXPECT_EQ(pd.m_abyGuard[0], MY_PD_GUARD_BYTE);
}

TEST_F(UnitServerTest, AppearanceBlockOfBodySlot0AndEquipmentSlot0) {
  // Both definitions give the same bytes; only the flag announcing the block differs.
  for (int defId : {kPlayer, kCarrier}) {
    BCVoUnit* u = MakeUnit(defId);
    WearBody(u, 0, kBody);
    Wear(u, 0, kDurable);
    u->m_bModelDirty = u->m_bEquipListChanged = 1;
    BSMyPD pd;
    EXPECT_EQ(u->WriteAppearanceBlock(&pd), 1);
    // The five mask bytes number the worn slots from the highest bit of the first byte. Body slots
    // come first and equipment slot n is worn slot 11 + n, so body slot 0 is 0x80 in byte 0 and
    // equipment slot 0 is bit 11, which is 0x10 in byte 1. The values follow in slot order.
    EXPECT_EQ(PDBytes(pd), Cat({{0x80, 0x10, 0, 0, 0}, Le16(kBody), Le16(kDurable)}));
    EXPECT_EQ(uint32_t(pd.m_dwFlagsA), defId == kCarrier ? 0x2000u : 0x8u);
    EXPECT_EQ(u->m_bModelDirty | u->m_bEquipListChanged, 0);
  }
}

TEST_F(UnitServerTest, AnEmptyUnitsSerialisers) {
  BCVoUnit* u = MakeUnit(kPlayer);
  u->m_dwWornOptionMask = 0x7FFFFFu;
  // Bit 0x1 in both dirty words is a bystander. It must survive the writers, which may clear only
  // 0x20 here and 0x400 in the word below.
  u->m_dwDirty2 = 0x21u;
  u->m_dwDirty1 = 0x401u;
  BSMyPD options, special, durability;
  EXPECT_EQ(u->WriteWornOptionsA(&options), 1);
  EXPECT_EQ(u->WriteWornSpecialB(&special), 1);
  EXPECT_EQ(u->WriteWornDurabilityA(&durability), 1);
  // An empty slot still takes one zero byte in the option and special lists: 11 body slots and 23
  // equipment slots make 34. The durability list has only its 5-byte mask, with room for 40 bits.
  EXPECT_EQ(PDBytes(options), Bytes(34, 0));
  EXPECT_EQ(PDBytes(special), Bytes(34, 0));
  EXPECT_EQ(PDBytes(durability), Bytes(5, 0));
  EXPECT_EQ(uint32_t(options.m_dwFlagsA), 0x40000000u);
  EXPECT_EQ(uint32_t(special.m_dwFlagsB), 0x4000000u);
  EXPECT_EQ(uint32_t(durability.m_dwFlagsB), 0x4u);
  EXPECT_EQ(u->m_dwWornOptionMask, 0u);
  EXPECT_EQ(u->m_dwDirty2, 0x1u);
  EXPECT_EQ(u->m_dwDirty1, 0x1u);
  // One record takes all three blocks, so each writer has to add its flag to the word and keep
  // those already there.
  BSMyPD b;
  u->WriteWornOptionsB(&b);
  u->WriteWornSpecialA(&b);
  u->WriteWornDurabilityB(&b);
  EXPECT_EQ(uint32_t(b.m_dwFlagsA), 0x80000000u);
  EXPECT_EQ(uint32_t(b.m_dwFlagsB), 0x2000000u | 0x8u);
}

TEST_F(UnitServerTest, DurabilityMaskOfBodySlot9AndWornSlot33) {
  BCVoUnit* u = MakeUnit(kPlayer);
  WearBody(u, 9, kBody)->SetDurability(7);
  Wear(u, 22, kDurable)->SetDurability(300);
  Wear(u, 4, kPlain);  // no durability: not listed
  BSMyPD pd;
  u->WriteWornDurabilityB(&pd);
  // Body slot 9 is bit 9, 0x40 in byte 1. Equipment slot 22 is worn slot 33, 0x40 in byte 4. The
  // plain item in equipment slot 4 would be bit 15, 0x01 in byte 1, and that bit stays clear.
  EXPECT_EQ(PDBytes(pd), Cat({{0, 0x40, 0, 0, 0x40}, Le16(7), Le16(300)}));
  EXPECT_EQ(uint32_t(pd.m_dwFlagsB), 0x8u);
}

TEST_F(UnitServerTest, AnItemWithOneOptionTakes24Bytes) {
  BCVoUnit* u = MakeUnit(kPlayer);
  Wear(u, 2, kDurable)->SetOption(5, 7);    // worn slot 13
  Wear(u, 3, kSpecial)->SetItemValueI(77);  // worn slot 14
  BSMyPD options, special;
  u->WriteWornOptionsA(&options);
  u->WriteWornSpecialA(&special);
  // Slots 0 to 12 give 13 zero bytes. Slot 13 gives a marker 1 and 23 option bytes with 7 at index
  // 5. Slots 14 to 33 give 20 more zeros, so the special item in slot 14 counts as empty here. The
  // total is 57 bytes.
  Bytes expect(13, 0);
  expect.push_back(1);
  for (int i = 0; i < 23; ++i) expect.push_back(i == 5 ? 7 : 0);
  expect.resize(expect.size() + 20, 0);
  EXPECT_EQ(PDBytes(options), expect);
  // In the special list the roles swap: slot 13, which holds the item with the option, is one of
  // these 14 zeros.
  Bytes kinds(14, 0);
  // gcc 12 warns that the insert's inlined copy reads past the 14 bytes it
  // grows from (a false -Warray-bounds and -Wstringop-overread, seen at -O2
  // with ThreadSanitizer); the insert is an ordinary one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
  // Slot 14 gives the marker 3 and then 77 as four bytes, low byte first. The 19 slots after it
  // add one zero each, 38 bytes in all.
  kinds.insert(kinds.end(), {3, 77, 0, 0, 0});
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  kinds.resize(kinds.size() + 19, 0);
  EXPECT_EQ(PDBytes(special), kinds);
}

TEST_F(UnitServerTest, TheSerialisersGoOnPastAValueThatDoesNotFit) {
  BCVoUnit* u = MakeUnit(kPlayer);
  Wear(u, 0, kDurable)->SetDurability(9);
  BSMyPD pd;
  pd.m_wLength = MY_PD_MAX_SIZE - 6;  // room for the 5-byte mask, not for the u16 after it
  EXPECT_EQ(u->WriteWornDurabilityA(&pd), 1);
  // The mask went in and the 16-bit value was refused whole, leaving one byte free. The writer
  // still answers 1 and sets its flag, so its answer does not tell a caller that every value was
  // stored.
  EXPECT_EQ(int(pd.m_wLength), MY_PD_MAX_SIZE - 1);
  EXPECT_EQ(uint32_t(pd.m_dwFlagsB), 0x4u);
}

TEST_F(UnitServerTest, TheTimedEquipmentListIsBoundedByItsBuffer) {
  BCVoUnit* u = MakeUnit(kPlayer);
  EXPECT_EQ(u->HasTimedEquip(), 0);
  uint8_t out[16] = {};
  EXPECT_EQ(u->WriteTimedEquipList(out, sizeof out), 0);
  // The amount is wider than the list's field: of 0x12345 only the low 16 bits, 0x2345, are
  // written, as 0x45, 0x23.
  Wear(u, 5, kPlain)->SetAmount(0x12345);
  EXPECT_EQ(u->HasTimedEquip(), 1);
  u->m_bEquipDirty = 1;
  EXPECT_EQ(u->WriteTimedEquipList(out, sizeof out), 5);
  EXPECT_EQ(Bytes(out, out + 5), (Bytes{3, 0, 5, 0x45, 0x23}));
  EXPECT_EQ(u->m_bEquipDirty, 0);
  // The list needs 5 bytes, so a buffer of 4 is one short and the answer is 0.
  EXPECT_EQ(u->WriteTimedEquipList(out, 4), 0) << "a list that does not fit is not cut";
}

TEST_F(UnitServerTest, TheSummonedCreatureListWithAStaleHandle) {
  BCVoUnit* u = MakeUnit(kPlayer);
  BCVoUnit* slave = MakeUnit(kPlayer);
  BCVoUnit* gone = MakeUnit(kPlayer);
  u->m_hSohwanSlave[0].Set(slave);
  u->m_hSohwanSlave[1].Set(gone);
  u->m_iSohwanSlaveCount = 2;
  u->m_dwDirty1 = 0x4000000u;
  const int slaveIndex = u->m_hSohwanSlave[0].m_iIndex;
  // Removing the object leaves the handle's stored index behind, which makes the handle stale. The
  // index is read from the handle inside the same statement.
  g_bcInstMgr.Remove(u->m_hSohwanSlave[1].m_iIndex);
  BSMyPD pd;
  EXPECT_EQ(u->GetSohwansuListPDs(&pd), 1);
  // The count byte stays 2 and the stale handle is written as index 0, so the list keeps one entry
  // for each counted creature. The mismatch is logged, but the block is still sent and its dirty
  // bit cleared.
  EXPECT_EQ(PDBytes(pd), (Bytes{2, uint8_t(slaveIndex), uint8_t(slaveIndex >> 8), 0, 0}));
  EXPECT_EQ(uint32_t(pd.m_dwFlagsA), 0x80000u);
  EXPECT_EQ(u->m_dwDirty1, 0u);
  const auto logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("getSohwansuCount != m_iSohwanSlaveCount in BCVoUnit::GetSohwansuListPDs"), std::string::npos);
}

TEST_F(UnitServerTest, CreatureItemBlocksOnlyForDefinition14000) {
  BCVoUnit* plain = MakeUnit(kPlayer);
  BSMyPD pd;
  EXPECT_EQ(plain->WriteCreatureItemBlock(&pd), 0);
  EXPECT_EQ(plain->WriteCreatureChangeBlock(&pd), 0);
  BCVoUnit* owner = MakeUnit(kCreatureOwner);
  BCEquipment* item = Wear(owner, 2, kPlain);
  item->m_iCreatureDefId = 14100;
  item->m_iCreatureHp = 500;
  item->m_iCreatureMp = 60;
  item->m_iCreatureLevel = 7;
  // The value needs more than 32 bits, so its 1 must appear in the fifth of eight bytes; a 32-bit
  // write would lose it.
  item->m_iCreatureExp = 0x100000000LL;
  owner->m_bCreatureItemsChanged = 1;
  EXPECT_EQ(owner->WriteCreatureItemBlock(&pd), 1);
  // This mask has three bytes and counts equipment slots alone, from the highest bit: slot 2 is
  // 0x20. 14100 is 0x3714, hence 0x14, 0x37. The record was also passed to the plain unit's
  // refused calls, so an exact match shows that they wrote nothing.
  EXPECT_EQ(PDBytes(pd), Cat({{0x20, 0, 0},
                              {0x14, 0x37, 0, 0},
                              {0xF4, 1, 0, 0},
                              {60, 0, 0, 0},
                              Le16(7),
                              {0, 0, 0, 0, 1, 0, 0, 0},
                              {0, 0, 0, 0}}));
  EXPECT_EQ(uint32_t(pd.m_dwFlagsA), 0x40000u);
  EXPECT_EQ(owner->m_bCreatureItemsChanged, 0);
  BSMyPD changes;
  EXPECT_EQ(owner->WriteCreatureChangeBlock(&changes), 1);
  EXPECT_EQ(changes.DataLength(), 0) << "no linked creature changed: every mask empty, nothing written";
}

TEST_F(UnitServerTest, The76thPairAndCommit) {
  BCVoUnit* u = MakeUnit(kPlayer);
  // 75 pairs fill the list, and the empty log shows that the last of them still counts as fitting.
  for (int i = 0; i < 75; ++i) u->AddFullPD(i, 100 + i);
  EXPECT_TRUE(ReadErrorLogs().empty());
  u->AddFullPD(9, 8);
  EXPECT_EQ(u->m_iFullPDCountB, 75);
  // The last entry is still the pair added for i = 74, so the refused pair did not overwrite it.
  EXPECT_EQ(u->m_byFullPDB[0][74], 74);
  const auto logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("AddFullPD Error[9,8]"), std::string::npos);
  EXPECT_EQ(u->HasFullPD(3, 103), 0) << "list A is empty until the commit";
  // Pairs are added to list B while HasFullPD looks in list A, so nothing is found until the
  // commit carries B over to A.
  u->CommitFullPD();
  EXPECT_EQ(u->m_iFullPDCountA, 75);
  EXPECT_EQ(u->HasFullPD(3, 103), 1);
  // Both halves of a pair must match: 3 is in the list, but together with 103.
  EXPECT_EQ(u->HasFullPD(3, 104), 0);
  u->ClearFullPDA();
  EXPECT_EQ(u->HasFullPD(3, 103), 0);
}

TEST_F(UnitServerTest, RollLevelChanceByLevelDifference) {
  // The level rule is tested under nation code 1; with 0, as the end of the test shows, the draw
  // is skipped.
  g_iNationCode = 1;
  BCVoUnit* a = MakeUnit(kPlayer);
  BCVoUnit* t = MakeUnit(kPlayer);
  a->m_byUnitCategory = t->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  struct Case {
    int attacker, target, roll, expect;
  };
  // A roll passes when it is below the chance. The pairs on either side of each edge fix that
  // chance by level difference: 50 at 0, 80 at +20, 40 at -10, 20 at -20 and 2 at -29. From +30
  // even a roll of 99 passes, and from -30 even a roll of 0 fails.
  const Case cases[] = {
      {60, 30, 99, 1}, {31, 1, 99, 1},  {30, 60, 0, 0},  {1, 31, 0, 0},   {50, 50, 49, 1},
      {50, 50, 50, 0}, {70, 50, 79, 1}, {70, 50, 80, 0}, {40, 50, 39, 1}, {40, 50, 40, 0},
      {30, 50, 19, 1}, {30, 50, 20, 0}, {41, 70, 1, 1},  {41, 70, 2, 0},
  };
  for (const Case& c : cases) {
    a->m_wLevel = uint16_t(c.attacker);
    t->m_wLevel = uint16_t(c.target);
    RuleRandomScript script(DigitsOf(c.roll, 2));
    EXPECT_EQ(BCVoUnit::RollLevelChance(1, a, t), c.expect) << c.attacker << " on " << c.target << " roll " << c.roll;
  }
  EXPECT_EQ(BCVoUnit::RollLevelChance(0, a, t), 0);
  EXPECT_EQ(BCVoUnit::RollLevelChance(1, nullptr, t), 0);
  // The global goes back before the test ends. The checks above are EXPECTs, which do not leave
  // the function on failure, so this line is reached even then.
  g_iNationCode = 0;
  {
    // A roll of 99 at levels 41 against 70 would fail under the level rule, so a pass here can
    // only come from skipping it.
    RuleRandomScript script({9, 9});
    EXPECT_EQ(BCVoUnit::RollLevelChance(1, a, t), 1);
    EXPECT_EQ(script.Draws(), 0) << "other editions always pass without a draw";
  }
}

TEST(UnitPrizeMoneyTest, DrawPrizeMoneyBands) {
  struct Case {
    int r;
    int next;
    int64_t expect;
  };
  // The first draw runs from 0 to 9999 and lower numbers pay more. The cases sit on band edges: 12
  // still pays 1000000000 and 13 pays half of that; 7632 pays 500000 and 7633 drops to 100000,
  // which holds up to 9999.
  const Case cases[] = {{0, 20, 100000000000LL}, {0, 3, 10000000000LL}, {1, 0, 5000000000LL}, {12, 0, 1000000000LL},
                        {13, 0, 500000000LL},    {632, 0, 50000000LL},  {7632, 0, 500000},    {7633, 0, 100000},
                        {8000, 0, 100000},       {9999, 0, 100000}};
  for (const Case& c : cases) {
    std::vector<int> script = DigitsOf(c.r, 4);
    // The extra value answers a further draw after the four digits. It decides the prize when r is
    // 0: 20 gives ten times what 3 gives.
    script.push_back(c.next);
    RuleRandomScript draws(script);
    EXPECT_EQ(BCVoUnit::DrawPrizeMoney(), c.expect) << c.r;
  }
}

TEST(UnitServerRulesTest, SmallRuleFunctions) {
  // The record starts as nines so that a refused id can be seen to leave it untouched.
  int32_t record[4] = {9, 9, 9, 9};
  EXPECT_EQ(GetItemReward30011(30010, record), 0);
  EXPECT_EQ(record[0], 9);
  EXPECT_EQ(GetItemReward30011(30011, record), 1);
  EXPECT_EQ(std::vector<int32_t>(record, record + 4), (std::vector<int32_t>{100, 49731, 1, 1}));
  for (int zone : {25, 26, 27, 29, 30, 31}) EXPECT_EQ(IsZone26Or30(zone), zone == 26 || zone == 30) << zone;
}

TEST_F(UnitServerTest, WearGivesOnePointPerItemUntilTheBudgetIsSpent) {
  BCVoUnit* u = MakeUnit(kPlayer);
  BCEquipment* a = Wear(u, 1, kDurable);
  BCEquipment* b = Wear(u, 2, kDurable);
  // Both items use the definition of kDurable, so this one write changes the base value of a and b
  // together.
  a->m_pDef->m_iBaseStatA = 0;  // no base value: never worn
  EXPECT_EQ(u->WearWornItems(100), 0);
  EXPECT_EQ(a->GetDurability(), 0);
  a->m_pDef->m_iBaseStatA = 30;
  // Each item worn takes its base value from the budget: 40 - 30 leaves 10, which is still enough
  // to reach the second item. With 30 nothing is left after the first.
  EXPECT_EQ(u->WearWornItems(40), 0);
  EXPECT_EQ(a->GetDurability(), 1);
  EXPECT_EQ(b->GetDurability(), 1);
  EXPECT_EQ(u->WearWornItems(30), 0) << "the budget is spent after the first item";
  EXPECT_EQ(a->GetDurability(), 2);
  EXPECT_EQ(b->GetDurability(), 1);
  b->SetDurability(950);  // worn out: no wear, its value no longer given
  b->SetItemValue2(4);
  // The answer is the value lost through worn-out items, as a negative number: base 30 plus the 4
  // set above gives -34. The item a is still worn by this call and reaches 3.
  EXPECT_EQ(u->WearWornItems(100), -34);
  EXPECT_EQ(b->GetDurability(), 950);
  u->m_iWearLock = 1;
  u->m_dwDirty1 = 0;
  // The lock stops the wear but not the sum: the loss is still answered and the 0x400 bit of
  // m_dwDirty1 is still set.
  EXPECT_EQ(u->WearWornItems(100), -34);
  EXPECT_EQ(a->GetDurability(), 3) << "locked: no wear";
  EXPECT_EQ(u->m_dwDirty1, 0x400u);
  // The definition outlives this unit's items, so the base value is put back to 0 for whatever
  // uses it next.
  a->m_pDef->m_iBaseStatA = 0;
}

TEST_F(UnitServerTest, ThreeItemsIntoTwoFreeAreasCreateNone) {
  BCVoUnit* u = Player();
  BCInvBag& bag = u->m_unitPD->m_mainBag;
  FillBut(bag, 2);
  const int before = bag.m_wItemCount;
  EXPECT_EQ(u->CreateItemsInMainBag(kPlain, 3, 0), 0);
  EXPECT_EQ(bag.m_wItemCount, before);
  // A refused request must not leave cells reserved, or the two areas would no longer be free for
  // the next call.
  EXPECT_EQ(ReservedCells(bag), 0);
  EXPECT_EQ(u->CreateItemsInMainBag(kPlain, 2, 5), 1);
  EXPECT_EQ(bag.m_wItemCount, before + 2);
  // The third argument, 5, ends up as the new item's first value.
  EXPECT_EQ(bag.GetItemObjectAt(143)->GetItemValue1(), 5);
  EXPECT_EQ(ReservedCells(bag), 0);
  EXPECT_EQ(u->CreateItemsInMainBag(kPlain, 0, 0), 1) << "a count of 0 creates nothing";
  EXPECT_EQ(u->CreateItemsInMainBag(20000, 1, 0), 0) << "no item id";
  EXPECT_EQ(u->CreateItemsInMainBag(41111, 1, 0), 0) << "no definition";
}

TEST_F(UnitServerTest, AStackMergesWithoutAFreeArea) {
  BCVoUnit* u = Player();
  BCInvBag& bag = u->m_unitPD->m_mainBag;
  FillBut(bag, 1);
  // The stack takes the one free area, so the bag is now full and the 7 can only go in by merging:
  // 5 + 7 = 12.
  BCVoObject* stack = Put(bag, kStack, 143, 5);
  EXPECT_EQ(u->CreateItemsInMainBag(kStack, 7, 0), 1);
  EXPECT_EQ(GetItemCount(stack), 12);
  EXPECT_EQ(u->CreateItemsInMainBag(kItem49007, 1, 0), 0) << "a new stack needs an area";
}

TEST_F(UnitServerTest, StowingTheHandItem) {
  BCVoUnit* u = Player();
  BCInvBag& main = u->m_unitPD->m_mainBag;
  BCInvBag& second = u->m_unitPD->m_bag2;
  // Without its arrays the second bag could take nothing, and the later check that it stayed empty
  // would prove little.
  ASSERT_TRUE(second.HasArrays());
  BCVoObject* plain = MakeItem(kPlain);
  main.SetHand(plain, INV_HAND_FROM_BAG, 0);
  EXPECT_EQ(u->StowHandItem(), 1);
  // The call answers 1 even though the item stayed in the hand, so a caller has to look at the
  // hand to learn whether anything was stowed.
  EXPECT_EQ(main.GetHandItem(), plain) << "a non-stackable hand item is never stowed";
  main.ClearHand();
  BCVoObject* held = Put(main, kStack, 10, 2);
  BCVoObject* hand = MakeItem(kStack, 3);
  main.SetHand(hand, INV_HAND_FROM_BAG, 0);
  EXPECT_EQ(u->StowHandItem(), 1);
  EXPECT_EQ(main.GetHandItem(), nullptr);
  // The 3 in the hand join the 2 in the bag, and the hand is emptied.
  EXPECT_EQ(GetItemCount(held), 5);
  // Trade kind 0 goes only into the main bag: with the main bag full it stays.
  main.TakeItemAt(10)->LeaveWorld();
  FillBut(main, 0);
  BCVoObject* again = MakeItem(kStack, 1);
  main.SetHand(again, INV_HAND_FROM_BAG, 0);
  EXPECT_EQ(u->StowHandItem(), 1);
  EXPECT_EQ(main.GetHandItem(), again);
  EXPECT_EQ(second.m_wItemCount, 0);
  BCVoUnit* none = MakeUnit(kPlayer);
  delete none->m_unitPD;
  // Clearing the pointer after the delete gives the call a null to test instead of a dangling
  // address.
  none->m_unitPD = nullptr;
  EXPECT_EQ(none->StowHandItem(), 0);
}

TEST_F(UnitServerTest, ConsumingItem49007) {
  BCVoUnit* u = Player();
  BCInvBag& main = u->m_unitPD->m_mainBag;
  EXPECT_EQ(u->ConsumeItem49007(0, 0, 0), 0) << "not held";
  BCVoObject* held = Put(u->m_unitPD->m_bag2, kItem49007, 0, 2);
  EXPECT_EQ(u->ConsumeItem49007(0, 0, 0), 1);
  EXPECT_EQ(GetItemCount(held), 1) << "the second bag's when the main bag holds none";
  // With the item in both bags the main one is used first: its 4 drop to 3 and the second bag's
  // count stays at 1.
  BCVoObject* inMain = Put(main, kItem49007, 0, 4);
  EXPECT_EQ(u->ConsumeItem49007(0, 0, 0), 1);
  EXPECT_EQ(GetItemCount(inMain), 3);
  EXPECT_EQ(GetItemCount(held), 1);
  u->m_bActionLock = 1;
  EXPECT_EQ(u->ConsumeItem49007(0, 0, 0), 0);
  // The lock is released before the flag is set, so the next refusal comes from bit 0x20 alone.
  u->m_bActionLock = 0;
  u->m_uFlags |= 0x20u;
  EXPECT_EQ(u->ConsumeItem49007(0, 0, 0), 0);
  EXPECT_EQ(GetItemCount(inMain), 3);
}

TEST_F(UnitServerTest, CreatureChangeBlocksByTheLinkedCreaturesWord) {
  BCVoUnit* owner = MakeUnit(kCreatureOwner);
  BCVoUnit* creature = MakeUnit(kPlayer);
  BCEquipment* item = Wear(owner, 9, kPlain);  // mask byte 1, bit 0x40
  item->m_iCreatureDefId = 14100;
  item->m_iCreatureHp = 0x01020304;
  item->m_iCreatureLevel = 0x0506;
  item->m_creature.Set(creature);
  // Bit 0x8000000 asks for value A and 0x40000000 for value C. Bit 0x1 belongs to neither and must
  // stay set.
  creature->m_dwDirty1 = 0x8000000u | 0x40000000u | 0x1u;
  BCVoUnit* slave = MakeUnit(kPlayer);
  // The record is placed at index 1 and index 0 stays empty, so the mask byte is 0x40 and not
  // 0x80: the highest bit stands for the first slave.
  owner->m_hSohwanSlave[1].Set(slave);
  slave->SetPendingRecordA(7, 0x11, 0x22);
  BSMyPD pd;
  EXPECT_EQ(owner->WriteCreatureChangeBlock(&pd), 1);
  Bytes expect = {0, 0x40, 0, 4, 3, 2, 1,  // pass 1: value A
                  0, 0x40, 0, 6, 5};       // pass 4: value C
  expect.push_back(0x40);                  // the second slave's record
  uint8_t record[9];
  // A second unit given the same arguments produces the expected nine bytes, so this test does not
  // depend on the record's layout.
  BCVoUnit probe;
  probe.SetPendingRecordA(7, 0x11, 0x22);
  probe.TakePendingRecordA(record);
  expect.insert(expect.end(), record, record + 9);
  EXPECT_EQ(PDBytes(pd), expect);
  EXPECT_EQ(uint32_t(pd.m_dwFlagsA), 0x100000u | 0x1000000u | 0x800000u);
  EXPECT_EQ(creature->m_dwDirty1, 0x8000000u | 0x1u) << "the fourth pass clears its bit";
  BSMyPD again;
  owner->WriteCreatureChangeBlock(&again);
  // Value A is sent again because its bit stays set after a write. Value C is gone because its bit
  // was cleared, and the slave's record because taking it empties it.
  EXPECT_EQ(PDBytes(again), (Bytes{0, 0x40, 0, 4, 3, 2, 1})) << "the slave's record was taken";
}

TEST_F(UnitServerTest, ForwardersAnswer0WithoutPersistentData) {
  BCVoUnit* u = MakeUnit(kPlayer);
  delete u->m_unitPD;
  u->m_unitPD = nullptr;
  BSMyPD pd;
  const uint8_t bytes[16] = {};
  EXPECT_EQ(u->LoadMainBagRecords(bytes, 16), 0);
  EXPECT_EQ(u->WriteBag2Changed(&pd), 0);
  EXPECT_EQ(u->WriteChangoMoney(&pd), 0);
  EXPECT_EQ(u->ReadChangoMoney(bytes, 16), 0);
  EXPECT_EQ(u->WriteBag2Stub(1, 2), 0);
  BCVoUnit* p = Player();
  // The amount is wider than 32 bits, though the check below only asks that something was written.
  p->m_unitPD->m_chango.SetMoney(0x0102030405LL);
  EXPECT_EQ(p->WriteBag2Stub(1, 2), 1);
  EXPECT_EQ(p->WriteChangoMoney(&pd), 1);
  EXPECT_GT(pd.DataLength(), 0);
}
