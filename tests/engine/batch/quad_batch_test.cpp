// The screen quad batch: vertex layout, capacity, refusal while unlocked,
// the draw, and a frame of more quads than the buffer holds drawn whole.
#include <gtest/gtest.h>

#include <cmath>

#include "../device/null_device_fixture.h"
#include "engine/batch/quad_batch.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

namespace {

// Checks BCQuadBatch by filling a system-memory vertex buffer and reading it back, or by looking
// at the draws the null device recorded. Each test hands the fixture's buffer to a batch with
// SetBuffer, then goes through Begin, the adding calls, End and, where a draw is wanted, Draw. End
// has to come before Read, since Read locks the same buffer the batch writes to. Setup clears the
// device record, so draw counts start at zero.
class QuadBatchTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(1024, 768, 1);
    ASSERT_EQ(GfxCreateVertexBuffer(QUAD_VB_BYTES, GFX_USAGE_WRITEONLY, QUAD_BATCH_FVF, GFX_POOL_SYSTEMMEM, &m_pVB),
              GFX_OK);
    Device()->ClearRecord();
  }
  void TearDown() override {
    GfxSafeRelease(m_pVB);
    NullDeviceTest::TearDown();
  }
  // The buffer's vertices as written.
  std::vector<BCQuadVertex> Read(uint32_t count) {
    void* data = nullptr;
    // Offset and size of zero ask for the whole buffer. The vertices are copied out because the
    // pointer is no longer valid after Unlock.
    EXPECT_EQ(m_pVB->Lock(0, 0, &data, 0), GFX_OK);
    auto* v = static_cast<BCQuadVertex*>(data);
    std::vector<BCQuadVertex> out(v, v + count);
    m_pVB->Unlock();
    return out;
  }
  GfxVertexBuffer* m_pVB = nullptr;
  BCQuadBatch batch;
};

TEST_F(QuadBatchTest, QuadIsTwoTrianglesMovedHalfAPixelWithTheirOwnDepths) {
  batch.SetBuffer(m_pVB, 3000, nullptr);
  ASSERT_EQ(batch.Begin(), 1);
  ASSERT_EQ(batch.AddQuad(10, 20, 30, 40, 0.1f, 0.2f, 0.3f, 0.4f, 0xFF123456), 1);
  batch.End();
  const auto v = Read(6);
  // Columns are x, y, z, u, v. With x 10 and width 30 the edges are 10 - 0.5 = 9.5 and 40 - 0.5 =
  // 39.5. The two shared corners appear twice, as the triangles differ in depth (0.5 and 1.0).
  const float want[6][5] = {{9.5f, 19.5f, 0.5f, 0.1f, 0.2f},  {39.5f, 19.5f, 0.5f, 0.3f, 0.2f},
                            {9.5f, 59.5f, 0.5f, 0.1f, 0.4f},  {39.5f, 19.5f, 1.0f, 0.3f, 0.2f},
                            {39.5f, 59.5f, 1.0f, 0.3f, 0.4f}, {9.5f, 59.5f, 1.0f, 0.1f, 0.4f}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].x, want[i][0]);
    EXPECT_EQ(v[i].y, want[i][1]);
    EXPECT_EQ(v[i].z, want[i][2]);
    EXPECT_EQ(v[i].rhw, 1.0f);
    EXPECT_EQ(v[i].color, 0xFF123456u);
    EXPECT_EQ(v[i].u, want[i][3]);
    EXPECT_EQ(v[i].v, want[i][4]);
  }
}

TEST_F(QuadBatchTest, RotatedQuadAtZeroMatchesAndAtHalfTurnSwapsCorners) {
  batch.SetBuffer(m_pVB, 3000, nullptr);
  ASSERT_EQ(batch.Begin(), 1);
  batch.AddQuad(10, 20, 30, 40, 0, 0, 1, 1, 0xFFFFFFFF);
  batch.AddRotatedQuad(10, 20, 30, 40, 0, 0, 1, 1, 0xFFFFFFFF, 0.0f);
  batch.AddRotatedQuad(10, 20, 30, 40, 0, 0, 1, 1, 0xFFFFFFFF, 3.14159265f);
  batch.End();
  const auto v = Read(18);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(v[6 + i].x, v[i].x);
    EXPECT_FLOAT_EQ(v[6 + i].y, v[i].y);
    EXPECT_EQ(v[6 + i].z, v[i].z);
    EXPECT_EQ(v[6 + i].u, v[i].u);
  }
  // Half a turn about the centre puts the first corner where the fifth was.
  EXPECT_NEAR(v[12].x, v[4].x, 1e-4);
  EXPECT_NEAR(v[12].y, v[4].y, 1e-4);
}

