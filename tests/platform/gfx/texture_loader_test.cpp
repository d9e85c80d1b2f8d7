// Textures made from decoded images on the recording null device: sizes,
// padding, mip chains, colour keys and format requests.
#include "platform/gfx/texture_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/gfx_null_device.h"
#include "platform/gfx/gfx_resources.h"
#include "support/image_file_writer.h"

namespace {

class TextureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeDevice(GfxNullAdapter::Typical()); }
  void TearDown() override {
    GfxSafeRelease(m_tex);
    GfxSafeRelease(m_dev);
    GfxSafeRelease(m_api);
  }
  void MakeDevice(const GfxNullAdapter& adapter) {
    GfxSafeRelease(m_dev);
    GfxSafeRelease(m_api);
    m_api = new GfxNullApi(adapter);
    GfxPresentParams p;
    p.BackBufferWidth = 64;
    p.BackBufferHeight = 64;
    p.BackBufferFormat = GFX_FMT_X8R8G8B8;
    p.Windowed = 1;
    ASSERT_EQ(m_api->CreateDevice(0, GFX_DEVTYPE_HAL, nullptr, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &m_dev),
              GFX_OK);
  }
  GfxResult Load(const std::string& file, const GfxTextureLoadParams& p, GfxImageInfo* info = nullptr) {
    GfxSafeRelease(m_tex);
    return GfxCreateTextureFromFileInMemoryEx(m_dev, file.data(), file.size(), p, info, &m_tex);
  }
  uint32_t Pixel(uint32_t level, uint32_t x, uint32_t y) {
    return GfxReadPixelArgb(*static_cast<GfxMemTexture*>(m_tex)->Level(level), x, y);
  }
  GfxSurfaceDesc Desc(uint32_t level) {
    GfxSurfaceDesc d;
    EXPECT_EQ(m_tex->GetLevelDesc(level, &d), GFX_OK);
    return d;
  }

  GfxNullApi* m_api = nullptr;
  GfxDevice* m_dev = nullptr;
  GfxTexture* m_tex = nullptr;
};

// 3 x 2: a white row over a black row.
const std::vector<uint32_t> kRows = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000};

TEST_F(TextureLoaderTest, DefaultSizePadsAtTheTopLeftWithABoxFilteredChain) {
  GfxImageInfo info;
  ASSERT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{32}), GfxTextureLoadParams{}, &info), GFX_OK);
  EXPECT_EQ(info.Width, 3u);
  EXPECT_EQ(info.Height, 2u);
  EXPECT_EQ(info.ImageFileFormat, GFX_IFF_TGA);
  EXPECT_EQ(Desc(0).Width, 4u);
  EXPECT_EQ(Desc(0).Height, 2u);
  EXPECT_EQ(Desc(0).Pool, GFX_POOL_MANAGED);
  ASSERT_EQ(m_tex->GetLevelCount(), 3u);  // 4x2, 2x1, 1x1
  EXPECT_EQ(Pixel(0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 2, 1), 0xFF000000u);
  EXPECT_EQ(Pixel(0, 3, 0), 0x00000000u);  // padding is transparent black
  // Level 1: each texel the mean of a 2 x 2 box (rounded).
  EXPECT_EQ(Pixel(1, 0, 0), 0xFF808080u);
  EXPECT_EQ(Pixel(1, 1, 0), 0x80404040u);  // one white, one black and two padding texels
}

TEST_F(TextureLoaderTest, NonPowerOfTwoRequestsFollowTheDevice) {
  GfxTextureLoadParams p;
  p.Width = p.Height = GFX_TEX_DEFAULT_NONPOW2;
  p.MipLevels = 1;
  ASSERT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{24}), p), GFX_OK);
  EXPECT_EQ(Desc(0).Width, 4u);  // the devices ask for power-of-two sides
  GfxNullAdapter anySize = GfxNullAdapter::Typical();
  anySize.caps.TextureCaps = 0;
  MakeDevice(anySize);
  ASSERT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{24}), p), GFX_OK);
  EXPECT_EQ(Desc(0).Width, 3u);
  EXPECT_EQ(Desc(0).Height, 2u);
  EXPECT_EQ(m_tex->GetLevelCount(), 1u);
}

