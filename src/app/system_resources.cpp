#include "app/system_resources.h"

#include <cstdio>
#include <vector>

#include "Share/unit_updates/unit_pool.h"
#include "app/damage_numbers.h"
#include "app/main_window.h"
#include "app/mouse_cursor.h"
#include "app/shared_pictures.h"
#include "core/defs/def_files.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/spline_path.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "frontend/front_end_scene.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "net/winsock_holder.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/window/cursor.h"
#include "rules/rules_start_up.h"
#include "ui/balloon_frames.h"
#include "uimgr/hud/hud_pictures.h"
#include "windows/social/social_start_up.h"
#include "world/move_decals.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain_buffers.h"

float g_fFieldOfView = 3.14159265f / 4.0f;

namespace {

// The floating numbers' pictures are BCImage pictures; a failed load gives
// no picture.
BCImage* KeepLoaded(BCImage* picture, int loaded) {
  if (loaded) return picture;
  delete picture;
  return nullptr;
}
DamagePictureHooks DamagePictures() {
  DamagePictureHooks ops;
  ops.pfnLoad = [](const char* path) {
    BCImage* p = new BCImage;
    return KeepLoaded(p, p->Load(path, GFX_POOL_MANAGED));
  };
  ops.pfnLoadFile = [](const char* path) {
    BCImage* p = new BCImage;
    return KeepLoaded(p, p->LoadFile(path, 0, 0));
  };
  ops.pfnLoadFromMemory = [](const uint8_t* bytes, uint32_t size) {
    BCImage* p = new BCImage;
    return KeepLoaded(p, p->LoadFromMemory(bytes, size));
  };
  ops.pfnGetWidth = [](BCImage* p) { return p->m_iWidth; };
  ops.pfnDraw = [](BCImage* p, int x, int y, float alpha, float scale) {
    p->m_dwDrawFlags = IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_CONSTANT_ALPHA;
    p->Draw(float(x), float(y), 0, alpha, scale);
  };
  return ops;
}
std::vector<DeviceObjectHooks>& Hooks() {
  static std::vector<DeviceObjectHooks> hooks;
  return hooks;
}

Vec3 LightDirection() { return Vec3Normalize(Vec3{10.0f, -10.0f, 0.0f}); }
}  // namespace

void RegisterDeviceObjectHooks(const DeviceObjectHooks& hooks) { Hooks().push_back(hooks); }
void ClearDeviceObjectHooks() { Hooks().clear(); }

