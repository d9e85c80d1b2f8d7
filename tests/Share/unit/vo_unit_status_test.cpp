// The status words' remaining-time lookups and the status blocks of the
// unit update. The expected places of the counters and the byte layouts of
// the blocks are written here from the block and counter tables, not taken
// from the unit's own lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_fixture.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"
#include "rules/tables/unit_pd.h"
#include "support/wire_builder.h"

namespace {

// Answered when the mask finds no counter. It differs from 0, which a lookup gives for a counter
// that has run down and, for some bits of the persistent data, when the unit has no record.
constexpr uint32_t kNoTime = 0x7FFFFFFFu;

// A unit of no definition, with or without persistent data.
struct StatusUnit {
  // The definition is null, so the unit starts with cleared status words and counters. The record
  // is attached after that step, and the tests fill the counters they compare.
  explicit StatusUnit(bool withPD) {
    unit.InitFromDef(nullptr);
    if (withPD) unit.m_unitPD = new BSUnitPD;
  }
  // Makes no check of the pointer, so call it just on units built with the record.
  BSUnitPD& PD() { return *unit.m_unitPD; }
  BCVoUnit unit;
};

// The persistent counters by their place in the record.
enum PDCounter {
  // Each name gives the word and the bit: PD_W2_400 is word 2, bit 0x400. The numbers are written
  // out so that a reordered record fails the tests instead of moving along with them.
  PD_W1_10000000 = 0,
  PD_W1_20000000 = 1,
  PD_W2_80 = 2,
  PD_W2_100 = 3,
  PD_W2_400 = 4,
  PD_W2_100000 = 5,
  // The step from 5 to 11 matches the six bit positions from 0x100000 to 0x4000000.
  PD_W2_4000000 = 11,
  PD_W2_40000000 = 12,
  PD_W2_80000000 = 13,
  PD_W3_2 = 14,
  PD_W3_8000 = 15,
  PD_W3_10000 = 16,
  // Again one place for each bit position: 0x10000 to 0x80000000 is 15 positions, 16 to 31 is 15
  // places.
  PD_W3_80000000 = 31,
  PD_W4_800000 = 32,
  PD_W4_1000000 = 33,
};

using Block = std::vector<uint8_t>;
// Copies the body, so the block stays valid after the builder, often a temporary of the calling
// expression, is gone.
Block Bytes(const WireBuilder& w) { return Block(w.Body().begin(), w.Body().end()); }

// Runs a reader over the whole buffer (held on the heap at its exact size,
// so a read past it is caught under ASan): 1 or 0, and the bytes taken.
using Reader = int (BCVoUnit::*)(const uint8_t*&, const uint8_t*);
// taken is how far the reader moved the cursor. A refused block must leave it at 0, and an
// accepted one must stop at the first byte of whatever follows.
struct ReadResult {
  int ok;
  long taken;
};
// The length must not exceed the block's size, as the copy is made without a check. The reader
// gets the cursor by reference and the end as a plain pointer, the same pair a caller with a
// longer packet would hand it.
ReadResult Read(BCVoUnit& unit, Reader reader, const Block& bytes, size_t length) {
  Block copy(bytes.begin(), bytes.begin() + long(length));
  // An empty buffer is passed as two null pointers, so a reader that touches even one byte fails.
  // The difference of two null pointers is 0, which keeps taken correct.
  const uint8_t* begin = copy.empty() ? nullptr : copy.data();
  const uint8_t* cursor = begin;
  const int ok = (unit.*reader)(cursor, begin ? begin + copy.size() : nullptr);
  return {ok, long(cursor - begin)};
}
ReadResult Read(BCVoUnit& unit, Reader reader, const Block& bytes) { return Read(unit, reader, bytes, bytes.size()); }

}  // namespace

// ---- remaining times --------------------------------------------------------

TEST(UnitStatusTime, Word1AnswersTheFirstBitOfItsOrder) {
  StatusUnit s(false);
  BCVoUnit& u = s.unit;
  // Word 1's counters lie in the unit in this bit order.
  const uint32_t order[] = {0x1,     0x2,     0x400000, 0x8,      0x10,      0x20,     0x40,      0x80,      0x100,
                            0x200,   0x400,   0x800,    0x1000,   0x2000,    0x4000,   0x8000,    0x10000,   0x20000,
                            0x40000, 0x80000, 0x100000, 0x800000, 0x1000000, 0x200000, 0x2000000, 0x4000000, 0x8000000};
  // Each slot holds 100 plus its own index, so a wrong answer tells which slot was read. Bit
  // 0x400000 sits in slot 2 and must answer 102; bit 0x200000 sits in slot 23 and must answer 123.
  for (int i = 0; i < 27; ++i) u.m_dwEffectTime[i] = 100u + uint32_t(i);
  for (int i = 0; i < 27; ++i) EXPECT_EQ(u.GetStatusTime1(order[i]), 100u + uint32_t(i)) << std::hex << order[i];

  // For masks of several bits the slot order decides, not the size of the bit. 0x400008 holds
  // slots 2 and 3 and answers 102, although 0x8 is the lower bit.
  struct Case {
    uint32_t mask;
    uint32_t expected;
  } cases[] = {
      {0, kNoTime},
      {0x4, kNoTime},                 // a bit without counter
      {0x3, 100},                     // 0x1 before 0x2
      {0x400008, 102},                // 0x400000 comes before 0x8
      {0x40000000, kNoTime},          // visual effect only
      {0x10000000, kNoTime},          // kept in the persistent data, which this unit lacks
      {0x10000000 | 0x8000000, 126},  // so the lookup passes it by
  };
  for (const Case& c : cases) EXPECT_EQ(u.GetStatusTime1(c.mask), c.expected) << std::hex << c.mask;

  // A 0 must end the search with 0. Taking it for "no counter" would give kNoTime here.
  u.m_dwEffectTime[0] = 0;  // a counter of 0 is answered as it is
  EXPECT_EQ(u.GetStatusTime1(0x1), 0u);
}

