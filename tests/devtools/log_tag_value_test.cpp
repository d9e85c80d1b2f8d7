#include "devtools/log_tag_value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
struct TagCase {
  const char* line;
  const char* tag;
  int64_t expected;
};

const TagCase kCases[] = {
    {"ITEM,Hu[12],Au[3]", "Hu", 12},
    {"ITEM,Hu[12],Au[3]", "Au", 3},
    // The tag must follow a comma and be followed by its bracket.
    {"Hu[12],Au[3]", "Hu", 0},
    {"ITEM,XHu[12]", "Hu", 0},
    {"ITEM,Hu 12", "Hu", 0},
    {"ITEM,Au[3]", "Hu", 0},
    // Only the first occurrence counts.
    {"ITEM,Lu[5],Lu[9]", "Lu", 5},
    // No closing bracket anywhere after the value.
    {"ITEM,Hu[12", "Hu", 0},
    // The next closing bracket ends the number even when it lies further on.
    {"ITEM,Hu[7,Au[3]", "Hu", 7},
    {"ITEM,Hp[-250]", "Hp", -250},
    {"ITEM,Mo[9876543210123]", "Mo", 9876543210123LL},
    {"ITEM,Mo[9223372036854775807]", "Mo", INT64_MAX},
    {"ITEM,Mo[-9223372036854775808]", "Mo", INT64_MIN},
    // Past the 64-bit range the nearest limit.
    {"ITEM,Mo[99999999999999999999]", "Mo", INT64_MAX},
    {"ITEM,Hu[]", "Hu", 0},
    {"ITEM,Hu[abc]", "Hu", 0},
    {"", "Hu", 0},
};
}  // namespace

TEST(LogTagValueTest, ReadsTheNumberOfTheFirstTaggedField) {
  for (const TagCase& c : kCases) EXPECT_EQ(ParseLogTagValue(c.line, c.tag), c.expected) << c.line << " / " << c.tag;
}

TEST(LogTagValueTest, NullLineOrTagGivesZero) {
  EXPECT_EQ(ParseLogTagValue(nullptr, "Hu"), 0);
  EXPECT_EQ(ParseLogTagValue("ITEM,Hu[1]", nullptr), 0);
}