TEST_F(TextureLoaderTest, ColourKeyAndFormatRequests) {
  GfxTextureLoadParams p;
  p.MipLevels = 1;
  p.ColorKey = 0xFF000000;
  ASSERT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{32}), p), GFX_OK);
  EXPECT_EQ(Pixel(0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0, 1), 0x00000000u);

  // A DXT file asked for as A8R8G8B8 is decoded; kept as DXT it keeps its
  // blocks and levels.
  std::string block = std::string("\x00\xF8\x1F\x00", 4) + std::string(4, '\0');
  std::string dds = WriteDds(4, 4, {GfxFourCC('D', 'X', 'T', '1')}, {block});
  p = GfxTextureLoadParams{};
  p.Format = GFX_FMT_A8R8G8B8;
  ASSERT_EQ(Load(dds, p), GFX_OK);
  EXPECT_EQ(Desc(0).Format, GFX_FMT_A8R8G8B8);
  EXPECT_EQ(m_tex->GetLevelCount(), 3u);
  EXPECT_EQ(Pixel(0, 3, 3), 0xFFFF0000u);
  ASSERT_EQ(Load(dds, GfxTextureLoadParams{}), GFX_OK);
  EXPECT_EQ(Desc(0).Format, GFX_FMT_DXT1);
  EXPECT_EQ(m_tex->GetLevelCount(), 1u);
}

// A converted image lands at the top left of its padded texture, pixel by
// pixel in the texture's format, with the key made transparent and the
// padding left transparent black.
TEST_F(TextureLoaderTest, ConvertedPixelsArePaddedLikeCopiedOnes) {
  const std::vector<uint32_t> square = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFFFFFFFF,
                                        0xFF000000, 0x80FF8040, 0xFF000000, 0xFF00FF00};
  GfxTextureLoadParams p;
  p.MipLevels = 1;
  p.Format = GFX_FMT_A4R4G4B4;
  p.ColorKey = 0xFF000000;
  ASSERT_EQ(Load(WriteTga(3, 3, square, TgaOptions{32}), p), GFX_OK);
  ASSERT_EQ(Desc(0).Width, 4u);
  ASSERT_EQ(Desc(0).Height, 4u);
  const struct {
    uint32_t x, y, argb;
  } kCases[] = {
      {0, 0, 0xFFFF0000u}, {1, 0, 0xFF00FF00u}, {2, 0, 0xFF0000FFu}, {0, 1, 0x00000000u},  // keyed
      {1, 1, 0xFFFFFFFFu}, {0, 2, 0x88FF8844u}, {2, 2, 0xFF00FF00u}, {3, 0, 0x00000000u},  // padding column
      {3, 2, 0x00000000u}, {0, 3, 0x00000000u}, {3, 3, 0x00000000u},                       // padding row
  };
  for (const auto& c : kCases) EXPECT_EQ(Pixel(0, c.x, c.y), c.argb) << c.x << "," << c.y;
}

TEST_F(TextureLoaderTest, RequestsTheLoaderDoesNotDoAndDeviceFailures) {
  GfxTextureLoadParams scaled;
  scaled.Filter = GFX_FILTER_LINEAR;
  EXPECT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{24}), scaled), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(m_tex, nullptr);
  GfxTextureLoadParams toDxt;
  toDxt.Format = GFX_FMT_DXT5;
  EXPECT_EQ(Load(WriteTga(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, TgaOptions{24}), toDxt), GFX_ERR_INVALIDCALL);
  // Larger than the device's largest texture: the device's own answer.
  GfxNullAdapter small = GfxNullAdapter::Typical();
  small.caps.MaxTextureWidth = small.caps.MaxTextureHeight = 2;
  MakeDevice(small);
  EXPECT_EQ(Load(WriteTga(3, 2, kRows, TgaOptions{24}), GfxTextureLoadParams{}), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(Load("not an image at all", GfxTextureLoadParams{}), GFX_XERR_INVALIDDATA);
}

}  // namespace

namespace {
// A texture whose memory is not zeroed when made, as a real driver's may
// not be, holding stale bytes: the loader must still leave the padding
// transparent black.
class StaleTexture : public GfxMemTexture {
 public:
  using GfxMemTexture::GfxMemTexture;
  bool IsMadeZeroed() override { return false; }
};

class StaleMemoryDevice : public GfxNullDevice {
 public:
  using GfxNullDevice::GfxNullDevice;

