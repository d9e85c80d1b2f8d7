// The guild information window and its board reader drawn by OpenGL and
// read back at fixed pixels: the guild name, the master and the member
// count at their places, the expel buttons of every row but the master's,
// the upgrade button, the member thumb, the board rows in green, and the
// reader centred on the screen with its body and date. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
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
#include "platform/system/little_endian.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/button.h"
#include "ui/panel_def.h"
#include "uimgr/ui.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_records.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kWinX = 10, kWinY = 8, kWinW = 620, kWinH = 580;
// The pop-ups' pictures load at powers of two: the reader's is 512 square.
constexpr int kReaderW = 512, kReaderH = 512;
constexpr uint32_t kBody = 0x203040u, kReader = 0x402020u, kWriter = 0x204020u, kClose = 0xC0C020u, kExpel = 0xC02040u;
constexpr uint32_t kUpgrade = 0x20C0C0u, kThumb = 0x60D060u, kArrow = 0x8080E0u, kWrite = 0x808020u;

bool IsWhite(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }
bool IsGreen(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 0x40 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) < 0x40; }

class GuildInfoPanelGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    Picture("img/guild.tga", kWinW, kWinH, kBody);
    Picture("img/inter/guild/show_gmsg.tga", kReaderW, kReaderH, kReader);
    Picture("img/inter/guild/write_gmsg.tga", kReaderW, kReaderH, kWriter);
    Picture("img/inter/common/sc_bar.dds", 16, 17, kThumb);
    Frames("img/inter/common/menu_x", 16, 16, kClose);
    Frames("img/inter/common/chubang", 20, 20, kExpel);
    Frames("img/inter/common/upg_guild_mem_count", 24, 16, kUpgrade);
    Frames("img/inter/common/sc_up", 16, 16, kArrow);
    Frames("img/inter/common/sc_down", 16, 16, kArrow);
    Frames("img/inter/common/write", 40, 16, kWrite);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Boss");
    std::strcpy(m_me.m_szGuildName, "Knights");
    m_me.m_byGuildRank = 1;
    m_me.m_byGuildGrade = 20;
    g_bcMyUnit.Set(&m_me);
    ClearGuildRecords();
    m_def.iPanelId = GUILD_INFO_PANEL_ID;
    m_def.x = kWinX;
    m_def.y = kWinY;
    m_def.iWidth = kWinW;
    m_def.iHeight = kWinH;
    m_def.pszImage[0] = ".\\img\\guild.tga";
    // The pop-ups centre themselves on the screen at Init.
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    m_panel = std::make_unique<BCShowGuildInfoPanel>();
    ASSERT_EQ(m_panel->Init(&m_def, 0), 1);
    ASSERT_NE(m_panel->m_pThumb, nullptr);
    g_bcUI.SetPanel(GUILD_INFO_PANEL_ID, m_panel.get());
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(GUILD_INFO_PANEL_ID, nullptr);
      m_panel.reset();
      g_bcMyUnit.ClearUnit();
      ClearGuildRecords();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) { WriteOpaqueTga(path, w, h, rgb); }
  void Frames(const std::string& prefix, int w, int h, uint32_t rgb) { WriteButtonFrames(prefix, w, h, rgb); }
  std::vector<uint32_t> Frame() {
    return DrawAndReadBack([&] { m_panel->Draw(); });
  }
  // How many pixels of the box the test accepts, and where the first is.
  int Count(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t),
            int* firstX = nullptr) const {
    int n = 0, first = 1 << 30;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (is(PixelAt(px, x, y))) {
          ++n;
          first = std::min(first, x);
        }
    if (firstX) *firstX = first;
    return n;
  }
  int FontHeight() const {
    PlatTextSize size;
    g_pDxFonts[5]->GetTextExtent("0", &size);
    return size.cy;
  }
  void WriteAnswer() {
    auto info = std::make_unique<BSGuildInfo>();
    std::strcpy(info->szName, "Knights");
    info->byB = 20;
    info->iMemberCount = 12;
    for (int i = 0; i < 12; ++i) {
      BSGuildMember& m = info->aMembers[i];
      std::snprintf(m.szName, sizeof m.szName, i == 0 ? "Boss" : "m%d", 100 + i);
      m.iValue = 50 - i;
      m.iValue2 = i == 0 ? 1 : 6;
      m.iValue3 = 3;
    }
    auto board = std::make_unique<BSGuildBoard>();
    board->iCount = 2;
    for (int i = 0; i < 2; ++i) {
      board->aRows[i].dwId = uint32_t(7 + i);
      std::strcpy(board->aRows[i].szWriter, "Ann");
      std::strcpy(board->aRows[i].szTitle, "Welcome");
      StoreU16(board->aRows[i].abyDate, 2026);
    }
    g_guildBoard.Write(*board);
    g_guildInfo.Write(*info);
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  PanelDef m_def;
  std::unique_ptr<BCShowGuildInfoPanel> m_panel;
};

