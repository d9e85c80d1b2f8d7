// The kept texts the windows share: a layout key tells every change of what
// it holds, and kept wrapped lines answer what the wrapper answers for the
// same text, width, limit and font after any change of them.
#include "ui/kept_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text/ui_fonts.h"
#include "support/ui_font_set.h"
#include "ui/ui_device_test.h"

namespace {

// Checks that stored text layouts notice each change of their input. Layout keys are built by
// chained Add calls and compared, with one varied key for each way the content can differ. Wrapped
// lines are compared with a direct call of WrapTextToLines on the same text, width and limit,
// while a table of frames changes one input after another. The wrap font is shared state outside
// the object, so the frames change that too.
TEST(LayoutKeyTest, EveryValueAndItsPlaceCount) {
  const auto key = [](const std::function<void(BCLayoutKey&)>& fill) {
    BCLayoutKey k;
    fill(k);
    return k;
  };
  const BCLayoutKey base = key([](BCLayoutKey& k) { k.Add("ab").Add(int64_t(1)); });
  EXPECT_EQ(base, key([](BCLayoutKey& k) { k.Add(std::string("ab").c_str()).Add(int64_t(1)); }))
      << "equal bytes at another address";
  // Each entry departs from the base key in one respect: a byte, the number, where a text ends, a
  // null or empty text, or the order of the values.
  const std::function<void(BCLayoutKey&)> others[] = {
      [](BCLayoutKey& k) { k.Add("ac").Add(int64_t(1)); },
      [](BCLayoutKey& k) { k.Add("ab").Add(int64_t(2)); },
      [](BCLayoutKey& k) { k.Add("a").Add("b").Add(int64_t(1)); },  // the end of each text counts
      [](BCLayoutKey& k) { k.Add(static_cast<const char*>(nullptr)).Add(int64_t(1)); },
      [](BCLayoutKey& k) { k.Add("").Add(int64_t(1)); },
      [](BCLayoutKey& k) { k.Add(int64_t(1)).Add("ab"); },
  };
  for (const auto& fill : others) EXPECT_NE(base, key(fill));
  EXPECT_NE(key([](BCLayoutKey& k) { k.Add(static_cast<const char*>(nullptr)); }),
            key([](BCLayoutKey& k) { k.Add(""); }))
      << "a null text differs from an empty one";
}

class KeptTextTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_TRUE(MakeWrapFont(9));
  }
  void TearDown() override {
    // The wrap font is freed before the font set is released, the reverse of the order in SetUp.
    FreeWrapFont();
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  // Copies the lines out as strings, so they can still be compared after the next Wrap has
  // replaced them.
  static std::vector<std::string> Kept(BCWrappedLines& kept, const char* text, int width, int limit) {
    const int n = kept.Wrap(text, width, limit);
    EXPECT_EQ(n, kept.Count());
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(kept.Line(i));
    return out;
  }
  static std::vector<std::string> Fresh(const char* text, int width, int limit) {
    std::vector<std::string> out;
    // With no lines the vector would be empty, and lines[0] below must not be touched then.
    if (limit <= 0) return out;
    // Wrapping the array in a struct lets a vector hold the lines one after another, in the layout
    // WrapTextToLines writes to.
    struct Line {
      char bytes[WRAP_LINE_BYTES];
    };
    std::vector<Line> lines(static_cast<size_t>(limit));
    const int n = WrapTextToLines(text, width, limit, &lines[0].bytes);
    for (int i = 0; i < n; ++i) out.emplace_back(lines[size_t(i)].bytes);
    return out;
  }
  UiFontSet m_fonts;
};

TEST_F(KeptTextTest, EachChangeWrapsAgainAsTheWrapperWould) {
  std::string text = "a text long enough to wrap over a few lines<br>and a break";
  struct Frame {
    const char* name;
    std::function<void()> change;
    int width, limit;
    bool differs;  // the lines differ from the frame before
  };
  // The order matters, as each frame builds on the text and font left by the one before. Replacing
  // six bytes with six others keeps the length and the buffer, so a comparison of address and
  // length would miss that change.
  const Frame frames[] = {
      {"the first", [] {}, 120, 5, true},
      {"nothing", [] {}, 120, 5, false},
      {"the width", [] {}, 60, 5, true},
      {"the limit", [] {}, 60, 2, true},
      {"the text's bytes in place", [&] { text.replace(0, 6, "A TEXT"); }, 60, 2, true},
      {"a longer text", [&] { text += " and more words at its end"; }, 200, 8, true},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }, 200, 8, true},
      {"no wrap font", [] { FreeWrapFont(); }, 200, 8, true},
      {"a wrap font again", [] { ASSERT_TRUE(MakeWrapFont(9)); }, 200, 8, true},
      {"no room", [] {}, 200, 0, true},
  };
  // One object serves all the frames, since a new one would have nothing kept to go stale.
  BCWrappedLines kept;
  std::vector<std::string> last;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    f.change();
    const std::vector<std::string> lines = Kept(kept, text.c_str(), f.width, f.limit);
    EXPECT_EQ(lines, Fresh(text.c_str(), f.width, f.limit));
    // Without this check a change that happened to give the same lines would pass even if the kept
    // ones were never wrapped again.
    EXPECT_EQ(lines != last, f.differs);
    last = lines;
  }
  EXPECT_EQ(kept.Wrap(nullptr, 200, 8), 0) << "a null text";
}

}  // namespace
