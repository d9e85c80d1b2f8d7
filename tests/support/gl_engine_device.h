// An OpenGL device under a real display (Xvfb in CI), installed as the
// engine's one device with its shared buffers, for tests that read back
// what the engine drew. Tests skip when no display or GL context exists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "support/gl_test_device.h"
#include "support/temp_dir.h"

// Each test runs in a fresh temporary folder.
class GlEngineDeviceTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Skips the test (from SetUp) unless a device of width x height exists.
  void StartDevice(uint32_t width, uint32_t height);
  bool Started() const { return m_dev != nullptr; }

  // The pixels of a render-target surface as A8R8G8B8, top row first.
  std::vector<uint32_t> ReadTarget(GfxSurface* target);
  std::vector<uint32_t> ReadBackBuffer();
  // The floats of an R32F render-target texture's level 0.
  std::vector<float> ReadFloatTarget(GfxTexture* texture);
  // A texture of one colour (A8R8G8B8, managed).
  GfxTexture* SolidTexture(uint32_t argb, uint32_t size = 4);

  uint32_t m_width = 0, m_height = 0;
  GfxDevice* m_dev = nullptr;

 private:
  GlTestDevice m_gl;
};
