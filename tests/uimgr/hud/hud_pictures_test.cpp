// The HUD picture table: the load order into the atlas, a missing file
// keeping its slot, the device reset entering the kept pictures again, and
// the plain load without the atlas.
#include "uimgr/hud/hud_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/tex_atlas.h"
#include "support/image_file_writer.h"
#include "support/ui_manager_fixture.h"
#include "ui/shared_button_images.h"

namespace {

class HudPicturesTest : public UIManagerTest {
 protected:
  void TearDown() override {
    FreeHudPictures();
    g_iRenderCaps = 0;
    UIManagerTest::TearDown();
  }
  // Every file of the table as an 8 x 8 picture, except the slots given.
  void WriteHudFiles(const std::vector<int>& missing = {}) {
    char path[260];
    for (int i = 0; i < GetHudPictureCount(); ++i) {
      const HudPictureEntry& e = GetHudPicture(i);
      if (e.pszPath == nullptr) continue;
      bool skip = false;
      for (int slot : missing) skip = skip || slot == e.iSlot;
      if (skip) continue;
      for (int f = 0; f < (e.iFrames > 0 ? e.iFrames : 1); ++f) {
        GetHudPicturePath(i, f, path, int(sizeof(path)));
        std::string file(path + 2);  // without ".\"
        for (char& c : file)
          if (c == '\\') c = '/';
        WriteFile(file, WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF000000u | uint32_t(e.iSlot))));
      }
    }
  }
  // The ids the atlas holds, in the order its pages took them.
  static std::vector<int> AtlasIdsInOrder() {
    std::vector<int> ids;
    for (const auto& page : GetHudAtlas()->m_pages)
      for (const auto& node : page->m_nodes)
        if (node->m_iId != -1) ids.push_back(node->m_iId);
    return ids;
  }
};

TEST_F(HudPicturesTest, TheAtlasTakesThePicturesInTheLoadOrderWithTheirFrames) {
  WriteHudFiles();
  g_iRenderCaps = RENDER_CAP_HUD_ATLAS;
  ASSERT_EQ(InitHudAtlas(), 1);
  ASSERT_NE(GetHudAtlas(), nullptr);
  // 63, 0 to 25 (2 stays out of the atlas), 27 to 37, 68, 38 to 67 (63 is
  // already there); frame f of a series under slot + 65536 x f.
  std::vector<int> order = {63};
  for (int s = 0; s <= 25; ++s) order.push_back(s);
  for (int s = 27; s <= 37; ++s) order.push_back(s);
  order.push_back(68);
  for (int s = 38; s <= 67; ++s)
    if (s != 63) order.push_back(s);
  std::vector<int> expected;
  for (int slot : order) {
    if (slot == 2) continue;
    BCImage* picture = g_pSharedButtonImages[slot];
    ASSERT_NE(picture, nullptr) << slot;
    for (int f = 0; f < picture->m_iFrameCount; ++f) expected.push_back(slot + 65536 * f);
  }
  EXPECT_EQ(AtlasIdsInOrder(), expected);
  EXPECT_EQ(g_pSharedButtonImages[8]->m_iFrameCount, 3);
  EXPECT_EQ(g_pSharedButtonImages[27]->m_iFrameCount, 8);
  EXPECT_NE(g_pSharedButtonImages[2], nullptr);
  EXPECT_EQ(g_pSharedButtonImages[26], nullptr);
  // The buttons draw their shared pictures through the atlas.
  EXPECT_NE(g_uiAtlasHooks.pfnDrawImageFrame, nullptr);
}

TEST_F(HudPicturesTest, AMissingFileKeepsWhatItsSlotHeld) {
  WriteHudFiles({1, 9});
  ASSERT_EQ(InitHudAtlas(), 1);
  EXPECT_EQ(g_pSharedButtonImages[1], nullptr);
  EXPECT_EQ(g_pSharedButtonImages[9], nullptr);
  EXPECT_NE(g_pSharedButtonImages[3], nullptr);
  // A later failed load leaves the slot's picture in place.
  BCImage* kept = g_pSharedButtonImages[3];
  EXPECT_EQ(LoadHudImage(3, ".\\img\\inter\\basic_info\\none.tga", 0, 1), nullptr);
  EXPECT_EQ(LoadHudImageFrames(8, ".\\img\\inter\\none", "tga", 3, 0), nullptr);
  EXPECT_EQ(g_pSharedButtonImages[3], kept);
  EXPECT_NE(g_pSharedButtonImages[8], nullptr);
  // Without the atlas nothing installs the buttons' atlas draw.
  EXPECT_EQ(GetHudAtlas(), nullptr);
  EXPECT_EQ(g_uiAtlasHooks.pfnDrawImageFrame, nullptr);
}

TEST_F(HudPicturesTest, ADeviceResetEntersTheKeptPicturesIntoANewAtlas) {
  WriteHudFiles();
  g_iRenderCaps = RENDER_CAP_HUD_ATLAS;
  ASSERT_EQ(InitHudAtlas(), 1);
  const std::vector<int> before = AtlasIdsInOrder();
  std::vector<BCImage*> pictures(g_pSharedButtonImages, g_pSharedButtonImages + SHARED_BUTTON_IMAGE_COUNT);

  ReleaseHudAtlas();
  EXPECT_EQ(GetHudAtlas(), nullptr);
  EXPECT_EQ(GetHudQuadBatch().GetAtlas(), nullptr);
  RestoreHudAtlas();
  ASSERT_NE(GetHudAtlas(), nullptr);
  EXPECT_EQ(GetHudQuadBatch().GetAtlas(), GetHudAtlas());
  EXPECT_EQ(AtlasIdsInOrder(), before);
  EXPECT_EQ(std::vector<BCImage*>(g_pSharedButtonImages, g_pSharedButtonImages + SHARED_BUTTON_IMAGE_COUNT), pictures);
  // A restore while the atlas exists changes nothing.
  BCTexAtlas* atlas = GetHudAtlas();
  RestoreHudAtlas();
  EXPECT_EQ(GetHudAtlas(), atlas);
}

TEST_F(HudPicturesTest, TheColourSquareIsMadeWithOrWithoutTheAtlas) {
  for (int caps : {0, RENDER_CAP_HUD_ATLAS}) {
    SCOPED_TRACE(caps);
    g_iRenderCaps = caps;
    ASSERT_EQ(InitHudAtlas(), 1);
    BCImage* square = g_pSharedButtonImages[HUD_COLOUR_SLOT];
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_iWidth, 8);
    EXPECT_EQ(square->m_iHeight, 8);
    if (caps) {
      float u0, v0, u1, v1;
      int w = 0, h = 0, page = 0;
      EXPECT_EQ(GetHudAtlas()->GetUVById(&u0, &v0, &u1, &v1, &w, &h, &page, HUD_COLOUR_SLOT), 1);
      EXPECT_EQ(w, 8);
    }
    FreeHudPictures();
  }
  // Refused without the atlas when it may not be made without one.
  EXPECT_EQ(CreateHudColourImage(90, 8, 8, 0xFF00FF00u, 0, 0), nullptr);
  EXPECT_EQ(g_pSharedButtonImages[90], nullptr);
}

}  // namespace
