// The item description drawn by OpenGL in the shared tooltip box and read
// back at fixed pixels: the name of an item with options in orange and in
// the bold font, an option line in yellow and the red enhancement bonus.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment.h"
#include "platform/font/font_face.h"
#include "support/gl_engine_device.h"
#include "support/ui_font_set.h"
#include "ui/balloon_frames.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/item_tooltip_fixture.h"

namespace {

class ItemDescriptionGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(400, 300);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    // A regular face for the plain lines, so that the bold name is told
    // apart from them by its pixels (start-up's plain face is already heavy).
    g_tooltipBox.SetFonts(g_pDxFonts[5], g_pDxFonts[13]);
    InsertSelfNamedTexts();
  }
  void TearDown() override {
    if (Started()) {
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      g_tooltipBox.SetFonts(nullptr, nullptr);
      g_tooltipBox.Clear();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    DrawTooltipBox();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  static std::vector<uint8_t> Coverage(BCDxFont* font, const char* text, PlatTextSize* size) {
    font->GetTextExtent(text, size);
    std::vector<uint8_t> cover(size_t(size->cx) * size_t(size->cy), 0);
    PlatDrawTextCoverage(font->GetPlatFont(), text, -1, 0, 0, cover.data(), size->cx, size->cy, size->cx);
    return cover;
  }
  // A pixel, relative to the text's origin, that the font covers fully.
  static bool Covered(BCDxFont* font, const char* text, int* x, int* y) {
    PlatTextSize size;
    const std::vector<uint8_t> cover = Coverage(font, text, &size);
    for (int row = 0; row < size.cy; ++row)
      for (int col = 0; col < size.cx; ++col)
        if (cover[size_t(row) * size_t(size.cx) + size_t(col)] == 255) {
          *x = col;
          *y = row;
          return true;
        }
    return false;
  }
  // The pixel that the font covers most beyond the other font, with the
  // font's coverage there; false when no pixel differs by at least 100.
  static bool CoveredBeyond(BCDxFont* font, BCDxFont* other, const char* text, int* x, int* y, int* coverage) {
    PlatTextSize size, otherSize;
    const std::vector<uint8_t> cover = Coverage(font, text, &size);
    const std::vector<uint8_t> otherCover = Coverage(other, text, &otherSize);
    int best = 0;
    for (int row = 0; row < size.cy; ++row)
      for (int col = 0; col < size.cx; ++col) {
        const int a = cover[size_t(row) * size_t(size.cx) + size_t(col)];
        const int b =
            row < otherSize.cy && col < otherSize.cx ? otherCover[size_t(row) * size_t(otherSize.cx) + size_t(col)] : 0;
        if (a - b > best) best = a - b, *x = col, *y = row, *coverage = a;
      }
    return best >= 100;
  }
  static uint32_t Scaled(uint32_t rgb, int coverage) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= uint32_t(int(rgb >> shift & 0xFF) * coverage / 255) << shift;
    return out;
  }
  static void ExpectColour(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 12) << std::hex << got << " want " << want;
  }

  UiFontSet m_fonts;
};

TEST_F(ItemDescriptionGLTest, TheNameOptionLineAndRedBonusShowInTheirColours) {
  Start();
  if (!Started()) return;
  TooltipItemDef def(40100);
  def.m_name = "MMMM";
  def.SetAttack(100, 10, 20);
  BCEquipment item;
  item.SetItemValue1(44);  // the attack enhancement: "+44 " in red
  item.SetOption(3, 4);    // "291+4"
  ShowItemTooltip(60, 250, &def, ITEM_TOOLTIP_NO_PRICE, ITEM_DESC_NO_COUNT, &item, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0,
                  0, 0);
  const TooltipBox& b = g_tooltipBox;
  ASSERT_EQ(BoxPart(0, 0), "MMMM");
  ASSERT_EQ(BoxPart(3, 0), "23: (10,20)");
  ASSERT_EQ(BoxPart(3, 1), "+44 ");
  ASSERT_EQ(BoxPart(6, 0), "291+4");
  const std::vector<uint32_t> px = Frame();
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);

  // The name in orange, drawn in the bold face: at the pixel where the bold
  // face covers most beyond the plain one it has the bold face's coverage.
  int nx = 0, ny = 0, coverage = 0;
  BCDxFont* bold = g_pDxFonts[13];
  BCDxFont* normal = g_pDxFonts[5];
  ASSERT_TRUE(CoveredBeyond(bold, normal, "MMMM", &nx, &ny, &coverage));
  ExpectColour(At(px, b.m_aiLineX[0] + nx, b.m_aiLineY[0] + ny), Scaled(0xFF9018u, coverage));
  ASSERT_TRUE(Covered(bold, "MMMM", &nx, &ny));
  ExpectColour(At(px, b.m_aiLineX[0] + nx, b.m_aiLineY[0] + ny), 0xFF9018u);
  EXPECT_EQ(b.m_abBold[0], 1);

  // The option line in yellow.
  int ox = 0, oy = 0;
  ASSERT_TRUE(Covered(normal, "291+4", &ox, &oy));
  ExpectColour(At(px, b.m_aiLineX[6] + ox, b.m_aiLineY[6] + oy), 0xF8E85Fu);

  // The red bonus right after the attack range.
  PlatTextSize range;
  normal->GetTextExtent("23: (10,20)", &range);
  int rx = 0, ry = 0;
  ASSERT_TRUE(Covered(normal, "+44", &rx, &ry));
  ExpectColour(At(px, b.m_aiLineX[3] + range.cx + rx, b.m_aiLineY[3] + ry), 0xF66C6Cu);
  // The range itself stays white.
  int wx = 0, wy = 0;
  ASSERT_TRUE(Covered(normal, "23: (10,20)", &wx, &wy));
  ExpectColour(At(px, b.m_aiLineX[3] + wx, b.m_aiLineY[3] + wy), 0xFFFFFFu);
}

}  // namespace
