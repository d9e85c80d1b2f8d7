// The bag byte formats: fixtures written from the format tables read to the
// expected cells, round trips through the client's writers, and damage
// (truncations, cells, anchors and rectangles that leave the grid).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/coder.h"
#include "net/wire_format.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/my_pd.h"
#include "support/bag_format_writer.h"
#include "support/bag_world_fixture.h"
#include "support/error_logs.h"
#include "world/debug_console_hooks.h"

namespace {

// Feeds byte streams to the bag's readers and checks the resulting cells, occupancy, hand and
// return values. Fixture writers build most of the bytes, while the round trips take them from the
// bag's own writers. PacketReader wraps a message body for the coder, and ViewOf snapshots a bag
// so that two bags, or one bag before and after a refused read, can be compared whole. The formats
// treat damage differently: messages, ReadRecord and ReadPacked refuse a cut input entirely, while
// the record and time lists keep the entries that came before the cut. The error logs outlive a
// single call, so tests empty them before expecting an entry.
enum : int { kPlain = 40001, kSquare = 40002, kStack = 40010, kTall = 40003 };

// The record view of a bag, for comparisons.
struct RecordView {
  // One element per cell in each of these lists, in cell order.
  std::vector<int> defId, anchor, count, attackPlus, attackLevel, defencePlus, defenceLevel, levelReduction, grade,
      wear, timeValue;
  // 23 bytes per cell, end to end.
  std::vector<uint8_t> options;
  // Two values per cell: the creature's definition id, then its hp.
  std::vector<uint32_t> creature;
  std::vector<int> occupied, occAnchor;
  // Lists of different length are unequal, so a view taken with times never matches one taken
  // without them, unless the bag has no cells.
  bool operator==(const RecordView&) const = default;
};

// Reads each array for every cell, so the bag must have been through Init. The hand and the
// changed flag are not part of the view; tests that care about them check them separately. Times
// are left out unless asked for, because CopyTo in mode 1 does not carry them.
RecordView ViewOf(BCInvBag& bag, bool withTimes = false) {
  RecordView v;
  for (int i = 0; i < bag.GetCellCount(); ++i) {
    v.defId.push_back(bag.m_pItemCells[i].defId);
    v.anchor.push_back(bag.m_pItemCells[i].anchor);
    v.count.push_back(bag.m_piCount[i]);
    v.attackPlus.push_back(bag.m_pwAttackPlus[i]);
    v.attackLevel.push_back(bag.m_pwAttackLevel[i]);
    v.defencePlus.push_back(bag.m_pbyDefencePlus[i]);
    v.defenceLevel.push_back(bag.m_pwDefenceLevel[i]);
    v.levelReduction.push_back(bag.m_pbyLevelReduction[i]);
    v.grade.push_back(bag.m_pbyGrade[i]);
    v.wear.push_back(bag.m_pwWear[i]);
    if (withTimes) v.timeValue.push_back(bag.m_piTimeValue[i]);
    v.options.insert(v.options.end(), bag.OptionsAt(i), bag.OptionsAt(i) + 23);
    // The unary plus passes the field's value instead of a reference to the field.
    v.creature.push_back(+bag.m_pCreatures[i].creatureDefId);
    v.creature.push_back(+bag.m_pCreatures[i].hp);
    v.occupied.push_back(bag.m_pOccupancy[i].occupied);
    v.occAnchor.push_back(bag.m_pOccupancy[i].anchor);
  }
  return v;
}

// A reader over a packet held in a string (the header's length bounds it).
struct PacketReader {
  // The coder keeps a raw pointer into this string, so the reader must not be copied or moved
  // while it is in use, and the string has to live as long as the coder.
  std::string bytes;
  CCoder coder;
  explicit PacketReader(const std::string& body) : bytes(WrapBagPacket(300, body)) {
    coder.AttachReader(reinterpret_cast<uint8_t*>(bytes.data()));
  }
};

class InvBagFormatsTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {});
    AddItemDef(kSquare, {2, 2});
    AddItemDef(kTall, {1, 3});
    AddItemDef(kStack, {1, 1, 1});
    ASSERT_EQ(OpenDefs(), 1);
    // 144 cells in rows of 8, so the cell below n is n + 8. The second bag has 24 cells and serves
    // the short forms.
    ASSERT_EQ(bag.Init(8, 18), 1);
    ASSERT_EQ(bag2.Init(8, 3), 1);
  }
  // A long message with a plain item at 0, a square at 10 and a stack at 40.
  static std::vector<BagFixtureCell> SampleCells() {
    BagFixtureCell a;
    a.cell = 0;
    a.defId = kPlain;
    a.anchor = 0;
    a.creatureDefId = 16001;
    a.hp = 77;
    // 301 and 250 lie above the points where the long form splits a value (300 and 200). The
    // square below sits exactly on both.
    a.attack = 301;
    a.defence = 250;
    a.levelReduction = 3;
    a.grade = 2;
    a.options[0] = 9;
    a.options[22] = 4;
    a.wear = 120;
    BagFixtureCell b;
    b.cell = 10;
    b.defId = kSquare;
    b.anchor = 10;
    b.defence = 200;
    b.attack = 300;
    BagFixtureCell c;
    // The stack leaves attack and defence at their defaults, which gives the split table its row
    // of zeros.
    c.cell = 40;
    c.defId = kStack;
    c.anchor = 40;
    c.count = 55;
    return {a, b, c};
  }
  BCInvBag bag;
  BCInvBag bag2;
};

