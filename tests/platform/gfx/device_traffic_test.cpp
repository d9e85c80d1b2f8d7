// What a draw hands the driver, counted by the null device as the OpenGL
// device sends it: buffers uploaded once into their own objects, rewrites
// of a buffer the frame already drew from streamed or taken from the
// geometry cache, user-pointer draws streamed, and the client-memory
// setting kept for measuring.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/gfx_null_device.h"

namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kQuadBytes = 4 * sizeof(ScreenVertex);  // 112
constexpr uint32_t kScreenFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

void Quad(ScreenVertex* v, float x, float y, uint32_t color) {
  v[0] = {x, y, 0, 1, color, 0, 0};
  v[1] = {x + 4, y, 0, 1, color, 1, 0};
  v[2] = {x, y + 4, 0, 1, color, 0, 1};
  v[3] = {x + 4, y + 4, 0, 1, color, 1, 1};
}

class DeviceTrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GfxPresentParams p;
    p.BackBufferWidth = 64;
    p.BackBufferHeight = 32;
    p.BackBufferFormat = GFX_FMT_X8R8G8B8;
    p.Windowed = 1;
    GfxDevice* d = nullptr;
    ASSERT_EQ(m_api.CreateDevice(0, GFX_DEVTYPE_HAL, nullptr, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &d), GFX_OK);
    m_dev = static_cast<GfxNullDevice*>(d);
    m_dev->SetFVF(kScreenFvf);
  }
  void TearDown() override {
    if (!m_dev) return;
    m_dev->SetStreamSource(0, nullptr, 0, 0);
    m_dev->SetIndices(nullptr);
    m_dev->Release();
  }

  GfxVertexBuffer* QuadBuffer(uint32_t quads, GfxPool pool = GFX_POOL_MANAGED) {
    GfxVertexBuffer* vb = nullptr;
    EXPECT_EQ(m_dev->CreateVertexBuffer(quads * kQuadBytes, GFX_USAGE_WRITEONLY, kScreenFvf, pool, &vb), GFX_OK);
    return vb;
  }
  // Writes quads [first, first + count) of the buffer in one colour.
  void WriteQuads(GfxVertexBuffer* vb, uint32_t first, uint32_t count, uint32_t color) {
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(first * kQuadBytes, count * kQuadBytes, &data, 0), GFX_OK);
    for (uint32_t i = 0; i < count; ++i) Quad(static_cast<ScreenVertex*>(data) + 4 * i, float(first + i) * 5, 0, color);
    vb->Unlock();
  }
  // Draws quad i of the buffer; answers the bytes the draw handed over.
  uint64_t DrawQuad(GfxVertexBuffer* vb, uint32_t i) {
    m_dev->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
    const uint64_t before = m_dev->Traffic().Total();
    EXPECT_EQ(m_dev->DrawPrimitive(GFX_PT_TRIANGLESTRIP, i * 4, 2), GFX_OK);
    EXPECT_EQ(m_dev->Draws().back().bytesHanded, m_dev->Traffic().Total() - before);
    return m_dev->Traffic().Total() - before;
  }
  void NextFrame() { ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK); }

  GfxNullApi m_api{GfxNullAdapter::Typical()};
  GfxNullDevice* m_dev = nullptr;
};

TEST_F(DeviceTrafficTest, AFilledBufferIsUploadedOnceHoweverOftenItIsDrawn) {
  GfxVertexBuffer* vb = QuadBuffer(4);
  WriteQuads(vb, 0, 4, 0xFFFF0000);
  // Only the quad read goes up, once.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(DrawQuad(vb, 1), frame == 0 ? kQuadBytes : 0u) << "frame " << frame;
    EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_BUFFER);
    EXPECT_EQ(DrawQuad(vb, 1), 0u);
    NextFrame();
  }
  EXPECT_EQ(m_dev->Traffic().bufferUploadBytes, kQuadBytes);
  EXPECT_EQ(m_dev->Traffic().bufferUploads, 1u);
  EXPECT_EQ(m_dev->Traffic().streamedBytes + m_dev->Traffic().cachedBytes + m_dev->Traffic().clientMemoryBytes, 0u);
  EXPECT_EQ(m_dev->Traffic().draws, 6u);
  vb->Release();
}

TEST_F(DeviceTrafficTest, APartFirstReadAfterTheFrameDrewFromTheObjectIsStreamedOnce) {
  GfxVertexBuffer* vb = QuadBuffer(4);
  WriteQuads(vb, 0, 4, 0xFFFF0000);
  EXPECT_EQ(DrawQuad(vb, 0), kQuadBytes);
  // Writing quad 2 into the object would wait for the draw of quad 0.
  EXPECT_EQ(DrawQuad(vb, 2), kQuadBytes);
  EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_STREAM);
  NextFrame();
  // Without a write since, the streamed copy serves the later frames.
  for (uint32_t i : {0u, 2u, 0u, 2u}) EXPECT_EQ(DrawQuad(vb, i), 0u) << "quad " << i;
  EXPECT_EQ(m_dev->Traffic().bufferUploadBytes, kQuadBytes);
  EXPECT_EQ(m_dev->Traffic().streamedBytes, kQuadBytes);
  vb->Release();
}

