// The tooltip box: where it hangs and how it keeps inside the screen, how
// its lines stack, the limits of its lines, and what it draws.
#include "ui/tooltip_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/system_resources.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "ui/balloon_frames.h"
#include "ui/ui_device_test.h"

namespace {

// The cases fill a tooltip box with text, then check its computed rectangle, line positions and
// stored strings, or the quads the recording device received from a draw. Most work on the
// fixture's own box, but the frame pieces and the box used by the per-frame update are globals
// shared between tests. SetUp therefore creates the fonts before handing them to a box, and
// TearDown detaches them from the shared box before releasing them. Expected heights are built
// from the measured line height, not from a fixed number.
class TooltipBoxTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    // The fonts here make no 12-pixel line; the cases take the line height
    // the font has (one pixel of gap below each line).
    m_font12 = g_pDxFonts[5];
    m_line = TextHeightIn(m_font12, "A") + 1;
    ASSERT_GT(m_line, 1);
    // A text exactly 100 pixels wide lets the cases state left and right edges as plain numbers;
    // an empty string means none was found.
    m_text100 = TextOfWidth(m_font12, 100);
    ASSERT_FALSE(m_text100.empty());
    // The same font fills both slots, so one line height holds for the whole box.
    m_box.SetFonts(m_font12, m_font12);
  }
  void TearDown() override {
    // The one box must not keep fonts that are freed here.
    g_tooltipBox.SetFonts(nullptr, nullptr);
    g_tooltipBox.Clear();
    m_fonts.Release();
    // This also runs after cases that never loaded the pieces or have already freed them, so the
    // call has to accept that state.
    FreeBalloonFrames();
    UiDeviceTest::TearDown();
  }

  // The entries after the first are null, so the box gets a single line.
  void ShowOne(int x, int y, const char* text) {
    const char* texts[TOOLTIP_SET_COUNT] = {text};
    m_box.Show(x, y, texts);
  }

  // Every glyph quad the text sprite drew: its left edge and colour.
  struct Glyph {
    float x, y;
    uint32_t color;
  };
  // Quads are read as six vertices each, and a remainder of fewer than six is skipped. The solid
  // box behind the text comes out here too, so callers tell it from the glyphs by its colour.
  std::vector<Glyph> Glyphs() {
    std::vector<Glyph> out;
    for (const auto& v : Device()->m_vertices)
      for (size_t q = 0; q + 6 <= v.size(); q += 6) {
        float x = v[q].x, y = v[q].y;
        // The vertex order within a quad does not matter: the smallest x and y of the six give its
        // top left corner.
        for (size_t k = q; k < q + 6; ++k) x = std::min(x, v[k].x), y = std::min(y, v[k].y);
        out.push_back({x, y, v[q].color});
      }
    return out;
  }

  UiFontSet m_fonts;
  BCDxFont* m_font12 = nullptr;
  int m_line = 0;
  std::string m_text100;
  TooltipBox m_box;
};

// A free box is the text plus 16 pixels each way: 300 + 100 + 16 = 416, with its bottom on the
// point. Against a side it is 118 wide instead of 116, as in 5 to 123 and 900 to 1018. The box
// stays 5 pixels from the left and top of the screen and 6 from the right and bottom (1024 - 6 =
// 1018, 768 - 6 = 762).
TEST_F(TooltipBoxTest, TheBoxHangsAboveThePointAndKeepsInsideTheScreen) {
  ASSERT_EQ(TextWidthIn(m_font12, m_text100), 100);
  struct Case {
    const char* what;
    int x, y;
    int left, top, right, bottom;
  } cases[] = {
      // With a 12-pixel line (13 with its gap) the first box spans 300, 271, 416, 300.
      {"free", 300, 300, 300, 300 - m_line - 16, 416, 300},
      {"left edge: two pixels wider", 2, 300, 5, 300 - m_line - 16, 123, 300},
      {"top edge: below the point", 300, 10, 300, 5, 416, 5 + 16 + m_line},
      {"right edge of 1024", 1000, 300, 900, 300 - m_line - 16, 1018, 300},
      {"bottom edge of 768", 300, 800, 300, 762 - 16 - m_line, 416, 762},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowOne(c.x, c.y, m_text100.c_str());
    EXPECT_EQ(m_box.m_iLeft, c.left);
    EXPECT_EQ(m_box.m_iTop, c.top);
    EXPECT_EQ(m_box.m_iRight, c.right);
    EXPECT_EQ(m_box.m_iBottom, c.bottom);
    // The line sits inside the frame.
    EXPECT_EQ(m_box.m_aiLineX[0], c.left + 9);
    EXPECT_EQ(m_box.m_aiLineY[0], c.top + 7);
  }
}

