/*
 * Loads a sky's models and lens pictures and draws them around the player. LoadSkyDome takes the
 * models from the pack or the folder and builds the sky projection. ApplyTimeOfDayLighting then
 * sets the render state, lets PlanSkyPass choose the layers, and draws them from the outer sky
 * through stars, sun and moon to the clouds under that projection. DrawSunAndLensFlare relies on
 * the matrices saved while the sun was drawn, so it belongs after that pass. Positions come
 * through two function pointers installed from outside.
 */
#include "engine/scene/sky_dome.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/zone_facts.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/lens_flare.h"
#include "engine/scene/sky_draw_calls.h"
#include "engine/scene/time_of_day.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

Mat4 g_matSkyProjection;

namespace {
// Both may stay null: without a player position the sky centres on g_vSkyFallbackPos, and without
// a focus position no flare is drawn.
SkyUnitPositionFn g_pfnPlayerPosition = nullptr;
SkyUnitPositionFn g_pfnFocusPosition = nullptr;

// The zone without any sky dome (and the raid map), and the one with a sky
// but no sun or moon.
constexpr int SKYLESS_ZONE_A = 26;
constexpr int SKYLESS_ZONE_B = 42;
constexpr int SUNLESS_ZONE = 35;
// Dungeons of this kind are closed: no sky at all.
constexpr int DUNGEON_KIND_CLOSED = 3;

// Added once per drawing call, not per second, so the clouds' speed follows the frame rate. In
// texture repeats, the first layer needs 5000 calls for a full cycle and the second 20000.
constexpr float CLOUD1_SCROLL_STEP = 0.0002f;
constexpr float CLOUD2_SCROLL_STEP = 0.00005f;
constexpr int STARS_OPAQUE = 255;

// Indexed by SkyModel, so the order has to follow that enum.
const char* const SKY_MODEL_SUFFIX[SKY_MODEL_COUNT] = {"outersky", "innersky1", "innersky2", "star", "sun", "moon"};
const char* const LENS_PICTURE_FILE[LENS_PICTURE_COUNT] = {
    ".\\img\\lense\\flare.tga",  ".\\img\\lense\\halo1.tga",  ".\\img\\lense\\halo2.tga",  ".\\img\\lense\\halo3.tga",
    ".\\img\\lense\\burst1.tga", ".\\img\\lense\\burst2.tga", ".\\img\\lense\\burst3.tga",
};

// The flags last for one draw: they are added to the model's own and the whole field is then
// zeroed, so a faded pass leaves nothing behind for the next.
void DrawSkyModel(CBTF* model, uint32_t flags, const Mat4& world) {
  model->m_dwDrawFlags |= flags;
  model->m_matWorld = world;
  SkyRenderModel(model);
  model->m_dwDrawFlags = 0;
}
}  // namespace

void SetSkyPlayerPositionFn(SkyUnitPositionFn fn) { g_pfnPlayerPosition = fn; }
void SetSkyFocusPositionFn(SkyUnitPositionFn fn) { g_pfnFocusPosition = fn; }

bool IsSkylessZone(int zone) { return zone == SKYLESS_ZONE_A || zone == SKYLESS_ZONE_B; }
bool IsSunlessZone(int zone) { return IsSkylessZone(zone) || zone == SUNLESS_ZONE; }

// Decides the layers from its arguments alone and touches no state, so it can be called twice in a
// pass. In zone 35 by day, for example, the outer sky and clouds are on but the sun is off.
SkyPassPlan PlanSkyPass(int fixedScene, int day, int night, int starAlpha, int zone, int dungeonKind, int zoneActive,
                        int hideCloud2) {
  SkyPassPlan plan;
  bool domed = dungeonKind != DUNGEON_KIND_CLOSED && !IsSkylessZone(zone);
  plan.outer = domed;
  // A fixed scene has stars at any hour and in any dungeon kind; otherwise they need an active
  // zone, night and dungeon kind 0.
  plan.stars = !IsSkylessZone(zone) && (fixedScene == 1 || (zoneActive && night == 1 && dungeonKind == 0));
  plan.fadedStars = starAlpha != STARS_OPAQUE && fixedScene != 1;
  // The sun is ruled out just by the closed dungeon kind, while the moon below needs kind 0, so
  // kind 1 can have a sun but no moon.
  plan.sun = zoneActive && day == 1 && dungeonKind != DUNGEON_KIND_CLOSED && !IsSunlessZone(zone);
  plan.moon = zoneActive && night == 1 && dungeonKind == 0 && !IsSunlessZone(zone);
  plan.fadedMoon = starAlpha != STARS_OPAQUE;
  plan.cloud1 = domed;
  plan.cloud2 = domed && hideCloud2 != 1;
  return plan;
}

