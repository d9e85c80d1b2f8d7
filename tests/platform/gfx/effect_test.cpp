// Effects on the recording null device: creation by file name, parameters by
// name and kind, what a draw inside a pass sees, and device loss.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/effects/effect_descs.h"
#include "platform/gfx/gfx_effect.h"
#include "platform/gfx/gfx_null_device.h"

namespace {

// Creates effects on a device that draws nothing and checks them through return codes, reference
// counts and the call log each effect keeps. The fixture makes a fresh API and device for every
// fixture test, while the table of registered effects is shared by the whole process. A value
// travels from a setter to the effect's current state, is taken over by BeginPass or
// CommitChanges, and shows up in the log entry of the next draw. Tests release their effects and
// buffers themselves, before TearDown gives up the device and then the API.
struct ModelVertex {
  float x, y, z, nx, ny, nz, u, v;
};

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineEffects();
    m_api = new GfxNullApi(GfxNullAdapter::Typical());
    GfxPresentParams p;
    p.BackBufferWidth = 64;
    p.BackBufferHeight = 48;
    p.BackBufferFormat = GFX_FMT_X8R8G8B8;
    p.Windowed = 1;
    p.EnableAutoDepthStencil = 1;
    p.AutoDepthStencilFormat = GFX_FMT_D24S8;
    // Kept before CreateDevice gets a writable pointer to p, so the loss test can start each Reset
    // from the values first asked for.
    m_params = p;
    ASSERT_EQ(m_api->CreateDevice(0, GFX_DEVTYPE_HAL, nullptr, 0, &p, &m_dev), GFX_OK);
  }
  void TearDown() override {
    if (m_dev) m_dev->Release();
    m_api->Release();
  }
  // The name alone picks the effect; the bytes only have to be present and not empty. The caller
  // owns the reference and releases it before the test ends.
  GfxEffect* Create(const char* name) {
    GfxEffect* e = nullptr;
    const char bytes[] = "fx";
    EXPECT_EQ(m_dev->CreateEffect(name, bytes, sizeof(bytes), &e), GFX_OK) << name;
    return e;
  }
  // One triangle in a vertex and an index buffer, bound.
  void BindTriangle() {
    m_dev->CreateVertexBuffer(3 * sizeof(ModelVertex), 0, 0x112, GFX_POOL_SYSTEMMEM, &m_vb);
    m_dev->CreateIndexBuffer(6, 0, GFX_FMT_INDEX16, GFX_POOL_SYSTEMMEM, &m_ib);
    void* d = nullptr;
    m_vb->Lock(0, 0, &d, 0);
    // Zeros are enough, since the tests look at what the draw recorded and not at pixels.
    std::memset(d, 0, 3 * sizeof(ModelVertex));
    m_vb->Unlock();
    m_ib->Lock(0, 0, &d, 0);
    const uint16_t idx[3] = {0, 1, 2};
    std::memcpy(d, idx, 6);
    m_ib->Unlock();
    m_dev->SetStreamSource(0, m_vb, 0, sizeof(ModelVertex));
    m_dev->SetIndices(m_ib);
    m_dev->SetFVF(0x112);
  }
  // Unbinds first, so that the device is not left with buffers bound that the test has given up.
  void ReleaseTriangle() {
    m_dev->SetStreamSource(0, nullptr, 0, 0);
    m_dev->SetIndices(nullptr);
    GfxSafeRelease(m_vb);
    GfxSafeRelease(m_ib);
  }
  // Searches the log backwards, so the newest draw wins; null when the effect has seen none. The
  // pointer leads into the effect's own log, so ask again after each draw instead of keeping it.
  const GfxEffectCall* LastDraw(GfxEffect* e) {
    for (auto it = e->Calls().rbegin(); it != e->Calls().rend(); ++it)
      if (it->op == "Draw") return &*it;
    return nullptr;
  }

  GfxNullApi* m_api = nullptr;
  GfxDevice* m_dev = nullptr;
  GfxPresentParams m_params;
  GfxVertexBuffer* m_vb = nullptr;
  GfxIndexBuffer* m_ib = nullptr;
};