TEST_F(GuildInfoPanelGLTest, HeaderRowsButtonsAndThumbAtTheirPixels) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_panel->Open();
  WriteAnswer();
  m_panel->Poll();
  const std::vector<uint32_t> px = Frame();
  const int h = FontHeight();
  EXPECT_EQ(PixelAt(px, kWinX + 5, kWinY + 5), kBody);
  EXPECT_EQ(PixelAt(px, kWinX + 589 + 4, kWinY + 27 + 4), kClose);
  // The name, the master and the count start at their x, in white.
  struct Text {
    int x, y;
  };
  for (const Text& t : {Text{68, 63}, Text{81, 156}, Text{324, 121}}) {
    SCOPED_TRACE(t.x);
    int first = 0;
    EXPECT_GT(Count(px, kWinX + t.x - 4, kWinY + t.y, kWinX + t.x + 40, kWinY + t.y + h, IsWhite, &first), 5);
    EXPECT_GE(first, kWinX + t.x);
    EXPECT_LE(first, kWinX + t.x + 3);
  }
  // Expel buttons: not the master's row, every other visible one.
  EXPECT_EQ(PixelAt(px, kWinX + 366 + 6, kWinY + 211 + 6), kBody);
  for (int k = 1; k < GUILD_MEMBER_ROWS; ++k)
    EXPECT_EQ(PixelAt(px, kWinX + 366 + 6, kWinY + 211 + 24 * k + 6), kExpel) << k;
  // Level 20 without upgrades may buy one; the write button for the master.
  EXPECT_EQ(PixelAt(px, kWinX + 392 + 4, kWinY + 118 + 4), kUpgrade);
  EXPECT_EQ(PixelAt(px, kWinX + 509 + 4, kWinY + 150 + 4), kWrite);
  // Twelve members: the thumb at the top of its track.
  EXPECT_EQ(PixelAt(px, kWinX + 585 + 8, kWinY + 228 + 8), kThumb);
  // The board rows in green.
  EXPECT_GT(Count(px, kWinX + 19, kWinY + 454, kWinX + 80, kWinY + 454 + h, IsGreen), 5);
  EXPECT_GT(Count(px, kWinX + 19, kWinY + 474, kWinX + 80, kWinY + 474 + h, IsGreen), 5);
  EXPECT_EQ(Count(px, kWinX + 19, kWinY + 494, kWinX + 80, kWinY + 494 + h, IsGreen), 0);

  // Scrolled to the end: the thumb at the bottom of its track.
  for (int i = 0; i < 3; ++i) m_panel->ScrollDown();
  const std::vector<uint32_t> end = Frame();
  EXPECT_EQ(PixelAt(end, kWinX + 585 + 8, kWinY + 228 + 163 + 8), kThumb);
  EXPECT_EQ(PixelAt(end, kWinX + 585 + 8, kWinY + 228 + 2), kBody);
}

TEST_F(GuildInfoPanelGLTest, TheReaderShowsItsBodyAndDateCentredOnTheScreen) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_panel->Open();
  WriteAnswer();
  m_panel->Poll();
  m_panel->OpenGuildMsgReader();
  BSGuildBoardMessage msg{};
  msg.dwId = 7;
  std::strcpy(msg.szWriter, "Ann");
  std::strcpy(msg.szTitle, "Welcome");
  std::strcpy(msg.szText, "Hello all\rsecond line");
  StoreU16(msg.abyDate, 2026);
  StoreU16(msg.abyDate + 2, 3);
  StoreU16(msg.abyDate + 4, 7);
  g_guildBoardMessage.Write(msg);
  m_panel->Poll();
  const std::vector<uint32_t> px = Frame();
  const int rx = (kScreenW - kReaderW) / 2, ry = (kScreenH - kReaderH) / 2, h = FontHeight();
  EXPECT_EQ(PixelAt(px, rx + 3, ry + 3), kReader);
  EXPECT_EQ(PixelAt(px, rx - 2, ry + 3), kBody);
  for (int line = 0; line < 2; ++line)
    EXPECT_GT(Count(px, rx + 47, ry + 77 + 14 * line, rx + 150, ry + 77 + 14 * line + h - 2, IsWhite), 5) << line;
  EXPECT_EQ(Count(px, rx + 47, ry + 77 + 28, rx + 150, ry + 77 + 28 + h - 2, IsWhite), 0);
  int first = 0;
  EXPECT_GT(Count(px, rx + 280, ry + 51, rx + 420, ry + 51 + h, IsWhite, &first), 10);
  EXPECT_GE(first, rx + 284);
  EXPECT_GT(Count(px, rx + 45, ry + 21, rx + 120, ry + 21 + h, IsWhite), 5);
}
// The writer keeps showing its title while the body is typed into, and
// the body's lines at (41, 62 + 14 k).
TEST_F(GuildInfoPanelGLTest, TheWriterShowsItsTitleWhileTheBodyIsActive) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_panel->Open();
  WriteAnswer();
  m_panel->Poll();
  m_panel->OpenGuildMsgWriter();
  for (char c : std::string("Orders")) m_panel->OnChar(c);
  const int wx = (kScreenW - kReaderW) / 2, wy = (kScreenH - kReaderH) / 2, h = FontHeight();
  m_panel->m_writer.OnLButtonDown(wx + 100, wy + 100);
  ASSERT_EQ(m_panel->m_writer.Body().m_bActive, 1);
  for (char c : std::string("one\rtwo")) m_panel->OnChar(c);
  const std::vector<uint32_t> px = Frame();
  EXPECT_EQ(PixelAt(px, wx + 3, wy + 3), kWriter);
  int first = 0;
  EXPECT_GT(Count(px, wx + 40, wy + 32, wx + 160, wy + 32 + h, IsWhite, &first), 5);
  EXPECT_GE(first, wx + 43);
  for (int line = 0; line < 2; ++line)
    EXPECT_GT(Count(px, wx + 41, wy + 62 + 14 * line, wx + 120, wy + 62 + 14 * line + h - 2, IsWhite), 3) << line;
}
}  // namespace