TEST_F(TooltipBoxTest, LinesStackWithoutGapsWhateverTheirIndexes) {
  const char* upper[TOOLTIP_SET_COUNT] = {"zero", nullptr, "two"};
  const char* column[TOOLTIP_SET_COUNT] = {nullptr, "no first part"};
  const char* lower[TOOLTIP_SET_COUNT] = {"lower"};
  m_box.Show(300, 300, upper);
  m_box.SetColumn1(300, 300, column);
  m_box.SetLowerLines(300, 300, lower);
  const int top = m_box.m_iTop + g_iFrameBorderY - 1;
  EXPECT_EQ(m_box.m_aiLineY[0], top);
  EXPECT_EQ(m_box.m_aiLineY[2], top + m_line);
  // The lower line follows as the third row, however far its index is from 2.
  EXPECT_EQ(m_box.m_aiLineY[TOOLTIP_LOWER_FIRST_LINE], top + 2 * m_line);
  // Three lines: line 1's second part takes no room.
  EXPECT_EQ(m_box.m_iBottom - m_box.m_iTop, 3 * m_line + 16);
  EXPECT_EQ(m_box.m_bVisible, 1);
}

TEST_F(TooltipBoxTest, TheTwentyFirstAppendedLineIsRefused) {
  // A null text is refused and uses up no slot, since the full number of lines still fits
  // afterwards.
  EXPECT_EQ(m_box.AddLine(300, 300, nullptr, 0xFFFFD800u), 0);
  for (int i = 0; i < TOOLTIP_APPEND_MAX; ++i) EXPECT_EQ(m_box.AddLine(300, 300, "help", 0xFFFFD800u), 1) << i;
  EXPECT_EQ(m_box.AddLine(300, 300, "help", 0xFFFFD800u), 0);
  EXPECT_EQ(m_box.m_iAppendedCount, TOOLTIP_APPEND_MAX);
  // The appended lines end exactly at the last line of the array, so one more would run past it.
  EXPECT_STREQ(m_box.m_aszText[TOOLTIP_LINE_COUNT - 1][0], "help");
  // Colours are indexed by part and then line, the reverse of the texts, which go by line and then
  // part.
  EXPECT_EQ(m_box.m_adwColors[0][TOOLTIP_APPEND_FIRST_LINE], 0xFFFFD800u);
  // Appending alone does not show the box.
  EXPECT_EQ(m_box.m_bVisible, 0);
}

TEST_F(TooltipBoxTest, TheFourPartsOfALineHoldAt255BytesCutOnACharacter) {
  const std::string hangul = PlatUtf8ToCodePage("가나다라마바사아자차카타파하", CODE_PAGE_KOREAN);
  const std::string first(200, 'a');
  // The 14 syllables take two bytes each, so three copies and the "b" make 1 + 3 x 28 = 85 bytes.
  const std::string second = "b" + hangul + hangul + hangul;  // 85 bytes: the room ends inside a character
  const char* part0[TOOLTIP_SET_COUNT] = {first.c_str()};
  const char* part1[TOOLTIP_SET_COUNT] = {second.c_str()};
  const char* part2[TOOLTIP_SET_COUNT] = {"more"};
  m_box.Show(300, 300, part0);
  m_box.SetColumn1(300, 300, part1);
  m_box.SetColumn2(300, 300, part2);
  EXPECT_EQ(std::strlen(m_box.m_aszText[0][0]), 200u);
  // 55 bytes are left: "b" and 27 whole characters.
  EXPECT_EQ(std::string(m_box.m_aszText[0][1]), second.substr(0, 55));
  // 200 + 55 bytes have used up the 255, so the third part stays empty.
  EXPECT_STREQ(m_box.m_aszText[0][2], "");
  // A new first part finds its room after the others.
  const std::string longFirst(300, 'c');
  m_box.SetColumn1(300, 300, part2);  // "more" in the second part
  const char* part0b[TOOLTIP_SET_COUNT] = {longFirst.c_str()};
  m_box.Show(300, 300, part0b);  // Show empties the other parts first
  // Had the old "more" still counted, only 251 bytes would have been left for the first part.
  EXPECT_EQ(std::strlen(m_box.m_aszText[0][0]), 255u);
  EXPECT_STREQ(m_box.m_aszText[0][1], "");
}

