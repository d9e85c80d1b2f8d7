// The atlas packer on the null device: where a table of pictures lands,
// the lookups, duplicate keys per page, full pages and the copied texels.
#include "engine/image/tex_atlas.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/device/render_state_cache.h"
#include "engine/image/image_fixture.h"
#include "platform/gfx/gfx_resources.h"

namespace {

class TexAtlasTest : public ImageTest {};

struct Place {
  int id;
  int w, h;
  int page;
  int left, top, right, bottom;
};

void ExpectPlaced(const BCTexAtlas& atlas, const Place& p, int pageW, int pageH) {
  SCOPED_TRACE(p.id);
  float u0 = -1, v0 = -1, u1 = -1, v1 = -1;
  int w = 0, h = 0, page = -1;
  ASSERT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, p.id), 1);
  EXPECT_EQ(page, p.page);
  EXPECT_FLOAT_EQ(u0, float(p.left) / float(pageW));
  EXPECT_FLOAT_EQ(v0, float(p.top) / float(pageH));
  EXPECT_FLOAT_EQ(u1, float(p.right + 1) / float(pageW));
  EXPECT_FLOAT_EQ(v1, float(p.bottom + 1) / float(pageH));
  EXPECT_EQ(w, p.right - p.left + 1);
  EXPECT_EQ(h, p.bottom - p.top + 1);
}

TEST_F(TexAtlasTest, TwoSquaresInAFreshPage) {
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(512, 512, 1, GFX_FMT_A8R8G8B8), 1);
  atlas.AddImage(nullptr, 256, 256, nullptr, 1);
  atlas.AddImage(nullptr, 256, 256, nullptr, 2);
  ExpectPlaced(atlas, {1, 256, 256, 0, 0, 0, 255, 255}, 512, 512);
  ExpectPlaced(atlas, {2, 256, 256, 0, 256, 0, 511, 255}, 512, 512);
  const BCTexAtlasNode* root = atlas.m_pages[0]->m_pRoot;
  EXPECT_EQ(root->m_pFirst->m_iBottom, 255);  // horizontal split on a tie
  EXPECT_EQ(root->m_pSecond->m_iTop, 256);
}

TEST_F(TexAtlasTest, ATableOfSizesLandsWhereThePackerPutsIt) {
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(256, 256, 1, GFX_FMT_A8R8G8B8), 1);
  // In order; id 5 fits nowhere in page 0 and opens page 1, which id 6 then
  // takes first although page 0 still has a 64 x 64 hole at (192, 64).
  const Place table[] = {
      {1, 128, 128, 0, 0, 0, 127, 127},  {2, 128, 64, 0, 128, 0, 255, 63}, {3, 64, 64, 0, 128, 64, 191, 127},
      {4, 256, 64, 0, 0, 128, 255, 191}, {5, 32, 200, 1, 0, 0, 31, 199},   {6, 64, 64, 1, 32, 0, 95, 63},
  };
  for (const Place& p : table) atlas.AddImage(nullptr, p.w, p.h, nullptr, p.id);
  ASSERT_EQ(atlas.m_pages.size(), 2u);
  for (const Place& p : table) ExpectPlaced(atlas, p, 256, 256);
  // A key that lies in an older page is placed again in the newest page
  // with room; the lookup finds the older one first.
  atlas.AddImage(nullptr, 64, 64, nullptr, 3);
  EXPECT_EQ(atlas.m_pages[1]->m_idIndex.count(3), 1u);
  ExpectPlaced(atlas, table[2], 256, 256);
  // The same key in the page tried first is not placed again.
  size_t nodes = atlas.m_pages[1]->m_nodes.size();
  atlas.AddImage(nullptr, 8, 8, nullptr, 6);
  EXPECT_EQ(atlas.m_pages[1]->m_nodes.size(), nodes);
}

