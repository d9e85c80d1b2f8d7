/*
 * Recognises a picture by its leading bytes, hands it to the matching reader, unpacks BMP pixels
 * to 32-bit ARGB and manages the memory that decoded levels use. A decoded image's first buffer
 * can be recycled into a spare, which GfxInitDecodedImage takes up again during
 * GfxDecodeImageReusing. In that same mode GfxViewDecodedImage can skip the copy and point into
 * the file. Spare and mode flag are per thread, so reuse works only when recycling and decoding
 * happen on the same thread.
 */
#include "platform/gfx/image_decode.h"

#include <cstring>

#include "platform/gfx/image_bytes.h"
#include "platform/system/little_endian.h"

namespace {
// The memory of a decoded level given back for the next decode (see
// GfxRecycleDecodedImage).
thread_local std::vector<uint8_t> t_spareBits;
// Set while GfxDecodeImageReusing decodes: only then is the spare taken, so
// an image kept for long never holds more memory than it needs.
thread_local bool t_bReuseSpare = false;
}  // namespace

bool GfxInitDecodedImage(GfxDecodedImage* out, GfxImageFileFormat kind, GfxFormat format, uint32_t width,
                         uint32_t height) {
  *out = GfxDecodedImage{};
  // The image is already cleared when this refuses. The side limit also bounds the size below:
  // 8192 x 8192 pixels of 4 bytes are 256 MB, which fits size_t.
  if (width == 0 || height == 0 || width > GFX_IMAGE_MAX_SIDE || height > GFX_IMAGE_MAX_SIDE) return false;
  out->Format = format;
  out->FileFormat = kind;
  out->Width = width;
  out->Height = height;
  GfxImageLevel level;
  level.Width = width;
  level.Height = height;
  level.Pitch = GfxFormatPitch(format, width);
  const size_t bytes = size_t(level.Pitch) * GfxFormatRows(format, height);
  // The move empties the spare, so a buffer serves one image at a time and returns only through
  // GfxRecycleDecodedImage. Its capacity was checked, so the assign below need not allocate; it
  // also wipes the previous picture's bytes.
  if (t_bReuseSpare && t_spareBits.capacity() >= bytes) level.Bits = std::move(t_spareBits);
  level.Bits.assign(bytes, 0);
  out->Levels.push_back(std::move(level));
  return true;
}

bool GfxViewDecodedImage(GfxDecodedImage* out, GfxImageFileFormat kind, GfxFormat format, uint32_t width,
                         uint32_t height, const uint8_t* pixels) {
  // Refusal leaves the image untouched, unlike GfxInitDecodedImage, which clears it first.
  if (!t_bReuseSpare || !pixels || width == 0 || height == 0 || width > GFX_IMAGE_MAX_SIDE ||
      height > GFX_IMAGE_MAX_SIDE)
    return false;
  *out = GfxDecodedImage{};
  out->Format = format;
  out->FileFormat = kind;
  out->Width = width;
  out->Height = height;
  GfxImageLevel level;
  level.Width = width;
  level.Height = height;
  level.Pitch = GfxFormatPitch(format, width);
  // Bits stays empty and Keep is not set here, so the level is valid only while the file's bytes
  // are.
  level.pView = pixels;
  out->Levels.push_back(std::move(level));
  return true;
}

GfxResult GfxDecodeImageReusing(const void* data, size_t size, GfxDecodedImage* out) {
  t_bReuseSpare = true;
  const GfxResult r = GfxDecodeImage(data, size, out);
  t_bReuseSpare = false;
  return r;
}

void GfxRecycleDecodedImage(GfxDecodedImage* image) {
  if (!image) return;
  if (!image->Levels.empty()) {
    std::vector<uint8_t>& bits = image->Levels[0].Bits;
    // The swap hands the smaller old spare to the image, and the reset below frees it. A viewed
    // level has no capacity and so never replaces the spare. A 1024 x 1024 32-bit picture needs
    // exactly the 4 MB limit.
    if (bits.capacity() <= GFX_DECODE_SPARE_MAX && bits.capacity() > t_spareBits.capacity()) t_spareBits.swap(bits);
  }
  *image = GfxDecodedImage{};
}

