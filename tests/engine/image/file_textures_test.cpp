// The texture manager of picture files on the null device: pictures that
// load one file the same way share one texture, a picture that lets go
// leaves it to the others, the last one frees it, a rewritten file loads
// afresh, and a device reset finds nothing of the manager's in its way.
#include "engine/image/file_textures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/image/image_fixture.h"
#include "engine/image/tex_atlas.h"
#include "platform/gfx/gfx_resources.h"
#include "support/image_file_writer.h"

namespace {

std::string SolidTga(int w, int h, uint32_t argb) {
  return WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, argb), TgaOptions{32});
}

class FileTexturesTest : public ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    for (int i = 0; i < 3; ++i)
      WriteFile("img/inter/common/menu_x" + std::to_string(i) + ".tga", SolidTga(16, 8, 0xFF102030u + i));
  }
  // A close button's three frames, as the windows load them.
  std::unique_ptr<BCImage> CloseButton() {
    auto picture = std::make_unique<BCImage>();
    EXPECT_EQ(picture->LoadFrames(".\\img\\inter\\common\\menu_x", 0, 0, 3), 1);
    return picture;
  }
  // 1 when the texture is alive and drawn by the picture's frame.
  int DrawsWith(BCImage& picture, int frame, GfxTexture* texture) {
    Device()->ClearRecord();
    picture.Draw(0, 0, frame, 1.0f, 1.0f);
    const int drawn = Device()->Draws().size() == 1 && Device()->Draws()[0].textures[0] == texture;
    // The stage and the record let go, so that only the pictures hold it.
    GfxSetTexture(0, nullptr, 0);
    Device()->ClearRecord();
    return drawn;
  }
};

TEST_F(FileTexturesTest, WindowsLoadingOneButtonShareItsFrames) {
  std::vector<std::unique_ptr<BCImage>> windows;
  for (int i = 0; i < 5; ++i) windows.push_back(CloseButton());
  EXPECT_EQ(CountFileTextures(), 3);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    GfxTexture* first = windows[0]->GetFrameTexture(frame);
    ASSERT_NE(first, nullptr);
    for (const auto& w : windows) EXPECT_EQ(w->GetFrameTexture(frame), first);
    // Each window holds one reference, the manager one.
    EXPECT_EQ(first->GetRefCount(), 6u);
    EXPECT_NE(first, windows[0]->GetFrameTexture((frame + 1) % 3));
  }
  EXPECT_EQ(windows[4]->m_iWidth, 16);
  EXPECT_EQ(windows[4]->m_iHeight, 8);
  // Another spelling of the same file is the same file.
  BCImage spelled;
  ASSERT_EQ(spelled.LoadFrames("img/INTER/Common/MENU_X.tga", 0, 0, 3), 1);
  EXPECT_EQ(spelled.GetFrameTexture(2), windows[0]->GetFrameTexture(2));
  EXPECT_EQ(CountFileTextures(), 3);
}

TEST_F(FileTexturesTest, ATextureLetGoByOneWindowStaysForTheOthersUntilTheLast) {
  auto first = CloseButton();
  auto second = CloseButton();
  GfxTexture* shared = second->GetFrameTexture(1);
  // A holder outside the pictures (as a cursor or an atlas might take one).
  shared->AddRef();
  first->Release();
  EXPECT_EQ(first->GetFrameTexture(1), nullptr);
  EXPECT_EQ(CountFileTextures(), 3);
  EXPECT_EQ(DrawsWith(*second, 1, shared), 1);
  GfxSurfaceDesc desc;
  EXPECT_EQ(shared->GetLevelDesc(0, &desc), GFX_OK);
  // A window made later still finds it.
  auto third = CloseButton();
  EXPECT_EQ(third->GetFrameTexture(1), shared);
  second.reset();
  third.reset();
  // Only the outside holder and the manager are left: the manager lets go.
  EXPECT_EQ(CountFileTextures(), 1);
  EXPECT_EQ(shared->GetRefCount(), 2u);
  auto fourth = CloseButton();
  EXPECT_EQ(fourth->GetFrameTexture(1), shared);
  fourth.reset();
  EXPECT_EQ(shared->Release(), 1u);
  // The last picture gone, nothing is kept.
  auto fifth = CloseButton();
  fifth.reset();
  EXPECT_EQ(CountFileTextures(), 0);
}

