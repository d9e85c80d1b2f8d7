// The scan that finds the text ids the client's sources look up: each form
// it counts is found with its place, and what only looks like one (a layout
// call, a size, a comment, a string) is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/sampledata/text_id_scan.h"

namespace {
std::vector<int> Ids(const std::string& source) {
  std::vector<int> ids;
  for (const TextIdUse& use : ScanTextIdUses(source, "f.cpp")) ids.push_back(use.id);
  return ids;
}

TEST(TextIdScanTest, CountsEachFormOfALiteralLookUp) {
  struct Case {
    const char* source;
    std::vector<int> ids;
  } cases[] = {
      {"AddSystemChatMsg(g_bcTextList.GetText(1584));", {1584}},
      {"ShowText(Txt(ctrl ? 1755 : 1754));", {1755, 1754}},
      {"Txt(code == 2 ? 54 : code == 3 ? 12 : 55)", {54, 12, 55}},
      {"return Box(151);", {151}},
      {"Ask(1420, OnUseItemOk2, 49719, cell);", {1420}},
      {"LineAlt(1519 + i);", {1519}},
      {"constexpr int kTextNoMoney = 12;", {12}},
      {"enum Text { kTextPartyInvite = 109, kTextChatBan = 110 };", {109, 110}},
      {"inline constexpr int TEXT_PARTY_INVITATION = 46;", {46}},
      {"inline constexpr int MINIMAP_STAGE_TEXT = 680;", {680}},
      {"const int32_t kAnswerTexts[] = {464, 465, 54};", {464, 465, 54}},
      {"const int32_t kMake500Texts[] = {522, -1, 54};", {522, 54}},
      {"int text = 93;\nif (reason == 3) text = 757;", {93, 757}},
      {"BCDropDownItem g_sort[] = {{0, 1650, 0}, {-1, 0, 0}};", {1650}},
      {"BCDropDownItem g_grades[] = {{500, 1767},  {600, 1768}, {-1, 0}};", {1767, 1768}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.source), c.ids) << c.source;
}

TEST(TextIdScanTest, LeavesLayoutSizesCommentsAndStringsAlone) {
  const char* const sources[] = {
      "l.aBoxes[0] = Text(143, 72);",
      "Box(0, 16, x0 + 50, y0 + 16, x0 + 200, y0 + 31, 0),",
      "DrawLine(left + kTextX, top + 17, name);",
      "Txt(kTextMoney); Txt(id); Txt(row.iTextId);",
      "inline constexpr int CHAT_TEXT_SIZE = 1025;",
      "constexpr int kTextX = 37, kTextY = 14, kTextStep = 14;",
      "constexpr int kRankTexts = 24;",
      "constexpr int kPlaces[] = {464, 465};",
      "// Txt(464) in a comment\n/* Box(465) */",
      "const char* s = \"Txt(466)\"; char c = '(';",
      "std::snprintf(line, sizeof line, \"%s%d\", Txt(0x10), n);",
      "Other::Txt(467);",
  };
  for (const char* source : sources) EXPECT_EQ(Ids(source), std::vector<int>{}) << source;
}

TEST(TextIdScanTest, NamesTheFileAndLineOfEachUse) {
  const std::vector<TextIdUse> uses = ScanTextIdUses("int a;\n\nShowText(Txt(46));\n", "ui/box.cpp");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].id, 46);
  EXPECT_EQ(uses[0].where, "ui/box.cpp:3");
}
// A text look-up in the format's place of a printf-like call is found; a
// look-up among the arguments of a literal format, or after a format held
// in a variable, is not.
TEST(TextIdScanTest, FindsATextUsedAsAFormat) {
  struct Case {
    const char* source;
    size_t places;
  } cases[] = {
      {"std::snprintf(line, sizeof line, Txt(46), name);", 1},
      {"line = FormatString(T(129), value);", 1},
      {"Append(out, size, Txt(22), level);", 1},
      {"Append(part, Text(23), value);", 1},
      {"std::snprintf(line, sizeof line, \"%s%s\", Txt(1494), name);", 0},
      {"Append(L[1], \"%s: %s\", Txt(29), number);", 0},
      {"FormatNoticeLine(form, Txt(1494), name, Txt(1495), Txt(1074));", 0},
      {"std::snprintf(out, size, \"%s\", Txt(1039));", 0},
      {"Append(part, first ? \"%s\" : \",%s\", Txt(text));", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanTextFormats(c.source, "f.cpp").size(), c.places) << c.source;
}
}  // namespace
