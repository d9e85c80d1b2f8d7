/*
 * Checks where a located record ends, since the file stores no such end for the tests to read
 * back: they work it out from offsets. Each test builds an image with ResFileWriter, writes it to
 * the temporary directory and opens it by its name without the extension. A lookup moves the
 * object's cursor to a record's body, and GetCursorEnd then answers for that record, so it has to
 * be read before the next lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/files/res_file.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

namespace {
class ResFileRecordEndTest : public TempDirTest {};
}  // namespace

TEST_F(ResFileRecordEndTest, TheCursorEndIsTheNextRecordInFilePlacement) {
  ResFileWriter w;
  w.Add(10, std::string(6, 'a'));
  w.Add(20, std::string(9, 'b'));
  w.Add(30, std::string(3, 'c'));
  // The tables take 4 + 3 * 8 = 28 bytes, so c starts at 28, a at 35 and b at 45, and the image
  // ends at 58. Each record is a 4-byte leading word plus its body.
  w.SetPlacement({2, 0, 1});  // c, a, b in the file
  WriteFile("t.RES", w.Build());
  BCResFile f;
  ASSERT_EQ(f.OpenRes("t"), 1);

  const struct {
    uint32_t key;
    size_t size;
  } cases[] = {{10, 6}, {20, 9}, {30, 3}};
  for (const auto& c : cases) {
    const uint8_t* body = f.LocateMemByKey(c.key);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(size_t(f.GetCursorEnd() - body), c.size) << c.key;
  }
  // The loop left the cursor on key 30, so key 20 has to be located again before its end is
  // compared.
  ASSERT_NE(f.LocateMemByKey(20), nullptr);
  EXPECT_EQ(f.GetCursorEnd(), f.GetImageEnd());  // 20 is placed last
  const uint8_t* second = f.LocateMemByIndex(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[0], 'b');
  EXPECT_EQ(size_t(f.GetCursorEnd() - second), 9u);
  EXPECT_EQ(f.LocateMemByIndex(3), nullptr);
}

// Each record's extent is the next greater offset of any record (the
// image's end for the last), however the table orders the records: in file
// order, sharing offsets, reversed or mixed.
TEST_F(ResFileRecordEndTest, EveryTableOrderGivesEachRecordItsExtent) {
  const struct {
    const char* what;
    std::vector<size_t> placement;                  // empty: table order
    std::vector<std::pair<size_t, size_t>> shared;  // record first takes record second's offset
  } layouts[] = {
      {"table order", {}, {}},
      {"table order, shared offsets", {}, {{1, 0}, {2, 0}, {4, 3}}},
      {"shared last offset", {}, {{5, 4}}},
      {"reversed", {5, 4, 3, 2, 1, 0}, {}},
      {"mixed", {0, 2, 1, 3, 5, 4}, {}},
      {"mixed, shared offsets", {3, 0, 1, 2, 4, 5}, {{2, 1}}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.what);
    ResFileWriter w;
    for (uint32_t i = 0; i < 6; ++i) w.Add(100 + i, std::string(3 + i * 2, char('a' + i)));
    if (!layout.placement.empty()) w.SetPlacement(layout.placement);
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < 6; ++i) offsets.push_back(w.OffsetOf(i));
    for (const auto& [record, owner] : layout.shared) {
      // The local copy must follow the stored table, because the expected ends below are computed
      // from it.
      offsets[record] = offsets[owner];
      w.SetStoredOffset(record, offsets[record]);
    }
    const std::string image = w.Build();
    WriteFile("t.RES", image);
    BCResFile f;
    ASSERT_EQ(f.OpenRes("t"), 1);
    for (size_t i = 0; i < 6; ++i) {
      uint32_t end = uint32_t(image.size());
      // Only strictly greater offsets count, so records sharing an offset also share an end. With
      // offsets 52, 52, 52, 79, 79, 107, record 0 runs to 79 although its own body is 3 bytes
      // long.
      for (uint32_t other : offsets)
        if (other > offsets[i]) end = std::min(end, other);
      const uint8_t* body = f.LocateMemByIndex(uint32_t(i));
      ASSERT_NE(body, nullptr) << i;
      // The image start is derived from its end because lookups have already moved the cursor. The
      // 4 skips the leading word.
      EXPECT_EQ(body, f.GetImageEnd() - image.size() + offsets[i] + 4) << i;
      EXPECT_EQ(f.GetCursorEnd(), f.GetImageEnd() - image.size() + end) << i;
    }
  }
}
