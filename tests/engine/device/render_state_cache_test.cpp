/*
 * Checks which state setters reach the device and which calls the cache drops. A cached setter
 * compares the new value with the last one it knows and sends it only if they differ or the last
 * argument, the force flag, is 1; the tests tell the two apart by the null device's call counts
 * and stored values. The cache starts from its own fixed values and does not watch the device, so
 * the two can disagree. Sampler states bypass it.
 */
#include "engine/device/render_state_cache.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/device/null_device_fixture.h"

namespace {

class StateCacheTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(1024, 768, 1);
  }
  uint32_t Calls(GfxRenderState s) { return Device()->Counts().renderStateCalls[s]; }
  uint32_t Value(GfxRenderState s) {
    uint32_t v = 0xDEAD;
    Device()->GetRenderState(s, &v);
    return v;
  }
};

TEST_F(StateCacheTest, InitialLightingValueSkipsUnlessForced) {
  GfxSetLighting(0, 0);
  // The cache starts with lighting at 0 while the device starts at 1, so the unforced 0 is taken
  // as already set and dropped. The force flag gets it through.
  EXPECT_EQ(Calls(GFX_RS_LIGHTING), 0u);
  EXPECT_EQ(Value(GFX_RS_LIGHTING), 1u);  // the device's own default stays
  GfxSetLighting(0, 1);
  EXPECT_EQ(Calls(GFX_RS_LIGHTING), 1u);
  EXPECT_EQ(Value(GFX_RS_LIGHTING), 0u);
}

