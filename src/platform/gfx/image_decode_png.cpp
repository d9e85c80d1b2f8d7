// PNG through libpng's simplified reader, which reports errors by result
// instead of jumping out of the caller; 16-bit files through the classic
// reader (the simplified one takes 16-bit samples for linear light and, for
// Adam7-interlaced ones, narrows pixels from the wrong rows).
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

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

// The IHDR's bit depth (the chunk always comes first), or 0.
int BitDepth(const uint8_t* data, size_t size) {
  if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) return 0;
  return data[24];
}

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (n > src->size - src->at) png_error(png, "read past the end");
  std::memcpy(out, src->data + src->at, n);
  src->at += n;
}

void OnError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void OnWarning(png_structp, png_const_charp) {}

bool TooManyPixels(uint64_t width, uint64_t height, size_t size);
bool InitOut(GfxDecodedImage* out, bool alpha, uint32_t width, uint32_t height);

// The classic reader: samples narrowed by rounding to 8 bits, grey spread to
// RGB, a transparency chunk made alpha, B, G, R, A bytes, the interlace
// passes put together by libpng. Nothing with a destructor lives across
// the jump of an error.
GfxResult DecodeClassic(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return GFX_XERR_INVALIDDATA;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return GFX_XERR_INVALIDDATA;
  }
  MemorySource src{data, size, 0};
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return GFX_XERR_INVALIDDATA;
  }
  png_set_read_fn(png, &src, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || trns;
  if (TooManyPixels(width, height, size)) png_error(png, "too many pixels");
  png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != png_size_t(width) * 4) png_error(png, "unexpected row size");
  if (!InitOut(out, alpha, width, height)) png_error(png, "no room");
  GfxImageLevel& lv = out->Levels[0];
  rows = new png_bytep[height];
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = lv.Bits.data() + size_t(y) * lv.Pitch;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  delete[] rows;
  png_destroy_read_struct(&png, &info, nullptr);
  return GFX_OK;
}
}  // namespace

constexpr uint64_t PNG_MAX_PIXELS_PER_BYTE = 1032 * 8;

namespace {
// Deflate packs at most 1032 bytes into one, and a pixel takes at least a
// bit: a header claiming more pixels than that is damaged.
bool TooManyPixels(uint64_t width, uint64_t height, size_t size) {
  return width * height > uint64_t(size) * PNG_MAX_PIXELS_PER_BYTE;
}
bool InitOut(GfxDecodedImage* out, bool alpha, uint32_t width, uint32_t height) {
  return GfxInitDecodedImage(out, GFX_IFF_PNG, alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8, width, height) != 0;
}
}  // namespace

GfxResult GfxDecodePng(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  if (!HasEndChunk(data, size)) return GFX_XERR_INVALIDDATA;
  if (BitDepth(data, size) == 16) return DecodeClassic(data, size, out);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return GFX_XERR_INVALIDDATA;
  // Images with an alpha channel or a transparency chunk keep alpha; the
  // rest become opaque 32-bit pictures.
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // byte order B, G, R, A: ARGB in a little-endian word
  if (TooManyPixels(image.width, image.height, size)) {
    png_image_free(&image);
    return GFX_XERR_INVALIDDATA;
  }
  if (!InitOut(out, alpha, image.width, image.height)) {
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
