// Pixel conversions between the texture formats the image readers produce
// and 32-bit ARGB, on raw rows (the device's surfaces have their own).
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_types.h"

// One pixel of an uncompressed 16- or 32-bit format as A8R8G8B8.
uint32_t GfxPixelToArgb(GfxFormat format, const uint8_t* p);
// One A8R8G8B8 colour stored in an uncompressed 16- or 32-bit format.
void GfxPixelFromArgb(GfxFormat format, uint32_t argb, uint8_t* p);
// Decodes one 4x4 block of a DXT format into 16 ARGB pixels, row by row.
void GfxDecodeDxtBlock(GfxFormat format, const uint8_t* block, uint32_t out[16]);