TEST_F(InvBagFormatsTest, LongMessageFromTheTableFillsTheCellsAndSplitsTheValues) {
  // Stale hand and cell values are planted so the read has something to clear: a long message
  // replaces the whole bag.
  bag.m_wHandValue = 17;
  bag.m_pItemCells[100].defId = kPlain;  // not in the message: cleared
  PacketReader in(WriteBagMessageLong(SampleCells()));
  ASSERT_EQ(bag.ReadMessage(in.coder), 1);
  EXPECT_EQ(in.coder.m_bOverflow, 0);
  EXPECT_EQ(in.coder.m_pCursor, in.coder.m_pReadEnd);  // every byte read, none past
  EXPECT_EQ(bag.m_wHandValue, 0);
  EXPECT_EQ(bag.m_pItemCells[100].defId, 0);
  EXPECT_EQ(bag.m_pItemCells[0].defId, kPlain);
  EXPECT_EQ(+bag.m_pCreatures[0].creatureDefId, 16001u);
  EXPECT_EQ(+bag.m_pCreatures[0].hp, 77u);
  EXPECT_EQ(bag.m_pbyLevelReduction[0], 3);
  EXPECT_EQ(bag.m_pbyGrade[0], 2);
  EXPECT_EQ(bag.OptionsAt(0)[0], 9);
  EXPECT_EQ(bag.OptionsAt(0)[22], 4);
  EXPECT_EQ(bag.m_pwWear[0], 120);
  EXPECT_EQ(bag.m_piCount[0], -1);
  EXPECT_EQ(bag.m_piCount[40], 55);
  struct Split {
    int cell, attackPlus, attackLevel, defencePlus, defenceLevel;
  } splits[] = {
      {0, 300, 1, 200, 50},  // 301 -> 300 + 1, 250 -> 200 + 50
      {10, 300, 0, 200, 0},  // 300 and 200 stay whole
      {40, 0, 0, 0, 0},
  };
  for (const Split& s : splits) {
    EXPECT_EQ(bag.m_pwAttackPlus[s.cell], s.attackPlus) << s.cell;
    EXPECT_EQ(bag.m_pwAttackLevel[s.cell], s.attackLevel) << s.cell;
    EXPECT_EQ(bag.m_pbyDefencePlus[s.cell], s.defencePlus) << s.cell;
    EXPECT_EQ(bag.m_pwDefenceLevel[s.cell], s.defenceLevel) << s.cell;
  }
  // The square covers 10, 11, 18 and 19, each naming its anchor.
  for (int cell : {10, 11, 18, 19}) {
    // Cell 10 is row 1, column 2, so the 2 x 2 takes columns 2 and 3 of rows 1 and 2.
    EXPECT_EQ(bag.m_pOccupancy[cell].occupied, 1) << cell;
    EXPECT_EQ(bag.m_pOccupancy[cell].anchor, 10) << cell;
  }
  // The cell just right of the square stays free, so the rectangle is no wider than its
  // definition.
  EXPECT_EQ(bag.m_pOccupancy[12].occupied, 0);
  EXPECT_EQ(bag.m_pOccupancy[0].occupied, 1);
}

