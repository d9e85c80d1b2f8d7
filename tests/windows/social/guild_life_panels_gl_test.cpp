// The guild creation window, the war declaration window and the alliance
// information window drawn by OpenGL and read back at fixed pixels: the
// name box centred with the chosen choice's marker; the war window's two
// option rows with the chosen one in blue, no third row, the target and
// the minutes (30 after two right clicks on plus) at their places; the
// alliance window's name, leader and two rows, with the expel button of the
// other guild only. Runs under a display (scripts/with-display.sh);
// skipped without one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/button.h"
#include "ui/panel_def.h"
#include "ui/set_button.h"
#include "uimgr/ui.h"
#include "windows/social/alliance_panels.h"
#include "windows/social/guild_life_panels.h"
#include "windows/social/guild_records.h"
#include "windows/social/guild_war_panel.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kWinX = 20, kWinY = 10, kWinW = 340, kWinH = 340;
constexpr uint32_t kBody = 0x203040u, kRow = 0x604020u, kPlus = 0x20C040u, kExpel = 0xC02040u;

bool IsWhite(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }
bool IsBlue(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 0x40 && (rgb >> 8 & 0xFF) < 0x40 && (rgb & 0xFF) > 0xC0; }

class GuildLifePanelsGLTest : public GlEngineDeviceTest {
 protected:
  void Start(int panelId) {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(590, "Honour war");
    g_bcTextList.Insert(591, "Total war");
    Picture("img/body.tga", kWinW, kWinH, kBody);
    Picture("img/inter/common/sc_bar.dds", 16, 17, 0x60D060u);
    Frames("img/inter/guild/gwar_req_body_line", 269, 30, kRow);
    Frames("img/inter/common/plus_", 16, 16, kPlus);
    Frames("img/inter/common/chubang", 20, 20, kExpel);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Boss");
    std::strcpy(m_me.m_szGuildName, "Knights");
    m_me.m_byGuildRank = 1;
    g_bcMyUnit.Set(&m_me);
    ClearGuildRecords();
    m_def.iPanelId = panelId;
    m_def.x = kWinX;
    m_def.y = kWinY;
    m_def.iWidth = kWinW;
    m_def.iHeight = kWinH;
    m_def.pszImage[0] = ".\\img\\body.tga";
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(GUILD_WAR_PANEL_ID, nullptr);
      m_war.reset();
      m_alliance.reset();
      m_make.reset();
      g_bcMyUnit.ClearUnit();
      ClearGuildRecords();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  void Frames(const std::string& prefix, int w, int h, uint32_t rgb) {
    for (int i = 0; i < 3; ++i) Picture(prefix + std::to_string(i) + ".tga", w, h, rgb);
  }
  template <class F>
  std::vector<uint32_t> Frame(F draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  int Count(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t)) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += is(At(px, x, y)) ? 1 : 0;
    return n;
  }
  // The white ink of a text box, as a pattern to compare.
  std::vector<bool> Ink(const std::vector<uint32_t>& px, int left, int top, int right, int bottom) const {
    std::vector<bool> ink;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) ink.push_back(IsWhite(At(px, x, y)));
    return ink;
  }
  int FontHeight() const {
    PlatTextSize size;
    g_pDxFonts[5]->GetTextExtent("0", &size);
    return size.cy;
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  PanelDef m_def;
  std::unique_ptr<BCRequestGuildWarPanel> m_war;
  std::unique_ptr<BCShowGuildInfoYonhabPanel> m_alliance;
  std::unique_ptr<BCMakeGuildPanel> m_make;
};

TEST_F(GuildLifePanelsGLTest, TheWarWindowShowsItsRowsTargetAndMinutes) {
  Start(GUILD_WAR_PANEL_ID);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_war = std::make_unique<BCRequestGuildWarPanel>();
  ASSERT_EQ(m_war->Init(&m_def, 0), 1);
  g_bcUI.SetPanel(GUILD_WAR_PANEL_ID, m_war.get());
  m_war->OpenWithName("Rivals");
  const int h = FontHeight();
  const int mx = kWinX + 83, my = kWinY + 274;
  const std::vector<uint32_t> ten = Frame([&] { m_war->Draw(); });
  // Two right clicks on plus: 10 more each.
  BCButton* plus = m_war->m_apButtons[3];
  for (int i = 0; i < 2; ++i) plus->m_pfnRCallback(plus->m_iRArg1, 0, plus);
  ASSERT_EQ(m_war->GetWarMinutes(), 30);
  const std::vector<uint32_t> px = Frame([&] { m_war->Draw(); });
  EXPECT_EQ(At(px, kWinX + 5, kWinY + 5), kBody);
  // The plus button from the window's origin.
  EXPECT_EQ(At(px, kWinX + 184 + 4, kWinY + 272 + 4), kPlus);
  // The first two radio rows are drawn, the third is not.
  EXPECT_EQ(At(px, kWinX + 19 + 260, kWinY + 65 + 25), kRow);
  EXPECT_EQ(At(px, kWinX + 19 + 260, kWinY + 97 + 25), kRow);
  EXPECT_EQ(At(px, kWinX + 19 + 260, kWinY + 129 + 25), kBody);
  // The chosen option (the first) in blue, the other in white.
  EXPECT_GT(Count(px, kWinX + 19, kWinY + 65, kWinX + 140, kWinY + 65 + h, IsBlue), 5);
  EXPECT_EQ(Count(px, kWinX + 19, kWinY + 65, kWinX + 140, kWinY + 65 + h, IsWhite), 0);
  EXPECT_GT(Count(px, kWinX + 19, kWinY + 97, kWinX + 140, kWinY + 97 + h, IsWhite), 5);
  // The target and the minutes at their places; 30 is not 10.
  EXPECT_GT(Count(px, kWinX + 83, kWinY + 250, kWinX + 150, kWinY + 250 + h, IsWhite), 5);
  EXPECT_GT(Count(px, mx, my, mx + 30, my + h, IsWhite), 3);
  EXPECT_NE(Ink(px, mx, my, mx + 30, my + h), Ink(ten, mx, my, mx + 30, my + h));
  EXPECT_EQ(Count(px, mx - 20, my, mx - 2, my + h, IsWhite), 0) << "the minutes start at their x";
}

