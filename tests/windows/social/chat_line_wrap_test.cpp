// The chat window's line wrapper and the item-link byte map.
#include "windows/social/chat_line_wrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/code_page.h"

namespace {

// Eight pixels per byte: 39 bytes fit the 316-pixel pane.
int Width8(const char* text, void*) { return int(std::strlen(text)) * 8; }
// One pixel per byte: only the segment's byte limit ends a segment.
int Width1(const char* text, void*) { return int(std::strlen(text)); }

std::vector<std::string> Texts(const std::vector<ChatWrapSegment>& segments) {
  std::vector<std::string> out;
  for (const ChatWrapSegment& s : segments) out.push_back(s.text);
  return out;
}

class ChatLineWrapTest : public ::testing::Test {
 protected:
  void SetUp() override { PlatSetActiveCodePage(CODE_PAGE_KOREAN); }
};

TEST_F(ChatLineWrapTest, CutsAtThePaneWidthNeverInsideACharacter) {
  const std::string han = "\xB0\xA1";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"short", "hello", {"hello"}},
      {"empty", "", {""}},
      {"exactly 39 bytes", std::string(39, 'a'), {std::string(39, 'a')}},
      {"one long word", std::string(80, 'w'), {std::string(39, 'w'), std::string(39, 'w'), "ww"}},
      // 38 bytes then a double-byte character: it moves to the next line
      // whole.
      {"double-byte at the edge", std::string(38, 'a') + han + "b", {std::string(38, 'a'), han + "b"}},
      {"control bytes dropped",
       "a\tb\x01"
       "c\x7F",
       {"abc"}},
      {"ends inside a character", "ab\xB0", {}},
      {"ends inside a character on line two", std::string(40, 'a') + "\xB0", {std::string(39, 'a')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(WrapChatText(c.text.c_str(), nullptr, Width8, nullptr)), c.lines) << c.name;
  }
}

TEST_F(ChatLineWrapTest, ShowsTheFirst30Lines) {
  const std::string text(39 * 35, 'x');
  const auto segments = WrapChatText(text.c_str(), nullptr, Width8, nullptr);
  ASSERT_EQ(segments.size(), 30u);
  for (const auto& s : segments) EXPECT_EQ(s.text, std::string(39, 'x'));
}

TEST_F(ChatLineWrapTest, AFullSegmentEndsEvenBelowThePaneWidth) {
  const std::string text(400, 'i');
  const auto segments = WrapChatText(text.c_str(), nullptr, Width1, nullptr);
  EXPECT_EQ(Texts(segments),
            (std::vector<std::string>{std::string(159, 'i'), std::string(159, 'i'), std::string(82, 'i')}));
  // A double-byte character that would pass the limit moves on whole.
  std::string dbcs = std::string(158, 'i');
  for (int i = 0; i < 3; ++i) dbcs += "\xB0\xA1";
  const auto cut = WrapChatText(dbcs.c_str(), nullptr, Width1, nullptr);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].text, std::string(158, 'i'));
  EXPECT_EQ(cut[1].text, "\xB0\xA1\xB0\xA1\xB0\xA1");
}

TEST_F(ChatLineWrapTest, TheMapOfThreeLinksIsCutWithTheText) {
  // "[a]" at 0..2, "[bb]" at 40..43 (on the second line), "[c]" at 45..47.
  std::string text = "[a]" + std::string(37, '.') + "[bb] [c]";
  const ChatLinkSpan spans[3] = {{1, 0, 2}, {7, 40, 43}, {9, 45, 47}};
  std::vector<uint8_t> map(text.size());
  BuildChatLinkMap(int(text.size()), spans, map.data());
  const auto segments = WrapChatText(text.c_str(), map.data(), Width8, nullptr);
  ASSERT_EQ(segments.size(), 2u);
  std::vector<uint8_t> first(39, 0);
  first[0] = first[1] = first[2] = 1;
  EXPECT_EQ(segments[0].map, first);
  EXPECT_EQ(segments[1].text, ".[bb] [c]");
  EXPECT_EQ(segments[1].map, (std::vector<uint8_t>{0, 2, 2, 2, 2, 0, 3, 3, 3}));
}

TEST_F(ChatLineWrapTest, ServerSpansAreClippedToTheText) {
  struct Case {
    ChatLinkSpan span;
    std::vector<uint8_t> map;
  } cases[] = {
      {{1, -5, 1}, {1, 1, 0, 0}},   // starts before the text
      {{1, 2, 100}, {0, 0, 1, 1}},  // runs past its end
      {{1, 3, 1}, {0, 0, 0, 0}},    // last before first
      {{0, 0, 3}, {0, 0, 0, 0}},    // no item
      {{1, 9, 12}, {0, 0, 0, 0}},   // wholly outside
      {{1, -9, -2}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Guard bytes each side.
    std::vector<uint8_t> buffer(6, 0xEE);
    const ChatLinkSpan spans[3] = {c.span, {}, {}};
    BuildChatLinkMap(4, spans, buffer.data() + 1);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 1, buffer.end() - 1), c.map)
        << c.span.iFirst << ".." << c.span.iLast;
    EXPECT_EQ(buffer.front(), 0xEE);
    EXPECT_EQ(buffer.back(), 0xEE);
  }
}

}  // namespace
