// The image readers on files built from each format's table, on files made
// by an outside encoder (tests/data/image), and on every truncation of a
// small valid file.
#include "platform/gfx/image_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/image_pixels.h"
#include "support/allocation_watch.h"
#include "support/image_file_writer.h"
#include "support/png_writer.h"

namespace {

std::string ImageDataPath(const std::string& name) {
  const char* src = std::getenv("ORUN_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/data/image/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The CRC-32 of PNG chunks (ISO 3309), over type and data.
uint32_t PngCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

GfxResult Decode(const std::string& bytes, GfxDecodedImage* out) {
  return GfxDecodeImage(bytes.data(), bytes.size(), out);
}

// Level 0 as ARGB, top row first.
std::vector<uint32_t> Pixels(const GfxDecodedImage& img) {
  std::vector<uint32_t> out;
  const GfxImageLevel& lv = img.Levels.at(0);
  uint32_t bpp = GfxFormatBytesPerPixel(img.Format);
  for (uint32_t y = 0; y < lv.Height; ++y)
    for (uint32_t x = 0; x < lv.Width; ++x)
      out.push_back(GfxPixelToArgb(img.Format, lv.Bits.data() + size_t(y) * lv.Pitch + x * bpp));
  return out;
}

// A 3 x 2 picture whose every pixel differs, so orientation faults show.
const std::vector<uint32_t> kSix = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF0A0B0C};

TEST(ImageDecodeTest, TgaLayoutsReadTopRowFirst) {
  const std::vector<uint32_t> alpha = {0x80102030, 0xFF405060, 0x00708090, 0xFFA0B0C0, 0x40D0E0F0, 0xFF0A0B0C};
  const struct {
    const char* name;
    TgaOptions options;
    const std::vector<uint32_t>& in;
    GfxFormat format;
  } cases[] = {
      {"24-bit bottom-up", {24, false, false, false, false, false, -1}, kSix, GFX_FMT_X8R8G8B8},
      {"24-bit top-down", {24, false, true, false, false, false, -1}, kSix, GFX_FMT_X8R8G8B8},
      {"32-bit bottom-up", {32, false, false, false, false, false, -1}, alpha, GFX_FMT_A8R8G8B8},
      {"32-bit top-down", {32, false, true, false, false, false, -1}, alpha, GFX_FMT_A8R8G8B8},
      {"32-bit right-to-left", {32, false, false, true, false, false, -1}, alpha, GFX_FMT_A8R8G8B8},
      {"32-bit run-length bottom-up", {32, true, false, false, false, false, -1}, alpha, GFX_FMT_A8R8G8B8},
      {"32-bit run-length", {32, true, true, false, false, false, -1}, alpha, GFX_FMT_A8R8G8B8},
      {"colour-mapped run-length", {8, true, false, false, true, false, -1}, alpha, GFX_FMT_A8R8G8B8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GfxDecodedImage img;
    ASSERT_EQ(Decode(WriteTga(3, 2, c.in, c.options), &img), GFX_OK);
    EXPECT_EQ(img.FileFormat, GFX_IFF_TGA);
    EXPECT_EQ(img.Format, c.format);
    EXPECT_EQ(img.Width, 3u);
    EXPECT_EQ(img.Height, 2u);
    EXPECT_EQ(Pixels(img), c.in);
  }
}

TEST(ImageDecodeTest, TgaSixteenBitAndGreyKeepTheirChannels) {
  const std::vector<uint32_t> in = {0xFFF80000, 0x0007C000, 0xFF0000F8, 0xFFFFFFFF};
  TgaOptions o16;
  o16.bitsPerPixel = 16;
  GfxDecodedImage img;
  ASSERT_EQ(Decode(WriteTga(2, 2, in, o16), &img), GFX_OK);
  EXPECT_EQ(img.Format, GFX_FMT_A1R5G5B5);
  EXPECT_EQ(Pixels(img), (std::vector<uint32_t>{0xFFFF0000, 0x0000C600, 0xFF0000FF, 0xFFFFFFFF}));
  TgaOptions grey;
  grey.grey = true;
  ASSERT_EQ(Decode(WriteTga(2, 1, {0xFF800000, 0xFF010000}, grey), &img), GFX_OK);
  EXPECT_EQ(Pixels(img), (std::vector<uint32_t>{0xFF808080, 0xFF010101}));
}

TEST(ImageDecodeTest, TgaRunPastTheLastPixelIsCut) {
  // A 2 x 1 image whose one run packet claims 128 pixels: the two pixels
  // are written and nothing past them.
  std::string f = WriteTga(2, 1, {0xFF000000, 0xFF000000}, TgaOptions{24});
  f.resize(18);
  f[2] = 10;  // true colour, run-length
  f += std::string("\xFF\x11\x22\x33", 4);
  GfxDecodedImage img;
  ASSERT_EQ(Decode(f, &img), GFX_OK);
  EXPECT_EQ(img.Levels[0].Bits.size(), 8u);
  EXPECT_EQ(Pixels(img), (std::vector<uint32_t>{0xFF332211, 0xFF332211}));
}

TEST(ImageDecodeTest, BmpDepthsAndRowOrders) {
  const struct {
    int bpp;
    bool topDown;
  } cases[] = {{24, false}, {24, true}, {32, false}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bpp);
    GfxDecodedImage img;
    ASSERT_EQ(Decode(WriteBmp(3, 2, kSix, c.bpp, c.topDown), &img), GFX_OK);
    EXPECT_EQ(img.FileFormat, GFX_IFF_BMP);
    EXPECT_EQ(img.Format, GFX_FMT_X8R8G8B8);
    EXPECT_EQ(Pixels(img), kSix);
  }
}

TEST(ImageDecodeTest, DdsKeepsItsFormatAndLevels) {
  // 2 x 2 A8R8G8B8 with its 1 x 1 level.
  std::string l0, l1;
  for (uint32_t c : {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u})
    l0.append(reinterpret_cast<const char*>(&c), 4);
  uint32_t c1 = 0x80808080u;
  l1.append(reinterpret_cast<const char*>(&c1), 4);
  GfxDecodedImage img;
  ASSERT_EQ(Decode(WriteDds(2, 2, {0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {l0, l1}), &img), GFX_OK);
  EXPECT_EQ(img.FileFormat, GFX_IFF_DDS);
  EXPECT_EQ(img.Format, GFX_FMT_A8R8G8B8);
  ASSERT_EQ(img.Levels.size(), 2u);
  EXPECT_EQ(Pixels(img), (std::vector<uint32_t>{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00}));
  EXPECT_EQ(GfxPixelToArgb(img.Format, img.Levels[1].Bits.data()), 0x80808080u);

  // One DXT1 block: colour 0 pure red, colour 1 pure blue, indices 0,1,2,3
  // along the first row.
  std::string block = std::string("\x00\xF8\x1F\x00", 4) + std::string("\xE4\x00\x00\x00", 4);
  ASSERT_EQ(Decode(WriteDds(4, 4, {GfxFourCC('D', 'X', 'T', '1')}, {block}), &img), GFX_OK);
  EXPECT_EQ(img.Format, GFX_FMT_DXT1);
  ASSERT_EQ(img.Levels[0].Bits.size(), 8u);
  uint32_t px[16];
  GfxDecodeDxtBlock(GFX_FMT_DXT1, img.Levels[0].Bits.data(), px);
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[1], 0xFF0000FFu);
  EXPECT_EQ(px[2], 0xFFAA0055u);  // two thirds red, one third blue
  EXPECT_EQ(px[4], 0xFFFF0000u);

  // 16-bit 565 and an unknown layout.
  ASSERT_EQ(Decode(WriteDds(1, 1, {0, 16, 0xF800, 0x07E0, 0x001F, 0}, {std::string("\xE0\x07", 2)}), &img), GFX_OK);
  EXPECT_EQ(img.Format, GFX_FMT_R5G6B5);
  EXPECT_EQ(Pixels(img)[0], 0xFF00FF00u);
  EXPECT_EQ(Decode(WriteDds(1, 1, {0, 16, 0x000F, 0x00F0, 0x0F00, 0}, {std::string(2, '\0')}), &img),
            GFX_XERR_INVALIDDATA);
}

TEST(ImageDecodeTest, PngFromAnOutsideEncoder) {
  GfxDecodedImage img;
  ASSERT_EQ(Decode(ReadBytes(ImageDataPath("two_tone_alpha.png")), &img), GFX_OK);
  EXPECT_EQ(img.FileFormat, GFX_IFF_PNG);
  EXPECT_EQ(img.Format, GFX_FMT_A8R8G8B8);
  ASSERT_EQ(img.Width, 6u);
  ASSERT_EQ(img.Height, 3u);
  std::vector<uint32_t> px = Pixels(img);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(px[size_t(y) * 6 + x], x < 3 ? 0xFFFF0000u : 0x800000FFu) << x << "," << y;

  ASSERT_EQ(Decode(ReadBytes(ImageDataPath("two_rows.png")), &img), GFX_OK);
  EXPECT_EQ(img.Format, GFX_FMT_X8R8G8B8);
  px = Pixels(img);
  EXPECT_EQ(px[0], 0xFF00FF00u);
  EXPECT_EQ(px[5], 0xFFFFFFFFu);
}

// Every PNG kind with 16-bit samples, interlaced (Adam7) or not, and with
// 8-bit samples: each pixel where it belongs, 16-bit samples narrowed to
// their high byte (the fixture's samples are byte values times 257).
TEST(ImageDecodeTest, SixteenBitAndInterlacedPngsGiveEveryPixelItsOwnRow) {
  constexpr int kW = 9, kH = 7;  // every Adam7 pass holds pixels
  auto value = [](int x, int y, int c) { return uint8_t((x * 23 + y * 37 + c * 61 + 5) & 0xFF); };
  struct Kind {
    const char* name;
    int colourType;
    bool alpha;
  } kinds[] = {
      {"grey", png_writer::kGrey, false},
      {"grey with alpha", png_writer::kGreyAlpha, true},
      {"RGB", png_writer::kRgb, false},
      {"RGBA", png_writer::kRgba, true},
  };
  for (const Kind& k : kinds) {
    const int channels = png_writer::Channels(k.colourType);
    std::vector<uint32_t> want;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t r = value(x, y, 0);
        const uint32_t g = channels >= 3 ? value(x, y, 1) : r;
        const uint32_t b = channels >= 3 ? value(x, y, 2) : r;
        const uint32_t a = k.alpha ? value(x, y, channels - 1) : 0xFF;
        want.push_back(a << 24 | r << 16 | g << 8 | b);
      }
    for (int depth : {16, 8})
      for (bool interlaced : {true, false}) {
        SCOPED_TRACE(std::string(k.name) + (interlaced ? " interlaced " : " ") + std::to_string(depth) + "-bit");
        std::vector<uint16_t> samples;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            for (int c = 0; c < channels; ++c) samples.push_back(uint16_t(value(x, y, c) * (depth == 16 ? 257 : 1)));
        GfxDecodedImage img;
        ASSERT_EQ(Decode(png_writer::PngBytes(kW, kH, k.colourType, depth, interlaced, samples), &img), GFX_OK);
        EXPECT_EQ(img.Format, k.alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8);
        ASSERT_EQ(img.Width, uint32_t(kW));
        ASSERT_EQ(img.Height, uint32_t(kH));
        EXPECT_EQ(Pixels(img), want);
      }
  }
  // A 16-bit interlaced file cut inside its pixel data is refused.
  std::vector<uint16_t> samples(size_t(kW) * kH * 4, 0x1234);
  std::string bytes = png_writer::PngBytes(kW, kH, png_writer::kRgba, 16, true, samples);
  std::string cut = bytes.substr(0, 33 + 8 + 40) + bytes.substr(bytes.size() - 12);
  GfxDecodedImage img;
  EXPECT_NE(Decode(cut, &img), GFX_OK);
}

TEST(ImageDecodeTest, JpegFromAnOutsideEncoder) {
  auto near = [](uint32_t a, uint32_t b) {
    for (int sh = 0; sh < 32; sh += 8)
      if (std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > 6) return false;
    return true;
  };
  GfxDecodedImage img;
  ASSERT_EQ(Decode(ReadBytes(ImageDataPath("orange.jpg")), &img), GFX_OK);
  EXPECT_EQ(img.FileFormat, GFX_IFF_JPG);
  EXPECT_EQ(img.Format, GFX_FMT_X8R8G8B8);
  ASSERT_EQ(img.Width, 16u);
  ASSERT_EQ(img.Height, 8u);
  for (uint32_t c : Pixels(img)) EXPECT_TRUE(near(c, 0xFFC86432u)) << std::hex << c;
  // A grey file comes out as grey colour, left half dark, right half light.
  ASSERT_EQ(Decode(ReadBytes(ImageDataPath("halves.jpg")), &img), GFX_OK);
  std::vector<uint32_t> px = Pixels(img);
  EXPECT_TRUE(near(px[0], 0xFF000000u)) << std::hex << px[0];
  EXPECT_TRUE(near(px[23], 0xFFFFFFFFu)) << std::hex << px[23];
  EXPECT_TRUE(near(px[15 * 24 + 2], 0xFF000000u));
}

TEST(ImageDecodeTest, UnknownAndDamagedHeadersAreInvalidData) {
  std::string tooWide = WriteTga(2, 1, {0, 0}, TgaOptions{24});
  tooWide[12] = char(0xFF);
  tooWide[13] = char(0x7F);  // 32767 wide, far past the pixels given
  const std::string cases[] = {
      "",
      "BM",
      std::string(18, '\0'),  // a TGA header of kind 0
      tooWide,
      "\x89PNG\r\n\x1A\n garbage",
      "\xFF\xD8\xFF\xE0 garbage",
  };
  for (const std::string& c : cases) {
    GfxDecodedImage img;
    EXPECT_EQ(Decode(c, &img), GFX_XERR_INVALIDDATA) << c.size();
    EXPECT_TRUE(img.Levels.empty());
  }
}

// Sets the picture size of a JPEG's frame header (big-endian, behind the
// marker, its length and the sample precision).
std::string WithJpegSize(std::string bytes, uint16_t width, uint16_t height) {
  for (size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (uint8_t(bytes[i]) != 0xFF || (uint8_t(bytes[i + 1]) != 0xC0 && uint8_t(bytes[i + 1]) != 0xC2)) continue;
    bytes[i + 5] = char(height >> 8);
    bytes[i + 6] = char(height & 0xFF);
    bytes[i + 7] = char(width >> 8);
    bytes[i + 8] = char(width & 0xFF);
    return bytes;
  }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// Headers claiming 8192 x 8192 over a few bytes of pixels: each reader finds
// the bytes missing before it allocates the picture.
TEST(ImageDecodeTest, LargeHeadersOverShortDataAreRefusedBeforeAllocating) {
  TgaOptions rle;
  rle.runLength = true;
  auto tga = [](std::string bytes) {
    bytes[12] = bytes[14] = 0x00;
    bytes[13] = bytes[15] = 0x20;  // 8192 x 8192
    return bytes;
  };
  std::string bmp = WriteBmp(2, 2, {1, 2, 3, 4}, 24);
  for (int at : {18, 22}) {  // width and height of the info header
    bmp[size_t(at)] = 0x00;
    bmp[size_t(at) + 1] = 0x20;
  }
  std::string dxt = WriteDds(8192, 8192, {GfxFourCC('D', 'X', 'T', '1')}, {std::string(64, '\x11')});
  std::string rgb =
      WriteDds(8192, 8192, {0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {std::string(64, '\x22')});
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"tga", tga(WriteTga(2, 2, {1, 2, 3, 4}, TgaOptions{32}))},
      {"tga rle", tga(WriteTga(2, 2, {1, 1, 1, 1}, rle))},
      {"bmp", bmp},
      {"dds dxt1", dxt},
      {"dds rgb", rgb},
      {"jpeg", WithJpegSize(ReadBytes(ImageDataPath("orange.jpg")), 8192, 8192)},
      {"png", ReadBytes(ImageDataPath("two_rows.png"))},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    std::string bytes = f.bytes;
    if (std::string(f.name) == "png") {
      // The size sits in the header chunk, guarded by its CRC: the reader
      // would refuse a bad CRC first, so the claim is made with a good one.
      ASSERT_GE(bytes.size(), 33u);
      bytes[16] = bytes[20] = 0x00;
      bytes[17] = bytes[21] = 0x00;
      bytes[18] = bytes[22] = 0x20;
      bytes[19] = bytes[23] = 0x00;
      uint32_t crc = PngCrc(reinterpret_cast<const uint8_t*>(bytes.data()) + 12, 17);
      for (int k = 0; k < 4; ++k) bytes[29 + size_t(k)] = char(crc >> (24 - 8 * k));
    }
    AllocationWatch watch;
    GfxDecodedImage img;
    EXPECT_EQ(Decode(bytes, &img), GFX_XERR_INVALIDDATA);
    EXPECT_TRUE(img.Levels.empty());
    EXPECT_LT(watch.Largest(), SMALL_ALLOCATION_CAP);
  }
}

// A JPEG cut short inside its scan fails, warned or not.
TEST(ImageDecodeTest, JpegEndingInsideItsScanFails) {
  std::string bytes = ReadBytes(ImageDataPath("orange.jpg"));
  ASSERT_GT(bytes.size(), 40u);
  // Leave off the end-of-image marker and the last scan bytes.
  GfxDecodedImage img;
  EXPECT_EQ(Decode(bytes.substr(0, bytes.size() - 6), &img), GFX_XERR_INVALIDDATA);
  EXPECT_TRUE(img.Levels.empty());
}

// Every proper prefix of a valid file fails, and no reader looks past the
// bytes it was given (the address sanitizer build watches the copies).
TEST(ImageDecodeTest, EveryTruncationFails) {
  TgaOptions rle;
  rle.bitsPerPixel = 32;
  rle.runLength = true;
  TgaOptions mapped;
  mapped.colorMapped = true;
  std::string dxt(8, '\x11');
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"tga", WriteTga(3, 2, kSix, TgaOptions{24})},
      {"tga rle", WriteTga(3, 2, {1, 1, 1, 2, 2, 3}, rle)},
      {"tga mapped", WriteTga(3, 2, kSix, mapped)},
      {"bmp", WriteBmp(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, 24)},
      {"bmp 8", WriteBmp(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, 8)},
      {"dds", WriteDds(4, 4, {GfxFourCC('D', 'X', 'T', '1')}, {dxt})},
      {"png", ReadBytes(ImageDataPath("two_tone_alpha.png"))},
      {"jpeg", ReadBytes(ImageDataPath("orange.jpg"))},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    GfxDecodedImage img;
    ASSERT_EQ(Decode(f.bytes, &img), GFX_OK);
    for (size_t n = 0; n < f.bytes.size(); ++n) {
      // Each prefix in a buffer of its own size, so a read past it is a
      // read past the allocation.
      std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.begin() + long(n));
      ASSERT_EQ(GfxDecodeImage(cut.empty() ? nullptr : cut.data(), n, &img), GFX_XERR_INVALIDDATA)
          << n << " of " << f.bytes.size();
    }
  }
}

}  // namespace

