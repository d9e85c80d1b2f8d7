// The merge-two-jewels window drawn by OpenGL and read back at fixed
// pixels: a jewel right-clicked into jewel slot 0 is drawn centred in both
// jewel frames, item 49057 at the material slot's top-left corner, and the
// count box, once open, is drawn over the window. Runs under a display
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
#include "ui/input_box_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/merge_2jewel_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u, kBox = 0x2080C0u;
constexpr uint32_t kJewelColour = 0x00FF00u, kMaterialColour = 0xFFFF00u;
constexpr int kJewel = 48004;
constexpr int kCellJewel = 0, kCellMaterial = 9;

class Merge2JewelGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    g_pMoneyInputImage = Picture("money_input", 160, 90, kBox);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    m_panel.m_iLeft = kLeft;
    m_panel.m_iTop = kTop;
    m_panel.m_imageOffset[1] = PanelImageOffset{232, 0};
    m_panel.m_imageOffset[2] = PanelImageOffset{232, 300};
    m_panel.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    m_panel.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    m_panel.m_apImages[2] = Picture("back3", 264, 197, kBack3);
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    const struct {
      int id;
      uint32_t colour;
    } items[] = {{kJewel, kJewelColour}, {MERGE_2JEWEL_MATERIAL_ID, kMaterialColour}};
    for (const auto& item : items) {
      Wear(m_me, 20, item.id, Picture("i" + std::to_string(item.id), 25, 25, item.colour), WornSpec{});
      m_me.m_hEquip[20].Set(nullptr);
    }
    for (const auto& [id, cell] : {std::pair{kJewel, kCellJewel}, std::pair{MERGE_2JEWEL_MATERIAL_ID, kCellMaterial}}) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
    }
    m_panel.Layout(1);
    g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, &m_panel);
    m_panel.OpenAt(0, 1);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      m_panel.HideCountBox();
      g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, nullptr);
      g_pMoneyInputImage = nullptr;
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
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 12; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 12; }
  int FrameCentreX(int i) const { return (m_panel.m_rcInputSlots[i].left + m_panel.m_rcInputSlots[i].right) / 2; }
  int FrameCentreY(int i) const { return (m_panel.m_rcInputSlots[i].top + m_panel.m_rcInputSlots[i].bottom) / 2; }

  BCMerge2JewelPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(Merge2JewelGLTest, OneJewelInBothFramesTheMaterialAtItsCornerAndTheCountBoxOnTop) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> empty = Frame();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(At(empty, FrameCentreX(i), FrameCentreY(i)), kBack3) << i;

  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellJewel), CellY(kCellJewel)), 1);
  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellMaterial), CellY(kCellMaterial)), 1);
  ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kJewel);
  ASSERT_EQ(m_panel.m_mainSlot.iItemId, MERGE_2JEWEL_MATERIAL_ID);
  const std::vector<uint32_t> filled = Frame();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(filled, FrameCentreX(i), FrameCentreY(i)), kJewelColour) << "one jewel shows in both frames";
    EXPECT_EQ(At(filled, FrameCentreX(i) - 16, FrameCentreY(i)), kBack3) << "centred at its own size";
  }
  const ItemProcRect& main = m_panel.m_rcMainSlot;
  EXPECT_EQ(At(filled, main.left + 2, main.top + 2), kMaterialColour) << "the material at its slot's corner";
  EXPECT_EQ(At(filled, main.left + 24, main.top + 2), kMaterialColour);

  // The count box over the window, where the window was drawn before.
  m_panel.ShowCountBox();
  const int boxX = m_panel.m_countBox.m_aiBoxRect[0] + 4, boxY = m_panel.m_countBox.m_aiBoxRect[1] + 4;
  const uint32_t under = At(filled, boxX, boxY);
  EXPECT_TRUE(under == kBack1 || under == kBack2 || under == kBack3) << std::hex << under;
  const std::vector<uint32_t> boxed = Frame();
  EXPECT_EQ(At(boxed, boxX, boxY), kBox);
}
}  // namespace
