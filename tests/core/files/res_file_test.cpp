/*
 * Exercises opening, lookup and closing of record files, through a file handle and through the
 * in-memory image. A typical test fills a ResFileWriter, writes the built bytes to res/test.RES,
 * opens them with BCResFile and compares lookups with what was written. Lookups by key run under
 * both values of the global g_bResFileLinearSearch where the two searches are compared. The error
 * logs are part of the expected result: a missing key in an open file and a damaged file each
 * leave a line, while a closed object or an absent file leaves none.
 */
#include "core/files/res_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/files/file_access.h"
#include "support/error_logs.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

namespace {
class ResFileTest : public TempDirTest {
 protected:
  // The search mode is a global that the loops leave at 1, so it is put back here to keep one
  // test's mode out of the next.
  void TearDown() override {
    g_bResFileLinearSearch = 0;
    TempDirTest::TearDown();
  }

  void Write(const ResFileWriter& w, const std::string& relPath = "res/test.RES") { WriteFile(relPath, w.Build()); }

  // Reads from wherever the handle stands, so it must directly follow a LocateByKey or
  // LocateByIndex call. A failed read gives a text that matches none of the expected bodies.
  static std::string ReadBody(HANDLE h, size_t n) {
    std::string s(n, '\0');
    if (!FileReadBytes(h, s.data(), uint32_t(n))) return "<short>";
    return s;
  }
};

// Both search modes must give the same answers; the index replaces the scan.
const int kSearchModes[] = {0, 1};
}  // namespace

TEST_F(ResFileTest, DuplicateKeyIsFoundAtItsFirstIndexByBothLookups) {
  ResFileWriter w;
  const char* bodies[] = {"zero", "one!", "two.", "thre", "four", "five"};
  const uint32_t keys[] = {3, 9, 7, 11, 4, 7};
  for (int i = 0; i < 6; ++i) w.Add(keys[i], bodies[i]);
  // Key 7 sits at indices 2 and 5. Reversing the placement puts record 5 ahead of record 2 in the
  // file, so a lookup that followed file order would answer "five" instead of "two.".
  w.SetPlacement({5, 4, 3, 2, 1, 0});  // records behind the tables in reverse
  Write(w);

  for (int mode : kSearchModes) {
    g_bResFileLinearSearch = mode;
    BCResFile f;
    // The path differs from the written one in letter case, separators and the leading dot, and
    // must still reach the same file.
    ASSERT_EQ(f.OpenRes(".\\RES\\Test"), 1);
    ASSERT_EQ(f.GetCount(), 6u);
    EXPECT_EQ(f.GetKey(5), 7u);
    HANDLE h = f.LocateByKey(7);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadBody(h, 4), "two.") << "mode " << mode;
    const uint8_t* p = f.LocateMemByKey(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 4), "two.") << "mode " << mode;
    EXPECT_EQ(f.GetCursor(), p);
    // The later duplicate can be reached by its index, though a lookup by key stops at the first
    // one.
    h = f.LocateByIndex(5);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadBody(h, 4), "five");
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(ResFileTest, MemoryLookupPointsBehindTheLeadingWordAndKeepsTheCursor) {
  ResFileWriter w;
  w.Add(42, "body");
  // The count, one key and one offset take 12 bytes, so a gap of 988 brings the record to 1000.
  // Its body then starts at 1004 and its 4 bytes end the image at 1008.
  w.SetGap(1000 - 12);  // the record's leading word at offset 1000
  ASSERT_EQ(w.OffsetOf(0), 1000u);
  Write(w);
  BCResFile f;
  ASSERT_EQ(f.OpenRes("res\\test"), 1);
  const uint8_t* image = f.GetCursor();  // the cursor starts at the image
  const uint8_t* p = f.LocateMemByKey(42);
  EXPECT_EQ(p, image + 1004);
  EXPECT_EQ(f.GetCursor(), image + 1004);
  EXPECT_EQ(f.GetImageEnd(), image + 1008);
}

