// The chat window drawn by OpenGL and read back at fixed pixels: the
// background of each height with the window growing upwards, a chat line on
// the main pane's first row and a system line on the system pane's, the
// checked tab, and the compact strip. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/panel_def.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
// Each background picture is one flat colour of its own, so a single pixel tells which of the
// three was drawn.
constexpr uint32_t kBodies[3] = {0x183848u, 0x184830u, 0x483018u};
constexpr uint32_t kStrip = 0x602060u, kTabOff = 0x305070u, kTabOn = 0x70A0D0u;

bool IsChatYellow(uint32_t rgb) {
  // The default chat colour 0xE2D881 drawn anti-aliased over the background.
  return (rgb >> 16 & 0xFF) > 0xA0 && (rgb >> 8 & 0xFF) > 0x98 && (rgb & 0xFF) < 0xA0;
}
// The blue limit is tighter than for chat text: the default chat colour has blue 0x81 and so fails
// here at full strength, which keeps the two kinds of line apart.
bool IsSystemYellow(uint32_t rgb) {
  return (rgb >> 16 & 0xFF) > 0xB0 && (rgb >> 8 & 0xFF) > 0xA8 && (rgb & 0xFF) < 0x80;
}

// Start is called from the test body and not from SetUp, so that the test itself can skip when no
// device came up. TearDown then runs with no panel and no fonts made, hence its check.
class ChatPanelGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    // A failed assertion returns from Start only; the test body goes on after it.
    ASSERT_TRUE(m_fonts.Create());
    g_iNationCode = 0;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    g_chatWindowFlags = ChatWindowFlags{};
    g_clientOptions.SetDefaults();
    g_iChatChannel = 0;
    const int heights[3] = {214, 370, 533};
    const char* names[3] = {"chat.tga", "chat1.tga", "chat2.tga"};
    for (int i = 0; i < 3; ++i) Picture(std::string("img/inter/chat/") + names[i], 350, heights[i], kBodies[i]);
    Picture("img/inter/chat/chat_small.tga", 350, 36, kStrip);
    const char* tabs[] = {"chat_stand",  "chat_toget", "chat_party", "chat_guild",
                          "chat_yunhab", "chat_wis",   "chat_baw"};
    for (const char* t : tabs) {
      Picture(std::string("img/inter/chat/") + t + "0.tga", 38, 16, kTabOff);
      Picture(std::string("img/inter/chat/") + t + "1.tga", 38, 16, kTabOn);
    }
    m_def.iPanelId = CHAT_PANEL_ID;
    // The lowest height stands on the screen's bottom edge: 768 - 214 gives a top of 554.
    m_def.y = kScreenH - 214;
    m_def.iWidth = 350;
    m_def.iHeight = 214;
    m_def.pszImage[0] = ".\\img\\inter\\chat\\chat.tga";
    m_def.pszImage[1] = ".\\img\\inter\\chat\\chat1.tga";
    m_def.pszImage[2] = ".\\img\\inter\\chat\\chat2.tga";
    m_panel = std::make_unique<BCChatPanel>();
    ASSERT_EQ(m_panel->Init(&m_def, 0), 1);
    m_panel->Open();
    g_bcUI.SetPanel(CHAT_PANEL_ID, m_panel.get());
  }
  void TearDown() override {
    if (Started()) {
      // The manager's pointer is cleared before the panel it points to is destroyed, and the fonts
      // go last because the panel draws with them.
      g_bcUI.SetPanel(CHAT_PANEL_ID, nullptr);
      m_panel.reset();
      m_fonts.Release();
    }
    // The flags are global and outlive the fixture, so they are reset even when no device started.
    g_chatWindowFlags = ChatWindowFlags{};
    GlEngineDeviceTest::TearDown();
  }
  // The alpha is forced to opaque, so the picture's colour reaches the screen unblended and can be
  // compared exactly.
  void Picture(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  // Clears to black first, so a pixel that reads 0 is one the window did not draw. The buffer is
  // read only after the scene has ended.
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_panel->Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  // Pixels lie row by row from the top, and the alpha byte is dropped so that results compare with
  // plain RGB constants.
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  // Both edges belong to the box: 28 to 108 covers 81 columns.
  int Count(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t)) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += is(At(px, x, y)) ? 1 : 0;
    return n;
  }
  int FontHeight() const {
    PlatTextSize size;
    g_pDxFonts[CHAT_NORMAL_FONT]->GetTextExtent("0", &size);
    return size.cy;
  }

  UiFontSet m_fonts;
  PanelDef m_def;
  std::unique_ptr<BCChatPanel> m_panel;
};

TEST_F(ChatPanelGLTest, LinesOnTheirRowsAndTheWindowGrowingUpwards) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_panel->AddChatText("Hero: hello", CHAT_DEFAULT_COLOUR, 0, "Hero");
  m_panel->AddSystemLine("a system line", SYSTEM_CHAT_COLOUR);
  const int h = FontHeight();
  // The third height is 525 although its picture is 533 tall. The tops come out as 554, 398 and
  // 243.
  const int heights[3] = {214, 370, 525};
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    g_chatWindowFlags.iChatSize = mode;
    m_panel->ChatSizeChanged();
    const int top = kScreenH - heights[mode];
    const std::vector<uint32_t> px = Frame();
    // Column 340 is right of the sampled text and of the last tab, which starts at 20 + 6 * 41 =
    // 266 and is 38 wide, so only the background can be there.
    EXPECT_EQ(At(px, 340, top + 3), kBodies[mode]) << "the background of the height at the window's top";
    EXPECT_EQ(At(px, 340, top - 3), 0u) << "nothing above the system pane's place";
    // The line on row 0 of the main pane: (28, top + 6).
    EXPECT_GT(Count(px, 28, top + 6, 28 + 80, top + 6 + h, IsChatYellow), 10);
    // Rows are 17 pixels apart; text on the second row would mean that the short line was wrapped
    // or added twice.
    EXPECT_EQ(Count(px, 28, top + 6 + 17, 28 + 80, top + 6 + 17 + h, IsChatYellow), 0) << "one line only";
    // The system line on the system pane's row 0, 100 pixels higher.
    EXPECT_GT(Count(px, 28, top - 100 + 8, 28 + 80, top - 100 + 8 + h, IsSystemYellow), 10);
    // The checked tab (channel 0, the second from the left) and an unchecked one.
    EXPECT_EQ(At(px, 20 + 41 + 5, kScreenH - 45 + 5), kTabOn);
    // The tabs are sampled at the same screen height in every mode, since only the window's top
    // moves.
    EXPECT_EQ(At(px, 20 + 5, kScreenH - 45 + 5), kTabOff);
  }
  // Compact: the strip at the screen's bottom, no tabs.
  g_chatWindowFlags.iChatSize = 0;
  m_panel->ChatSizeChanged();
  // The flag alone is just data; the call after it brings the controls in line with the mode
  // before the frame is drawn.
  g_chatWindowFlags.bChatMode = 1;
  m_panel->UpdateChatModeButtons();
  const std::vector<uint32_t> compact = Frame();
  EXPECT_EQ(At(compact, 340, kScreenH - 36 + 3), kStrip);
  EXPECT_EQ(At(compact, 340, kScreenH - 214 + 3), 0u) << "no background in compact mode";
  // This point is at y 728, above the strip's top at 732, so the strip cannot be what hides the
  // tab.
  EXPECT_NE(At(compact, 20 + 41 + 5, kScreenH - 45 + 5), kTabOn);
}

}  // namespace
