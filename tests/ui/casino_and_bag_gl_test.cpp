// The casino box with a prize and the player's bag drawn through the
// batched painter, by OpenGL and read back at fixed pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/item_slot_painters.h"
#include "ui/money_input_box.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"

namespace {

constexpr uint32_t kBlack = 0x000000u;
constexpr int kScreenW = 640, kScreenH = 480;

// An item definition answering what the painters and the result text ask.
class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  const char* GetName() override { return "Prize"; }
  int IsStackable() override { return m_iStackable; }
  int m_w, m_h;
  BCImage* m_pIcon;
  int m_iStackable = 0;
};

std::string Solid(int w, int h, uint32_t argb) { return WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, argb)); }

class CasinoAndBagGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    ASSERT_TRUE(m_fonts.Create());
    m_me.InitFromDef(nullptr);
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    PlatClearFakeClock();
    if (Started()) {
      g_bcMyUnit.ClearUnit();
      for (IconDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
      for (BCImage* icon : m_icons) delete icon;
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  BCImage* Icon(const std::string& name, int w, int h, uint32_t argb) {
    WriteFile("img/" + name + ".tga", Solid(w, h, argb));
    auto* icon = new BCImage;
    EXPECT_EQ(icon->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_icons.push_back(icon);
    return icon;
  }
  IconDef* AddDef(int id, int w, int h, BCImage* icon) {
    auto* def = new IconDef(id, w, h, icon);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
    return def;
  }
  void PutInBag(int id, int cell, int count = 1) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    m_me.m_unitPD->m_mainBag.SetCellRecord(id, cell, uint16_t(cell), count, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  // The pixels of one cell's rectangle (25 by 25 from its corner).
  std::vector<uint32_t> CellPixels(const std::vector<uint32_t>& px, int left, int top) const {
    std::vector<uint32_t> out;
    for (int y = top; y < top + 25; ++y)
      for (int x = left; x < left + 25; ++x) out.push_back(At(px, x, y));
    return out;
  }
  template <typename DrawFn>
  std::vector<uint32_t> Frame(DrawFn draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  std::vector<IconDef*> m_defs;
  std::vector<BCImage*> m_icons;
};

// A third-type prize: the background, the first ball frame at the box's
// corner and the prize's banner (banner 3 of 5) at (+36, +36); the losing
// banner is not drawn.
TEST_F(CasinoAndBagGLTest, CasinoBoxShowsThePrizeBanner) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  const std::string dir = "img/inter/msg_menu/";
  WriteFile(dir + "casino_menu.tga", Solid(400, 300, 0xFF203040u));
  const uint32_t balls[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (int i = 0; i < 3; ++i) WriteFile(dir + "casino_ball" + std::to_string(i + 1) + ".tga", Solid(20, 20, balls[i]));
  const uint32_t banners[] = {0xFF808000u, 0xFF008080u, 0xFFFFFF00u, 0xFF800080u, 0xFF00FFFFu};
  for (int i = 0; i < 5; ++i)
    WriteFile(dir + "casino_banner" + std::to_string(i + 1) + ".tga", Solid(60, 30, banners[i]));
  WriteFile(dir + "casino_banner_lose.tga", Solid(60, 30, 0xFFFFFFFFu));
  PlatSetFakeClock(5000);
  BCMoneyInputBox& box = g_bcUI.m_inputBox[CASINO_BOX];
  ASSERT_EQ(SetupCasinoBox(&box), 1);
  const int left = box.m_aiBoxRect[0], top = box.m_aiBoxRect[1];
  ASSERT_EQ(left, (kScreenW - 400) / 2);
  ASSERT_EQ(top, (kScreenH - 300) / 2);
  AddDef(40100, 1, 1, Icon("prize", 8, 8, 0xFFFFFFFFu));

  OpenCasinoResult(3, 40100, 1);
  ASSERT_EQ(box.m_bOpen, 1);
  const std::vector<uint32_t> shot = Frame([&] { DrawCasinoBox(&box); });
  EXPECT_EQ(At(shot, left + 50, top + 200), 0x203040u);           // background
  EXPECT_EQ(At(shot, left + 5, top + 5), 0xFF0000u);              // ball frame 1
  EXPECT_EQ(At(shot, left + 36 + 30, top + 36 + 15), 0xFFFF00u);  // banner 3
  EXPECT_EQ(At(shot, left + 36 + 61, top + 36 + 15), 0x203040u);  // past the banner
  EXPECT_EQ(At(shot, left - 2, top + 100), kBlack);               // outside the box
  // A second later the ball shows its next frame.
  PlatAdvanceFakeClock(1000);
  Frame([&] { DrawCasinoBox(&box); });
  const std::vector<uint32_t> next = Frame([&] { DrawCasinoBox(&box); });
  EXPECT_EQ(At(next, left + 5, top + 5), 0x00FF00u);
  box.Close();
}

// Items written into the player's bag by the test, drawn through the
// sprite: a 1 x 1 item at cell 17 at (+31, +56) and a 2 x 3 item at cell 4
// whole; empty cells stay clear.
TEST_F(CasinoAndBagGLTest, BatchedBagPainterDrawsTheItemsAtTheirCells) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  AddDef(40001, 1, 1, Icon("small", 25, 25, 0xFFFF0000u));
  AddDef(40002, 2, 3, Icon("large", 40, 60, 0xFF00FF00u));
  PutInBag(40001, 17);
  PutInBag(40002, 4);
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.GetItemIdAt(17), 40001);
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.GetItemIdAt(4), 40002);
  const int x = 100, y = 50;
  const std::vector<uint32_t> shot = Frame([&] { DrawInvBagItemsBatched(nullptr, x, y); });
  EXPECT_EQ(At(shot, x + 31 + 1, y + 56 + 1), 0xFF0000u);
  EXPECT_EQ(At(shot, x + 31 + 23, y + 56 + 23), 0xFF0000u);
  EXPECT_EQ(At(shot, x + 31 + 26, y + 56 + 12), kBlack);
  // The immediate painter puts the same pixels down.
  const std::vector<uint32_t> immediate = Frame([&] { DrawInvBagItems(nullptr, x, y); });
  EXPECT_EQ(shot, immediate);
  int greens = 0;
  for (uint32_t p : shot) greens += (p & 0xFFFFFFu) == 0x00FF00u;
  EXPECT_EQ(greens, 40 * 60);
  // Without a player unit nothing is drawn.
  g_bcMyUnit.ClearUnit();
  const std::vector<uint32_t> none = Frame([&] { DrawInvBagItemsBatched(nullptr, x, y); });
  int lit = 0;
  for (uint32_t p : none) lit += (p & 0xFFFFFFu) != 0;
  EXPECT_EQ(lit, 0);
}

// Two stacks of one potion, 15 in the first cell and 3 in the second: the
// second cell shows 3, pixel for pixel what it shows when it is the
// potion's only stack, and the first cell shows 15, not 3; by both
// painters.
TEST_F(CasinoAndBagGLTest, EachStackShowsItsOwnCount) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // Every font of the client's tables, as start-up makes them: the counts
  // are drawn in texture font 8 and, batched, in D3DX font 20.
  m_fonts.Release();
  InitUIFonts();
  AddDef(40950, 1, 1, Icon("potion", 25, 25, 0xFF802020u))->m_iStackable = 1;
  const int x = 100, y = 50;
  // Cells 0 and 1 of the first row.
  const int c0 = x + g_uiLayout.grid13.aiColumns[0], c1 = x + g_uiLayout.grid13.aiColumns[1];
  const int r0 = y + g_uiLayout.grid13.aiRows[0];
  for (auto draw : {DrawInvBagItemsBatched, DrawInvBagItems}) {
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(40950, 1, 3);
    const std::vector<uint32_t> alone = Frame([&] { draw(nullptr, x, y); });
    PutInBag(40950, 0, 15);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.CountItem(40950), 15) << "the bag's count is the first stack's";
    const std::vector<uint32_t> both = Frame([&] { draw(nullptr, x, y); });
    EXPECT_EQ(CellPixels(both, c1, r0), CellPixels(alone, c1, r0)) << "the second stack shows its own 3";
    EXPECT_NE(CellPixels(both, c0, r0), CellPixels(alone, c1, r0)) << "the first stack shows 15";
    int ink = 0;
    for (uint32_t p : CellPixels(both, c1, r0)) ink += p != 0x802020u;
    EXPECT_GT(ink, 0) << "a count is drawn over the icon";
  }
  FreeUIFonts();
}

}  // namespace