TEST_F(QuadBatchTest, FiveHundredQuadsFitThreeThousandVerticesAndTheNextIsRefused) {
  batch.SetBuffer(m_pVB, 3000, nullptr);
  ASSERT_EQ(batch.Begin(), 1);
  // A quad takes 6 vertices, so 3000 / 6 = 500 fit exactly and the 501st is refused, turned or
  // not.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(batch.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0), 1) << i;
  EXPECT_EQ(batch.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(batch.AddRotatedQuad(0, 0, 1, 1, 0, 0, 1, 1, 0, 1.0f), 0);
  batch.End();
  // Draw answers triangles, two for each quad.
  EXPECT_EQ(batch.Draw(), 1000);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  const GfxRecordedDraw& d = Device()->Draws()[0];
  EXPECT_FALSE(d.indexed);
  EXPECT_EQ(d.primitiveCount, 1000u);
  EXPECT_EQ(d.fvf, QUAD_BATCH_FVF);
  EXPECT_EQ(d.stride, 28u);
}

TEST_F(QuadBatchTest, QuadsOfferedWhileNotLockedAreRefused) {
  // Capacity beyond the buffer is cut to what the buffer holds.
  batch.SetBuffer(m_pVB, 100000, nullptr);
  EXPECT_EQ(batch.GetCapacity(), QUAD_VB_VERTICES);
  EXPECT_EQ(batch.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0), 0);  // before Begin
  ASSERT_EQ(batch.Begin(), 1);
  batch.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0);
  batch.End();
  EXPECT_EQ(batch.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0), 0);  // after End
  // Refused quads leave the count alone, and End keeps it: one accepted quad, 6 vertices.
  EXPECT_EQ(batch.GetCount(), 6u);

  BCQuadBatch empty;  // no buffer: Begin fails and nothing is written anywhere
  EXPECT_EQ(empty.Begin(), 0);
  EXPECT_EQ(empty.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, 0), 0);
  EXPECT_EQ(empty.AddRotatedQuad(0, 0, 1, 1, 0, 0, 1, 1, 0, 1.0f), 0);
  EXPECT_EQ(empty.GetCount(), 0u);
  EXPECT_EQ(empty.Draw(), 0);
  EXPECT_TRUE(Device()->Draws().empty());
}

TEST_F(QuadBatchTest, FrameOfMoreQuadsThanTheBufferHoldsIsDrawnWholeInSeveralFlushes) {
  batch.SetBuffer(m_pVB, 3000, nullptr);
  ASSERT_EQ(batch.Begin(), 1);
  int triangles = 0;
  // A refused quad is the signal to flush and offer the same quad again, so none is lost. This
  // happens at i = 500 and i = 1000, which gives 1000 + 1000 + 400 = 2400 triangles in three
  // draws.
  for (int i = 0; i < 1200; ++i)
    if (!batch.AddQuad(float(i), 0, 1, 1, 0, 0, 1, 1, 0)) {
      // Flush leaves the batch open for more quads, so the retry needs no new Begin.
      triangles += batch.Flush();
      ASSERT_EQ(batch.AddQuad(float(i), 0, 1, 1, 0, 0, 1, 1, 0), 1);
    }
  batch.End();
  triangles += batch.Draw();
  EXPECT_EQ(triangles, 2400);
  ASSERT_EQ(Device()->Draws().size(), 3u);
  EXPECT_EQ(Device()->Draws()[2].primitiveCount, 400u);
  // The last run starts again at the beginning of the buffer.
  EXPECT_EQ(Read(1)[0].x, 1000 - 0.5f);
}

}  // namespace
