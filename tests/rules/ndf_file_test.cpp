/*
 * Checks saving and loading of NDF object files by comparing SaveNdfFile and NdfFile::Load with
 * bytes that map_writer builds separately. The tests write a file into the test folder, load it by
 * a relative path, then check the lists, their counts and the complete error log. The layout they
 * rely on is a version word, then a count word and records for props, NPCs and monsters in that
 * order, with 24, 20 and 20 bytes a record. Damaged input is made by cutting those bytes short or
 * by joining single words and records by hand. One NdfFile serves a whole test, so a later Load
 * also has to replace what an earlier one left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/ndf_file.h"
#include "support/allocation_watch.h"
#include "support/error_logs.h"
#include "support/map_writer.h"
#include "support/temp_dir.h"

namespace {
// A distinct value in every field, so a swapped or dropped field shows.
const std::vector<map_writer::Prop> kProps = {{50001, 1.5f, 2.25f, 3.5f, 0.75f, 1.25f},
                                              {50002, -10.0f, 20.5f, 30.0f, 3.125f, 0.5f}};
const std::vector<map_writer::Npc> kNpcs = {{12001, 100.0f, 5.0f, 200.0f, 1.5f}, {12002, 110.0f, 6.0f, 210.0f, -0.5f}};
// The unused word gets a positive and a negative value, so a loader or writer that dropped it or
// put 0 there would not match.
const std::vector<map_writer::Monster> kMonsters = {{19032, 300.0f, 7.0f, 400.0f, 77},
                                                    {19033, 310.0f, 8.0f, 410.0f, -3}};

// Gives the four bytes of a value, lowest first: Word(100) is 64 00 00 00 and Word(-1) is four FF
// bytes. The cast to unsigned comes before the shift, so negative counts split into bytes without
// sign bits moving in.
std::string Word(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

// The overloads fill the records by position, so the order here has to follow the member order of
// each record type. Records and ExpectList pick the right one by the type of the source.
MapPropRecord ToRecord(const map_writer::Prop& p) { return {p.def, p.x, p.y, p.z, p.angle, p.scale}; }
MapNpcRecord ToRecord(const map_writer::Npc& n) { return {n.def, n.x, n.y, n.z, n.angle}; }
MapMonsterRecord ToRecord(const map_writer::Monster& m) { return {m.def, m.x, m.y, m.z, m.unused}; }

// Record appears only in the result, so a caller has to name it, while Source is deduced from the
// argument.
template <typename Record, typename Source>
std::vector<Record> Records(const std::vector<Source>& from) {
  std::vector<Record> out;
  for (const Source& s : from) out.push_back(ToRecord(s));
  return out;
}

// The loaded list equals the first `count` records of want, field for field.
template <typename Record, typename Source>
void ExpectList(int count, const Record* got, const std::vector<Source>& want, size_t expected, const char* what) {
  // An ASSERT in a helper returns from the helper alone. It keeps the loop below from reading past
  // a list that is too short, and the calling test still goes on.
  ASSERT_EQ(count, int(expected)) << what;
  if (expected == 0) {
    // An empty list has to be a null pointer, not an allocated block of no records.
    EXPECT_EQ(got, nullptr) << what;
    return;
  }
  ASSERT_NE(got, nullptr) << what;
  for (size_t i = 0; i < expected; ++i) {
    Record r = ToRecord(want[i]);
    // The bytes are compared, so floats must match to the last bit, with no tolerance.
    EXPECT_EQ(std::memcmp(&got[i], &r, sizeof r), 0) << what << " record " << i;
  }
}

class NdfFileTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Most tests compare the complete log with an exact list of lines, so a line left from before
    // would make them fail.
    RemoveErrorLogs();
  }
  NdfFile m_file;
};

TEST_F(NdfFileTest, SaveThenLoadGivesTheSameRecordsAndTheTableBytes) {
  const auto props = Records<MapPropRecord>(kProps);
  const auto npcs = Records<MapNpcRecord>(kNpcs);
  const auto monsters = Records<MapMonsterRecord>(kMonsters);
  ASSERT_EQ(SaveNdfFile(".\\out.ndf", 2, props.data(), 2, npcs.data(), 2, monsters.data()), 1);
  // The writer's bytes are the table's, written apart from the client.
  EXPECT_EQ(ReadFile("out.ndf"), map_writer::ObjectBytes(100, kProps, kNpcs, kMonsters));

  ASSERT_EQ(m_file.Load(".\\out.ndf"), 1);
  // A finished Load leaves no file handle in the object.
  EXPECT_EQ(m_file.m_hFile, INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_file.m_iVersion, 100);
  ExpectList(m_file.m_iPropCount, m_file.m_pProps, kProps, 2, "props");
  ExpectList(m_file.m_iNpcCount, m_file.m_pNpcs, kNpcs, 2, "npcs");
  ExpectList(m_file.m_iMonsterCount, m_file.m_pMonsters, kMonsters, 2, "monsters");
  // ExpectList builds its wanted records by position, so two float members in swapped places could
  // still match there. These literals tie the member names to the values: 3.125 is the second
  // prop's angle and 0.5 its scale.
  EXPECT_EQ(m_file.m_pProps[1].fAngle, 3.125f);
  EXPECT_EQ(m_file.m_pProps[1].fScale, 0.5f);
  EXPECT_EQ(m_file.m_pNpcs[1].fAngle, -0.5f);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{});

  m_file.Free();
  EXPECT_EQ(m_file.m_pProps, nullptr);
  EXPECT_EQ(m_file.m_iMonsterCount, 0);
}

TEST_F(NdfFileTest, WriterFilesLoadAsTheTableSays) {
  WriteFile("empty.ndf", map_writer::ObjectBytes(100, {}, {}, {}));
  // The 16 bytes are the version and three counts of 0.
  ASSERT_EQ(ReadFile("empty.ndf").size(), 16u);
  ASSERT_EQ(m_file.Load(".\\empty.ndf"), 1);
  EXPECT_EQ(m_file.m_iVersion, 100);
  ExpectList(m_file.m_iPropCount, m_file.m_pProps, kProps, 0, "props");
  ExpectList(m_file.m_iNpcCount, m_file.m_pNpcs, kNpcs, 0, "npcs");
  ExpectList(m_file.m_iMonsterCount, m_file.m_pMonsters, kMonsters, 0, "monsters");
  // And the writer of the client makes the same 16 bytes.
  ASSERT_EQ(SaveNdfFile(".\\empty2.ndf", 0, nullptr, 0, nullptr, 0, nullptr), 1);
  EXPECT_EQ(ReadFile("empty2.ndf"), ReadFile("empty.ndf"));

  WriteFile("one.ndf", map_writer::ObjectBytes(100, {kProps[1]}, {}, {}));
  // One prop adds 24 bytes to the 16 of an empty file.
  ASSERT_EQ(ReadFile("one.ndf").size(), 40u);
  ASSERT_EQ(m_file.Load(".\\one.ndf"), 1);
  ExpectList(m_file.m_iPropCount, m_file.m_pProps, std::vector<map_writer::Prop>{kProps[1]}, 1, "one prop");
  EXPECT_EQ(m_file.m_pProps[0].fAngle, 3.125f);
  EXPECT_EQ(m_file.m_pProps[0].fScale, 0.5f);
  EXPECT_EQ(m_file.m_iNpcCount, 0);

  // The version is not checked here.
  WriteFile("v99.ndf", map_writer::ObjectBytes(99, kProps, kNpcs, {}));
  ASSERT_EQ(m_file.Load(".\\v99.ndf"), 1);
  EXPECT_EQ(m_file.m_iVersion, 99);
  EXPECT_EQ(m_file.m_iNpcCount, 2);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{});
}

TEST_F(NdfFileTest, ANullArrayWithAPositiveCountStopsTheWriteThere) {
  const auto props = Records<MapPropRecord>(kProps);
  const auto monsters = Records<MapMonsterRecord>(kMonsters);
  ASSERT_EQ(SaveNdfFile(".\\cut.ndf", 2, props.data(), 3, nullptr, 2, monsters.data()), 0);
  // Version, the prop list and the NPC count of 3; nothing after.
  const std::string want = map_writer::ObjectBytes(100, kProps, {{}, {}, {}}, {}).substr(0, 8 + 2 * 24 + 4);
  // The 60 bytes are 8 for version and prop count, 48 for two props and 4 for the NPC count. The
  // three blank NPCs only make that count 3, and substr cuts their records off. The failed save
  // leaves this partial file on disk.
  EXPECT_EQ(ReadFile("cut.ndf"), want);
  EXPECT_TRUE(ErrorLogged("SaveNdfFile Null Records[.\\cut.ndf]"));
  // Read back, that file is damage: the props survive.
  RemoveErrorLogs();
  // The count asks for 3 x 20 bytes and none follow, so Load answers 0 but keeps the two props
  // read before it.
  EXPECT_EQ(m_file.Load(".\\cut.ndf"), 0);
  ExpectList(m_file.m_iPropCount, m_file.m_pProps, kProps, 2, "props");
  EXPECT_EQ(m_file.m_iNpcCount, 0);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"NdfFile::Load Damaged File[.\\cut.ndf]"});

  // A null array with no records to give is no error.
  ASSERT_EQ(SaveNdfFile(".\\none.ndf", 0, nullptr, -4, nullptr, 0, nullptr), 1);
  // The count of -4 is written as given, not raised to 0, and no record follows it.
  EXPECT_EQ(ReadFile("none.ndf"), Word(100) + Word(0) + Word(-4) + Word(0));
}

TEST_F(NdfFileTest, MissingOrUnwritableFilesAnswerZero) {
  EXPECT_EQ(m_file.Load(".\\nosuch.ndf"), 0);
  EXPECT_EQ(m_file.m_hFile, INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_file.m_pProps, nullptr);
  // A folder cannot be created as a file.
  WriteFile("dir/x", "x");
  EXPECT_EQ(SaveNdfFile(".\\dir", 0, nullptr, 0, nullptr, 0, nullptr), 0);
  EXPECT_TRUE(ErrorLogged("SaveNdfFile Create Error[.\\dir]"));
}

TEST_F(NdfFileTest, NegativeCountsAreEmptyListsWithALine) {
  // The 40 filler bytes would show up as records if a negative count were taken for a size. Load
  // still answers 1 with them left unread at the end.
  WriteFile("neg.ndf", Word(100) + Word(-1) + Word(INT32_MIN) + Word(-20) + std::string(40, '\x7F'));
  // The watch starts after the file is written, so the largest block it reports comes from the
  // Load below.
  AllocationWatch watch;
  ASSERT_EQ(m_file.Load(".\\neg.ndf"), 1);
  EXPECT_LT(watch.Largest(), size_t(4096));
  EXPECT_EQ(m_file.m_iPropCount, 0);
  EXPECT_EQ(m_file.m_pProps, nullptr);
  EXPECT_EQ(m_file.m_iNpcCount, 0);
  EXPECT_EQ(m_file.m_iMonsterCount, 0);
  // The number in brackets says how many lists had a negative count. There is one line for the
  // file, not one for each list.
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"NdfFile::Load Negative Counts[3][.\\neg.ndf]"});
}

// Each list's count damaged to -1, 0x7FFFFFFF or 0x80000000 in a file that
// is whole otherwise: one line each time, the negative counts read as empty
// lists, the count past the data refuses the file.
TEST_F(NdfFileTest, EachDamagedCountLeavesOneLine) {
  // Cuts one bare record out of a file with a single object. The start grows by one count word for
  // each list before it: 8 for a prop, 12 for an NPC, 16 for a monster.
  const std::string prop = map_writer::ObjectBytes(100, {kProps[0]}, {}, {}).substr(8, 24);
  const std::string npc = map_writer::ObjectBytes(100, {}, {kNpcs[0]}, {}).substr(12, 20);
  const std::string monster = map_writer::ObjectBytes(100, {}, {}, {kMonsters[0]}).substr(16, 20);
  struct Case {
    int list;  // 0 props, 1 NPCs, 2 monsters
    int32_t count;
    int loaded;
    const char* line;
  } cases[] = {
      {0, -1, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
      {0, INT32_MAX, 0, "NdfFile::Load Damaged File[.\\bad.ndf]"},
      {0, INT32_MIN, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
      {1, -1, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
      {1, INT32_MAX, 0, "NdfFile::Load Damaged File[.\\bad.ndf]"},
      {1, INT32_MIN, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
      {2, -1, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
      {2, INT32_MAX, 0, "NdfFile::Load Damaged File[.\\bad.ndf]"},
      {2, INT32_MIN, 1, "NdfFile::Load Negative Counts[1][.\\bad.ndf]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << c.list << " count " << c.count);
    // The damaged list's count with no records behind it; the others whole.
    std::string bytes = Word(100);
    // A damaged list gets its count word alone. After a negative count the next list's count
    // therefore follows at once, and the lists behind it load only if Load skips no bytes for the
    // negative one.
    bytes += c.list == 0 ? Word(c.count) : Word(1) + prop;
    bytes += c.list == 1 ? Word(c.count) : Word(1) + npc;
    bytes += c.list == 2 ? Word(c.count) : Word(1) + monster;
    WriteFile("bad.ndf", bytes);
    RemoveErrorLogs();
    EXPECT_EQ(m_file.Load(".\\bad.ndf"), c.loaded);
    EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{c.line});
    // The lists are checked only after a load that succeeded. With a prop count of INT32_MAX, the
    // 48 bytes of the NPC and monster lists stand where props are expected, which is room for two
    // records of 24.
    if (c.loaded) {
      EXPECT_EQ(m_file.m_iPropCount, c.list == 0 ? 0 : 1);
      EXPECT_EQ(m_file.m_iNpcCount, c.list == 1 ? 0 : 1);
      EXPECT_EQ(m_file.m_iMonsterCount, c.list == 2 ? 0 : 1);
    }
  }
}

TEST_F(NdfFileTest, EveryTruncationKeepsExactlyTheWholeRecordsBeforeIt) {
  const std::string full = map_writer::ObjectBytes(100, kProps, kNpcs, kMonsters);
  // Offsets from the table: props at 8, NPC count at 56, NPCs at 60,
  // monster count at 100, monsters at 104.
  ASSERT_EQ(full.size(), 144u);
  // Whole records of a list that fit in len bytes. The test against start keeps the unsigned
  // subtraction from wrapping, and the limit of 2 keeps the bytes of later lists from counting.
  // For props, 55 bytes give 47 / 24 = 1, 56 give 2, and 100 would give 3 without the limit.
  auto whole = [](size_t len, size_t start, size_t size) {
    return len < start ? size_t(0) : std::min<size_t>(2, (len - start) / size);
  };
  // Runs from the empty file to 143 bytes. The full 144 are left out because that file loads, as
  // the end of the test shows.
  for (size_t len = 0; len < full.size(); ++len) {
    WriteFile("cut.ndf", full.substr(0, len));
    RemoveErrorLogs();
    ASSERT_EQ(m_file.Load(".\\cut.ndf"), 0) << len;
    ExpectList(m_file.m_iPropCount, m_file.m_pProps, kProps, whole(len, 8, 24), "props");
    ExpectList(m_file.m_iNpcCount, m_file.m_pNpcs, kNpcs, whole(len, 60, 20), "npcs");
    ExpectList(m_file.m_iMonsterCount, m_file.m_pMonsters, kMonsters, whole(len, 104, 20), "monsters");
    // A version word that is cut short reads as 0.
    EXPECT_EQ(m_file.m_iVersion, len >= 4 ? 100 : 0) << len;
    EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"NdfFile::Load Damaged File[.\\cut.ndf]"}) << len;
  }
  WriteFile("cut.ndf", full);
  EXPECT_EQ(m_file.Load(".\\cut.ndf"), 1);
  EXPECT_EQ(m_file.m_iMonsterCount, 2);
}

TEST_F(NdfFileTest, CountsTheFileCannotHoldAllocateNothingBeyondIt) {
  const std::string prop = map_writer::ObjectBytes(100, {kProps[0]}, {}, {}).substr(8, 24);
  const std::string npc = map_writer::ObjectBytes(100, {}, {kNpcs[0]}, {}).substr(12, 20);
  // The three sizes are the whole records that must survive the refused load. With the largest
  // prop count, 32 bytes follow it, so one prop of 24 is kept. The monster count of 0x40000000
  // times 20 would wrap to 0 in 32 bits.
  struct Case {
    const char* what;
    std::string bytes;
    size_t props, npcs, monsters;
  } cases[] = {
      {"largest prop count", Word(100) + Word(INT32_MAX) + prop + Word(0) + Word(0), 1, 0, 0},
      // 24 x 0x0AAAAAAB wraps to 8 in 32 bits.
      {"prop count wrapping", Word(100) + Word(0x0AAAAAAB) + prop + Word(0) + Word(0), 1, 0, 0},
      // 20 x 0x0CCCCCCD wraps to 4 in 32 bits.
      {"npc count wrapping", Word(100) + Word(1) + prop + Word(0x0CCCCCCD) + npc, 1, 1, 0},
      {"npc count one too many", Word(100) + Word(0) + Word(2) + npc + Word(0), 0, 1, 0},
      {"monster count huge", Word(100) + Word(0) + Word(1) + npc + Word(0x40000000), 0, 1, 0},
      {"no npc count", Word(100) + Word(1) + prop, 1, 0, 0},
  };
  for (const Case& c : cases) {
    WriteFile("bad.ndf", c.bytes);
    RemoveErrorLogs();
    AllocationWatch watch;
    EXPECT_EQ(m_file.Load(".\\bad.ndf"), 0) << c.what;
    // The counts ask for up to gigabytes, so this limit holds only if Load measures them against
    // the file before it allocates.
    EXPECT_LT(watch.Largest(), size_t(4096)) << c.what;
    ExpectList(m_file.m_iPropCount, m_file.m_pProps, kProps, c.props, c.what);
    ExpectList(m_file.m_iNpcCount, m_file.m_pNpcs, kNpcs, c.npcs, c.what);
    EXPECT_EQ(m_file.m_iMonsterCount, int(c.monsters)) << c.what;
    EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"NdfFile::Load Damaged File[.\\bad.ndf]"}) << c.what;
  }
}

TEST_F(NdfFileTest, LoadingAgainFreesTheFormerArrays) {
  WriteFile("full.ndf", map_writer::ObjectBytes(100, kProps, kNpcs, kMonsters));
  WriteFile("props.ndf", map_writer::ObjectBytes(100, {kProps[1]}, {}, {}));
  ASSERT_EQ(m_file.Load(".\\full.ndf"), 1);
  // Loads again without a Free between, so Load itself has to drop the NPCs and monsters of the
  // first file.
  ASSERT_EQ(m_file.Load(".\\props.ndf"), 1);
  ExpectList(m_file.m_iPropCount, m_file.m_pProps, std::vector<map_writer::Prop>{kProps[1]}, 1, "props");
  EXPECT_EQ(m_file.m_iNpcCount, 0);
  EXPECT_EQ(m_file.m_pNpcs, nullptr);
  EXPECT_EQ(m_file.m_pMonsters, nullptr);
  // A file that cannot be opened leaves nothing of the last one either
  // (ASan sees any array left behind).
  EXPECT_EQ(m_file.Load(".\\nosuch.ndf"), 0);
  EXPECT_EQ(m_file.m_iPropCount, 0);
  EXPECT_EQ(m_file.m_pProps, nullptr);
}
}  // namespace
