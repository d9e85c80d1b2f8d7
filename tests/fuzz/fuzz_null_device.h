// Shared by the fuzz targets that draw: the graphics device made on the null
// device (no window, no GPU) with the shared quad buffers, once per process.
#pragma once

#include <cstdlib>

#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "platform/gfx/gfx_null_device.h"

namespace fuzz {

// Makes the device at the given back-buffer size; ends the process when it
// cannot, as no input could be tried without it.
inline void StartNullDevice(int width, int height) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory([]() -> GfxApi* { return new GfxNullApi(GfxNullAdapter::Typical()); });
  if (GfxCreateDirect3D() != 1 || InitializeGraphics(width, height, width, height, 1) != 1) std::abort();
  if (!g_pQuadVB && GfxCreateSharedQuadBuffers() != 1) std::abort();
  // The device checks every draw but keeps no record of it: nothing here
  // reads the records, and kept for a whole run they grew with every draw
  // (gigabytes, and a copy of the whole list at each growth).
  if (auto* device = dynamic_cast<GfxNullDevice*>(GfxGetDevice())) device->SetRecordDraws(false);
}

}  // namespace fuzz