TEST_F(TexAtlasTest, FullPagesNamesAndClearing) {
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(64, 64, 1, GFX_FMT_A8R8G8B8), 1);
  atlas.AddImage(nullptr, 64, 64, "whole", 7);  // takes the root, no split
  EXPECT_EQ(atlas.m_pages[0]->m_nodes.size(), 1u);
  atlas.AddImage(nullptr, 1, 1, nullptr, 8);
  EXPECT_EQ(atlas.m_pages.size(), 2u);
  float u0, v0, u1, v1;
  int w, h, page;
  // With a name, only the name counts.
  EXPECT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 7), 0);
  ASSERT_EQ(atlas.GetUVByName(&u0, &v0, &u1, &v1, &w, &h, &page, "whole"), 1);
  EXPECT_FLOAT_EQ(u1, 1.0f);
  EXPECT_EQ(page, 0);
  // One texel narrower than the free leaf: a vertical split leaves a
  // one-texel column.
  atlas.AddImage(nullptr, 63, 1, nullptr, 9);
  ExpectPlaced(atlas, {9, 63, 1, 1, 1, 0, 63, 0}, 64, 64);
  // Too large for any page: a new empty page, the picture nowhere.
  atlas.AddImage(nullptr, 65, 1, nullptr, 10);
  EXPECT_EQ(atlas.m_pages.size(), 3u);
  EXPECT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 10), 0);

  atlas.Clear();
  EXPECT_EQ(atlas.GetFirstTexture(), nullptr);
  EXPECT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 8), 0);
  atlas.AddImage(nullptr, 4, 4, nullptr, 11);
  ASSERT_EQ(atlas.GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, 11), 1);
  EXPECT_EQ(page, 3);  // the counter goes on
  EXPECT_EQ(atlas.FindPageTexture(3), atlas.GetFirstTexture());
}

TEST_F(TexAtlasTest, TexelsAreCopiedAndFailedPagesTakeNothing) {
  GfxTexture* src = nullptr;
  ASSERT_EQ(GfxCreateTexture(4, 2, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_SYSTEMMEM, &src), GFX_OK);
  GfxLockedRect lk;
  ASSERT_EQ(src->LockRect(0, &lk, nullptr, 0), GFX_OK);
  for (int i = 0; i < 8; ++i) static_cast<uint32_t*>(lk.pBits)[i] = 0xFF000000u + uint32_t(i);
  src->UnlockRect(0);
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(16, 16, 1, GFX_FMT_A8R8G8B8), 1);
  atlas.AddImage(nullptr, 16, 8, nullptr, 1);
  atlas.AddImage(src, 4, 2, nullptr, 2);  // lands at (0, 8)
  GfxTexture* page = atlas.GetFirstTexture();
  ASSERT_NE(page, nullptr);
  GfxSurfaceDesc desc;
  page->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Pool, GFX_POOL_DEFAULT);
  ASSERT_EQ(page->LockRect(0, &lk, nullptr, GFX_LOCK_READONLY), GFX_OK);
  const uint32_t* row9 = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(lk.pBits) + 9 * lk.Pitch);
  EXPECT_EQ(row9[0], 0xFF000004u);
  EXPECT_EQ(row9[3], 0xFF000007u);
  page->UnlockRect(0);
  EXPECT_EQ(src->GetRefCount(), 1u);  // the copy held no reference
  src->Release();

  BCTexAtlas tooBig;  // larger than the device's largest texture
  EXPECT_EQ(tooBig.Init(8192, 8192, 1, GFX_FMT_A8R8G8B8), 1);
  ASSERT_EQ(tooBig.m_pages.size(), 1u);
  EXPECT_EQ(tooBig.GetFirstTexture(), nullptr);
  EXPECT_EQ(tooBig.m_pages[0]->AddImage(nullptr, 4, 4, nullptr, 1), 0);
}