// A reset puts the starting values back: a value sent before is sent
// again, a starting value is skipped again.
TEST_F(StateCacheTest, AResetGoesBackToTheStartingValues) {
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetLighting(1, 0);
  EXPECT_EQ(Calls(GFX_RS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(Calls(GFX_RS_LIGHTING), 1u);
  GfxResetStateCache();
  GfxSetAlphaBlendEnable(1, 0);
  EXPECT_EQ(Calls(GFX_RS_ALPHABLENDENABLE), 2u);
  GfxSetLighting(0, 0);
  // Still 1: the cache is back at its starting 0, so this 0 is skipped, although the device holds
  // the 1 sent earlier.
  EXPECT_EQ(Calls(GFX_RS_LIGHTING), 1u);
}

TEST_F(StateCacheTest, RepeatedValueSkippedChangedValueSent) {
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetAlphaBlendEnable(1, 0);
  EXPECT_EQ(Calls(GFX_RS_ALPHABLENDENABLE), 1u);
  GfxSetAlphaBlendEnable(0, 0);
  EXPECT_EQ(Calls(GFX_RS_ALPHABLENDENABLE), 2u);
  GfxSetAlphaBlendEnable(0, 1);
  EXPECT_EQ(Calls(GFX_RS_ALPHABLENDENABLE), 3u);
  EXPECT_EQ(Device()->Counts().setRenderState, 3u);
}

// Every cached setter reaches its own state with the value given, once.
TEST_F(StateCacheTest, EachSetterDrivesItsState) {
  const struct {
    void (*set)(uint32_t, int);
    GfxRenderState state;
  } setters[] = {
      {GfxSetShadeMode, GFX_RS_SHADEMODE},
      {GfxSetLighting, GFX_RS_LIGHTING},
      {GfxSetSpecularEnable, GFX_RS_SPECULARENABLE},
      {GfxSetNormalizeNormals, GFX_RS_NORMALIZENORMALS},
      {GfxSetZEnable, GFX_RS_ZENABLE},
      {GfxSetZWriteEnable, GFX_RS_ZWRITEENABLE},
      {GfxSetDiffuseMaterialSource, GFX_RS_DIFFUSEMATERIALSOURCE},
      {GfxSetAlphaTestEnable, GFX_RS_ALPHATESTENABLE},
      {GfxSetAlphaRef, GFX_RS_ALPHAREF},
      {GfxSetAlphaFunc, GFX_RS_ALPHAFUNC},
      {GfxSetAlphaBlendEnable, GFX_RS_ALPHABLENDENABLE},
      {GfxSetSrcBlend, GFX_RS_SRCBLEND},
      {GfxSetDestBlend, GFX_RS_DESTBLEND},
      {GfxSetCullMode, GFX_RS_CULLMODE},
      {GfxSetFogEnable, GFX_RS_FOGENABLE},
      {GfxSetFogTableMode, GFX_RS_FOGTABLEMODE},
      {GfxSetFogVertexMode, GFX_RS_FOGVERTEXMODE},
      {GfxSetFogColor, GFX_RS_FOGCOLOR},
      {GfxSetTextureFactor, GFX_RS_TEXTUREFACTOR},
  };
  for (const auto& s : setters) {
    SCOPED_TRACE(int(s.state));
    // 0x77 is not the starting value of any state in the table, so the first call must be sent and
    // the second dropped.
    s.set(0x77, 0);
    s.set(0x77, 0);
    EXPECT_EQ(Calls(s.state), 1u);
    EXPECT_EQ(Value(s.state), 0x77u);
  }
  // The total shows that no setter also drove a state outside its own row.
  EXPECT_EQ(Device()->Counts().setRenderState, std::size(setters));
}

TEST_F(StateCacheTest, FogDistancesCompareAsFloats) {
  GfxSetFogEnd(-0.0f, 0);  // equal to the cached 0.0
  EXPECT_EQ(Calls(GFX_RS_FOGEND), 0u);
  GfxSetFogEnd(600.0f, 0);
  GfxSetFogStart(20.0f, 0);
  EXPECT_EQ(Calls(GFX_RS_FOGEND), 1u);
  uint32_t bits = Value(GFX_RS_FOGEND);
  float f;
  // The device stores the float's bit pattern in a 32-bit word, so the bits are copied back, not
  // converted as a number.
  std::memcpy(&f, &bits, 4);
  EXPECT_EQ(f, 600.0f);
  GfxSetFogStart(20.0f, 0);
  EXPECT_EQ(Calls(GFX_RS_FOGSTART), 1u);
}

TEST_F(StateCacheTest, StageStatesAndTexturesAreCachedPerStage) {
  // Stage 0 starts at select-arg-1 of the texture, stage 1 at zero.
  GfxSetColorOp(0, GFX_TOP_SELECTARG1, 0);
  GfxSetColorOp(1, 0, 0);
  GfxSetColorArg1(0, GFX_TA_TEXTURE, 0);
  EXPECT_EQ(Device()->Counts().setTextureStageState, 0u);
  GfxSetColorOp(1, GFX_TOP_MODULATE, 0);
  GfxSetColorOp(1, GFX_TOP_MODULATE, 0);
  GfxSetColorOp(2, GFX_TOP_MODULATE, 0);
  GfxSetTexCoordIndex(3, 1, 0);
  GfxSetTextureTransformFlags(3, GFX_TTFF_COUNT2, 0);
  // One for stage 1, whose repeat is dropped, one for stage 2, and two for stage 3.
  EXPECT_EQ(Device()->Counts().setTextureStageState, 4u);
  uint32_t v = 0;
  Device()->GetTextureStageState(3, GFX_TSS_TEXTURETRANSFORMFLAGS, &v);
  EXPECT_EQ(v, uint32_t(GFX_TTFF_COUNT2));

  GfxTexture* tex = nullptr;
  ASSERT_EQ(GfxCreateTexture(8, 8, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &tex), GFX_OK);
  GfxSetTexture(0, nullptr, 0);
  EXPECT_EQ(Device()->Counts().setTexture, 0u);
  GfxSetTexture(0, tex, 0);
  GfxSetTexture(0, tex, 0);
  GfxSetTexture(1, tex, 0);
  // One per stage: the same texture is new to stage 1. The null before it was dropped because null
  // is the starting value.
  EXPECT_EQ(Device()->Counts().setTexture, 2u);
  GfxSetTexture(0, tex, 1);
  EXPECT_EQ(Device()->Counts().setTexture, 3u);
  // Unbinds both stages before the texture is released, so neither the cache nor the device is
  // left pointing at it.
  GfxSetTexture(0, nullptr, 0);
  GfxSetTexture(1, nullptr, 0);
  tex->Release();
}

TEST_F(StateCacheTest, SamplerStatesAreNeverCached) {
  for (int i = 0; i < 3; ++i) {
    GfxSetMagFilter(0, GFX_TEXF_LINEAR, 0);
    GfxSetMinFilter(0, GFX_TEXF_LINEAR, 0);
    GfxSetMipFilter(0, GFX_TEXF_LINEAR, 0);
    GfxSetAddressU(1, GFX_TADDRESS_CLAMP, 0);
    GfxSetAddressV(1, GFX_TADDRESS_CLAMP, 0);
  }
  // 3 rounds of 5 setters make 15 calls: repeats are sent even with the force flag at 0.
  EXPECT_EQ(Device()->Counts().setSamplerState, 15u);
  uint32_t v = 0;
  Device()->GetSamplerState(1, GFX_SAMP_ADDRESSV, &v);
  EXPECT_EQ(v, uint32_t(GFX_TADDRESS_CLAMP));
  Device()->GetSamplerState(0, GFX_SAMP_MIPFILTER, &v);
  EXPECT_EQ(v, uint32_t(GFX_TEXF_LINEAR));
}

TEST_F(StateCacheTest, CacheDoesNotSeeChangesBehindIt) {
  GfxSetZEnable(0, 0);
  Device()->SetRenderState(GFX_RS_ZENABLE, 1);  // an effect pass, say
  GfxSetZEnable(0, 0);
  // The second 0 matches the cached 0 and is dropped, so the 1 set directly stays. After code that
  // sets states directly, the next value has to be forced.
  EXPECT_EQ(Value(GFX_RS_ZENABLE), 1u);
  GfxSetZEnable(0, 1);
  EXPECT_EQ(Value(GFX_RS_ZENABLE), 0u);
}

TEST_F(StateCacheTest, CacheKeepsItsValuesAcrossAReset) {
  GfxSetAlphaTestEnable(1, 0);
  GfxPresentParams p = g_PresentParams;
  // Resets the device directly, past the module, so the cache still holds 1 and drops the repeat
  // below until it is forced.
  ASSERT_EQ(Device()->Reset(&p), GFX_OK);
  EXPECT_EQ(Value(GFX_RS_ALPHATESTENABLE), 0u);  // the device is back at its default
  GfxSetAlphaTestEnable(1, 0);
  EXPECT_EQ(Value(GFX_RS_ALPHATESTENABLE), 0u);
  GfxSetAlphaTestEnable(1, 1);
  EXPECT_EQ(Value(GFX_RS_ALPHATESTENABLE), 1u);
}

TEST_F(StateCacheTest, DrawWrappersCountCallsAndPrimitives) {
  GfxVertexBuffer* vb = nullptr;
  GfxIndexBuffer* ib = nullptr;
  ASSERT_EQ(GfxCreateVertexBuffer(32 * 6, 0, 0x112, GFX_POOL_MANAGED, &vb), GFX_OK);
  ASSERT_EQ(GfxCreateIndexBuffer(12, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
  GfxSetFVF(0x112);
  GfxSetStreamSource(0, vb, 0, 32);
  GfxSetIndices(ib);
  ASSERT_EQ(GfxBeginScene(0), 1);
  EXPECT_EQ(GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, 2), GFX_OK);
  EXPECT_EQ(GfxDrawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 4), GFX_OK);
  EXPECT_EQ(GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 6, 0, 2), GFX_OK);
  EXPECT_EQ(GfxGetDrawPrimitiveCalls(), 2u);
  EXPECT_EQ(GfxGetDrawIndexedPrimitiveCalls(), 1u);
  // 2 + 4 from the plain draws and 2 from the indexed one.
  EXPECT_EQ(GfxGetPrimitivesDrawn(), 8u);
  ASSERT_EQ(Device()->Draws().size(), 3u);
  // A strip of 4 triangles needs 4 + 2 vertices.
  EXPECT_EQ(Device()->Draws()[1].vertexCount, 6u);
  EXPECT_TRUE(Device()->Draws()[2].indexed);
  EXPECT_EQ(GfxEndScene(), 1);
  ASSERT_EQ(GfxBeginScene(0), 1);
  EXPECT_EQ(GfxGetPrimitivesDrawn(), 0u);
  GfxSetStreamSource(0, nullptr, 0, 0);
  GfxSetIndices(nullptr);
  vb->Release();
  ib->Release();
}

}  // namespace
