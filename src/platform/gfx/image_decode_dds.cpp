// DDS reader: 2-D textures in DXT1 to DXT5 or in the common 16-, 24- and
// 32-bit layouts, with the mip levels the file carries.
#include <algorithm>
#include <cstring>

#include "platform/gfx/image_bytes.h"
#include "platform/gfx/image_decode.h"

namespace {

struct DdsLayout {
  uint32_t bits, r, g, b, a;
  GfxFormat format;  // what the texture holds
};

// The uncompressed layouts read; 24-bit and ABGR files are widened or
// reordered into the 32-bit ARGB formats.
constexpr DdsLayout kLayouts[] = {
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, GFX_FMT_A8R8G8B8},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00000000, GFX_FMT_X8R8G8B8},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, GFX_FMT_A8R8G8B8},
    {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00000000, GFX_FMT_X8R8G8B8},
    {24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00000000, GFX_FMT_X8R8G8B8},
    {16, 0xF800, 0x07E0, 0x001F, 0x0000, GFX_FMT_R5G6B5},
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000, GFX_FMT_A1R5G5B5},
    {16, 0x7C00, 0x03E0, 0x001F, 0x0000, GFX_FMT_X1R5G5B5},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000, GFX_FMT_A4R4G4B4},
};

}  // namespace

GfxResult GfxDecodeDds(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  GfxByteReader rd(data, size);
  if (rd.U32() != DDS_MAGIC || rd.U32() != DDS_HEADER_SIZE) return GFX_XERR_INVALIDDATA;
  uint32_t flags = rd.U32();
  uint32_t height = rd.U32();
  uint32_t width = rd.U32();
  rd.U32();  // pitch or linear size: recomputed from the format
  rd.U32();  // depth
  uint32_t mipCount = rd.U32();
  rd.Skip(11 * 4);
  if (rd.U32() != DDS_PIXELFORMAT_SIZE) return GFX_XERR_INVALIDDATA;
  uint32_t pfFlags = rd.U32();
  uint32_t fourCC = rd.U32();
  uint32_t bits = rd.U32();
  uint32_t rMask = rd.U32(), gMask = rd.U32(), bMask = rd.U32(), aMask = rd.U32();
  rd.U32();  // caps
  uint32_t caps2 = rd.U32();
  rd.Skip(3 * 4);
  if (rd.Failed() || (caps2 & (DDSCAPS2_CUBEMAP | DDSCAPS2_VOLUME))) return GFX_XERR_INVALIDDATA;

  GfxFormat format = GFX_FMT_UNKNOWN;
  const DdsLayout* layout = nullptr;
  if (pfFlags & DDPF_FOURCC) {
    if (fourCC == GFX_FMT_DXT1 || fourCC == GFX_FMT_DXT2 || fourCC == GFX_FMT_DXT3 || fourCC == GFX_FMT_DXT4 ||
        fourCC == GFX_FMT_DXT5)
      format = GfxFormat(fourCC);
  } else if (pfFlags & DDPF_RGB) {
    if (!(pfFlags & DDPF_ALPHAPIXELS)) aMask = 0;
    for (const DdsLayout& l : kLayouts)
      if (l.bits == bits && l.r == rMask && l.g == gMask && l.b == bMask && l.a == aMask) {
        layout = &l;
        format = l.format;
        break;
      }
  }
  if (format == GFX_FMT_UNKNOWN) return GFX_XERR_INVALIDDATA;
  if (width == 0 || height == 0 || width > GFX_IMAGE_MAX_SIDE || height > GFX_IMAGE_MAX_SIDE)
    return GFX_XERR_INVALIDDATA;
  const bool widen = layout && layout->bits == 24;
  // Each level's bytes must be in the file before it is allocated.
  auto levelBytes = [&](uint32_t w, uint32_t h) {
    return size_t(widen ? w * 3 : GfxFormatPitch(format, w)) * GfxFormatRows(format, h);
  };
  if (levelBytes(width, height) > rd.Left()) return GFX_XERR_INVALIDDATA;

  uint32_t fullChain = 1;
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2)) ++fullChain;
  uint32_t levels = (flags & DDSD_MIPMAPCOUNT) && mipCount ? std::min(mipCount, fullChain) : 1;

  const bool reorder = layout && layout->bits == 32 && layout->r == 0xFF;
  // A single level that lies in the file as the level holds it (blocks,
  // or pixels neither widened nor reordered) is viewed there when the file
  // outlives the image.
  if (levels == 1 && !widen && !reorder && GfxViewDecodedImage(out, GFX_IFF_DDS, format, width, height, rd.Bytes(0)))
    return GFX_OK;
  if (!GfxInitDecodedImage(out, GFX_IFF_DDS, format, width, height)) return GFX_XERR_INVALIDDATA;
  uint32_t w = width, h = height;
  for (uint32_t i = 0; i < levels; ++i) {
    if (i > 0) {
      if (levelBytes(w, h) > rd.Left()) return GFX_XERR_INVALIDDATA;
      GfxImageLevel lv;
      lv.Width = w;
      lv.Height = h;
      lv.Pitch = GfxFormatPitch(format, w);
      lv.Bits.assign(size_t(lv.Pitch) * GfxFormatRows(format, h), 0);
      out->Levels.push_back(std::move(lv));
    }
    GfxImageLevel& lv = out->Levels[i];
    uint32_t filePitch = widen ? w * 3 : lv.Pitch;
    uint32_t rows = GfxFormatRows(format, h);
    const uint8_t* src = rd.Bytes(size_t(filePitch) * rows);
    if (!src) return GFX_XERR_INVALIDDATA;
    if (widen || reorder) {
      for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          const uint8_t* s = src + size_t(y) * filePitch + x * (widen ? 3 : 4);
          uint32_t argb = widen ? 0xFF000000u | uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0]
                                : uint32_t(s[3]) << 24 | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
          if (format == GFX_FMT_X8R8G8B8) argb |= 0xFF000000u;
          GfxStoreArgb(lv.Bits.data() + size_t(y) * lv.Pitch + x * 4, argb);
        }
    } else {
      std::memcpy(lv.Bits.data(), src, size_t(filePitch) * rows);
    }
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  return GFX_OK;
}