 protected:
  GfxMemTexture* NewTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                            GfxPool pool) override {
    GfxMemTexture* tex = new StaleTexture(width, height, levels, usage, format, pool, &Tracker());
    for (uint32_t i = 0; i < tex->GetLevelCount(); ++i) {
      GfxMemSurface* level = tex->Level(i);
      std::memset(level->Bits(), 0xA5, size_t(level->Pitch()) * level->Desc().Height);
    }
    return tex;
  }
};
}  // namespace

// Copied and converted pixels over stale texture memory: every padding texel
// of the padding column and row is cleared, the picture's own kept.
TEST(TextureLoaderStaleMemoryTest, PaddingIsClearedOverStaleMemory) {
  GfxPresentParams params;
  params.BackBufferWidth = 64;
  params.BackBufferHeight = 64;
  params.BackBufferFormat = GFX_FMT_X8R8G8B8;
  params.Windowed = 1;
  StaleMemoryDevice device(GfxNullAdapter::Typical(), params, nullptr);
  ASSERT_EQ(device.Init(), GFX_OK);
  const std::string file = WriteTga(3, 3, std::vector<uint32_t>(9, 0xFF336699u), TgaOptions{32});
  const struct {
    const char* what;
    GfxFormat format;
  } kCases[] = {{"copied", GFX_FMT_UNKNOWN}, {"converted", GFX_FMT_A8R8G8B8}};
  for (const auto& c : kCases) {
    GfxTextureLoadParams p;
    p.MipLevels = 1;
    p.Format = c.format;
    GfxTexture* tex = nullptr;
    ASSERT_EQ(GfxCreateTextureFromFileInMemoryEx(&device, file.data(), file.size(), p, nullptr, &tex), GFX_OK)
        << c.what;
    const GfxMemSurface& level = *static_cast<GfxMemTexture*>(tex)->Level(0);
    ASSERT_EQ(level.Desc().Width, 4u);
    ASSERT_EQ(level.Desc().Height, 4u);
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 4; ++x)
        EXPECT_EQ(GfxReadPixelArgb(level, x, y), x < 3 && y < 3 ? 0xFF336699u : 0u) << c.what << " " << x << "," << y;
    tex->Release();
  }
}

// A large padded texture, whose memory comes fresh from the system, reads
// transparent black over all of its padding.
TEST_F(TextureLoaderTest, LargePaddedTextureIsBlackOutsideThePicture) {
  const uint32_t w = 300, h = 70;
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  GfxTextureLoadParams p;
  p.MipLevels = 1;
  ASSERT_EQ(Load(WriteTga(w, h, pixels, TgaOptions{32}), p), GFX_OK);
  ASSERT_EQ(Desc(0).Width, 512u);
  ASSERT_EQ(Desc(0).Height, 128u);
  size_t wrong = 0;
  for (uint32_t y = 0; y < 128; ++y)
    for (uint32_t x = 0; x < 512; ++x) wrong += Pixel(0, x, y) != (x < w && y < h ? pixels[size_t(y) * w + x] : 0u);
  EXPECT_EQ(wrong, 0u);
}

// A picture stored top first, whose rows the loader reads where they lie in
// the file, makes the texture the same picture stored bottom first makes:
// padded, keyed, converted or with its chain.
TEST_F(TextureLoaderTest, TopDownAndBottomUpFilesMakeTheSameTexture) {
  const uint32_t w = 300, h = 70;
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  pixels[5] = 0xFF00FF00u;
  TgaOptions topDown{32};
  topDown.topDown = true;
  GfxTextureLoadParams keyed;
  keyed.ColorKey = 0xFF00FF00u;
  GfxTextureLoadParams converted;
  converted.Format = GFX_FMT_R5G6B5;
  const struct {
    const char* what;
    GfxTextureLoadParams params;
  } kCases[] = {{"default", {}}, {"keyed", keyed}, {"converted", converted}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Load(WriteTga(w, h, pixels, TgaOptions{32}), c.params), GFX_OK);
    GfxTexture* bottomUp = m_tex;
    m_tex = nullptr;
    ASSERT_EQ(Load(WriteTga(w, h, pixels, topDown), c.params), GFX_OK);
    ASSERT_EQ(m_tex->GetLevelCount(), bottomUp->GetLevelCount());
    for (uint32_t level = 0; level < m_tex->GetLevelCount(); ++level) {
      const GfxMemSurface& a = *static_cast<GfxMemTexture*>(bottomUp)->Level(level);
      const GfxMemSurface& b = *static_cast<GfxMemTexture*>(m_tex)->Level(level);
      ASSERT_EQ(a.Desc().Format, b.Desc().Format);
      const size_t bytes = size_t(a.Pitch()) * a.Desc().Height;
      ASSERT_EQ(b.Pitch(), a.Pitch());
      EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), bytes), 0) << "level " << level;
    }
    bottomUp->Release();
  }
}

