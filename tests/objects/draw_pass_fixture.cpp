/*
 * Runs the draw passes against a null graphics device and records what the device held at the
 * moment of a draw. A pass calls a stub's draw method, which goes to Log; Log copies the device
 * state through ReadDrawStates and appends a DrawEvent to the shared log, and a test gets the
 * order back from Drawn. SetUp has to build the api, the device and the effects in that order
 * before it forces the start states. TearDown empties the registry and frees the effects and
 * textures while the device still exists, then releases the device and the api.
 */
#include "draw_pass_fixture.h"

#include <cstdlib>
#include <cstring>

#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/scene/camera.h"
#include "engine/scene/unit_draw_scale.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/effect_files.h"
#include "world/view_frustums.h"

namespace {
// One adapter lives for the whole process, because MakeApi takes no arguments and has to find it
// somewhere. It is handed out by reference so that SetUp can assign the typical one again for the
// next test.
GfxNullAdapter& Adapter() {
  static GfxNullAdapter a = GfxNullAdapter::Typical();
  return a;
}
GfxApi* MakeApi() { return new GfxNullApi(Adapter()); }

uint32_t RenderState(GfxRenderState s) {
  // The getter's result is not checked, so a state the device does not write reads as 0.
  // StageState and SamplerState do the same.
  uint32_t v = 0;
  g_pD3DDevice->GetRenderState(s, &v);
  return v;
}
uint32_t StageState(uint32_t stage, GfxTextureStageState s) {
  uint32_t v = 0;
  g_pD3DDevice->GetTextureStageState(stage, s, &v);
  return v;
}
uint32_t SamplerState(uint32_t stage, GfxSamplerState s) {
  uint32_t v = 0;
  g_pD3DDevice->GetSamplerState(stage, s, &v);
  return v;
}
float FloatState(GfxRenderState s) {
  // Float states travel through the device as the raw bits of a 32-bit value, so they are copied
  // and not converted: 0x3F800000 has to come out as 1.0, not as 1065353216.
  const uint32_t bits = RenderState(s);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::string OpenTechnique() {
  // The draw-by-shadow-map effect is asked first, so its technique wins if both effects have a
  // pass open. Either pointer may be null.
  for (GfxEffect* e : {g_bcDxEffectMgr.m_pDrawByShadowMapEffect, g_bcDxEffectMgr.m_pShadowMapEffect})
    if (e && e->InPass() && e->GetCurrentTechnique()) return e->GetCurrentTechnique()->name;
  return "";
}

void Log(const BCVoObject* object, DrawKind kind, int effect) {
  DrawEvent e;
  e.object = object;
  e.kind = kind;
  e.effect = effect;
  // AsUnit is not const, hence the cast; nothing is changed through it. The flags are copied now
  // because a pass may set them again for its next draw.
  if (const BCVoUnit* unit = const_cast<BCVoObject*>(object)->AsUnit())
    if (unit->GetUnitModel()) e.modelFlags = unit->GetUnitModel()->m_dwDrawFlags;
  e.states = ReadDrawStates();
  DrawLog().push_back(e);
}

}  // namespace

void ForcePassStatesElsewhere() {
  // The state cache does not see the device's own start values, so each
  // state a pass sets starts, forced, on a value the pass must change.
  GfxSetLighting(0, 1);
  GfxSetSpecularEnable(0, 1);
  GfxSetShadeMode(GFX_SHADE_GOURAUD, 1);
  GfxSetNormalizeNormals(1, 1);
  GfxSetCullMode(GFX_CULL_NONE, 1);
  GfxSetZEnable(0, 1);
  GfxSetZWriteEnable(0, 1);
  GfxSetAlphaTestEnable(1, 1);
  GfxSetAlphaBlendEnable(1, 1);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, 1);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, 1);
  GfxSetFogEnable(0, 1);
  GfxSetFogTableMode(GFX_FOG_NONE, 1);
  GfxSetFogVertexMode(GFX_FOG_LINEAR, 1);
  GfxSetFogStart(1, 1);
  GfxSetFogEnd(2, 1);
  // Both texture stages start on the same wrong values, so a pass that sets up stage 0 and forgets
  // stage 1 shows in the log.
  for (uint32_t stage = 0; stage < 2; ++stage) {
    GfxSetColorOp(stage, GFX_TOP_MODULATE, 1);
    GfxSetColorArg1(stage, GFX_TA_DIFFUSE, 1);
    GfxSetAlphaOp(stage, GFX_TOP_MODULATE, 1);
    GfxSetAlphaArg1(stage, GFX_TA_DIFFUSE, 1);
    GfxSetTexCoordIndex(stage, 1, 1);
    GfxSetTextureTransformFlags(stage, GFX_TTFF_COUNT3, 1);
    GfxSetAddressU(stage, GFX_TADDRESS_CLAMP, 1);
    GfxSetAddressV(stage, GFX_TADDRESS_CLAMP, 1);
  }
  // This goes straight to the device, so the function needs a live one; SetUp calls it after
  // InitializeGraphics for that reason.
  g_pD3DDevice->LightEnable(0, 0);
}

