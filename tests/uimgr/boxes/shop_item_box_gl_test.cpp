// The NPC shop's item box drawn by OpenGL and read back at fixed pixels:
// the balloon's frame, the item's title and price line in white and the
// buy and close choices in the choices' yellow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "platform/font/font_face.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/balloon_frames.h"
#include "ui/balloon_msg_menu.h"
#include "ui/tooltip_box.h"
#include "uimgr/boxes/shop_item_box.h"
#include "uimgr/ui.h"

namespace {
// Used for the frame pieces only, so a red pixel can come from nothing but the frame.
constexpr uint32_t kRed = 0xFF0000u;

class ShopItemBoxGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(320, 240);
    // Without a device nothing below is created. TearDown makes the same check, and a test must
    // ask again after Start because this return does not end it.
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    const char* dir = "img/inter/common/";
    // The eight pieces have to be on disk before LoadBalloonFrames reads them. Each is 8 by 8
    // pixels of opaque red.
    for (const char* piece : {"bframe_up_left", "bframe_up_right", "bframe_dn_left", "bframe_dn_right", "bframe_up",
                              "bframe_dn", "bframe_left", "bframe_right"})
      WriteFile(std::string(dir) + piece + ".tga", WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF000000u | kRed)));
    ASSERT_EQ(LoadBalloonFrames(), 1);
    ASSERT_EQ(g_bcTextList.Init(100), 1);
    g_bcTextList.Insert(27, "MM");
    // The buy choice reads the same as the item's title, so one covered pixel found in HHHH serves
    // for both.
    g_bcTextList.Insert(36, "HHHH");
    g_bcTextList.Insert(37, "WWWW");
  }
  void TearDown() override {
    if (Started()) {
      // The balloon goes first, then the frames, images and fonts it draws with. The device goes
      // last, in the base class.
      g_bcUI.CloseBalloonMenu();
      DestroyBalloon(g_bcUI.m_pBalloonMenu);
      g_bcUI.m_pBalloonMenu = nullptr;
      FreeBalloonFrames();
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      // The tooltip box must drop its font pointers before the fonts are released.
      g_tooltipBox.SetFonts(nullptr, nullptr);
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  template <typename DrawFn>
  std::vector<uint32_t> Frame(DrawFn draw) {
    // The background is white, so a missing fill would show as 0xFF and fail the darkness check at
    // the end of the test.
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  // Drops the top byte and keeps the colour. Neither coordinate is checked, so the point must lie
  // inside the frame.
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  // Shift 16 is red, 8 is green and 0 is blue.
  static int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }
  // A pixel of the text, relative to where it is drawn, that its glyphs
  // cover fully.
  static bool FullyCovered(BCDxFont* font, const char* text, int* x, int* y) {
    PlatTextSize size;
    font->GetTextExtent(text, &size);
    // Renders the text into a coverage map of exactly its own size and takes the first pixel at
    // 255, row by row. Pixels at a glyph's edge are only partly covered and would blend with the
    // fill, so their colour could not be checked.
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
  void ExpectColour(const std::vector<uint32_t>& px, int x, int y, uint32_t want, const char* what) {
    const uint32_t got = At(px, x, y);
    // Each channel may be off by 24. White and yellow differ by 255 in blue, so the two cannot be
    // confused.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(got, shift), Channel(want, shift), 24) << what << std::hex << got;
  }

  UiFontSet m_fonts;
};

TEST_F(ShopItemBoxGLTest, TitlePriceLineAndBothChoicesAreDrawn) {
  Start();
  if (!Started()) return;
  BCEquipmentDef def(&g_bcVoDefMgr, 47201);
  def.m_iDefId = 47201;
  def.m_pszName = "HHHH";
  def.m_iPriceA = 1000;
  ShowShopItemBox(120, 200, &def, 1, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0);
  BCBalloonMsgMenu* box = g_bcUI.m_pBalloonMenu;
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->m_bVisible, 1);
  ASSERT_STREQ(box->m_aszLines[3], "MM: 1,000 ");
  BCDxFont* font = g_pDxFonts[BALLOON_FONT];
  int hx = 0, hy = 0, mx = 0, my = 0;
  ASSERT_TRUE(FullyCovered(font, "HHHH", &hx, &hy));
  ASSERT_TRUE(FullyCovered(font, "MM", &mx, &my));
  const BCTxtButton* buy = box->m_apChoices[0];
  const BCTxtButton* close = box->m_apChoices[1];
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(close, nullptr);
  int wx = 0, wy = 0;
  ASSERT_TRUE(FullyCovered(font, "WWWW", &wx, &wy));
  // Sets the pointer in the corner, so the colours do not depend on where an earlier test left it.
  g_wMouseX = 1;
  g_wMouseY = 1;
  std::vector<uint32_t> px = Frame([&] { box->Draw(); });
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);
  // Compared exactly, because the frame's corner is solid and has no glyph edges to blend.
  EXPECT_EQ(At(px, box->m_iLeft, box->m_iTop), kRed) << "the frame";
  ExpectColour(px, box->m_aiLineX[0] + hx, box->m_aiLineY[0] + hy, 0xFFFFFFu, "the title ");
  ExpectColour(px, box->m_aiLineX[3] + mx, box->m_aiLineY[3] + my, 0xFFFFFFu, "the price line ");
  ExpectColour(px, buy->m_iLeft + hx, buy->m_iTop + hy, 0xFFFF00u, "the buy choice ");
  ExpectColour(px, close->m_iLeft + wx, close->m_iTop + wy, 0xFFFF00u, "the close choice ");
  // Between the lines the box is its dark half-transparent fill, not text.
  const uint32_t fill = At(px, box->m_iLeft + 10, box->m_aiLineY[3] - 1);
  EXPECT_LT(Channel(fill, 8), 0x90) << std::hex << fill;
}
}  // namespace