TEST_F(InvBagFormatsTest, OnlyBitOneFillsCellZeroAndClearsTheRest) {
  // Every cell except 0 starts filled, so a cell the reader passes over without clearing would
  // show up.
  for (int i = 1; i < 144; ++i) bag.m_pItemCells[i].defId = kPlain;
  BagFixtureCell a;
  a.defId = kPlain;
  PacketReader in(WriteBagMessageLong({a}));
  ASSERT_EQ(bag.ReadMessage(in.coder), 1);
  EXPECT_EQ(bag.m_pItemCells[0].defId, kPlain);
  for (int i = 1; i < 144; ++i) ASSERT_EQ(bag.m_pItemCells[i].defId, 0) << i;
}

TEST_F(InvBagFormatsTest, ShortMessageKeepsTheOldLevelsAndStoresTheValuesWhole) {
  // The short form does not touch the levels, so these two planted values must survive the read.
  bag2.m_pwAttackLevel[3] = 7;
  bag2.m_pwDefenceLevel[3] = 5;
  BagFixtureCell c;
  c.cell = 3;
  c.defId = kPlain;
  c.anchor = 3;
  c.attack = 400;
  c.defence = 250;
  c.count = 2;
  PacketReader in(WriteBagMessageShort({c}));
  ASSERT_EQ(bag2.ReadMessageShort(in.coder), 1);
  EXPECT_EQ(in.coder.m_pCursor, in.coder.m_pReadEnd);
  // The long form would have split 400 into 300 + 100; here it stays whole, as does 250 below.
  EXPECT_EQ(bag2.m_pwAttackPlus[3], 400);
  EXPECT_EQ(bag2.m_pwAttackLevel[3], 7);
  EXPECT_EQ(bag2.m_pbyDefencePlus[3], 250);
  EXPECT_EQ(bag2.m_pwDefenceLevel[3], 5);
  EXPECT_EQ(bag2.m_piCount[3], 2);
}

TEST_F(InvBagFormatsTest, BothMessageFormsRoundTrip) {
  PacketReader in(WriteBagMessageLong(SampleCells()));
  ASSERT_EQ(bag.ReadMessage(in.coder), 1);
  BagFixtureCell c = SampleCells()[0];
  c.cell = 5;
  c.anchor = 5;
  // Values above the long form's split points, to show that the short form carries them whole
  // through writer and reader.
  c.attack = 400;
  c.defence = 150;
  PacketReader in2(WriteBagMessageShort({c}));
  ASSERT_EQ(bag2.ReadMessageShort(in2.coder), 1);

  // One buffer serves both passes, so each message must be read back before the next pass
  // overwrites it.
  std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE);
  for (int shortForm = 0; shortForm < 2; ++shortForm) {
    BCInvBag& from = shortForm ? bag2 : bag;
    CCoder out;
    out.AttachWriter(buffer.data());
    // The writer matching ReadMessageShort is WriteMessageBits.
    ASSERT_EQ(shortForm ? from.WriteMessageBits(out) : from.WriteMessage(out), 1);
    // The header comes after the body is written, because it holds the length that later bounds
    // the reader.
    ASSERT_GT(out.SetHeader(300), 0);
    // The long form's bytes are the table's bytes.
    if (!shortForm) {
      // The bag holds attack 301 as 300 and 1, so equal bytes also show that the writer joins the
      // two parts again.
      EXPECT_EQ(std::string(reinterpret_cast<char*>(out.GetBody()), size_t(out.GetBodyLength())),
                WriteBagMessageLong(SampleCells()));
    }
    BCInvBag back;
    // The new bag takes the source's size, as views of bags with different cell counts could never
    // be equal.
    back.Init(from.GetColumns(), from.GetRows());
    CCoder reader;
    reader.AttachReader(buffer.data());
    ASSERT_EQ(shortForm ? back.ReadMessageShort(reader) : back.ReadMessage(reader), 1);
    EXPECT_TRUE(ViewOf(back) == ViewOf(from)) << shortForm;
  }
}

