// The screen batch on the recording device: runs of one texture and state
// merge, every change of texture, state or scissor starts a new draw, a
// draw that bypasses the batch keeps its place, solid rectangles and text
// glyphs join the runs, and the vertices reach the screen in the order the
// single draws give.
#include "engine/batch/screen_batch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/text_sprite.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"

namespace {

// Checks that g_screenBatch changes how many draws reach the device but not what they draw. The
// fixture starts a device that records the vertices of its draws, and makes two pictures and the
// solid squares. Comparing tests go through Both, which runs the same drawing alone and then
// between Begin and End, and ExpectSame holds the two vertex streams against each other; the other
// tests use the batch directly. Batch, device and buffers are globals, so teardown has to close
// the pass and release them before the next test.
class ScreenBatchTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // SDL's dummy video driver needs no display. It has to be chosen before the graphics start up.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Installed before GfxCreateDirect3D, so that the device made below is the recording one.
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(800, 600, 800, 600, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    for (auto& p : m_pictures) {
      p = std::make_unique<BCImage>();
      ASSERT_EQ(p->CreateBlank(16, 16, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    }
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    Recorder()->ClearRecord();
    // Draw records and vertex lists are emptied together, here and in Both, so that their counts
    // start from the same point.
    Recorder()->m_vertices.clear();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early, perhaps with the pass still open. Ending it first lets
    // waiting quads go out while their pictures and the device still exist.
    g_screenBatch.End();
    for (auto& p : m_pictures) p.reset();
    // Unbinds the textures and the vertex stream before the buffers and the device are released,
    // so that no binding still refers to them.
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }
  // The cast holds only because SetUp installed the recording factory.
  QuadRecordingDevice* Recorder() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Every vertex drawn, in draw order.
  std::vector<ScreenVertex> Flat() {
    // Joining the lists drops the borders between draws, which is what lets five single draws be
    // compared with four merged ones.
    std::vector<ScreenVertex> out;
    for (const auto& v : Recorder()->m_vertices) out.insert(out.end(), v.begin(), v.end());
    return out;
  }
  // Runs the drawing alone and batched; answers both vertex streams and
  // leaves the batched draws recorded.
  template <typename Fn>
  void Both(Fn draw, std::vector<ScreenVertex>* single, std::vector<ScreenVertex>* batched) {
    Recorder()->ClearRecord();
    Recorder()->m_vertices.clear();
    // The drawing runs twice, so it must put back whatever it changes, as the first test does with
    // m_dwDrawFlags.
    draw();
    *single = Flat();
    // Taken now, because the record is cleared before the batched run.
    m_singleDraws = Recorder()->Draws().size();
    Recorder()->ClearRecord();
    Recorder()->m_vertices.clear();
    g_screenBatch.Begin();
    draw();
    // End sends the quads still waiting, so the batched stream is complete only after it.
    g_screenBatch.End();
    *batched = Flat();
  }
  // Values must match exactly, since batching may not move or tint anything. The size check is an
  // ASSERT, so the loop cannot run past the shorter list.
  static void ExpectSame(const std::vector<ScreenVertex>& a, const std::vector<ScreenVertex>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].x, b[i].x) << i;
      EXPECT_EQ(a[i].y, b[i].y) << i;
      EXPECT_EQ(a[i].color, b[i].color) << i;
      EXPECT_EQ(a[i].u, b[i].u) << i;
      EXPECT_EQ(a[i].v, b[i].v) << i;
    }
  }
  GfxTexture* Tex(int i) { return m_pictures[i]->GetFrameTexture(0); }

  std::unique_ptr<BCImage> m_pictures[2];
  size_t m_singleDraws = 0;
};

TEST_F(ScreenBatchTest, RunsOfOneTextureMergeAndEveryChangeStartsADraw) {
  BCImage& a = *m_pictures[0];
  BCImage& b = *m_pictures[1];
  std::vector<ScreenVertex> single, batched;
  Both(
      [&] {
        a.Draw(0, 0, 0, 1, 1);
        a.Draw(20, 0, 0, 1, 1);
        b.Draw(40, 0, 0, 1, 1);
        a.Draw(60, 0, 0, 1, 1);
        a.m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
        a.Draw(80, 0, 0, 1, 1);
        a.m_dwDrawFlags = 0;
      },
      &single, &batched);
  EXPECT_EQ(m_singleDraws, 5u);
  ExpectSame(single, batched);
  const auto& draws = Recorder()->Draws();
  // Only the first two pictures are neighbours with the same texture and state, so 5 draws become
  // 4. The fourth uses the first one's texture but cannot join it, or it would be drawn before the
  // picture between them.
  ASSERT_EQ(draws.size(), 4u);
  const GfxTexture* want[] = {Tex(0), Tex(1), Tex(0), Tex(0)};
  const uint32_t quads[] = {2, 1, 1, 1};
  const uint32_t blend[] = {0, 0, 0, 1};
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[i].textures[0], want[i]);
    EXPECT_EQ(draws[i].primitiveCount, quads[i] * 2);
    EXPECT_EQ(draws[i].renderStates[GFX_RS_ALPHABLENDENABLE], blend[i]);
  }
  EXPECT_EQ(g_screenBatch.GetPendingVertices(), 0u);
}

