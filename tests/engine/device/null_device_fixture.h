// Runs the device module on the recording null device: each test configures
// the fake adapter, then creates the api through the module as start-up does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/window/message_box.h"
#include "support/saved_values.h"

class NullDeviceTest : public ::testing::Test {
 protected:
  static GfxNullAdapter& Adapter() {
    static GfxNullAdapter adapter = GfxNullAdapter::Typical();
    return adapter;
  }
  static GfxApi* MakeApi() { return new GfxNullApi(Adapter()); }

  void SetUp() override {
    // Message boxes are only recorded, never shown: these tests run headless
    // even when a display is there.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Adapter() = GfxNullAdapter::Typical();
    PlatClearShownMessageBoxes();
    // The mode check remembers a 32-bit mode once one was found: each test
    // starts before the first check, as start-up does.
    m_saved.Keep(g_b32BitModeFound);
    g_b32BitModeFound = 0;
    GfxSetApiFactory(&NullDeviceTest::MakeApi);
  }

  void TearDown() override { m_saved.Restore(); }

  GfxNullApi* Api() { return static_cast<GfxNullApi*>(g_pDirect3D); }
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }

  // Creates the api and a windowed or full-screen device of the size.
  void StartDevice(int width, int height, int windowed) {
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(width, height, width, height, windowed), 1);
    ASSERT_NE(g_pD3DDevice, nullptr);
  }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const auto& b : PlatGetShownMessageBoxes()) out.push_back(b.text);
    return out;
  }

  SavedValues m_saved;
};