TEST_F(InvBagFormatsTest, EveryTruncatedMessageIsRefusedWholeAndTheBagKeepsWhatItHeld) {
  PacketReader first(WriteBagMessageLong(SampleCells()));
  ASSERT_EQ(bag.ReadMessage(first.coder), 1);
  // A complete read sets this to 0, so finding 9 at the end shows that no refused read got as far
  // as the hand.
  bag.m_wHandValue = 9;
  const RecordView before = ViewOf(bag);
  std::vector<BagFixtureCell> other = SampleCells();
  // The message must differ from what the bag holds; with the same cells, a partly applied read
  // would go unnoticed.
  other[0].cell = other[0].anchor = 60;
  const std::string body = WriteBagMessageLong(other);
  RemoveErrorLogs();
  for (size_t cut = 0; cut < body.size(); ++cut) {
    PacketReader in(body.substr(0, cut));
    ASSERT_EQ(bag.ReadMessage(in.coder), 0) << cut;
    // Even a refused message is used up to its end, which leaves no tail to be taken for further
    // data.
    ASSERT_EQ(in.coder.m_pCursor, in.coder.m_pReadEnd) << cut;
    // The log text is checked at every 512th cut only. The logs are emptied after each cut, so
    // exactly one entry is expected.
    if (cut % 512 == 0) {
      const auto logs = TakeErrorLogs();
      ASSERT_EQ(logs.size(), 1u) << cut;
      EXPECT_NE(logs[0].find("BCInvBag::ReadMessage Message Too Short"), std::string::npos);
    }
    RemoveErrorLogs();
  }
  EXPECT_TRUE(ViewOf(bag) == before);
  EXPECT_EQ(bag.m_wHandValue, 9);
  // With no cells given, these cuts fall in the part that even an empty short message has.
  const std::string shortBody = WriteBagMessageShort({});
  for (size_t cut = 0; cut < shortBody.size(); ++cut) {
    PacketReader in(shortBody.substr(0, cut));
    ASSERT_EQ(bag2.ReadMessageShort(in.coder), 0) << cut;
  }
  RemoveErrorLogs();
}

TEST_F(InvBagFormatsTest, AnAnchorOrRectangleOutsideTheGridRefusesThatCellOnly) {
  struct Case {
    int cell;
    uint16_t defId, anchor;
    bool kept;
  } cases[] = {
      {7, kSquare, 7, false},                            // column 7: a 2 x 2 would wrap into the next row
      {136, kTall, 136, false},                          // row 17: a 1 x 3 would leave the bag
      {5, kPlain, 144, false},                           // an anchor naming no cell
      {5, kPlain, 60000, false}, {6, kSquare, 6, true},  // columns 6 and 7
      {120, kTall, 120, true},                           // rows 15 to 17
      {9, 39999, 9, true},                               // an unknown definition is kept, marks nothing
  };
  for (const Case& c : cases) {
    BagFixtureCell bad;
    bad.cell = c.cell;
    bad.defId = c.defId;
    bad.anchor = c.anchor;
    bad.count = 3;
    BagFixtureCell good;
    // The good cell has a higher number than each bad one. It arrives intact only if the reader
    // consumed all the bytes of the cell it refused.
    good.cell = 50;
    good.defId = kPlain;
    good.anchor = 50;
    PacketReader in(WriteBagMessageLong({bad, good}));
    RemoveErrorLogs();
    // A bad cell does not fail the message: the answer is still 1. The bag is shared by all cases,
    // which works because each read replaces its whole contents.
    ASSERT_EQ(bag.ReadMessage(in.coder), 1);
    EXPECT_EQ(bag.m_pItemCells[c.cell].defId, c.kept ? c.defId : 0) << c.cell << " " << c.anchor;
    EXPECT_EQ(bag.m_pItemCells[50].defId, kPlain);
    EXPECT_EQ(bag.m_pOccupancy[50].occupied, 1);
    int occupied = 0;
    for (int i = 0; i < 144; ++i) occupied += bag.m_pOccupancy[i].occupied;
    // One for the good cell plus the area of a kept rectangle: 5 with the square, 4 with the tall
    // item. The kept unknown definition adds nothing, so that total stays 1.
    const int want = 1 + (c.kept && c.defId == kSquare ? 4 : c.kept && c.defId == kTall ? 3 : 0);
    EXPECT_EQ(occupied, want) << c.cell;
    EXPECT_EQ(ErrorLogged("Bad Cell"), !c.kept) << c.cell;
  }
  RemoveErrorLogs();
}