// Moves the body on a circle in the x-y plane around the player, angle in radians. At distance
// 100, angle 0 puts it at x - 100 level with the player, a quarter turn puts it 100 above, and a
// half turn at x + 100.
Vec3 SkyBodyPosition(const Vec3& player, float distance, float angle) {
  return Vec3{player.x - distance * std::cos(angle), player.y + distance * std::sin(angle), player.z};
}

// Turns the model's z axis to the eye and translates last, so the turn does not shift the
// position. A body at (0,0,10) seen from the origin gets d = (0,0,-1), r = (-1,0,0) and u =
// (0,1,0).
Mat4 SkyBillboardMatrix(const Vec3& position, const Vec3& eye) {
  Vec3 d = Vec3Normalize(Vec3Subtract(eye, position));
  Vec3 r = Vec3Normalize(Vec3Cross(Vec3{0, 1, 0}, d));
  Vec3 u = Vec3Cross(d, r);
  Mat4 rotation;
  rotation.m[0][0] = r.x, rotation.m[0][1] = r.y, rotation.m[0][2] = r.z;
  rotation.m[1][0] = u.x, rotation.m[1][1] = u.y, rotation.m[1][2] = u.z;
  rotation.m[2][0] = d.x, rotation.m[2][1] = d.y, rotation.m[2][2] = d.z;
  return MatrixMultiply(rotation, MatrixTranslation(position.x, position.y, position.z));
}

BCSkyDome::~BCSkyDome() { Free(); }

// Nulls the entries as it goes, so LoadSkyDome and the destructor can both call it. A lens entry
// may already be null from a failed load and is passed on as such.
void BCSkyDome::Free() {
  for (CBTF*& model : m_apModels) {
    delete model;
    model = nullptr;
  }
  for (BCImage*& picture : m_apLens) {
    SkyFreePicture(picture);
    picture = nullptr;
  }
}

namespace {
// The order the models load in; the first that fails in the sky folder
// fails the whole sky.
const SkyModel SKY_LOAD_ORDER[SKY_MODEL_COUNT] = {SKY_OUTER, SKY_CLOUD1, SKY_CLOUD2, SKY_SUN, SKY_MOON, SKY_STAR};

// The models from ".\img\skydome\": 0 at the first one missing or damaged.
int LoadFolderModels(const char* skyName, CBTF* (&models)[SKY_MODEL_COUNT]) {
  for (SkyModel which : SKY_LOAD_ORDER) {
    char base[MAX_FILE_NAME_LEN];
    std::snprintf(base, sizeof base, "%s%s_%s", SKY_TEXTURE_FOLDER, skyName, SKY_MODEL_SUFFIX[which]);
    CBTF* model = new CBTF;
    if (!model->LoadB3D(base)) {
      delete model;
      WriteErrorLog("Load Error[%s]", base);
      return 0;
    }
    // Stored only once loaded. After a later failure the earlier models stay in the array, and
    // LoadSkyDome's Free releases them.
    models[which] = model;
  }
  return 1;
}

// The models from the sky pack: a missing one is logged and left empty,
// a damaged one fails the whole sky.
int LoadPackedModels(const char* skyName, CBTF* (&models)[SKY_MODEL_COUNT]) {
  // Models loaded from here on fetch their textures from the pack through this loader, so it must
  // be set before the first one.
  SetModelTextureLoader(LoadSkyTextureFromPack, 0);
  int ok = 1;
  for (SkyModel which : SKY_LOAD_ORDER) {
    char name[MAX_FILE_NAME_LEN];
    std::snprintf(name, sizeof name, "%s_%s.b3d", skyName, SKY_MODEL_SUFFIX[which]);
    uint32_t size = 0;
    uint8_t* bytes = ReadFromSkydomePack(name, &size);
    if (bytes == nullptr) {
      WriteErrorLog("Load Error[%s]", name);
      continue;
    }
    CBTF* model = new CBTF;
    int loaded = model->LoadB3DFromMemory(bytes, size);
    delete[] bytes;
    if (!loaded) {
      delete model;
      WriteErrorLog("Load Error[%s]", name);
      ok = 0;
      // Leaves the loop instead of returning, so the pack loader is still cleared below.
      break;
    }
    models[which] = model;
  }
  ClearModelTextureLoader();
  return ok;
}
}  // namespace

