// The swimwear exchange window's slot tooltip drawn by OpenGL and read back
// at fixed pixels: the pointer over a filled slot draws the item's box over
// the window with its text, also with an item in the hand; over an empty
// slot nothing covers the window. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "item_proc_gl_fixture.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/seasonal_exchange_panels.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kSwim = 0x00C0F0u;
constexpr int kSwimId = 30227, kCell = 17;

class SwimExchangeGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    g_tooltipBox.SetFonts(g_pDxFonts[5], g_pDxFonts[13]);
    g_tooltipBox.Clear();
    InsertSelfNamedTexts();
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PlaceWindow(m_panel, kLeft, kTop);
    UseFootprintPictures();
    // The swimwear: a named one-cell item in the bag.
    Wear(m_me, 20, kSwimId, Picture("swim", 20, 20, kSwim), WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_me.m_hEquip[20].Set(nullptr);
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kSwimId))->m_pszName = "Swimwear";
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord creature{};
    bag.SetCellRecord(kSwimId, kCell, uint16_t(kCell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(kSwimId), kCell), 1);
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    m_panel.m_inputSlots[0] = {kSwimId, 0, kCell, 0};
  }
  void TearDown() override {
    if (Started()) {
      g_pRedTex = g_pBlueTex = nullptr;
      g_tooltipBox.SetFonts(nullptr, nullptr);
      g_tooltipBox.Clear();
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      m_fonts.Release();
    }
    ItemProcGLTest::TearDown();
  }
  // The window, then its tooltip pass with the pointer at (x, y).
  std::vector<uint32_t> Frame(int x, int y) {
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
    g_tooltipBox.Clear();
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_panel.Draw();
    m_panel.DrawTooltip();
    DrawTooltipBox();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  // Pixels of the rectangle other than the window's own colours and the
  // slot's icon: what the tooltip drew there.
  int Covered(const std::vector<uint32_t>& px, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t c = At(px, x, y);
        if (c != kBack1 && c != kBack2 && c != kBack3 && c != kSwim) ++n;
      }
    return n;
  }
  // The text's pixels: bright in some channel (the window's colours are
  // dark), the slot's icon left out.
  int Bright(const std::vector<uint32_t>& px, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t c = At(px, x, y);
        const uint32_t top = std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF});
        if (c != kSwim && top > 0xC0) ++n;
      }
    return n;
  }

  UiFontSet m_fonts;
  BCExchangeSwim2BigWaterMelonPanel m_panel;
};

TEST_F(SwimExchangeGLTest, FilledSlotShowsItsBoxAlsoWithAHeldItemAndAnEmptySlotNone) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  const ItemProcRect& filled = m_panel.m_rcInputSlots[0];
  const ItemProcRect& empty = m_panel.m_rcInputSlots[1];
  const int px0 = filled.left + 10, py0 = filled.top + 10;

  std::vector<uint32_t> px = Frame(px0, py0);
  ASSERT_TRUE(g_tooltipBox.m_bVisible) << "the slot's description";
  const int boxLeft = g_tooltipBox.m_iLeft, boxTop = g_tooltipBox.m_iTop;
  const int boxRight = g_tooltipBox.m_iRight, boxBottom = g_tooltipBox.m_iBottom;
  ASSERT_GT(boxRight - boxLeft, 10);
  EXPECT_GT(Covered(px, boxLeft, boxTop, boxRight, boxBottom), (boxRight - boxLeft) * (boxBottom - boxTop) / 2)
      << "the box covers the window";
  EXPECT_GT(Bright(px, boxLeft, boxTop, boxRight, boxBottom), 10) << "its text";

  // With an item in the hand the swim window still describes the slot.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(kSwimId);
  px = Frame(px0, py0);
  EXPECT_TRUE(g_tooltipBox.m_bVisible);
  EXPECT_GT(Bright(px, boxLeft, boxTop, boxRight, boxBottom), 10);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;

  // An empty slot: the place of the box shows what it shows with the
  // pointer away from every slot.
  const int covered = Covered(px, boxLeft, boxTop, boxRight, boxBottom);
  px = Frame(empty.left + 10, empty.top + 10);
  EXPECT_FALSE(g_tooltipBox.m_bVisible);
  const std::vector<uint32_t> away = Frame(kScreenW - 5, kScreenH - 5);
  int differing = 0;
  for (int y = boxTop; y < boxBottom; ++y)
    for (int x = boxLeft; x < boxRight; ++x) differing += At(px, x, y) != At(away, x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_LT(Covered(px, boxLeft, boxTop, boxRight, boxBottom), covered);
}
}  // namespace