TEST_F(DeviceTrafficTest, ALockUploadsWhatALaterDrawReadsOfItsBytes) {
  GfxVertexBuffer* vb = QuadBuffer(8);
  WriteQuads(vb, 0, 8, 0xFFFF0000);
  EXPECT_EQ(DrawQuad(vb, 1), kQuadBytes);
  NextFrame();
  // Quads 0 to 3 written again: quad 1 goes up again, quad 5 (never read)
  // for the first time, quad 1 once.
  WriteQuads(vb, 0, 4, 0xFF00FF00);
  EXPECT_EQ(DrawQuad(vb, 1), kQuadBytes);
  EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_BUFFER);
  EXPECT_EQ(DrawQuad(vb, 5), kQuadBytes);
  EXPECT_EQ(DrawQuad(vb, 1), 0u);
  // A lock that only reads marks nothing.
  void* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, GFX_LOCK_READONLY), GFX_OK);
  vb->Unlock();
  NextFrame();
  EXPECT_EQ(DrawQuad(vb, 1), 0u);
  EXPECT_EQ(DrawQuad(vb, 5), 0u);
  vb->Release();
}

TEST_F(DeviceTrafficTest, RewritesOfABufferTheFrameDrewFromStreamOrComeFromTheCache) {
  GfxVertexBuffer* vb = QuadBuffer(1);
  // Each step writes the quad in a colour (0: no write) and draws it.
  const struct {
    uint32_t color;
    GfxSourceKind source;
    uint32_t bytes;
    bool presentAfter;
  } steps[] = {
      {0xFFFF0000, GFX_SOURCE_BUFFER, kQuadBytes, false},  // red, in place
      {0xFF00FF00, GFX_SOURCE_STREAM, kQuadBytes, false},  // green: the frame read the object
      {0, GFX_SOURCE_STREAM, 0, false},                    // the same write again: where it went
      {0xFFFF0000, GFX_SOURCE_CACHE, kQuadBytes, true},    // red a second time: into the cache
      {0xFFFF0000, GFX_SOURCE_CACHE, 0, false},            // red held
      {0xFF00FF00, GFX_SOURCE_CACHE, kQuadBytes, false},   // green a second time
      {0xFF0000FF, GFX_SOURCE_BUFFER, kQuadBytes, false},  // blue, new: nothing of this frame read the object
      {0xFFFFFF00, GFX_SOURCE_STREAM, kQuadBytes, true},   // yellow, new, after blue was read
      {0xFF0000FF, GFX_SOURCE_CACHE, kQuadBytes, false},   // blue a second time
      {0xFFFFFF00, GFX_SOURCE_CACHE, kQuadBytes, false},
      {0xFF0000FF, GFX_SOURCE_CACHE, 0, false},
  };
  int n = 0;
  for (const auto& s : steps) {
    if (s.color) WriteQuads(vb, 0, 1, s.color);
    EXPECT_EQ(DrawQuad(vb, 0), s.bytes) << "step " << n;
    EXPECT_EQ(m_dev->Draws().back().vertexSource, s.source) << "step " << n;
    if (s.presentAfter) NextFrame();
    ++n;
  }
  EXPECT_EQ(m_dev->Traffic().cacheHits, 2u);
  vb->Release();
}

TEST_F(DeviceTrafficTest, IndexedDrawsReadTheVerticesTheirIndicesName) {
  constexpr uint32_t kStride = sizeof(ScreenVertex);
  GfxVertexBuffer* vb = QuadBuffer(3);  // 12 vertices
  WriteQuads(vb, 0, 3, 0xFFFFFFFF);
  GfxIndexBuffer* ib = nullptr;
  ASSERT_EQ(m_dev->CreateIndexBuffer(12 * 2, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
  void* data = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, &data, 0), GFX_OK);
  const uint16_t indices[12] = {0, 0, 0, 4, 5, 6, 3, 4, 5, 9, 9, 9};
  std::memcpy(data, indices, sizeof indices);
  ib->Unlock();
  m_dev->SetStreamSource(0, vb, 0, kStride);
  m_dev->SetIndices(ib);
  const struct {
    int32_t base;
    uint32_t startIndex;
    uint32_t firstVertex, vertices;
  } cases[] = {
      {2, 3, 6, 3},   // indices 4..6 from vertex 2: vertices 6..8
      {-2, 6, 1, 3},  // indices 3..5 from vertex -2: vertices 1..3
  };
  for (const auto& c : cases) {
    // Each in a frame of its own: a second draw of the frame would stream
    // what the object lacks.
    NextFrame();
    const GfxDriverTraffic before = m_dev->Traffic();
    ASSERT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, c.base, 0, 12, c.startIndex, 1), GFX_OK);
    const GfxRecordedDraw& d = m_dev->Draws().back();
    EXPECT_EQ(int(d.vertexSource), int(GFX_SOURCE_BUFFER));
    EXPECT_EQ(int(d.indexSource), int(GFX_SOURCE_BUFFER));
    EXPECT_EQ(m_dev->Traffic().bufferUploadBytes - before.bufferUploadBytes, c.vertices * kStride + 3 * 2)
        << "base " << c.base;
  }
  // Each vertex went up once: 1..3 and 6..8.
  ASSERT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 3, 0, 12, 6, 1), GFX_OK);
  EXPECT_EQ(m_dev->Draws().back().bytesHanded, 0u);
  EXPECT_EQ(m_dev->Traffic().bufferUploadBytes, 6 * kStride + 6 * 2);
  ib->Release();
  vb->Release();
}

