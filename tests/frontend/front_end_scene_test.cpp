// The front-end scene's class tables answer a class and variant inside
// them with that row, and anything outside with an empty one (0, null).
#include <gtest/gtest.h>

#include <string>

#include "frontend/front_end_scene.h"

namespace {

struct ClassVariantCase {
  int charClass, variant;
  bool inside;
};

const ClassVariantCase kClassVariantCases[] = {
    {0, 0, true},   {3, 1, true},  {1, 1, true},  {-1, 0, false}, {4, 0, false},
    {0, -1, false}, {0, 2, false}, {7, 0, false}, {1, 3, false},
};

TEST(FrontEndSceneTables, ClassAndVariantRowsAreEmptyOutsideTheTables) {
  for (const ClassVariantCase& c : kClassVariantCases) {
    const std::string at = std::to_string(c.charClass) + "," + std::to_string(c.variant);
    EXPECT_EQ(GetCreationLooks(c.charClass, c.variant) != nullptr, c.inside) << at;
    EXPECT_EQ(GetViewLooks(c.charClass, c.variant) != nullptr, c.inside) << at;
    EXPECT_EQ(GetFaceChoices(c.charClass, c.variant) != nullptr, c.inside) << at;
    EXPECT_EQ(GetHairChoices(c.charClass, c.variant) != nullptr, c.inside) << at;
    EXPECT_EQ(GetPickModelName(c.charClass, c.variant) != nullptr, c.inside) << at;
    EXPECT_EQ(GetClassEffectId(c.charClass, c.variant) != 0, c.inside) << at;
  }
}

TEST(FrontEndSceneTables, RowsFollowClassAndVariant) {
  // Each class and variant has its own row: variant 1 of class 0 is the
  // second row, not the first.
  EXPECT_NE(GetCreationLooks(0, 0), GetCreationLooks(0, 1));
  EXPECT_EQ(GetCreationLooks(0, 1), GetCreationLooks(0, 0) + FRONT_END_LOOK_WORDS);
  EXPECT_EQ(GetClassEffectId(0, 0), 82524);
  EXPECT_EQ(GetClassEffectId(3, 1), 82529);
}

TEST(FrontEndSceneTables, ClassRowsAreEmptyOutsideTheClasses) {
  const struct {
    int charClass;
    int sound, nameText;
    bool panel;
  } cases[] = {{0, 93000, 17, true}, {3, 93003, 20, true}, {-1, 0, 0, false}, {4, 0, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetClassSoundId(c.charClass), c.sound) << c.charClass;
    EXPECT_EQ(GetClassNameTextId(c.charClass), c.nameText) << c.charClass;
    EXPECT_EQ(GetClassPanelNumbers(c.charClass) != nullptr, c.panel) << c.charClass;
  }
  EXPECT_EQ(GetClassPanelNumbers(1)[1], 30);
}

}  // namespace
