/*
 * Derives sizes and offsets from vertex format bits, primitive types and pixel formats. The
 * functions keep no state, and codes they do not know mostly yield 0 instead of an error.
 */
#include "platform/gfx/gfx_types.h"

// Walks the vertex elements in their fixed memory order, with off as the running byte offset.
// XYZRHW with DIFFUSE and TEX1 puts the colour at 16, the texture floats at 20 and the stride at
// 28.
GfxVertexLayout GfxDescribeFvf(uint32_t fvf) {
  GfxVertexLayout l;
  uint32_t off = 0;
  switch (fvf & GFX_FVF_POSITION_MASK) {
    case GFX_FVF_XYZ: l.positionFloats = 3; break;
    case GFX_FVF_XYZRHW:
      l.positionFloats = 4;
      l.rhw = true;
      break;
    case GFX_FVF_XYZW: l.positionFloats = 4; break;
    // Blend formats count their extra values with the position: XYZB3 is 3 + 3 floats.
    case GFX_FVF_XYZB1: l.positionFloats = 4; break;
    case GFX_FVF_XYZB2: l.positionFloats = 5; break;
    case GFX_FVF_XYZB3: l.positionFloats = 6; break;
    case GFX_FVF_XYZB4: l.positionFloats = 7; break;
    case GFX_FVF_XYZB5: l.positionFloats = 8; break;
    default: l.positionFloats = 0; break;
  }
  off += l.positionFloats * 4;
  if (fvf & GFX_FVF_NORMAL) {
    l.normalOffset = off;
    off += 12;
  }
  // Point size takes up space but its offset is not recorded.
  if (fvf & GFX_FVF_PSIZE) off += 4;
  if (fvf & GFX_FVF_DIFFUSE) {
    l.diffuseOffset = off;
    off += 4;
  }
  if (fvf & GFX_FVF_SPECULAR) {
    l.specularOffset = off;
    off += 4;
  }
  l.texCount = (fvf & GFX_FVF_TEXCOUNT_MASK) >> GFX_FVF_TEXCOUNT_SHIFT;
  // Eight sets use up bits 16 to 31; a ninth would shift by 32, which is undefined.
  if (l.texCount > 8) l.texCount = 8;
  for (uint32_t i = 0; i < l.texCount; ++i) {
    // Two bits per set above bit 16: 0 two floats, 1 three, 2 four, 3 one.
    static const uint32_t kFloats[4] = {2, 3, 4, 1};
    l.texFloats[i] = kFloats[(fvf >> (16 + 2 * i)) & 3];
    l.texOffset[i] = off;
    off += l.texFloats[i] * 4;
  }
  l.stride = off;
  return l;
}

uint32_t GfxFvfStride(uint32_t fvf) { return GfxDescribeFvf(fvf).stride; }

uint32_t GfxVertexCountOf(GfxPrimitiveType type, uint32_t n) {
  // Without this, strips and fans of no primitives would still count 1 or 2 vertices.
  if (n == 0) return 0;
  switch (type) {
    case GFX_PT_POINTLIST: return n;
    case GFX_PT_LINELIST: return n * 2;
    case GFX_PT_LINESTRIP: return n + 1;
    case GFX_PT_TRIANGLELIST: return n * 3;
    case GFX_PT_TRIANGLESTRIP:
    case GFX_PT_TRIANGLEFAN: return n + 2;
  }
  return 0;
}

uint32_t GfxFormatBytesPerPixel(GfxFormat fmt) {
  switch (fmt) {
    case GFX_FMT_A8R8G8B8:
    case GFX_FMT_X8R8G8B8:
    case GFX_FMT_R32F:
    case GFX_FMT_D24S8:
    case GFX_FMT_D24X8:
    case GFX_FMT_D32: return 4;
    case GFX_FMT_R8G8B8: return 3;
    case GFX_FMT_R5G6B5:
    case GFX_FMT_X1R5G5B5:
    case GFX_FMT_A1R5G5B5:
    case GFX_FMT_A4R4G4B4:
    case GFX_FMT_D16: return 2;
    case GFX_FMT_A8: return 1;
    // Block formats land here too, as they have no whole bytes per pixel.
    default: return 0;
  }
}

bool GfxIsBlockFormat(GfxFormat fmt) {
  return fmt == GFX_FMT_DXT1 || fmt == GFX_FMT_DXT2 || fmt == GFX_FMT_DXT3 || fmt == GFX_FMT_DXT4 ||
         fmt == GFX_FMT_DXT5;
}

uint32_t GfxFormatPitch(GfxFormat fmt, uint32_t width) {
  if (GfxIsBlockFormat(fmt)) {
    // Partial blocks count whole: a DXT1 row 5 pixels wide is 2 blocks, 16 bytes.
    uint32_t blocks = (width + 3) / 4;
    if (blocks == 0) blocks = 1;
    return blocks * (fmt == GFX_FMT_DXT1 ? 8 : 16);
  }
  return width * GfxFormatBytesPerPixel(fmt);
}

// Counts rows of pitch bytes, so for block formats a height of 10 gives 3.
uint32_t GfxFormatRows(GfxFormat fmt, uint32_t height) {
  if (GfxIsBlockFormat(fmt)) {
    uint32_t rows = (height + 3) / 4;
    return rows == 0 ? 1 : rows;
  }
  return height;
}

bool GfxIsDepthFormat(GfxFormat fmt) {
  return fmt == GFX_FMT_D16 || fmt == GFX_FMT_D24S8 || fmt == GFX_FMT_D24X8 || fmt == GFX_FMT_D32;
}