// The index and the scan agree on every key of a larger shuffled file with
// duplicates and keys of 2^31 and above, and both find the first index.
TEST_F(ResFileTest, IndexAgreesWithTheScanOnEveryKey) {
  std::mt19937 rng(1234);
  ResFileWriter w;
  std::vector<uint32_t> keys;
  for (int i = 0; i < 3000; ++i) {
    // Every seventh key, from i = 3 on, repeats an earlier one, so the list is never empty when it
    // is drawn from. Of the others, multiples of 5 get the high bit set and the rest stay below
    // 100000.
    uint32_t key =
        (i % 7 == 3) ? keys[rng() % keys.size()] : (i % 5 == 0 ? 0x80000000u + rng() % 1000 : rng() % 100000);
    keys.push_back(key);
    // The body holds the record's own index, which lets a lookup show exactly which duplicate it
    // found.
    w.Add(key, Le32(uint32_t(i)));
  }
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  w.SetPlacement(order);
  Write(w);

  std::map<uint32_t, uint32_t> first;
  // emplace leaves an existing entry alone, so the map keeps the lowest index of each key.
  for (size_t i = 0; i < keys.size(); ++i) first.emplace(keys[i], uint32_t(i));

  BCResFile f;
  ASSERT_EQ(f.OpenRes("res\\test"), 1);
  for (uint32_t i = 0; i < f.GetCount(); ++i) {
    uint32_t key = f.GetKey(i);
    ASSERT_EQ(key, keys[i]);
    for (int mode : kSearchModes) {
      // The mode changes while the file stays open, so one opened object has to serve both
      // searches.
      g_bResFileLinearSearch = mode;
      const uint8_t* p = f.LocateMemByKey(key);
      ASSERT_NE(p, nullptr);
      uint32_t stored = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
      ASSERT_EQ(stored, first[key]) << "key " << key << " mode " << mode;
    }
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(ResFileTest, MissingKeyLogsOnceAndAnswersTheFailureValue) {
  // The two log lines are listed in call order, handle lookup first. Keys are printed as signed
  // numbers, which is why 0xFFFFFFFF appears as -1.
  struct Case {
    const char* what;
    std::vector<uint32_t> keys;
    uint32_t missing;
    const char* fileLine;
    const char* memLine;
  } cases[] = {
      {"empty file", {}, 0, "BCResFile::LocateByKey Error[0]", "BCResFile::LocateMemByKey Error[0]"},
      {"other keys", {1, 2, 3}, 99, "BCResFile::LocateByKey Error[99]", "BCResFile::LocateMemByKey Error[99]"},
      {"high key", {1}, 0xFFFFFFFFu, "BCResFile::LocateByKey Error[-1]", "BCResFile::LocateMemByKey Error[-1]"},
  };
  for (const Case& c : cases) {
    for (int mode : kSearchModes) {
      g_bResFileLinearSearch = mode;
      RemoveErrorLogs();
      ResFileWriter w;
      for (uint32_t k : c.keys) w.Add(k, "x");
      Write(w);
      BCResFile f;
      ASSERT_EQ(f.OpenRes("res\\test"), 1) << c.what;
      EXPECT_EQ(f.GetCount(), c.keys.size());
      EXPECT_EQ(f.LocateByKey(c.missing), INVALID_HANDLE_VALUE) << c.what;
      EXPECT_EQ(f.LocateMemByKey(c.missing), nullptr) << c.what;
      EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{c.fileLine, c.memLine})) << c.what << " mode " << mode;
    }
  }
}

TEST_F(ResFileTest, ClosedObjectAnswersFailureWithoutLogAndClosesTwiceHarmlessly) {
  ResFileWriter w;
  w.Add(5, "abcd");
  Write(w);

  BCResFile f;
  // Before the first open the object must behave as it does after Close: no records, failure
  // values and no log.
  EXPECT_EQ(f.GetCount(), 0u);
  EXPECT_EQ(f.LocateByKey(5), INVALID_HANDLE_VALUE);
  EXPECT_EQ(f.LocateMemByKey(5), nullptr);
  EXPECT_EQ(f.LocateByIndex(0), INVALID_HANDLE_VALUE);
  f.Close();

  ASSERT_EQ(f.OpenRes("res\\test"), 1);
  ASSERT_NE(f.LocateMemByKey(5), nullptr);
  f.Close();
  f.Close();
  EXPECT_EQ(f.GetCount(), 0u);
  EXPECT_EQ(f.GetKey(0), 0u);
  EXPECT_EQ(f.LocateByKey(5), INVALID_HANDLE_VALUE);
  EXPECT_EQ(f.LocateMemByKey(5), nullptr);
  EXPECT_EQ(f.GetImageEnd(), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());

  // Reopened after a close, it reads the file afresh.
  ASSERT_EQ(f.OpenRes("res\\test"), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.LocateMemByKey(5)), 4), "abcd");
}