void ResetRenderStates() {
  const int F = 1;  // every setter forced: the cache is refreshed
  GfxSetLighting(1, F);
  GfxSetShadeMode(GFX_SHADE_GOURAUD, F);
  GfxSetRenderState(GFX_RS_SPECULARMATERIALSOURCE, GFX_MCS_MATERIAL);
  GfxSetSpecularEnable(0, F);
  GfxSetNormalizeNormals(1, F);
  GfxSetZEnable(1, F);
  GfxSetZWriteEnable(1, F);
  GfxSetDiffuseMaterialSource(GFX_MCS_MATERIAL, F);
  GfxSetAlphaTestEnable(0, F);
  GfxSetAlphaRef(uint32_t(GetAlphaTestRef()), F);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, F);
  GfxSetAlphaBlendEnable(0, F);
  GfxSetSrcBlend(GFX_BLEND_ONE, F);
  GfxSetDestBlend(GFX_BLEND_ZERO, F);
  GfxSetCullMode(GFX_CULL_CCW, F);
  GfxSetFogEnable(0, F);
  GfxSetFogTableMode(GFX_FOG_LINEAR, F);
  GfxSetFogVertexMode(GFX_FOG_NONE, F);
  GfxSetFogStart(0.0f, F);
  GfxSetFogEnd(0.0f, F);
  GfxSetFogColor(0xFF000000u, F);
  for (uint32_t s = 0; s < 2; ++s) {
    GfxSetMagFilter(s, GFX_TEXF_LINEAR, F);
    GfxSetMinFilter(s, GFX_TEXF_LINEAR, F);
    GfxSetMipFilter(s, GFX_TEXF_LINEAR, F);
    uint32_t address = s == 0 ? GFX_TADDRESS_WRAP : GFX_TADDRESS_CLAMP;
    GfxSetAddressU(s, address, F);
    GfxSetAddressV(s, address, F);
    GfxSetTexCoordIndex(s, 0, F);
    GfxSetTextureTransformFlags(s, GFX_TTFF_DISABLE, F);
  }
  GfxSetColorOp(0, GFX_TOP_MODULATE, F);
  GfxSetColorArg1(0, GFX_TA_TEXTURE, F);
  GfxSetColorArg2(0, GFX_TA_DIFFUSE, F);
  GfxSetColorOp(1, GFX_TOP_DISABLE, F);
  GfxSetColorArg1(1, GFX_TA_TEXTURE, F);
  GfxSetColorArg2(1, GFX_TA_DIFFUSE, F);
  for (uint32_t s = 0; s < 2; ++s) {
    GfxSetAlphaOp(s, GFX_TOP_SELECTARG1, F);
    GfxSetAlphaArg1(s, GFX_TA_TEXTURE, F);
    GfxSetAlphaArg2(s, GFX_TA_CURRENT, F);
  }

  g_defaultMaterial = GfxMaterial{};
  g_defaultMaterial.Diffuse = {1, 1, 1, 1};
  g_defaultMaterial.Ambient = {1, 1, 1, 1};
  g_defaultMaterial.Specular = {1, 1, 1, 1};
  g_defaultMaterial.Emissive = {0, 0, 0, 0};
  g_defaultMaterial.Power = 50.0f;

  Mat4 world = MatrixIdentity();
  if (GfxSetTransform(GFX_TS_WORLD, &world) != GFX_OK) {
    std::printf("D3D_SetTransform Error\n");
    std::fflush(stdout);
  }
  float aspect = g_iScreenHeight != 0 ? float(g_iScreenWidth) / float(g_iScreenHeight) : 1.0f;
  Mat4 projection = MatrixPerspectiveFovLH(g_fFieldOfView, aspect, 1.0f, 600.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  g_worldLight.Direction = LightDirection();
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 1);
}

int InitSystemResources() {
  // 1. The world light, the device callbacks and the standard state.
  g_worldLight = GfxLight{};
  g_worldLight.Type = GFX_LIGHT_DIRECTIONAL;
  g_worldLight.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  g_worldLight.Specular = {0.9f, 0.9f, 0.9f, 0.0f};
  g_worldLight.Ambient = {0.6f, 0.6f, 0.6f, 0.0f};
  g_worldLight.Range = 1000.0f;
  g_worldLight.Attenuation0 = 1.0f;
  GfxSetReleaseCallback(AppReleaseDeviceObject);
  GfxSetRestoreCallback(AppRestoreDeviceObject);
  ResetRenderStates();
  std::printf("InitSystemResources Mem Size1[%d]\n", 0);

  // 2. Shared and static buffers; their results are not tested.
  GfxCreateSharedQuadBuffers();
  CreatePropBatchBuffers();
  CreateTerrainBuffers();
  CreateLightningVertexBuffer();
  CreateTrailVertexBuffer();

  // 3. Floating numbers, textures folder, sound, the software cursor's buffer.
  SetDamagePictureHooks(DamagePictures());
  LoadDamageNumberImages();
  SetEngineTextureFolder(".\\TEX\\");
  // The definition database opened the SOUND file in the step before: the
  // sounds are read from it rather than from a second open.
  InitSoundSystem(GetMainWindow(), g_bcVoDefMgr.GetFile(DEF_FILE_SOUND));
  CreateMouseCursorBuffer();
  std::printf("InitSystemResources Mem Size2[%d]\n", 0);

  // 4. The system cursor is hidden while the hardware-cursor flag is set.
  if (g_clientOptions.m_iHardwareCursor) PlatShowCursor(0);
  LoadMouseCursors();

  // 5. The keyboard. A keyboard that cannot be created is logged and the
  // client goes on without it, so the pools, fonts, sockets and the loader
  // below still exist for everything that follows.
  int keyboardOk = CreateKeyboard(nullptr, GetMainWindow(), 0);
  if (keyboardOk) {
    ResetKeyboardInput();
    ClearKeyboardCallbacks();
    RegisterGameInputBindings();
  } else {
    WriteErrorLog("InitSystemResources CreateKeyboard Error\n");
  }

  // 6. Object pools.
  InitBulletPool(500, 100);
  InitEquipmentPool(1000, 100);
  InitBodyCompoPool(1000, 100);
  InitMoneyPool(500, 50);
  InitUnitPool(2000, 100);
  std::printf("InitSystemResources Mem Size3[%d]\n", 0);

  // 7. The edition's fonts, balloon frames and the sockets library.
  InitUIFonts();
  CreateTextSprite(GfxGetDevice());
  LoadBalloonFrames();
  g_winsockHolder.Start();

  // 8. The pictures many windows share, and the HUD's picture table.
  LoadSharedPictures();
  InitHudAtlas();

  // 9. Click marker, emoticons, the camera spline paths, the glow targets.
  LoadClickMarker();
  LoadEmoticonImages();
  InitTrailSplines();
  CreateGlowTargets();

  // 10. The asset loader thread. The UI atlas is built only on the batched
  // UI path, which start-up leaves off.
  g_bcTexMgr.StartLoaderThread();

  // 11. The global edition replaces the front end's scene positions.
  SetFrontEndScenePositions();

  // 12. Shadow maps when the adapter supports them, else the unit shadow.
  if (CheckShadowMapSupport() && g_bcDxEffectMgr.LoadShadowEffects() && _G_InitShadowMapTextures())
    SetShadowMapEnabled(1);
  g_bcDxEffectMgr.LoadBlurEffect();
  if (!IsShadowMapEnabled()) CreateUnitShadowTextures();
  std::printf("InitSystemResources Mem Size4[%d]\n", 0);
  std::fflush(stdout);
  return keyboardOk ? 1 : 0;
}

