// The OpenGL back end's buffers on the card, drawn into and read back under
// a real display (Xvfb with Mesa's software renderer in CI): a filled buffer
// goes up once, a rewrite after a draw leaves that draw its pixels, the
// stream ring wraps under draws that stay right, the reset cycle restores
// the same picture, and every kind of draw lights the same pixels from the
// card as from client memory. Skipped when no display or GL context can be
// had (a failure in CI).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_device_base.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_resources.h"
#include "platform/gfx/gl_read_back.h"
#include "support/gl_availability.h"
#include "support/gl_test_device.h"

namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
struct ColorVertex {
  float x, y, z;
  uint32_t color;
};
constexpr uint32_t kScreenFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;
constexpr uint32_t kW = 64, kH = 48;
constexpr uint32_t kClear = 0xFF000000;

// The two triangles of a screen quad over pixels [x, x + size) x [y, y +
// size), corners moved by -0.5.
void QuadList(ScreenVertex* v, float x, float y, float size, uint32_t color) {
  const ScreenVertex tl{x - 0.5f, y - 0.5f, 0, 1, color, 0, 0}, tr{x + size - 0.5f, y - 0.5f, 0, 1, color, 1, 0},
      bl{x - 0.5f, y + size - 0.5f, 0, 1, color, 0, 1}, br{x + size - 0.5f, y + size - 0.5f, 0, 1, color, 1, 1};
  v[0] = tl;
  v[1] = tr;
  v[2] = bl;
  v[3] = bl;
  v[4] = tr;
  v[5] = br;
}

class GlBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = m_gl.Open(kW, kH, "gl buffer test"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
    m_dev = m_gl.m_dev;
    m_base = static_cast<GfxDeviceBase*>(m_dev);
    FlatStates();
  }
  void TearDown() override {
    if (!m_dev) return;
    m_dev->SetStreamSource(0, nullptr, 0, 0);
    m_dev->SetIndices(nullptr);
    m_dev->SetTexture(0, nullptr);
  }
  // Vertex colours as they are, no depth, no culling.
  void FlatStates() {
    m_dev->SetRenderState(GFX_RS_LIGHTING, 0);
    m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
    m_dev->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
    m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    m_dev->SetTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    m_dev->SetTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
    m_dev->SetFVF(kScreenFvf);
  }
  void Clear() { ASSERT_EQ(m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, kClear, 1.0f, 0), GFX_OK); }
  std::vector<uint32_t> ReadBack() { return ReadBackPixels(m_dev, kW, kH); }
  static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) { return px[y * kW + x] & 0xFFFFFF; }

  GfxVertexBuffer* Buffer(uint32_t vertices, GfxPool pool = GFX_POOL_MANAGED) {
    GfxVertexBuffer* vb = nullptr;
    EXPECT_EQ(m_dev->CreateVertexBuffer(vertices * sizeof(ScreenVertex), GFX_USAGE_WRITEONLY, kScreenFvf, pool, &vb),
              GFX_OK);
    return vb;
  }
  // Writes one quad as vertices [6 * slot, 6 * slot + 6) of the buffer.
  void WriteQuad(GfxVertexBuffer* vb, uint32_t slot, float x, float y, uint32_t color) {
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(slot * 6 * sizeof(ScreenVertex), 6 * sizeof(ScreenVertex), &data, 0), GFX_OK);
    QuadList(static_cast<ScreenVertex*>(data), x, y, 8, color);
    vb->Unlock();
  }
  void DrawSlots(GfxVertexBuffer* vb, uint32_t firstSlot, uint32_t slots) {
    m_dev->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
    ASSERT_EQ(m_dev->DrawPrimitive(GFX_PT_TRIANGLELIST, firstSlot * 6, 2 * slots), GFX_OK);
  }

  GlTestDevice m_gl;
  GfxDevice* m_dev = nullptr;
  GfxDeviceBase* m_base = nullptr;
};

TEST_F(GlBufferTest, AFilledBufferDrawnTwiceIsUploadedOnce) {
  GfxVertexBuffer* vb = Buffer(12);
  WriteQuad(vb, 0, 4, 4, 0xFF0000);
  WriteQuad(vb, 1, 20, 4, 0x00FF00);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Clear();
    ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
    DrawSlots(vb, 0, 2);
    DrawSlots(vb, 0, 2);
    m_dev->EndScene();
    const std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(At(px, 8, 8), 0xFF0000u);
    EXPECT_EQ(At(px, 24, 8), 0x00FF00u);
    EXPECT_EQ(At(px, 16, 8), 0u);
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
  }
  EXPECT_EQ(m_base->Traffic().bufferUploadBytes, 12 * sizeof(ScreenVertex));
  EXPECT_EQ(m_base->Traffic().bufferUploads, 1u);
  EXPECT_EQ(m_base->Traffic().Total(), 12 * sizeof(ScreenVertex));
  EXPECT_EQ(m_base->Traffic().draws, 6u);
  vb->Release();
}

