// Whisper windows drawn by OpenGL and read back at fixed pixels: the
// background at the window's corner, the partner's name in its colour at
// (21, 17), the received rows in white at (20, 42 + 16 r), the typed line
// at (20, 277), the thumb with more than 14 rows, and the front window over
// the back one where they overlap. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "windows/social/one2one_talk_list.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr uint32_t kBody = 0x283848u, kThumb = 0xC0C0C0u;

bool IsNameColour(uint32_t rgb) {
  // 0xFFBE04 drawn anti-aliased over the background.
  return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0x80 && (rgb & 0xFF) < 0x60;
}
bool IsWhite(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }

class TalkWindowsGLTest : public GlEngineDeviceTest {
 protected:
  void Start(uint32_t body) {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    g_iNationCode = 0;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    Picture("img/inter/guild/talk_1to1.tga", 380, 300, body);
    Picture("img/inter/common/sc_bar.dds", 16, 17, kThumb);
    m_list.Init();
  }
  void TearDown() override {
    if (Started()) {
      m_list.Release();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  BCOne2OneTalkPanel* OpenAt(const char* name, int left, int top) {
    BCOne2OneTalkPanel* w = m_list.FindOrOpen(name);
    if (w) w->MoveBy(left - w->m_iLeft, top - w->m_iTop);
    return w;
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_list.DrawAll();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  int Count(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t)) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += is(At(px, x, y)) ? 1 : 0;
    return n;
  }
  int FontHeight() const {
    PlatTextSize size{};
    g_pDxFonts[TALK_DX_FONT]->GetTextExtent("0", &size);
    return size.cy;
  }

  UiFontSet m_fonts;
  BCOne2OneTalkList m_list;
};

TEST_F(TalkWindowsGLTest, NameRowsLineAndThumbAtTheirPixels) {
  Start(kBody);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  const int x = 200, y = 150, h = FontHeight();
  BCOne2OneTalkPanel* w = OpenAt("Brann", x, y);
  ASSERT_NE(w, nullptr);
  w->AddLine("Hero: hello");
  w->AddLine("Brann: fine");
  for (char c : std::string("typed")) w->OnChar(c);
  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(At(px, x + 5, y + 60), kBody);
  EXPECT_EQ(At(px, x + 379, y + 299), kBody) << "the body's last pixel";
  EXPECT_EQ(At(px, x + 380, y + 299), 0u);
  EXPECT_EQ(At(px, x - 1, y), 0u);
  EXPECT_GT(Count(px, x + 21, y + 17, x + 21 + 60, y + 17 + h, IsNameColour), 10) << "the partner's name";
  EXPECT_EQ(Count(px, x + 21, y + 17 - h - 2, x + 21 + 60, y + 15, IsNameColour), 0);
  EXPECT_GT(Count(px, x + 20, y + 42, x + 20 + 100, y + 42 + h, IsWhite), 10) << "row 0";
  EXPECT_GT(Count(px, x + 20, y + 58, x + 20 + 100, y + 58 + h, IsWhite), 10) << "row 1";
  EXPECT_EQ(Count(px, x + 20, y + 74, x + 20 + 100, y + 74 + h, IsWhite), 0) << "no row 2";
  EXPECT_GT(Count(px, x + 20, y + 277, x + 20 + 60, y + 277 + h, IsWhite), 10) << "the typed line";
  EXPECT_NE(At(px, x + 350 + 8, y + 54 + 2), kThumb) << "no thumb while every row fits";
  // With more than 14 rows the thumb sits at its track's end.
  for (int i = 0; i < 20; ++i) w->AddLine("more");
  px = Frame();
  EXPECT_EQ(At(px, x + 350 + 8, y + 54 + 182 + 8), kThumb);
  EXPECT_NE(At(px, x + 350 + 8, y + 54 + 2), kThumb);
}

TEST_F(TalkWindowsGLTest, TheFrontWindowCoversTheBackOne) {
  Start(kBody);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  BCOne2OneTalkPanel* back = OpenAt("Back", 100, 100);
  BCOne2OneTalkPanel* front = OpenAt("Front", 300, 200);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);
  // Both share the background; the back window's rows show where the
  // front one does not cover them, and are hidden where it does.
  const std::string wide = TextOfWidth(g_pDxFonts[TALK_DX_FONT], 300);
  ASSERT_FALSE(wide.empty());
  for (int i = 0; i < 14; ++i) back->AddLine(wide.c_str());
  const int h = FontHeight();
  std::vector<uint32_t> px = Frame();
  const int rowY = 100 + 42 + 16 * 13;  // the back window's last row, under the front window from x 300
  EXPECT_GT(Count(px, 120, rowY, 290, rowY + h, IsWhite), 10);
  EXPECT_EQ(Count(px, 305, rowY, 420, rowY + h, IsWhite), 0) << "covered by the front window";
  // A click that brings the back window to the front shows its row whole.
  m_list.FocusAt(120, 120);
  ASSERT_EQ(m_list.m_pHead, back);
  px = Frame();
  EXPECT_GT(Count(px, 305, rowY, 420, rowY + h, IsWhite), 10);
}

}  // namespace
