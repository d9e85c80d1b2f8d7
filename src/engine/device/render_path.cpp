/*
 * Fills the shared render-path word from the device capabilities and publishes it through a
 * pointer that starts null, so InitRenderPathFlags must run before the pointer is used.
 */
#include "engine/device/render_path.h"

#include "engine/device/graphics_device.h"

uint32_t g_renderPathFlags = 0;
uint32_t* g_pRenderPathFlags = nullptr;

void InitRenderPathFlags() {
  g_pRenderPathFlags = &g_renderPathFlags;
  const GfxCaps* caps = GfxGetCaps();
  uint32_t flags = *g_pRenderPathFlags;
  // Both dimensions must pass: 4096 by 2048 takes the else branch.
  if (caps->MaxTextureWidth >= 4096 && caps->MaxTextureHeight >= 4096)
    flags |= RENDER_PATH_BATCHED_TERRAIN;
  else
    flags &= ~RENDER_PATH_BATCHED_TERRAIN;
  if (caps->MaxTextureWidth >= 1024 && caps->MaxTextureHeight >= 1024) flags |= RENDER_PATH_BATCHED_UI;
  // Neither batched path is used in this configuration.
  flags &= ~(RENDER_PATH_BATCHED_TERRAIN | RENDER_PATH_BATCHED_UI);
  *g_pRenderPathFlags = flags;
}
