#include "core/defs/def_record_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text field as a definition holds it: the stored length and its bytes
// (the zero, when there is one, inside the length).
DefText Field(const std::string& bytes) { return DefText{bytes.data(), uint32_t(bytes.size())}; }

TEST(DefNullTextTest, OnlyTheFourLettersBeforeTheZeroOrTheEndAreNone) {
  struct Case {
    std::string bytes;
    int expected;
  } const cases[] = {
      {std::string("NULL\0", 5), 1},
      {"NULL", 1},  // no zero: the field's end ends the text
      {std::string("nUlL\0\0\0\0", 8), 1},
      {std::string("NULL\0tail", 9), 1},  // what follows the zero is not the text
      {std::string("NULLX\0", 6), 0},
      {"NULLABLE", 0},
      {std::string("NUL\0", 4), 0},
      {std::string("NU\0L\0", 5), 0},
      {"NUL", 0},
      {std::string("\0NULL", 5), 0},
      {std::string("NU\x0CL\0", 5), 0},  // a letter with another bit changed
      {std::string("\x0EULL\0", 5), 0},
      {std::string("NULl\xCC", 5), 0},
      {"", 0},
      {std::string(300, 'a') + '\0', 0},
  };
  for (const Case& c : cases) {
    DefText text = Field(c.bytes);
    EXPECT_EQ(IsNullText(text), c.expected) << "[" << c.bytes << "] of " << c.bytes.size();
  }
  EXPECT_EQ(IsNullText(DefText{}), 0);  // a failed read
}

// The text does not read past its field: a field that is exactly "NULL" at
// the very end of a buffer is none without looking at the byte after it.
TEST(DefNullTextTest, AFieldAtTheEndOfTheImageIsReadWithinItself) {
  std::string image = "xxNULL";
  DefText text{image.data() + 2, 4};
  EXPECT_EQ(IsNullText(text), 1);
  EXPECT_EQ(text.TextLength(), 4u);
}

}  // namespace