int LoadSkyTextureFromPack(const char* fileName, BTFSubset* subset, int) {
  if (fileName == nullptr || fileName[0] == 0 || subset == nullptr) return 0;
  char name[MAX_FILE_NAME_LEN];
  std::snprintf(name, sizeof name, "%s", fileName);
  StripFileExtension(name);
  // Leaves room for the four characters of ".dds" and the closing zero.
  if (std::strlen(name) + 4 >= sizeof name) return 0;
  std::strcat(name, ".dds");
  // The old texture goes before the new one is looked for, so a failure leaves the subset with no
  // picture and no lookup by name.
  if (subset->m_pTexture) ReleaseModelPicture(subset->m_pTexture);
  subset->m_pTexture = nullptr;
  subset->m_bTexByName = 0;
  uint32_t size = 0;
  uint8_t* bytes = ReadFromSkydomePack(name, &size);
  if (bytes == nullptr) return 0;
  BCImage* picture = new BCImage;
  int ok = picture->LoadFromMemory(bytes, size);
  delete[] bytes;
  if (!ok) {
    delete picture;
    return 0;
  }
  subset->m_pTexture = picture;
  return 1;
}

int BCSkyDome::LoadSkyDome(const char* skyName) {
  // The old sky is gone before the new one is tried, so a failed load leaves no sky at all.
  Free();
  if (skyName == nullptr) skyName = "";
  SetEngineTextureFolder(SKY_TEXTURE_FOLDER);
  SetForceDdsTextures(1);
  int ok = 0;
  if (g_bPackedMode) {
    ok = LoadPackedModels(skyName, m_apModels);
  } else {
    // A model cache's load leaves its texture loader set on the thread,
    // which binds textures by name to the cache's group folders; the sky's
    // own textures are read from the sky folder instead. The loader is the
    // earlier load's again afterwards.
    const ModelTextureLoaderFn loader = GetModelTextureLoader();
    const int context = GetModelTextureLoaderContext();
    ClearModelTextureLoader();
    ok = LoadFolderModels(skyName, m_apModels);
    SetModelTextureLoader(loader, context);
  }
  if (!ok) {
    // A failed sky leaves the forced ".dds" textures switched on, as the
    // map's definition preload had them.
    Free();
    return 0;
  }
  SetForceDdsTextures(0);
  // Left-handed like every world projection: the sky is drawn with the
  // scene's view matrix.
  float aspect = g_PresentParams.BackBufferHeight
                     ? float(g_PresentParams.BackBufferWidth) / float(g_PresentParams.BackBufferHeight)
                     : 1.0f;
  // Uses the back buffer size at load time, with 1920 by 1080 giving an aspect of about 1.78; a
  // height of 0 falls back to 1 to avoid dividing by zero.
  g_matSkyProjection = MatrixPerspectiveFovLH(SKY_QUARTER_PI, aspect, SKY_NEAR_PLANE, SKY_FAR_PLANE);
  for (int i = 0; i < LENS_PICTURE_COUNT; ++i) {
    // A missing lens picture does not fail the sky; its entry stays null and DrawSunAndLensFlare
    // skips it.
    m_apLens[i] = SkyLoadPicture(LENS_PICTURE_FILE[i]);
    if (m_apLens[i] == nullptr) WriteErrorLog("Load Error[%s]", LENS_PICTURE_FILE[i]);
  }
  return 1;
}

