// The mouse routers and the minimap: a left release on the big map becomes
// a walk order unless one of the blocking windows is shown, the press and
// the moves reach the "+" button (the right button only over the UI), and the tooltip pass shows its text.
#include <gtest/gtest.h>

#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/ui_routing_fixture.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/ui.h"
#include "world/terrain.h"

namespace {

class UIMinimapRoutingTest : public UIRoutingTest {
 protected:
  void SetUp() override {
    UIRoutingTest::SetUp();
    HideAll();
    g_iNationCode = 1;
    m_mapImage.m_iWidth = m_mapImage.m_iHeight = 512;
    g_bcTerrain.m_sceneHeader.iTilesX = g_bcTerrain.m_sceneHeader.iTilesZ = 64;
    for (int i = MINIMAP_PIC_FIRST; i <= MINIMAP_PIC_LAST; ++i) {
      m_marks[i - MINIMAP_PIC_FIRST].m_iWidth = m_marks[i - MINIMAP_PIC_FIRST].m_iHeight = 8;
      m_saved[i - MINIMAP_PIC_FIRST] = g_pSharedButtonImages[i];
      g_pSharedButtonImages[i] = &m_marks[i - MINIMAP_PIC_FIRST];
    }
    g_bcMinimap.m_pMapImage = &m_mapImage;
    g_bcMinimap.Layout(0);
    g_bcMinimap.m_bShowMinimap = 1;
    g_bcMinimap.m_bShowBigMap = 1;
    g_bcMyUnit.Set(&m_player);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcMinimap.m_pMapImage = nullptr;
    g_bcMinimap.Free();
    for (int i = MINIMAP_PIC_FIRST; i <= MINIMAP_PIC_LAST; ++i)
      g_pSharedButtonImages[i] = m_saved[i - MINIMAP_PIC_FIRST];
    g_bcTerrain.m_sceneHeader.iTilesX = g_bcTerrain.m_sceneHeader.iTilesZ = 0;
    g_iNationCode = 0;
    UIRoutingTest::TearDown();
  }
  // A point on the big map, away from every window.
  static constexpr int kX = 512, kY = 320;

  BCImage m_mapImage;
  BCImage m_marks[MINIMAP_PIC_LAST - MINIMAP_PIC_FIRST + 1];
  BCImage* m_saved[MINIMAP_PIC_LAST - MINIMAP_PIC_FIRST + 1] = {};
  BCVoUnit m_player;
};

TEST_F(UIMinimapRoutingTest, BigMapReleaseWalksUnlessABlockingWindowIsShown) {
  // The walk order reaches the play control's walk table (its target stays
  // there when no path is found).
  ResetPlayControlState();
  EXPECT_EQ(g_bcUI.OnLButtonUp(kX, kY), 1);
  // (512 - 256) x 64 / 512 = tile 32.
  EXPECT_EQ(g_FollowTable.fTargetX, float(32 * 128 + 64));
  for (int slot : {2, 11, 13, 18, 30}) {
    SCOPED_TRACE(slot);
    ResetPlayControlState();
    Put(slot, true, 0, 0, 10, 10);
    g_bcUI.OnLButtonUp(kX, kY);
    EXPECT_EQ(g_FollowTable.fTargetX, 0.0f);
    HideAll();
  }
  // Another window shown elsewhere does not keep the click from the map.
  Put(5, true, 0, 0, 10, 10);
  EXPECT_EQ(g_bcUI.OnLButtonUp(kX, kY), 1);
  EXPECT_EQ(g_FollowTable.fTargetX, float(32 * 128 + 64));
  ResetPlayControlState();
}

TEST_F(UIMinimapRoutingTest, PressAndMovesReachThePlusButton) {
  BCButton* plus = g_bcMinimap.m_apButtons[0];
  ASSERT_NE(plus, nullptr);
  const int bx = plus->m_iLeft, by = plus->m_iTop;
  g_bcUI.OnMouseMove(bx, by);
  EXPECT_EQ(plus->m_bHovered, 1);
  g_bcUI.OnLButtonDown(bx, by);
  EXPECT_EQ(plus->m_bPressed, 1);
  // The inventory keeps the press from the minimap.
  plus->m_bPressed = 0;
  Put(0, true, 0, 0, 10, 10);
  g_bcUI.OnLButtonDown(bx, by);
  EXPECT_EQ(plus->m_bPressed, 0);
}

TEST_F(UIMinimapRoutingTest, TooltipPassShowsTheButtonText) {
  if (g_bcTextList.GetMaxId() < MINIMAP_BUTTON_TIP_TEXT) g_bcTextList.Init(2000);
  g_bcTextList.TryInsert(MINIMAP_BUTTON_TIP_TEXT, "Big map");
  BCButton* plus = g_bcMinimap.m_apButtons[0];
  ASSERT_NE(plus, nullptr);
  g_wMouseX = uint16_t(plus->m_iLeft);
  g_wMouseY = uint16_t(plus->m_iTop);
  g_bcUI.m_bNoModalPopup = 1;
  g_tooltipBox.Clear();
  g_bcUI.CollectTooltips();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 1);
  bool found = false;
  for (const auto& line : g_tooltipBox.m_aszText) found = found || std::string(line[0]) == "Big map";
  EXPECT_TRUE(found);
  g_tooltipBox.Clear();
  g_wMouseX = 5;
  g_bcUI.CollectTooltips();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}

}  // namespace
