#include "platform/gfx/texture_loader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_resources.h"
#include "platform/gfx/image_pixels.h"

namespace {

uint32_t NextPow2(uint32_t n) {
  uint32_t p = 1;
  while (p < n && p < 0x80000000u) p <<= 1;
  return p;
}

uint32_t FullChain(uint32_t w, uint32_t h) {
  uint32_t n = 1;
  while (w > 1 || h > 1) {
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
    ++n;
  }
  return n;
}

bool IsConvertTarget(GfxFormat f) {
  return f == GFX_FMT_A8R8G8B8 || f == GFX_FMT_X8R8G8B8 || f == GFX_FMT_R5G6B5 || f == GFX_FMT_X1R5G5B5 ||
         f == GFX_FMT_A1R5G5B5 || f == GFX_FMT_A4R4G4B4;
}

// One level as ARGB pixels, width x height, row by row.
std::vector<uint32_t> LevelToArgb(GfxFormat format, const GfxImageLevel& lv) {
  std::vector<uint32_t> out(size_t(lv.Width) * lv.Height);
  if (GfxIsBlockFormat(format)) {
    const uint32_t blockBytes = format == GFX_FMT_DXT1 ? 8 : 16;
    uint32_t px[16];
    for (uint32_t by = 0; by < GfxFormatRows(format, lv.Height); ++by)
      for (uint32_t bx = 0; bx < (lv.Width + 3) / 4; ++bx) {
        GfxDecodeDxtBlock(format, lv.Data() + size_t(by) * lv.Pitch + size_t(bx) * blockBytes, px);
        for (uint32_t i = 0; i < 16; ++i) {
          uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
          if (x < lv.Width && y < lv.Height) out[size_t(y) * lv.Width + x] = px[i];
        }
      }
  } else {
    const uint32_t bpp = GfxFormatBytesPerPixel(format);
    for (uint32_t y = 0; y < lv.Height; ++y)
      for (uint32_t x = 0; x < lv.Width; ++x)
        out[size_t(y) * lv.Width + x] = GfxPixelToArgb(format, lv.Data() + size_t(y) * lv.Pitch + x * bpp);
  }
  return out;
}

}  // namespace

uint32_t GfxTextureSideFor(GfxDevice* device, uint32_t request, uint32_t imageSide) {
  if (request == 0 || request == GFX_TEX_DEFAULT) return NextPow2(imageSide);
  if (request == GFX_TEX_DEFAULT_NONPOW2) {
    GfxCaps caps;
    if (device && device->GetDeviceCaps(&caps) == GFX_OK && !(caps.TextureCaps & GFX_PTEXTURECAPS_POW2))
      return imageSide;
    return NextPow2(imageSide);
  }
  return request;
}