// Draws the whole sky for one frame. A scrollAlongU of 1 moves the first cloud layer along u,
// anything else along v.
void BCSkyDome::ApplyTimeOfDayLighting(int fixedScene, int scrollAlongU) {
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  // With the depth test off, the order of the draws alone decides which layer covers which.
  GfxSetZEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ZERO, 0);
  GfxSetDestBlend(GFX_BLEND_SRCCOLOR, 0);
  for (uint32_t stage = 0; stage < 2; ++stage) {
    // Wrapping lets the cloud scroll grow past 1 without the texture running out.
    GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetTexCoordIndex(stage, 0, 0);
    GfxSetTextureTransformFlags(stage, GFX_TTFF_DISABLE, 0);
  }
  GfxSetFogEnable(0, 0);

  Vec3 player;
  if (g_pfnPlayerPosition == nullptr || !g_pfnPlayerPosition(&player)) player = g_vSkyFallbackPos;
  Mat4 outerWorld = MatrixTranslation(player.x, player.y, player.z);
  // Scaling comes first, so the cloud dome is halved in x and z about its own centre, keeps its
  // height, and is then moved to the player.
  Mat4 cloudWorld = MatrixMultiply(MatrixScaling(0.5f, 1.0f, 0.5f), outerWorld);

  Mat4 savedProjection;
  GfxGetTransform(GFX_TS_PROJECTION, &savedProjection);
  GfxSetTransform(GFX_TS_PROJECTION, &g_matSkyProjection);
  int savedAlphaRef = GetAlphaTestRef();
  SetAlphaTestRef(1);

  g_fCloudScroll1 += CLOUD1_SCROLL_STEP;
  g_fCloudScroll2 += CLOUD2_SCROLL_STEP;
  // Packs the sky colour as opaque ARGB, masking each channel to a byte: 255, 128, 0 becomes
  // 0xFFFF8000.
  SetModelTextureFactor(0xFF000000u | (uint32_t(g_skyColor[0]) & 0xFF) << 16 | (uint32_t(g_skyColor[1]) & 0xFF) << 8 |
                        (uint32_t(g_skyColor[2]) & 0xFF));

  // The outer sky does not depend on the time of day, so it is decided
  // before the clock is read.
  SkyPassPlan plan = PlanSkyPass(fixedScene, 0, 0, g_iStarAlpha, g_iCurrentZone, g_iZoneDungeonKind, g_bZoneActive,
                                 g_clientOptions.m_iNoSkyLayer);
  if (m_apModels[SKY_OUTER] && plan.outer) DrawSkyModel(m_apModels[SKY_OUTER], SKY_FLAGS_TINTED, outerWorld);

  int day = 0, night = 0;
  UpdateTimeOfDay(g_iWorldClock, &day, &night);
  // Comes after the clock so that an override can replace the day and night it gave.
  ApplyTimeOfDayOverride(g_iTimeOfDayOverride, &day, &night);
  plan = PlanSkyPass(fixedScene, day, night, g_iStarAlpha, g_iCurrentZone, g_iZoneDungeonKind, g_bZoneActive,
                     g_clientOptions.m_iNoSkyLayer);

  if (m_apModels[SKY_STAR] && plan.stars) {
    uint32_t flags = SKY_FLAGS_BODY;
    if (plan.fadedStars) {
      SetGlobalAlpha(g_iStarAlpha);
      flags = SKY_FLAGS_FADED_BODY;
    }
    // In a fixed scene the stars stay at the fallback position even if a player position was
    // found.
    const Vec3& at = fixedScene == 1 ? g_vSkyFallbackPos : player;
    DrawSkyModel(m_apModels[SKY_STAR], flags, MatrixTranslation(at.x, at.y, at.z));
  }

  const Vec3& eye = g_bcCamera.m_vEye;
  if (m_apModels[SKY_SUN] && plan.sun) {
    Vec3 sun = SkyBodyPosition(player, SKY_SUN_DISTANCE, g_fSunAngle);
    DrawSkyModel(m_apModels[SKY_SUN], SKY_FLAGS_BODY, SkyBillboardMatrix(sun, eye));
    // Captured while the sky projection is still in force; it is replaced at the end of this
    // method, and the flare needs the matrices the sun was drawn with.
    GfxGetTransform(GFX_TS_VIEW, &g_matSunView);
    GfxGetTransform(GFX_TS_WORLD, &g_matSunWorld);
    GfxGetTransform(GFX_TS_PROJECTION, &g_matSunProjection);
  }

  if (m_apModels[SKY_MOON] && plan.moon) {
    Vec3 moon = SkyBodyPosition(player, SKY_MOON_DISTANCE, g_fMoonAngle);
    uint32_t flags = SKY_FLAGS_BODY;
    if (plan.fadedMoon) {
      SetGlobalAlpha(g_iStarAlpha);
      flags = SKY_FLAGS_FADED_BODY;
    }
    DrawSkyModel(m_apModels[SKY_MOON], flags, SkyBillboardMatrix(moon, eye));
  }

  // Both cloud layers scroll through one texture matrix; a two-component
  // coordinate's translation sits in its third row, u then v.
  Mat4 texture;
  Mat4 savedTexture;
  bool textureSaved = false;
  auto setCloudTexture = [&]() {
    // Saved before the first change only; saving again for the second layer would keep the first
    // layer's scroll as the original.
    if (!textureSaved) {
      GfxGetTransform(GFX_TS_TEXTURE0, &savedTexture);
      textureSaved = true;
    }
    GfxSetTransform(GFX_TS_TEXTURE0, &texture);
    GfxSetTexCoordIndex(0, 0, 0);
    GfxSetTextureTransformFlags(0, GFX_TTFF_COUNT2, 0);
  };
  if (m_apModels[SKY_CLOUD1] && plan.cloud1) {
    texture.m[2][scrollAlongU == 1 ? 0 : 1] = g_fCloudScroll1;
    setCloudTexture();
    DrawSkyModel(m_apModels[SKY_CLOUD1], SKY_FLAGS_CLOUD, cloudWorld);
  }
  if (m_apModels[SKY_CLOUD2] && plan.cloud2) {
    texture.m[2][1] = g_fCloudScroll2;
    setCloudTexture();
    DrawSkyModel(m_apModels[SKY_CLOUD2], SKY_FLAGS_CLOUD, cloudWorld);
  }

  // The depth test is switched on outright, not returned to a saved value. Lighting, culling and
  // fog are not put back here, so the next drawing has to set its own.
  GfxSetZEnable(1, 0);
  GfxSetTransform(GFX_TS_PROJECTION, &savedProjection);
  SetAlphaTestRef(savedAlphaRef);
  if (textureSaved) GfxSetTransform(GFX_TS_TEXTURE0, &savedTexture);
}