TEST_F(InvBagFormatsTest, CellRecordListAppliesEntriesByTheirFlags) {
  struct Sizes {
    std::vector<BagRecordFixtureEntry> entries;
    int used;
  };
  BagRecordFixtureEntry hand0;  // hand, flags 0
  BagRecordFixtureEntry counted;
  // Cells are stored plus one because 0 stands for the hand: 5 means cell 4, the same as the
  // anchor below.
  counted.cellPlusOne = 5;
  counted.flags = 0x0002;
  counted.defId = kPlain;
  counted.anchor = 4;
  counted.count = 9;
  BagRecordFixtureEntry reduced = counted;
  // Only the flags decide which optional values an entry carries. The copied count of 9 is not
  // announced here, so the reader must leave the stored count alone.
  reduced.flags = 0x0040;
  reduced.levelReduction = 6;
  const Sizes sizes[] = {
      {{}, 1},
      {{hand0}, 4},
      {{counted, reduced}, 1 + 11 + 8},
  };
  for (const Sizes& s : sizes) {
    const std::string bytes = WriteBagRecordList(s.entries);
    // The answer is the number of bytes used: one for the entry count, 3 for a bare hand entry, 11
    // for the entry with a count and 8 for the one with a reduction, so 1 + 11 + 8 = 20 in the
    // last case.
    EXPECT_EQ(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), s.used);
  }
  // The second entry keeps the first one's count and sets the reduction.
  EXPECT_EQ(bag.m_pItemCells[4].defId, kPlain);
  EXPECT_EQ(bag.m_piCount[4], 9);
  EXPECT_EQ(bag.m_pbyLevelReduction[4], 6);
  EXPECT_EQ(bag.m_pOccupancy[4].occupied, 1);
  EXPECT_EQ(bag.m_pOccupancy[4].anchor, 4);

  // Attack and defence: the byte forms and the split words.
  struct Value {
    uint16_t flags, word;
    uint8_t byte;
    int attackPlus, attackLevel, defencePlus, defenceLevel;
  } values[] = {
      {0x0010, 301, 0, 300, 1, 0, 0}, {0x0010, 300, 0, 300, 0, 0, 0}, {0x1000, 250, 0, 0, 0, 200, 50},
      {0x1000, 200, 0, 0, 0, 200, 0}, {0x0008, 0, 77, 77, 0, 0, 0},   {0x0020, 0, 66, 0, 0, 66, 0},
  };
  for (const Value& v : values) {
    BagRecordFixtureEntry e;
    e.cellPlusOne = 21;
    e.flags = v.flags;
    e.defId = kPlain;
    e.anchor = 20;
    // Words and bytes are filled for both attack and defence, so the flag alone picks the value:
    // 0x0010 the attack word, 0x0008 its byte, 0x1000 the defence word, 0x0020 its byte.
    e.attackWord = e.defenceWord = v.word;
    e.attackByte = e.defenceByte = v.byte;
    // Seeded with 9 so that an expected 0 must have been written by the load. The side an entry
    // does not carry is cleared too: the first 0x1000 row expects attack 0 although the row before
    // it left 300.
    bag.m_pwAttackLevel[20] = bag.m_pwDefenceLevel[20] = 9;
    const std::string bytes = WriteBagRecordList({e});
    ASSERT_GT(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
    EXPECT_EQ(bag.m_pwAttackPlus[20], v.attackPlus) << v.flags;
    EXPECT_EQ(bag.m_pwAttackLevel[20], v.attackLevel) << v.flags;
    EXPECT_EQ(bag.m_pbyDefencePlus[20], v.defencePlus) << v.flags;
    EXPECT_EQ(bag.m_pwDefenceLevel[20], v.defenceLevel) << v.flags;
  }
  // A hand entry with flags and a creature: 30 bytes after the count.
  BagRecordFixtureEntry hand;
  hand.flags = 0x0004;
  hand.defId = kPlain;
  hand.handLow = 0x34;
  hand.handHigh = 0x12;
  hand.handFlag = 2;
  hand.creatureDefId = 16001;
  const std::string bytes = WriteBagRecordList({hand});
  EXPECT_EQ(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 31);
  EXPECT_EQ(bag.m_wHandDefId, kPlain);
  // The low byte comes first: 0x34 and 0x12 make 0x1234.
  EXPECT_EQ(bag.m_wHandValue, 0x1234);
  EXPECT_EQ(bag.m_byHandFlag, 2);
  EXPECT_EQ(+bag.m_handCreature.creatureDefId, 16001u);
}

