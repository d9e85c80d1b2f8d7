// Opens the game window as start-up does and keeps it until it is closed
// or the time runs out, so scripts can look at it from outside.
//   orun-windowcheck [--width N] [--height N] [--fullscreen] [--title UTF8]
//                    [--seconds N]
// Prints "client WxH" once the window is up and "quit" when it was closed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_window.h"
#include "engine/device/screen_size.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"

int main(int argc, char** argv) {
  int width = 1024, height = 768, windowed = 1, seconds = 10;
  std::string title = "orun window check";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--width" && hasValue)
      width = std::atoi(argv[++i]);
    else if (a == "--height" && hasValue)
      height = std::atoi(argv[++i]);
    else if (a == "--title" && hasValue)
      title = argv[++i];
    else if (a == "--seconds" && hasValue)
      seconds = std::atoi(argv[++i]);
    else if (a == "--fullscreen")
      windowed = 0;
    else {
      std::fprintf(stderr, "unknown argument: %s\n", a.c_str());
      return 2;
    }
  }
  // The game hands the window code-page text, as its text table holds it.
  std::string codePageTitle = PlatUtf8ToCodePage(title.c_str(), PlatGetActiveCodePage());
  g_bWindowed = windowed;
  int clientWidth = 0, clientHeight = 0;
  if (!CreateMSWindow(width, height, windowed, MainWndProc, nullptr, nullptr, nullptr, nullptr, nullptr,
                      codePageTitle.c_str(), codePageTitle.c_str(), &clientWidth, &clientHeight)) {
    std::fprintf(stderr, "CreateMSWindow ERROR\n");
    return 1;
  }
  std::printf("client %dx%d\n", clientWidth, clientHeight);
  std::fflush(stdout);
  uint32_t start = timeGetTime();
  while (timeGetTime() - start < uint32_t(seconds) * 1000u) {
    if (!PumpOneMessage()) {
      std::printf("quit\n");
      std::fflush(stdout);
      return 0;
    }
    Sleep(5);
  }
  return 0;
}
