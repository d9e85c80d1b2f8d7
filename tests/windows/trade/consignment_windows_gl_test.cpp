// The consignment windows drawn by OpenGL and read back at fixed pixels:
// the market's first five rows with their icons in the row boxes, in price
// order and reordered by the descending price order, and the sellers' line
// drawn; the own listings' rows after a handed-over list. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/unit_pd.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/trade_window_gl_world.h"
#include "support/ui_font_set.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/own_listings_panel.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr uint32_t kList = 0x202040u;
constexpr uint32_t kColours[5] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x00FFFFu};

class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  const char* GetName() override { return "Blade"; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

MarketItemRecord Listing(int64_t id, int32_t item, int64_t price) {
  MarketItemRecord r;
  r.Clear();
  r.listingId = id;
  r.itemId = item;
  r.unitPrice = price;
  r.listedCount = 5;
  return r;
}

class ConsignmentWindowsGLTest : public TradeWindowGlWorld {
 protected:
  void Start() {
    if (!StartWorld(kScreenW, kScreenH)) return;
    for (int i = 0; i < 5; ++i) {
      auto* def = new IconDef(41000 + i, Picture("icon" + std::to_string(i), 25, 25, kColours[i]));
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(41000 + i)), 1);
    }
    m_def.x = 0;
    m_def.iWidth = 1024;
    m_def.iHeight = 600;
    m_def.imageOffset[2] = PanelImageOffset{480, 0};
  }
  void SetListPicture(BCPanel& window) {
    window.m_apImages[2] = Picture("list", 520, 600, kList);
    window.m_abImageNotOwned[2] = 1;
  }
  template <class Window>
  std::vector<uint32_t> Frame(Window& window) {
    return DrawAndReadBack([&] { window.Draw(); });
  }
  // Pixels in the rectangle that are neither the list's colour nor black.
  int Ink(const std::vector<uint32_t>& px, int left, int top, int w, int h) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) {
        const uint32_t c = PixelAt(px, x, y);
        if (c != kList && c != 0) ++n;
      }
    return n;
  }

  PanelDef m_def;
};

TEST_F(ConsignmentWindowsGLTest, TheMarketShowsFiveRowsInPriceOrderAndTheDescendingOrderTurnsThem) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  BCTradeConsignmentPanel window;
  ASSERT_EQ(window.Init(&m_def, 0), 1);
  window.Open();
  ASSERT_EQ(window.m_bVisible, 1);
  SetListPicture(window);
  // Seven rows arriving in no order; prices 10 to 70.
  const int prices[7] = {40, 10, 70, 30, 20, 60, 50};
  for (int i = 0; i < 7; ++i) {
    const MarketItemRecord r = Listing(100 + i, 41000 + (prices[i] / 10 - 1) % 5, prices[i]);
    ASSERT_EQ(window.AppendListRow(0, &r, "Brann"), 1);
  }
  const int x3 = 480;
  auto iconAt = [&](const std::vector<uint32_t>& px, int row) {
    return PixelAt(px, x3 + 22 + 38, window.m_aRows[row].icon[1] + 38);
  };
  std::vector<uint32_t> px = Frame(window);
  // Price order: 10, 20, 30, 40, 50 -> icons 0, 1, 2, 3, 4.
  for (int row = 0; row < 5; ++row) EXPECT_EQ(iconAt(px, row), kColours[row]) << "row " << row;
  EXPECT_EQ(window.m_aRows[0].icon[1], 95);
  EXPECT_EQ(window.m_aRows[4].icon[1], 485);
  EXPECT_GT(Ink(px, x3 + 109, 164, 200, 14), 5) << "the first row's seller line";
  // The descending order: 70, 60, 50, 40, 30 -> icons 1, 0, 4, 3, 2.
  window.m_sortList.SelectByValue(1);
  px = Frame(window);
  const int descending[5] = {1, 0, 4, 3, 2};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(iconAt(px, row), kColours[descending[row]]) << "row " << row;
  window.Close();
}

// The hand slot's one-cell item over the market's main bag: a blue mark on
// the free cell under the pointer, at the grid's first and last cell, and
// on no other cell.
TEST_F(ConsignmentWindowsGLTest, TheHandItemsPlacementMarksOverTheBag) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_pBlueTex = Picture("blue", 4, 4, 0x0000FFu);
  g_pRedTex = Picture("red", 4, 4, 0xFF0000u);
  BCTradeConsignmentPanel window;
  ASSERT_EQ(window.Init(&m_def, 0), 1);
  window.Open();
  ASSERT_EQ(window.m_bVisible, 1);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 41000;  // one cell
  struct Case {
    int column, row;
    uint32_t mark;  // the mark's hue
  };
  for (const Case& c : {Case{0, 0, 0x0000FFu}, Case{7, 17, 0x0000FFu}}) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    g_wMouseX = uint16_t(5 + 26 * c.column + 10);
    g_wMouseY = uint16_t(4 + 26 * c.row + 10);
    const std::vector<uint32_t> px = Frame(window);
    const uint32_t at = PixelAt(px, 5 + 26 * c.column + 3, 4 + 26 * c.row + 3);
    // The mark's hue (its strength is the device's constant alpha).
    EXPECT_GT(int(at & 0xFF), 0) << std::hex << at;
    EXPECT_EQ(at & 0xFFFF00u, c.mark & 0xFFFF00u) << std::hex << at;
    EXPECT_EQ(PixelAt(px, 5 + 26 * ((c.column + 1) % 8) + 3, 4 + 26 * c.row + 3), 0u) << "one cell only";
  }
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  g_pBlueTex = g_pRedTex = nullptr;
  window.Close();
}

TEST_F(ConsignmentWindowsGLTest, TheOwnListingsShowTheHandedOverListAtTheirRows) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  BCMyConsignmentPanel window;
  ASSERT_EQ(window.Init(&m_def, 0), 1);
  window.Open();
  ASSERT_EQ(window.m_bVisible, 1);
  SetListPicture(window);
  const int x3 = 480;
  std::vector<uint32_t> px = Frame(window);
  EXPECT_EQ(PixelAt(px, x3 + 22 + 38, 53 + 38), kList) << "nothing before the list arrives";
  MarketItemRecord rows[2] = {Listing(7, 41002, 500), Listing(8, 41004, 900)};
  window.PostOwnListings(rows, 2);
  window.Poll();
  px = Frame(window);
  EXPECT_EQ(PixelAt(px, x3 + 22 + 38, 53 + 38), kColours[2]) << "row 0's icon";
  EXPECT_EQ(PixelAt(px, x3 + 22 + 38, 149 + 38), kColours[4]) << "row 1's icon";
  EXPECT_EQ(PixelAt(px, x3 + 22 + 38, 247 + 38), kList) << "row 2 is empty";
  EXPECT_GT(Ink(px, x3 + 109, 107, 200, 14), 5) << "row 0's price line";
  window.Close();
}

}  // namespace