TEST_F(FileTexturesTest, LoadFormsAndPoolsAreKeptApart) {
  BCImage exact, chained, exactAgain;
  ASSERT_EQ(exact.Load(".\\img\\inter\\common\\menu_x0.tga", GFX_POOL_MANAGED), 1);
  ASSERT_EQ(chained.LoadFile(".\\img\\inter\\common\\menu_x0.tga", 0, 0), 1);
  ASSERT_EQ(exactAgain.Load(".\\img\\inter\\common\\menu_x0.tga", GFX_POOL_MANAGED), 1);
  EXPECT_NE(exact.GetFrameTexture(0), chained.GetFrameTexture(0));
  EXPECT_EQ(exact.GetFrameTexture(0)->GetLevelCount(), 1u);
  EXPECT_GT(chained.GetFrameTexture(0)->GetLevelCount(), 1u);
  EXPECT_EQ(exactAgain.GetFrameTexture(0), exact.GetFrameTexture(0));
  // Default-pool pictures are their own: a reset needs each to go.
  BCImage device1, device2;
  ASSERT_EQ(device1.Load(".\\img\\inter\\common\\menu_x0.tga", GFX_POOL_DEFAULT), 1);
  ASSERT_EQ(device2.Load(".\\img\\inter\\common\\menu_x0.tga", GFX_POOL_DEFAULT), 1);
  EXPECT_NE(device1.GetFrameTexture(0), device2.GetFrameTexture(0));
  EXPECT_EQ(CountFileTextures(), 2);
}

TEST_F(FileTexturesTest, ARewrittenFileLoadsAfreshWhileOldUsersKeepTheirs) {
  auto before = CloseButton();
  GfxTexture* old = before->GetFrameTexture(0);
  WriteFile("img/inter/common/menu_x0.tga", SolidTga(32, 4, 0xFFFFFFFFu));
  BCImage after;
  ASSERT_EQ(after.LoadFrames(".\\img\\inter\\common\\menu_x", 0, 0, 3), 1);
  EXPECT_NE(after.GetFrameTexture(0), old);
  EXPECT_EQ(after.m_iWidth, 16);  // the last frame's size: frames 1, 2 are as they were
  GfxSurfaceDesc desc;
  ASSERT_EQ(after.GetFrameTexture(0)->GetLevelDesc(0, &desc), GFX_OK);
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(after.GetFrameTexture(1), before->GetFrameTexture(1));
  EXPECT_EQ(DrawsWith(*before, 0, old), 1);
  ASSERT_EQ(old->GetLevelDesc(0, &desc), GFX_OK);
  EXPECT_EQ(desc.Width, 16u);
}

TEST_F(FileTexturesTest, SharedPicturesLiveThroughADeviceResetAndShareAfterIt) {
  auto first = CloseButton();
  auto second = CloseButton();
  GfxTexture* shared = first->GetFrameTexture(2);
  // A default-pool picture is released and made again around the reset, as
  // the device objects' owners do.
  auto target = std::make_unique<BCImage>();
  ASSERT_EQ(target->Load(".\\img\\inter\\common\\menu_x1.tga", GFX_POOL_DEFAULT), 1);
  GfxSetReleaseCallback([] {});
  Device()->LoseDevice(true);
  target.reset();
  testing::internal::CaptureStdout();
  GfxPresent();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reset Success\n");
  EXPECT_FALSE(Device()->IsLost());
  EXPECT_EQ(DrawsWith(*first, 2, shared), 1);
  EXPECT_EQ(DrawsWith(*second, 2, shared), 1);
  first.reset();
  EXPECT_EQ(DrawsWith(*second, 2, shared), 1);
  auto third = CloseButton();
  EXPECT_EQ(third->GetFrameTexture(2), shared);
  // A second loss with the shared pictures still held resets as well: the
  // manager holds nothing of the default pool.
  Device()->LoseDevice(true);
  testing::internal::CaptureStdout();
  GfxPresent();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reset Success\n");
}

TEST_F(FileTexturesTest, ANewDeviceStartsWithNoneOfTheOldDevicesTextures) {
  auto before = CloseButton();
  ASSERT_EQ(CountFileTextures(), 3);
  ASSERT_EQ(InitializeGraphics(800, 600, 800, 600, 1), 1);
  EXPECT_EQ(CountFileTextures(), 0);
  // The old picture keeps its texture until it lets go.
  GfxSurfaceDesc desc;
  EXPECT_EQ(before->GetFrameTexture(0)->GetLevelDesc(0, &desc), GFX_OK);
  before.reset();
  EXPECT_EQ(CountFileTextures(), 0);
}