TEST(BuiltinEffectTest, FileNamePicksTheEffectWithoutRegardToCaseOrFolder) {
  ASSERT_EQ(RegisterEngineEffects(), 1);
  // Only the last path component counts, after either kind of slash and with its extension
  // dropped. It must match as a whole: "gblur2" does not find "gblur", and a folder called
  // "shadowmap.fxo" does not find "shadowmap".
  struct Case {
    const char* path;
    const char* want;  // null: none
  } cases[] = {
      {".\\fx\\shadowmap.fxo", "shadowmap"},
      {"FX/DRAWBYSHADOWMAP.FXO", "drawbyshadowmap"},
      {".\\fx\\drawByShadowMap.fxo", "drawbyshadowmap"},
      {"gblur", "gblur"},
      {".\\fx\\gblur2.fxo", nullptr},
      {".\\fx\\shadowmap.fxo\\other.fxo", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const GfxEffectDesc* d = GfxFindRegisteredEffect(c.path);
    if (c.want) {
      ASSERT_NE(d, nullptr) << c.path;
      EXPECT_STREQ(d->fileName, c.want) << c.path;
    } else {
      EXPECT_EQ(d, nullptr) << c.path;
    }
  }
}

// The device knows no effect until the program registers it; a name is
// taken once, and the table has room for a few effects only. The table lasts
// the process: the engine's effects, which other tests register, take their
// rows first, so the count is the same whichever tests ran before.
TEST(BuiltinEffectTest, RegistrationTakesEachFileNameOnce) {
  static const GfxEffectTechniqueDesc kTechniques[] = {
      {"techOne", GFX_EPROG_BLUR_H, "src", nullptr, nullptr, nullptr},
  };
  static const GfxEffectParamDesc kParams[] = {{"src", GFX_EPK_TEXTURE}};
  // Static because the table hands back the very pointer it was given, and its rows outlive this
  // test.
  static const GfxEffectDesc kFirst = {"testfx", kParams, 1, kTechniques, 1, {}};
  static const GfxEffectDesc kOther = {"TestFx", kParams, 1, kTechniques, 1, {}};
  ASSERT_EQ(RegisterEngineEffects(), 1);
  EXPECT_EQ(GfxFindRegisteredEffect("testfx.fxo"), nullptr);
  EXPECT_EQ(GfxRegisterEffect(nullptr), 0);
  EXPECT_EQ(GfxRegisterEffect(&kFirst), 1);
  // The same description again is accepted without using a row; another one whose name differs
  // only in case is refused.
  EXPECT_EQ(GfxRegisterEffect(&kFirst), 1);
  EXPECT_EQ(GfxRegisterEffect(&kOther), 0);
  EXPECT_EQ(GfxFindRegisteredEffect(".\\fx\\TESTFX.fxo"), &kFirst);

  static GfxEffectDesc more[32];
  static char names[32][8];
  int taken = 0;
  for (int i = 0; i < 32; ++i) {
    std::snprintf(names[i], sizeof names[i], "fx%d", i);
    more[i] = GfxEffectDesc{names[i], kParams, 1, kTechniques, 1, {}};
    // Adds 1 for a row taken and 0 for a refusal: fx0 to fx11 fill the twelve free rows, and fx12
    // to fx31 are turned away.
    taken += GfxRegisterEffect(&more[i]);
  }
  EXPECT_EQ(taken, 12);  // of the sixteen rows the engine's three and "testfx" hold four
  EXPECT_EQ(GfxFindRegisteredEffect("fx11"), &more[11]);
  EXPECT_EQ(GfxFindRegisteredEffect("fx12"), nullptr);
  // The engine's effects registered again are still taken in a full table.
  EXPECT_EQ(RegisterEngineEffects(), 1);
}

TEST_F(EffectTest, CreationRefusesUnknownNamesAndEmptyFiles) {
  // Starts as a non-null dummy, so the null check below proves that the failed call cleared the
  // output.
  GfxEffect* e = reinterpret_cast<GfxEffect*>(1);
  const char bytes[] = "x";
  EXPECT_EQ(m_dev->CreateEffect(".\\fx\\unknown.fxo", bytes, 1, &e), GFX_ERR_NOTFOUND);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(m_dev->CreateEffect(".\\fx\\gblur.fxo", bytes, 0, &e), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(m_dev->CreateEffect(".\\fx\\gblur.fxo", nullptr, 4, &e), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(e, nullptr);
}

TEST_F(EffectTest, ParametersAreTypedAndDeclaredPerEffect) {
  GfxEffect* e = Create(".\\fx\\shadowmap.fxo");
  Mat4 m;
  // One element moved off its default, so the read-back cannot pass on an untouched matrix.
  m.m[3][0] = 5;
  Vec4 v{1, 2, 3, 4};
  EXPECT_EQ(e->SetMatrix("g_matLightWorld", &m), GFX_OK);
  EXPECT_EQ(e->SetFloat("g_matLightWorld", 1.0f), GFX_ERR_INVALIDCALL) << "wrong kind";
  EXPECT_EQ(e->SetVector("g_diffLightDirForUnit", &v), GFX_ERR_INVALIDCALL) << "declared by another effect";
  EXPECT_FALSE(e->HasParameter("g_matLightProj"));
  EXPECT_EQ(e->GetTechniqueByName("techShadowMapAlphaBatch") != nullptr, true);
  EXPECT_EQ(e->GetTechniqueByName("techSimpleBlurVertical5"), nullptr);
  Mat4 back;
  ASSERT_EQ(e->GetMatrix("g_matLightWorld", &back), GFX_OK);
  EXPECT_EQ(back.m[3][0], 5.0f);
  e->Release();
}

TEST_F(EffectTest, DrawsSeeOnlyCommittedValues) {
  GfxEffect* e = Create(".\\fx\\drawByShadowMap.fxo");
  BindTriangle();
  uint32_t passes = 0;
  // Set before the pass opens, so BeginPass picks it up without a CommitChanges.
  e->SetFloat("g_fGlobalAlpha", 0.25f);
  ASSERT_EQ(e->SetTechnique(e->GetTechniqueByName("techDrawUnitBySM")), GFX_OK);
  ASSERT_EQ(e->Begin(&passes, 0), GFX_OK);
  EXPECT_EQ(passes, 1u);
  ASSERT_EQ(e->BeginPass(0), GFX_OK);
  ASSERT_EQ(m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 3, 0, 1), GFX_OK);
  ASSERT_NE(LastDraw(e), nullptr);
  EXPECT_EQ(LastDraw(e)->values.at("g_fGlobalAlpha")[0], 0.25f) << "taken at BeginPass";

  e->SetFloat("g_fGlobalAlpha", 0.75f);
  m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 3, 0, 1);
  EXPECT_EQ(LastDraw(e)->values.at("g_fGlobalAlpha")[0], 0.25f) << "not committed yet";
  e->CommitChanges();
  m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 3, 0, 1);
  EXPECT_EQ(LastDraw(e)->values.at("g_fGlobalAlpha")[0], 0.75f);
  EXPECT_EQ(LastDraw(e)->name, "techDrawUnitBySM");
  e->EndPass();
  e->End();

  // The pass is closed, so the log must not grow with this draw.
  size_t before = e->Calls().size();
  m_dev->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 3, 0, 1);
  EXPECT_EQ(e->Calls().size(), before) << "a draw outside the pass is the fixed pipeline's";
  EXPECT_EQ(e->BeginPass(0), GFX_ERR_INVALIDCALL) << "not begun";
  ReleaseTriangle();
  e->Release();
}

