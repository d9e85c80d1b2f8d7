// The private shop window drawn by OpenGL and read back at fixed pixels:
// the bag's item in its first cell, a registered row's icon in the first
// row box, the picked item at the pointer and the item-list thumb on its
// track. Runs under a display (scripts/with-display.sh); skipped without
// one.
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
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/trade_window_gl_world.h"
#include "support/ui_font_set.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/private_shop_panel.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
// These are 0xRRGGBB values without alpha, in the form PixelAt returns. Three different pure
// colours let one pixel tell which picture was drawn there, while an undrawn pixel reads 0.
constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kThumb = 0x0000FFu;
constexpr int kRedItem = 41100, kGreenItem = 41101;

class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  const char* GetName() override { return "Blade"; }
  // Both arguments are ignored, so the same picture comes back whatever size or state is asked
  // for. The definition does not delete it.
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class PrivateShopGLTest : public TradeWindowGlWorld {
 protected:
  void Start() {
    // A failed start returns without a test failure, because a machine with no display is no
    // error. The test body must therefore ask Started() itself, as GTEST_SKIP leaves only the
    // function it stands in.
    if (!StartWorld(kScreenW, kScreenH)) return;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(new IconDef(kRedItem, Picture("red", 25, 25, kRed)), kRedItem), 1);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(new IconDef(kGreenItem, Picture("green", 25, 25, kGreen)), kGreenItem), 1);
    m_def.x = 0;
    m_def.iWidth = 1024;
    m_def.iHeight = 600;
    // The shop part is shifted 480 pixels to the right, so each expectation on it below reads 480
    // plus a position inside that part.
    m_def.imageOffset[2] = PanelImageOffset{480, 0};
  }
  void PutInBag(int cell, int id) {
    BagRecordFixtureEntry e;
    // The record's cell number counts from one and its anchor from zero: cell 0 is written as 1
    // and 0.
    e.cellPlusOne = uint8_t(cell + 1);
    e.flags = BAG_REC_COUNT;
    e.defId = uint16_t(id);
    e.anchor = uint16_t(cell);
    e.count = 1;
    const std::string bytes = WriteBagRecordList({e});
    ASSERT_GT(
        m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  std::vector<uint32_t> Frame(BCPanel& window) {
    return DrawAndReadBack([&] { window.Draw(); });
  }
  // Pixels of one colour in a rectangle.
  int Count(const std::vector<uint32_t>& px, int left, int top, int w, int h, uint32_t rgb) const {
    // The right and bottom edges are excluded, so a 40 by 40 rectangle checks 1600 pixels.
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += PixelAt(px, x, y) == rgb ? 1 : 0;
    return n;
  }

  PanelDef m_def;
};

TEST_F(PrivateShopGLTest, BagItemRowIconPickedItemAndThumbAtTheirPixels) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kRedItem));
  BCMakePrivateShopPanel window;
  ASSERT_EQ(window.Init(&m_def, 0), 1);
  window.OpenWith(0);
  ASSERT_EQ(window.m_bVisible, 1);
  // The window's own thumb is deleted before its pointer is overwritten, otherwise nothing would
  // free it.
  delete window.m_pThumb;
  window.m_pThumb = Picture("thumb", 16, 17, kThumb, false);  // the window owns it
  window.m_rows[0].iItemId = kGreenItem;
  window.m_rows[0].iCount = 1;
  window.m_rows[0].llUnitPrice = 5;
  g_wMouseX = 900;
  g_wMouseY = 650;

  std::vector<uint32_t> px = Frame(window);
  // The icon has 25 * 25 = 625 pixels. Asking for more than 400 proves it is there without fixing
  // its exact place in the cell.
  EXPECT_GT(Count(px, 0, 0, 40, 40, kRed), 400) << "the bag's first cell";
  EXPECT_EQ(Count(px, 880, 630, 60, 60, kRed), 0) << "nothing picked yet";
  // The first row's 78-pixel icon box at (17, 86) holds the 25-pixel icon
  // in its middle.
  EXPECT_EQ(PixelAt(px, 480 + 17 + 39, 86 + 39), kGreen);
  // The second box starts 88 pixels below the first (86 + 88 = 174), and 39 is the middle of a
  // 78-pixel box.
  EXPECT_EQ(PixelAt(px, 480 + 17 + 39, 174 + 39), 0u) << "the second row is empty";
  EXPECT_EQ(PixelAt(px, 480 + 489 + 8, 99 + 8), kThumb) << "the item list's thumb at the top of its track";

  ASSERT_EQ(window.PickFromBag(PSHOP_SOURCE_MAIN_BAG, 0, 0), 1);
  window.ShopListDown();
  window.ShopListDown();
  px = Frame(window);
  EXPECT_EQ(PixelAt(px, 900 + 12, 650 + 12), kRed) << "the picked item's icon at the pointer";
  EXPECT_EQ(PixelAt(px, 899, 649), 0u) << "its top left corner is the pointer";
  // Integer division gives 602 / 6 = 100, so the 17-pixel thumb covers y 199 to 215 and the probe
  // at 207 hits it.
  EXPECT_EQ(PixelAt(px, 480 + 489 + 8, 99 + 100 + 8), kThumb) << "two rows down: 2 * 301 / 6";
  EXPECT_EQ(PixelAt(px, 480 + 489 + 8, 99 + 8), 0u);
  window.Close();
}

}  // namespace