namespace {
std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> argb(size_t(width) * height);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  return argb;
}

GfxResult DecodeReusing(const std::string& bytes, GfxDecodedImage* out) {
  return GfxDecodeImageReusing(bytes.data(), bytes.size(), out);
}
}  // namespace

// Decoding into the memory of an earlier picture, left holding other bytes,
// gives every byte a fresh decode gives: smaller pictures after larger
// ones, in each reader that lays its level out itself.
TEST(ImageDecodeTest, DecodingIntoRecycledMemoryGivesTheFreshBytes) {
  TgaOptions rle;
  rle.runLength = true;
  const std::vector<std::pair<const char*, std::string>> files = {
      {"large targa", WriteTga(300, 200, Gradient(300, 200))},
      {"smaller bitmap with row padding", WriteBmp(37, 11, Gradient(37, 11), 24)},
      {"run-length targa", WriteTga(20, 9, std::vector<uint32_t>(180, 0xFF123456u), rle)},
      {"16-bit targa", WriteTga(13, 5, Gradient(13, 5), TgaOptions{16})},
      {"surface file with a lower level",
       WriteDds(16, 8, {0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                {std::string(size_t(16) * 8 * 4, '\x5A'), std::string(size_t(8) * 4 * 4, '\x3C')})},
  };
  GfxDecodedImage first;
  ASSERT_EQ(DecodeReusing(files[0].second, &first), GFX_OK);
  const uint8_t* memory = first.Levels[0].Bits.data();
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    // What the last picture left behind is not zero.
    if (!first.Levels.empty()) std::fill(first.Levels[0].Bits.begin(), first.Levels[0].Bits.end(), uint8_t(0xEE));
    GfxRecycleDecodedImage(&first);
    EXPECT_TRUE(first.Levels.empty());
    GfxDecodedImage fresh, reused;
    ASSERT_EQ(Decode(bytes, &fresh), GFX_OK);
    ASSERT_EQ(DecodeReusing(bytes, &reused), GFX_OK);
    EXPECT_EQ(reused.Levels[0].Bits.data(), memory);
    ASSERT_EQ(reused.Levels.size(), fresh.Levels.size());
    for (size_t i = 0; i < fresh.Levels.size(); ++i) {
      EXPECT_EQ(reused.Levels[i].Pitch, fresh.Levels[i].Pitch);
      EXPECT_EQ(reused.Levels[i].Bits, fresh.Levels[i].Bits) << "level " << i;
    }
    EXPECT_EQ(reused.Width, fresh.Width);
    EXPECT_EQ(reused.Format, fresh.Format);
    first = std::move(reused);
  }
  GfxRecycleDecodedImage(&first);
}

