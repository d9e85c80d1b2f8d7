// The UI atlas pages on the recording device: the windows' pictures placed
// after Init draw from one page in one batched draw, at the same places and
// with coordinates inside each picture's rectangle; pictures and draws that
// would sample outside their texels keep their own texture; a device reset
// releases the pages and builds them again; a picture that goes while placed
// leaves no place behind.
#include "uimgr/ui_atlas_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/batch/screen_batch.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "support/ui_manager_fixture.h"
#include "ui/panel.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"

namespace {

// A window drawing its background and a stretched inner picture.
class PagedWindow : public BCPanel {
 public:
  PagedWindow(int id, int x, int y) : BCPanel(id) {
    m_iLeft = x;
    m_iTop = y;
    for (BCImage*& p : m_apImages) p = nullptr;
    m_apImages[0] = new BCImage;
    m_apImages[0]->CreateBlank(100, 80, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
    m_apImages[1] = new BCImage;
    m_apImages[1]->CreateBlank(16, 16, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
    m_bVisible = 1;
  }
  ~PagedWindow() override {
    for (BCImage*& p : m_apImages) {
      delete p;
      p = nullptr;
    }
  }
  void Draw() override {
    m_apImages[0]->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
    m_apImages[1]->DrawStretched(float(m_iLeft + 10), float(m_iTop + 10), 40, 20, 0.0f, 0.0f, 1.0f, 1.0f, 0, 1.0f,
                                 0xFFFFFFFFu);
  }
};

class UIAtlasPagesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    m_windows.push_back(std::make_unique<PagedWindow>(3, 100, 100));
    m_windows.push_back(std::make_unique<PagedWindow>(10, 300, 200));
    for (auto& w : m_windows) g_bcUI.SetPanel(w->m_iPanelId, w.get());
  }
  void TearDown() override {
    g_uiAtlasPages.Release();
    g_screenBatch.End();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    m_windows.clear();
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }
  QuadRecordingDevice* Recorder() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Draws the windows alone or batched; answers every vertex in draw order.
  std::vector<ScreenVertex> DrawWindows(bool batched) {
    Recorder()->ClearRecord();
    Recorder()->m_vertices.clear();
    if (batched) g_screenBatch.Begin();
    for (auto& w : m_windows) w->Draw();
    if (batched) g_screenBatch.End();
    std::vector<ScreenVertex> out;
    for (const auto& v : Recorder()->m_vertices) out.insert(out.end(), v.begin(), v.end());
    return out;
  }
  BCImage* Picture(int window, int slot) { return m_windows[size_t(window)]->m_apImages[slot]; }

  std::vector<std::unique_ptr<PagedWindow>> m_windows;
};

TEST_F(UIAtlasPagesTest, PlacedWindowsDrawFromOnePageInOneDraw) {
  EXPECT_EQ(g_uiAtlasPages.Build(g_bcUI), 4);
  EXPECT_EQ(g_uiAtlasPages.GetPageCount(), 1);
  EXPECT_EQ(CountPlacedImages(), 4);
  const std::vector<ScreenVertex> single = DrawWindows(false);
  EXPECT_EQ(Recorder()->Draws().size(), 4u);
  for (const auto& d : Recorder()->Draws()) EXPECT_NE(d.textures[0], Picture(0, 0)->GetPagePlace(0)->pPage);
  const std::vector<ScreenVertex> batched = DrawWindows(true);
  ASSERT_EQ(Recorder()->Draws().size(), 1u);
  GfxTexture* page = Picture(0, 0)->GetPagePlace(0)->pPage;
  EXPECT_EQ(Recorder()->Draws()[0].textures[0], page);
  EXPECT_EQ(Recorder()->Draws()[0].primitiveCount, 8u);
  ASSERT_EQ(single.size(), batched.size());
  // Same corners; each quad's coordinates mapped into its picture's place.
  const int order[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (size_t i = 0; i < single.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(single[i].x, batched[i].x);
    EXPECT_EQ(single[i].y, batched[i].y);
    const ImagePagePlace* place = Picture(order[i / 6][0], order[i / 6][1])->GetPagePlace(0);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->pPage, page);
    EXPECT_FLOAT_EQ(batched[i].u, place->u0 + single[i].u * (place->u1 - place->u0));
    EXPECT_FLOAT_EQ(batched[i].v, place->v0 + single[i].v * (place->v1 - place->v0));
  }
  // No two pictures share a rectangle: each covers its filled part only
  // (100 x 80 of a 128 x 128 texture, 16 x 16 of its own).
  struct Rect {
    float l, t, r, b;
  };
  auto rect = [&](int k) {
    const ImagePagePlace* p = Picture(order[k][0], order[k][1])->GetPagePlace(0);
    return Rect{p->u0, p->v0, p->u0 + p->uMax * (p->u1 - p->u0), p->v0 + p->vMax * (p->v1 - p->v0)};
  };
  EXPECT_FLOAT_EQ(rect(0).r - rect(0).l, 100.0f / float(UI_ATLAS_PAGE_SIZE));
  EXPECT_FLOAT_EQ(rect(0).b - rect(0).t, 80.0f / float(UI_ATLAS_PAGE_SIZE));
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      const Rect ra = rect(a), rb = rect(b);
      EXPECT_TRUE(ra.r <= rb.l || rb.r <= ra.l || ra.b <= rb.t || rb.b <= ra.t) << a << b;
    }
}

