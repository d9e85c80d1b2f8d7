// A hidden window and an OpenGL device on it, for tests that read back what
// was drawn under a real display (Xvfb with Mesa's software renderer in CI).
// Every GL test opens its device here; GlEngineDeviceTest installs one as
// the engine's device.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/gfx_device.h"

struct SDL_Window;

class GlTestDevice {
 public:
  GlTestDevice() = default;
  GlTestDevice(const GlTestDevice&) = delete;
  GlTestDevice& operator=(const GlTestDevice&) = delete;
  ~GlTestDevice() { Close(); }

  // Opens a window of width x height and a device on it: an X8R8G8B8 back
  // buffer, a D24S8 depth buffer, no wait for the vertical blank. Answers ""
  // or why there is none (no display, no window, no OpenGL 2.1 context), for
  // the test to skip with.
  std::string Open(uint32_t width, uint32_t height, const char* title);
  // Releases the device, its interface and the window. SDL stays up:
  // unloading the GL driver would leave its allocations without names for
  // the leak checker's suppressions.
  void Close();

  SDL_Window* m_window = nullptr;
  GfxApi* m_api = nullptr;
  GfxDevice* m_dev = nullptr;
};