TEST_F(InvBagFormatsTest, RecordListSkipsEntriesNamingNoCellAndKeepsWholeEntriesOfACutList) {
  BagRecordFixtureEntry bad;  // cell 200 in a 144-cell bag, skipped by its own length
  bad.cellPlusOne = 201;
  // Several optional parts make this entry longer than a plain one, so a wrong skip length would
  // misplace all the entries after it.
  bad.flags = 0x0002 | 0x0080 | 0x0800;
  bad.defId = kPlain;
  bad.count = 4;
  BagRecordFixtureEntry badAnchor;
  badAnchor.cellPlusOne = 3;
  badAnchor.flags = 0x0002;
  badAnchor.defId = kPlain;
  badAnchor.anchor = 500;
  BagRecordFixtureEntry good;
  good.cellPlusOne = 8;
  good.flags = 0x0002 | 0x0200;
  good.defId = kPlain;
  good.anchor = 7;
  good.count = 12;
  good.timeValue = 3600;
  BagRecordFixtureEntry wraps;  // a square anchored in the last column
  wraps.cellPlusOne = 16;
  wraps.flags = 0x0002;
  wraps.defId = kSquare;
  wraps.anchor = 15;
  const std::string list = WriteBagRecordList({bad, badAnchor, good, wraps});
  RemoveErrorLogs();
  // Three of the four entries are refused, yet all bytes count as used; the answer does not tell
  // how many were applied.
  EXPECT_EQ(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(list.data()), int(list.size())), int(list.size()));
  EXPECT_EQ(bag.m_pItemCells[7].defId, kPlain);
  EXPECT_EQ(bag.m_piCount[7], 12);
  EXPECT_EQ(bag.m_piTimeValue[7], 3600);
  EXPECT_EQ(bag.m_pItemCells[2].defId, 0);
  // Cell 15 is row 1, column 7. A square there would also need cell 16, which is already row 2,
  // column 0.
  EXPECT_EQ(bag.m_pOccupancy[15].occupied, 0);
  EXPECT_EQ(bag.m_pOccupancy[16].occupied, 0);  // nothing wrapped into row 2
  EXPECT_TRUE(ErrorLogged("BCInvBag::LoadFromRecords"));

  // Every cut: the whole entries before it apply, the answer is what was given.
  const std::string two = WriteBagRecordList({good, wraps});
  // The count byte plus the first entry: the shortest cut that holds a whole entry.
  const size_t firstEnd = 1 + WriteBagRecordEntry(good).size();
  for (size_t cut = 1; cut < two.size(); ++cut) {
    // Cell 7 is still filled from the list above, and later from earlier cuts, so the bag is set
    // up afresh before each load.
    ASSERT_EQ(bag.Init(8, 18), 1);
    ASSERT_EQ(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(two.data()), int(cut)), int(cut)) << cut;
    EXPECT_EQ(bag.m_pItemCells[7].defId, cut >= firstEnd ? kPlain : 0) << cut;
    EXPECT_EQ(bag.m_pItemCells[15].defId, 0) << cut;
  }
  RemoveErrorLogs();
}