TEST(UnitStatusTime, PersistentBitsWithAndWithoutTheRecord) {
  // Without the record the answers fall into two groups, 0 and kNoTime, and callers can tell them
  // apart. Word 2's 0x80, 0x100 and 0x200 give kNoTime; the other bits asked here give 0.
  StatusUnit bare(false);
  bare.unit.m_dwIndexedEffectTime[3] = 55;  // word 2 bit 0x200
  EXPECT_EQ(bare.unit.GetStatusTime3(0x10000), 0u);
  EXPECT_EQ(bare.unit.GetStatusTime2(0x80), kNoTime);
  EXPECT_EQ(bare.unit.GetStatusTime2(0x100), kNoTime);
  // The counter of 0x200 lies in the unit and holds 55, yet this lookup answers it just when the
  // unit has the record. The full unit below gets the 55.
  EXPECT_EQ(bare.unit.GetStatusTime2(0x200), kNoTime);
  EXPECT_EQ(bare.unit.GetStatusTime2(0x100000), 0u);
  EXPECT_EQ(bare.unit.GetStatusTime2(0x80000000), 0u);
  EXPECT_EQ(bare.unit.GetStatusTime4(0x800000), 0u);
  EXPECT_EQ(bare.unit.GetStatusTime3(0x2), 0u);

  StatusUnit full(true);
  // Counters hold 700 plus their place, so the expected values below follow from the enum: word
  // 3's bit 0x8000 is place 15 and answers 715.
  for (int i = 0; i < UNIT_PD_STATUS_COUNTERS; ++i) full.PD().m_adwStatusCounters[i] = 700u + uint32_t(i);
  // Far from the 700s, so an answer of 55 can come from no place in the record.
  full.unit.m_dwIndexedEffectTime[3] = 55;
  struct Case {
    int word;
    uint32_t bit;
    uint32_t expected;
  } cases[] = {
      {1, 0x10000000, 700 + PD_W1_10000000},
      {1, 0x20000000, 700 + PD_W1_20000000},
      {2, 0x80, 700 + PD_W2_80},
      {2, 0x100, 700 + PD_W2_100},
      {2, 0x200, 55},
      {2, 0x400, 700 + PD_W2_400},
      {2, 0x100000, 700 + PD_W2_100000},
      {2, 0x4000000, 700 + PD_W2_4000000},
      {2, 0x40000000, 700 + PD_W2_40000000},
      {2, 0x80000000, 700 + PD_W2_80000000},
      {3, 0x2, 700 + PD_W3_2},
      {3, 0x8000, 700 + PD_W3_8000},
      {3, 0x10000, 700 + PD_W3_10000},
      {3, 0x80000000, 700 + PD_W3_80000000},
      {4, 0x800000, 700 + PD_W4_800000},
      {4, 0x1000000, 700 + PD_W4_1000000},
  };
  for (const Case& c : cases) {
    // The words count from 1 and the array from 0, hence the word - 1 below.
    uint32_t (BCVoUnit::*get[])(uint32_t) = {&BCVoUnit::GetStatusTime1, &BCVoUnit::GetStatusTime2,
                                             &BCVoUnit::GetStatusTime3, &BCVoUnit::GetStatusTime4};
    EXPECT_EQ((full.unit.*get[c.word - 1])(c.bit), c.expected) << c.word << " " << std::hex << c.bit;
    // This accessor looks in the record alone. For word 2's 0x200 it therefore gives 0 where
    // GetStatusTime2 gives the unit's 55; for the other cases both must agree.
    EXPECT_EQ(full.unit.GetPDStatusTime(c.word, c.bit), c.word == 2 && c.bit == 0x200 ? 0u : c.expected);
  }
}

