// The card split window drawn by OpenGL and read back at fixed pixels: its
// three backgrounds, a held 2 x 3 card's footprint (blue over free cells,
// red where it leaves the grid) and the placed card centred in its slot.
// Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "windows/itemproc/split_card_panel.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kCard = 0x00FF00u;
constexpr int kCardId = 48016;

class SplitCardGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene()) return;
    PlaceWindow(m_panel, kLeft, kTop);
    UseFootprintPictures();
    // The card: 2 x 3 cells, a 50 x 75 icon.
    DefineItem(kCardId, 50, 75, kCard, WornSpec{.cellsWide = 2, .cellsHigh = 3});
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  // The centre of a main-bag cell on the screen.
  static int CellX(int column) { return ItemProcGLTest::CellX(kLeft, column); }
  static int CellY(int row) { return ItemProcGLTest::CellY(kTop, row * INV_BAG_COLUMNS); }

  BCSplitCardPanel m_panel;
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
