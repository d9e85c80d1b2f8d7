#include "platform/window/video_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool Named(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0];
}

// The drivers that draw nowhere a player sees.
bool DrawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int StartWith(const char* driver) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  const int ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}

constexpr uint32_t kDisplayRetryMs = 50;

int StartVideo(uint32_t displayWaitMs) {
  // Termination signals end the process as they do for any program; they
  // must not turn into close requests that full screen would ignore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Named("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 1 : 0;
  if (Named("DISPLAY")) {
    const uint32_t start = SDL_GetTicks();
    for (;;) {
      if (StartWith("x11")) return 1;
      if (SDL_GetTicks() - start >= displayWaitMs) break;
      SDL_Delay(kDisplayRetryMs);
    }
    if (Named("WAYLAND_DISPLAY") && StartWith("wayland")) return 1;
    SDL_SetError("the display %s does not open", std::getenv("DISPLAY"));
    return 0;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
  if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    return 0;
  }
  return 1;
}
}  // namespace

int PlatInitVideo() { return PlatInitVideoWithin(PLAT_DISPLAY_WAIT_MS); }

int PlatInitVideoWithin(uint32_t displayWaitMs) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return 1;
  if (StartVideo(displayWaitMs)) return 1;
  std::fprintf(stderr, "video: %s\n", SDL_GetError());
  std::fflush(stderr);
  return 0;
}
