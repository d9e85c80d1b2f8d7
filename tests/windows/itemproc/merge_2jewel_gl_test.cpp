// The merge-two-jewels window drawn by OpenGL and read back at fixed
// pixels: a jewel right-clicked into jewel slot 0 is drawn centred in both
// jewel frames, item 49057 at the material slot's top-left corner, and the
// count box, once open, is drawn over the window. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "uimgr/ui.h"
#include "windows/itemproc/merge_2jewel_panel.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBox = 0x2080C0u;
constexpr uint32_t kJewelColour = 0x00FF00u, kMaterialColour = 0xFFFF00u;
constexpr int kJewel = 48004;
constexpr int kCellJewel = 0, kCellMaterial = 9;

class Merge2JewelGLTest : public ItemProcGLTest {
 protected:
  // Called from the test and not from SetUp, so that the test can skip itself when no scene could
  // be started. Callers must check Started() before they use the panel.
  void Start() {
    if (!StartScene()) return;
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    // One flat colour of its own, so a single pixel is enough to recognise the count box.
    g_pMoneyInputImage = Picture("money_input", 160, 90, kBox);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    PlaceWindow(m_panel, kLeft, kTop);
    DefineItem(kJewel, 25, 25, kJewelColour);
    DefineItem(MERGE_2JEWEL_MATERIAL_ID, 25, 25, kMaterialColour);
    for (const auto& [id, cell] : {std::pair{kJewel, kCellJewel}, std::pair{MERGE_2JEWEL_MATERIAL_ID, kCellMaterial}}) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
    }
    m_panel.Layout(1);
    g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, &m_panel);
    // The second argument 1 opens the window in count mode, the mode whose action button asks for
    // a number through the count box.
    m_panel.OpenAt(0, 1);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    // Without a display the panel was never set up or registered, so there is nothing to undo.
    if (Started()) {
      m_panel.HideCountBox();
      g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, nullptr);
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  static int CellX(int cell) { return ItemProcGLTest::CellX(kLeft, cell); }
  static int CellY(int cell) { return ItemProcGLTest::CellY(kTop, cell); }
  int FrameCentreX(int i) const { return (m_panel.m_rcInputSlots[i].left + m_panel.m_rcInputSlots[i].right) / 2; }
  int FrameCentreY(int i) const { return (m_panel.m_rcInputSlots[i].top + m_panel.m_rcInputSlots[i].bottom) / 2; }

  BCMerge2JewelPanel m_panel;
};

TEST_F(Merge2JewelGLTest, OneJewelInBothFramesTheMaterialAtItsCornerAndTheCountBoxOnTop) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // The pointer is put outside the window, which starts at (20, 10), so that nothing drawn for a
  // hovered item can cover the pixels read below.
  g_wMouseX = 0;
  g_wMouseY = 0;
  // The empty window is read first. Both frame centres show the background there, so a jewel
  // colour found later comes from the jewel.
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
    // A picture 25 pixels wide reaches 12 pixels to each side of the centre. At 16 pixels the
    // background must still show, which a picture stretched to the frame would cover.
    EXPECT_EQ(At(filled, FrameCentreX(i) - 16, FrameCentreY(i)), kBack3) << "centred at its own size";
  }
  const ItemProcRect& main = m_panel.m_rcMainSlot;
  EXPECT_EQ(At(filled, main.left + 2, main.top + 2), kMaterialColour) << "the material at its slot's corner";
  // Drawn from the corner, the 25 pixels cover offsets 0 to 24, so this is the last column of the
  // picture.
  EXPECT_EQ(At(filled, main.left + 24, main.top + 2), kMaterialColour);

  // The count box over the window, where the window was drawn before.
  m_panel.ShowCountBox();
  const int boxX = m_panel.m_countBox.m_aiBoxRect[0] + 4, boxY = m_panel.m_countBox.m_aiBoxRect[1] + 4;
  // The window must already cover this spot. Otherwise the box colour found afterwards would not
  // prove that the box is drawn over it.
  const uint32_t under = At(filled, boxX, boxY);
  EXPECT_TRUE(under == kBack1 || under == kBack2 || under == kBack3) << std::hex << under;
  const std::vector<uint32_t> boxed = Frame();
  EXPECT_EQ(At(boxed, boxX, boxY), kBox);
}
}  // namespace