// A page large enough to have its memory made at once reads transparent
// black over its top levels but where a picture was copied, as a page whose
// memory faults in under the copies does.
TEST_F(TexAtlasTest, LargePageIsBlackOutsideItsPicturesOnEveryLevel) {
  GfxTexture* src = nullptr;
  ASSERT_EQ(GfxCreateTexture(8, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_SYSTEMMEM, &src), GFX_OK);
  GfxLockedRect lk;
  ASSERT_EQ(src->LockRect(0, &lk, nullptr, 0), GFX_OK);
  for (int i = 0; i < 32; ++i) static_cast<uint32_t*>(lk.pBits)[i] = 0xFF102030u + uint32_t(i);
  src->UnlockRect(0);
  BCTexAtlas atlas;
  ASSERT_EQ(atlas.Init(1024, 1024, 3, GFX_FMT_A8R8G8B8), 1);
  EXPECT_FALSE(GfxWholeFillScope::Active());
  atlas.AddImage(nullptr, 1024, 600, nullptr, 1);
  atlas.AddImage(src, 8, 4, nullptr, 2);  // lands at (0, 600)
  auto* page = static_cast<GfxMemTexture*>(atlas.GetFirstTexture());
  ASSERT_NE(page, nullptr);
  // The page's own usage asks for a generated chain: every level is made.
  ASSERT_EQ(page->GetLevelCount(), 11u);
  for (uint32_t level = 0; level < 3; ++level) {
    const uint32_t side = 1024 >> level;
    size_t wrong = 0;
    for (uint32_t y = 0; y < side; ++y)
      for (uint32_t x = 0; x < side; ++x) {
        const bool inside = level == 0 && x < 8 && y >= 600 && y < 604;
        const uint32_t want = inside ? 0xFF102030u + (y - 600) * 8 + x : 0u;
        wrong += GfxReadPixelArgb(*page->Level(level), x, y) != want;
      }
    EXPECT_EQ(wrong, 0u) << "level " << level;
  }
  src->Release();
}

// A page remembers the sizes that found no room in it; that changes no
// placement: a long run of random sizes lands where a search of the whole
// tree for each (the packer's own insert from the root) puts them, and is
// refused where that search finds no room.
TEST_F(TexAtlasTest, SizesThatFoundNoRoomChangeNoPlacement) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> side(1, 40);
  GfxTexture* src = nullptr;
  ASSERT_EQ(GfxCreateTexture(64, 64, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_SYSTEMMEM, &src), GFX_OK);
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    BCTexAtlasPage page, searched;
    ASSERT_EQ(page.Create(128, 128, 1, GFX_FMT_A8R8G8B8, 0, 0), 1);
    ASSERT_EQ(searched.Create(128, 128, 1, GFX_FMT_A8R8G8B8, 0, 0), 1);
    int placed = 0, refused = 0;
    for (int id = 0; id < 300; ++id) {
      const int w = side(rng), h = side(rng);
      const BCTexAtlasNode* want = searched.Insert(searched.m_pRoot, nullptr, w, h, nullptr, id);
      const int added = run % 2 ? page.AddImageWithGutter(src, w - 2, h - 2, id, 1, ATLAS_GUTTER_CLAMP)
                                : page.AddImage(nullptr, w, h, nullptr, id);
      if (run % 2 && (w <= 2 || h <= 2)) {
        // Too small to leave a picture inside its gutter: refused first.
        EXPECT_EQ(added, 0);
        if (want) {
          // The search took the room; keep both pages alike.
          ASSERT_NE(page.Insert(page.m_pRoot, nullptr, w, h, nullptr, id), nullptr);
        }
        continue;
      }
      ASSERT_EQ(added == 1, want != nullptr) << id << " " << w << "x" << h;
      if (!want) {
        ++refused;
        continue;
      }
      ++placed;
      float u0, v0, u1, v1;
      int pw, ph, number;
      ASSERT_EQ(page.GetUVById(&u0, &v0, &u1, &v1, &pw, &ph, &number, id), 1);
      const int g = run % 2;
      EXPECT_EQ(int(u0 * 128.0f) - g, want->m_iLeft) << id;
      EXPECT_EQ(int(v0 * 128.0f) - g, want->m_iTop) << id;
    }
    EXPECT_GT(placed, 10);
    EXPECT_GT(refused, 10);
  }
  src->Release();
}

}  // namespace
