// What the character windows' drawing tests share: a 1024x768 device, the
// home nation, the player's world from equip_page_world, solid pictures
// written where a window loads them, and one draw of the window read back
// at pixels given from its origin.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/panel_def.h"
#include "windows/trade/equip_page_world.h"

template <class Window>
class CharacterWindowGLTest : public GlEngineDeviceTest, public equip_page_world::EquipPageWorld {
 protected:
  static constexpr int kScreenW = 1024, kScreenH = 768;

  CharacterWindowGLTest(int x, int y) : m_iX(x), m_iY(y) {}

  // The device, nation 0 and the world; false without a device.
  bool StartScreen() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return false;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    StartWorld(12000);
    return true;
  }
  void Solid(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_win.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  // The colour at (dx, dy) from the window's origin.
  uint32_t At(const std::vector<uint32_t>& px, int dx, int dy) const {
    return px[size_t(m_iY + dy) * m_width + size_t(m_iX + dx)] & 0xFFFFFFu;
  }

  const int m_iX, m_iY;
  int m_savedNation = 0;
  PanelDef m_def;
  Window m_win;
};
