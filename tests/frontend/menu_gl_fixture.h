// The menu tests on the OpenGL back end: a 1024x768 device with the sample
// world's option pages written, one frame drawn and read back, and a pixel
// of it. Runs under a display (scripts/with-display.sh); without one the
// device does not start and the tests skip.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "../../tools/sampledata/sample_option_pages.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "support/gl_engine_device.h"

class MenuGlTest : public GlEngineDeviceTest {
 protected:
  static constexpr int kMenuW = 1024, kMenuH = 768;

  // Starts the device and writes the option pages; Started() answers 0
  // without a display.
  void StartMenuDevice() {
    StartDevice(kMenuW, kMenuH);
    if (!Started()) return;
    g_iNationCode = 0;
    g_iScreenWidth = kMenuW;
    g_iScreenHeight = kMenuH;
    WriteSampleOptionPages(std::filesystem::path(m_dir));
  }
  template <class Fn>
  std::vector<uint32_t> Frame(Fn draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  static uint32_t At(const std::vector<uint32_t>& px, int x, int y) {
    return px[size_t(y) * kMenuW + size_t(x)] & 0xFFFFFFu;
  }
};
