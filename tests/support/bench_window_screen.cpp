/*
 * Prepares the process-wide state a window needs to draw: video driver, device, fonts, screen size
 * and layout, object registry, then the shared pictures. The steps run in a fixed order and stop
 * at the first failure, leaving what earlier steps set up in place.
 */
#include "support/bench_window_screen.h"

#include <cstdlib>

#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/ui_font_set.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

GfxApi* MakeBenchNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

BCImage* MakeBenchPicture(int width, int height) {
  auto* image = new BCImage;
  image->CreateBlank(width, height, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  return image;
}

int StartBenchWindowScreen(GfxApi* (*factory)(), UiFontSet* fonts) {
  // Set before the device is made, since SDL reads it when its video starts; the 1 replaces a
  // value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory(factory);
  if (!GfxCreateDirect3D() || !InitializeGraphics(1024, 768, 1024, 768, 1) || GfxCreateSharedQuadBuffers() != 1)
    return 0;
  if (!fonts->Create()) return 0;
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
  InitVideoModeDependentVariable();
  InitUILayout();
  if (g_bcInstMgr.Init() != 1) return 0;
  InstallObjHandleHooks();
  // Made last, because a picture needs the current device; the globals keep the pointers and
  // nothing here frees them.
  g_pRedTex = MakeBenchPicture(4, 4);
  g_pBlueTex = MakeBenchPicture(4, 4);
  g_pBagGridImage = MakeBenchPicture(232, 105);
  return 1;
}
