// The card exchange window drawn by OpenGL and read back at fixed pixels:
// one card stack in three of the four slots, each icon at natural size two
// pixels in from its slot's left edge. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/exchange_card_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u, kCard = 0x00FF00u;
constexpr int kCardId = 48016;

class ExchangeCardGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_panel.m_iLeft = kLeft;
    m_panel.m_iTop = kTop;
    m_panel.m_imageOffset[1] = PanelImageOffset{232, 0};
    m_panel.m_imageOffset[2] = PanelImageOffset{232, 300};
    m_panel.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    m_panel.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    m_panel.m_apImages[2] = Picture("back3", 264, 197, kBack3);
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    g_pRedTex = Picture("red", 4, 4, 0xFF0000u);
    g_pBlueTex = Picture("blue", 4, 4, 0x0000FFu);
    // The card: one cell, a 20 x 20 icon.
    Wear(m_me, 20, kCardId, Picture("card", 20, 20, kCard), WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_me.m_hEquip[20].Set(nullptr);
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_pRedTex = g_pBlueTex = nullptr;
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
    }
    GlEngineDeviceTest::TearDown();
  }
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteFile("img/" + name + ".tga", WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_panel.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  static int R(uint32_t c) { return int(c >> 16 & 0xFF); }
  static int G(uint32_t c) { return int(c >> 8 & 0xFF); }
  static int B(uint32_t c) { return int(c & 0xFF); }
  // The centre of a main-bag cell on the screen.
  static int CellX(int column) { return kLeft + g_uiLayout.grid13.aiColumns[column] + 12; }
  static int CellY(int row) { return kTop + g_uiLayout.grid13.aiRows[row] + 12; }

  BCExchangeCardPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(ExchangeCardGLTest, ThreeCopiesOfOneStackInThreeSlots) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  for (int i = 0; i < 3; ++i) m_panel.m_inputSlots[i] = {kCardId, 0, 17, 0};
  const std::vector<uint32_t> px = Frame();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ItemProcRect& rc = m_panel.m_rcInputSlots[i];
    // Natural size, two pixels in from the slot's left edge.
    const uint32_t expected = i < 3 ? kCard : kBack3;
    EXPECT_EQ(At(px, rc.left + 2, rc.top), expected);
    EXPECT_EQ(At(px, rc.left + 21, rc.top + 19), expected);
    EXPECT_EQ(At(px, rc.left + 1, rc.top + 5), kBack3) << "left of the icon";
    EXPECT_EQ(At(px, rc.left + 22, rc.top + 5), kBack3) << "right of the icon";
  }
}
}  // namespace
