// The prompt wrapper measured in a real texture font: a line ends before
// the character that makes it as wide as the limit, and the text past the
// third line is dropped.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_device_fixture.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "ui/input_box_setups.h"
#include "ui/money_input_box.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";

class InputBoxPromptTest : public TextDeviceTest {
 protected:
  void SetUp() override {
    TextDeviceTest::SetUp();
    m_font = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(m_font->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
    m_saved = g_pTextureFonts[6];
    g_pTextureFonts[6] = m_font;
  }
  void ReleaseTextObjects() override {
    g_pTextureFonts[6] = m_saved;
    delete m_font;
    m_font = nullptr;
  }
  int Width(const char* text) {
    PlatTextSize size;
    m_font->GetTextExtent(text, &size);
    return size.cx;
  }

  BCTextureFont* m_font = nullptr;
  BCTextureFont* m_saved = nullptr;
};

TEST_F(InputBoxPromptTest, ALineStopsBeforeTheCharacterThatReachesTheLimit) {
  BCMoneyInputBox box;
  ASSERT_GT(Width("aaaa"), Width("aaa"));
  WrapPromptLines(&box, "aaaaaaaaaaX", Width("aaaa"));
  EXPECT_STREQ(box.m_aszLines[0], "aaa");
  EXPECT_STREQ(box.m_aszLines[1], "aaa");
  EXPECT_STREQ(box.m_aszLines[2], "aaa");

  // One pixel more lets the fourth character in.
  WrapPromptLines(&box, "aaaaaaaaa", Width("aaaa") + 1);
  EXPECT_STREQ(box.m_aszLines[0], "aaaa");
  EXPECT_STREQ(box.m_aszLines[1], "aaaa");
  EXPECT_STREQ(box.m_aszLines[2], "a");
}

TEST_F(InputBoxPromptTest, ADoubleByteCharacterMovesToTheNextLineWhole) {
  BCMoneyInputBox box;
  const std::string pair = "\xB0\xA1";
  const std::string text = "aa" + pair + pair;
  WrapPromptLines(&box, text.c_str(), Width(("aa" + pair).c_str()));
  EXPECT_EQ(std::string(box.m_aszLines[0]), "aa");
  EXPECT_EQ(std::string(box.m_aszLines[1]), pair + pair);
  EXPECT_STREQ(box.m_aszLines[2], "");
}

}  // namespace