std::vector<int>& EffectLayerLog() {
  static std::vector<int> calls;
  return calls;
}

std::vector<DrawEvent>& DrawLog() {
  static std::vector<DrawEvent> log;
  return log;
}

DrawStates ReadDrawStates() {
  DrawStates s;
  // Without a device the defaults are returned, all zeros and an empty technique, instead of a
  // crash.
  if (g_pD3DDevice == nullptr) return s;
  s.lighting = RenderState(GFX_RS_LIGHTING);
  s.specular = RenderState(GFX_RS_SPECULARENABLE);
  s.cull = RenderState(GFX_RS_CULLMODE);
  s.zEnable = RenderState(GFX_RS_ZENABLE);
  s.zWrite = RenderState(GFX_RS_ZWRITEENABLE);
  s.alphaTest = RenderState(GFX_RS_ALPHATESTENABLE);
  s.alphaBlend = RenderState(GFX_RS_ALPHABLENDENABLE);
  s.srcBlend = RenderState(GFX_RS_SRCBLEND);
  s.destBlend = RenderState(GFX_RS_DESTBLEND);
  s.fog = RenderState(GFX_RS_FOGENABLE);
  s.fogTable = RenderState(GFX_RS_FOGTABLEMODE);
  s.fogVertex = RenderState(GFX_RS_FOGVERTEXMODE);
  s.fogColor = RenderState(GFX_RS_FOGCOLOR);
  s.shade = RenderState(GFX_RS_SHADEMODE);
  s.normalize = RenderState(GFX_RS_NORMALIZENORMALS);
  s.fogStart = FloatState(GFX_RS_FOGSTART);
  s.fogEnd = FloatState(GFX_RS_FOGEND);
  s.colorOp0 = StageState(0, GFX_TSS_COLOROP);
  s.colorArg0 = StageState(0, GFX_TSS_COLORARG1);
  s.alphaOp0 = StageState(0, GFX_TSS_ALPHAOP);
  s.alphaArg0 = StageState(0, GFX_TSS_ALPHAARG1);
  s.colorOp1 = StageState(1, GFX_TSS_COLOROP);
  s.texCoord0 = StageState(0, GFX_TSS_TEXCOORDINDEX);
  s.texCoord1 = StageState(1, GFX_TSS_TEXCOORDINDEX);
  s.transform0 = StageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS);
  s.transform1 = StageState(1, GFX_TSS_TEXTURETRANSFORMFLAGS);
  s.addressU0 = SamplerState(0, GFX_SAMP_ADDRESSU);
  s.addressV0 = SamplerState(0, GFX_SAMP_ADDRESSV);
  s.addressU1 = SamplerState(1, GFX_SAMP_ADDRESSU);
  s.addressV1 = SamplerState(1, GFX_SAMP_ADDRESSV);
  g_pD3DDevice->GetLightEnable(0, &s.light0);
  g_pD3DDevice->GetLight(0, &s.light);
  s.technique = OpenTechnique();
  return s;
}

int StubUnit::Draw(int a, int, int) {
  Log(this, DrawKind::kModel, a);
  return 1;
}
int StubUnit::DrawExtra() {
  Log(this, DrawKind::kExtra, 0);
  return 1;
}
// The pass number is stored in the event's effect field, and DrawShadowMapCaster stores its
// technique there. A test has to look at the kind before it reads that number.
int StubUnit::DrawByCascadeSM(int pass) {
  Log(this, DrawKind::kCascade, pass);
  return 1;
}
int StubUnit::DrawShadowMapCaster(int technique, int, int) {
  Log(this, DrawKind::kShadowMap, technique);
  return 1;
}
int StubEffect::Draw(int a, int, int) {
  Log(this, DrawKind::kModel, a);
  return 1;
}
int StubItem::Draw(int a, int, int) {
  Log(this, DrawKind::kModel, a);
  return 1;
}
int StubBodyCompo::Draw(int a, int, int) {
  Log(this, DrawKind::kModel, a);
  return 1;
}