TEST_F(GlBufferTest, ALockAfterADrawUploadsAgainAndTheEarlierDrawKeepsItsPixels) {
  GfxVertexBuffer* vb = Buffer(6);
  Clear();
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  WriteQuad(vb, 0, 4, 4, 0xFF0000);
  DrawSlots(vb, 0, 1);
  const uint64_t uploaded = m_base->Traffic().Total();
  // Rewritten while the first draw may still be waiting to run.
  WriteQuad(vb, 0, 20, 4, 0x00FF00);
  DrawSlots(vb, 0, 1);
  WriteQuad(vb, 0, 36, 4, 0x0000FF);
  DrawSlots(vb, 0, 1);
  m_dev->EndScene();
  std::vector<uint32_t> px = ReadBack();
  EXPECT_EQ(At(px, 8, 8), 0xFF0000u);
  EXPECT_EQ(At(px, 24, 8), 0x00FF00u);
  EXPECT_EQ(At(px, 40, 8), 0x0000FFu);
  EXPECT_EQ(m_base->Traffic().Total() - uploaded, 2 * 6 * sizeof(ScreenVertex));
  ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);

  // The next frame writes the buffer's own object again.
  const uint64_t before = m_base->Traffic().bufferUploadBytes;
  Clear();
  WriteQuad(vb, 0, 4, 24, 0xFFFF00);
  DrawSlots(vb, 0, 1);
  px = ReadBack();
  EXPECT_EQ(At(px, 8, 28), 0xFFFF00u);
  EXPECT_EQ(At(px, 8, 8), 0u);
  EXPECT_EQ(m_base->Traffic().bufferUploadBytes - before, 6 * sizeof(ScreenVertex));
  vb->Release();
}

TEST_F(GlBufferTest, TheStreamRingWrapsAndEveryDrawKeepsItsPixels) {
  // Twelve user-pointer draws of 1 MB, each other bytes, pass the 8 MB
  // ring's end: each draws a 4 x 4 square of its own colour, the rest of
  // its triangles have no area.
  constexpr uint32_t kVertices = (1u << 20) / sizeof(ScreenVertex) / 3 * 3;
  std::vector<ScreenVertex> v(kVertices);
  auto colorOf = [](uint32_t i) { return 0x101010u * (i + 2) | (i & 1 ? 0xFF0000u : 0x0000FFu); };
  Clear();
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  const uint64_t renewals = m_base->Traffic().renewals;
  for (uint32_t i = 0; i < 12; ++i) {
    ScreenVertex square[6];
    const float x = float(4 + (i % 6) * 10), y = float(4 + (i / 6) * 10);
    QuadList(square, x, y, 4, colorOf(i));
    for (uint32_t k = 0; k < kVertices; ++k) v[k] = k < 6 ? square[k] : ScreenVertex{x, y, 0, 1, i, 0, 0};
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, kVertices / 3, v.data(), sizeof(ScreenVertex)), GFX_OK);
  }
  m_dev->EndScene();
  EXPECT_GE(m_base->Traffic().renewals - renewals, 2u);  // made, then renewed at least once
  const std::vector<uint32_t> px = ReadBack();
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t x = 4 + (i % 6) * 10, y = 4 + (i / 6) * 10;
    EXPECT_EQ(At(px, x + 1, y + 1), colorOf(i)) << "draw " << i;
    EXPECT_EQ(At(px, x + 6, y + 1), 0u) << "beside draw " << i;
  }
}

