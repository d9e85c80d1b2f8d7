// Pictures placed with a gutter: the look-up answers the picture's own
// texels, and the gutter repeats the edge (clamp) or the opposite edge
// (wrap) on every side, corners included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/device/render_state_cache.h"
#include "engine/image/image_fixture.h"
#include "engine/image/tex_atlas.h"
#include "platform/gfx/gfx_resources.h"
#include "support/image_file_writer.h"

namespace {

class TexAtlasGutterTest : public ImageTest {
 protected:
  void TearDown() override {
    GfxSafeRelease(m_src);
    ImageTest::TearDown();
  }
  // A 3 x 2 picture whose texel (x, y) holds 0xFF0000yx.
  void MakeSource() {
    ASSERT_EQ(GfxCreateTexture(3, 2, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_src), GFX_OK);
    GfxLockedRect lk;
    ASSERT_EQ(m_src->LockRect(0, &lk, nullptr, 0), GFX_OK);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lk.pBits) + y * lk.Pitch)[x] =
            0xFF000000u | uint32_t(y << 4 | x);
    m_src->UnlockRect(0);
  }
  static uint32_t Texel(GfxTexture* page, int x, int y) {
    GfxLockedRect lk;
    if (page->LockRect(0, &lk, nullptr, GFX_LOCK_READONLY) != GFX_OK) return 0;
    const uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(lk.pBits) + y * lk.Pitch)[x];
    page->UnlockRect(0);
    return v;
  }
  GfxTexture* m_src = nullptr;
};

TEST_F(TexAtlasGutterTest, GutterRepeatsTheEdgeTheAddressModeReads) {
  MakeSource();
  // Offsets -2 .. 4 across and -2 .. 3 down, from the picture's first texel.
  const struct {
    AtlasGutterFill fill;
    int xs[7];
    int ys[6];
  } cases[] = {
      {ATLAS_GUTTER_CLAMP, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 0, 1, 1, 1}},
      {ATLAS_GUTTER_WRAP, {1, 2, 0, 1, 2, 0, 1}, {0, 1, 0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.fill));
    BCTexAtlas atlas;
    atlas.m_dwPageUsage = 0;
    ASSERT_EQ(atlas.Init(16, 16, 1, GFX_FMT_A8R8G8B8), 1);
    ASSERT_EQ(atlas.AddImageWithGutter(m_src, 3, 2, 7, 2, c.fill), 1);
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int w = 0, h = 0, page = -1;
    ASSERT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 7), 1);
    // The node is 7 x 6 at (0, 0); the picture sits inside the gutter.
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_FLOAT_EQ(u0, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(v0, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(u1, 5.0f / 16.0f);
    EXPECT_FLOAT_EQ(v1, 4.0f / 16.0f);
    GfxTexture* tex = atlas.FindPageTexture(page);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->GetLevelCount(), 1u);
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Texel(tex, i, j), 0xFF000000u | uint32_t(c.ys[j] << 4 | c.xs[i])) << i << "," << j;
  }
}

TEST_F(TexAtlasGutterTest, APictureFillingPartOfItsTextureTakesItsNeighboursAsGutter) {
  MakeSource();
  // The top-left 2 x 1 of the 3 x 2 source, a gutter of 1: past the region
  // lie the source's own texels, wrapped over its whole size.
  BCTexAtlas atlas;
  atlas.m_dwPageUsage = 0;
  ASSERT_EQ(atlas.Init(8, 8, 1, GFX_FMT_A8R8G8B8), 1);
  ASSERT_EQ(atlas.AddImageWithGutter(m_src, 2, 1, 1, 1, ATLAS_GUTTER_WRAP), 1);
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int w = 0, h = 0, page = -1;
  ASSERT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 1), 1);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  const int xs[4] = {2, 0, 1, 2}, ys[3] = {1, 0, 1};
  GfxTexture* tex = atlas.GetFirstTexture();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Texel(tex, i, j), 0xFF000000u | uint32_t(ys[j] << 4 | xs[i])) << i << "," << j;
}

