// The repair window drawn by OpenGL and read back at fixed pixels: a worn
// sword with used 96 of 100 on the character page carries the
// almost-worn-out marker at its row's top-left corner over its centred
// icon; at 94 of 100 the corner shows the page. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/main_window_state.h"
#include "item_proc_gl_fixture.h"
#include "ui/item_marks.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/trade/equip_page_tables.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
// Pure green and pure red, so a pixel read back tells the icon, the marker and the page background
// apart.
constexpr uint32_t kSwordColour = 0x00FF00u, kMarkerColour = 0xFF0000u;
constexpr int kSwordId = 40010, kSwordSlot = 7;

class RepairItemGLTest : public ItemProcGLTest {
 protected:
  // Called by the test rather than run as SetUp, so that the test itself can skip when there is no
  // device. In that case it returns before touching the global marker.
  void Start() {
    if (!StartScene()) return;
    PlaceWindow(m_panel, kLeft, kTop);
    m_savedMarker = g_pItemMarkImage[ITEM_MARK_WORN_OUT];
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = Picture("worn", 8, 8, kMarkerColour);
    m_sword = Wear(m_me, kSwordSlot, kSwordId, Picture("sword", 25, 25, kSwordColour));
    // With a maximum of 100 the used amount is also the percentage.
    m_sword->m_pDef->m_iMaxDurability = 100;
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    // The marker was saved only if the scene started; restoring without that check would overwrite
    // the global with null.
    if (Started()) g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_savedMarker;
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  EquipSlotRect SwordRow() const {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    const int n = BuildEquipPageTable(EQUIP_TABLE_12000, EquipPageOriginX(&m_panel), EquipPageOriginY(&m_panel),
                                      EQUIP_PAGE_FOR_DRAW, rows);
    for (int i = 0; i < n; ++i)
      if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP && rows[i].iSlot == kSwordSlot) return rows[i];
    ADD_FAILURE() << "no sword row";
    return rows[0];
  }

  BCRepairItemPanel m_panel;
  BCEquipment* m_sword = nullptr;
  BCImage* m_savedMarker = nullptr;
};

TEST_F(RepairItemGLTest, WornOutMarkerOnTheWornSword) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // Puts the mouse at the screen's corner, outside the window placed at (20, 10).
  g_wMouseX = 0;
  g_wMouseY = 0;
  const EquipSlotRect row = SwordRow();
  // The row's right and bottom edges are inclusive, hence the + 1. At the smallest width allowed
  // below, 31, the 25-pixel icon starts 3 pixels in.
  const int w = row.iRight - row.iLeft + 1, h = row.iBottom - row.iTop + 1;
  ASSERT_GT(w, 30) << "the corner lies outside the centred icon";
  const int iconX = row.iLeft + (w - 25) / 2, iconY = row.iTop + (h - 25) / 2;

  m_sword->m_iWear = 96;
  const std::vector<uint32_t> worn = Frame();
  EXPECT_EQ(At(worn, row.iLeft, row.iTop), kMarkerColour);
  // Offset 7 is the last pixel of the 8-pixel marker; offset 12 below is the middle of the
  // 25-pixel icon.
  EXPECT_EQ(At(worn, row.iLeft + 7, row.iTop + 7), kMarkerColour);
  EXPECT_EQ(At(worn, iconX + 12, iconY + 12), kSwordColour);
  EXPECT_EQ(At(worn, row.iLeft + 9, row.iTop + 1), kBack2) << "the marker is 8 pixels wide";

  // Only the wear changes between the frames. The icon is checked again, so the bare corner cannot
  // come from a page that was not drawn.
  m_sword->m_iWear = 94;
  const std::vector<uint32_t> fine = Frame();
  EXPECT_EQ(At(fine, row.iLeft, row.iTop), kBack2);
  EXPECT_EQ(At(fine, iconX + 12, iconY + 12), kSwordColour);
}
}  // namespace
