// Image files decoded into plain pixel buffers. Decoding touches no device,
// so the asset loader thread can decode while the main thread draws; the
// texture is made from the decoded image afterwards (texture_loader.h).
//
// Readers: BMP (1, 4, 8, 16, 24 and 32 bits), TGA (colour-mapped, true
// colour and grey, uncompressed and run-length), DDS (uncompressed 16- and
// 32-bit and DXT1 to DXT5, with the file's mip levels), PNG (libpng) and
// JPEG (libjpeg). A short or damaged file fails with GFX_XERR_INVALIDDATA;
// no reader looks past the bytes it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gfx_types.h"

// The utility library's "invalid data" result, printed by the picture
// loaders.
inline constexpr GfxResult GFX_XERR_INVALIDDATA = static_cast<int32_t>(0x88760B59u);

// File kinds, numbered as the utility library numbers them.
enum GfxImageFileFormat : uint32_t {
  GFX_IFF_BMP = 0,
  GFX_IFF_JPG = 1,
  GFX_IFF_TGA = 2,
  GFX_IFF_PNG = 3,
  GFX_IFF_DDS = 4,
};

// Largest side any reader accepts; larger headers are taken as damage (no
// device takes textures this large).
inline constexpr uint32_t GFX_IMAGE_MAX_SIDE = 8192;

// BMP.
inline constexpr uint16_t BMP_MAGIC = 0x4D42;  // "BM"
inline constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
inline constexpr uint32_t BMP_INFO_HEADER_MIN = 12;  // the old core header
inline constexpr uint32_t BMP_RGB = 0, BMP_RLE8 = 1, BMP_RLE4 = 2, BMP_BITFIELDS = 3;

// TGA.
inline constexpr uint32_t TGA_HEADER_SIZE = 18;
inline constexpr uint8_t TGA_COLORMAPPED = 1, TGA_TRUECOLOR = 2, TGA_GREY = 3;
inline constexpr uint8_t TGA_RLE_BIT = 8;  // added to the three kinds above
inline constexpr uint8_t TGA_DESC_ALPHA_MASK = 0x0F;
inline constexpr uint8_t TGA_DESC_RIGHT_TO_LEFT = 0x10;
inline constexpr uint8_t TGA_DESC_TOP_TO_BOTTOM = 0x20;

// DDS.
inline constexpr uint32_t DDS_MAGIC = GfxFourCC('D', 'D', 'S', ' ');
inline constexpr uint32_t DDS_HEADER_SIZE = 124;
inline constexpr uint32_t DDS_PIXELFORMAT_SIZE = 32;
inline constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
inline constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40;
inline constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_VOLUME = 0x200000;

// One level of pixels, rows top first, Pitch bytes apart (block rows for
// DXT formats). A level decoded by GfxDecodeImageReusing may leave its
// pixels where they lie in the file (pView, Bits then empty): read them
// through Data().
struct GfxImageLevel {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Pitch = 0;
  std::vector<uint8_t> Bits;
  const uint8_t* pView = nullptr;
  const uint8_t* Data() const { return pView ? pView : Bits.data(); }
};

// A decoded file: its format is one the device takes as a texture
// (A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4 or DXT1 to
// DXT5); Levels[0] is the full picture, DDS files may bring more.
struct GfxDecodedImage {
  GfxFormat Format = GFX_FMT_UNKNOWN;
  GfxImageFileFormat FileFormat = GFX_IFF_BMP;
  uint32_t Width = 0;
  uint32_t Height = 0;
  std::vector<GfxImageLevel> Levels;
  // Holds the memory the levels' views lie in for as long as anyone keeps
  // a share (a picture file read whole, never written); empty when the views last
  // only as long as the caller's bytes.
  std::shared_ptr<const void> Keep;
};

// Recognises the file by its contents and decodes it. GFX_OK, or
// GFX_XERR_INVALIDDATA for anything unknown, short or damaged (out is then
// left empty), GFX_ERR_INVALIDCALL for null arguments.
GfxResult GfxDecodeImage(const void* data, size_t size, GfxDecodedImage* out);

// The readers by kind (GfxDecodeImage picks one).
GfxResult GfxDecodeBmp(const uint8_t* data, size_t size, GfxDecodedImage* out);
GfxResult GfxDecodeTga(const uint8_t* data, size_t size, GfxDecodedImage* out);
GfxResult GfxDecodeDds(const uint8_t* data, size_t size, GfxDecodedImage* out);
GfxResult GfxDecodePng(const uint8_t* data, size_t size, GfxDecodedImage* out);
GfxResult GfxDecodeJpeg(const uint8_t* data, size_t size, GfxDecodedImage* out);

// Sets out to one level of width x height in the format, zero-filled;
// false when the size is 0 or beyond GFX_IMAGE_MAX_SIDE. Within
// GfxDecodeImageReusing the level's bytes reuse the memory last handed to
// GfxRecycleDecodedImage on this thread when it is large enough.
bool GfxInitDecodedImage(GfxDecodedImage* out, GfxImageFileFormat kind, GfxFormat format, uint32_t width,
                         uint32_t height);
// Within GfxDecodeImageReusing, whose file outlives the image, a reader
// whose pixels lie in the file as the level holds them (rows top first,
// pitch apart) may view them there instead: as GfxInitDecodedImage, with
// the level's bytes at pixels. False outside GfxDecodeImageReusing (decode
// them) or for a size GfxInitDecodedImage refuses.
bool GfxViewDecodedImage(GfxDecodedImage* out, GfxImageFileFormat kind, GfxFormat format, uint32_t width,
                         uint32_t height, const uint8_t* pixels);

// For an image that lives only until its texture is made: as
// GfxDecodeImage, decoding into the memory GfxRecycleDecodedImage kept.
// Pictures loaded one after another then decode into memory already in
// use instead of fresh memory, which costs a fault a page.
GfxResult GfxDecodeImageReusing(const void* data, size_t size, GfxDecodedImage* out);
// Keeps the image's first level's memory for the next GfxDecodeImageReusing
// on this thread (at most GFX_DECODE_SPARE_MAX bytes, the larger of it and
// what is kept already) and leaves the image empty.
inline constexpr size_t GFX_DECODE_SPARE_MAX = size_t(4) << 20;
void GfxRecycleDecodedImage(GfxDecodedImage* image);
