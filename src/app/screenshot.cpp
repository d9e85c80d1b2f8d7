/*
 * Probes numbered paths in turn and hands the first unused one to the device layer, without
 * retrying a failed save.
 */
#include "app/screenshot.h"

#include <cstdio>

#include "core/files/file_access.h"
#include "engine/device/render_state_cache.h"

int SaveScreenshot() {
  char path[64];
  for (int n = 0; n < 999; ++n) {
    std::snprintf(path, sizeof path, ".\\screenshot\\ORUN_SHOT%03d.bmp", n);
    if (FileExists(path, nullptr)) continue;
    return GfxSaveScreenshot(path);
  }
  return 0;
}
