// Textures made from image files, as the engine's picture loaders ask for
// them: the size rounded up to a power of two (the picture at the top left,
// the rest transparent black) or kept exact where the device allows, a
// box-filtered mip chain, a pool, an optional colour key.
//
// Two steps, so that the asset loader thread can do the slow one: decode
// the file (image_decode.h; no device involved), then make the texture from
// the decoded image. GfxCreateTextureFromFileInMemoryEx does both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/image_decode.h"

// Size and level requests: the file's size rounded up to a power of two,
// the full mip chain; or the file's exact size when the device takes
// textures of any size (and rounded up where it does not).
inline constexpr uint32_t GFX_TEX_DEFAULT = 0xFFFFFFFFu;
inline constexpr uint32_t GFX_TEX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;

// Filters, numbered as the utility library numbers them. Pictures are
// never scaled, so the image filter must be NONE (a texture larger than the
// picture is padded, a smaller one takes its top-left part); the mip filter
// is NONE (lower levels left blank) or BOX.
enum : uint32_t {
  GFX_FILTER_NONE = 1,
  GFX_FILTER_POINT = 2,
  GFX_FILTER_LINEAR = 3,
  GFX_FILTER_TRIANGLE = 4,
  GFX_FILTER_BOX = 5,
};

struct GfxTextureLoadParams {
  uint32_t Width = GFX_TEX_DEFAULT;
  uint32_t Height = GFX_TEX_DEFAULT;
  uint32_t MipLevels = GFX_TEX_DEFAULT;  // 0 also asks for the full chain
  uint32_t Usage = 0;
  GfxFormat Format = GFX_FMT_UNKNOWN;  // UNKNOWN: the file's own format
  GfxPool Pool = GFX_POOL_MANAGED;
  uint32_t Filter = GFX_FILTER_NONE;
  uint32_t MipFilter = GFX_FILTER_BOX;
  // ARGB colour made transparent black (0: no key).
  uint32_t ColorKey = 0;
};

// What the file held.
struct GfxImageInfo {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t MipLevels = 0;
  GfxFormat Format = GFX_FMT_UNKNOWN;
  GfxImageFileFormat ImageFileFormat = GFX_IFF_BMP;
};

// The texture size a request gives on the device: the picture's side, or
// the next power of two of it.
uint32_t GfxTextureSideFor(GfxDevice* device, uint32_t request, uint32_t imageSide);

// Makes a texture of the decoded image on the device (the device's own
// result on a failed creation; GFX_ERR_INVALIDCALL for a request the loader
// does not do). Formats: the image's own, or A8R8G8B8 / X8R8G8B8 and the
// 16-bit formats from any image (DXT decoded); DXT images keep their
// format only when no other is asked.
GfxResult GfxCreateTextureFromImage(GfxDevice* device, const GfxDecodedImage& image, const GfxTextureLoadParams& params,
                                    GfxTexture** texture);

// Decode and create in one call; info (may be null) receives the file's
// description. GFX_XERR_INVALIDDATA for a file no reader takes.
GfxResult GfxCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, size_t size,
                                             const GfxTextureLoadParams& params, GfxImageInfo* info,
                                             GfxTexture** texture);

// As GfxCreateTextureFromFileInMemoryEx for bytes that keep holds (a
// picture file read whole into memory of its own). A texture whose top
// level lies in the bytes as the texture holds it (nothing converted or
// keyed, no level of the file's own below it) is made without memory of its
// own: its levels are made from the bytes when one is first read or
// written, or drawn by a device that must upload it, and a copy out of it
// reads them. Until then the texture holds a share of keep, so nobody may
// write the bytes: they must be memory of the caller's own, never a mapped
// file (one cut short or rewritten would change or end the reads).
GfxResult GfxCreateTextureFromKeptFile(GfxDevice* device, std::shared_ptr<const void> keep, const void* data,
                                       size_t size, const GfxTextureLoadParams& params, GfxImageInfo* info,
                                       GfxTexture** texture);