GfxResult GfxDecodeImage(const void* data, size_t size, GfxDecodedImage* out) {
  // Null data with size 0 passes: each signature test checks the size before reading, so the
  // result is GFX_XERR_INVALIDDATA.
  if (!out || (!data && size)) return GFX_ERR_INVALIDCALL;
  *out = GfxDecodedImage{};
  const uint8_t* p = static_cast<const uint8_t*>(data);
  GfxResult r = GFX_XERR_INVALIDDATA;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 2 && p[0] == 'B' && p[1] == 'M')
    r = GfxDecodeBmp(p, size, out);
  else if (size >= 4 && std::memcmp(p, "DDS ", 4) == 0)
    r = GfxDecodeDds(p, size, out);
  else if (size >= 8 && std::memcmp(p, kPng, 8) == 0)
    r = GfxDecodePng(p, size, out);
  else if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
    r = GfxDecodeJpeg(p, size, out);
  else if (size >= TGA_HEADER_SIZE)
    // TGA has no signature: it is what is left, and its header is checked.
    r = GfxDecodeTga(p, size, out);
  // A reader may fail after it has allocated the level, so a partly filled picture is dropped
  // here.
  if (r != GFX_OK) *out = GfxDecodedImage{};
  return r;
}

// ---- BMP

namespace {

// Scales the bits of a channel mask to 8 bits.
uint32_t MaskChannel(uint32_t pixel, uint32_t mask) {
  // Without this, the search below would find no set bit to stop at.
  if (!mask) return 0;
  uint32_t shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t bits = 0;
  while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
  uint32_t v = (pixel & mask) >> shift;
  if (bits >= 8) return v >> (bits - 8);
  // Repeat the high bits into the low ones, so the top value maps to 255.
  uint32_t out = 0;
  // For a 5-bit channel holding 16, two rounds give 16 << 5 | 16 = 528, ten bits in all; dropping
  // the two extra bits gives 132.
  for (int filled = 0; filled < 8; filled += int(bits)) out = (out << bits) | v;
  return out >> (((8 + bits - 1) / bits) * bits - 8);
}

}  // namespace

