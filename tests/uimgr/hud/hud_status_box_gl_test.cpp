// A status box drawn by OpenGL and read back at fixed pixels: the HP bar
// ends at its fraction of the bar picture, and the two icons carry their
// remaining times in green.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/shared_button_images.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";
// The colours differ by far more than Near tolerates, so a pixel tells which picture it came from,
// and none is close to the green sought in the labels.
constexpr uint32_t kBox = 0xFF102030u, kHp = 0xFFFF0000u, kIcon = 0xFF0000FFu;

// The icon is borrowed: the definition never frees it, so TearDown clears the definitions before
// it releases the picture.
class IconDef : public TooltipItemDef {
 public:
  IconDef(int id, BCImage* icon) : TooltipItemDef(id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class HudStatusBoxGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(400, 300);
    // Everything below needs the device. Returning here does not end the test, which is why its
    // body asks Started() again.
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    g_pTextureFonts[8] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[8]->CreateDeviceObjects(m_dev, 1024, 64), GFX_OK);
    WriteFile("img/inter/basic_info/basic_info.tga", WriteTga(180, 100, std::vector<uint32_t>(180 * 100, kBox)));
    // At 100 pixels wide, each percent of HP is one pixel of bar. The files must exist before
    // InitHudAtlas loads them.
    WriteFile("img/inter/basic_info/hp_bar.tga", WriteTga(100, 10, std::vector<uint32_t>(100 * 10, kHp)));
    WriteFile("img/inter/icon.tga", WriteTga(32, 32, std::vector<uint32_t>(32 * 32, kIcon)));
    ASSERT_EQ(InitHudAtlas(), 1);
    ASSERT_EQ(m_icon.Load(".\\img\\inter\\icon.tga", GFX_POOL_MANAGED), 1);
    g_iNationCode = 0;
    InitUILayout();
    g_clientOptions.m_iNoStatusIcons = 0;
    g_clientOptions.m_iOneStatusBox = 0;
    g_clientOptions.m_iNoStatusBoxExtra = 1;
    // The clock stands still and the last flip is set to the same moment, so the blink phase stays
    // 0 while drawing. In phase 1 an icon with 10 or fewer units left is hidden, which would take
    // away the second icon with its 7.
    PlatSetFakeClock(5000);
    BCUI::m_iStatusBlink = 0;
    m_ui.m_uStatusBlinkTime = timeGetTime();
  }
  void TearDown() override {
    if (Started()) {
      g_bcVoDefMgr.Clear();
      FreeHudPictures();
      m_icon.Release();
      delete g_pTextureFonts[8];
      g_pTextureFonts[8] = nullptr;
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      m_fonts.Release();
    }
    PlatClearFakeClock();
    g_clientOptions.m_iNoStatusBoxExtra = 0;
    GlEngineDeviceTest::TearDown();
  }
  // Rows lie one after another: in a buffer 400 wide, the pixel (8, 40) is entry 40 * 400 + 8 =
  // 16008. The mask drops alpha, so only colour is compared.
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  // Compares channel by channel, each within 12, so small rounding differences in the drawing
  // pass. Box against bar colour fails on red alone: 0x10 against 0xFF is 239 apart.
  static bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 12) return false;
    return true;
  }
  // Whether a pure green pixel lies in the rectangle.
  bool GreenIn(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are excluded: x + 12 to x + 32 covers 20 columns.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Near(At(px, x, y), 0x00FF00u)) return true;
    return false;
  }

  UiFontSet m_fonts;
  BCImage m_icon;
  BCUI m_ui;
};

TEST_F(HudStatusBoxGLTest, TheHpBarEndsAtItsFractionAndTheIconsCarryGreenLabels) {
  Start();
  if (!Started()) return;
  // Bits 0x1 and 0x2 of status word 1 take their icons from these two definitions. A bit without a
  // loaded definition gets no icon, so both are added before drawing.
  g_bcVoDefMgr.AddDef(new IconDef(42225, &m_icon), 42225);
  g_bcVoDefMgr.AddDef(new IconDef(42230, &m_icon), 42230);
  BCVoUnit unit;
  unit.m_iDefId = 10000;
  unit.m_wLevel = 10;
  unit.m_i64HP = 30;
  unit.m_i64MaxHP = 100;
  unit.m_dwStatus1 = 0x1 | 0x2;
  // Entry 0 holds the time of bit 0x1 and entry 1 that of bit 0x2, as the two checks below
  // confirm.
  unit.m_dwEffectTime[0] = 50;
  unit.m_dwEffectTime[1] = 7;
  ASSERT_EQ(unit.GetStatusTime1(0x1), 50u);
  ASSERT_EQ(unit.GetStatusTime1(0x2), 7u);

  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  m_ui.DrawStatusBox(0, 0, &unit, &unit, 0);
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  const std::vector<uint32_t> px = ReadBackBuffer();
  // At does no bounds check, so the size is settled before any pixel is read.
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);

  // 30 of 100: the bar covers x = 8 to 37 on the rows 35 to 44.
  EXPECT_TRUE(Near(At(px, 8, 40), kHp & 0xFFFFFFu)) << std::hex << At(px, 8, 40);
  EXPECT_TRUE(Near(At(px, 37, 40), kHp & 0xFFFFFFu)) << std::hex << At(px, 37, 40);
  // The bar starts at 8 and is 30 wide, so 38 is the first column showing the box again; together
  // with 37 this catches an error of one pixel either way.
  EXPECT_TRUE(Near(At(px, 38, 40), kBox & 0xFFFFFFu)) << std::hex << At(px, 38, 40);
  // Column 30 is within the bar's width, so the box colour here shows that the bar's height has
  // ended.
  EXPECT_TRUE(Near(At(px, 30, 46), kBox & 0xFFFFFFu)) << std::hex << At(px, 30, 46);

  // The icons at their places, each with its time in green at its lower
  // right (the label ends 31 pixels right of the icon's left edge).
  for (int i = 0; i < 2; ++i) {
    // The box is drawn at 0, 0, so the layout's offsets are screen positions as they stand.
    const int x = g_uiLayout.aptStatusIcons[i].x, y = g_uiLayout.aptStatusIcons[i].y;
    SCOPED_TRACE(x);
    EXPECT_TRUE(Near(At(px, x + 2, y + 2), kIcon & 0xFFFFFFu)) << std::hex << At(px, x + 2, y + 2);
    EXPECT_TRUE(GreenIn(px, x + 12, y + 19, x + 32, y + 40));
    // The top 18 rows must hold no green, so a label at the wrong height fails.
    EXPECT_FALSE(GreenIn(px, x, y, x + 32, y + 18));
  }
}

}  // namespace
