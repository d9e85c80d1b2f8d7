/*
 * Turns single pixels into ARGB words and back, and unpacks DXT blocks into the same words through
 * the same widening helpers. Widening repeats a channel's high bits in its low ones and narrowing
 * drops the low bits, so a 16-bit colour survives the trip to ARGB and back unchanged. Nothing is
 * kept between calls, and buffer sizes are left to the caller.
 */
#include "platform/gfx/image_pixels.h"

#include <cstring>

#include "platform/system/little_endian.h"

namespace {
// Repeating the top bits makes full scale reach 255: 31 gives 248 | 7 = 255, where a plain shift
// would stop at 248.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
uint32_t Expand4(uint32_t v) { return v * 17; }
uint32_t From565(uint16_t c) {
  return 0xFF000000u | Expand5(c >> 11) << 16 | Expand6((c >> 5) & 63) << 8 | Expand5(c & 31);
}
}  // namespace

uint32_t GfxPixelToArgb(GfxFormat format, const uint8_t* p) {
  uint32_t v32;
  uint16_t v16;
  switch (format) {
    case GFX_FMT_A8R8G8B8: std::memcpy(&v32, p, 4); return v32;
    case GFX_FMT_X8R8G8B8: std::memcpy(&v32, p, 4); return v32 | 0xFF000000u;
    case GFX_FMT_R5G6B5: return From565(LoadU16(p));
    case GFX_FMT_X1R5G5B5:
    case GFX_FMT_A1R5G5B5:
      v16 = LoadU16(p);
      return ((format == GFX_FMT_X1R5G5B5 || (v16 & 0x8000)) ? 0xFF000000u : 0) | Expand5((v16 >> 10) & 31) << 16 |
             Expand5((v16 >> 5) & 31) << 8 | Expand5(v16 & 31);
    case GFX_FMT_A4R4G4B4:
      v16 = LoadU16(p);
      return Expand4(v16 >> 12) << 24 | Expand4((v16 >> 8) & 15) << 16 | Expand4((v16 >> 4) & 15) << 8 |
             Expand4(v16 & 15);
    // A format not listed reads as transparent black; GfxPixelFromArgb leaves the destination
    // untouched for one.
    default: return 0;
  }
}

void GfxPixelFromArgb(GfxFormat format, uint32_t c, uint8_t* p) {
  uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  switch (format) {
    case GFX_FMT_A8R8G8B8: std::memcpy(p, &c, 4); break;
    case GFX_FMT_X8R8G8B8:
      c |= 0xFF000000u;
      std::memcpy(p, &c, 4);
      break;
    case GFX_FMT_R5G6B5: StoreU16(p, uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3))); break;
    case GFX_FMT_X1R5G5B5:
    case GFX_FMT_A1R5G5B5:
      // One bit of alpha is left, so 128 and above becomes opaque; X1R5G5B5 has its spare bit set
      // whatever the alpha.
      StoreU16(p, uint16_t((format == GFX_FMT_X1R5G5B5 || a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 |
                           (b >> 3)));
      break;
    case GFX_FMT_A4R4G4B4: StoreU16(p, uint16_t((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4))); break;
    default: break;
  }
}

void GfxDecodeDxtBlock(GfxFormat format, const uint8_t* block, uint32_t out[16]) {
  // DXT2..5 carry 8 bytes of alpha before the colour block.
  const uint8_t* colour = format == GFX_FMT_DXT1 ? block : block + 8;
  uint16_t c0 = LoadU16(colour), c1 = LoadU16(colour + 2);
  uint32_t pal[4];
  pal[0] = From565(c0);
  pal[1] = From565(c1);
  auto mix = [&](int wa, int wb, int div) {
    uint32_t r = 0xFF000000u;
    // Stops before bits 24 to 31: alpha stays at the 0xFF set above and is not blended.
    for (int sh = 0; sh < 24; sh += 8) {
      uint32_t a = (pal[0] >> sh) & 0xFF, b = (pal[1] >> sh) & 0xFF;
      r |= ((a * wa + b * wb) / div & 0xFF) << sh;
    }
    return r;
  };
  // The order of the raw 565 words selects the DXT1 mode; the other formats use four colours in
  // either order.
  if (c0 > c1 || format != GFX_FMT_DXT1) {
    pal[2] = mix(2, 1, 3);
    pal[3] = mix(1, 2, 3);
  } else {
    pal[2] = mix(1, 1, 2);
    pal[3] = 0;  // transparent black
  }
  uint32_t idx = LoadU32(colour + 4);
  for (int i = 0; i < 16; ++i) out[i] = pal[(idx >> (2 * i)) & 3];
  if (format == GFX_FMT_DXT2 || format == GFX_FMT_DXT3) {
    for (int i = 0; i < 16; ++i) {
      // Two pixels share a byte, the even one in the low nibble: pixel 5 is the high nibble of
      // block[2].
      uint32_t a = (block[i / 2] >> ((i & 1) * 4)) & 15;
      out[i] = (out[i] & 0x00FFFFFFu) | Expand4(a) << 24;
    }
  } else if (format == GFX_FMT_DXT4 || format == GFX_FMT_DXT5) {
    uint32_t a0 = block[0], a1 = block[1];
    uint32_t ap[8] = {a0, a1};
    if (a0 > a1) {
      // With a0 = 255 and a1 = 0, ap[2] is 6 * 255 / 7 = 218.
      for (int i = 1; i <= 6; ++i) ap[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
      for (int i = 1; i <= 4; ++i) ap[i + 1] = ((5 - i) * a0 + i * a1) / 5;
      ap[6] = 0;
      ap[7] = 255;
    }
    // The 3-bit indices cross byte borders (pixel 2 takes bits 6 to 8), so the six bytes are
    // joined first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0x00FFFFFFu) | ap[(bits >> (3 * i)) & 7] << 24;
  }
}