TEST_F(EffectTest, TexturesAreHeldWhileSetOrCommitted) {
  GfxEffect* e = Create(".\\fx\\gblur.fxo");
  GfxTexture* t = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
  e->SetTexture("blurSourceTex", t);
  e->SetTechnique(e->GetTechniqueByName("techSimpleBlurHorizontal5"));
  e->Begin(nullptr, 0);
  e->BeginPass(0);
  // SetTexture added the second reference and BeginPass the third. Setting null drops the current
  // one, and CommitChanges then drops the committed one, which leaves the creator's.
  EXPECT_EQ(t->GetRefCount(), 3u) << "creator, current value, committed value";
  e->SetTexture("blurSourceTex", nullptr);
  e->CommitChanges();
  EXPECT_EQ(t->GetRefCount(), 1u);
  e->End();
  t->Release();
  e->Release();
}

TEST_F(EffectTest, AnEffectNotToldOfTheLossKeepsTheResetFromSucceeding) {
  auto* dev = static_cast<GfxNullDevice*>(m_dev);
  GfxEffect* e = Create(".\\fx\\shadowmap.fxo");
  dev->LoseDevice(true);
  GfxPresentParams p = m_params;
  // The effect has not had OnLostDevice yet, and that alone blocks the reset: the same call
  // succeeds below once it has. The order to keep is OnLostDevice, Reset, OnResetDevice; until the
  // last of these the effect counts as lost, and Begin is refused.
  EXPECT_NE(m_dev->Reset(&p), GFX_OK);
  e->OnLostDevice();
  EXPECT_TRUE(e->IsLost());
  EXPECT_EQ(e->Begin(nullptr, 0), GFX_ERR_INVALIDCALL);
  // Copied afresh because Reset may write to the structure it is given.
  p = m_params;
  EXPECT_EQ(m_dev->Reset(&p), GFX_OK);
  e->OnResetDevice();
  EXPECT_FALSE(e->IsLost());
  e->SetTechnique(e->GetTechniqueByName("techShadowMap0"));
  EXPECT_EQ(e->Begin(nullptr, 0), GFX_OK);
  e->End();
  e->Release();
}

}  // namespace
