// The chat-ban list window drawn by OpenGL and read back at fixed pixels:
// the names sorted and centred in their column, in white, one unban button
// per shown row and none below, the close button, and the thumb at the top
// and the bottom of its track. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/panel_def.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_info_panel.h"
#include "windows/social/social_requests.h"

namespace {

// Draws the window from flat single-colour pictures written at test time, so that one sampled
// pixel tells which control covers it. Each test calls Start, fills the global ban list through
// SetList, opens the panel and takes a Frame. It then compares pixels at the window's origin plus
// a control's offset, or counts white ones where a name should stand. The list has to be set
// before Open, because the panel shows the copy it took then.
constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kWinX = 30, kWinY = 20, kWinW = 512, kWinH = 512;
constexpr uint32_t kBody = 0x203040u, kClose = 0xC0C020u, kUnban = 0xC02040u, kThumb = 0x60D060u, kArrow = 0x8080E0u;

// Each channel must exceed 0xC0, so paler edge pixels of a glyph still count, while no fill colour
// passes: even kClose only reaches 0xC0 in red and green.
bool IsWhite(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }

class ChatBanInfoPanelGLTest : public GlEngineDeviceTest {
 protected:
  // Returns early without a device, so each test checks Started() afterwards and skips. The
  // pictures are written before Init, which has to find them.
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    Picture("img/inter/guild/chat_ban_panel_body.tga", kWinW, kWinH, kBody);
    Picture("img/inter/common/sc_bar.dds", 16, 17, kThumb);
    Frames("img/inter/common/menu_x", 16, 16, kClose);
    Frames("img/inter/common/chubang", 20, 20, kUnban);
    Frames("img/inter/common/sc_up", 16, 16, kArrow);
    Frames("img/inter/common/sc_down", 16, 16, kArrow);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    ResetChatBanState();
    g_receivedChatBanList.Clear();
    m_def.iPanelId = CHAT_BAN_INFO_PANEL_ID;
    m_def.x = kWinX;
    m_def.y = kWinY;
    m_def.iWidth = kWinW;
    m_def.iHeight = kWinH;
    m_def.pszImage[0] = ".\\img\\inter\\guild\\chat_ban_panel_body.tga";
    m_panel = std::make_unique<BCShowChatBanInfoPanel>();
    ASSERT_EQ(m_panel->Init(&m_def, 0), 1);
    ASSERT_NE(m_panel->m_pThumb, nullptr);
    g_bcUI.SetPanel(CHAT_BAN_INFO_PANEL_ID, m_panel.get());
  }
  // Without a device Start set nothing up, so only the base runs. Otherwise the UI manager drops
  // its pointer before the panel is destroyed, and panel and fonts go before the base's teardown.
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(CHAT_BAN_INFO_PANEL_ID, nullptr);
      m_panel.reset();
      g_bcMyUnit.ClearUnit();
      g_receivedChatBanList.Clear();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  // The list starts zeroed and at most CHAT_BAN_NAME_SIZE - 1 characters are copied, so every name
  // stays terminated. The count is not checked against the array; callers pass short lists.
  static void SetList(const std::vector<std::string>& names) {
    ReceivedChatBanList list{};
    for (const std::string& name : names)
      std::strncpy(list.aszNames[list.iCount++], name.c_str(), CHAT_BAN_NAME_SIZE - 1);
    StoreReceivedChatBanList(list);
    MergeServerChatBanList();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) { WriteOpaqueTga(path, w, h, rgb); }
  void Frames(const std::string& prefix, int w, int h, uint32_t rgb) { WriteButtonFrames(prefix, w, h, rgb); }
  std::vector<uint32_t> Frame() {
    return DrawAndReadBack([&] { m_panel->Draw(); });
  }
  // White pixels in the box, and the left-most one's x.
  int CountWhite(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, int* firstX) const {
    // All four bounds are inclusive. With no white pixel firstX stays at 1 << 30, which fails any
    // upper bound on it.
    int n = 0, first = 1 << 30;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (IsWhite(PixelAt(px, x, y))) {
          ++n;
          first = std::min(first, x);
        }
    *firstX = first;
    return n;
  }
  // The expected centring holds only while the panel draws its names in this same font, number 5.
  static int Width(const char* text) {
    PlatTextSize size;
    g_pDxFonts[5]->GetTextExtent(text, &size);
    return size.cx;
  }
  static int FontHeight() {
    PlatTextSize size;
    g_pDxFonts[5]->GetTextExtent("0", &size);
    return size.cy;
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  PanelDef m_def;
  std::unique_ptr<BCShowChatBanInfoPanel> m_panel;
};

TEST_F(ChatBanInfoPanelGLTest, SortedNamesCentredWithAButtonPerRow) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  SetList({"bob", "Alice", "carol"});
  m_panel->Open();
  const std::vector<uint32_t> px = Frame();
  const int h = FontHeight();
  EXPECT_EQ(PixelAt(px, kWinX + 5, kWinY + 5), kBody);
  EXPECT_EQ(PixelAt(px, kWinX + 309 + 4, kWinY + 32 + 4), kClose);
  EXPECT_EQ(PixelAt(px, kWinX + 303 + 4, kWinY + 66 + 4), kArrow);
  // Row k shows the k-th name of the order Alice, bob, carol, centred in
  // the 210-pixel column from x 17.
  const char* order[] = {"Alice", "bob", "carol"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(order[k]);
    const int top = kWinY + 67 + 24 * k;
    int first = 0;
    EXPECT_GT(CountWhite(px, kWinX + 17, top, kWinX + 17 + 210, top + h - 1, &first), 5);
    // For example, a name 30 pixels wide starts at 30 + 17 + (210 - 30) / 2 = 137.
    const int expected = kWinX + 17 + (210 - Width(order[k])) / 2;
    EXPECT_GE(first, expected);
    // Two pixels of slack, since a glyph's first bright pixel may lie slightly right of the text's
    // origin.
    EXPECT_LE(first, expected + 2);
    EXPECT_EQ(PixelAt(px, kWinX + 238 + 6, kWinY + 68 + 24 * k + 6), kUnban);
  }
  // No fourth row, no fourth button, no thumb.
  int first = 0;
  // The offset 72 is three rows of 24 pixels, the place of a fourth row.
  EXPECT_EQ(CountWhite(px, kWinX + 17, kWinY + 67 + 72, kWinX + 227, kWinY + 67 + 72 + h - 1, &first), 0);
  EXPECT_EQ(PixelAt(px, kWinX + 238 + 6, kWinY + 68 + 72 + 6), kBody);
  EXPECT_EQ(PixelAt(px, kWinX + 305 + 8, kWinY + 84 + 8), kBody);
}

