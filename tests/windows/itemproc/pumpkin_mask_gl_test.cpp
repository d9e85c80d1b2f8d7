// The pumpkin-mask exchange window drawn by OpenGL and read back at fixed
// pixels: the mask held at the pointer is drawn before the slots' icons, so
// a slot's icon covers it where the two meet. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kHeldColour = 0xFF8000u, kSlotColour = 0x00FF00u;
constexpr int kMaskHeld = 49331, kMaskSlot = 49334;

class PumpkinMaskGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene(12000, 1024, 600)) return;
    PlaceWindow(m_panel, kLeft, kTop, 320);
    UseFootprintPictures();
    // Two masks of one cell: the held one with a 60 x 60 icon, the slot's
    // with a 20 x 20 one.
    DefineItem(kMaskHeld, 60, 60, kHeldColour, WornSpec{.cellsWide = 1, .cellsHigh = 1});
    DefineItem(kMaskSlot, 20, 20, kSlotColour, WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }

  BCExchangePumpkinMask2ScrollPanel m_panel;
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
