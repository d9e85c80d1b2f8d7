// One frame of the registry's three passes on the OpenGL back end, read back
// at fixed pixels: two units (one of them translucent) drawn by the unit
// pass, an item on the ground by the item pass, and effects by the effect
// pass, which tests depth (one behind the opaque unit shows only around it)
// but does not write it (of two overlapping, the one drawn last shows).
// The stub objects draw one textured square each at their position. Runs
// under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "draw_pass_fixture.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "platform/math/matrix.h"
#include "support/gl_engine_device.h"
#include "world/view_frustums.h"

namespace {
constexpr uint32_t kW = 64, kH = 64;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;
constexpr uint32_t kCyan = 0xFF00FFFFu, kMagenta = 0xFFFF00FFu;

struct SquareVertex {
  float x, y, z, u, v;
};

// A square of half size h facing the camera at (x, y, z), wound clockwise on
// the screen so that counter-clockwise culling keeps it.
void DrawSquare(GfxTexture* texture, float x, float y, float z, float h) {
  const SquareVertex v[6] = {
      {x - h, y + h, z, 0, 0}, {x + h, y + h, z, 1, 0}, {x + h, y - h, z, 1, 1},
      {x - h, y + h, z, 0, 0}, {x + h, y - h, z, 1, 1}, {x - h, y - h, z, 0, 1},
  };
  Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetTexture(0, texture, 0);
  GfxSetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
  g_pD3DDevice->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, v, sizeof(SquareVertex));
}

class GlUnit : public BCVoUnit {
 public:
  using BCVoUnit::Draw;  // the effects overlay stays the unit's
  int Draw(int, int, int) override {
    DrawSquare(m_pTexture, m_vPos.x, m_vPos.y, m_vPos.z, 6);
    return 1;
  }
  GfxTexture* m_pTexture = nullptr;
};

class GlItem : public BCEquipment {
 public:
  int Draw(int, int, int) override {
    DrawSquare(m_pTexture, m_vPos.x, m_vPos.y, m_vPos.z, 5);
    return 1;
  }
  GfxTexture* m_pTexture = nullptr;
};

class GlEffect : public BCVoObject {
 public:
  int Draw(int, int, int) override {
    DrawSquare(m_pTexture, m_vPos.x, m_vPos.y, m_vPos.z, 10);
    return 1;
  }
  GfxTexture* m_pTexture = nullptr;
};

class InstMgrDrawGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    InstallObjHandleHooks();
    g_iClientTick = 0;
    g_bcDelayedCallList.Init();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    for (int i = 0; i < 6; ++i) g_frustumView[i] = Plane{};
    g_clientOptions.m_iShadowRange = 4;
    g_fUnitDrawScale = 0.5f;
    g_fFogStart = 10000;  // no fog this close
    g_fFogEnd = 20000;
    ForcePassStatesElsewhere();
    g_bcCamera.m_vEye = Vec3{0, 0, -50};
    Mat4 view = MatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {0, 1, 0});
    Mat4 proj = MatrixOrthoLH(float(kW), float(kH), 1.0f, 100.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &proj);
  }
  void TearDown() override {
    if (Started()) {
      g_bcInstMgr.ClearAll();
      g_bcInstMgr.Release();
      g_bcDelayedCallList.Clear();
      for (GfxTexture* t : m_textures) t->Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  GfxTexture* Texture(uint32_t argb) {
    m_textures.push_back(SolidTexture(argb));
    return m_textures.back();
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, float x, float y) {
    const int px = int(float(kW) / 2 + x), py = int(float(kH) / 2 - y);
    return pixels[size_t(py) * kW + size_t(px)] | 0xFF000000u;
  }

  std::vector<GfxTexture*> m_textures;
  BCVoUnitDef m_translucentDef{nullptr, 18999};
};
}  // namespace

TEST_F(InstMgrDrawGlTest, UnitsAnItemAndAnEffectThroughTheThreePasses) {
  GlUnit* opaque = new GlUnit;
  opaque->SetPosF(-16, 0, 0);
  opaque->m_pTexture = Texture(kRed);
  ASSERT_NE(g_bcInstMgr.Add(opaque), 0);
  GlUnit* translucent = new GlUnit;
  m_translucentDef.m_iTranslucent = 1;
  translucent->m_pUnitDef = &m_translucentDef;
  translucent->SetPosF(16, 0, 0);
  translucent->m_pTexture = Texture(kGreen);
  ASSERT_NE(g_bcInstMgr.Add(translucent), 0);
  GlItem* item = new GlItem;
  item->SetPosF(0, -18, 0);
  item->m_bPlaced = 1;
  item->m_pTexture = Texture(kBlue);
  ASSERT_NE(g_bcInstMgr.Add(item), 0);
  // Behind the opaque unit and larger: it shows only around it.
  GlEffect* effect = new GlEffect;
  effect->SetPosF(-16, 0, 10);
  effect->m_pTexture = Texture(kYellow);
  ASSERT_NE(g_bcInstMgr.Add(effect), 0);
  // Two effects overlapping above: the nearer one is drawn first and writes
  // no depth, so the farther one drawn after it covers it.
  GlEffect* front = new GlEffect;
  front->SetPosF(8, 22, 5);
  front->m_pTexture = Texture(kCyan);
  ASSERT_NE(g_bcInstMgr.Add(front), 0);
  GlEffect* back = new GlEffect;
  back->SetPosF(14, 22, 8);
  back->m_pTexture = Texture(kMagenta);
  ASSERT_NE(g_bcInstMgr.Add(back), 0);

  ASSERT_EQ(GfxBeginScene(1), 1);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  ASSERT_EQ(g_bcInstMgr.DrawUnits(0), 1);
  ASSERT_EQ(g_bcInstMgr.DrawItems(), 1);
  ASSERT_EQ(g_bcInstMgr.DrawEffects(), 1);
  GfxEndScene();
  const std::vector<uint32_t> pixels = ReadBackBuffer();
  ASSERT_EQ(pixels.size(), size_t(kW) * kH);

  EXPECT_EQ(At(pixels, -16, 0), kRed) << "the effect behind the unit fails the depth test";
  EXPECT_EQ(At(pixels, -16, 8), kYellow) << "the effect around the unit";
  EXPECT_EQ(At(pixels, -24, -8), kYellow);
  EXPECT_EQ(At(pixels, 16, 0), kGreen) << "the translucent unit, drawn after the others";
  EXPECT_EQ(At(pixels, 0, -18), kBlue) << "the item on the ground";
  EXPECT_EQ(At(pixels, 10, 22), kMagenta) << "the effect pass writes no depth";
  EXPECT_EQ(At(pixels, 0, 22), kCyan);
  EXPECT_EQ(At(pixels, -20, 25), 0xFF000000u);
  EXPECT_EQ(At(pixels, 0, 0), 0xFF000000u);
  EXPECT_EQ(g_bcInstMgr.GetFrameLists().m_iPlacedItemCount, 1);
  EXPECT_EQ(g_bcInstMgr.GetFrameLists().m_iTranslucentUnitCount, 1);
}
