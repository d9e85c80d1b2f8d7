// The joker-lucky-marble window drawn by OpenGL and read back at fixed
// pixels: a worn two-handed item (slot 0) picked from the empty slot-1 box
// of the character page is held with cell 0 and, dropped on input frame 0,
// drawn centred there over the window's body. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "item_proc_gl_fixture.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "platform/gfx/gfx_device.h"
#include "support/image_file_writer.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/joker_marble_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr uint32_t kItemColour = 0xFF40C0u;
constexpr int kItem = 40200;
constexpr int kBodyY = 320;

class JokerMarbleGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene()) return;
    m_panel.m_iLeft = kWindowX;
    m_panel.m_iTop = kWindowY;
    m_panel.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    m_panel.m_imageOffset[2] = PanelImageOffset{kPictureX, kBodyY};
    m_panel.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    m_panel.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    m_panel.m_apImages[2] = Picture("back3", 264, 197, kBack3);
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    // A two-handed class-3 item of one by three cells, worn in slot 0.
    BCEquipment* worn = Wear(m_me, 0, kItem, Picture("item", 25, 75, kItemColour),
                             WornSpec{.twoHanded = 1, .cellsWide = 1, .cellsHigh = 3});
    auto* def = static_cast<BCEquipmentDef*>(worn->m_pDef);
    def->m_iItemClass = 3;
    def->m_byProcessFlag = 1;
    m_panel.Layout(1);
    g_bcUI.SetPanel(JOKER_MARBLE_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(JOKER_MARBLE_PANEL_ID, nullptr);
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }

  BCJokerLuckyMarbleItemPanel m_panel;
};

TEST_F(JokerMarbleGLTest, TwoHandedItemFromTheSlotOneBoxDrawnInInputFrameZero) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const ItemProcRect frame = m_panel.m_rcInputSlots[0];
  const int cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
  EXPECT_EQ(At(Frame(), cx, cy), kBack3);

  // The 12000 page's slot-1 box lies at P+(190,97)-(239,196).
  ASSERT_EQ(m_panel.OnCharPageInput1(kPageX + 200, kPageY + 150, &m_me, 0), 1);
  ASSERT_EQ(m_panel.m_heldSlot.iItemId, kItem);
  EXPECT_EQ(m_panel.m_heldSlot.iCell, 0) << "the two-handed item's own slot";
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 1);
  m_panel.OnLButtonUp(cx, cy);
  ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);

  const std::vector<uint32_t> shown = Frame();
  EXPECT_EQ(At(shown, cx, cy), kItemColour);
  EXPECT_EQ(At(shown, cx, cy - 30), kItemColour) << "the icon at its own height";
  EXPECT_EQ(At(shown, cx - 16, cy), kBack3) << "and its own width, centred";
  EXPECT_EQ(At(shown, cx + 16, cy), kBack3);
}
}  // namespace
