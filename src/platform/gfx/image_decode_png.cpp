// PNG through libpng's simplified reader, which reports errors by result
// instead of jumping out of the caller.
#include <png.h>

#include <cstring>

#include "platform/gfx/image_decode.h"

GfxResult GfxDecodePng(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return GFX_XERR_INVALIDDATA;
  // Images with an alpha channel or a transparency chunk keep alpha; the
  // rest become opaque 32-bit pictures.
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // byte order B, G, R, A: ARGB in a little-endian word
  if (!GfxInitDecodedImage(out, GFX_IFF_PNG, alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8, image.width,
                           image.height)) {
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