// Every indexed counter answers for its word and bit.
TEST(UnitStatusTime, IndexedCountersAnswerForTheirBits) {
  // The position in this table is the counter's index: entry 3 says that m_dwIndexedEffectTime[3]
  // belongs to word 2, bit 0x200. Entries 31 to 37 are word 5's. The order follows neither word
  // nor bit, so it can't be computed and has to be kept as a list.
  struct Entry {
    int word;
    uint32_t bit;
  } index[38] = {{4, 0x8},       {4, 0x10},       {4, 0x1},        {2, 0x200},   {4, 0x20},    {4, 0x40},
                 {2, 0x8000},    {2, 0x10000},    {2, 0x10000000}, {4, 0x80},    {4, 0x100},   {4, 0x200},
                 {4, 0x400},     {4, 0x800},      {4, 0x1000},     {4, 0x2000},  {4, 0x4000},  {2, 0x40000},
                 {4, 0x2},       {2, 0x20000000}, {4, 0x8000},     {4, 0x10000}, {4, 0x20000}, {2, 0x80000},
                 {4, 0x100000},  {4, 0x200000},   {3, 0x1},        {2, 0x8},     {3, 0x4},     {2, 0x4000},
                 {2, 0x8000000}, {5, 0x2},        {5, 0x4},        {5, 0x8},     {5, 0x10},    {5, 0x20},
                 {5, 0x40},      {5, 0x400}};
  // The record is needed because entry 3, word 2's 0x200, answers kNoTime without it.
  StatusUnit s(true);
  for (int i = 0; i < 38; ++i) s.unit.m_dwIndexedEffectTime[i] = 9000u + uint32_t(i);
  uint32_t (BCVoUnit::*get[])(uint32_t) = {&BCVoUnit::GetStatusTime1, &BCVoUnit::GetStatusTime2,
                                           &BCVoUnit::GetStatusTime3, &BCVoUnit::GetStatusTime4,
                                           &BCVoUnit::GetStatusTime5};
  for (int i = 0; i < 38; ++i) {
    // Both ways to a counter must meet in the same slot: by word and bit, and by plain index.
    EXPECT_EQ((s.unit.*get[index[i].word - 1])(index[i].bit), 9000u + uint32_t(i)) << "index " << i;
    EXPECT_EQ(s.unit.GetEffectTimeByIndex(i), 9000u + uint32_t(i));
  }
  // Word 2's other counters: 0x800 .. 0x2000 and 0x1, 0x2, 0x4, 0x10 at the
  // end of the unit's first array, 0x20 and 0x40 in the second.
  const uint32_t tail[] = {0x800, 0x1000, 0x2000, 0x1, 0x2, 0x4, 0x10};
  // Slots 27 to 33 follow directly after word 1's 27 counters. 0x800 is slot 27, 0x1 is slot 30
  // and 0x10 is slot 33, the last of the array.
  for (int i = 0; i < 7; ++i) s.unit.m_dwEffectTime[27 + i] = 300u + uint32_t(i);
  s.unit.m_dwEffectTime2[0] = 400;
  s.unit.m_dwEffectTime2[1] = 401;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.unit.GetStatusTime2(tail[i]), 300u + uint32_t(i));
  EXPECT_EQ(s.unit.GetStatusTime2(0x20), 400u);
  EXPECT_EQ(s.unit.GetStatusTime2(0x40), 401u);
  EXPECT_EQ(s.unit.GetStatusTime2(0x20000), kNoTime);  // the fishing bit has no counter
  // Word 5's counters begin at bit 0x2, so its lowest bit has none.
  EXPECT_EQ(s.unit.GetStatusTime5(0x1), kNoTime);
}

TEST(UnitStatusTime, IndexOutsideTheCountersReadsAndChangesNothing) {
  StatusUnit s(false);
  for (int i = 0; i < 38; ++i) s.unit.m_dwIndexedEffectTime[i] = 10u + uint32_t(i);
  // Index 38 is one past the last counter. The answer for an index out of range is 0, not the
  // kNoTime of the lookups by bit.
  EXPECT_EQ(s.unit.GetEffectTimeByIndex(38), 0u);
  EXPECT_EQ(s.unit.GetEffectTimeByIndex(-1), 0u);
  uint32_t before[38];
  std::memcpy(before, s.unit.m_dwIndexedEffectTime, sizeof before);
  s.unit.DecEffectTimeByIndex(38);
  // The index is unsigned here, so -1 arrives as 4294967295 and must be stopped by the upper
  // bound.
  s.unit.DecEffectTimeByIndex(uint32_t(-1));
  EXPECT_EQ(std::memcmp(before, s.unit.m_dwIndexedEffectTime, sizeof before), 0);
  // The last valid index must still count: slot 37 was filled with 47 and goes down to 46. A bound
  // set one too low would leave it at 47.
  s.unit.DecEffectTimeByIndex(37);
  EXPECT_EQ(s.unit.GetEffectTimeByIndex(37), 46u);
}