// Only the reusing decode takes the kept memory: an image decoded to be kept
// gets memory of its own size. A level beyond the limit is not kept.
TEST(ImageDecodeTest, OnlyTheReusingDecodeTakesTheKeptMemory) {
  GfxDecodedImage big;
  ASSERT_EQ(DecodeReusing(WriteTga(256, 256, Gradient(256, 256)), &big), GFX_OK);
  const uint8_t* memory = big.Levels[0].Bits.data();
  GfxRecycleDecodedImage(&big);
  GfxDecodedImage kept;
  ASSERT_EQ(Decode(WriteTga(4, 4, Gradient(4, 4)), &kept), GFX_OK);
  EXPECT_NE(kept.Levels[0].Bits.data(), memory);
  EXPECT_EQ(kept.Levels[0].Bits.capacity(), 64u);
  GfxDecodedImage reused;
  ASSERT_EQ(DecodeReusing(WriteTga(4, 4, Gradient(4, 4)), &reused), GFX_OK);
  EXPECT_EQ(reused.Levels[0].Bits.data(), memory);
  EXPECT_EQ(Pixels(reused), Pixels(kept));
  GfxRecycleDecodedImage(&reused);

  // 1100 x 1000 at four bytes is beyond the limit: the smaller memory stays.
  GfxDecodedImage huge;
  ASSERT_EQ(Decode(WriteTga(1100, 1000, std::vector<uint32_t>(1100000, 0xFF000000u)), &huge), GFX_OK);
  ASSERT_GT(huge.Levels[0].Bits.capacity(), GFX_DECODE_SPARE_MAX);
  GfxRecycleDecodedImage(&huge);
  ASSERT_EQ(DecodeReusing(WriteTga(8, 8, Gradient(8, 8)), &reused), GFX_OK);
  EXPECT_EQ(reused.Levels[0].Bits.data(), memory);
  GfxRecycleDecodedImage(&reused);
}

