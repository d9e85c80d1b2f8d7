// The character panel names a class with the text the class-name table
// holds for it (texts 17 to 20), the same name the attribute and ranking
// windows give that class; a class outside the table has no name.
#include <gtest/gtest.h>

#include "frontend/front_end_scene.h"

namespace {
TEST(ClassNameTextTest, EachClassTakesItsTextOfTheClassNameTable) {
  for (int c = 0; c < 4; ++c) EXPECT_EQ(GetClassNameTextId(c), 17 + c) << c;
  EXPECT_EQ(GetClassNameTextId(-1), 0);
  EXPECT_EQ(GetClassNameTextId(4), 0);
}
}  // namespace
