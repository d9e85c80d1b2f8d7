// The copy-jewel window drawn by OpenGL and read back at fixed pixels: a
// right click puts the first jewel into jewel slot 0 and an Alt + right
// click the second into jewel slot 1, each drawn centred in its slot; a
// held two-cell item's footprint over the grid is blue over free cells and
// red where it leaves the grid. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "platform/gfx/gfx_device.h"
#include "platform/input/scan_codes.h"
#include "rules/key_test_window.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/copy_item_panels.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u;
constexpr uint32_t kJewelAColour = 0x00FF00u, kJewelBColour = 0xFFFF00u;
constexpr int kJewelA = 40100, kJewelB = 40101, kWide = 40102;
constexpr int kCellA = 0, kCellB = 9;

class CopyJewelGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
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
    // The definitions with their icons (made by wearing, then taken off).
    const struct {
      int id;
      uint32_t colour;
      int wide;
    } items[] = {{kJewelA, kJewelAColour, 1}, {kJewelB, kJewelBColour, 1}, {kWide, 0x808080u, 2}};
    for (const auto& item : items) {
      BCEquipment* worn =
          Wear(m_me, 20, item.id, Picture("i" + std::to_string(item.id), 25 * item.wide, 25, item.colour),
               WornSpec{.cellsWide = item.wide});
      static_cast<BCEquipmentDef*>(worn->m_pDef)->m_byProcessFlag = item.id == kWide ? 0 : 1;
      m_me.m_hEquip[20].Set(nullptr);
    }
    for (const auto& [id, cell] : {std::pair{kJewelA, kCellA}, std::pair{kJewelB, kCellB}}) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
    }
    m_panel.Layout(1);
    g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, nullptr);
      if (g_pKeyboard) DestroyKeyboard();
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
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 12; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 12; }
  void HoldAlt(bool down) {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, down);
    PollKeyboard();
  }
  // The centre of a jewel slot.
  int SlotCentreX(int i) const { return (m_panel.m_rcInputSlots[i].left + m_panel.m_rcInputSlots[i].right) / 2; }
  int SlotCentreY(int i) const { return (m_panel.m_rcInputSlots[i].top + m_panel.m_rcInputSlots[i].bottom) / 2; }

  BCCopyJewelPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(CopyJewelGLTest, JewelsInBothSlotsAfterAltRightClickAndTheFootprint) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> empty = Frame();
  EXPECT_EQ(At(empty, SlotCentreX(0), SlotCentreY(0)), kBack3);
  EXPECT_EQ(At(empty, SlotCentreX(1), SlotCentreY(1)), kBack3);

  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellA), CellY(kCellA)), 1);
  HoldAlt(true);
  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellB), CellY(kCellB)), 1);
  HoldAlt(false);
  const std::vector<uint32_t> both = Frame();
  EXPECT_EQ(At(both, SlotCentreX(0), SlotCentreY(0)), kJewelAColour);
  EXPECT_EQ(At(both, SlotCentreX(1), SlotCentreY(1)), kJewelBColour);
  EXPECT_EQ(At(both, SlotCentreX(0) - 14, SlotCentreY(0)), kBack3) << "the icon is centred at its own size";
  EXPECT_EQ(At(both, SlotCentreX(1) + 14, SlotCentreY(1)), kBack3);

  // A held two-cell item beside the first jewel: blue over its two free
  // cells; over the last column red where it leaves the grid.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = kWide;
  g_wMouseX = uint16_t(CellX(kCellA + 2));
  g_wMouseY = uint16_t(CellY(kCellA + 2));
  const std::vector<uint32_t> inside = Frame();
  for (int cell : {kCellA + 2, kCellA + 3}) {
    const uint32_t px = At(inside, CellX(cell) + 5, CellY(cell) + 5);
    EXPECT_GT(B(px), R(px) + 40) << cell;
    EXPECT_GT(B(px), G(px) + 40) << cell;
  }
  EXPECT_EQ(At(inside, CellX(kCellA + 4) + 5, CellY(kCellA + 4) + 5), kBack1) << "beside the footprint";
  EXPECT_EQ(At(inside, CellX(kCellA), CellY(kCellA)), kJewelAColour) << "the bag's own items stay drawn";
  g_wMouseX = uint16_t(CellX(7));
  const std::vector<uint32_t> out = Frame();
  const uint32_t px = At(out, CellX(7) + 5, CellY(7) + 5);
  EXPECT_GT(R(px), B(px) + 40);
  EXPECT_GT(R(px), G(px) + 40);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
}
}  // namespace