TEST_F(TooltipBoxTest, ClearHidesAndForgetsButKeepsColours) {
  uint32_t colors[TOOLTIP_LINE_COUNT];
  for (uint32_t& c : colors) c = 0xFF123456u;
  m_box.SetColumn2Colours(colors);
  ShowOne(300, 300, "x");
  m_box.AddLine(300, 300, "y", 1);
  m_box.m_iManyColorMode = 1;
  m_box.Clear();
  EXPECT_EQ(m_box.m_bVisible, 0);
  EXPECT_EQ(m_box.m_iAppendedCount, 0);
  EXPECT_EQ(m_box.m_iManyColorMode, 0);
  EXPECT_STREQ(m_box.m_aszText[0][0], "");
  // A cleared box has extreme values for its edges instead of a stale rectangle.
  EXPECT_EQ(m_box.m_iLeft, INT32_MIN);
  EXPECT_EQ(m_box.m_iBottom, INT32_MAX);
  EXPECT_EQ(m_box.m_adwColors[2][5], 0xFF123456u);
}

TEST_F(TooltipBoxTest, OnlyManyColourModeDrawsThePartsInTheirColours) {
  uint32_t c0[TOOLTIP_LINE_COUNT], c1[TOOLTIP_LINE_COUNT];
  for (int i = 0; i < TOOLTIP_LINE_COUNT; ++i) c0[i] = 0xFF83E2F0u, c1[i] = 0xFFF66C6Cu;
  m_box.SetColumnColours(c0);
  m_box.SetColumn1Colours(c1);
  const char* part0[TOOLTIP_SET_COUNT] = {"AB"};
  const char* part1[TOOLTIP_SET_COUNT] = {"CD"};
  m_box.Show(300, 300, part0);
  m_box.SetColumn1(300, 300, part1);
  const int widthAB = TextWidthIn(m_font12, "AB");

  ClearRecord();
  m_box.Draw();
  std::vector<Glyph> plain = Glyphs();
  int texts = 0;
  for (const Glyph& g : plain)
    if (g.color != 0xFF000000u) {  // not the box
      ++texts;
      EXPECT_EQ(g.color, 0xFFFFFFFFu);
    }
  // "A" and "B" give one quad each. The second part is not drawn, and the colours set above are
  // ignored until the mode is on.
  EXPECT_EQ(texts, 2) << "only the first part, in white";

  m_box.m_iManyColorMode = 1;
  ClearRecord();
  m_box.Draw();
  std::vector<uint32_t> colors;
  for (const Glyph& g : Glyphs()) {
    if (g.color == 0xFFF66C6Cu) {
      // The second part starts where the first one ends; one pixel of slack allows for the offset
      // of the drawn quads.
      EXPECT_GE(g.x, float(m_box.m_aiLineX[0] + widthAB) - 1.0f);
    }
    if (g.color == 0xFF83E2F0u) {
      EXPECT_LT(g.x, float(m_box.m_aiLineX[0] + widthAB));
    }
    colors.push_back(g.color);
  }
  // The position checks in the loop would also pass with no coloured glyphs at all, so the counts
  // prove that both parts were drawn.
  EXPECT_EQ(std::count(colors.begin(), colors.end(), 0xFF83E2F0u), 2);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), 0xFFF66C6Cu), 2);
}