GfxResult GfxDecodeBmp(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  GfxByteReader rd(data, size);
  if (rd.U16() != BMP_MAGIC) return GFX_XERR_INVALIDDATA;
  rd.U32();
  rd.U32();
  uint32_t offBits = rd.U32();
  uint32_t hdrSize = rd.U32();
  int32_t width = 0, height = 0;
  uint32_t bpp = 0, compression = BMP_RGB, colorsUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  // This short header has 16-bit sizes, no compression field and 3-byte palette entries instead of
  // 4.
  bool core = hdrSize == BMP_INFO_HEADER_MIN;
  if (core) {
    width = rd.U16();
    height = rd.U16();
    rd.U16();
    bpp = rd.U16();
  } else {
    if (hdrSize < 40) return GFX_XERR_INVALIDDATA;
    width = int32_t(rd.U32());
    height = int32_t(rd.U32());
    rd.U16();
    bpp = rd.U16();
    compression = rd.U32();
    rd.Skip(12);
    colorsUsed = rd.U32();
    rd.U32();
    if (hdrSize >= 52 || compression == BMP_BITFIELDS) {
      // The masks sit inside the longer headers, or right after the short one.
      for (int i = 0; i < 3; ++i) masks[i] = rd.U32();
      if (hdrSize >= 56) masks[3] = rd.U32();
    }
    // Lands on the palette whatever was read so far: offset 54 after a 40-byte header, 66 when
    // three masks follow it.
    rd.Seek(BMP_FILE_HEADER_SIZE + size_t(hdrSize) + (hdrSize == 40 && compression == BMP_BITFIELDS ? 12 : 0));
  }
  if (rd.Failed()) return GFX_XERR_INVALIDDATA;
  bool topDown = height < 0;
  // INT32_MIN has no positive counterpart, so it is refused before the height is negated.
  if (height == INT32_MIN || width <= 0) return GFX_XERR_INVALIDDATA;
  uint32_t w = uint32_t(width), h = uint32_t(topDown ? -height : height);
  if (compression != BMP_RGB && compression != BMP_BITFIELDS) return GFX_XERR_INVALIDDATA;
  if (compression == BMP_BITFIELDS && bpp != 16 && bpp != 32) return GFX_XERR_INVALIDDATA;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return GFX_XERR_INVALIDDATA;

  uint32_t palette[256] = {};
  if (bpp <= 8) {
    // Zero means the full palette, 256 entries at 8 bits. Pixels that index past a shorter palette
    // read the zeros it was initialised with.
    uint32_t count = colorsUsed ? colorsUsed : 1u << bpp;
    if (count > 256) return GFX_XERR_INVALIDDATA;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t b = rd.U8(), g = rd.U8(), r = rd.U8();
      if (!core) rd.U8();
      palette[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  if (compression == BMP_RGB) {
    if (bpp == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    } else if (bpp == 32) {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0;
    }
  }
  bool alpha = bpp >= 16 && masks[3] != 0;
  // The rows must be in the file before the picture is allocated.
  if (w > GFX_IMAGE_MAX_SIDE || h > GFX_IMAGE_MAX_SIDE || offBits > size) return GFX_XERR_INVALIDDATA;
  const uint64_t rowBytes = (uint64_t(w) * bpp + 7) / 8;
  // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes, stored as 16.
  const uint64_t rowStride = ((uint64_t(w) * bpp + 31) / 32) * 4;
  // h is tested first because h - 1 would wrap at 0, and offBits was checked above so the
  // subtraction cannot wrap.
  if (h == 0 || rowStride * (h - 1) + rowBytes > size - offBits) return GFX_XERR_INVALIDDATA;
  if (rd.Failed() || !GfxInitDecodedImage(out, GFX_IFF_BMP, alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8, w, h))
    return GFX_XERR_INVALIDDATA;
  if (!rd.Seek(offBits)) return GFX_XERR_INVALIDDATA;

  uint32_t stride = ((w * bpp + 31) / 32) * 4;
  GfxImageLevel& lv = out->Levels[0];
  for (uint32_t row = 0; row < h; ++row) {
    // The last row of a file may lack its padding.
    const uint8_t* src = rd.Bytes(row + 1 == h ? (w * bpp + 7) / 8 : stride);
    if (!src) return GFX_XERR_INVALIDDATA;
    // Unless the height was negative the file stores the bottom row first, so in a 10-row picture
    // file row 0 goes to row 9.
    uint8_t* dst = lv.Bits.data() + size_t(topDown ? row : h - 1 - row) * lv.Pitch;
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t argb;
      switch (bpp) {
        // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
        case 1: argb = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: argb = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: argb = palette[src[x]]; break;
        case 24:
          argb = 0xFF000000u | uint32_t(src[x * 3 + 2]) << 16 | uint32_t(src[x * 3 + 1]) << 8 | src[x * 3];
          break;
        default: {
          uint32_t px = bpp == 16 ? uint32_t(LoadU16(src + x * 2)) : GfxLoadArgb(src + x * 4);
          argb = MaskChannel(px, masks[0]) << 16 | MaskChannel(px, masks[1]) << 8 | MaskChannel(px, masks[2]) |
                 (alpha ? MaskChannel(px, masks[3]) << 24 : 0xFF000000u);
        }
      }
      GfxStoreArgb(dst + x * 4, argb);
    }
  }
  return GFX_OK;
}
