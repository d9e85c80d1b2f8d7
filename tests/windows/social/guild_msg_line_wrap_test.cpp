// The drawn part of a guild message line the board and the instant message
// windows measure their caret with.
#include "windows/social/guild_msg_line_wrap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page.h"

namespace {

class GuildMsgDrawnPartTest : public ::testing::Test {
 protected:
  // The page decides which bytes are lead bytes. The double-byte cases need 0xB0 0xA1 to be one
  // character, which the Korean page makes it.
  void SetUp() override { PlatSetActiveCodePage(CODE_PAGE_KOREAN); }
};

// start and upto count bytes of the source, lineBytes the bytes drawn. Six source bytes with three
// controls draw "abc", and 78 letters with a limit of 79 leave out a two-byte character that would
// need 80.
TEST_F(GuildMsgDrawnPartTest, LeavesOutControlBytesAndStopsAtTheLineBytes) {
  const std::string han = "\xB0\xA1";
  struct Case {
    const char* name;
    std::string text;
    int start, upto, lineBytes;
    std::string drawn;
  } cases[] = {
      {"whole range", "hello", 0, 5, 80, "hello"},
      {"from start to upto", "hello world", 6, 9, 80, "wor"},
      {"control bytes left out",
       "a\tb\x7F"
       "c\x01",
       0, 6, 80, "abc"},
      {"empty range", "hello", 2, 2, 80, ""},
      {"cut at 79 bytes", std::string(85, 'x'), 0, 85, 79, std::string(79, 'x')},
      {"cut at 80 bytes", std::string(85, 'x'), 0, 85, 80, std::string(80, 'x')},
      {"controls past the limit change nothing", std::string(79, 'x') + "\t\ty", 0, 82, 79, std::string(79, 'x')},
      {"double-byte character kept whole", "a" + han + "b", 0, 4, 80, "a" + han + "b"},
      {"double-byte character not split by the limit", std::string(78, 'x') + han, 0, 80, 79, std::string(78, 'x')},
      {"lead byte at upto taken alone", "a" + han, 0, 2, 80, "a\xB0"},
  };
  for (const Case& c : cases) {
    // Room for the longest line and its closing zero, cleared for each row so nothing of the last
    // one remains.
    char out[GUILD_MSG_LINE_BYTES + 1] = {};
    GuildMsgDrawnPart(c.text.c_str(), c.start, c.upto, c.lineBytes, out);
    EXPECT_EQ(std::string(out), c.drawn) << c.name;
  }
}

}  // namespace