namespace {
// Row bytes of a level, read as a maker reads them (through Data()).
std::vector<uint8_t> LevelRows(const GfxImageLevel& level, uint32_t rowBytes) {
  std::vector<uint8_t> rows;
  for (uint32_t y = 0; y < level.Height; ++y)
    rows.insert(rows.end(), level.Data() + size_t(y) * level.Pitch, level.Data() + size_t(y) * level.Pitch + rowBytes);
  return rows;
}
}  // namespace

// The reusing decode leaves unpacked 32-bit rows stored top first and left
// to right where they lie in the file, and decodes every other layout; the
// bytes read are a fresh decode's either way.
TEST(ImageDecodeTest, ReusingDecodeViewsTopDownTrueColourRowsInTheFile) {
  TgaOptions topDown{32};
  topDown.topDown = true;
  TgaOptions topDownRle = topDown;
  topDownRle.runLength = true;
  TgaOptions topDownMirrored = topDown;
  topDownMirrored.rightToLeft = true;
  TgaOptions topDown24 = topDown;
  topDown24.bitsPerPixel = 24;
  const struct {
    const char* what;
    TgaOptions options;
    bool viewed;
  } kCases[] = {
      {"32-bit top first", topDown, true},         {"32-bit bottom first", TgaOptions{32}, false},
      {"run-length top first", topDownRle, false}, {"right to left", topDownMirrored, false},
      {"24-bit top first", topDown24, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = WriteTga(37, 11, Gradient(37, 11), c.options);
    GfxDecodedImage fresh, reused;
    ASSERT_EQ(Decode(bytes, &fresh), GFX_OK);
    EXPECT_EQ(fresh.Levels[0].pView, nullptr);
    ASSERT_EQ(DecodeReusing(bytes, &reused), GFX_OK);
    const uint8_t* file = reinterpret_cast<const uint8_t*>(bytes.data());
    const GfxImageLevel& level = reused.Levels[0];
    if (c.viewed) {
      EXPECT_TRUE(level.pView >= file && level.pView + size_t(37) * 4 * 11 <= file + bytes.size());
      EXPECT_TRUE(level.Bits.empty());
    } else {
      EXPECT_EQ(level.pView, nullptr);
    }
    EXPECT_EQ(reused.Format, fresh.Format);
    EXPECT_EQ(reused.FileFormat, fresh.FileFormat);
    EXPECT_EQ(level.Pitch, fresh.Levels[0].Pitch);
    EXPECT_EQ(LevelRows(level, 37 * 4), LevelRows(fresh.Levels[0], 37 * 4));
    GfxRecycleDecodedImage(&reused);
    EXPECT_TRUE(reused.Levels.empty());
  }
}

// The reusing decode leaves a DDS file's single level where it lies in the
// file when the level holds it as stored (blocks, or pixels neither widened
// nor reordered), and decodes every other file; the level's bytes are a
// fresh decode's either way.
TEST(ImageDecodeTest, ReusingDecodeViewsASingleDdsLevelStoredAsTheLevelHoldsIt) {
  auto bytesOf = [](size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(i * 37 + size_t(seed) * 11 + 5);
    return s;
  };
  const DdsPixelFormat kArgb{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  const DdsPixelFormat kAbgr{0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
  const DdsPixelFormat kRgb24{0, 24, 0xFF0000, 0xFF00, 0xFF, 0};
  const DdsPixelFormat k565{0, 16, 0xF800, 0x07E0, 0x001F, 0};
  const DdsPixelFormat kDxt1{GfxFourCC('D', 'X', 'T', '1')};
  const DdsPixelFormat kDxt5{GfxFourCC('D', 'X', 'T', '5')};
  const struct {
    const char* what;
    int w, h;
    DdsPixelFormat format;
    std::vector<std::string> levels;
    bool viewed;
  } kCases[] = {
      {"32-bit ARGB", 5, 3, kArgb, {bytesOf(5 * 3 * 4, 1)}, true},
      {"16-bit 565", 7, 2, k565, {bytesOf(7 * 2 * 2, 2)}, true},
      {"DXT1 blocks", 8, 6, kDxt1, {bytesOf(2 * 2 * 8, 3)}, true},
      {"DXT5 blocks", 4, 4, kDxt5, {bytesOf(16, 4)}, true},
      {"32-bit ABGR is reordered", 5, 3, kAbgr, {bytesOf(5 * 3 * 4, 5)}, false},
      {"24-bit is widened", 5, 3, kRgb24, {bytesOf(5 * 3 * 3, 6)}, false},
      {"two levels", 2, 2, kArgb, {bytesOf(16, 7), bytesOf(4, 8)}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = WriteDds(c.w, c.h, c.format, c.levels);
    GfxDecodedImage fresh, reused;
    ASSERT_EQ(Decode(bytes, &fresh), GFX_OK);
    EXPECT_EQ(fresh.Levels[0].pView, nullptr);
    ASSERT_EQ(DecodeReusing(bytes, &reused), GFX_OK);
    const uint8_t* file = reinterpret_cast<const uint8_t*>(bytes.data());
    const GfxImageLevel& level = reused.Levels[0];
    const size_t levelBytes = size_t(level.Pitch) * GfxFormatRows(reused.Format, level.Height);
    if (c.viewed) {
      EXPECT_TRUE(level.pView >= file && level.pView + levelBytes <= file + bytes.size());
      EXPECT_TRUE(level.Bits.empty());
    } else {
      EXPECT_EQ(level.pView, nullptr);
    }
    EXPECT_EQ(reused.Format, fresh.Format);
    EXPECT_EQ(reused.FileFormat, fresh.FileFormat);
    EXPECT_EQ(reused.Levels.size(), fresh.Levels.size());
    EXPECT_EQ(level.Pitch, fresh.Levels[0].Pitch);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(level.Data()), levelBytes),
              std::string(reinterpret_cast<const char*>(fresh.Levels[0].Data()), levelBytes));
    GfxRecycleDecodedImage(&reused);
  }
}
