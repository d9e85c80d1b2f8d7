// The worn-item state blocks of the unit update. The blocks are written
// here byte by byte from their layouts (flag byte and record, flag byte and
// value, presence bits and values), not through the client's readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "support/wire_builder.h"

namespace {

// Bytes in one option record, after the slot's flag byte. Body parts keep theirs at slot * 23 in
// one array; equipment starts again at 0 in a second one, so slot 33 sits at (33 - 11) * 23 = 506.
constexpr int kRecord = 23;
using Block = std::vector<uint8_t>;
Block Bytes(const WireBuilder& w) { return Block(w.Body().begin(), w.Body().end()); }
using Reader = int (BCVoUnit::*)(const uint8_t*&, const uint8_t*);

// The reader's own answer, 1 for a whole block and 0 for a short one, with the number of bytes its
// cursor moved.
struct ReadResult {
  int ok;
  long taken;
};

// Runs a reader over a heap copy of exactly the bytes (ASan catches a read
// past them).
ReadResult Read(BCVoUnit& unit, Reader reader, const Block& bytes) {
  std::vector<uint8_t> copy(bytes);
  // An empty block gives null for both cursor and end, so the readers must answer 0 there without
  // reading, and the distance taken is still 0.
  const uint8_t* begin = copy.empty() ? nullptr : copy.data();
  const uint8_t* cursor = begin;
  const uint8_t* end = begin ? begin + copy.size() : nullptr;
  const int ok = (unit.*reader)(cursor, end);
  return ReadResult{ok, long(cursor - begin)};
}

struct WornUnit {
  WornUnit() { unit.InitFromDef(nullptr); }
  BCVoUnit unit;
};

// Byte i holds seed + i, so a wrong offset shows as a wrong value: seed 120 has 125 at index 5.
std::string Record(uint8_t seed) {
  std::string r(kRecord, '\0');
  for (int i = 0; i < kRecord; ++i) r[size_t(i)] = char(seed + i);
  return r;
}

// The option block of the three given slots (others absent), in slot order.
WireBuilder OptionBlock(std::initializer_list<std::pair<int, uint8_t>> present) {
  WireBuilder w;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    // Seed 0 stands for an absent slot, so a present record needs a seed other than 0. A slot
    // listed twice takes the later seed.
    uint8_t seed = 0;
    for (auto& p : present)
      if (p.first == slot) seed = p.second;
    if (seed)
      w.U8(1).Bytes(Record(seed));
    else
      w.U8(0);
  }
  return w;
}

TEST(UnitWornBlocks, OptionBlockStoresRecordsOfBodyPartsAndEquipment) {
  WornUnit u;
  // Slot 10 is the last body part, 11 the first equipment slot, 33 the last.
  const Block bytes = Bytes(OptionBlock({{0, 1}, {10, 40}, {11, 80}, {33, 120}}).U8(0xEE));
  const ReadResult r = Read(u.unit, &BCVoUnit::ReadSlotOptionBlock, bytes);
  EXPECT_EQ(r.ok, 1);
  // One flag byte for each of the 34 slots and four records: 34 + 4 * 23 = 126. The trailing 0xEE
  // has to stay unread.
  EXPECT_EQ(r.taken, long(UNIT_WORN_SLOTS + 4 * kRecord));
  EXPECT_EQ(u.unit.m_bWornOptionsChanged, 1);
  EXPECT_EQ(u.unit.m_abyUpdateBlockA[0], 1);
  // The last byte of the last body part's record, at 10 * 23 + 22 = 252, which shows that slot 10
  // still falls in the first array.
  EXPECT_EQ(u.unit.m_abyUpdateBlockA[10 * kRecord + 22], 40 + 22);
  EXPECT_EQ(u.unit.m_abyUpdateBlockB[0], 80);
  EXPECT_EQ(u.unit.m_abyUpdateBlockB[22 * kRecord], 120);
  EXPECT_EQ(u.unit.m_abyUpdateBlockA[1 * kRecord], 0);
  ASSERT_NE(u.unit.GetWornOptionRecord(33), nullptr);
  EXPECT_EQ(u.unit.GetWornOptionRecord(33)[5], 125);
  EXPECT_EQ(u.unit.GetWornOptionRecord(34), nullptr);
  EXPECT_EQ(u.unit.GetWornOptionRecord(-1), nullptr);
}