TEST_F(GuildLifePanelsGLTest, TheAllianceWindowShowsItsRowsAndTheLeadersButtons) {
  Start(ALLIANCE_INFO_PANEL_ID);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_alliance = std::make_unique<BCShowGuildInfoYonhabPanel>();
  ASSERT_EQ(m_alliance->Init(&m_def, 0), 1);
  m_alliance->Open();
  BSAllianceInfo a{};
  std::strcpy(a.szName1, "Boss");
  std::strcpy(a.szName2, "Knights");
  std::strcpy(a.szName3, "Union");
  std::strcpy(a.aszPairs[0][0], "Knights");
  std::strcpy(a.aszPairs[0][1], "Boss");
  std::strcpy(a.aszPairs[1][0], "Owls");
  std::strcpy(a.aszPairs[1][1], "Olga");
  a.iPairCount = 2;
  g_allianceInfo.Write(a);
  m_alliance->Poll();
  const std::vector<uint32_t> px = Frame([&] { m_alliance->Draw(); });
  const int h = FontHeight();
  EXPECT_EQ(At(px, kWinX + 5, kWinY + 5), kBody);
  // The alliance's name and leader, the two rows' guilds and masters.
  for (int y : {64, 93, 148, 172}) {
    EXPECT_GT(Count(px, kWinX + 84 - (y > 100 ? 66 : 0), kWinY + y, kWinX + 150, kWinY + y + h, IsWhite), 5) << y;
  }
  EXPECT_GT(Count(px, kWinX + 135, kWinY + 172, kWinX + 200, kWinY + 172 + h, IsWhite), 5);
  EXPECT_EQ(Count(px, kWinX + 18, kWinY + 196, kWinX + 200, kWinY + 196 + h, IsWhite), 0) << "no third row";
  // The leader's own guild has no expel button; the other guild's has.
  EXPECT_EQ(At(px, kWinX + 249 + 4, kWinY + 147 + 4), kBody);
  EXPECT_EQ(At(px, kWinX + 249 + 4, kWinY + 171 + 4), kExpel);
  EXPECT_EQ(At(px, kWinX + 249 + 4, kWinY + 195 + 4), kBody);
}

TEST_F(GuildLifePanelsGLTest, TheCreationWindowShowsItsBoxCentredAndTheChosenMarker) {
  Start(MAKE_GUILD_PANEL_ID);
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  constexpr uint32_t kBox = 0x284830u, kMarker = 0x30A0F0u;
  WriteFile("img/inter/guild/guild_make.dds",
            WriteDdsArgb(250, 152, std::vector<uint32_t>(250 * 152, 0xFF000000u | kBox)));
  Picture("img/inter/common/blue_mark.dds", 16, 16, kMarker);
  m_def.pszImage[0] = nullptr;  // the window draws its name box only
  m_make = std::make_unique<BCMakeGuildPanel>();
  ASSERT_EQ(m_make->Init(&m_def, 0), 1);
  ASSERT_NE(m_make->m_pMarker, nullptr);
  m_make->OpenWith(0);
  const int bx = (kScreenW - 250) / 2, by = (kScreenH - 152) / 2;
  // The choice areas lie from the window's first picture corner: the
  // window's own origin here.
  const int ax = kWinX, ay = kWinY + 97;
  auto markerAt = [&](const std::vector<uint32_t>& px, int x) { return At(px, x + 8, ay + 8) == kMarker; };
  std::vector<uint32_t> px = Frame([&] { m_make->Draw(); });
  EXPECT_EQ(At(px, bx + 10, by + 30), kBox) << "the box centred on the screen";
  EXPECT_EQ(At(px, bx - 3, by + 30), 0u);
  EXPECT_TRUE(markerAt(px, ax + 55));
  EXPECT_FALSE(markerAt(px, ax + 146));
  // A press in the second area moves the marker there.
  m_make->OnLButtonDown(ax + 146 + 4, ay + 4);
  EXPECT_EQ(m_make->GetResultCode(), 1);
  px = Frame([&] { m_make->Draw(); });
  EXPECT_FALSE(markerAt(px, ax + 55));
  EXPECT_TRUE(markerAt(px, ax + 146));
  m_make->Close();
  px = Frame([&] { m_make->Draw(); });
  EXPECT_NE(At(px, bx + 10, by + 30), kBox) << "closed: nothing drawn";
}

}  // namespace