// Returns 1 once the sun projects onto the screen, even if some lens pictures are missing, and 0
// when a condition rules the flare out.
int BCSkyDome::DrawSunAndLensFlare() {
  Vec3 unit;
  if (g_pfnFocusPosition == nullptr || !g_pfnFocusPosition(&unit) || g_bSunVisible == 0) return 0;
  // Stricter than the sun in PlanSkyPass: any dungeon kind other than 0 rules out the flare,
  // though kind 1 can still show the sun.
  if (IsSunlessZone(g_iCurrentZone) || g_iZoneDungeonKind != 0) return 0;
  Vec3 sun = SkyBodyPosition(unit, SKY_SUN_DISTANCE, g_fSunAngle);
  float width = float(g_iScreenWidth), height = float(g_iScreenHeight);
  float sx = 0, sy = 0;
  // Projects with the matrices saved by the sky pass, not the current ones, so that the flare
  // lines up with the sun as drawn.
  if (!ProjectLensFlareSun(sun, g_matSunView, g_matSunProjection, width, height, &sx, &sy)) return 0;
  for (int i = 0; i < LENS_FLARE_PICTURES; ++i) {
    // An element names its picture by index, so the elements' order is independent of the order in
    // m_apLens.
    BCImage* picture = m_apLens[g_lensFlareElements[i].picture];
    if (picture == nullptr) continue;
    float x, y;
    LensFlareElementCentre(i, sx, sy, width, height, &x, &y);
    SkyDrawPicture(picture, x, y);
  }
  return 1;
}
