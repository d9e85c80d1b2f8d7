// An OpenGL device under a real display (Xvfb in CI), installed as the
// engine's one device with its shared buffers, for tests that read back
// what the engine drew. Tests skip when no display or GL context exists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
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

  // One frame: the target and depth cleared (to clearRgb, opaque), draw()
  // inside a scene, and the back buffer read back.
  std::vector<uint32_t> DrawAndReadBack(const std::function<void()>& draw, uint32_t clearRgb = 0);
  // The colour of a read-back pixel, alpha left out.
  uint32_t PixelAt(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  // A TGA picture of one opaque colour, written into the test's folder.
  void WriteOpaqueTga(const std::string& relPath, int w, int h, uint32_t rgb);
  // A button's three frames (prefix0.tga .. prefix2.tga), all of one colour.
  void WriteButtonFrames(const std::string& prefix, int w, int h, uint32_t rgb);

  uint32_t m_width = 0, m_height = 0;
  GfxDevice* m_dev = nullptr;

 private:
  GlTestDevice m_gl;
};
