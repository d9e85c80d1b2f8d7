// A yes/no message box drawn by OpenGL on a 1024 x 768 screen and read back:
// the box centred, its two lines inside it, and its buttons at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/message_menu.h"

namespace {

int32_t Nothing(intptr_t, intptr_t, BCButton*) { return 1; }

class MessageMenuGLTest : public GlEngineDeviceTest {
 protected:
  void WriteSolid(const std::string& path, int w, int h, uint32_t argb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb)));
  }
  void TearDown() override {
    delete g_pDxFonts[3];
    g_pDxFonts[3] = nullptr;
    ReleaseTextSprite();
    GlEngineDeviceTest::TearDown();
  }
};

TEST_F(MessageMenuGLTest, AYesNoBoxIsCentredWithItsLinesAndButtons) {
  StartDevice(1024, 768);
  if (!Started()) return;
  g_iNationCode = 0;
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
  g_wMouseX = g_wMouseY = 0;  // no button under the cursor
  WriteSolid("img/inter/msg_menu/msg_menu.tga", 300, 160, 0xFF102040u);
  for (int frame = 0; frame < 3; ++frame) {
    WriteSolid("img/inter/common/yes" + std::to_string(frame) + ".tga", 40, 20, 0xFFFF0000u);
    WriteSolid("img/inter/common/no" + std::to_string(frame) + ".tga", 40, 20, 0xFF00FF00u);
  }
  ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
  g_pDxFonts[3] = new BCDxFont();
  ASSERT_EQ(g_pDxFonts[3]->Create(12, 400, "Gulim", 1), 1);

  BCMessageMenu box;
  box.ClearControls();
  box.ShowMessage("Leave the game?<BR>Really", MESSAGE_TYPE_YES_NO, Nothing, Nothing, 0, 0, nullptr, 0, 0, 0, 0, 1);
  ASSERT_EQ(box.m_iBoxX, 362);
  ASSERT_EQ(box.m_iBoxY, 304);

  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  box.Draw();
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  const std::vector<uint32_t> px = ReadBackBuffer();
  auto at = [&](int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; };

  EXPECT_EQ(at(361, 304), 0x000000u);  // left of the box
  EXPECT_EQ(at(362, 304), 0x102040u);  // its corner
  EXPECT_EQ(at(661, 463), 0x102040u);  // the opposite corner
  EXPECT_EQ(at(662, 463), 0x000000u);
  EXPECT_EQ(at(362 + 47, 304 + 122), 0xFF0000u);  // yes
  EXPECT_EQ(at(362 + 86, 304 + 141), 0xFF0000u);
  EXPECT_EQ(at(362 + 46, 304 + 122), 0x102040u);
  EXPECT_EQ(at(362 + 162, 304 + 122), 0x00FF00u);  // no
  EXPECT_EQ(at(362 + 201, 304 + 141), 0x00FF00u);

  // The two lines: white ink between y 304 + 33 and the buttons, none in the
  // box's top 30 rows, and the first line's ink starts right of the box's
  // left edge (centred on the wider line).
  int inkRows = 0, topInk = 0, leftMost = 1024;
  for (int y = 304; y < 304 + 122; ++y) {
    bool row = false;
    for (int x = 362; x < 662; ++x) {
      const uint32_t c = at(x, y);
      if ((c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && ((c >> 16) & 0xFF) > 0xC0) {
        row = true;
        if (x < leftMost) leftMost = x;
        if (y < 304 + 30) ++topInk;
      }
    }
    inkRows += row;
  }
  EXPECT_EQ(topInk, 0);
  EXPECT_GE(inkRows, 12);  // two lines of a 12-point font
  PlatTextSize wide{};
  ASSERT_EQ(g_pDxFonts[3]->GetTextExtent("Leave the game?", &wide), 1);
  EXPECT_NEAR(leftMost, 362 + (300 - wide.cx) / 2, 3);
}

}  // namespace
