// TGA reader: colour-mapped, true-colour and grey images, uncompressed or
// run-length packed, in any of the four corner orders.
#include <cstring>
#include <memory>

#include "platform/gfx/image_bytes.h"
#include "platform/gfx/image_decode.h"
#include "platform/system/little_endian.h"

namespace {

uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// A 15/16-bit TGA pixel (X1R5G5B5 layout) as ARGB.
uint32_t Tga16ToArgb(const uint8_t* p, bool alpha) {
  uint32_t v = LoadU16(p);
  return ((!alpha || (v & 0x8000)) ? 0xFF000000u : 0) | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 |
         Expand5(v & 31);
}

uint32_t TgaPixelToArgb(const uint8_t* p, uint32_t bytes, bool alpha) {
  switch (bytes) {
    case 1: return 0xFF000000u | uint32_t(p[0]) * 0x010101u;
    case 2: return Tga16ToArgb(p, alpha);
    case 3: return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default: return GfxLoadArgb(p);
  }
}

}  // namespace

GfxResult GfxDecodeTga(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  GfxByteReader rd(data, size);
  uint8_t idLength = rd.U8();
  uint8_t mapType = rd.U8();
  uint8_t imageType = rd.U8();
  uint16_t mapFirst = rd.U16();
  uint16_t mapLength = rd.U16();
  uint8_t mapBits = rd.U8();
  rd.U16();
  rd.U16();
  uint16_t width = rd.U16();
  uint16_t height = rd.U16();
  uint8_t bpp = rd.U8();
  uint8_t desc = rd.U8();
  if (rd.Failed() || mapType > 1) return GFX_XERR_INVALIDDATA;
  bool rle = (imageType & TGA_RLE_BIT) != 0;
  uint8_t kind = imageType & ~TGA_RLE_BIT;
  uint32_t alphaBits = desc & TGA_DESC_ALPHA_MASK;

  // Pixel size in the file and the texture format it becomes.
  uint32_t pixelBytes = 0;
  GfxFormat format = GFX_FMT_UNKNOWN;
  if (kind == TGA_COLORMAPPED) {
    if (mapType != 1 || bpp != 8 || (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32))
      return GFX_XERR_INVALIDDATA;
    pixelBytes = 1;
    format = mapBits == 32 || (mapBits == 16 && alphaBits) ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8;
  } else if (kind == TGA_TRUECOLOR) {
    if (bpp == 15 || bpp == 16)
      format = bpp == 16 && alphaBits ? GFX_FMT_A1R5G5B5 : GFX_FMT_X1R5G5B5;
    else if (bpp == 24)
      format = GFX_FMT_X8R8G8B8;
    else if (bpp == 32)
      format = GFX_FMT_A8R8G8B8;
    else
      return GFX_XERR_INVALIDDATA;
    pixelBytes = (bpp + 7u) / 8u;
  } else if (kind == TGA_GREY) {
    if (bpp != 8) return GFX_XERR_INVALIDDATA;
    pixelBytes = 1;
    format = GFX_FMT_X8R8G8B8;
  } else {
    return GFX_XERR_INVALIDDATA;
  }

  rd.Skip(idLength);
  // The colour map (kept for colour-mapped images, skipped otherwise).
  uint32_t palette[256] = {};
  if (mapType == 1) {
    uint32_t entryBytes = (mapBits + 7u) / 8u;
    const uint8_t* map = rd.Bytes(size_t(mapLength) * entryBytes);
    if (!map) return GFX_XERR_INVALIDDATA;
    if (kind == TGA_COLORMAPPED)
      for (uint32_t i = 0; i < mapLength; ++i)
        if (uint32_t(mapFirst) + i < 256)
          palette[mapFirst + i] = TgaPixelToArgb(map + i * entryBytes, entryBytes, mapBits == 16 && alphaBits);
  }
  // The pixels must be in the file before the picture is allocated: all of
  // them when uncompressed, one packet (count byte and a pixel) per 128
  // pixels at least when run-length packed.
  const size_t count = size_t(width) * height;
  const size_t least = rle ? (count + 127) / 128 * (1 + pixelBytes) : count * pixelBytes;
  if (rd.Failed() || least > rd.Left()) return GFX_XERR_INVALIDDATA;
  const bool topDown = (desc & TGA_DESC_TOP_TO_BOTTOM) != 0;
  const bool rightToLeft = (desc & TGA_DESC_RIGHT_TO_LEFT) != 0;
  // Unpacked 32-bit true-colour rows, top first and left to right, lie in
  // the file as the level holds them: they are viewed there when the file
  // outlives the image.
  if (kind == TGA_TRUECOLOR && pixelBytes == 4 && !rle && topDown && !rightToLeft &&
      GfxViewDecodedImage(out, GFX_IFF_TGA, format, width, height, rd.Bytes(0)))
    return GFX_OK;
  if (!GfxInitDecodedImage(out, GFX_IFF_TGA, format, width, height)) return GFX_XERR_INVALIDDATA;

  // Every pixel in file order, then placed by the corner order. Unpacked
  // pixels are read where they lie in the file; packed ones are unpacked
  // first (every one of them is written).
  const uint8_t* pixels = nullptr;
  std::unique_ptr<uint8_t[]> unpacked;
  if (!rle) {
    pixels = rd.Bytes(count * pixelBytes);
    if (!pixels) return GFX_XERR_INVALIDDATA;
  } else {
    unpacked.reset(new uint8_t[count * pixelBytes]);
    pixels = unpacked.get();
    size_t done = 0;
    while (done < count) {
      uint8_t head = rd.U8();
      if (rd.Failed()) return GFX_XERR_INVALIDDATA;
      size_t run = (head & 0x7F) + 1u;
      // A packet running past the last pixel is cut at the image's end.
      size_t take = run < count - done ? run : count - done;
      if (head & 0x80) {
        const uint8_t* px = rd.Bytes(pixelBytes);
        if (!px) return GFX_XERR_INVALIDDATA;
        for (size_t i = 0; i < take; ++i) std::memcpy(&unpacked[(done + i) * pixelBytes], px, pixelBytes);
      } else {
        const uint8_t* px = rd.Bytes(run * pixelBytes);
        if (!px) return GFX_XERR_INVALIDDATA;
        std::memcpy(&unpacked[done * pixelBytes], px, take * pixelBytes);
      }
      done += take;
    }
  }

  GfxImageLevel& lv = out->Levels[0];
  const uint32_t outBytes = GfxFormatBytesPerPixel(format);
  // A 32-bit true-colour pixel is stored as it lies in the file: rows in
  // left-to-right order are copied whole.
  if (kind == TGA_TRUECOLOR && pixelBytes == 4 && outBytes == 4 && !rightToLeft) {
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(lv.Bits.data() + size_t(topDown ? y : height - 1 - y) * lv.Pitch, &pixels[size_t(y) * width * 4],
                  size_t(width) * 4);
    return GFX_OK;
  }
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = lv.Bits.data() + size_t(topDown ? y : height - 1 - y) * lv.Pitch;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* src = &pixels[(size_t(y) * width + x) * pixelBytes];
      uint8_t* dst = row + size_t(rightToLeft ? width - 1 - x : x) * outBytes;
      if (outBytes == 2) {
        dst[0] = src[0];
        dst[1] = src[1];
        if (format == GFX_FMT_X1R5G5B5) dst[1] |= 0x80;
      } else {
        uint32_t argb = kind == TGA_COLORMAPPED ? palette[src[0]] : TgaPixelToArgb(src, pixelBytes, false);
        GfxStoreArgb(dst, argb);
      }
    }
  }
  return GFX_OK;
}