GfxResult GfxCreateTextureFromImage(GfxDevice* device, const GfxDecodedImage& image, const GfxTextureLoadParams& params,
                                    GfxTexture** texture) {
  if (!texture) return GFX_ERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || image.Levels.empty() || image.Format == GFX_FMT_UNKNOWN) return GFX_ERR_INVALIDCALL;
  const uint32_t w = GfxTextureSideFor(device, params.Width, image.Width);
  const uint32_t h = GfxTextureSideFor(device, params.Height, image.Height);
  const bool sameSize = w == image.Width && h == image.Height;
  if (!sameSize && params.Filter != GFX_FILTER_NONE) return GFX_ERR_INVALIDCALL;
  const GfxFormat format = params.Format == GFX_FMT_UNKNOWN ? image.Format : params.Format;
  const bool block = GfxIsBlockFormat(format);
  const bool convert = format != image.Format;
  if (convert && !IsConvertTarget(format)) return GFX_ERR_INVALIDCALL;
  // Pixels go through ARGB when converted or keyed; a key on a DXT image
  // kept as DXT is not applied (the blocks are copied as they are).
  const bool viaArgb = convert || (params.ColorKey != 0 && !block);

  const uint32_t chain = FullChain(w, h);
  uint32_t levels =
      params.MipLevels == 0 || params.MipLevels == GFX_TEX_DEFAULT ? chain : std::min(params.MipLevels, chain);
  // The file's own lower levels are used when they fit the texture as they
  // are; otherwise the chain is filtered from level 0.
  const uint32_t fileLevels = sameSize && !viaArgb ? uint32_t(image.Levels.size()) : 1;
  // DXT lower levels cannot be filtered without re-encoding: a DXT texture
  // has the levels the file brings.
  if (block) levels = std::min(levels, fileLevels);

  // The copy below writes the top level's rows the picture covers; the rows
  // under it are padding, zero from the start (or cleared).
  const GfxImageLevel& top = image.Levels[0];
  const uint32_t topRows =
      viaArgb ? std::min(top.Height, h) : std::min(GfxFormatRows(format, top.Height), GfxFormatRows(format, h));
  const size_t topBytes = size_t(topRows) * GfxFormatPitch(format, w);

  // A top level that lies in memory the image keeps, as the texture holds
  // it, is taken from there when first needed instead of copied now.
  const bool unmade = image.Keep && top.pView && !viaArgb && fileLevels == 1;
  GfxTexture* tex = nullptr;
  GfxResult r;
  if (unmade) {
    GfxUnmadeLevelsScope unmadeLevels;
    r = device->CreateTexture(w, h, levels, params.Usage, format, params.Pool, &tex);
  } else {
    // Every level is written below, by the copy, the clear or the filter.
    GfxWholeFillScope filled(topBytes);
    r = device->CreateTexture(w, h, levels, params.Usage, format, params.Pool, &tex);
  }
  if (GfxFailed(r)) return r;
  if (!tex) return GFX_E_FAIL;
  levels = tex->GetLevelCount();
  if (unmade) {
    auto* memTexture = dynamic_cast<GfxMemTexture*>(tex);
    GfxLevelSource source;
    source.keep = image.Keep;
    source.first = top.pView;
    source.pitch = top.Pitch;
    source.rows = topRows;
    const bool filterChain = levels > 1 && params.MipFilter != GFX_FILTER_NONE;
    // A device whose textures were touched while made copies as below.
    if (memTexture && memTexture->TakeTopLevelFrom(std::move(source), filterChain)) {
      *texture = tex;
      return GFX_OK;
    }
  }
  // What the copy leaves is cleared unless the texture was made zeroed:
  // writing zeros over fresh memory would make every page the padding
  // covers.
  auto* memTexture = dynamic_cast<GfxMemTexture*>(tex);
  const bool zeroed = memTexture != nullptr && memTexture->IsMadeZeroed();

  uint32_t copied = 0;
  for (uint32_t i = 0; i < std::min(levels, fileLevels); ++i) {
    const GfxImageLevel& src = image.Levels[i];
    GfxSurfaceDesc desc;
    GfxLockedRect lk;
    if (GfxFailed(tex->GetLevelDesc(i, &desc)) || GfxFailed(tex->LockRect(i, &lk, nullptr, 0))) break;
    uint8_t* dst = static_cast<uint8_t*>(lk.pBits);
    const uint32_t dstRows = GfxFormatRows(format, desc.Height);
    const uint32_t dstRowBytes = GfxFormatPitch(format, desc.Width);
    if (viaArgb) {
      // DXT blocks are unpacked whole first; other pixels are converted as
      // they are copied. What the copy leaves is cleared, so each byte of
      // the level is written once.
      std::vector<uint32_t> unpacked;
      if (GfxIsBlockFormat(image.Format)) unpacked = LevelToArgb(image.Format, src);
      const uint32_t bpp = GfxFormatBytesPerPixel(format), srcBpp = GfxFormatBytesPerPixel(image.Format);
      const uint32_t cw = std::min(src.Width, desc.Width), ch = std::min(src.Height, desc.Height);
      for (uint32_t y = 0; y < dstRows; ++y) {
        uint8_t* row = dst + size_t(y) * uint32_t(lk.Pitch);
        const uint32_t width = y < ch ? cw : 0;
        const uint8_t* from = width > 0 ? src.Data() + size_t(y) * src.Pitch : nullptr;
        for (uint32_t x = 0; x < width; ++x) {
          uint32_t c = unpacked.empty() ? GfxPixelToArgb(image.Format, from + size_t(x) * srcBpp)
                                        : unpacked[size_t(y) * src.Width + x];
          if (params.ColorKey != 0 && c == params.ColorKey) c = 0;
          GfxPixelFromArgb(format, c, row + size_t(x) * bpp);
        }
        const uint32_t filled = width * bpp;
        if (filled < dstRowBytes && !zeroed) std::memset(row + filled, 0, dstRowBytes - filled);
      }
    } else {
      const uint32_t rows = std::min(GfxFormatRows(format, src.Height), dstRows);
      const uint32_t bytes = std::min(src.Pitch, dstRowBytes);
      // Only what the copy leaves is cleared: each byte of the level is
      // written once.
      for (uint32_t y = 0; y < dstRows; ++y) {
        uint8_t* row = dst + size_t(y) * uint32_t(lk.Pitch);
        const uint32_t filled = y < rows ? bytes : 0;
        if (filled > 0) std::memcpy(row, src.Data() + size_t(y) * src.Pitch, filled);
        if (filled < dstRowBytes && !zeroed) std::memset(row + filled, 0, dstRowBytes - filled);
      }
    }
    tex->UnlockRect(i);
    ++copied;
  }
  if (copied == 0) {
    tex->Release();
    return GFX_E_FAIL;
  }
  if (copied == 1 && levels > 1 && params.MipFilter != GFX_FILTER_NONE) tex->GenerateMipSubLevels();
  *texture = tex;
  return GFX_OK;
}

GfxResult GfxCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, size_t size,
                                             const GfxTextureLoadParams& params, GfxImageInfo* info,
                                             GfxTexture** texture) {
  return GfxCreateTextureFromKeptFile(device, nullptr, data, size, params, info, texture);
}

GfxResult GfxCreateTextureFromKeptFile(GfxDevice* device, std::shared_ptr<const void> keep, const void* data,
                                       size_t size, const GfxTextureLoadParams& params, GfxImageInfo* info,
                                       GfxTexture** texture) {
  if (texture) *texture = nullptr;
  if (!device || !texture || !data) return GFX_ERR_INVALIDCALL;
  GfxDecodedImage image;
  GfxResult r = GfxDecodeImageReusing(data, size, &image);
  if (GfxFailed(r)) {
    GfxRecycleDecodedImage(&image);
    return r;
  }
  image.Keep = std::move(keep);
  if (info) {
    info->Width = image.Width;
    info->Height = image.Height;
    info->MipLevels = uint32_t(image.Levels.size());
    info->Format = image.Format;
    info->ImageFileFormat = image.FileFormat;
  }
  r = GfxCreateTextureFromImage(device, image, params, texture);
  GfxRecycleDecodedImage(&image);
  return r;
}
