// The speech balloon: the name and the text wrapped into three lines of
// at most 80 bytes and narrower than 256 pixels in the balloon font,
// double-byte characters kept whole, control bytes dropped, the bare name
// without a text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/text/text_device_fixture.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"

namespace {

class BalloonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    std::strcpy(m_unit.m_szNickName, "Hero");
    g_iClientTick = 0;
  }
  std::string Line(int i) const { return m_unit.GetBalloonLine(i); }
  BCVoUnit m_unit;
};

TEST_F(BalloonTest, ALongTextKeepsItsFirstThreeLines) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += char('a' + i % 26);
  g_iClientTick = 777;
  m_unit.SetBalloonText(text.c_str());
  const std::string whole = "Hero: " + text;
  EXPECT_EQ(Line(0), whole.substr(0, 80));
  EXPECT_EQ(Line(1), whole.substr(80, 80));
  EXPECT_EQ(Line(2), whole.substr(160, 80));
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(m_unit.m_dwBalloonTime, 777u);
  EXPECT_EQ(m_unit.m_bBalloonChanged, 1);
}

TEST_F(BalloonTest, NoTextLeavesTheBareName) {
  g_iClientTick = 50;
  m_unit.SetBalloonText("first words");
  m_unit.m_bBalloonChanged = 0;
  m_unit.SetBalloonText(nullptr);
  EXPECT_EQ(Line(0), "Hero");
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(m_unit.m_dwBalloonTime, 0u);
  EXPECT_EQ(m_unit.m_bBalloonChanged, 1);
}

TEST_F(BalloonTest, ControlBytesAreDroppedAndShortTextsStayOnOneLine) {
  m_unit.SetBalloonText(
      "a\tb\x1f"
      "c\x7f"
      "d");
  EXPECT_EQ(Line(0), "Hero: abcd");
  EXPECT_EQ(Line(1), "");
}

TEST_F(BalloonTest, ADoubleByteCharacterIsNeverSplit) {
  // "Hero: " is 6 bytes; 37 narrow bytes make 43, then double-byte
  // characters: the one that would take bytes 79 and 80 moves to the next
  // line whole, so the first line ends at 79 bytes.
  std::string text(37, 'x');
  for (int i = 0; i < 120; ++i) text += "\xb0\xa1";
  m_unit.SetBalloonText(text.c_str());
  const std::string first = Line(0);
  EXPECT_EQ(first.size(), 79u);
  EXPECT_EQ(first.substr(0, 43), "Hero: " + std::string(37, 'x'));
  const std::string second = Line(1);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.substr(0, 2), "\xb0\xa1");
  // Every line holds whole characters: an even count of lead and trail bytes
  // after the narrow head.
  EXPECT_EQ((first.size() - 43) % 2, 0u);
  EXPECT_EQ(second.size(), 80u);
  // The working line is cut to 243 bytes (43 narrow ones and 100 whole
  // characters); the 4 bytes that would open a fourth line are dropped.
  EXPECT_EQ(Line(2).size(), 80u);
  EXPECT_EQ(Line(2).substr(0, 2), "\xb0\xa1");
}

TEST_F(BalloonTest, AHalfCharacterAtTheEndOfTheTextIsDropped) {
  m_unit.SetBalloonText("ab\xb0");
  EXPECT_EQ(Line(0), "Hero: ab");
}

}  // namespace

namespace {

// With the balloon font: a line ends before the character that would make
// it 256 pixels wide.
class BalloonFontTest : public TextDeviceTest {
 protected:
  void ReleaseTextObjects() override {
    g_pTextureFonts[5] = nullptr;
    m_font.reset();
  }
  std::unique_ptr<BCTextureFont> m_font;
};

int WidthOf(BCTextureFont* font, const std::string& text) {
  PlatTextSize size{};
  font->GetTextExtent(text.c_str(), &size);
  return size.cx;
}

TEST_F(BalloonFontTest, WideTextBreaksAtTheWidth) {
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  m_font = std::make_unique<BCTextureFont>("\xB1\xBC\xB8\xB2", 12, 0);
  ASSERT_EQ(m_font->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
  g_pTextureFonts[5] = m_font.get();
  BCVoUnit unit;
  std::strcpy(unit.m_szNickName, "Hero");
  const std::string text(120, 'W');
  unit.SetBalloonText(text.c_str());
  const std::string whole = "Hero: " + text;
  size_t at = 0;
  for (int i = 0; i < BCVoUnit::BALLOON_LINES; ++i) {
    const std::string line = unit.GetBalloonLine(i);
    SCOPED_TRACE(i);
    ASSERT_FALSE(line.empty());
    ASSERT_LT(line.size(), 80u);  // the width ends it first
    EXPECT_EQ(line, whole.substr(at, line.size()));
    EXPECT_LT(WidthOf(m_font.get(), line), 256);
    EXPECT_GE(WidthOf(m_font.get(), line + whole[at + line.size()]), 256);
    at += line.size();
  }
}

}  // namespace
