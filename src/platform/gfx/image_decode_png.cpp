// PNG through libpng's simplified reader, which reports errors by result
// instead of jumping out of the caller.
#include <png.h>

#include <cstring>

#include "platform/gfx/image_decode.h"

namespace {
// libpng takes a file whose end chunk is missing; a file cut short is
// refused here instead, like every other reader's.
bool HasEndChunk(const uint8_t* data, size_t size) {
  static const uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  for (size_t i = size >= 12 ? size - 12 : 0; size >= 12; --i) {
    if (std::memcmp(data + i, kEnd, 12) == 0) return true;
    if (i == 0) break;
  }
  return false;
}
}  // namespace

constexpr uint64_t PNG_MAX_PIXELS_PER_BYTE = 1032 * 8;

GfxResult GfxDecodePng(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  if (!HasEndChunk(data, size)) return GFX_XERR_INVALIDDATA;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return GFX_XERR_INVALIDDATA;
  // Images with an alpha channel or a transparency chunk keep alpha; the
  // rest become opaque 32-bit pictures.
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // byte order B, G, R, A: ARGB in a little-endian word
  // Deflate packs at most 1032 bytes into one, and a pixel takes at least a
  // bit: a header claiming more pixels than that is damaged.
  if (uint64_t(image.width) * image.height > uint64_t(size) * PNG_MAX_PIXELS_PER_BYTE) {
    png_image_free(&image);
    return GFX_XERR_INVALIDDATA;
  }
  if (!GfxInitDecodedImage(out, GFX_IFF_PNG, alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8, image.width, image.height)) {
    png_image_free(&image);
    return GFX_XERR_INVALIDDATA;
  }
  GfxImageLevel& lv = out->Levels[0];
  if (!png_image_finish_read(&image, nullptr, lv.Bits.data(), png_int_32(lv.Pitch), nullptr)) {
    png_image_free(&image);
    return GFX_XERR_INVALIDDATA;
  }
  png_image_free(&image);
  return GFX_OK;
}