// A back end without base vertices (an OpenGL driver before 3.2 without
// the extension).
class NoBaseVertexDevice : public GfxNullDevice {
 public:
  using GfxNullDevice::GfxNullDevice;

 protected:
  bool CanRebaseVertices() const override { return false; }
};

TEST(DeviceTrafficNoBaseVertexTest, IndexedDrawsReadFromVertexZeroAndABaseBeforeTheBufferFromClientMemory) {
  GfxPresentParams p;
  p.BackBufferWidth = 64;
  p.BackBufferHeight = 32;
  p.BackBufferFormat = GFX_FMT_X8R8G8B8;
  p.Windowed = 1;
  auto* dev = new NoBaseVertexDevice(GfxNullAdapter::Typical(), p, nullptr);
  ASSERT_EQ(dev->Init(), GFX_OK);
  constexpr uint32_t kStride = sizeof(ScreenVertex);
  GfxVertexBuffer* vb = nullptr;
  GfxIndexBuffer* ib = nullptr;
  ASSERT_EQ(dev->CreateVertexBuffer(12 * kStride, 0, kScreenFvf, GFX_POOL_MANAGED, &vb), GFX_OK);
  ASSERT_EQ(dev->CreateIndexBuffer(6 * 2, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
  void* data = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, &data, 0), GFX_OK);
  const uint16_t indices[6] = {4, 5, 6, 3, 4, 5};
  std::memcpy(data, indices, sizeof indices);
  ib->Unlock();
  dev->SetFVF(kScreenFvf);
  dev->SetStreamSource(0, vb, 0, kStride);
  dev->SetIndices(ib);
  // Indices 4..6 from a base of 2: vertices 2..8 go up, from vertex 0 of
  // the indices on.
  ASSERT_EQ(dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 2, 0, 12, 0, 1), GFX_OK);
  EXPECT_EQ(dev->Draws().back().vertexSource, GFX_SOURCE_BUFFER);
  EXPECT_EQ(dev->Traffic().bufferUploadBytes, 7 * kStride + 6);
  // Indices 3..5 from a base of -2: vertex 0 lies before the buffer.
  ASSERT_EQ(dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, -2, 0, 12, 3, 1), GFX_OK);
  EXPECT_EQ(dev->Draws().back().vertexSource, GFX_SOURCE_CLIENT);
  EXPECT_EQ(dev->Draws().back().indexSource, GFX_SOURCE_CLIENT);
  EXPECT_EQ(dev->Traffic().clientMemoryBytes, 3 * kStride + 6);
  dev->SetStreamSource(0, nullptr, 0, 0);
  dev->SetIndices(nullptr);
  ib->Release();
  vb->Release();
  dev->Release();
}

TEST_F(DeviceTrafficTest, UserPointerDrawsStreamAndRepeatsComeFromTheCache) {
  ScreenVertex v[4];
  Quad(v, 0, 0, 0xFF808080);
  const uint16_t indices[6] = {1, 2, 3, 3, 2, 1};
  const struct {
    bool indexed;
    GfxSourceKind source;
    uint64_t bytes;
  } steps[] = {
      {false, GFX_SOURCE_STREAM, kQuadBytes},
      {false, GFX_SOURCE_CACHE, kQuadBytes},
      {false, GFX_SOURCE_CACHE, 0},
      // Vertices 1 to 3 and six indices: other bytes, streamed first.
      {true, GFX_SOURCE_STREAM, 3 * sizeof(ScreenVertex) + 12},
      {true, GFX_SOURCE_CACHE, 3 * sizeof(ScreenVertex) + 12},
      {true, GFX_SOURCE_CACHE, 0},
  };
  int n = 0;
  for (const auto& s : steps) {
    if (s.indexed)
      ASSERT_EQ(m_dev->DrawIndexedPrimitiveUP(GFX_PT_TRIANGLELIST, 0, 4, 2, indices, GFX_FMT_INDEX16, v, sizeof v[0]),
                GFX_OK);
    else
      ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof v[0]), GFX_OK);
    const GfxRecordedDraw& d = m_dev->Draws().back();
    EXPECT_EQ(d.vertexSource, s.source) << "step " << n;
    EXPECT_EQ(d.indexSource, s.indexed ? s.source : GFX_SOURCE_NONE) << "step " << n;
    EXPECT_EQ(d.bytesHanded, s.bytes) << "step " << n;
    EXPECT_EQ(d.vertices.size(), s.indexed ? sizeof v : kQuadBytes) << "the record keeps the vertices";
    ++n;
  }
  EXPECT_EQ(m_dev->Traffic().clientMemoryBytes, 0u);
}

