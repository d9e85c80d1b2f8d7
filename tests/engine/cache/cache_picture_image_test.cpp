// The caches' real pictures on the null device: decoded on the loader,
// given their textures on the main thread at the first lookup, sized as the
// picture's own loaders size them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/cache_picture_image.h"
#include "engine/cache/tex_cache.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/image_file_writer.h"
#include "support/temp_dir.h"

namespace {

// Runs the texture and icon caches with the real picture functions on a null graphics device, so
// that decoding, texture creation and the resulting sizes can be checked without a display. A
// queued texture is decoded by LoadTexture() and receives its device texture when the main thread
// next looks it up. Set-up must install the picture functions and create the device before
// anything is loaded, and tear-down empties both caches.
class CachePictureImageTest : public TempDirTest {
 protected:
  static GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }
  void SetUp() override {
    TempDirTest::SetUp();
    // SDL's dummy driver lets the set-up run on machines without a screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SetCachePictureHooks(GetImageCachePictureHooks());
    // The factory has to be in place before GfxCreateDirect3D, which is to use the null API.
    GfxSetApiFactory(&CachePictureImageTest::MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    g_bZoneActive = 1;
    // A 3 x 5 picture: the power-of-two texture is 4 x 8.
    WriteFile("IMG/UNIT/skin.dds", WriteBmp(3, 5, std::vector<uint32_t>(15, 0xFF336699u)));
    WriteFile("IMG/UNIT/plain.bmp", WriteBmp(3, 5, std::vector<uint32_t>(15, 0xFF336699u)));
    WriteFile("IMG/UNIT/junk.bmp", "not a picture");
  }
  void TearDown() override {
    g_bcInvImgTexCache.FreeAll();  // made with the picture functions of this test
    g_bcTexMgr.FreeAll();
    TempDirTest::TearDown();
  }
  static int B(const char* name) { return StringHash(name, STRING_HASH_BUCKETS); }
};

TEST_F(CachePictureImageTest, LoaderPicturesGetTheirTexturesAtTheFirstLookup) {
  struct Case {
    const char* name;
    int type;
    int width, height, surfaceWidth, surfaceHeight;
  };
  const Case cases[] = {
      {"skin.tga", 0, 3, 5, 4, 8},   // .dds forced, file size and scales kept
      {"plain.bmp", 1, 4, 8, 0, 0},  // as named, sizes of the texture's level 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(g_bcTexMgr.Load(c.name, B(c.name), c.type, 2, 0), nullptr);
    std::thread loader([] { g_bcTexMgr.LoadTexture(); });
    loader.join();
    BCImage* p = g_bcTexMgr.Load(c.name, B(c.name), c.type, 2, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetFrameTexture(0), nullptr);
    EXPECT_EQ(p->m_iFrameCount, 1);
    EXPECT_EQ(p->m_iWidth, c.width);
    EXPECT_EQ(p->m_iHeight, c.height);
    EXPECT_EQ(p->m_iSurfaceWidth, c.surfaceWidth);
    EXPECT_EQ(p->m_iSurfaceHeight, c.surfaceHeight);
    if (c.type == 0) {
      // The scales are file size over texture size: 3 / 4 = 0.75 and 5 / 8 = 0.625. They mark the
      // part of the enlarged texture that the picture fills.
      EXPECT_FLOAT_EQ(p->m_fUScale, 0.75f);
      EXPECT_FLOAT_EQ(p->m_fVScale, 0.625f);
    }
  }
}

TEST_F(CachePictureImageTest, AFileNoReaderTakesMakesNoEntryOnTheLoaderAndAnEmptyOneNow) {
  g_bcTexMgr.Load("junk.bmp", B("junk.bmp"), 1, 2, 0);
  g_bcTexMgr.LoadTexture();
  // The loader drops the failed picture, so a later call has to start over. The same failure
  // inside a call, outside a zone, is cached as a picture without a texture, so callers must check
  // GetFrameTexture as well as the pointer.
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 0);
  g_bZoneActive = 0;
  BCImage* now = g_bcTexMgr.Load("junk.bmp", B("junk.bmp"), 1, 2, 0);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetFrameTexture(0), nullptr);
}

TEST_F(CachePictureImageTest, IconsLoadNowWithTheirFileSize) {
  g_bZoneActive = 0;
  g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
  WriteFile("img/invimg/sword.DDS", WriteBmp(3, 5, std::vector<uint32_t>(15, 0xFFFFFFFFu)));
  BCImage* icon = g_bcInvImgTexCache.LoadImage("sword", B("sword"), 0, 1, 0);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->GetFrameTexture(0), nullptr);
  EXPECT_EQ(icon->m_iWidth, 3);
  // The height of 5 is rounded up to the next power of two, 8, while m_iWidth still gives the 3
  // pixels of the file.
  EXPECT_EQ(icon->m_iSurfaceHeight, 8);
}

}  // namespace