// A large texture whose picture leaves rows of padding under it filters its
// chain from the whole top level: each lower level holds the picture's
// colour where its texels cover only the picture and transparent black
// where they cover only padding.
TEST_F(TextureLoaderTest, ChainOfABottomPaddedPictureFiltersItsPaddingAsBlack) {
  const uint32_t w = 300, h = 70, colour = 0xFF3366CCu;
  ASSERT_EQ(Load(WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, colour), TgaOptions{32}), {}), GFX_OK);
  ASSERT_EQ(Desc(0).Width, 512u);
  ASSERT_EQ(Desc(0).Height, 128u);
  ASSERT_EQ(m_tex->GetLevelCount(), 10u);
  for (uint32_t level : {0u, 1u}) {
    const uint32_t lw = 512 >> level, lh = 128 >> level, pw = w >> level, ph = h >> level;
    size_t wrong = 0;
    for (uint32_t y = 0; y < lh; ++y)
      for (uint32_t x = 0; x < lw; ++x) wrong += Pixel(level, x, y) != (x < pw && y < ph ? colour : 0u);
    EXPECT_EQ(wrong, 0u) << "level " << level;
  }
}

// Large textures made from pictures, each kept while the next is made and
// then released, hold their own pixels over their whole chain; a texture
// made outside the loader afterwards still comes zeroed.
TEST_F(TextureLoaderTest, LargeTexturesFromPicturesKeepTheirOwnPixelsOverTheirChains) {
  const uint32_t side = 256;  // 256 KiB a top level
  const uint32_t colours[] = {0xFF336699u, 0xFFCC8811u, 0xFF00FF00u};
  std::vector<GfxTexture*> kept;
  for (uint32_t colour : colours) {
    ASSERT_EQ(Load(WriteTga(side, side, std::vector<uint32_t>(size_t(side) * side, colour), TgaOptions{32}), {}),
              GFX_OK);
    EXPECT_FALSE(GfxWholeFillScope::Active());
    kept.push_back(m_tex);
    m_tex = nullptr;
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    auto* tex = static_cast<GfxMemTexture*>(kept[i]);
    ASSERT_EQ(tex->GetLevelCount(), 9u);
    for (uint32_t level : {0u, 1u, 4u, 8u}) {
      const uint32_t s = side >> level;
      size_t wrong = 0;
      for (uint32_t y = 0; y < s; ++y)
        for (uint32_t x = 0; x < s; ++x) wrong += GfxReadPixelArgb(*tex->Level(level), x, y) != colours[i];
      EXPECT_EQ(wrong, 0u) << "level " << level;
    }
  }
  for (GfxTexture* tex : kept) tex->Release();

  GfxTexture* plain = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(side, side, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &plain), GFX_OK);
  GfxMemSurface& level0 = *static_cast<GfxMemTexture*>(plain)->Level(0);
  size_t set = 0;
  for (size_t b = 0; b < size_t(side) * side * 4; ++b) set += level0.Bits()[b] != 0;
  EXPECT_EQ(set, 0u);
  plain->Release();
}

