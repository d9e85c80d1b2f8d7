/*
 * Exercises the shared vertex and index buffers, the screenshot writer, the engine settings and
 * the render path flags without a real GPU. The fixture installs a null graphics API, drops
 * buffers left by earlier tests and starts the device, after which the tests read the buffers back
 * through global pointers. The last two tests need no device and work on process-wide settings
 * directly, so the values they find depend on what ran before them.
 */
#include "engine/device/shared_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/device/engine_settings.h"
#include "engine/device/null_device_fixture.h"
#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "platform/file/file_system.h"
#include "platform/gfx/gfx_resources.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"

namespace {

class SharedBufferTest : public TempDirTest {
 protected:
  static GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The factory has to be in place before GfxCreateDirect3D, because Device() casts g_pD3DDevice
    // to the null device without checking its type.
    GfxSetApiFactory(&SharedBufferTest::MakeApi);
    // Buffers an earlier test of the process left made.
    GfxReleaseSharedQuadBuffers();
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  }
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }
};

GfxBufferDesc DescOf(GfxVertexBuffer* b) {
  GfxBufferDesc d;
  b->GetDesc(&d);
  return d;
}

TEST_F(SharedBufferTest, BuffersHaveTheirSizesAndFormats) {
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  // The table copies the global pointers, so it can be built only after the buffers exist. The
  // quad size of 84000 is 3000 vertices of 28 bytes.
  const struct {
    GfxVertexBuffer* buffer;
    uint32_t size, fvf;
  } expected[] = {
      {g_pModelVB, 1600000, 0x112},   {g_pSpareModelVB1, 1600000, 0x112}, {g_pSpareModelVB2, 1600000, 0x112},
      {g_pSkinVB, 2600000, 0},        {g_pQuadVB, 84000, 0x144},          {g_pQuad2VB, 108000, 0x344},
      {g_pBillboardVB, 19200, 0x112},
  };
  for (const auto& e : expected) {
    ASSERT_NE(e.buffer, nullptr);
    GfxBufferDesc d = DescOf(e.buffer);
    EXPECT_EQ(d.Size, e.size);
    EXPECT_EQ(d.FVF, e.fvf);
    EXPECT_EQ(d.Pool, GFX_POOL_SYSTEMMEM);
    EXPECT_EQ(d.Usage, uint32_t(GFX_USAGE_WRITEONLY));
  }
  GfxBufferDesc ib;
  g_pModelIB->GetDesc(&ib);
  // 300000 bytes hold 150000 indices of 16 bits.
  EXPECT_EQ(ib.Size, 300000u);
  EXPECT_EQ(ib.Format, GFX_FMT_INDEX16);
  g_pSpareIB->GetDesc(&ib);
  EXPECT_EQ(ib.Size, 18u);
  GfxReleaseSharedQuadBuffers();
  EXPECT_EQ(g_pModelVB, nullptr);
  EXPECT_EQ(g_pSpareIB, nullptr);
}

TEST_F(SharedBufferTest, FailureStopsAtTheFailingBuffer) {
  // The failure is chosen by byte length, and only g_pQuadVB has this one. Buffers made before it
  // stay allocated and later ones stay null, so the checks below also pin the order of creation.
  Device()->FailVertexBuffersOfLength(QUAD_VB_BYTES);
  EXPECT_EQ(GfxCreateSharedQuadBuffers(), GFX_E_FAIL);
  EXPECT_NE(g_pModelVB, nullptr);
  EXPECT_NE(g_pSpareModelVB1, nullptr);
  EXPECT_NE(g_pSpareModelVB2, nullptr);
  EXPECT_NE(g_pSkinVB, nullptr);
  EXPECT_EQ(g_pQuadVB, nullptr);
  EXPECT_EQ(g_pQuad2VB, nullptr);
  EXPECT_EQ(g_pBillboardVB, nullptr);
  EXPECT_EQ(g_pModelIB, nullptr);
  EXPECT_EQ(g_pSpareIB, nullptr);
}