void AppReleaseDeviceObject() {
  std::printf("AppReleaseDeviceObject ...................1\n");
  std::fflush(stdout);
  for (BCTextureFont* font : g_pTextureFonts)
    if (font) font->OnLostDevice();
  for (BCDxFont* font : g_pDxFonts)
    if (font) font->OnLostDevice();
  TextSpriteOnLostDevice();
  for (const DeviceObjectHooks& h : Hooks())
    if (h.pfnRelease) h.pfnRelease();
  g_bcDxEffectMgr.OnLostDevice();
  ReleaseUnitShadowTextures();
  ReleaseGlowTargets();
  ReleaseShadowMapTextures();
  FreeBalloonFrames();
  ReleaseHudAtlas();
  std::printf("AppReleaseDeviceObject ...................2\n");
  std::fflush(stdout);
  g_bDeviceObjectsLost = 1;
}

void AppRestoreDeviceObject() {
  int step = 1;
  auto trace = [&step]() {
    std::printf("AppRestoreDeviceObject ...................%d\n", step++);
    std::fflush(stdout);
  };
  ResetRenderStates();
  trace();
  g_bcDxEffectMgr.OnResetDevice();
  trace();
  TextSpriteOnResetDevice();
  trace();
  for (BCTextureFont* font : g_pTextureFonts)
    if (font) font->OnResetDevice();
  trace();
  for (BCDxFont* font : g_pDxFonts)
    if (font) font->OnResetDevice();
  trace();
  for (const DeviceObjectHooks& h : Hooks()) {
    if (h.pfnRestore) h.pfnRestore();
    trace();
  }
  // The release step freed the frame pieces; tooltips and balloons need
  // them again.
  LoadBalloonFrames();
  RestoreHudAtlas();
  if (IsShadowMapEnabled())
    _G_InitShadowMapTextures();
  else
    CreateUnitShadowTextures();
  trace();
  CreateGlowTargets();
  trace();
  if (g_bZoneActive) g_bcCamera.ApplyViewMatrix();
  if (g_bFrontEndActive) g_bcSelCharMenu.SetModeCamera();
  trace();
  SetCursorRow(GetCursorRow());
  if (g_clientOptions.m_iHardwareCursor)
    PlatShowCursor(1);
  else
    GfxShowCursor(1);
  trace();
  g_bDeviceObjectsLost = 0;
}