TEST(UnitStatusTime, SettersMarkTheirWord) {
  StatusUnit s(false);
  BCVoUnit& u = s.unit;
  EXPECT_EQ(u.SetStatus1Bits(0x30), 0x30u);
  // The result is the mask that was applied, 0xFFFFFFEF, not the word that remains. The remaining
  // word, 0x30 without 0x10, is 0x20 and is checked on the next line.
  EXPECT_EQ(u.ClearStatus1Bits(0x10), ~0x10u);
  EXPECT_EQ(u.m_dwStatus1, 0x20u);
  EXPECT_EQ(u.m_bStatusChanged1, 1);
  // Each word has a marker of its own, so changes to word 1 must not mark word 2.
  EXPECT_EQ(u.m_bStatusChanged2, 0);
  // Writing the field directly sets no marker. The marker seen below therefore comes from the
  // clearing call.
  u.m_dwStatus2 = 0xFF;
  EXPECT_EQ(u.ClearStatus2Bits(0x0F), ~0x0Fu);
  EXPECT_EQ(u.m_dwStatus2, 0xF0u);
  EXPECT_EQ(u.m_bStatusChanged2, 1);
  // Setting 0x5 and clearing 0x1 leaves 0x4. The marker stays set through both calls.
  u.SetStatus3Bits(0x5);
  u.ClearStatus3Bits(0x1);
  EXPECT_EQ(u.m_dwStatus3, 0x4u);
  EXPECT_EQ(u.m_bStatusChanged3, 1);
}

// A unit taken afresh carries no status of its last life.
TEST(UnitStatusTime, InitFromDefClearsWordsMarkersAndCounters) {
  // The constructor has already run InitFromDef once. The fields are then dirtied by hand, so the
  // second call has something to clear.
  StatusUnit s(false);
  BCVoUnit& u = s.unit;
  u.m_dwStatus1 = u.m_dwStatus2 = u.m_dwStatus3 = u.m_dwStatus4 = u.m_dwStatus5 = 0xFF;
  u.m_bStatusChanged1 = u.m_bStatusChanged2 = u.m_bStatusChanged3 = u.m_bStatusChanged4 = u.m_bStatusChanged5 = 1;
  // These are the last slots of the three counter arrays, so a clear that stops short of an
  // array's end is noticed.
  u.m_dwEffectTime[33] = u.m_dwIndexedEffectTime[37] = u.m_dwEffectTime2[1] = 9;
  u.m_iEffectValue7 = 4;
  u.InitFromDef(nullptr);
  const uint32_t words[] = {u.m_dwStatus1, u.m_dwStatus2, u.m_dwStatus3, u.m_dwStatus4, u.m_dwStatus5};
  const int32_t markers[] = {u.m_bStatusChanged1, u.m_bStatusChanged2, u.m_bStatusChanged3, u.m_bStatusChanged4,
                             u.m_bStatusChanged5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(words[i], 0u) << "word " << i + 1;
    EXPECT_EQ(markers[i], 0) << "marker " << i + 1;
  }
  // The slots held 9 each, so the sum is 9, 18 or 27 if some of them survive, and 0 just when all
  // three are cleared.
  EXPECT_EQ(u.m_dwEffectTime[33] + u.m_dwIndexedEffectTime[37] + u.m_dwEffectTime2[1], 0u);
  EXPECT_EQ(u.m_iEffectValue7, 0);
}

TEST(UnitStatusTime, PersistentAccessorsNeedTheRecord) {
  StatusUnit bare(false);
  // Without the record both setters must return without writing, and the getter answers 0.
  bare.unit.SetPDStatusTime(2, 0x100000, 5);
  bare.unit.SetPDStatus2Param(0x40000, 0, 42244);
  EXPECT_EQ(bare.unit.GetPDStatusTime(2, 0x100000), 0u);

  StatusUnit full(true);
  full.unit.SetPDStatusTime(2, 0x100000, 5);
  // Counts the 5 just set down to 4, in place 5 of the record.
  full.unit.DecPDStatusTime(2, 0x100000);
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W2_100000], 4u);
  // Word 2's bit 0x1 has its counter in slot 30 of the unit. The accessor must not fall back to
  // that slot, so it stays 0.
  full.unit.SetPDStatusTime(2, 0x1, 5);  // kept in the unit: not this accessor's
  EXPECT_EQ(full.unit.m_dwEffectTime[30], 0u);
  // The row is the bit's distance from 0x40000, and the second argument picks the column.
  // 0x4000000 lies eight positions higher and lands in row 8; 0x8000000 would need row 9, which is
  // no parameter row.
  full.unit.SetPDStatus2Param(0x40000, 0, 11);
  full.unit.SetPDStatus2Param(0x4000000, 1, 12);
  full.unit.SetPDStatus2Param(0x8000000, 0, 13);  // past the parameter bits
  // Word 3's parameters have a single column, and bit 0x20000 lands at index 1.
  full.unit.SetPDStatus3Param(0x20000, 14);
  EXPECT_EQ(full.PD().m_aiStatus2Params[0][0], 11);
  EXPECT_EQ(full.PD().m_aiStatus2Params[8][1], 12);
  EXPECT_EQ(full.PD().m_aiStatus3Params[1], 14);
}

// ---- status blocks ------------------------------------------------------------

TEST(UnitStatusBlocks, Word2SmallAndWideValues) {
  StatusUnit s(false);
  // 0x1: u16; 0x200: u32; a trailing byte that belongs to the next block.
  const Block bytes = Bytes(WireBuilder().U32(0x201).U16(0x1234).U32(0x89ABCDEF).U8(0xEE));
  const ReadResult r = Read(s.unit, &BCVoUnit::ReadStatusBlock2, bytes);
  EXPECT_EQ(r.ok, 1);
  // The mask takes 4 bytes, the u16 2 and the u32 4, which makes 10 of the buffer's 11. The 0xEE
  // must be left for the next reader.
  EXPECT_EQ(r.taken, 10);
  EXPECT_EQ(s.unit.m_dwStatus2, 0x201u);
  EXPECT_EQ(s.unit.m_dwEffectTime[30], 0x1234u);
  EXPECT_EQ(s.unit.m_dwIndexedEffectTime[3], 0x89ABCDEFu);
}