TEST_F(GlBufferTest, TheResetCycleRestoresTheBuffersAndTheSamePixels) {
  GfxVertexBuffer* managed = Buffer(6);
  WriteQuad(managed, 0, 4, 4, 0xFF0000);
  GfxVertexBuffer* restored = nullptr;
  GfxIndexBuffer* indices = nullptr;
  // The default-pool buffers, made and filled as the restore callback does.
  auto makeDefaultPool = [&] {
    restored = Buffer(6, GFX_POOL_DEFAULT);
    WriteQuad(restored, 0, 20, 20, 0x00FF00);
    ASSERT_EQ(m_dev->CreateIndexBuffer(6 * 2, 0, GFX_FMT_INDEX16, GFX_POOL_DEFAULT, &indices), GFX_OK);
    void* data = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &data, 0), GFX_OK);
    const uint16_t list[6] = {5, 4, 3, 2, 1, 0};
    std::memcpy(data, list, sizeof list);
    indices->Unlock();
  };
  auto frame = [&] {
    Clear();
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    DrawSlots(managed, 0, 1);
    m_dev->SetStreamSource(0, restored, 0, sizeof(ScreenVertex));
    m_dev->SetIndices(indices);
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 6, 0, 2), GFX_OK);
    m_dev->EndScene();
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
    return px;
  };
  makeDefaultPool();
  const std::vector<uint32_t> before = frame();
  EXPECT_EQ(At(before, 8, 8), 0xFF0000u);
  EXPECT_EQ(At(before, 24, 24), 0x00FF00u);

  // The release callback's part, the reset, the restore callback's part.
  m_dev->SetStreamSource(0, nullptr, 0, 0);
  m_dev->SetIndices(nullptr);
  restored->Release();
  indices->Release();
  GfxPresentParams p;
  ASSERT_EQ(m_dev->GetCreationParameters(&p), GFX_OK);
  ASSERT_EQ(m_dev->Reset(&p), GFX_OK);
  FlatStates();
  makeDefaultPool();
  const GfxDriverTraffic traffic = m_base->Traffic();
  const std::vector<uint32_t> after = frame();
  EXPECT_EQ(after, before);
  // The managed buffer stayed on the card; the new ones went up.
  const uint64_t handed = m_base->Traffic().Total() - traffic.Total();
  EXPECT_EQ(handed, 6 * sizeof(ScreenVertex) + 6 * 2);
  m_dev->SetStreamSource(0, nullptr, 0, 0);
  m_dev->SetIndices(nullptr);
  restored->Release();
  indices->Release();
  managed->Release();
}