TEST(UnitWornBlocks, OptionBlockClearsRecordsTheBlockLeavesOut) {
  WornUnit u;
  ASSERT_EQ(Read(u.unit, &BCVoUnit::ReadSlotOptionBlock, Bytes(OptionBlock({{3, 9}, {20, 9}}))).ok, 1);
  ASSERT_EQ(Read(u.unit, &BCVoUnit::ReadSlotOptionBlock, Bytes(OptionBlock({{20, 50}}))).ok, 1);
  // A slot left out keeps a record to point at, filled with zeros; null is the answer only for
  // slot numbers out of range, as 34 and -1 show above.
  EXPECT_EQ(u.unit.GetWornOptionRecord(3)[0], 0);
  EXPECT_EQ(u.unit.GetWornOptionRecord(20)[0], 50);
}

TEST(UnitWornBlocks, ValueBlockKeepsFlagsAndValues) {
  WornUnit u;
  WireBuilder w;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    if (slot == 2)
      w.U8(7).U32(0x89ABCDEF);
    else if (slot == 33)
      w.U8(1).U32(5);
    else
      w.U8(0);
  }
  const ReadResult r = Read(u.unit, &BCVoUnit::ReadSlotValueBlock, Bytes(w));
  EXPECT_EQ(r.ok, 1);
  // 34 flag bytes and two 4-byte values, 42 in all; an absent slot has its flag byte only.
  EXPECT_EQ(r.taken, long(UNIT_WORN_SLOTS + 8));
  // Any flag other than 0 means a value follows, and the flag is kept as sent, not reduced to 1.
  EXPECT_EQ(u.unit.m_abyWornValueH[2], 7);
  EXPECT_EQ(uint32_t(u.unit.m_aiWornValueI[2]), 0x89ABCDEFu);
  EXPECT_EQ(u.unit.m_abyWornValueH[33], 1);
  EXPECT_EQ(u.unit.m_aiWornValueI[33], 5);
  EXPECT_EQ(u.unit.m_aiWornValueI[0], 0);
  EXPECT_EQ(u.unit.m_bWornValuesChanged, 1);
}

TEST(UnitWornBlocks, WordBlockReadsAValuePerPresentBit) {
  WornUnit u;
  // Slot 0 is bit 0x80 of byte 0, slot 10 bit 0x20 of byte 1, slot 33 bit
  // 0x40 of byte 4.
  const Block bytes =
      Bytes(WireBuilder().U8(0x80).U8(0x20).U8(0).U8(0).U8(0x40).U16(0x1111).U16(0x2222).U16(0x3333).U8(0xEE));
  const ReadResult r = Read(u.unit, &BCVoUnit::ReadSlotWordBlock, bytes);
  EXPECT_EQ(r.ok, 1);
  // Slot s is bit 0x80 >> (s % 8) of byte s / 8. The words follow the five presence bytes in slot
  // order with no gaps for absent slots, so three words make 11 bytes and 0xEE is left.
  EXPECT_EQ(r.taken, 5 + 6);
  EXPECT_EQ(u.unit.m_awWornDurability[0], 0x1111);
  EXPECT_EQ(u.unit.m_awWornDurability[10], 0x2222);
  EXPECT_EQ(u.unit.m_awWornDurability[33], 0x3333);
  EXPECT_EQ(u.unit.m_awWornDurability[1], 0);
  EXPECT_EQ(u.unit.m_bWornDurabilityChanged, 1);
}

TEST(UnitWornBlocks, WordBlockIgnoresTheUnusedTopBits) {
  WornUnit u;
  // Byte 4 holds slots 32 and 33; its six low bits name no slot.
  const ReadResult r = Read(u.unit, &BCVoUnit::ReadSlotWordBlock, Bytes(WireBuilder().U32(0).U8(0x3F)));
  // If the six spare bits counted, the reader would want 12 more bytes, and this block, which ends
  // after the presence bytes, would fail as short.
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.taken, 5);
}