TEST(UnitStatusBlocks, Word2PartyBitsTravelOnlyToARecordHolder) {
  // The mask names 0x80 and 0x200, but a value follows for 0x200 alone. Mask and u32 make 8 bytes.
  const Block bare = Bytes(WireBuilder().U32(0x280).U32(77));
  StatusUnit a(false);
  ReadResult r = Read(a.unit, &BCVoUnit::ReadStatusBlock2, bare);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.taken, 8);
  EXPECT_EQ(a.unit.m_dwIndexedEffectTime[3], 77u);

  // For a unit with the record the two u16 values stand before the u32 of 0x200, so 4 + 2 + 2 + 4
  // = 12 bytes. Sender and reader must agree on who has the record: a reader that expected it in
  // the block above would take the low half of 77 as the counter of 0x80.
  const Block withRecord = Bytes(WireBuilder().U32(0x380).U16(81).U16(82).U32(77));
  StatusUnit b(true);
  r = Read(b.unit, &BCVoUnit::ReadStatusBlock2, withRecord);
  EXPECT_EQ(r.taken, 12);
  EXPECT_EQ(b.PD().m_adwStatusCounters[PD_W2_80], 81u);
  EXPECT_EQ(b.PD().m_adwStatusCounters[PD_W2_100], 82u);
  EXPECT_EQ(b.unit.m_dwIndexedEffectTime[3], 77u);
}

TEST(UnitStatusBlocks, Word2ParametersAndPersistentValuesAreReadAlways) {
  // 0x40000: time to the unit, value to the record; 0x100000: both to the
  // record; 0x400 and 0x80000000 at the end.
  const Block bytes =
      Bytes(WireBuilder().U32(0x80140400).U16(31).U16(42244).U16(32).U16(42249).U16(33).U16(34).U8(0xEE));
  StatusUnit bare(false);
  ReadResult r = Read(bare.unit, &BCVoUnit::ReadStatusBlock2, bytes);
  // Mask and six u16 values are 16 bytes. A unit without the record has a place for the 31 alone,
  // but must still step over the other five, or the next block would start in the wrong place.
  EXPECT_EQ(r.taken, 16);
  EXPECT_EQ(bare.unit.m_dwIndexedEffectTime[17], 31u);

  StatusUnit full(true);
  r = Read(full.unit, &BCVoUnit::ReadStatusBlock2, bytes);
  EXPECT_EQ(r.taken, 16);
  EXPECT_EQ(full.unit.m_dwIndexedEffectTime[17], 31u);
  EXPECT_EQ(full.PD().m_aiStatus2Params[0][0], 42244);
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W2_100000], 32u);
  // 0x100000 is two positions above 0x40000, so its value goes to row 2.
  EXPECT_EQ(full.PD().m_aiStatus2Params[2][0], 42249);
  // 0x400 is a low bit, yet its value comes after those of 0x40000 and 0x100000. Reading in plain
  // bit order would store 31 here.
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W2_400], 33u);
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W2_80000000], 34u);
}

TEST(UnitStatusBlocks, FishingParametersFollowCommand3011) {
  const Block with = Bytes(WireBuilder().U32(0x20000).U16(7).U16(9));
  const Block without = Bytes(WireBuilder().U32(0x1).U16(5));
  StatusUnit s(false);
  // The pair is stored in the unit's current command, so the command must be set before the block
  // is read.
  s.unit.m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  ReadResult r = Read(s.unit, &BCVoUnit::ReadStatusBlock2, with);
  EXPECT_EQ(r.taken, 8);
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam1), 7u);  // a copy: the command is packed
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam2), 9u);
  // During the fishing command a block without bit 0x20000 resets both parameters to 0, so no
  // values of an earlier block stay behind.
  Read(s.unit, &BCVoUnit::ReadStatusBlock2, without);
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam1), 0u);
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam2), 0u);

  // Under another command the two parameters belong to that command. The block may neither
  // overwrite them, when the bit is set, nor zero them, when it is not.
  s.unit.m_cmd.m_iCmdCode = UNIT_CMD_IDLE;
  s.unit.m_cmd.m_iParam1 = 3;
  s.unit.m_cmd.m_iParam2 = 4;
  r = Read(s.unit, &BCVoUnit::ReadStatusBlock2, with);
  EXPECT_EQ(r.taken, 8);  // consumed, dropped
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam1), 3u);
  Read(s.unit, &BCVoUnit::ReadStatusBlock2, without);
  EXPECT_EQ(uint32_t(s.unit.m_cmd.m_iParam2), 4u);
}