namespace {
// Pictures whose pixels lie in a kept file as the texture holds them: the
// texture takes them from the file when first needed, and every read, copy
// and write sees what a texture copied from the file at once holds.
class KeptFileTest : public TextureLoaderTest {
 protected:
  // A file of distinct texels.
  static std::string Picture(uint32_t w, uint32_t h, bool topDown) {
    std::vector<uint32_t> argb(size_t(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = uint32_t(i * 2654435761u) | 0x01000000u;
    TgaOptions options{32};
    options.topDown = topDown;
    return WriteTga(int(w), int(h), argb, options);
  }
  // The texture made from a kept copy of the file, and the one copied from
  // it at once.
  void LoadBoth(const std::string& file, const GfxTextureLoadParams& params) {
    m_keep = std::make_shared<const std::string>(file);
    GfxSafeRelease(m_kept);
    ASSERT_EQ(GfxCreateTextureFromKeptFile(m_dev, m_keep, m_keep->data(), m_keep->size(), params, nullptr, &m_kept),
              GFX_OK);
    ASSERT_EQ(Load(file, params), GFX_OK);
  }
  GfxMemTexture& Kept() { return *static_cast<GfxMemTexture*>(m_kept); }
  GfxMemTexture& Copied() { return *static_cast<GfxMemTexture*>(m_tex); }
  // Texels of every level that differ from the copied texture's.
  size_t LevelsDiffering() {
    size_t wrong = 0;
    EXPECT_EQ(Kept().GetLevelCount(), Copied().GetLevelCount());
    for (uint32_t i = 0; i < Copied().GetLevelCount(); ++i) {
      const GfxMemSurface& a = *Kept().Level(i);
      const GfxMemSurface& b = *Copied().Level(i);
      wrong +=
          std::memcmp(a.Bits(), b.Bits(), size_t(b.Pitch()) * GfxFormatRows(b.Desc().Format, b.Desc().Height)) != 0;
    }
    return wrong;
  }
  void TearDown() override {
    GfxSafeRelease(m_kept);
    TextureLoaderTest::TearDown();
  }

  std::shared_ptr<const std::string> m_keep;
  GfxTexture* m_kept = nullptr;
};

TEST_F(KeptFileTest, TexturesReadLaterHoldWhatACopyAtOnceHolds) {
  GfxTextureLoadParams chain, one, exact, unfiltered, keyed, toA4;
  one.MipLevels = 1;
  exact.Width = exact.Height = GFX_TEX_DEFAULT_NONPOW2;
  exact.MipLevels = 1;
  unfiltered.MipFilter = GFX_FILTER_NONE;
  keyed.ColorKey = 0x01000000u;  // the first texel
  toA4.Format = GFX_FMT_A4R4G4B4;
  const struct {
    const char* what;
    uint32_t w, h;
    bool topDown;
    GfxTextureLoadParams params;
    bool takenLater;
  } kCases[] = {
      {"padded both ways with a filtered chain", 300, 250, true, chain, true},
      {"one level", 256, 128, true, one, true},
      {"exact size", 300, 250, true, exact, true},
      {"chain left blank", 64, 32, true, unfiltered, true},
      {"rows bottom first are copied", 300, 250, false, chain, false},
      {"a colour key is applied at once", 64, 32, true, keyed, false},
      {"a conversion is made at once", 64, 32, true, toA4, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoadBoth(Picture(c.w, c.h, c.topDown), c.params);
    EXPECT_EQ(!Kept().AreLevelsMade(), c.takenLater);
    // A texture that takes its pixels later holds the file till then.
    EXPECT_EQ(m_keep.use_count() > 1, c.takenLater);
    EXPECT_EQ(LevelsDiffering(), 0u);
    EXPECT_TRUE(Kept().AreLevelsMade());
    EXPECT_EQ(m_keep.use_count(), 1);
  }
}

// A DDS file of one level stored as the texture holds it is taken from the
// kept file when first needed, as a top-down picture is; a file of several
// levels is copied at once. Either way every level holds what a copy at
// once holds.
TEST_F(KeptFileTest, ADdsOfOneStoredLevelIsTakenLaterAndHoldsWhatACopyHolds) {
  std::vector<uint32_t> argb(size_t(300) * 250);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = uint32_t(i * 2654435761u) | 0x01000000u;
  std::string blocks(size_t(16) * 8 * 8, '\0');
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = char(i * 29 + 3);
  std::string top(size_t(4) * 4 * 4, '\0'), lower(size_t(2) * 2 * 4, '\0');
  for (size_t i = 0; i < top.size(); ++i) top[i] = char(i * 13 + 1);
  for (size_t i = 0; i < lower.size(); ++i) lower[i] = char(i * 7 + 2);
  const DdsPixelFormat kArgb{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  GfxTextureLoadParams chain, exact;
  exact.Width = exact.Height = GFX_TEX_DEFAULT_NONPOW2;
  exact.MipLevels = 1;
  const struct {
    const char* what;
    std::string file;
    GfxTextureLoadParams params;
    bool takenLater;
  } kCases[] = {
      {"32-bit, padded, with a filtered chain", WriteDdsArgb(300, 250, argb), chain, true},
      {"32-bit at its exact size", WriteDdsArgb(300, 250, argb), exact, true},
      {"DXT1 blocks", WriteDds(64, 32, {GfxFourCC('D', 'X', 'T', '1')}, {blocks}), exact, true},
      {"16-bit 565 with a filtered chain",
       WriteDds(32, 16, {0, 16, 0xF800, 0x07E0, 0x001F, 0}, {blocks.substr(0, 1024)}), chain, true},
      {"two levels are copied", WriteDds(4, 4, kArgb, {top, lower}), chain, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoadBoth(c.file, c.params);
    EXPECT_EQ(!Kept().AreLevelsMade(), c.takenLater);
    EXPECT_EQ(m_keep.use_count() > 1, c.takenLater);
    EXPECT_EQ(LevelsDiffering(), 0u);
    EXPECT_TRUE(Kept().AreLevelsMade());
    EXPECT_EQ(m_keep.use_count(), 1);
  }
}

TEST_F(KeptFileTest, CopiesOutOfATextureNotMadeReadTheFileAndLeaveItUnmade) {
  LoadBoth(Picture(300, 250, true), GfxTextureLoadParams{});
  const GfxRect kRects[] = {{0, 0, 512, 256}, {290, 240, 310, 256}, {5, 7, 6, 200}, {299, 0, 512, 1}};
  for (const GfxRect& rect : kRects) {
    SCOPED_TRACE(rect.left);
    GfxTexture* into[2] = {nullptr, nullptr};
    for (GfxTexture*& t : into)
      ASSERT_EQ(m_dev->CreateTexture(512, 256, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    GfxMemSurface& fromKept = *static_cast<GfxMemTexture*>(into[0])->Level(0);
    GfxMemSurface& fromCopied = *static_cast<GfxMemTexture*>(into[1])->Level(0);
    std::memset(fromKept.Bits(), 0x5A, size_t(fromKept.Pitch()) * 256);
    std::memset(fromCopied.Bits(), 0x5A, size_t(fromCopied.Pitch()) * 256);
    const GfxPoint at{int32_t(512 - (rect.right - rect.left)), 0};
    EXPECT_EQ(GfxCopySurfaceRect(*Kept().Level(0), &rect, fromKept, &at), GFX_OK);
    EXPECT_EQ(GfxCopySurfaceRect(*Copied().Level(0), &rect, fromCopied, &at), GFX_OK);
    EXPECT_EQ(std::memcmp(fromKept.Bits(), fromCopied.Bits(), size_t(fromKept.Pitch()) * 256), 0);
    EXPECT_FALSE(Kept().AreLevelsMade());
    for (GfxTexture* t : into) t->Release();
  }
  EXPECT_EQ(LevelsDiffering(), 0u);
}

TEST_F(KeptFileTest, AWriteMakesTheLevelsFirstAndStays) {
  LoadBoth(Picture(300, 250, true), GfxTextureLoadParams{});
  GfxLockedRect lk;
  const GfxRect texel{10, 20, 11, 21};
  ASSERT_EQ(m_kept->LockRect(0, &lk, &texel, 0), GFX_OK);
  EXPECT_TRUE(Kept().AreLevelsMade());
  const uint32_t written = 0xFF123456u;
  std::memcpy(lk.pBits, &written, 4);
  ASSERT_EQ(m_kept->UnlockRect(0), GFX_OK);
  EXPECT_EQ(m_keep.use_count(), 1);
  EXPECT_EQ(GfxReadPixelArgb(*Kept().Level(0), 10, 20), written);
  GfxWritePixelArgb(*Copied().Level(0), 10, 20, written);
  EXPECT_TRUE(Kept().Level(0)->m_bDirty);
  // The lower levels were filtered from the file's texels, before the write.
  EXPECT_EQ(LevelsDiffering(), 0u);
}

TEST_F(KeptFileTest, ThreadsReadingATextureNotMadeAllSeeItsTexels) {
  LoadBoth(Picture(300, 250, true), GfxTextureLoadParams{});
  constexpr int kThreads = 8;
  std::vector<size_t> wrong(kThreads, 0);
  std::vector<std::thread> readers;
  for (int t = 0; t < kThreads; ++t)
    readers.emplace_back([&, t] {
      const uint32_t level = uint32_t(t % 3);
      const GfxMemSurface& a = *Kept().Level(level);
      const GfxMemSurface& b = *Copied().Level(level);
      for (uint32_t y = 0; y < b.Desc().Height; ++y)
        for (uint32_t x = 0; x < b.Desc().Width; ++x)
          wrong[t] += GfxReadPixelArgb(a, x, y) != GfxReadPixelArgb(b, x, y);
    });
  for (std::thread& r : readers) r.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0u) << t;
  EXPECT_EQ(m_keep.use_count(), 1);
}

// A texture made without memory (an atlas page) takes copies into it as
// they come: it is made with them when first read, holding what a texture
// copied into at once holds, though a source written after its copy.
TEST_F(KeptFileTest, CopiesIntoATextureNotMadeHoldWhatTheyCopiedWhenCopied) {
  LoadBoth(Picture(300, 250, true), GfxTextureLoadParams{});
  GfxTexture* owned = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(64, 64, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &owned), GFX_OK);
  GfxMemSurface& ownedLevel = *static_cast<GfxMemTexture*>(owned)->Level(0);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) GfxWritePixelArgb(ownedLevel, x, y, 0xFF000000u | (y << 8) | x);
  GfxTexture* pages[2] = {nullptr, nullptr};
  {
    GfxUnmadeLevelsScope unmade;
    ASSERT_EQ(m_dev->CreateTexture(512, 512, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_DEFAULT, &pages[0]), GFX_OK);
  }
  ASSERT_EQ(m_dev->CreateTexture(512, 512, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_DEFAULT, &pages[1]), GFX_OK);
  GfxMemTexture& later = *static_cast<GfxMemTexture*>(pages[0]);
  ASSERT_FALSE(later.AreLevelsMade());
  // Into each page: the kept picture, padding included, a column of it, a
  // block of the owned texture, then a copy over part of that block.
  const struct {
    bool fromKept;
    GfxRect rect;
    GfxPoint at;
  } kCopies[] = {{true, {0, 0, 512, 256}, {0, 0}},
                 {true, {299, 0, 300, 250}, {0, 256}},
                 {false, {8, 8, 40, 40}, {100, 300}},
                 {true, {10, 10, 30, 20}, {110, 310}}};
  for (const auto& c : kCopies) {
    for (GfxTexture* page : pages)
      EXPECT_EQ(GfxCopySurfaceRect(c.fromKept ? *Kept().Level(0) : ownedLevel, &c.rect,
                                   *static_cast<GfxMemTexture*>(page)->Level(0), &c.at),
                GFX_OK);
    // Writing the owned texture after its copy changes neither page.
    if (!c.fromKept) GfxWritePixelArgb(ownedLevel, 20, 20, 0xFFFFFFFFu);
  }
  EXPECT_FALSE(later.AreLevelsMade());
  EXPECT_FALSE(Kept().AreLevelsMade());
  const GfxMemSurface& a = *later.Level(0);
  const GfxMemSurface& b = *static_cast<GfxMemTexture*>(pages[1])->Level(0);
  EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), size_t(b.Pitch()) * 512), 0);
  EXPECT_TRUE(later.AreLevelsMade());
  EXPECT_EQ(GfxReadPixelArgb(a, 112, 312), GfxReadPixelArgb(*Copied().Level(0), 12, 12));
  // Once made, what was held is let go: the kept file is the picture's only.
  EXPECT_EQ(m_keep.use_count(), 2);
  for (GfxTexture* page : pages) page->Release();
  owned->Release();
}

}  // namespace