TEST_F(InvBagFormatsTest, TimeListClearsThenSetsAndBoundsItsEntries) {
  // A value in every cell shows that the load clears the times the list does not name.
  for (int i = 0; i < 144; ++i) bag.m_piTimeValue[i] = 5;
  const std::string list = WriteBagTimeList({{3, 100}, {143, -7}});
  // One count byte and two entries of 5 bytes each. Cell 143 is the last valid one, and -7 shows
  // that times are signed.
  EXPECT_EQ(bag.LoadTimes(reinterpret_cast<const uint8_t*>(list.data()), int(list.size())), 11);
  EXPECT_EQ(bag.m_piTimeValue[3], 100);
  EXPECT_EQ(bag.m_piTimeValue[143], -7);
  EXPECT_EQ(bag.m_piTimeValue[4], 0);
  const std::string bad = WriteBagTimeList({{200, 1}, {2, 9}});
  RemoveErrorLogs();
  // The entry for cell 200 is stepped over and the next one still applies; its bytes are included
  // in the 11.
  EXPECT_EQ(bag.LoadTimes(reinterpret_cast<const uint8_t*>(bad.data()), int(bad.size())), 11);
  EXPECT_EQ(bag.m_piTimeValue[2], 9);
  for (size_t cut = 1; cut < list.size(); ++cut) {
    EXPECT_EQ(bag.LoadTimes(reinterpret_cast<const uint8_t*>(list.data()), int(cut)), int(cut));
    // 6 is the count byte plus one whole entry. Shorter cuts still clear the list, so the time
    // reads 0.
    EXPECT_EQ(bag.m_piTimeValue[3], cut >= 6 ? 100 : 0) << cut;
  }
  RemoveErrorLogs();
}

TEST_F(InvBagFormatsTest, WritePDReadsBackThroughReadRecordAndRefusesTruncations) {
  BCVoObject* stack = MakeItem(kStack, 42);
  BCVoObject* square = MakeItem(kSquare);
  BCVoObject* plain = MakeItem(kPlain);
  ASSERT_TRUE(stack && square && plain);
  ASSERT_EQ(bag.PutItemAt(stack, 3), 1);
  ASSERT_EQ(bag.PutItemAt(square, 20), 1);
  ASSERT_EQ(bag.SetHand(plain, INV_HAND_FROM_BAG, 0), 1);
  // Set by hand so the check after WritePD can show that this call resets it.
  bag.m_bChanged = 1;
  BSMyPD pd;
  ASSERT_EQ(bag.WritePD(&pd, 0, 1), 1);
  EXPECT_EQ(+pd.m_dwFlagsA, 4u);
  EXPECT_EQ(bag.m_bChanged, 0);
  BCInvBag expect;
  // The read-back cells are compared with a copy made by CopyTo in mode 0, not with the bag's own
  // arrays.
  ASSERT_EQ(bag.CopyTo(&expect, 0), 1);

  BCInvBag back;
  back.Init(8, 18);
  const int n = pd.DataLength();
  ASSERT_EQ(back.ReadRecord(pd.Data(), n), n);
  EXPECT_EQ(back.m_wHandDefId, kPlain);
  for (int cell : {3, 20}) {
    EXPECT_EQ(back.m_pItemCells[cell].defId, expect.m_pItemCells[cell].defId) << cell;
    EXPECT_EQ(back.m_pItemCells[cell].anchor, cell);
    EXPECT_EQ(back.m_piCount[cell], expect.m_piCount[cell]) << cell;
  }
  EXPECT_EQ(back.m_piCount[3], 42);
  for (int cell : {20, 21, 28, 29}) EXPECT_EQ(back.m_pOccupancy[cell].anchor, 20) << cell;
  EXPECT_EQ(back.m_pOccupancy[22].occupied, 0);

  // Taken with times, so a refused read that altered only a time would be noticed as well.
  const RecordView kept = ViewOf(back, true);
  RemoveErrorLogs();
  for (int cut = 0; cut < n; ++cut) {
    // Unlike LoadFromRecords, which answers the length it was given, a cut here gives 0 and
    // applies nothing.
    ASSERT_EQ(back.ReadRecord(pd.Data(), cut), 0) << cut;
    RemoveErrorLogs();
  }
  EXPECT_TRUE(ViewOf(back, true) == kept);
}

