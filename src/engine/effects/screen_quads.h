// Screen-space quads of one texture through the shared quad buffer, for the
// glow passes: white screen vertices with their corners moved by -0.5 pixel,
// two triangles in one draw, the texture on stage 0.
#pragma once

#include "platform/gfx/gfx_device.h"

// (x, y) to (x + width, y + height), the texture times the weight (opaque, or
// added to the target).
void DrawWeightedQuad(GfxTexture* texture, float x, float y, float width, float height, float weight, int opaque);
// The target multiplied by the texture.
void DrawMultiplyQuad(GfxTexture* texture, float width, float height);
// The texture copied over the target.
void DrawOpaqueQuad(GfxTexture* texture, float width, float height);
// The texture added over the target, coordinates inset by 1/1024.
void DrawFullScreenQuad(GfxTexture* texture, float width, float height);
