// The card trade and card merge windows drawn by OpenGL and read back at
// fixed pixels: the card picture the trade window loads when it opens,
// the item placed in its slot 0, and the merge window's count box drawn
// over the window. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/input_box_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/itemproc/merge_card_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kCardPicture = 0x8040C0u, kSword = 0x00FF00u;
constexpr uint32_t kBoxColour = 0xC0A020u;
constexpr int kSwordId = 40001;

class CardWindowsGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start(int playerKind = 12000) {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    InitUILayout();
    StartWorld(playerKind);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    // The card picture of the trade window, a 112 x 150 picture.
    WriteFile("img/inter/card/rare_change.tga",
              WriteTga(112, 150, std::vector<uint32_t>(size_t(112) * 150, 0xFF000000u | kCardPicture)));
    g_pRedTex = Picture("red", 4, 4, 0xFF0000u);
    g_pBlueTex = Picture("blue", 4, 4, 0x0000FFu);
    // The sword: 1 x 2 cells, a 25 x 50 icon.
    Wear(m_me, 20, kSwordId, Picture("sword", 25, 50, kSword), WornSpec{.cellsWide = 1, .cellsHigh = 2});
    m_me.m_hEquip[20].Set(nullptr);
  }
  void Place(ItemProcPanel& window, BCImage* third) {
    window.m_iLeft = kLeft;
    window.m_iTop = kTop;
    window.m_imageOffset[1] = PanelImageOffset{232, 0};
    window.m_imageOffset[2] = PanelImageOffset{232, 300};
    // The first picture covers the whole screen, so whatever is drawn over
    // the window shows against it.
    window.m_apImages[0] = Picture("back1", kScreenW, kScreenH, kBack1);
    window.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    window.m_abImageNotOwned[0] = window.m_abImageNotOwned[1] = 1;
    if (third) {
      window.m_apImages[2] = third;
      window.m_abImageNotOwned[2] = 1;
    }
  }
  void TearDown() override {
    if (Started()) {
      g_pRedTex = g_pBlueTex = nullptr;
      g_pMoneyInputImage = nullptr;
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
    }
    GlEngineDeviceTest::TearDown();
  }
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteFile("img/" + name + ".tga", WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  std::vector<uint32_t> Frame(BCPanel& window) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    window.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }

  std::vector<BCImage*> m_pictures;
};

TEST_F(CardWindowsGLTest, CardPictureAndTheItemInSlotZero) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  BCCardTradePanel window;
  Place(window, nullptr);
  window.Layout(0);
  window.OpenAt(0, 0);
  ASSERT_EQ(window.m_bVisible, 1);
  g_wMouseX = 0;
  g_wMouseY = 0;
  const int x3 = kLeft + 232, y3 = kTop + 300;
  const std::vector<uint32_t> open = Frame(window);
  EXPECT_EQ(At(open, x3 + 2, y3 + 2), kCardPicture) << "the card picture at the third origin";
  EXPECT_EQ(At(open, x3 + 111, y3 + 149), kCardPicture);
  EXPECT_EQ(At(open, x3 + 112, y3 + 149), kBack1) << "right of the picture";

  // The sword in slot 0: centred as an item of 1 x 2 cells.
  window.m_inputSlots[0] = {kSwordId, 0, 0, 0};
  const ItemProcRect& rc = window.m_rcInputSlots[0];
  const int left = rc.left + (rc.right - rc.left + 1 - 25) / 2;
  const int top = rc.top + (rc.bottom - rc.top + 1 - 50) / 2;
  const std::vector<uint32_t> placed = Frame(window);
  EXPECT_EQ(At(placed, left, top), kSword);
  EXPECT_EQ(At(placed, left + 24, top + 49), kSword);
  EXPECT_EQ(At(placed, left - 1, top + 20), kCardPicture) << "left of the sword";
  EXPECT_EQ(At(placed, left + 25, top + 20), kCardPicture) << "right of the sword";

  // Closed and opened again: the picture is loaded anew and still drawn.
  window.Close();
  window.OpenAt(0, 0);
  EXPECT_EQ(At(Frame(window), x3 + 40, y3 + 120), kCardPicture);
  window.Close();
}

