#include <gtest/gtest.h>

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
  ASSERT_NE(f.LocateMemByKey(20), nullptr);
  EXPECT_EQ(f.GetCursorEnd(), f.GetImageEnd());  // 20 is placed last
  const uint8_t* second = f.LocateMemByIndex(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[0], 'b');
  EXPECT_EQ(size_t(f.GetCursorEnd() - second), 9u);
  EXPECT_EQ(f.LocateMemByIndex(3), nullptr);
}