TEST_F(TexAtlasGutterTest, PicturesThatFitNoPageAddNoPages) {
  MakeSource();
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(8, 8, 1, GFX_FMT_A8R8G8B8), 1);
  // 3 + 2 x 3 = 9 texels across: wider than a page.
  EXPECT_EQ(atlas.AddImageWithGutter(m_src, 3, 2, 1, 3, ATLAS_GUTTER_CLAMP), 0);
  EXPECT_EQ(atlas.m_pages.size(), 1u);
  // A 7 x 6 node leaves no 7 x 6 room in an 8 x 8 page: the second opens a
  // new page.
  EXPECT_EQ(atlas.AddImageWithGutter(m_src, 3, 2, 2, 2, ATLAS_GUTTER_CLAMP), 1);
  EXPECT_EQ(atlas.AddImageWithGutter(m_src, 3, 2, 3, 2, ATLAS_GUTTER_CLAMP), 1);
  EXPECT_EQ(atlas.m_pages.size(), 2u);
  // The same id twice is refused, not placed again.
  EXPECT_EQ(atlas.AddImageWithGutter(m_src, 3, 2, 3, 2, ATLAS_GUTTER_CLAMP), 0);
  EXPECT_EQ(atlas.m_pages.size(), 2u);

  BCTexAtlas refused;  // the device cannot make such pages
  ASSERT_EQ(refused.Init(8192, 8192, 1, GFX_FMT_A8R8G8B8), 1);
  EXPECT_EQ(refused.AddImageWithGutter(m_src, 3, 2, 1, 2, ATLAS_GUTTER_CLAMP), 0);
  EXPECT_EQ(refused.AddImageWithGutter(m_src, 3, 2, 2, 2, ATLAS_GUTTER_CLAMP), 0);
  EXPECT_EQ(refused.m_pages.size(), 1u);
}

// A picture whose texture still reads its file places the texels a made
// one places, gutters into its padding included, and is not made by it.
TEST_F(TexAtlasGutterTest, APictureStillReadingItsFilePlacesWhatAMadeOneDoes) {
  std::vector<uint32_t> argb(size_t(100) * 60);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = uint32_t(i * 2654435761u) | 0xFF000000u;
  TgaOptions topFirst{32};
  topFirst.topDown = true;
  WriteFile("img/pic.tga", WriteTga(100, 60, argb, topFirst));
  BCImage picture;
  ASSERT_EQ(picture.LoadFile(".\\img\\pic.tga", 0, 0), 1);
  auto* tex = static_cast<GfxMemTexture*>(picture.GetFrameTexture(0));
  ASSERT_NE(tex, nullptr);
  ASSERT_FALSE(tex->AreLevelsMade());
  ASSERT_EQ(tex->Level(0)->Desc().Width, 128u);
  for (AtlasGutterFill fill : {ATLAS_GUTTER_CLAMP, ATLAS_GUTTER_WRAP}) {
    SCOPED_TRACE(int(fill));
    BCTexAtlas pages[2];
    for (BCTexAtlas& atlas : pages) {
      atlas.m_dwPageUsage = 0;
      ASSERT_EQ(atlas.Init(256, 128, 1, GFX_FMT_A8R8G8B8), 1);
    }
    ASSERT_EQ(pages[0].AddImageWithGutter(tex, 100, 60, 1, 2, fill), 1);
    EXPECT_FALSE(tex->AreLevelsMade());
    // The page is made when first read, with the picture copied then.
    EXPECT_FALSE(static_cast<GfxMemTexture*>(pages[0].GetFirstTexture())->AreLevelsMade());
    tex->MakeLevels();
    ASSERT_EQ(pages[1].AddImageWithGutter(tex, 100, 60, 1, 2, fill), 1);
    const GfxMemSurface& a = *static_cast<GfxMemTexture*>(pages[0].GetFirstTexture())->Level(0);
    const GfxMemSurface& b = *static_cast<GfxMemTexture*>(pages[1].GetFirstTexture())->Level(0);
    EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), size_t(a.Pitch()) * a.Desc().Height), 0);
    // Once made, the texture is read from its own memory.
    picture.Release();
    ASSERT_EQ(picture.LoadFile(".\\img\\pic.tga", 0, 0), 1);
    tex = static_cast<GfxMemTexture*>(picture.GetFrameTexture(0));
  }
}

}  // namespace