TEST_F(InvBagFormatsTest, WriteChangedReadsBackThroughReadPacked) {
  BCVoObject* stack = MakeItem(kStack, 7);
  ASSERT_TRUE(stack);
  ASSERT_EQ(bag2.PutItemAt(stack, 9), 1);
  BSMyPD pd;
  ASSERT_EQ(bag2.WriteChanged(&pd), 1);
  EXPECT_EQ(+pd.m_dwFlagsB, 0x20000000u);
  BCInvBag back;
  back.Init(8, 3);
  const int n = pd.DataLength();
  // The answer must equal the full length, so the reader consumes exactly what WriteChanged
  // produced.
  ASSERT_EQ(back.ReadPacked(pd.Data(), n), n);
  EXPECT_EQ(back.m_pItemCells[9].defId, kStack);
  EXPECT_EQ(back.m_piCount[9], 7);
  // No hand item was set before writing, so none may appear after reading.
  EXPECT_EQ(back.m_wHandDefId, 0);
  for (int cut = 0; cut < n; ++cut) ASSERT_EQ(back.ReadPacked(pd.Data(), cut), 0) << cut;
  RemoveErrorLogs();
}

TEST_F(InvBagFormatsTest, CopyToModeOneCopiesTheRecordViewButNotTheTimes) {
  PacketReader in(WriteBagMessageLong(SampleCells()));
  ASSERT_EQ(bag.ReadMessage(in.coder), 1);
  bag.m_piTimeValue[0] = 55;
  BCInvBag target;  // no arrays: set up to the bag's size
  // The target has no arrays yet; the copy must create them, or the writes to its time array below
  // would have nowhere to go.
  ASSERT_EQ(bag.CopyTo(&target, 1), 1);
  target.m_piTimeValue[0] = 3;
  target.m_bChanged = 1;
  // The second copy goes into a bag that already has arrays. Its time must stay 3 rather than
  // become the source's 55, and its changed flag must drop to 0.
  ASSERT_EQ(bag.CopyTo(&target, 1), 1);
  EXPECT_TRUE(ViewOf(target) == ViewOf(bag));
  EXPECT_EQ(target.m_piTimeValue[0], 3);
  EXPECT_EQ(target.m_bChanged, 0);
  BCInvBag empty;
  // A source without arrays has nothing to copy and answers 0.
  EXPECT_EQ(empty.CopyTo(&target, 1), 0);
}

TEST(BSMyPDTest, TakesTwentyFiveThousandSixHundredBytesThenRefusesOneMore) {
  static BSMyPD pd;
  // An empty block already counts 14 bytes, so the full one ends at 14 + 25600 = 25614.
  EXPECT_EQ(+pd.m_wLength, 14);
  static std::vector<uint8_t> bytes(25600, 0xAB);
  // The hook is a plain function pointer, so its lambda cannot capture; it can reach this string
  // only because the string is static.
  static std::string printed;
  g_debugConsoleHooks.pfnPrint = [](const char* line) { printed += line; };
  EXPECT_EQ(pd.SetData(1, 2, bytes.data(), 25600, 4), 1);
  EXPECT_EQ(+pd.m_wLength, 25614);
  EXPECT_EQ(pd.SetData(8, 0, bytes.data(), 1, 0), 0);
  // The hook is global, so it is removed before any later code could print into this test's
  // string.
  g_debugConsoleHooks.pfnPrint = nullptr;
  EXPECT_EQ(printed, "BSMyPD::SetData Error[1]\n");
  // The refused call passed 8 as its first flag. The value is still 1, so the refusal comes before
  // any flag is stored.
  EXPECT_EQ(+pd.m_dwFlagsA, 1u);
  EXPECT_EQ(+pd.m_dwFlagsB, 2u);
  EXPECT_EQ(+pd.m_dwFlagsC, 4u);
  // The guard bytes still hold their fill, so neither the full write nor the refused one ran into
  // them.
  for (uint8_t g : pd.m_abyGuard) EXPECT_EQ(g, 0xCD);
}

}  // namespace
