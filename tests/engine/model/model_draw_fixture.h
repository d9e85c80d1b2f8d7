// The model draw tests' fixture: the null device started through the device
// module with its shared buffers, in a temporary working folder, with test
// pictures (a list of frame textures) behind the model picture functions.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf_mesh.h"
#include "engine/model/model_buffer_target.h"
#include "engine/model/model_draw_state.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/temp_dir.h"

struct TestPicture {
  std::vector<GfxTexture*> frames;
};
inline int PictureFrames(BCImage* p) { return int(reinterpret_cast<TestPicture*>(p)->frames.size()); }
inline GfxTexture* PictureTexture(BCImage* p, int frame) {
  auto* pic = reinterpret_cast<TestPicture*>(p);
  return frame < int(pic->frames.size()) ? pic->frames[size_t(frame)] : nullptr;
}

inline GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

class ModelDrawTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeNullApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    SetModelPictureFrameFunctions(&PictureFrames, &PictureTexture);
  }
  void TearDown() override {
    SetModelTextureSource(nullptr);
    ClearModelTextureGroup();
    SetModelBufferTarget(nullptr);
    TempDirTest::TearDown();
  }
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }
  // Every state the draw code sets gets a value it never uses, so a state
  // left alone shows as that value and no set is skipped by the cache.
  void Scramble() {
    const uint32_t x = 0xEE;
    GfxSetZEnable(x, 1), GfxSetZWriteEnable(x, 1), GfxSetCullMode(x, 1), GfxSetAlphaTestEnable(x, 1);
    GfxSetAlphaRef(x, 1), GfxSetAlphaFunc(x, 1), GfxSetAlphaBlendEnable(x, 1), GfxSetSrcBlend(x, 1);
    GfxSetDestBlend(x, 1), GfxSetTextureFactor(x, 1);
    for (uint32_t s = 0; s < 2; ++s) {
      GfxSetColorOp(s, x, 1), GfxSetColorArg1(s, x, 1), GfxSetColorArg2(s, x, 1), GfxSetAlphaOp(s, x, 1);
      GfxSetAlphaArg1(s, x, 1), GfxSetAlphaArg2(s, x, 1), GfxSetTexCoordIndex(s, x, 1);
      GfxSetTextureTransformFlags(s, x, 1);
    }
  }
  uint32_t RS(GfxRenderState s) {
    uint32_t v = 0;
    Device()->GetRenderState(s, &v);
    return v;
  }
  uint32_t TSS(uint32_t stage, GfxTextureStageState s) {
    uint32_t v = 0;
    Device()->GetTextureStageState(stage, s, &v);
    return v;
  }
  const BTFVertex* ModelVB() {
    return reinterpret_cast<const BTFVertex*>(static_cast<GfxMemVertexBuffer*>(g_pModelVB)->Data());
  }
};
