// FormatString answers the whole formatted text, however long.
#include "core/text/format_string.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatStringTest, AnswersTheFormattedText) {
  EXPECT_EQ(FormatString("%s%d%s", "got ", 12, " gold"), "got 12 gold");
  EXPECT_EQ(FormatString("%s", ""), "");
}

TEST(FormatStringTest, KeepsATextLongerThanAnyChatLineWhole) {
  const std::string piece(5000, 'x');
  const std::string text = FormatString("[%s]%d", piece.c_str(), 7);
  // The brackets and the digit add three characters, giving 5003 in all.
  ASSERT_EQ(text.size(), piece.size() + 3);
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.substr(text.size() - 2), "]7");
  // A terminator counted into the string's length would show up here as an embedded zero.
  EXPECT_EQ(text.find('\0'), std::string::npos);
}