TEST_F(TooltipBoxTest, FramePiecesLoadWithBlendingAndAMissingOneIsLogged) {
  WriteSolidTga("img/inter/common/bframe_up_left.tga", 8, 8, 0xFFFF0000u);
  WriteSolidTga("img/inter/common/bframe_dn_right.tga", 8, 8, 0xFF00FF00u);
  WriteSolidTga("img/inter/common/bframe_up.tga", 4, 8, 0xFF0000FFu);
  // Only three of the piece files exist, yet the load still returns 1; a missing piece keeps its
  // blend flag but has no texture.
  EXPECT_EQ(LoadBalloonFrames(), 1);
  ASSERT_NE(g_pBalloonFrame, nullptr);
  for (int i = 0; i < BALLOON_FRAME_COUNT; ++i)
    EXPECT_NE(g_pBalloonFrame[i].m_dwDrawFlags & IMAGE_DRAW_ALPHA_BLEND, 0u) << i;
  EXPECT_NE(g_pBalloonFrame[BALLOON_FRAME_TOP_LEFT].GetFrameTexture(0), nullptr);
  EXPECT_EQ(g_pBalloonFrame[BALLOON_FRAME_LEFT].GetFrameTexture(0), nullptr);
  const std::string log = ErrorLog();
  EXPECT_NE(log.find("Cannot Load[.\\img\\inter\\common\\bframe_left.tga]"), std::string::npos) << log;
  EXPECT_EQ(log.find("bframe_up_left"), std::string::npos) << log;
  // After the load the shared box holds these fonts, which is why TearDown has to detach them.
  EXPECT_EQ(g_tooltipBox.m_pFont, g_pDxFonts[3]);
  EXPECT_EQ(g_tooltipBox.m_pBoldFont, g_pDxFonts[13]);

  // The box: the corners at natural size, the edges stretched between them.
  ShowOne(300, 300, m_text100.c_str());
  ClearRecord();
  m_box.Draw();
  std::vector<RecordedQuad> corner = QuadsOf(&g_pBalloonFrame[BALLOON_FRAME_TOP_LEFT], 0);
  ASSERT_EQ(corner.size(), 1u);
  // Quads are drawn half a pixel up and to the left: the 8-pixel corner at 300 covers 299.5 to
  // 307.5.
  EXPECT_FLOAT_EQ(corner[0].x0, 299.5f);
  EXPECT_FLOAT_EQ(corner[0].y0, float(300 - m_line - 16) - 0.5f);
  EXPECT_FLOAT_EQ(corner[0].x1, 307.5f);
  std::vector<RecordedQuad> last = QuadsOf(&g_pBalloonFrame[BALLOON_FRAME_BOTTOM_RIGHT], 0);
  ASSERT_EQ(last.size(), 1u);
  // The last corner starts 8 pixels before the right and bottom edges: 416 - 8 - 0.5 = 407.5 and
  // 300 - 8 - 0.5 = 291.5.
  EXPECT_FLOAT_EQ(last[0].x0, 407.5f);
  EXPECT_FLOAT_EQ(last[0].y0, 291.5f);
  std::vector<RecordedQuad> top = QuadsOf(&g_pBalloonFrame[BALLOON_FRAME_TOP], 0);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_FLOAT_EQ(top[0].x0, 307.5f);
  // The 4-pixel piece is stretched to 101 pixels, one more than the gap of 100 between the
  // corners.
  EXPECT_FLOAT_EQ(top[0].x1 - top[0].x0, 416 - 300 - 16 + 1);

  EXPECT_EQ(FreeBalloonFrames(), 1);
  EXPECT_EQ(g_pBalloonFrame, nullptr);
  m_box.Draw();  // without pieces: the box and text only
}

TEST_F(TooltipBoxTest, TheDeviceReleaseFreesThePiecesAndTheRestoreLoadsThemAgain) {
  WriteSolidTga("img/inter/common/bframe_up_left.tga", 8, 8, 0xFFFF0000u);
  ASSERT_EQ(LoadBalloonFrames(), 1);
  AppReleaseDeviceObject();
  EXPECT_EQ(g_pBalloonFrame, nullptr);
  // The restore reads the file again, so the texture comes back without the test loading anything
  // itself.
  AppRestoreDeviceObject();
  ASSERT_NE(g_pBalloonFrame, nullptr);
  EXPECT_NE(g_pBalloonFrame[BALLOON_FRAME_TOP_LEFT].GetFrameTexture(0), nullptr);
}

TEST_F(TooltipBoxTest, EachFrameStartsEmptyAndAOneLineHintSitsLow) {
  // ShowTextTooltip and UpdateTooltip work on the shared box, not on the fixture's, so that one
  // needs fonts here.
  g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
  ShowTextTooltip(300, 300, "hint");
  EXPECT_EQ(g_tooltipBox.m_bVisible, 1);
  EXPECT_STREQ(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0], "hint");
  ClearRecord();
  // The update drops what was shown before it, so a hint has to be set again during the pass to
  // appear.
  UpdateTooltip();  // without a player unit the UI manager's pass adds nothing
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
  EXPECT_STREQ(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0], "");
  EXPECT_TRUE(Device()->Draws().empty());
}

}  // namespace
