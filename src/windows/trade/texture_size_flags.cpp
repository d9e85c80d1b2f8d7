/*
 * Holds the one flag word and the pointer that readers use. InitTextureSizeFlags sets the pointer
 * before it looks at the device, so the pointer is valid from then on even when no caps can be
 * had.
 */
#include "windows/trade/texture_size_flags.h"

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_types.h"

TextureSizeFlags g_textureSizeFlags;
TextureSizeFlags* g_pTextureSizeFlags = nullptr;

void InitTextureSizeFlags() {
  g_pTextureSizeFlags = &g_textureSizeFlags;
  const GfxCaps* caps = GfxGetCaps();
  // Without caps both maxima count as 0, so neither size test passes.
  const uint32_t w = caps ? caps->MaxTextureWidth : 0, h = caps ? caps->MaxTextureHeight : 0;
  if (w >= 4096 && h >= 4096)
    g_textureSizeFlags.Set(TEXTURE_SIZE_4096);
  else
    g_textureSizeFlags.Unset(TEXTURE_SIZE_4096);
  if (w >= 1024 && h >= 1024) g_textureSizeFlags.Set(TEXTURE_SIZE_1024);
  // Both bits end cleared whatever the device reports: the readers keep
  // their small-texture paths.
  g_textureSizeFlags.Unset(TEXTURE_SIZE_4096 | TEXTURE_SIZE_1024);
}

int StartupStepReturnsOne() { return 1; }