TEST(UnitStatusBlocks, Word3PersistentValuesAreAlwaysConsumed) {
  // 0x4, then 0x8000 and 0x80000000 from the record's run.
  const Block bytes = Bytes(WireBuilder().U32(0x80008004).U16(1).U16(2).U16(3));
  // Unlike word 2's 0x80 and 0x100, these values are in the block whether or not the unit has the
  // record. Both units read the same bytes: 4 for the mask and 2 for each of three values, 10 in
  // all.
  StatusUnit bare(false);
  ReadResult r = Read(bare.unit, &BCVoUnit::ReadStatusBlock3, bytes);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.taken, 10);
  EXPECT_EQ(bare.unit.m_dwStatus3, 0x80008004u);
  EXPECT_EQ(bare.unit.m_dwIndexedEffectTime[28], 1u);

  StatusUnit full(true);
  Read(full.unit, &BCVoUnit::ReadStatusBlock3, bytes);
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W3_8000], 2u);
  EXPECT_EQ(full.PD().m_adwStatusCounters[PD_W3_80000000], 3u);
}

TEST(UnitStatusBlocks, Word4SplitValuesAndRecordOnlyBits) {
  // 0x80: counter 0x10, value 840; 0x100: counter 0x20, value 400; 0x800000
  // and 0x1000000 only with the record.
  const Block bare = Bytes(WireBuilder().U32(0x1800180).U32(0x03480010).U32(0x01900020));
  StatusUnit a(false);
  ReadResult r = Read(a.unit, &BCVoUnit::ReadStatusBlock4, bare);
  // The mask names 0x800000 and 0x1000000 too, but without the record no values follow for them: 4
  // + 4 + 4 = 12 bytes.
  EXPECT_EQ(r.taken, 12);
  EXPECT_EQ(a.unit.m_dwStatus4, 0x1800180u);
  EXPECT_EQ(a.unit.m_dwIndexedEffectTime[9], 0x10u);
  EXPECT_EQ(a.unit.m_dwIndexedEffectTime[10], 0x20u);
  // The value of 0x100 is kept in the unit, so it is there without the record. The 840 of 0x80 has
  // its place in the record and is dropped here.
  EXPECT_EQ(a.unit.m_iEffectValue7, 400);
  EXPECT_EQ(a.unit.GetStatusTime4(0x80), 0x10u);

  const Block full = Bytes(WireBuilder().U32(0x1800180).U32(0x03480010).U32(0x01900020).U16(61).U16(62));
  StatusUnit b(true);
  r = Read(b.unit, &BCVoUnit::ReadStatusBlock4, full);
  EXPECT_EQ(r.taken, 16);
  EXPECT_EQ(b.PD().m_iStatus4Value, 840);
  EXPECT_EQ(b.PD().m_adwStatusCounters[PD_W4_800000], 61u);
  EXPECT_EQ(b.PD().m_adwStatusCounters[PD_W4_1000000], 62u);
}

TEST(UnitStatusBlocks, Word1TimersLeaveTheWordAndWord5StoresIt) {
  StatusUnit s(true);
  // Differs from the mask of the timers, so the check below shows that the mask just selects which
  // timers follow and is not stored as the status word.
  s.unit.m_dwStatus1 = 0x5;
  // 0x2, 0x400000, then 0x10000000 of the record.
  const Block timers = Bytes(WireBuilder().U32(0x10400002).U16(11).U16(12).U16(13));
  ReadResult r = Read(s.unit, &BCVoUnit::ReadStatusTimes1, timers);
  EXPECT_EQ(r.taken, 10);
  EXPECT_EQ(s.unit.m_dwStatus1, 0x5u);
  EXPECT_EQ(s.unit.m_dwEffectTime[1], 11u);
  // 0x400000 comes second in the block for the same reason as in the lookup: its counter is slot
  // 2.
  EXPECT_EQ(s.unit.m_dwEffectTime[2], 12u);
  EXPECT_EQ(s.PD().m_adwStatusCounters[PD_W1_10000000], 13u);

  const Block word5 = Bytes(WireBuilder().U32(0x402).U16(21).U16(22));
  r = Read(s.unit, &BCVoUnit::ReadStatusBlock5, word5);
  EXPECT_EQ(r.taken, 8);
  EXPECT_EQ(s.unit.m_dwStatus5, 0x402u);
  EXPECT_EQ(s.unit.GetStatusTime5(0x2), 21u);
  EXPECT_EQ(s.unit.GetStatusTime5(0x400), 22u);
}

