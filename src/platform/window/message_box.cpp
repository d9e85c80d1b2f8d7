#include "platform/window/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/text/code_page.h"

namespace {
std::mutex g_lock;
std::vector<PlatShownMessageBox> g_shown;

bool CanShowWindow() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  if (std::getenv("ORUN_NO_MESSAGE_BOX")) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && display[0]) || (wayland && wayland[0]);
}
}  // namespace

int PlatMessageBox(const char* title, const char* text, unsigned flags) {
  std::string t = title ? title : "";
  std::string m = text ? text : "";
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_shown.push_back({t, m});
  }
  std::string t8 = PlatCodePageToUtf8(t.c_str(), PlatGetActiveCodePage());
  std::string m8 = PlatCodePageToUtf8(m.c_str(), PlatGetActiveCodePage());
  std::fprintf(stderr, "[%s] %s\n", t8.c_str(), m8.c_str());
  std::fflush(stderr);
  if (CanShowWindow()) {
    Uint32 kind = (flags & 0xF0) == PLAT_MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                  : (flags & 0xF0) == PLAT_MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                          : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(kind, t8.c_str(), m8.c_str(), nullptr);
  }
  return 1;
}

std::vector<PlatShownMessageBox> PlatGetShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_shown;
}

void PlatClearShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_shown.clear();
}
