// The pumpkin-mask exchange window drawn by OpenGL and read back at fixed
// pixels: the mask held at the pointer is drawn before the slots' icons, so
// a slot's icon covers it where the two meet. Runs under a display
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
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 1024, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u;
constexpr uint32_t kHeldColour = 0xFF8000u, kSlotColour = 0x00FF00u;
constexpr int kMaskHeld = 49331, kMaskSlot = 49334;

class PumpkinMaskGLTest : public GlEngineDeviceTest, public EquipPageWorld {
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
    m_panel.m_apImages[2] = Picture("back3", 320, 197, kBack3);
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    g_pRedTex = Picture("red", 4, 4, 0xFF0000u);
    g_pBlueTex = Picture("blue", 4, 4, 0x0000FFu);
    // Two masks of one cell: the held one with a 60 x 60 icon, the slot's
    // with a 20 x 20 one.
    Wear(m_me, 20, kMaskHeld, Picture("held", 60, 60, kHeldColour), WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_me.m_hEquip[20].Set(nullptr);
    Wear(m_me, 21, kMaskSlot, Picture("slot", 20, 20, kSlotColour), WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_me.m_hEquip[21].Set(nullptr);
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

  BCExchangePumpkinMask2ScrollPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(PumpkinMaskGLTest, TheHeldMaskIsDrawnUnderTheSlotIcons) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  const ItemProcRect& rc = m_panel.m_rcInputSlots[0];
  m_panel.m_inputSlots[0] = {kMaskSlot, 0, 17, 0};
  m_panel.m_heldSlot = {kMaskHeld, 0, 3, 0};
  g_wMouseX = uint16_t(rc.left + 30);
  g_wMouseY = uint16_t(rc.top + 30);
  const std::vector<uint32_t> px = Frame();
  // The slot's icon: one 25-pixel cell centred in the 77-pixel slot.
  EXPECT_EQ(At(px, rc.left + 27, rc.top + 27), kSlotColour) << "the slot icon alone";
  EXPECT_EQ(At(px, rc.left + 40, rc.top + 40), kSlotColour) << "the slot icon over the held mask";
  EXPECT_EQ(At(px, rc.left + 60, rc.top + 60), kHeldColour) << "the held mask inside the slot";
  EXPECT_EQ(At(px, rc.left + 85, rc.top + 40), kHeldColour) << "the held mask past the slot";
  EXPECT_EQ(At(px, rc.left + 10, rc.top + 10), kBack3) << "the window's picture";
  // Without a held mask the slot's surroundings show the picture.
  m_panel.m_heldSlot = {};
  const std::vector<uint32_t> plain = Frame();
  EXPECT_EQ(At(plain, rc.left + 60, rc.top + 60), kBack3);
  EXPECT_EQ(At(plain, rc.left + 40, rc.top + 40), kSlotColour);
}
}  // namespace
