#include "app/login_loop.h"

#include <cstdio>

#include "app/main_window.h"
#include "engine/device/graphics_device.h"
#include "platform/system/clock.h"

int RunLoginLoop() {
  std::printf("RunLoginLoop pass[1]\n");
  std::fflush(stdout);
  for (;;) {
    if (!PumpOneMessage()) return 0;
    GfxClear(0xFF000000u);
    GfxPresent();
    Sleep(16);
  }
}
