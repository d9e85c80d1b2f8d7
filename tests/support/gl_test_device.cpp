#include "support/gl_test_device.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/gfx/gfx_gl_device.h"

std::string GlTestDevice::Open(uint32_t width, uint32_t height, const char* title) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !display[0]) return "no display";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // An earlier test of the binary may have started video on the headless
  // driver, which makes no OpenGL windows: start it again on X11.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    for (int i = 0; i < 64 && SDL_WasInit(SDL_INIT_VIDEO) && (!driver || std::strcmp(driver, "x11") != 0); ++i)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A display server under load (many test processes connecting at once)
  // can turn a connection away for a moment: wait up to five seconds for
  // it to take one before calling the display unavailable.
  for (int attempt = 0; SDL_Init(SDL_INIT_VIDEO) != 0; ++attempt) {
    if (attempt == 50 || std::strstr(SDL_GetError(), "not available") == nullptr)
      return std::string("no video: ") + SDL_GetError();
    SDL_Delay(100);
  }
  m_window = SDL_CreateWindow(title, 0, 0, int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!m_window) return std::string("no window: ") + SDL_GetError();
  m_api = GfxCreateGLApi();
  GfxPresentParams p;
  p.BackBufferWidth = width;
  p.BackBufferHeight = height;
  p.BackBufferFormat = GFX_FMT_X8R8G8B8;
  p.BackBufferCount = 2;
  p.SwapEffect = GFX_SWAPEFFECT_DISCARD;
  p.Windowed = 1;
  p.EnableAutoDepthStencil = 1;
  p.AutoDepthStencilFormat = GFX_FMT_D24S8;
  p.PresentationInterval = GFX_PRESENT_INTERVAL_IMMEDIATE;
  if (m_api->CreateDevice(0, GFX_DEVTYPE_HAL, m_window, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &m_dev) != GFX_OK) {
    m_dev = nullptr;
    return "no OpenGL 2.1 context";
  }
  return "";
}

void GlTestDevice::Close() {
  if (m_dev) m_dev->Release();
  if (m_api) m_api->Release();
  if (m_window) SDL_DestroyWindow(m_window);
  m_dev = nullptr;
  m_api = nullptr;
  m_window = nullptr;
}