// A block cut anywhere changes nothing and leaves the cursor.
TEST(UnitWornBlocks, ShortBlocksChangeNothing) {
  WireBuilder values;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) values.U8(1).U32(uint32_t(slot + 1));
  const Block fullOptions = Bytes(OptionBlock({{0, 1}, {33, 2}}));
  const Block fullValues = Bytes(values);
  const Block fullWords = Bytes(WireBuilder()
                                    .U8(0xFF)
                                    .U8(0)
                                    .U8(0)
                                    .U8(0)
                                    .U8(0xC0)
                                    .U16(1)
                                    .U16(2)
                                    .U16(3)
                                    .U16(4)
                                    .U16(5)
                                    .U16(6)
                                    .U16(7)
                                    .U16(8)
                                    .U16(9)
                                    .U16(10));
  struct Case {
    Reader reader;
    const Block* full;
  };
  for (const Case& c :
       {Case{&BCVoUnit::ReadSlotOptionBlock, &fullOptions}, Case{&BCVoUnit::ReadSlotValueBlock, &fullValues},
        Case{&BCVoUnit::ReadSlotWordBlock, &fullWords}}) {
    // The cuts give an empty block, one byte, a stop inside the first record, value or presence
    // bytes, and a block lacking just its last byte. The last one catches a reader that stores
    // slots as it goes instead of checking the whole length first.
    for (size_t cut : {size_t(0), size_t(1), size_t(4), c.full->size() - 1}) {
      WornUnit u;
      // Slot 0 is present in all three full blocks with other values than these, so even a partial
      // store would overwrite one of them.
      u.unit.m_abyUpdateBlockA[0] = 0x5A;
      u.unit.m_aiWornValueI[0] = 77;
      u.unit.m_awWornDurability[0] = 99;
      const Block cutBytes(c.full->begin(), c.full->begin() + long(cut));
      const ReadResult r = Read(u.unit, c.reader, cutBytes);
      EXPECT_EQ(r.ok, 0) << cut;
      EXPECT_EQ(r.taken, 0) << cut;
      EXPECT_EQ(u.unit.m_abyUpdateBlockA[0], 0x5A) << cut;
      EXPECT_EQ(u.unit.m_aiWornValueI[0], 77) << cut;
      EXPECT_EQ(u.unit.m_awWornDurability[0], 99) << cut;
      EXPECT_EQ(u.unit.m_bWornOptionsChanged + u.unit.m_bWornValuesChanged + u.unit.m_bWornDurabilityChanged, 0) << cut;
    }
    // The same block uncut is taken to its end, so the failures above come from the cut and not
    // from a malformed block.
    WornUnit whole;
    EXPECT_EQ(Read(whole.unit, c.reader, *c.full).taken, long(c.full->size()));
  }
}

TEST(UnitWornBlocks, WriteStatus1GivesTheWordAndClearsItsMarker) {
  WornUnit u;
  u.unit.m_dwStatus1 = 0x11223344u;
  u.unit.m_bStatusChanged1 = 1;
  uint8_t out[4] = {};
  EXPECT_EQ(u.unit.WriteStatus1(out), 4);
  // The word goes out low byte first, and the return value is the number of bytes written.
  EXPECT_EQ(out[0], 0x44);
  EXPECT_EQ(out[3], 0x11);
  EXPECT_EQ(u.unit.m_bStatusChanged1, 0);
}

TEST(UnitWornBlocks, AFreshUnitStartsWithoutTheLastUnitsValues) {
  WornUnit u;
  u.unit.m_aiWornValueI[5] = 9;
  u.unit.m_awWornDurability[6] = 8;
  u.unit.m_abyWornValueH[7] = 1;
  u.unit.m_bWornDurabilityChanged = 1;
  // A unit object used again goes through Invalidate and then InitFromDef; the values and the
  // changed marker must be gone after the pair, whichever of the two clears them.
  u.unit.Invalidate();
  u.unit.InitFromDef(nullptr);
  EXPECT_EQ(u.unit.m_aiWornValueI[5], 0);
  EXPECT_EQ(u.unit.m_awWornDurability[6], 0);
  EXPECT_EQ(u.unit.m_abyWornValueH[7], 0);
  EXPECT_EQ(u.unit.m_bWornDurabilityChanged, 0);
}

}  // namespace