// A picture file, small or large, is read into memory of its own: its
// texture holds the file's texels (top first or bottom first), and a
// file cut short or missing loads nothing.
TEST_F(FileTexturesTest, SmallAndLargeFilesMakeTheirOwnTexels) {
  auto gradient = [](uint32_t w, uint32_t h) {
    std::vector<uint32_t> argb(size_t(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    return argb;
  };
  TgaOptions topDown{32};
  topDown.topDown = true;
  const struct {
    const char* what;
    uint32_t w, h;
    TgaOptions options;
  } kCases[] = {{"small", 16, 8, TgaOptions{32}},
                {"small top first", 16, 8, topDown},
                {"large top first", 300, 250, topDown},
                {"large bottom first", 300, 250, TgaOptions{32}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> argb = gradient(c.w, c.h);
    const std::string name = std::string("img/inter/common/picture_") + std::to_string(c.w) + c.what[1] + ".tga";
    WriteFile(name, WriteTga(int(c.w), int(c.h), argb, c.options));
    BCImage picture;
    ASSERT_EQ(picture.LoadFile(name.c_str(), 0, 0), 1);
    auto* tex = static_cast<GfxMemTexture*>(picture.GetFrameTexture(0));
    ASSERT_NE(tex, nullptr);
    // Rows top first lie in the file as the texture holds them: it reads
    // them there when first read.
    EXPECT_EQ(tex->AreLevelsMade(), !c.options.topDown);
    size_t wrong = 0;
    for (uint32_t y = 0; y < c.h; ++y)
      for (uint32_t x = 0; x < c.w; ++x) wrong += GfxReadPixelArgb(*tex->Level(0), x, y) != argb[size_t(y) * c.w + x];
    EXPECT_EQ(wrong, 0u);
  }
  std::string cut = WriteTga(300, 250, gradient(300, 250), topDown);
  cut.resize(cut.size() - 4);
  WriteFile("img/inter/common/cut.tga", cut);
  BCImage damaged, missing;
  EXPECT_EQ(damaged.LoadFile("img/inter/common/cut.tga", 0, 0), 0);
  EXPECT_EQ(missing.LoadFile("img/inter/common/none.tga", 0, 0), 0);
}

// A picture's texture and an atlas page it is placed in keep the texels the
// file held at load, though neither has made its levels yet, when the file
// is then cut short or written over in place (as an update rewriting the
// game's files while it runs might): nothing is read from the file after
// load, so nothing faults on a page past its end or sees the new bytes.
TEST_F(FileTexturesTest, APictureKeepsItsTexelsWhenItsFileIsCutOrRewrittenAfterLoad) {
  auto texels = [](uint32_t w, uint32_t h, uint32_t salt) {
    std::vector<uint32_t> argb(size_t(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t((i + salt) * 2654435761u >> 8);
    return argb;
  };
  TgaOptions topDown{32};
  topDown.topDown = true;
  enum Damage { kCutToNothing, kCutWithinPixels, kRewrittenInPlace };
  const struct {
    const char* what;
    uint32_t w, h;
    Damage damage;
  } kCases[] = {{"small cut to nothing", 16, 8, kCutToNothing},
                {"small rewritten", 16, 8, kRewrittenInPlace},
                {"large cut to nothing", 300, 250, kCutToNothing},
                {"large cut within pixels", 300, 250, kCutWithinPixels},
                {"large rewritten", 300, 250, kRewrittenInPlace}};
  int n = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> argb = texels(c.w, c.h, 0);
    const std::string file = WriteTga(int(c.w), int(c.h), argb, topDown);
    const std::string name = "img/inter/common/damaged_" + std::to_string(n++) + ".tga";
    WriteFile(name, file);
    BCImage picture;
    ASSERT_EQ(picture.LoadFile(name.c_str(), 0, 0), 1);
    auto* tex = static_cast<GfxMemTexture*>(picture.GetFrameTexture(0));
    ASSERT_NE(tex, nullptr);
    BCTexAtlas atlas;
    atlas.m_dwPageUsage = 0;
    ASSERT_EQ(atlas.Init(512, 256, 1, GFX_FMT_A8R8G8B8), 1);
    ASSERT_EQ(atlas.AddImageWithGutter(tex, int(c.w), int(c.h), 1, 1, ATLAS_GUTTER_CLAMP), 1);
    auto* page = static_cast<GfxMemTexture*>(atlas.GetFirstTexture());
    ASSERT_NE(page, nullptr);
    // Both still hold what they will be made of, not made pixels.
    ASSERT_FALSE(tex->AreLevelsMade());
    ASSERT_FALSE(page->AreLevelsMade());

    const std::string path = m_dir + "/" + name;
    switch (c.damage) {
      case kCutToNothing: ASSERT_EQ(truncate(path.c_str(), 0), 0); break;
      case kCutWithinPixels: ASSERT_EQ(truncate(path.c_str(), off_t(file.size() / 2)), 0); break;
      case kRewrittenInPlace: {
        const std::string other = WriteTga(int(c.w), int(c.h), texels(c.w, c.h, 7), topDown);
        ASSERT_EQ(other.size(), file.size());
        ASSERT_NE(other, file);
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(pwrite(fd, other.data(), other.size(), 0), ssize_t(other.size()));
        close(fd);
        break;
      }
    }

    size_t wrongInTexture = 0, wrongInPage = 0;
    // The gutter of one texel puts the picture at (1, 1) in the page.
    for (uint32_t y = 0; y < c.h; ++y)
      for (uint32_t x = 0; x < c.w; ++x) {
        const uint32_t want = argb[size_t(y) * c.w + x];
        wrongInTexture += GfxReadPixelArgb(*tex->Level(0), x, y) != want;
        wrongInPage += GfxReadPixelArgb(*page->Level(0), x + 1, y + 1) != want;
      }
    EXPECT_EQ(wrongInTexture, 0u);
    EXPECT_EQ(wrongInPage, 0u);
  }
}

}  // namespace
