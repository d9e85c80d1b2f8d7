// The tooltip box and a balloon drawn by OpenGL and read back at fixed
// pixels: the frame pieces, the half-transparent box, the text, and a
// choice in its hover colour under the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/font/font_face.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/balloon_frames.h"
#include "ui/balloon_msg_menu.h"
#include "ui/tooltip_box.h"

namespace {

constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu, kMagenta = 0xFF00FFu;

class TooltipBalloonGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(240, 160);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    // Corners red (top-left) and green, top and bottom edges blue, the
    // sides magenta: each piece is told apart by its colour.
    const char* dir = "img/inter/common/";
    WriteSolid(std::string(dir) + "bframe_up_left.tga", kRed);
    WriteSolid(std::string(dir) + "bframe_up_right.tga", kGreen);
    WriteSolid(std::string(dir) + "bframe_dn_left.tga", kGreen);
    WriteSolid(std::string(dir) + "bframe_dn_right.tga", kGreen);
    WriteSolid(std::string(dir) + "bframe_up.tga", kBlue);
    WriteSolid(std::string(dir) + "bframe_dn.tga", kBlue);
    WriteSolid(std::string(dir) + "bframe_left.tga", kMagenta);
    WriteSolid(std::string(dir) + "bframe_right.tga", kMagenta);
    ASSERT_EQ(LoadBalloonFrames(), 1);
  }
  void TearDown() override {
    if (Started()) {
      FreeBalloonFrames();
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      // The one box must not keep fonts that are freed here.
      g_tooltipBox.SetFonts(nullptr, nullptr);
      g_tooltipBox.Clear();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void WriteSolid(const std::string& path, uint32_t rgb) {
    WriteFile(path, WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF000000u | rgb)));
  }
  template <typename DrawFn>
  std::vector<uint32_t> Frame(DrawFn draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  static int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }

  // A pixel of the text, relative to where it is drawn, that its glyphs
  // cover fully.
  bool FullyCovered(BCDxFont* font, const char* text, int* x, int* y) {
    PlatTextSize size;
    font->GetTextExtent(text, &size);
    std::vector<uint8_t> cover(size_t(size.cx) * size_t(size.cy), 0);
    PlatDrawTextCoverage(font->GetPlatFont(), text, -1, 0, 0, cover.data(), size.cx, size.cy, size.cx);
    for (int row = 0; row < size.cy; ++row)
      for (int col = 0; col < size.cx; ++col)
        if (cover[size_t(row) * size_t(size.cx) + size_t(col)] == 255) {
          *x = col;
          *y = row;
          return true;
        }
    return false;
  }

  UiFontSet m_fonts;
};

TEST_F(TooltipBalloonGLTest, TheTooltipBoxShowsItsFrameBoxAndWhiteText) {
  Start();
  if (!Started()) return;
  const char* texts[TOOLTIP_SET_COUNT] = {"HHHH"};
  g_tooltipBox.Show(40, 100, texts);
  const TooltipBox& b = g_tooltipBox;
  int tx = 0, ty = 0;
  ASSERT_TRUE(FullyCovered(b.m_pFont, "HHHH", &tx, &ty));
  std::vector<uint32_t> px = Frame([] { DrawTooltipBox(); });
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);
  // The frame: its pieces at the corners and along the edges.
  EXPECT_EQ(At(px, b.m_iLeft, b.m_iTop), kRed);
  EXPECT_EQ(At(px, b.m_iLeft + 7, b.m_iTop + 7), kRed);
  EXPECT_EQ(At(px, b.m_iRight - 1, b.m_iTop + 1), kGreen);
  EXPECT_EQ(At(px, b.m_iRight - 1, b.m_iBottom - 1), kGreen);
  EXPECT_EQ(At(px, (b.m_iLeft + b.m_iRight) / 2, b.m_iTop + 1), kBlue);
  EXPECT_EQ(At(px, (b.m_iLeft + b.m_iRight) / 2, b.m_iBottom - 2), kBlue);
  EXPECT_EQ(At(px, b.m_iLeft + 2, (b.m_iTop + b.m_iBottom) / 2), kMagenta);
  // Outside the box: the clear colour.
  EXPECT_EQ(At(px, b.m_iLeft - 1, b.m_iTop), 0xFFFFFFu);
  EXPECT_EQ(At(px, b.m_iRight + 1, b.m_iBottom), 0xFFFFFFu);
  // Inside the frame left of the text: the box's 75% black over the white
  // clear, 255 x 0.25 = 64 in each channel (neither opaque nor unblended).
  const uint32_t inside = At(px, b.m_iLeft + 8, (b.m_iTop + b.m_iBottom) / 2);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(inside, shift), 64, 3) << std::hex << inside;
  // A pixel the text covers fully is white.
  const uint32_t text = At(px, b.m_aiLineX[0] + tx, b.m_aiLineY[0] + ty);
  for (int shift : {0, 8, 16}) EXPECT_GE(Channel(text, shift), 0xF0) << std::hex << text;
}

TEST_F(TooltipBalloonGLTest, ABalloonChoiceTakesItsHoverColourUnderTheCursor) {
  Start();
  if (!Started()) return;
  BCBalloonMsgMenu balloon;
  const char* lines[BALLOON_OPEN_LINES] = {"Question"};
  const char* choices[BALLOON_CHOICE_COUNT] = {"HHHH", "MMMM"};
  balloon.Open(30, 140, lines, choices, nullptr);
  const BCTxtButton* first = balloon.m_apChoices[0];
  ASSERT_NE(first, nullptr);
  int tx = 0, ty = 0;
  ASSERT_TRUE(FullyCovered(g_pDxFonts[BALLOON_FONT], "HHHH", &tx, &ty));
  const int px0 = first->m_iLeft + tx, py0 = first->m_iTop + ty;

  struct Step {
    const char* what;
    int mouseX, mouseY;
    uint32_t want;
  } steps[] = {
      {"away: yellow", 5, 5, 0xFFFF00u},
      {"under the cursor: red", (first->m_iLeft + first->m_iRight) / 2, (first->m_iTop + first->m_iBottom) / 2,
       0xFF0000u},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    g_wMouseX = uint16_t(s.mouseX);
    g_wMouseY = uint16_t(s.mouseY);
    std::vector<uint32_t> px = Frame([&] { balloon.Draw(); });
    const uint32_t got = At(px, px0, py0);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(got, shift), Channel(s.want, shift), 16) << std::hex << got;
    EXPECT_EQ(At(px, balloon.m_iLeft, balloon.m_iTop), kRed);
  }
  balloon.Close();
}

}  // namespace