TEST_F(ScreenBatchTest, ConstantAlphaOfEachDrawIsKept) {
  BCImage& a = *m_pictures[0];
  a.m_dwDrawFlags = IMAGE_DRAW_CONSTANT_ALPHA;
  std::vector<ScreenVertex> single, batched;
  Both(
      [&] {
        a.Draw(0, 0, 0, 0.5f, 1);
        a.Draw(20, 0, 0, 0.5f, 1);
        a.Draw(40, 0, 0, 0.25f, 1);
      },
      &single, &batched);
  ExpectSame(single, batched);
  const auto& draws = Recorder()->Draws();
  // The alpha is held in a render state and not in the vertices, so the two pictures at 0.5 merge
  // and the one at 0.25 needs its own draw.
  ASSERT_EQ(draws.size(), 2u);
  // 0.5 x 255 = 127.5 is cut to 127, or 0x7F, and repeated in all four bytes; 0.25 gives 63, or
  // 0x3F.
  EXPECT_EQ(draws[0].renderStates[GFX_RS_TEXTUREFACTOR], 0x7F7F7F7Fu);
  EXPECT_EQ(draws[1].renderStates[GFX_RS_TEXTUREFACTOR], 0x3F3F3F3Fu);
}

TEST_F(ScreenBatchTest, QuadsKeepTheScissorTheyWereAddedUnder) {
  BCImage& a = *m_pictures[0];
  GfxDevice* device = g_pD3DDevice;
  const GfxRect clip{10, 10, 50, 50};
  g_screenBatch.Begin();
  device->SetScissorRect(&clip);
  GfxSetRenderState(GFX_RS_SCISSORTESTENABLE, 1);
  a.Draw(0, 0, 0, 1, 1);
  // The first picture is still waiting here, yet it must be drawn with the test on.
  GfxSetRenderState(GFX_RS_SCISSORTESTENABLE, 0);
  a.Draw(20, 0, 0, 1, 1);
  g_screenBatch.End();
  const auto& draws = Recorder()->Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].renderStates[GFX_RS_SCISSORTESTENABLE], 1u);
  EXPECT_EQ(draws[1].renderStates[GFX_RS_SCISSORTESTENABLE], 0u);
  // 7 is neither on nor off, so a 0 must come from the device: drawing the older quad may not
  // leave its scissor state behind.
  uint32_t on = 7;
  device->GetRenderState(GFX_RS_SCISSORTESTENABLE, &on);
  EXPECT_EQ(on, 0u);
}

TEST_F(ScreenBatchTest, ADrawThatBypassesTheBatchKeepsItsPlace) {
  BCImage& a = *m_pictures[0];
  const ScreenVertex tri[3] = {{0, 0, 0, 1, 0, 0, 0}, {9, 0, 0, 1, 0, 1, 0}, {0, 9, 0, 1, 0, 0, 1}};
  std::vector<ScreenVertex> single, batched;
  Both(
      [&] {
        a.Draw(0, 0, 0, 1, 1);
        a.Draw(20, 0, 0, 1, 1);
        // A lone triangle does not join the quads. The two waiting pictures have to go out before
        // it, or they would be painted over it.
        a.DrawTriangles(tri, 1, 0, 1, 0xFFFFFFFFu);
        a.Draw(40, 0, 0, 1, 1);
      },
      &single, &batched);
  ExpectSame(single, batched);
  const auto& draws = Recorder()->Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].primitiveCount, 4u);
  EXPECT_EQ(draws[1].primitiveCount, 1u);
  EXPECT_EQ(draws[2].primitiveCount, 2u);
}