namespace {
// Every value of a block with all bits set, for a unit with the record,
// written from the block tables.
Block FullBlock(int word) {
  WireBuilder w;
  uint16_t v = 1;
  auto u16 = [&](int n) {
    for (int i = 0; i < n; ++i) w.U16(v++);
  };
  auto u32 = [&](int n) {
    // The number is put into both halves, so a value such as 0x00080008 stays recognisable in
    // either one.
    for (int i = 0; i < n; ++i) w.U32(0x10000u * v + v), ++v;
  };
  switch (word) {
    case 1:
      w.U32(0xFFFFFFFF);
      // 27 counters of the unit and 2 of the record.
      u16(29);
      break;
    case 2:
      w.U32(0xFFFFFFFF);
      u16(7);      // 0x1 .. 0x40
      u16(2);      // 0x80, 0x100
      u32(5);      // 0x200, 0x800 .. 0x4000
      u16(2);      // 0x8000, 0x10000
      u16(2);      // the fishing pair
      u16(2 * 9);  // 0x40000 .. 0x4000000, time and value
      u32(3);      // 0x8000000 .. 0x20000000
      u16(3);      // 0x400, 0x40000000, 0x80000000
      break;
    case 3:
      w.U32(0xFFFFFFFF);
      // Two counters of the unit, 0x1 and 0x4, and the record's places 14 to 31.
      u16(20);
      break;
    case 4:
      w.U32(0xFFFFFFFF);
      // Word 4's bits up to 0x40, then the two split values, then 0x200 to 0x200000, and last the
      // pair sent for the record.
      u16(6);
      u32(2);
      u16(11);
      u16(2);
      break;
    default:
      w.U32(0xFFFFFFFF);
      u16(7);
      break;
  }
  return Bytes(w);
}

// The whole status state of a unit, to compare before and after.
struct StatusSnapshot {
  // Needs a unit with the record, as it reads through m_unitPD unchecked. A status field added to
  // a reader has to be added here too, or a partial write to it goes unseen.
  explicit StatusSnapshot(BCVoUnit& u) {
    words = {u.m_dwStatus1, u.m_dwStatus2, u.m_dwStatus3, u.m_dwStatus4, u.m_dwStatus5};
    // The lengths 34, 38 and 2 are those of the unit's counter arrays and must grow with them.
    times.assign(u.m_dwEffectTime, u.m_dwEffectTime + 34);
    times.insert(times.end(), u.m_dwIndexedEffectTime, u.m_dwIndexedEffectTime + 38);
    times.insert(times.end(), u.m_dwEffectTime2, u.m_dwEffectTime2 + 2);
    times.insert(times.end(), u.m_unitPD->m_adwStatusCounters,
                 u.m_unitPD->m_adwStatusCounters + UNIT_PD_STATUS_COUNTERS);
    values = {u.m_iEffectValue7,
              u.m_unitPD->m_iStatus4Value,
              u.m_unitPD->m_aiStatus2Params[0][0],
              u.m_unitPD->m_aiStatus2Params[8][0],
              int32_t(u.m_cmd.m_iParam1),
              int32_t(u.m_cmd.m_iParam2)};
  }
  bool operator==(const StatusSnapshot&) const = default;
  std::vector<uint32_t> words, times;
  std::vector<int32_t> values;
};
}  // namespace

// A block cut at any length is refused whole: nothing is read past the cut
// (the buffer ends there), the cursor stays and the old status stays.
TEST(UnitStatusBlocks, ABlockCutAtEveryLengthLeavesTheOldStatus) {
  const Reader readers[] = {&BCVoUnit::ReadStatusTimes1, &BCVoUnit::ReadStatusBlock2, &BCVoUnit::ReadStatusBlock3,
                            &BCVoUnit::ReadStatusBlock4, &BCVoUnit::ReadStatusBlock5};
  // The sizes are summed by hand as a second check on FullBlock. Word 2, for example, comes to 104
  // bytes: 4 for the mask, then 14, 4, 20, 4, 4, 36, 12 and 6.
  const size_t sizes[] = {4 + 58, 4 + 14 + 4 + 20 + 4 + 4 + 36 + 12 + 6, 4 + 40, 4 + 12 + 8 + 22 + 4, 4 + 14};
  for (int word = 1; word <= 5; ++word) {
    const Block bytes = FullBlock(word);
    ASSERT_EQ(bytes.size(), sizes[word - 1]) << "word " << word;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      StatusUnit s(true);
      // The old words differ from the full mask of the block, so a reader that stores the mask
      // before it has checked the length is caught.
      s.unit.m_dwStatus1 = s.unit.m_dwStatus2 = s.unit.m_dwStatus3 = s.unit.m_dwStatus4 = s.unit.m_dwStatus5 = 0x11;
      // With the fishing command active a reader would write the parameters, so the 5 shows
      // whether it did so too early.
      s.unit.m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
      s.unit.m_cmd.m_iParam1 = 5;
      for (uint32_t& t : s.unit.m_dwIndexedEffectTime) t = 99;
      // Taken after all the old values are set and before the read. Readers must prove the whole
      // length first and store afterwards; storing while reading would leave some timers new and
      // others old.
      const StatusSnapshot before(s.unit);
      const ReadResult r = Read(s.unit, readers[word - 1], bytes, cut);
      EXPECT_EQ(r.ok, 0) << "word " << word << " cut " << cut;
      EXPECT_EQ(r.taken, 0);
      EXPECT_TRUE(StatusSnapshot(s.unit) == before) << "word " << word << " cut " << cut;
    }
    StatusUnit s(true);
    // The complete block on a fresh unit must pass, or the refusals above would prove nothing.
    const ReadResult r = Read(s.unit, readers[word - 1], bytes);
    EXPECT_EQ(r.ok, 1) << "word " << word;
    EXPECT_EQ(r.taken, long(bytes.size()));
  }
}

