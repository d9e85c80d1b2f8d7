// The Jup merge window drawn by OpenGL and read back at fixed pixels: the
// window's own bag copy shows a Jup stack's icon with the stack's count in
// green on a dark patch at the cell's corner, a second cell of the same id
// the same count, and the count box, once open, is drawn over the window.
// Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "item_proc_gl_fixture.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/input_box_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

const char kGulim[] = "\xB1\xBC\xB8\xB2";
constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBox = 0x2080C0u;
constexpr uint32_t kJupColour = 0x0000FFu;
constexpr int kJup = 49505;
constexpr int kCellA = 0, kCellB = 10;

class MergeJupGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    g_pTextureFonts[8] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[8]->CreateDeviceObjects(m_dev, 1024, 64), GFX_OK);
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    g_pMoneyInputImage = Picture("money_input", 160, 90, kBox);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    PlaceWindow(m_panel, kLeft, kTop);
    Wear(m_me, 20, kJup, Picture("jup", 25, 25, kJupColour), WornSpec{});
    m_me.m_hEquip[20].Set(nullptr);
    auto* def = g_bcVoDefMgr.GetDef(uint32_t(kJup));
    ASSERT_NE(def, nullptr);
    static_cast<BCEquipmentDef*>(def)->m_iStackable = 1;
    for (int cell : {kCellA, kCellB}) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      bag.SetCellRecord(kJup, cell, uint16_t(cell), cell == kCellA ? 12 : 3, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(def, cell), 1);
    }
    m_panel.Layout(1);
    g_bcUI.SetPanel(MERGE_JUP_PANEL_ID, &m_panel);
    m_panel.OpenWith(1);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      m_panel.CloseJupBox();
      g_bcUI.SetPanel(MERGE_JUP_PANEL_ID, nullptr);
      g_pMoneyInputImage = nullptr;
      delete g_pTextureFonts[8];
      g_pTextureFonts[8] = nullptr;
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      m_fonts.Release();
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  static bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 12) return false;
    return true;
  }
  // Whether a pixel of that colour lies in the rectangle.
  bool ColourIn(const std::vector<uint32_t>& px, uint32_t rgb, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Near(At(px, x, y), rgb)) return true;
    return false;
  }
  static int CellLeft(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8]; }
  static int CellTop(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8]; }

  BCMergeJupPanel m_panel;
  UiFontSet m_fonts;
};

TEST_F(MergeJupGLTest, TheBagCopyShowsTheStackCountAndTheCountBoxIsOnTop) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> px = Frame();
  for (int cell : {kCellA, kCellB}) {
    SCOPED_TRACE(cell);
    const int x = CellLeft(cell), y = CellTop(cell);
    EXPECT_EQ(At(px, x + 22, y + 22), kJupColour) << "the icon at the cell's corner";
    EXPECT_TRUE(ColourIn(px, 0x00FF00u, x, y, x + 16, y + 12)) << "the count in green";
    EXPECT_FALSE(ColourIn(px, 0x00FF00u, x + 18, y + 14, x + 25, y + 25)) << "only at the corner";
    // The dark patch under the text: the icon's blue at half strength.
    EXPECT_TRUE(ColourIn(px, 0x000080u, x, y, x + 16, y + 12)) << "the half-dark patch";
  }
  // An empty cell shows the grid's picture only.
  EXPECT_EQ(At(px, CellLeft(1) + 12, CellTop(1) + 12), kBack1);

  // The count box over the window.
  OnOpenJupCountBox(0, 0, nullptr);
  ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1);
  const int boxX = m_panel.m_countBox.m_aiBoxRect[0] + 4, boxY = m_panel.m_countBox.m_aiBoxRect[1] + 4;
  const uint32_t under = At(px, boxX, boxY);
  EXPECT_TRUE(under == kBack1 || under == kBack2 || under == kBack3) << std::hex << under;
  const std::vector<uint32_t> boxed = Frame();
  EXPECT_EQ(At(boxed, boxX, boxY), kBox);
}
}  // namespace