TEST_F(UIAtlasPagesTest, PicturesAndDrawsOutsideTheirTexelsKeepTheirOwnTexture) {
  BCImage kept, tooLarge, mipped, placed, part;
  kept.CreateBlank(16, 16, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  kept.m_bKeepOwnTexture = 1;
  tooLarge.CreateBlank(UI_ATLAS_PAGE_SIZE, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  const std::string tga = WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF336699u));
  ASSERT_EQ(mipped.LoadFromMemory(tga.data(), uint32_t(tga.size())), 1);
  ASSERT_GT(mipped.GetFrameTexture(0)->GetLevelCount(), 1u);
  placed.CreateBlank(16, 16, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  EXPECT_EQ(g_uiAtlasPages.Place(&kept), 0);
  EXPECT_EQ(g_uiAtlasPages.Place(&tooLarge), 0);
  EXPECT_EQ(g_uiAtlasPages.Place(&mipped), 0);
  EXPECT_EQ(g_uiAtlasPages.Place(&placed), 1);
  EXPECT_EQ(g_uiAtlasPages.Place(&placed), 0);  // once only
  // 12 x 12 in a 16 x 16 texture: the page holds the 12 x 12 only.
  part.CreateBlank(12, 12, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  EXPECT_EQ(g_uiAtlasPages.Place(&part), 1);
  GfxTexture* page = placed.GetPagePlace(0)->pPage;

  // Each draw batched alone: the texture it binds and its coordinates.
  const struct {
    const char* name;
    BCImage* picture;
    float u0, v0, u1, v1;
    bool paged;
  } cases[] = {
      {"kept", &kept, 0, 0, 1, 1, false},
      {"too large", &tooLarge, 0, 0, 1, 1, false},
      {"mip chain", &mipped, 0, 0, 1, 1, false},
      {"tiled", &placed, 0, 0, 2, 1, false},
      {"scrolled", &placed, -0.25f, 0, 0.75f, 1, false},
      {"wrapped down", &placed, 0, 0.5f, 1, 1.5f, false},
      {"inside", &placed, 0.25f, 0, 0.75f, 1, true},
      {"past the filled part", &part, 0, 0, 1, 0.75f, false},
      {"the filled part", &part, 0, 0, 0.75f, 0.75f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder()->ClearRecord();
    Recorder()->m_vertices.clear();
    g_screenBatch.Begin();
    c.picture->DrawStretched(10, 10, 32, 32, c.u0, c.v0, c.u1, c.v1, 0, 1.0f, 0xFFFFFFFFu);
    g_screenBatch.End();
    ASSERT_EQ(Recorder()->Draws().size(), 1u);
    const RecordedQuad q = QuadBounds(Recorder()->m_vertices[0]);
    if (c.paged) {
      const ImagePagePlace* p = c.picture->GetPagePlace(0);
      EXPECT_EQ(Recorder()->Draws()[0].textures[0], page);
      EXPECT_FLOAT_EQ(q.u0, p->u0 + c.u0 * (p->u1 - p->u0));
      EXPECT_FLOAT_EQ(q.u1, p->u0 + c.u1 * (p->u1 - p->u0));
      EXPECT_FLOAT_EQ(q.v1, p->v0 + c.v1 * (p->v1 - p->v0));
    } else {
      EXPECT_EQ(Recorder()->Draws()[0].textures[0], c.picture->GetFrameTexture(0));
      EXPECT_FLOAT_EQ(q.u0, c.u0);
      EXPECT_FLOAT_EQ(q.u1, c.u1);
      EXPECT_FLOAT_EQ(q.v1, c.v1);
    }
  }
}

TEST_F(UIAtlasPagesTest, ADeviceResetReleasesThePagesAndBuildsThemAgain) {
  ASSERT_EQ(g_uiAtlasPages.Build(g_bcUI), 4);
  UIAtlasPagesOnLostDevice();
  EXPECT_EQ(g_uiAtlasPages.GetPageCount(), 0);
  EXPECT_EQ(CountPlacedImages(), 0);
  EXPECT_EQ(Picture(0, 0)->GetPagePlace(0), nullptr);
  // While lost, batched draws take the pictures' own textures.
  DrawWindows(true);
  ASSERT_EQ(Recorder()->Draws().size(), 4u);
  EXPECT_EQ(Recorder()->Draws()[0].textures[0], Picture(0, 0)->GetFrameTexture(0));
  UIAtlasPagesOnResetDevice();
  EXPECT_EQ(g_uiAtlasPages.GetPlacedFrames(), 4);
  EXPECT_EQ(g_uiAtlasPages.GetPageCount(), 1);
  ASSERT_NE(Picture(1, 1)->GetPagePlace(0), nullptr);
  DrawWindows(true);
  ASSERT_EQ(Recorder()->Draws().size(), 1u);
  EXPECT_EQ(Recorder()->Draws()[0].textures[0], Picture(1, 1)->GetPagePlace(0)->pPage);

  // Pages never built are not built by a reset.
  g_uiAtlasPages.Release();
  UIAtlasPagesOnLostDevice();
  UIAtlasPagesOnResetDevice();
  EXPECT_FALSE(g_uiAtlasPages.IsBuilt());
  EXPECT_EQ(CountPlacedImages(), 0);
}

TEST_F(UIAtlasPagesTest, APictureGoneOrRewrittenLeavesNoPlace) {
  ASSERT_EQ(g_uiAtlasPages.Build(g_bcUI), 4);
  delete m_windows[0]->m_apImages[1];
  m_windows[0]->m_apImages[1] = nullptr;
  EXPECT_EQ(CountPlacedImages(), 3);
  // Rewritten pixels are not in the page: the picture draws its own again.
  Picture(1, 0)->Fill(0xFF112233u);
  EXPECT_EQ(Picture(1, 0)->GetPagePlace(0), nullptr);
  EXPECT_EQ(CountPlacedImages(), 2);
  // A new build (a second Init, a relayout) places what is there now.
  m_windows[0]->m_apImages[1] = new BCImage;
  m_windows[0]->m_apImages[1]->CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  EXPECT_EQ(g_uiAtlasPages.Build(g_bcUI), 4);
  EXPECT_EQ(CountPlacedImages(), 4);
}

// The manager's own Init builds the pages over the windows it made.
class UIAtlasPagesInitTest : public UIManagerTest {};

TEST_F(UIAtlasPagesInitTest, InitAndRelayoutBuildThePages) {
  BCUI ui;
  ASSERT_EQ(InitAs(ui, 0), 1);
  EXPECT_TRUE(g_uiAtlasPages.IsBuilt());
  const int placed = g_uiAtlasPages.GetPlacedFrames();
  EXPECT_EQ(CountPlacedImages() > 0, placed > 0);
  ui.RelayoutPanels();
  EXPECT_TRUE(g_uiAtlasPages.IsBuilt());
  EXPECT_EQ(g_uiAtlasPages.GetPlacedFrames(), placed);
  RecordProperty("placed_frames", placed);
  ui.Release();
  EXPECT_FALSE(g_uiAtlasPages.IsBuilt());
  EXPECT_EQ(CountPlacedImages(), 0);
}

}  // namespace

// The zone-entry skins: SetPanelSkins builds the pages again, so the frame
// and class skins it gives a docked window are placed on a page.
TEST_F(UIAtlasPagesTest, SetPanelSkinsPlacesTheNewSkins) {
  // Window 2 takes the skins; it frees its pictures, the skins among them.
  m_windows.push_back(std::make_unique<PagedWindow>(2, 500, 400));
  g_bcUI.SetPanel(2, m_windows.back().get());
  ASSERT_EQ(g_uiAtlasPages.Build(g_bcUI), 6);
  BCImage* frame = new BCImage;
  ASSERT_EQ(frame->CreateBlank(64, 64, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  BCImage* classFrame = new BCImage;
  ASSERT_EQ(classFrame->CreateBlank(32, 32, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  g_pPanelSkinFrame = frame;
  g_pPanelSkinClassFrames[0] = classFrame;
  EXPECT_EQ(frame->GetPagePlace(0), nullptr);
  EXPECT_EQ(g_bcUI.SetPanelSkins(0), 1);
  g_pPanelSkinFrame = nullptr;
  g_pPanelSkinClassFrames[0] = nullptr;
  ASSERT_EQ(Picture(2, 0), frame);
  ASSERT_NE(frame->GetPagePlace(0), nullptr);
  ASSERT_NE(classFrame->GetPagePlace(0), nullptr);
  EXPECT_EQ(frame->GetPagePlace(0)->pPage, Picture(0, 0)->GetPagePlace(0)->pPage);
  EXPECT_EQ(g_uiAtlasPages.GetPlacedFrames(), 6);
}
