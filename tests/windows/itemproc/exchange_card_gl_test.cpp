// The card exchange window drawn by OpenGL and read back at fixed pixels:
// one card stack in three of the four slots, each icon at natural size two
// pixels in from its slot's left edge. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "windows/itemproc/exchange_card_panel.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kCard = 0x00FF00u;
constexpr int kCardId = 48016;

class ExchangeCardGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene()) return;
    PlaceWindow(m_panel, kLeft, kTop);
    UseFootprintPictures();
    // The card: one cell, a 20 x 20 icon.
    DefineItem(kCardId, 20, 20, kCard, WornSpec{.cellsWide = 1, .cellsHigh = 1});
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }

  BCExchangeCardPanel m_panel;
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