// A meca driver's opening keeps the meca page's seven boxes, placed from
// the companion page's top-left corner.
TEST_F(CardWindowsGLTest, MecaBoxesAreKeptFromTheOpening) {
  Start(10000);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  BringCompanion(10003);
  BCCardTradePanel window;
  Place(window, nullptr);
  window.Layout(0);
  // Without the companion page's frame the window stays hidden and lets go
  // of the card picture it had loaded.
  window.OpenAt(0, 0);
  EXPECT_EQ(window.m_bVisible, 0);
  EXPECT_EQ(window.m_apImages[2], nullptr);
  WriteFile("img/inter/inv/n_meca_iven1.tga", WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF202020u)));
  window.OpenAt(0, 0);
  ASSERT_EQ(window.m_bVisible, 1);
  ASSERT_NE(window.m_companionFrame.m_pCompanionFrame, nullptr);
  const int left = window.m_companionFrame.m_rcCompanionFrame.left;
  const int top = window.m_companionFrame.m_rcCompanionFrame.top;
  const ItemProcRect boxes[CARD_TRADE_MECA_BOXES] = {{163, 39, 214, 66}, {141, 71, 218, 122}, {141, 129, 218, 180},
                                                     {83, 41, 135, 92},  {163, 39, 214, 66},  {83, 98, 135, 149},
                                                     {83, 155, 135, 206}};
  for (int i = 0; i < CARD_TRADE_MECA_BOXES; ++i) {
    EXPECT_EQ(window.m_rcMecaPageSlots[i].left, left + boxes[i].left) << i;
    EXPECT_EQ(window.m_rcMecaPageSlots[i].top, top + boxes[i].top) << i;
    EXPECT_EQ(window.m_rcMecaPageSlots[i].right, left + boxes[i].right) << i;
    EXPECT_EQ(window.m_rcMecaPageSlots[i].bottom, top + boxes[i].bottom) << i;
  }
  window.Close();
}

TEST_F(CardWindowsGLTest, CountBoxIsDrawnOverTheMergeWindow) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_pMoneyInputImage = Picture("money_input", 185, 75, kBoxColour);
  BCMergeCardPanel window;
  // Init first: it lets go of every picture the window held.
  ASSERT_EQ(window.Init(nullptr, 0), 1);
  Place(window, Picture("back3", 180, 80, 0x603030u));
  window.Layout(1);
  window.OpenWith(1);
  ASSERT_EQ(window.m_bVisible, 1);
  g_wMouseX = 0;
  g_wMouseY = 0;
  // The box is centred on the screen: 185 x 75 from (307, 262).
  const int boxLeft = window.m_countBox.m_aiBoxRect[0], boxTop = window.m_countBox.m_aiBoxRect[1];
  ASSERT_EQ(boxLeft, (kScreenW - 185) / 2);
  ASSERT_EQ(boxTop, (kScreenH - 75) / 2);
  // Both card slots show the card at their top-left corners.
  window.m_inputSlots[0] = window.m_inputSlots[1] = {kSwordId, 0, 0, 0};
  const std::vector<uint32_t> closed = Frame(window);
  for (int i = 0; i < 2; ++i) {
    const ItemProcRect& rc = window.m_rcInputSlots[i];
    EXPECT_EQ(At(closed, rc.left, rc.top), kSword) << i;
    EXPECT_EQ(At(closed, rc.left + 24, rc.top + 49), kSword) << i;
    EXPECT_NE(At(closed, rc.left - 1, rc.top + 5), kSword) << i;
  }
  // There the window shows its second picture (264 x 300 from (252, 10)).
  EXPECT_EQ(At(closed, boxLeft + 3, boxTop + 3), kBack2);
  window.OpenCountBox(0);
  const std::vector<uint32_t> shown = Frame(window);
  EXPECT_EQ(At(shown, boxLeft + 3, boxTop + 3), kBoxColour) << "the box over the window";
  EXPECT_EQ(At(shown, boxLeft + 184, boxTop + 3), kBoxColour);
  EXPECT_EQ(At(shown, boxLeft - 1, boxTop + 3), kBack2) << "left of the box";
  window.CloseCountBox();
  EXPECT_EQ(At(Frame(window), boxLeft + 3, boxTop + 3), kBack2);
}
}  // namespace
