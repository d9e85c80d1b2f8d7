// The item merge window drawn by OpenGL and read back at fixed pixels: its
// three backgrounds, the two input icons centred in their frames by the
// item's cell size (a one-cell item and a one-by-three item), and the main
// slot's icon at its rectangle's top-left at natural size. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "windows/itemproc/merge_item_panel.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kGemColour = 0x00FF00u, kBladeColour = 0xFF00FFu, kMainColour = 0xFFFF00u;
constexpr int kGem = 40701, kBlade = 40702, kMain = 40703;

class MergeItemGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene()) return;
    PlaceWindow(m_panel, kLeft, kTop);
    const struct {
      int id;
      int high;
      uint32_t colour;
    } items[] = {{kGem, 1, kGemColour}, {kBlade, 3, kBladeColour}, {kMain, 1, kMainColour}};
    for (const auto& item : items)
      DefineItem(item.id, 25, 25 * item.high, item.colour, WornSpec{.cellsWide = 1, .cellsHigh = item.high});
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }

  BCMergeItemPanel m_panel;
};

TEST_F(MergeItemGLTest, BackgroundsCentredInputsAndTheMainSlotAtItsCorner) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> plain = Frame();
  EXPECT_EQ(At(plain, kLeft + 3, kTop + 490), kBack1);
  EXPECT_EQ(At(plain, kLeft + 232 + 100, kTop + 150), kBack2);
  EXPECT_EQ(At(plain, kLeft + 232 + 240, kTop + 300 + 180), kBack3);

  m_panel.m_inputSlots[0] = {kGem, 0, 0, 0};
  m_panel.m_inputSlots[1] = {kBlade, 0, 1, 0};
  m_panel.m_mainSlot = {kMain, 0, 4, 0};
  const std::vector<uint32_t> filled = Frame();
  // The input frames: 79 by 79 from (19, 15) and (133, 15) of image 2.
  struct Icon {
    const char* name;
    ItemProcRect rc;
    int w, h;
    uint32_t colour;
  } icons[] = {
      {"a one-cell gem", m_panel.m_rcInputSlots[0], 25, 25, kGemColour},
      {"a one-by-three blade", m_panel.m_rcInputSlots[1], 25, 75, kBladeColour},
  };
  for (const Icon& icon : icons) {
    SCOPED_TRACE(icon.name);
    ASSERT_EQ(icon.rc.right - icon.rc.left + 1, 79);
    const int left = icon.rc.left + (79 - icon.w) / 2,
              top = icon.rc.top + (icon.rc.bottom - icon.rc.top + 1 - icon.h) / 2;
    EXPECT_EQ(At(filled, left, top), icon.colour);
    EXPECT_EQ(At(filled, left + icon.w - 1, top + icon.h - 1), icon.colour);
    EXPECT_EQ(At(filled, left - 1, top + icon.h / 2), kBack3) << "left of the icon";
    EXPECT_EQ(At(filled, left + icon.w, top + icon.h / 2), kBack3) << "right of the icon";
    EXPECT_EQ(At(filled, left + icon.w / 2, top - 1), kBack3) << "above the icon";
  }
  const ItemProcRect& main = m_panel.m_rcMainSlot;
  EXPECT_EQ(main.left, kLeft + 232 + 102);
  EXPECT_EQ(main.top, kTop + 300 + 19);
  EXPECT_EQ(At(filled, main.left, main.top), kMainColour) << "natural size from the top-left";
  EXPECT_EQ(At(filled, main.left + 24, main.top + 24), kMainColour);
  EXPECT_EQ(At(filled, main.left + 25, main.top + 12), kBack3);
}
}  // namespace