TEST_F(ChatBanInfoPanelGLTest, TheThumbStandsAtTheTopAndTheBottomOfItsTrack) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  std::vector<std::string> names;
  // Ten names are one more than the nine rows, so the thumb appears and a single ScrollDown
  // reaches the end. Two-digit numbers keep the sorted order equal to the numeric one.
  for (int i = 0; i < 10; ++i) names.push_back("p" + std::to_string(10 + i));
  SetList(names);
  m_panel->Open();
  const std::vector<uint32_t> top = Frame();
  EXPECT_EQ(PixelAt(top, kWinX + 305 + 8, kWinY + 84 + 8), kThumb);
  for (int k = 0; k < CHAT_BAN_VISIBLE_ROWS; ++k)
    EXPECT_EQ(PixelAt(top, kWinX + 238 + 6, kWinY + 68 + 24 * k + 6), kUnban);
  m_panel->ScrollDown();
  const std::vector<uint32_t> end = Frame();
  EXPECT_EQ(PixelAt(end, kWinX + 305 + 8, kWinY + 84 + 167 + 8), kThumb);
  // The 17-pixel thumb covered this spot while at the top; body colour here shows that it moved
  // and left no second copy.
  EXPECT_EQ(PixelAt(end, kWinX + 305 + 8, kWinY + 84 + 4), kBody);
}

}  // namespace
