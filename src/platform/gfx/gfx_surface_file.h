// Writes a rectangle of a surface to an image file.
#pragma once

#include "platform/gfx/gfx_device.h"

// Saves the rectangle (null: the whole surface) as an uncompressed 24-bit
// BMP file at a real path. Answers GFX_OK, or a failure when the surface
// cannot be read or the file cannot be written.
GfxResult GfxSaveSurfaceToBmpFile(const char* path, GfxSurface* surface, const GfxRect* rect);