void DrawPassTest::SetUp() {
  RegistryTest::SetUp();
  // SDL's dummy video driver needs no display, so this must be set before the graphics start.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Adapter() = GfxNullAdapter::Typical();
  // The factory has to be in place before GfxCreateDirect3D, or the api would not be the null one.
  // A failed ASSERT from here on skips the test body but still runs TearDown, which therefore
  // checks both pointers before releasing them.
  GfxSetApiFactory(&MakeApi);
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  // The effect files are written first because LoadShadowEffects needs them to be there.
  for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  DrawLog().clear();
  EffectLayerLog().clear();
  g_bcCamera.m_vEye = Vec3{0, 0, 0};
  ForcePassStatesElsewhere();
  for (Plane* planes : {g_frustumView, g_planesShadowCull})
    for (int i = 0; i < 6; ++i) planes[i] = Plane{};
  g_fUnitDrawScale = 0.5f;
  g_clientOptions.m_iShadowMode = 2;
  g_clientOptions.m_iShadowRange = 4;
  m_translucentDef.m_iTranslucent = 1;
}

void DrawPassTest::TearDown() {
  g_bcMyUnit.Reset();
  g_bcInstMgr.ClearAll();
  g_bcDxEffectMgr.Release();
  ReleaseShadowMapTextures();
  ReleaseUnitShadowTextures();
  g_effectPassHooks = EffectPassHooks{};
  DrawLog().clear();
  RegistryTest::TearDown();
  // The device and the api made in SetUp go with the test: the next test
  // makes its own, and overwriting the pointers would lose these.
  if (g_pD3DDevice) g_pD3DDevice->Release();
  g_pD3DDevice = nullptr;
  if (g_pDirect3D) g_pDirect3D->Release();
  g_pDirect3D = nullptr;
}

StubUnit* DrawPassTest::Unit(int defId, float x, float z) {
  StubUnit* unit = new StubUnit;
  unit->m_iDefId = defId;
  unit->SetPosF(x, 0, z);
  unit->m_updCur.m_vServerPos = Vec3{x, 0, z};
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_NE(g_bcInstMgr.Add(unit), 0);
  return unit;
}

StubUnit* DrawPassTest::TranslucentUnit(float x, float z) {
  // The id matches the one m_translucentDef was built with. All translucent units share that
  // definition, but each gets a model of its own.
  StubUnit* unit = Unit(18999, x, z);
  unit->m_pUnitDef = &m_translucentDef;
  // The fixture owns the model and the unit borrows it. Growing the vector moves the owning
  // pointers and not the models, so earlier units stay valid, and the models outlive the
  // registry's clearing in TearDown.
  m_models.push_back(std::make_unique<BCUnitModel>());
  unit->m_pModel = m_models.back().get();
  return unit;
}

StubEffect* DrawPassTest::Effect(float x, float z) {
  StubEffect* effect = new StubEffect;
  effect->m_iDefId = 80001;
  effect->SetPosF(x, 0, z);
  EXPECT_NE(g_bcInstMgr.Add(effect), 0);
  return effect;
}

StubItem* DrawPassTest::Item(float x, float z, int placed) {
  StubItem* item = new StubItem;
  item->m_iDefId = 40001;
  item->SetPosF(x, 0, z);
  item->m_bPlaced = uint8_t(placed);
  EXPECT_NE(g_bcInstMgr.Add(item), 0);
  return item;
}

std::vector<const BCVoObject*> DrawPassTest::Drawn(DrawKind kind) {
  std::vector<const BCVoObject*> out;
  for (const DrawEvent& e : DrawLog())
    if (e.kind == kind) out.push_back(e.object);
  return out;
}

std::vector<const BCVoObject*> DrawPassTest::List(BCVoUnit* const* units, int count) {
  // Widens the unit pointers to object pointers so that the result compares directly with Drawn. A
  // count of 0 gives an empty list.
  return std::vector<const BCVoObject*>(units, units + count);
}
