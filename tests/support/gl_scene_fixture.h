// A small world scene on the OpenGL back end for tests that draw world
// objects and read them back at fixed pixels: a square window, one-colour
// pictures that model subsets find by the colour word in their texture name
// ("red.tga", "green.tga", "blue.tga", "white.tga"), and a camera at
// (0, 0, -50) looking along +z with an orthographic projection of one world
// unit per pixel, so the world point (x, y, 0) lies at the pixel
// (width / 2 + x, height / 2 - y). Tests skip without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/gl_engine_device.h"

class BCImage;

inline constexpr uint32_t GL_SCENE_RED = 0xFFFF0000u;
inline constexpr uint32_t GL_SCENE_GREEN = 0xFF00FF00u;
inline constexpr uint32_t GL_SCENE_BLUE = 0xFF0000FFu;
inline constexpr uint32_t GL_SCENE_WHITE = 0xFFFFFFFFu;

class GlSceneTest : public GlEngineDeviceTest {
 protected:
  void TearDown() override;
  // StartDevice, the pictures, the model texture source and the camera;
  // returns with Started() false when the test was skipped.
  void StartScene(uint32_t width, uint32_t height);
  // The picture of a colour word (null for another word).
  BCImage* Picture(const std::string& word) const;

  // A frame cleared to black with depth 1 and lighting off; End reads it.
  void Begin();
  std::vector<uint32_t> End();
  // The RGB of the pixel under the world point (x, y, 0).
  uint32_t At(const std::vector<uint32_t>& pixels, float x, float y) const;
  static uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }
};
