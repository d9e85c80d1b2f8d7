// A window and a three-frame button drawn by OpenGL and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace {

class PanelGLTest : public GlEngineDeviceTest {
 protected:
  void WriteSolid(const std::string& path, int w, int h, uint32_t argb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb)));
  }
  // Draws the window and its button into a cleared frame; the frame's pixels.
  std::vector<uint32_t> DrawFrame(BCPanel* panel, BCButton* button) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    panel->Draw();
    button->Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
};

TEST_F(PanelGLTest, TheButtonShowsFrameZeroThenHoverThenPressedOverTheBackground) {
  StartDevice(160, 120);
  if (!Started()) return;
  WriteSolid("img/back.tga", 64, 48, 0xFF2040A0u);
  WriteSolid("img/btn0.tga", 16, 16, 0xFFFF0000u);  // normal
  WriteSolid("img/btn1.tga", 16, 16, 0xFF00FF00u);  // pressed
  WriteSolid("img/btn2.tga", 16, 16, 0xFFFFFF00u);  // hover
  PanelDef def;
  def.x = 20;
  def.y = 30;
  def.iWidth = 64;
  def.iHeight = 48;
  def.pszImage[0] = ".\\img\\back.tga";
  BCPanel panel;
  ASSERT_EQ(panel.Init(&def, 0), 1);
  panel.m_bVisible = 1;
  ButtonDef row;
  row.x = 40;
  row.y = 40;
  row.pszName = ".\\img\\btn";
  row.byKind = BUTTON_PICTURE_TGA_3;
  auto* button = new BCButton;
  panel.m_apButtons[0] = button;  // the window owns it
  ASSERT_EQ(button->Init(&row, &panel, nullptr), 1);

  struct Step {
    const char* what;
    int mouseX, mouseY;
    bool press;
    uint32_t want;
  } steps[] = {
      {"normal", 5, 5, false, 0xFF0000u},
      {"hover", 47, 47, false, 0xFFFF00u},
      {"pressed", 47, 47, true, 0x00FF00u},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    g_wMouseX = uint16_t(s.mouseX);
    g_wMouseY = uint16_t(s.mouseY);
    if (s.press) {
      EXPECT_EQ(button->OnLButtonDown(s.mouseX, s.mouseY), 1);
    }
    std::vector<uint32_t> px = DrawFrame(&panel, button);
    ASSERT_EQ(px.size(), size_t(m_width) * m_height);
    // The button's corners and centre, then the window around it.
    EXPECT_EQ(At(px, 40, 40), s.want);
    EXPECT_EQ(At(px, 55, 55), s.want);
    EXPECT_EQ(At(px, 48, 48), s.want);
    EXPECT_EQ(At(px, 39, 40), 0x2040A0u);
    EXPECT_EQ(At(px, 56, 48), 0x2040A0u);
    EXPECT_EQ(At(px, 20, 30), 0x2040A0u);
    EXPECT_EQ(At(px, 83, 77), 0x2040A0u);
    // Outside the window: the clear colour.
    EXPECT_EQ(At(px, 84, 50), 0x000000u);
    EXPECT_EQ(At(px, 50, 29), 0x000000u);
  }
  // The pictures go back while the device still exists.
  panel.Release();
}

// A window whose Draw is the base's with the first picture blended.
class BlendedPanel : public BCPanel {
 public:
  void Draw() override { DrawBaseBlended(); }
};

TEST_F(PanelGLTest, DrawBaseBlendedBlendsTheFirstPictureForThatDrawOnly) {
  StartDevice(160, 120);
  if (!Started()) return;
  WriteSolid("img/half.tga", 32, 32, 0x80FF0000u);  // red at half alpha
  PanelDef def;
  def.x = 10;
  def.y = 10;
  def.iWidth = 32;
  def.iHeight = 32;
  def.pszImage[0] = ".\\img\\half.tga";
  BlendedPanel panel;
  ASSERT_EQ(panel.Init(&def, 0), 1);
  ASSERT_NE(panel.m_apImages[0], nullptr);
  panel.m_bVisible = 1;
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  panel.Draw();
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  const std::vector<uint32_t> px = ReadBackBuffer();
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);
  // Half red over the blue clear colour: both channels near the middle.
  const uint32_t c = At(px, 20, 20);
  EXPECT_NEAR(int((c >> 16) & 0xFF), 0x80, 3);
  EXPECT_EQ((c >> 8) & 0xFF, 0u);
  EXPECT_NEAR(int(c & 0xFF), 0x7F, 3);
  EXPECT_EQ(At(px, 50, 50), 0x0000FFu);
  // The blend is not left on the picture.
  EXPECT_EQ(panel.m_apImages[0]->m_dwDrawFlags, 0u);
  panel.Release();
}

}  // namespace
