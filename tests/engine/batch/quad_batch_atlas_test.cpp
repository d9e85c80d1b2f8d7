// The quad batch's atlas pictures: own size, stretched, a left fraction,
// turned, and an id the atlas does not hold.
#include <gtest/gtest.h>

#include <vector>

#include "../device/null_device_fixture.h"
#include "engine/batch/quad_batch.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/tex_atlas.h"

namespace {

class QuadBatchAtlasTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(1024, 768, 1);
    ASSERT_EQ(GfxCreateVertexBuffer(QUAD_VB_BYTES, GFX_USAGE_WRITEONLY, QUAD_BATCH_FVF, GFX_POOL_SYSTEMMEM, &m_pVB),
              GFX_OK);
    ASSERT_EQ(m_atlas.Init(256, 256, 1, GFX_FMT_A8R8G8B8), 1);
    // Id 7 is 64 x 32 at the page's top-left; id 9 is 32 x 16 beside it.
    m_atlas.AddImage(nullptr, 64, 32, nullptr, 7);
    m_atlas.AddImage(nullptr, 32, 16, nullptr, 9);
    m_batch.SetBuffer(m_pVB, 3000, &m_atlas);
    ASSERT_EQ(m_batch.Begin(), 1);
  }
  void TearDown() override {
    m_batch.End();
    GfxSafeRelease(m_pVB);
    NullDeviceTest::TearDown();
  }
  std::vector<BCQuadVertex> Read() {
    m_batch.End();
    void* data = nullptr;
    EXPECT_EQ(m_pVB->Lock(0, 0, &data, 0), GFX_OK);
    auto* v = static_cast<BCQuadVertex*>(data);
    std::vector<BCQuadVertex> out(v, v + m_batch.GetCount());
    m_pVB->Unlock();
    return out;
  }
  GfxVertexBuffer* m_pVB = nullptr;
  BCTexAtlas m_atlas;
  BCQuadBatch m_batch;
};

TEST_F(QuadBatchAtlasTest, OwnSizeAndStretchedInWhite) {
  ASSERT_EQ(m_batch.AddAtlasImage(100, 50, 7), 1);
  ASSERT_EQ(m_batch.AddAtlasImageSized(10, 20, 200, 8, 7), 1);
  const auto v = Read();
  ASSERT_EQ(v.size(), 12u);
  // Corner 4 is the bottom-right of each quad.
  EXPECT_FLOAT_EQ(v[0].x, 99.5f);
  EXPECT_FLOAT_EQ(v[4].x, 99.5f + 64);
  EXPECT_FLOAT_EQ(v[4].y, 49.5f + 32);
  EXPECT_FLOAT_EQ(v[4].u, 64.0f / 256);
  EXPECT_FLOAT_EQ(v[4].v, 32.0f / 256);
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(v[10].x, 9.5f + 200);
  EXPECT_FLOAT_EQ(v[10].y, 19.5f + 8);
  EXPECT_FLOAT_EQ(v[10].u, 64.0f / 256);
}

TEST_F(QuadBatchAtlasTest, FractionCutsWidthAndRightEdge) {
  struct Case {
    float fraction;
    float width;  // truncated
    float right;
  } cases[] = {{0.0f, 0, 0.0f}, {1.0f, 64, 64.0f / 256}, {0.5f, 32, 32.0f / 256}, {0.99f, 63, 0.99f * 64 / 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    m_batch.Begin();
    ASSERT_EQ(m_batch.AddAtlasImagePartial(0, 0, 7, c.fraction), 1);
    const auto v = Read();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[4].x - v[0].x, c.width);
    EXPECT_FLOAT_EQ(v[4].y - v[0].y, 32);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_NEAR(v[4].u, c.right, 1e-6);
  }
}

TEST_F(QuadBatchAtlasTest, TurnedAboutTheCentre) {
  ASSERT_EQ(m_batch.AddAtlasImageRotated(100, 100, 9, 3.14159265f), 1);
  const auto v = Read();
  ASSERT_EQ(v.size(), 6u);
  // Half a turn puts the top-left corner, with its texel, at the
  // bottom-right.
  EXPECT_NEAR(v[0].x, 99.5f + 32, 1e-3);
  EXPECT_NEAR(v[0].y, 99.5f + 16, 1e-3);
  EXPECT_FLOAT_EQ(v[0].u, 64.0f / 256);
  EXPECT_FLOAT_EQ(v[4].u, 96.0f / 256);
}

// A failed look-up leaves its outputs untouched, so a quad made from them
// would draw whatever the previous picture was; nothing is added instead.
TEST_F(QuadBatchAtlasTest, MissingIdAddsNoQuad) {
  ASSERT_EQ(m_batch.AddAtlasImage(0, 0, 7), 1);
  EXPECT_EQ(m_batch.AddAtlasImage(0, 0, 8), 0);
  EXPECT_EQ(m_batch.AddAtlasImageSized(0, 0, 5, 5, 8), 0);
  EXPECT_EQ(m_batch.AddAtlasImagePartial(0, 0, 8, 0.5f), 0);
  EXPECT_EQ(m_batch.AddAtlasImageRotated(0, 0, 8, 1.0f), 0);
  EXPECT_EQ(m_batch.GetCount(), 6u);
  BCQuadBatch noAtlas;
  noAtlas.SetBuffer(m_pVB, 3000, nullptr);
  m_batch.End();
  ASSERT_EQ(noAtlas.Begin(), 1);
  EXPECT_EQ(noAtlas.AddAtlasImage(0, 0, 7), 0);
  EXPECT_EQ(noAtlas.GetCount(), 0u);
  noAtlas.End();
}

TEST_F(QuadBatchAtlasTest, VerticesCopiedWholeQuadsOnly) {
  BCQuadVertex quad[6] = {};
  for (int i = 0; i < 6; ++i) quad[i] = {float(i), 2, 0.5f, 1, 0xFF00FF00u, 0, 0};
  EXPECT_EQ(m_batch.AddVertices(quad, 5), 0);
  EXPECT_EQ(m_batch.AddVertices(quad, 6), 1);
  const auto v = Read();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[5].x, 5.0f);
  EXPECT_EQ(v[5].color, 0xFF00FF00u);
  EXPECT_EQ(m_batch.AddVertices(quad, 6), 0);  // unlocked
}

}  // namespace
