// The trade window drawn by OpenGL and read back at fixed pixels: the own
// main bag's item, both offer halves with an item in each grid, the held
// item's placement preview and the partner's name. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/trade_window_gl_world.h"
#include "support/ui_font_set.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/p2p_trade_panel.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr uint32_t kMine = 0x203858u, kTheirs = 0x582838u, kBag = 0x304030u;
constexpr uint32_t kSwordColour = 0xFF0000u, kArrowColour = 0x00FF00u, kBlue = 0x0000FFu, kRed = 0xFF00FFu;

class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int IsStackable() override { return m_iStackable; }
  int m_w, m_h;
  BCImage* m_pIcon;
  int m_iStackable = 0;
};

class P2PTradeGLTest : public TradeWindowGlWorld {
 protected:
  void Start() { StartWorld(kScreenW, kScreenH); }
  void TearDown() override {
    if (Started())
      for (BCImage** tint : {&g_pRedTex, &g_pBlueTex}) *tint = nullptr;
    TradeWindowGlWorld::TearDown();
  }
  std::vector<uint32_t> Frame(BCP2PTradePanel& window) {
    return DrawAndReadBack([&] { window.Draw(); });
  }
};

TEST_F(P2PTradeGLTest, TheBagsTheHalvesTheirItemsAndThePartnersName) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  auto* sword = new IconDef(40100, 1, 2, Picture("sword", 25, 51, kSwordColour));
  auto* arrow = new IconDef(40200, 1, 1, Picture("arrow", 25, 25, kArrowColour));
  auto* wide = new IconDef(40300, 2, 3, Picture("wide", 51, 77, kSwordColour));
  ASSERT_EQ(g_bcVoDefMgr.AddDef(sword, 40100), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(arrow, 40200), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(wide, 40300), 1);
  g_pBlueTex = Picture("blue", 4, 4, kBlue);
  g_pRedTex = Picture("red", 4, 4, kRed);
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.InitBags();
    g_p2pMyOffer.m_mainBag.PutDefAt(sword, 8 + 2);  // column 2, rows 1 and 2
    g_p2pMyOffer.m_aGrid[0].defId = 40100;
    g_p2pMyOffer.m_pending.defId = 40300;
    g_p2pPartnerOffer.m_aGrid[31].defId = 40200;
  }
  std::strcpy(g_szP2PName2, "Partner");

  BCP2PTradePanel window;
  PanelDef def;
  def.x = kScreenW - 496;
  def.iWidth = 496;
  def.iHeight = 497;
  def.imageOffset[1] = PanelImageOffset{232, 0};
  WriteFile("img/inter/p2ptrade/p2p_my_player.tga",
            WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF000000u | kMine)));
  WriteFile("img/inter/p2ptrade/p2p_other_player.tga",
            WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF000000u | kTheirs)));
  ASSERT_EQ(window.Init(&def, 0), 1);
  window.m_apImages[0] = Picture("bag", 232, 497, kBag);
  window.m_abImageNotOwned[0] = 1;
  window.Open();
  ASSERT_EQ(window.m_bVisible, 1);
  // The pointer on the own grid's column 6, row 0: the 2 by 3 item fits
  // there, cell (6, 0) and five more previewed blue.
  const int l = kScreenW - 736, t = 232;
  g_wMouseX = uint16_t(l + 17 + 26 * 6 + 5);
  g_wMouseY = uint16_t(t + 51 + 5);
  const std::vector<uint32_t> px = Frame(window);

  const int x1 = kScreenW - 496;
  EXPECT_EQ(PixelAt(px, x1 + 13 + 26 * 2 + 12, 13 + 26 * 1 + 12), kSwordColour) << "the bag's sword, top cell";
  EXPECT_EQ(PixelAt(px, x1 + 13 + 26 * 2 + 12, 13 + 26 * 2 + 12), kSwordColour) << "the bag's sword, bottom cell";
  EXPECT_EQ(PixelAt(px, x1 + 13 + 26 * 4 + 12, 13 + 26 * 1 + 12), kBag) << "an empty cell";
  EXPECT_EQ(PixelAt(px, l + 5, 5), kTheirs) << "the partner's half";
  EXPECT_EQ(PixelAt(px, l + 5, t + 5), kMine) << "the own half";
  EXPECT_EQ(PixelAt(px, l + 17 + 12, t + 51 + 12), kSwordColour) << "the own grid's sword at slot 0";
  EXPECT_EQ(PixelAt(px, l + 17 + 26 * 7 + 12, 51 + 26 * 3 + 12), kArrowColour) << "the partner's arrow at slot 31";
  // The preview's blue over the own half's colour (constant alpha 0.4),
  // at a cell the held icon at the pointer does not cover.
  const uint32_t preview = PixelAt(px, l + 17 + 26 * 6 + 1, t + 51 + 26 * 2 + 20);
  EXPECT_NE(preview, kMine);
  EXPECT_GT(preview & 0xFFu, kMine & 0xFFu) << "bluer than the half";
  EXPECT_EQ(PixelAt(px, l + 5, t + 230), kMine) << "below the grid, nothing";
  // The partner's name in its strip: some pixels of the name colour's hue.
  int ink = 0;
  for (int y = 15; y < 15 + 16; ++y)
    for (int x = l + 64; x < l + 64 + 118; ++x) {
      const uint32_t c = PixelAt(px, x, y);
      if (((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0x80 && (c & 0xFF) < 0x60) ++ink;
    }
  EXPECT_GT(ink, 5) << "the partner's name is drawn in its colour";
  window.Close();
}

// Two stacks of one potion in the own main bag, 15 in column 0 and 3 in
// column 1: column 1 shows 3, pixel for pixel as when it is the potion's
// only stack, and column 0 shows something else (15).
TEST_F(P2PTradeGLTest, EachStackOfTheOwnBagShowsItsOwnCount) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // The stack counts are drawn in texture font 8 of the client's tables.
  m_fonts.Release();
  InitUIFonts();
  auto* potion = new IconDef(40950, 1, 1, Picture("potion", 25, 25, 0x802020u));
  potion->m_iStackable = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(potion, 40950), 1);
  PanelDef def;
  def.x = kScreenW - 496;
  def.iWidth = 496;
  def.iHeight = 497;
  def.imageOffset[1] = PanelImageOffset{232, 0};
  WriteFile("img/inter/p2ptrade/p2p_my_player.tga",
            WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF000000u | kMine)));
  WriteFile("img/inter/p2ptrade/p2p_other_player.tga",
            WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF000000u | kTheirs)));
  const uint8_t options[ITEM_OPTION_COUNT] = {};
  auto frame = [&](bool both) {
    {
      std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
      g_p2pMyOffer.InitBags();
      for (BSP2PTradeOffer* offer : {&g_p2pMyOffer, &g_p2pPartnerOffer})
        for (auto& slot : offer->m_aGrid) slot.defId = 0;
      g_p2pMyOffer.m_pending.defId = 0;
      g_p2pMyOffer.m_mainBag.SetCellRecord(40950, 1, 1, 3, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
      if (both) g_p2pMyOffer.m_mainBag.SetCellRecord(40950, 0, 0, 15, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
    }
    BCP2PTradePanel window;
    EXPECT_EQ(window.Init(&def, 0), 1);
    window.m_apImages[0] = Picture("bag", 232, 497, kBag);
    window.m_abImageNotOwned[0] = 1;
    window.Open();
    g_wMouseX = g_wMouseY = 0;
    const std::vector<uint32_t> px = Frame(window);
    window.Close();
    return px;
  };
  const std::vector<uint32_t> alone = frame(false), both = frame(true);
  const int x1 = kScreenW - 496;
  auto cell = [&](const std::vector<uint32_t>& px, int column) {
    std::vector<uint32_t> out;
    for (int y = 13; y < 13 + 25; ++y)
      for (int x = x1 + 13 + 26 * column; x < x1 + 13 + 26 * column + 25; ++x) out.push_back(PixelAt(px, x, y));
    return out;
  };
  EXPECT_EQ(cell(both, 1), cell(alone, 1)) << "the second stack shows its own 3";
  EXPECT_NE(cell(both, 0), cell(alone, 1)) << "the first shows 15";
  int ink = 0;
  for (uint32_t c : cell(both, 1)) ink += c != 0x802020u;
  EXPECT_GT(ink, 0) << "a count over the icon";
  FreeUIFonts();
  g_bcVoDefMgr.RemoveDef(potion);
}

}  // namespace