TEST_F(DeviceTrafficTest, TheRingRenewsItsStorageWhenFull) {
  // Draws of 1 MB each, every one other bytes, fill the 8 MB ring.
  constexpr uint32_t kVertices = (1u << 20) / sizeof(ScreenVertex) / 3 * 3;
  std::vector<ScreenVertex> v(kVertices);
  for (uint32_t draw = 0; draw < 9; ++draw) {
    for (uint32_t i = 0; i < kVertices; ++i) v[i] = {float(i % 64), float(draw), 0, 1, draw, 0, 0};
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, kVertices / 3, v.data(), sizeof v[0]), GFX_OK);
    EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_STREAM);
    EXPECT_EQ(m_dev->Traffic().renewals, draw < 8 ? 1u : 2u) << "draw " << draw;
  }
  EXPECT_EQ(m_dev->Traffic().streamedBytes, 9ull * kVertices * sizeof(ScreenVertex));
}

TEST_F(DeviceTrafficTest, ClientMemoryDrawsCountWhatEveryDrawReads) {
  GfxVertexBuffer* vb = QuadBuffer(2);
  WriteQuads(vb, 0, 2, 0xFFFF0000);
  m_dev->SetClientMemoryDraws(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DrawQuad(vb, 1), kQuadBytes);
    EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_CLIENT);
  }
  ScreenVertex v[4];
  Quad(v, 0, 0, 0);
  ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof v[0]), GFX_OK);
  EXPECT_EQ(m_dev->Traffic().clientMemoryBytes, 4 * kQuadBytes);
  EXPECT_EQ(m_dev->Traffic().bufferUploadBytes + m_dev->Traffic().streamedBytes + m_dev->Traffic().cachedBytes, 0u);
  // Back on the buffers, what was written meanwhile goes up when read.
  m_dev->SetClientMemoryDraws(false);
  EXPECT_EQ(DrawQuad(vb, 1), kQuadBytes);
  EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_BUFFER);
  vb->Release();
}

TEST_F(DeviceTrafficTest, TheLostDeviceCycleKeepsManagedBuffersOnTheCard) {
  GfxVertexBuffer* managed = QuadBuffer(1);
  GfxVertexBuffer* restored = QuadBuffer(1, GFX_POOL_DEFAULT);
  WriteQuads(managed, 0, 1, 0xFFFF0000);
  WriteQuads(restored, 0, 1, 0xFF00FF00);
  EXPECT_EQ(DrawQuad(managed, 0), kQuadBytes);
  EXPECT_EQ(DrawQuad(restored, 0), kQuadBytes);
  m_dev->LoseDevice(true);
  EXPECT_EQ(m_dev->TestCooperativeLevel(), GFX_ERR_DEVICENOTRESET);
  // The default pool is given up before the reset and made again after, as
  // the release and restore callbacks do.
  m_dev->SetStreamSource(0, nullptr, 0, 0);
  restored->Release();
  GfxPresentParams p;
  m_dev->GetCreationParameters(&p);
  ASSERT_EQ(m_dev->Reset(&p), GFX_OK);
  m_dev->SetFVF(kScreenFvf);
  restored = QuadBuffer(1, GFX_POOL_DEFAULT);
  WriteQuads(restored, 0, 1, 0xFF00FF00);
  NextFrame();
  EXPECT_EQ(DrawQuad(managed, 0), 0u);
  EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_BUFFER);
  // The new buffer's bytes go up again (the cache takes them: the old
  // buffer's were drawn before).
  EXPECT_EQ(DrawQuad(restored, 0), kQuadBytes);
  EXPECT_EQ(m_dev->Draws().back().vertexSource, GFX_SOURCE_CACHE);
  EXPECT_EQ(m_dev->Traffic().Total(), 3 * kQuadBytes);
  m_dev->SetStreamSource(0, nullptr, 0, 0);
  restored->Release();
  managed->Release();
}

}  // namespace