// One picture of every kind of draw: screen quads from a buffer; indexed
// from a base; with corners of their own 1/w (perspective colours); with a
// texture stage generating its coordinates from the positions (which the
// screen program cannot do); indexed from a base before the buffer's
// first vertex; from user memory, plain and indexed; and transformed
// vertices through the matrices.
class GlBufferSceneTest : public GlBufferTest {
 protected:
  void SetUp() override {
    GlBufferTest::SetUp();
    if (!m_dev) return;
    m_vb = Buffer(30);
    void* data = nullptr;
    ASSERT_EQ(m_vb->Lock(0, 0, &data, 0), GFX_OK);
    auto* v = static_cast<ScreenVertex*>(data);
    QuadList(v, 2, 2, 10, 0xFF2040);       // 0..5
    QuadList(v + 6, 14, 2, 10, 0x40FF20);  // 6..11
    QuadList(v + 12, 26, 2, 14, 0);        // 12..17: corners of their own
    const uint32_t corner[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0xFFFFFF};
    const float rhw[6] = {1.0f, 0.25f, 0.5f, 0.5f, 0.25f, 2.0f};
    for (int k = 0; k < 6; ++k) {
      v[12 + k].color = corner[k];
      v[12 + k].rhw = rhw[k];
    }
    QuadList(v + 18, 44, 2, 10, 0xFFFFFF);   // 18..23: textured
    QuadList(v + 24, 26, 20, 10, 0x20C0C0);  // 24..29
    m_vb->Unlock();
    ASSERT_EQ(m_dev->CreateIndexBuffer(18 * 2, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &m_ib), GFX_OK);
    ASSERT_EQ(m_ib->Lock(0, 0, &data, 0), GFX_OK);
    const uint16_t list[18] = {2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19, 26, 27, 28, 29, 30, 31};
    std::memcpy(data, list, sizeof list);
    m_ib->Unlock();
    ASSERT_EQ(m_dev->CreateTexture(2, 2, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_tex), GFX_OK);
    GfxLockedRect r;
    ASSERT_EQ(m_tex->LockRect(0, &r, nullptr, 0), GFX_OK);
    const uint32_t texels[2][2] = {{0xFFFF8000, 0xFF00FFFF}, {0xFF8000FF, 0xFFFFFF00}};
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(r.pBits) + y * r.Pitch, texels[y], 8);
    m_tex->UnlockRect(0);
  }
  void TearDown() override {
    GlBufferTest::TearDown();
    if (m_tex) m_tex->Release();
    if (m_ib) m_ib->Release();
    if (m_vb) m_vb->Release();
  }

  std::vector<uint32_t> DrawScene() {
    Clear();
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    FlatStates();
    DrawSlots(m_vb, 0, 2);  // vertices 0..11
    m_dev->SetIndices(m_ib);
    // Indices 2..7 from a base of 10: vertices 12..17.
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 10, 0, 18, 0, 2), GFX_OK);
    // Indices 26..31 from a base of -2: vertices 24..29.
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, -2, 0, 32, 12, 2), GFX_OK);
    // Indices 14..19 from a base of 4, vertices 18..23, textured by
    // coordinates the stage makes from the positions.
    m_dev->SetTexture(0, m_tex);
    m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
    m_dev->SetTextureStageState(0, GFX_TSS_TEXCOORDINDEX, GFX_TCI_CAMERASPACEPOSITION);
    m_dev->SetSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
    m_dev->SetSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 4, 0, 24, 6, 2), GFX_OK);
    m_dev->SetTexture(0, nullptr);
    m_dev->SetTextureStageState(0, GFX_TSS_TEXCOORDINDEX, 0);
    FlatStates();
    ScreenVertex user[6];
    QuadList(user, 2, 20, 10, 0x8080FF);
    EXPECT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, user, sizeof(ScreenVertex)), GFX_OK);
    ScreenVertex userIndexed[8] = {};
    QuadList(userIndexed + 2, 14, 20, 10, 0xFF80FF);
    const uint16_t userList[6] = {7, 6, 5, 4, 3, 2};
    EXPECT_EQ(m_dev->DrawIndexedPrimitiveUP(GFX_PT_TRIANGLELIST, 2, 6, 2, userList, GFX_FMT_INDEX16, userIndexed,
                                            sizeof(ScreenVertex)),
              GFX_OK);
    // Transformed: part of the lower right quarter of clip space.
    Mat4 identity;
    m_dev->SetTransform(GFX_TS_WORLD, &identity);
    m_dev->SetTransform(GFX_TS_VIEW, &identity);
    m_dev->SetTransform(GFX_TS_PROJECTION, &identity);
    m_dev->SetFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
    ColorVertex quarter[4] = {{0.2f, -0.2f, 0.5f, 0xFFFF8040},
                              {0.9f, -0.2f, 0.5f, 0xFF40FF80},
                              {0.2f, -0.9f, 0.5f, 0xFF8040FF},
                              {0.9f, -0.9f, 0.5f, 0xFFFFFFFF}};
    EXPECT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quarter, sizeof(ColorVertex)), GFX_OK);
    m_dev->EndScene();
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
    return px;
  }

  GfxVertexBuffer* m_vb = nullptr;
  GfxIndexBuffer* m_ib = nullptr;
  GfxTexture* m_tex = nullptr;
};

TEST_F(GlBufferSceneTest, EveryKindOfDrawLightsTheSamePixelsFromTheCardAsFromClientMemory) {
  m_base->SetClientMemoryDraws(true);
  const std::vector<uint32_t> client = DrawScene();
  EXPECT_GT(m_base->Traffic().clientMemoryBytes, 0u);
  m_base->SetClientMemoryDraws(false);
  // The first frame on the buffers uploads and streams; the second finds
  // its bytes on the card.
  const std::vector<uint32_t> first = DrawScene();
  const GfxDriverTraffic afterFirst = m_base->Traffic();
  const std::vector<uint32_t> second = DrawScene();
  EXPECT_EQ(m_base->Traffic().clientMemoryBytes, afterFirst.clientMemoryBytes);
  // The scene shows what it draws.
  EXPECT_EQ(At(client, 6, 6), 0xFF2040u);
  EXPECT_EQ(At(client, 18, 6), 0x40FF20u);
  EXPECT_NE(At(client, 32, 8), 0u);
  EXPECT_NE(At(client, 48, 6), 0u);
  EXPECT_EQ(At(client, 30, 24), 0x20C0C0u);
  EXPECT_EQ(At(client, 6, 24), 0x8080FFu);
  EXPECT_EQ(At(client, 18, 24), 0xFF80FFu);
  EXPECT_NE(At(client, 50, 40), 0u);
  EXPECT_EQ(At(client, 13, 8), 0u);
  int differ = 0;
  for (size_t i = 0; i < client.size(); ++i) {
    for (const std::vector<uint32_t>* px : {&first, &second}) {
      const uint32_t a = client[i], b = (*px)[i];
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) ++differ;
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
