// The card split window drawn by OpenGL and read back at fixed pixels: its
// three backgrounds, a held 2 x 3 card's footprint (blue over free cells,
// red where it leaves the grid) and the placed card centred in its slot.
// Runs under a display (scripts/with-display.sh); skipped without one.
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
#include "windows/itemproc/split_card_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u, kCard = 0x00FF00u;
constexpr int kCardId = 48016;

class SplitCardGLTest : public GlEngineDeviceTest, public EquipPageWorld {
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
    // The card: 2 x 3 cells, a 50 x 75 icon.
    Wear(m_me, 20, kCardId, Picture("card", 50, 75, kCard), WornSpec{.cellsWide = 2, .cellsHigh = 3});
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

  BCSplitCardPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(SplitCardGLTest, BackgroundsFootprintAndTheCentredCard) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> plain = Frame();
  EXPECT_EQ(At(plain, kLeft + 3, kTop + 490), kBack1);
  EXPECT_EQ(At(plain, kLeft + 232 + 100, kTop + 150), kBack2);
  EXPECT_EQ(At(plain, kLeft + 232 + 200, kTop + 300 + 180), kBack3);

  // The card in the slot: centred as an item of 2 x 3 cells.
  m_panel.m_inputSlots[0] = {kCardId, 0, 0, 0};
  const ItemProcRect& rc = m_panel.m_rcInputSlots[0];
  const int cardLeft = rc.left + (rc.right - rc.left + 1 - 50) / 2;
  const int cardTop = rc.top + (rc.bottom - rc.top + 1 - 75) / 2;
  const std::vector<uint32_t> placed = Frame();
  EXPECT_EQ(At(placed, cardLeft, cardTop), kCard);
  EXPECT_EQ(At(placed, cardLeft + 49, cardTop + 74), kCard);
  EXPECT_EQ(At(placed, cardLeft - 1, cardTop + 30), kBack3) << "left of the card";
  EXPECT_EQ(At(placed, cardLeft + 50, cardTop + 30), kBack3) << "right of the card";

  // The held card over column 0: six blue cells; over column 7: its one
  // visible column red, nothing past the grid.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = kCardId;
  g_wMouseX = uint16_t(CellX(0));
  g_wMouseY = uint16_t(CellY(0));
  const std::vector<uint32_t> free = Frame();
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) {
      const uint32_t px = At(free, CellX(c) + 5, CellY(r) + 5);
      EXPECT_GT(B(px), R(px) + 40) << c << "," << r;
    }
  EXPECT_EQ(At(free, CellX(2) + 5, CellY(0) + 5), kBack1) << "beside the footprint";
  g_wMouseX = uint16_t(CellX(7));
  const std::vector<uint32_t> out = Frame();
  for (int r = 0; r < 3; ++r) {
    const uint32_t px = At(out, CellX(7) + 5, CellY(r) + 5);
    EXPECT_GT(R(px), B(px) + 40) << r;
    EXPECT_GT(R(px), G(px) + 40) << r;
  }
  EXPECT_EQ(At(out, CellX(6) + 5, CellY(0) + 5), kBack1);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
}
}  // namespace