TEST_F(ResFileTest, MissingFileFailsToOpenWithoutLog) {
  BCResFile f;
  EXPECT_EQ(f.OpenRes("res\\absent"), 0);
  EXPECT_EQ(f.LocateMemByKey(1), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// A file whose tables or record offsets do not fit inside it is refused with
// one log line; nothing is read past its end.
TEST_F(ResFileTest, DamagedTablesFailToOpenWithOneLogLine) {
  ResFileWriter good;
  good.Add(1, "aaaa");
  good.Add(2, "bb");
  // The two records start at 20 and 28, making 34 bytes in all. The offsets below are set relative
  // to this size: 31 leaves only three bytes for the leading word, while 30 leaves exactly four
  // and so a valid empty body.
  const uint32_t size = uint32_t(good.Build().size());

  // The wrapping count is chosen so that 0x20000001 * 8 comes to 8 in 32 bits. With the 4-byte
  // count that makes 12, exactly the length of the file, so a size check done in 32 bits would
  // accept it.
  struct Case {
    const char* what;
    std::string bytes;
    int opens;
  } cases[] = {
      {"no count", "", 0},
      {"half a count", std::string("\x01\x00", 2), 0},
      {"count beyond the file", Le32(1000000) + Le32(1) + Le32(12), 0},
      {"count wrapping 32 bits", Le32(0x20000001u) + std::string(8, '\0'), 0},
      {"offset beyond the file",
       [&] {
         // Works on a copy, so each case starts from the same undamaged writer.
         ResFileWriter w = good;
         w.SetStoredOffset(1, size + 100);
         return w.Build();
       }(),
       0},
      {"leading word across the end",
       [&] {
         ResFileWriter w = good;
         w.SetStoredOffset(1, size - 3);
         return w.Build();
       }(),
       0},
      {"empty record at the very end",
       [&] {
         ResFileWriter w = good;
         w.SetStoredOffset(1, size - 4);
         return w.Build();
       }(),
       1},
      {"count zero", Le32(0), 1},
  };
  for (const Case& c : cases) {
    RemoveErrorLogs();
    WriteFile("res/test.RES", c.bytes);
    BCResFile f;
    EXPECT_EQ(f.OpenRes("res\\test"), c.opens) << c.what;
    if (c.opens) {
      EXPECT_TRUE(ReadErrorLogs().empty()) << c.what;
    } else {
      // The logged name is the path given to OpenRes with the extension added, not the full path
      // on disk.
      EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BCResFile::Open Damaged File[res\\test.RES]"}) << c.what;
      EXPECT_EQ(f.GetCount(), 0u);
      EXPECT_EQ(f.LocateMemByKey(1), nullptr);  // closed: no further log
      EXPECT_EQ(ReadErrorLogs().size(), 1u);
    }
  }
}

// Cut a valid file at every byte: each cut either opens with every record's
// leading word inside the file, or fails cleanly. Under the sanitizer build a
// read past the image would stop the test.
TEST_F(ResFileTest, EveryTruncationOpensOrFailsCleanly) {
  ResFileWriter w;
  w.Add(10, "first record");
  w.Add(3, "");
  w.Add(10, "dup");
  w.Add(77, std::string(40, 'x'));
  w.SetPlacement({3, 1, 0, 2});
  const std::string whole = w.Build();
  // The tables for four records end at 36, and the loop raises this to the end of the furthest
  // leading word. Placed last, record 2 starts at 100, so the 107-byte file opens from a cut of
  // 104 on, even with its body missing.
  uint32_t needed = 4 + 8 * 4;
  for (size_t i = 0; i < 4; ++i) needed = std::max(needed, w.OffsetOf(i) + 4);

  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    RemoveErrorLogs();
    WriteFile("res/test.RES", whole.substr(0, cut));
    BCResFile f;
    int opened = f.OpenRes("res\\test");
    ASSERT_EQ(opened, cut >= needed ? 1 : 0) << "cut " << cut;
    if (!opened) continue;
    for (uint32_t i = 0; i < f.GetCount(); ++i) {
      // Index 2 shares key 10 with index 0, so its lookup lands on record 0. Whether record 2 fits
      // is covered by the open result above.
      const uint8_t* p = f.LocateMemByKey(f.GetKey(i));
      ASSERT_NE(p, nullptr);
      ASSERT_LE(p, f.GetImageEnd());
      ASSERT_NE(f.LocateByKey(f.GetKey(i)), INVALID_HANDLE_VALUE);
    }
  }
}

// A file of several megabytes (taken by mapping where the system allows)
// answers every record's bytes, its extent and both kinds of lookup just as
// a small one read into memory does, and closes and reopens cleanly.
TEST_F(ResFileTest, LargeFileAnswersEveryRecordAsWritten) {
  std::mt19937 rng(99);
  ResFileWriter w;
  std::vector<std::string> bodies;
  for (int i = 0; i < 900; ++i) {
    std::string body(1000 + rng() % 7000, '\0');
    for (char& c : body) c = char(rng());
    bodies.push_back(body);
    w.Add(uint32_t(7 * i + 1), body);
  }
  std::vector<size_t> order(bodies.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
  w.SetPlacement(order);
  const std::string bytes = w.Build();
  // Bodies are 1000 to 7999 random bytes, so the total is checked to be sure the file really is a
  // large one.
  ASSERT_GT(bytes.size(), size_t(3) << 20);
  Write(w);

  BCResFile f;
  // The second pass reopens the same object, so anything Close left behind would show up in the
  // repeated checks.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(f.OpenRes("res\\test"), 1);
    ASSERT_EQ(f.GetCount(), bodies.size());
    // Taken before any lookup, while the cursor still stands at the start of the image. It must be
    // fetched anew in each pass, since Close ends the life of the old image.
    const uint8_t* image = f.GetCursor();
    ASSERT_EQ(f.GetImageEnd(), image + bytes.size());
    EXPECT_EQ(std::memcmp(image, bytes.data(), bytes.size()), 0);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const uint8_t* p = f.LocateMemByKey(uint32_t(7 * i + 1));
      ASSERT_EQ(p, image + w.OffsetOf(i) + 4) << i;
      ASSERT_EQ(size_t(f.GetCursorEnd() - p), bodies[i].size()) << i;
      ASSERT_EQ(std::memcmp(p, bodies[i].data(), bodies[i].size()), 0) << i;
    }
    HANDLE h = f.LocateByIndex(450);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadBody(h, 16), bodies[450].substr(0, 16));
    f.Close();
    EXPECT_EQ(f.GetImageEnd(), nullptr);
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// A large file whose last record points past its end is refused like a
// small one.
TEST_F(ResFileTest, LargeFileWithAnOffsetPastItsEndFailsToOpen) {
  ResFileWriter w;
  for (int i = 0; i < 40; ++i) w.Add(uint32_t(i + 1), std::string(100000, char('a' + i % 26)));
  // The size is measured before the offset is changed. Only the last of the 40 table entries is
  // bad, so the check has to reach the end of the table to refuse the file.
  const uint32_t size = uint32_t(w.Build().size());
  ASSERT_GT(size, uint32_t(3) << 20);
  w.SetStoredOffset(39, size + 8);
  Write(w);
  BCResFile f;
  EXPECT_EQ(f.OpenRes("res\\test"), 0);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BCResFile::Open Damaged File[res\\test.RES]"});
  EXPECT_EQ(f.LocateMemByKey(1), nullptr);
}