// The single draw fills the shared square with the colour; batched, two
// rectangles of different colours share one draw, each with its colour
// and its alpha scaled by the draw's.
TEST_F(ScreenBatchTest, SolidRectanglesTakeTheirColourFromTheVertices) {
  g_screenBatch.Begin();
  DrawColorRect(0, 0, 10, 10, 0xFFFF0000u, 1.0f);
  DrawColorRect(20, 0, 10, 10, 0x8000FF00u, 0.5f);
  g_screenBatch.End();
  const auto& draws = Recorder()->Draws();
  ASSERT_EQ(draws.size(), 1u);
  // Taking colour and alpha from the vertices is what lets rectangles of different colours share a
  // draw.
  EXPECT_EQ(draws[0].stageStates[0][GFX_TSS_COLORARG1], uint32_t(GFX_TA_DIFFUSE));
  EXPECT_EQ(draws[0].stageStates[0][GFX_TSS_ALPHAARG1], uint32_t(GFX_TA_DIFFUSE));
  EXPECT_EQ(draws[0].renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  const auto v = Flat();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color, 0xFFFF0000u);
  EXPECT_EQ(v[6].color, 0x4000FF00u);  // 128 x 127 / 255, rounded
  // Vertex 6 is the first of the second rectangle, half a pixel left of 20.
  EXPECT_EQ(v[6].x, 19.5f);
}

TEST_F(ScreenBatchTest, GlyphsOfSeveralTextsOnOnePageShareADraw) {
  ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
  std::vector<ScreenVertex> single, batched;
  Both(
      [&] {
        // Each pass is a text of its own with two glyphs. Alone that makes one draw for each End;
        // batched, all six quads share one texture and state.
        for (int line = 0; line < 3; ++line) {
          g_pTextSprite->Begin(TEXT_SPRITE_ALPHABLEND);
          g_pTextSprite->DrawQuad(Tex(1), 0, float(line * 12), 8, float(line * 12 + 10), 0, 0, 0.5f, 0.5f, 0xFFFFFFFFu);
          g_pTextSprite->DrawQuad(Tex(1), 8, float(line * 12), 16, float(line * 12 + 10), 0.5f, 0, 1, 0.5f,
                                  0xFFFFFFFFu);
          g_pTextSprite->End();
        }
      },
      &single, &batched);
  EXPECT_EQ(m_singleDraws, 3u);
  ExpectSame(single, batched);
  const auto& draws = Recorder()->Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].textures[0], Tex(1));
  // The merged draw must keep the point filter for its glyphs.
  EXPECT_EQ(draws[0].samplerStates[0][GFX_SAMP_MAGFILTER], uint32_t(GFX_TEXF_POINT));
  // Deleted while the device still exists, and set to null so that the global does not point at
  // freed memory.
  delete g_pTextSprite;
  g_pTextSprite = nullptr;
}

// A picture freed while its quads wait is drawn first, so the batch never
// draws with a texture that is gone.
TEST_F(ScreenBatchTest, FreeingAPictureDrawsWhatWaits) {
  g_screenBatch.Begin();
  m_pictures[0]->Draw(0, 0, 0, 1, 1);
  EXPECT_EQ(g_screenBatch.GetPendingVertices(), 6u);
  m_pictures[0]->Release();
  EXPECT_EQ(g_screenBatch.GetPendingVertices(), 0u);
  // Checked before End, so this draw can only come from Release.
  EXPECT_EQ(Recorder()->Draws().size(), 1u);
  g_screenBatch.End();
}

TEST_F(ScreenBatchTest, MoreQuadsThanTheBufferHoldsGoOutWhole) {
  g_screenBatch.Begin();
  // Clears the counters, so that they cover this pass alone.
  g_screenBatch.ResetStats();
  for (int i = 0; i < 1200; ++i) m_pictures[0]->Draw(float(i % 40), float(i / 40), 0, 1, 1);
  g_screenBatch.End();
  EXPECT_EQ(g_screenBatch.m_uQuads, 1200u);
  EXPECT_EQ(g_screenBatch.m_uDraws, 3u);  // 500 quads fill the buffer
  // 1200 x 6 vertices: nothing is lost or repeated where the buffer fills up.
  EXPECT_EQ(Flat().size(), 7200u);
}

TEST_F(ScreenBatchTest, NothingIsKeptOutsideAPass) {
  // Without Begin the picture is drawn at once and leaves nothing waiting.
  m_pictures[0]->Draw(0, 0, 0, 1, 1);
  EXPECT_EQ(g_screenBatch.GetPendingVertices(), 0u);
  EXPECT_EQ(Recorder()->Draws().size(), 1u);
  const ScreenVertex quad[6] = {};
  // The 0 tells the caller that the quad was not taken.
  EXPECT_EQ(g_screenBatch.Add(quad, 6, ScreenQuadState{}), 0);
}

}  // namespace