TEST_F(SharedBufferTest, FillThatDoesNotFitIsRefusedAndLogged) {
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  void* data = nullptr;
  ASSERT_EQ(GfxLockSharedVertices(g_pQuadVB, QUAD_VB_VERTICES, QUAD_VB_VERTEX_SIZE, GFX_LOCK_NOOVERWRITE, &data,
                                  "BCImage::Draw"),
            1);
  ASSERT_NE(data, nullptr);
  std::memset(data, 0xAB, QUAD_VB_BYTES);  // the whole buffer is the caller's
  g_pQuadVB->Unlock();
  EXPECT_TRUE(ReadErrorLogs().empty());

  // A junk non-null value, so that the null check below proves the refused call cleared the
  // pointer.
  data = reinterpret_cast<void*>(1);
  EXPECT_EQ(GfxLockSharedVertices(g_pQuadVB, QUAD_VB_VERTICES + 1, QUAD_VB_VERTEX_SIZE, 0, &data, "BCImage::Draw"), 0);
  EXPECT_EQ(data, nullptr);
  // A refused caller has nothing to unlock, so the buffer must not be left locked.
  EXPECT_FALSE(static_cast<GfxMemVertexBuffer*>(g_pQuadVB)->IsLocked());
  ASSERT_EQ(ReadErrorLogs().size(), 1u);
  EXPECT_NE(ReadErrorLogs()[0].find("BCImage::Draw Error: 3001 vertices of 28 bytes"), std::string::npos);

  EXPECT_EQ(GfxLockSharedIndices(g_pModelIB, MODEL_IB_INDICES, 0, &data, "CBTF::Render"), 1);
  g_pModelIB->Unlock();
  EXPECT_EQ(GfxLockSharedIndices(g_pModelIB, MODEL_IB_INDICES + 1, 0, &data, "CBTF::Render"), 0);
  // 60000 vertices pass the 1600000 bytes of the buffer at any vertex size above 26 bytes. This is
  // the third refusal, which gives three logs in all.
  EXPECT_EQ(GfxLockSharedVertices(g_pModelVB, 60000, MODEL_VB_VERTEX_SIZE, 0, &data, "CBTF::Render"), 0);
  EXPECT_EQ(ReadErrorLogs().size(), 3u);
}

TEST_F(SharedBufferTest, ScreenshotSavesThePresentedPicture) {
  GfxClear(0xFF336699);
  GfxPresent();
  ASSERT_TRUE(PlatCreateDirectory(".\\screenshot"));
  EXPECT_EQ(GfxSaveScreenshot(".\\screenshot\\ORUN_SHOT000.bmp"), 1);
  std::string bmp = ReadFile("screenshot/ORUN_SHOT000.bmp");
  // A 54-byte header, then rows of 3072 bytes, which are already a multiple of four and need no
  // padding.
  ASSERT_EQ(bmp.size(), 54u + 1024u * 3u * 768u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(bmp[28]), 24);  // bits per pixel
  // BMP stores blue first, so 0x336699 reads back as 99, 66, 33.
  EXPECT_EQ(uint8_t(bmp[54]), 0x99);
  EXPECT_EQ(uint8_t(bmp[55]), 0x66);
  EXPECT_EQ(uint8_t(bmp[56]), 0x33);
  // A folder that does not exist makes the screenshot fail, not succeed.
  EXPECT_EQ(GfxSaveScreenshot(".\\missing\\ORUN_SHOT001.bmp"), 0);
}

TEST(EngineSettingsTest, StartValuesAndGroupReset) {
  EXPECT_EQ(GetGlobalAlpha(), 127);
  EXPECT_EQ(GetAlphaTestRef(), 1);
  EXPECT_EQ(GetModelTextureFactor(), 0xFFFFFFFFu);
  EXPECT_EQ(GetModelTextureGroup(), -1);
  SetModelTextureGroup(1);
  EXPECT_EQ(GetModelTextureGroup(), 1);
  ClearModelTextureGroup();
  EXPECT_EQ(GetModelTextureGroup(), -1);
  Mat4 m;
  SetModelProjectorMatrix(&m);
  EXPECT_EQ(GetModelProjectorMatrix(), &m);  // stored, not copied
  // The setting keeps the address of a local, so it is cleared before m goes out of scope.
  SetModelProjectorMatrix(nullptr);
}

TEST(RenderPathTest, BatchedBitsEndClearedOthersKept) {
  const struct { uint32_t maxTexture, before; } cases[] = {{4096, 0x3}, {1024, 0x0}, {512, 0x7}, {8192, 0xF0}};
  for (const auto& c : cases) {
    g_D3DCaps.MaxTextureWidth = g_D3DCaps.MaxTextureHeight = c.maxTexture;
    g_renderPathFlags = c.before;
    InitRenderPathFlags();
    EXPECT_EQ(g_pRenderPathFlags, &g_renderPathFlags);
    // Just the two low bits are dropped, whatever the texture limit: 0x7 becomes 0x4 and 0xF0
    // stays 0xF0.
    EXPECT_EQ(g_renderPathFlags, c.before & ~0x3u);
  }
}

}  // namespace