// ---- word 4's ground effects -------------------------------------------------

namespace {
// Counts the effects that reading word 4 creates. The definitions must be registered before a
// block is read, since the effects are made from them.
class Status4EffectTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    for (uint32_t id : {80030u, 80031u}) ASSERT_EQ(g_bcVoDefMgr.AddDef(new BCSfxDef(&g_bcVoDefMgr, int(id)), id), 1);
  }
  // Effects bound to the unit and word 4's bit.
  static int BoundEffects(BCVoUnit* unit, uint32_t bit) {
    // Walks all object slots, the last index included, and skips empty ones and objects that are
    // no effect. The mask is compared as a whole, so an effect bound to several bits would not
    // count.
    int n = 0;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i) {
      BCVoObject* object = g_bcInstMgr.Get(i);
      BCSfx* sfx = object ? object->AsSfx() : nullptr;
      if (sfx && sfx->m_hOwner.Get() == unit && sfx->m_uStatusMask == bit && sfx->m_bPlainDraw == 0) ++n;
    }
    return n;
  }
  // Builds a block with the u16 timers that bits 0x1000 and 0x2000 call for. Another bit with a
  // timer would need its value added here, or the block is refused as too short.
  static void Word4(BCVoUnit* unit, uint32_t mask) {
    WireBuilder w;
    w.U32(mask);
    if (mask & 0x1000) w.U16(30);
    if (mask & 0x2000) w.U16(31);
    const Block bytes = Bytes(w);
    ASSERT_EQ(Read(*unit, &BCVoUnit::ReadStatusBlock4, bytes).ok, 1);
  }
};
}  // namespace

TEST_F(Status4EffectTest, StatusWord1EffectsStartForNewlySetBitsInOrder) {
  // The effects of bits 0x1, 0x2, 0x400000 and 0x40000000.
  for (uint32_t id : {83085u, 83084u, 83036u, 82533u})
    ASSERT_EQ(g_bcVoDefMgr.AddDef(new BCSfxDef(&g_bcVoDefMgr, int(id)), id), 1);
  BCVoUnit* unit = MakeUnit(0, 10, 20);
  // 0x1 was set already, 0x4 has no effect, 0x2 and 0x40000000 are new.
  unit->StartStatus1Effects(0x1, 0x1 | 0x2 | 0x4 | 0x40000000);
  std::vector<int> made;
  for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
    if (BCVoObject* object = g_bcInstMgr.Get(i))
      if (object->AsSfx()) made.push_back(object->m_iDefId);
  // The slots are read in rising order, so the list also shows that 0x2's effect was made before
  // that of 0x40000000.
  EXPECT_EQ(made, (std::vector<int>{83084, 82533}));
  EXPECT_EQ(BoundEffects(unit, 0x2), 1);
  EXPECT_EQ(BoundEffects(unit, 0x40000000), 1);
  EXPECT_EQ(BoundEffects(unit, 0x1), 0);
  // Old and new word are equal, so no effect starts although this bit has one.
  unit->StartStatus1Effects(0x400000, 0x400000);
  EXPECT_EQ(BoundEffects(unit, 0x400000), 0);
  EXPECT_EQ(unit->IsCmdRefreshForced(), 0);
}

TEST_F(Status4EffectTest, ASetBitStartsItsEffectOnceAndAgainAfterClearing) {
  BCVoUnit* unit = MakeUnit(0, 10, 20);
  Word4(unit, 0x1000);
  // The second block finds the bit set in the stored word, so the count stays at 1. Starting on
  // each block would stack up effects.
  Word4(unit, 0x1000);
  EXPECT_EQ(BoundEffects(unit, 0x1000), 1);
  EXPECT_EQ(BoundEffects(unit, 0x2000), 0);
  // Clears the stored word but doesn't remove the running effect, which is why two are counted
  // after the next block.
  Word4(unit, 0);
  Word4(unit, 0x3000);
  EXPECT_EQ(BoundEffects(unit, 0x1000), 2);
  EXPECT_EQ(BoundEffects(unit, 0x2000), 1);
}

TEST_F(Status4EffectTest, ACreatureInTheSecondSlotGetsTheEffectToo) {
  BCVoUnit* master = MakeUnit(0, 10, 20);
  BCVoUnit* creature = MakeUnit(0, 15, 25);
  // The count is 1 while the creature sits in slot 1, so the second slot has to be looked at in
  // its own right, not just the first slots up to the count.
  master->m_iSohwanSlaveCount = 1;
  master->m_hSohwanSlave[1].Set(creature);
  Word4(master, 0x2000);
  EXPECT_EQ(BoundEffects(master, 0x2000), 1);
  EXPECT_EQ(BoundEffects(creature, 0x2000), 1);
  int placed = 0;
  for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
    if (BCVoObject* object = g_bcInstMgr.Get(i))
      if (BCSfx* sfx = object->AsSfx(); sfx && sfx->m_hOwner.Get() == creature)
        placed += sfx->m_vPos.x == 15.0f && sfx->m_vPos.z == 25.0f;
  EXPECT_EQ(placed, 1);
}
