/*
 * Draws one frame of the world by calling a table of passes in a fixed order: shadows, sky,
 * terrain, props, units, effects, glow, then the flat layers. DefaultWorldFramePasses fills the
 * table with thin adapters over the global camera, terrain, instance manager and interface, and
 * RenderFrame reads it from g_worldFramePasses. The lost-device flag, the terrain-only flag and
 * the client options decide which passes run. Name tags fill the status box list that a later pass
 * draws, so their order matters.
 */
#include "app/render_frame.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_sky_position.h"
#include "app/play_time_notice.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/device_lost.h"
#include "core/state/main_window_state.h"
#include "core/state/zone_facts.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/screen_quads.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/model/model_pose_frame.h"
#include "engine/scene/camera.h"
#include "engine/scene/rain.h"
#include "engine/scene/sky_dome.h"
#include "engine/scene/zone_colour.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "frontend/in_game_menu.h"
#include "objects/bullet.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/unit_selection.h"
#include "ui/tooltip_box.h"
#include "ui/world_overlay/minimap.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "ui/world_overlay/name_tags.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/ui.h"
#include "world/move_decals.h"
#include "world/screen_fade.h"
#include "world/terrain.h"
#include "world/view_frustums.h"
#include "world/zone_fog_light.h"

namespace {
// A banner's blink: shown or not, and when it last flipped.
struct BannerBlink {
  // Starts hidden with bStarted false, so the first call of Blink flips it at once and a new
  // banner appears without waiting.
  int bVisible = 0;
  uint32_t dwLastFlip = 0;
  bool bStarted = false;
};
// One state for each branch of Banners: the server countdown, events A and B, and event 112.
BannerBlink s_blinks[3];

bool Blink(BannerBlink& b, uint32_t now) {
  // Unsigned subtraction gives the right elapsed time even when the millisecond clock wraps round
  // to 0.
  if (!b.bStarted || now - b.dwLastFlip >= WORLD_FRAME_BLINK_MS) {
    b.bVisible = !b.bVisible;
    b.dwLastFlip = now;
    b.bStarted = true;
  }
  return b.bVisible != 0;
}

int TextWidth(const char* text) {
  BCDxFont* font = g_pDxFonts[WORLD_FRAME_BANNER_FONT];
  PlatTextSize size;
  // Without a font or a measurement the width is 0, and a banner placed by it starts at the middle
  // of the screen.
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// The units' pass by zone: these zones send their units through the
// render batches under the cascade shadow map.
bool IsCascadeUnitZone(int zone) {
  switch (zone) {
    case 17:
    case 23:
    case 24:
    case 25:
    case 27:
    case 29:
    case 32:
    case 33:
    case 34:
    case 36:
    case 39:
    case 40:
    case 41:
    case 43: return true;
    default: return false;
  }
}

void Banners(uint32_t now) {
  const int w = g_iScreenWidth;
  char line[256];
  // One banner at most is drawn in a frame, and the countdown comes first. While it runs, the
  // others stay away even in the hidden half of its blink, because the branch is chosen before the
  // blink is asked.
  if (g_bServerCountdown.load(std::memory_order_acquire)) {
    if (!Blink(s_blinks[0], now)) return;
    const char* text = g_bcTextList.GetText(TEXT_SERVER_COUNTDOWN);
    if (text == nullptr || text[0] == 0) return;
    std::snprintf(line, sizeof(line), "%d%s", int(g_iServerCountdown.load(std::memory_order_relaxed)), text);
    // The place is fixed within a 1024 wide layout centred on the screen: at width 1920 it is 448
    // + 330 = 778. The text is not measured, so the line does not shift as the digits change.
    g_worldFramePasses.banner((w - 1024) / 2 + 330, WORLD_FRAME_BANNER_Y, line);
  } else if ((g_bEventBannerA || g_bEventBannerB) && g_clientOptions.m_iHideScreenTexts == 0) {
    if (!Blink(s_blinks[1], now)) return;
    const char* text = g_bcTextList.GetText(TEXT_EVENT_BANNER);
    if (text == nullptr || text[0] == 0) return;
    g_worldFramePasses.banner((w - TextWidth(text)) / 2, WORLD_FRAME_BANNER_Y, text);
  } else if (g_bEventBanner112 && g_clientOptions.m_iHideScreenTexts == 0 && g_iNationCode != 4) {
    if (!Blink(s_blinks[2], now)) return;
    const char* text = g_bcTextList.GetText(TEXT_EVENT_BANNER_112);
    if (text == nullptr || text[0] == 0) return;
    g_worldFramePasses.banner((w - TextWidth(text)) / 2, WORLD_FRAME_BANNER_Y, text);
  }
}

// The owners' operations.
void PassUpdatePitch() { g_bcCamera.UpdatePitch(); }
void PassShadowMap(float x, float y, float z) { RenderShadowMapPass(x, y, z, 0); }
void PassUnitShadow(float x, float y, float z) { RenderUnitShadowTexture(x, y, z, 0); }
void PassSky() { g_bcTerrain.GetSkyDome().ApplyTimeOfDayLighting(0, 0); }
void PassTerrainFixed() { g_bcTerrain.DrawFixedFunction(0); }
void PassTerrainCascade() { g_bcTerrain.DrawByCascadeShadowMap(); }
void PassTerrainBatched() { g_bcTerrain.DrawBatchByCascadeShadowMap(0); }
void PassPropsFixed(float x, float y, float z) { g_bcTerrain.DrawDoodads(x, y, z, 0); }
void PassPropsCascade(float x, float y, float z) { g_bcTerrain.DrawDoodadsByCascadeShadowMap(x, y, z, 0); }
void PassFlowingEarly() { g_bcTerrain.DrawFlowingDoodadsEarly(); }
void PassAlphaParts() { g_bcTerrain.DrawDoodadAlphaPassBatched(); }
void PassFlowing() { g_bcTerrain.DrawFlowingDoodads(); }
void PassMoveDecals() { DrawMoveDecals(1); }
void PassUnitsFixed() { g_bcInstMgr.DrawUnits(0); }
void PassUnitsCascade() { g_bcInstMgr.DrawUnitsCascade(); }
void PassUnitsByDef() { g_bcInstMgr.DrawUnitsByDef(1); }
void PassItems() { g_bcInstMgr.DrawItems(); }
void PassEffects() { g_bcInstMgr.DrawEffects(); }
void PassGlow() { RenderGlowPostEffect(); }
void PassSun() { g_bcTerrain.GetSkyDome().DrawSunAndLensFlare(); }
void PassBanner(int x, int y, const char* text) {
  if (BCDxFont* font = g_pDxFonts[WORLD_FRAME_BANNER_FONT]) font->DrawText(x, y, WORLD_FRAME_BANNER_COLOR, text, 1);
}
void PassQuestInfo() { g_bcUI.DrawQuestInfo(); }
void PassZoneTexts() {
  // Passed by address, so DrawZoneStatusTexts can use it as a running position starting from the
  // first notice line.
  int line = STATUS_NOTICE_FIRST_Y;
  DrawZoneStatusTexts(&line);
}
// One target box per unit the name tags queued this frame.
void PassTargetBoxes() {
  for (int i = 0; i < g_iStatusBoxCount; ++i) g_bcUI.DrawTargetBox(g_apStatusBoxUnits[i]);
}
void PassWindows() { g_bcUI.DrawCompat(); }
void PassInGameMenu() { g_bcInGameMenu.Draw(); }
void PassMessageMenus() { g_bcUI.DrawMessageMenus(); }
void PassGammaText(const char* text) {
  if (BCTextureFont* font = g_pTextureFonts[0]) font->DrawText(10.0f, 80.0f, 0xFFFFFFFFu, text);
}
// Fills a table entry that draws nothing, because RenderFrame calls the entries without testing
// for null.
void Nothing() {}
}  // namespace

// An entry added to the table must be set here as well: the braces above the list leave it null,
// and RenderFrame would call it as it is.
WorldFramePasses DefaultWorldFramePasses() {
  WorldFramePasses p{};
  p.updatePitch = PassUpdatePitch;
  p.shadowMap = PassShadowMap;
  p.unitShadow = PassUnitShadow;
  p.zoneFogLight = UpdateZoneFogLight;
  p.sky = PassSky;
  p.terrainFixed = PassTerrainFixed;
  p.terrainCascade = PassTerrainCascade;
  p.terrainBatched = PassTerrainBatched;
  p.propsFixed = PassPropsFixed;
  p.propsCascade = PassPropsCascade;
  p.flowingEarly = PassFlowingEarly;
  p.moveDecals = PassMoveDecals;
  p.unitsFixed = PassUnitsFixed;
  p.unitsCascade = PassUnitsCascade;
  p.unitsByDef = PassUnitsByDef;
  p.alphaParts = PassAlphaParts;
  p.weather = DrawWeatherParticles;
  p.items = PassItems;
  p.bullets = DrawAllBullets;
  p.flowing = PassFlowing;
  p.effects = PassEffects;
  p.glow = PassGlow;
  p.floatingNumbers = Nothing;
  p.sun = PassSun;
  // This entry draws the play-time notice, whatever its name suggests.
  p.eventScoreLine = DrawPlayTimeNotice;
  p.nameTags = DrawNameTags;
  p.fadeOverlay = DrawZoneFadeIn;
  p.minimap = DrawMinimap;
  p.banner = PassBanner;
  p.questInfo = PassQuestInfo;
  p.zoneTexts = PassZoneTexts;
  p.windows = PassWindows;
  p.statusBoxes = PassTargetBoxes;
  p.selectionRect = DrawUnitSelectionRect;
  p.tooltip = UpdateTooltip;
  p.inGameMenu = PassInGameMenu;
  p.messageMenus = PassMessageMenus;
  p.gammaText = PassGammaText;
  return p;
}

// A changeable copy of the defaults. RenderFrame and Banners look the passes up here at each call,
// so a replaced entry takes effect from the next frame.
WorldFramePasses g_worldFramePasses = DefaultWorldFramePasses();

void ResetWorldFrameBanners() {
  // Forgets the flip times too, so the next banner shows at once instead of resuming an old blink.
  for (BannerBlink& b : s_blinks) b = BannerBlink{};
}

void RenderFrame() {
  const WorldFramePasses& p = g_worldFramePasses;
  // 1. An inactive full-screen window draws nothing.
  if (!g_bAppActive && !g_clientOptions.m_iWindowed) {
    // Sleeping keeps the frame loop from spinning while nothing is drawn. An inactive client in a
    // window goes on drawing.
    Sleep(WORLD_FRAME_INACTIVE_SLEEP_MS);
    return;
  }
  // Created after the early return and kept until the function ends, so it spans the passes and
  // the present of a drawn frame.
  const ModelPoseFrameScope poseFrame;
  // 2. The focus unit and where it stands.
  BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
  // The -1 position is a filler: the passes that take a position run when there is a focus unit.
  const Vec3 at = focus ? focus->m_vPos : Vec3{-1.0f, -1.0f, -1.0f};
  // While device objects are lost the passes that use them are skipped, but the clear, the scene
  // and the present still take place.
  const bool usable = g_bDeviceObjectsLost == 0;
  const bool shadowMaps = IsShadowMapEnabled() != 0;
  // Stricter than usable: it also drops out in terrain-only mode, and guards the move decals and
  // the flat layers.
  const bool world = usable && !g_bDrawOnlyTerrain;

  p.updatePitch();
  // The shadow pass comes before the clear and the main scene. The same shadowMaps value later
  // picks the terrain, prop and unit drawing, so a frame stays on one path throughout.
  if (usable && focus) {
    if (shadowMaps)
      p.shadowMap(at.x, at.y, at.z);
    else
      p.unitShadow(at.x, at.y, at.z);
  }
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, ZoneColourArgb(g_zoneColor), 1.0f, 0);
  p.zoneFogLight();
  // Remembered because a scene may be ended only if it was begun; the glow step and the end of the
  // frame both test it.
  int began = GfxBeginScene(0);

  // 8-9. The view, and the sky under the far plane of the sky.
  g_bcCamera.ApplyViewMatrix();
  const Mat4 skyProjection = WorldProjection(VIEW_SKY_FAR);
  GfxSetTransform(GFX_TS_PROJECTION, &skyProjection);
  if (usable) p.sky();
  UpdateViewFrustum();

  // Without shadow maps the terrain takes the fixed path. With them, the batched flag of the
  // render path chooses between the two cascade versions.
  if (usable) {
    if (!shadowMaps)
      p.terrainFixed();
    else if (g_renderPathFlags & RENDER_PATH_BATCHED_TERRAIN)
      p.terrainBatched();
    else
      p.terrainCascade();
  }
  GfxSetLighting(1, 0);
  if (usable && focus) {
    if (shadowMaps)
      p.propsCascade(at.x, at.y, at.z);
    else
      p.propsFixed(at.x, at.y, at.z);
    p.flowingEarly();
  }
  if (world) p.moveDecals();
  if (usable) {
    if (!shadowMaps)
      p.unitsFixed();
    else if (IsCascadeUnitZone(g_iCurrentZone))
      p.unitsCascade();
    else
      p.unitsByDef();
    // This pass runs twice in a frame, here and again after the flowing doodads, so it has to
    // stand being repeated.
    p.alphaParts();
    if (g_clientOptions.m_iNoWeather == 0) p.weather();
    if (g_clientOptions.m_iHideGroundItems == 0) p.items();
    p.bullets();
    p.flowing();
    p.alphaParts();
    p.effects();
  }
  // 18. The glow, between two scenes, once the zone-entry fade is over.
  if (g_iScreenFadeLevel <= 0 && g_clientOptions.m_iGlowEffect && usable && began) {
    GfxEndScene();
    p.glow();
    // The result replaces the earlier one, so that the end of the frame closes the second scene
    // only if it was begun.
    began = GfxBeginScene(0);
    // Stretches the glow target over the whole screen. What follows, from the sun to the windows,
    // is drawn on top and stays out of this frame's glow.
    DrawFullScreenQuad(g_pGlowTarget, float(g_iScreenWidth), float(g_iScreenHeight));
  }
  if (usable) {
    p.floatingNumbers();
    // Zones with a dungeon kind other than 0 get no sun or lens flare.
    if (g_iZoneDungeonKind == 0) p.sun();
  }
  // 20-21. Name tags, the fade overlay, the minimap and the banners.
  if (usable) {
    if (!g_bDrawOnlyTerrain) {
      p.eventScoreLine();
      // The name tags queue units into this list, and the statusBoxes pass draws it further down.
      // Without the clear, units of earlier frames would keep their boxes.
      ClearStatusBoxList();
      p.nameTags();
    }
    // Drawn at this point the fade covers the world, the notice and the name tags, while the
    // minimap, banners and windows lie above it.
    p.fadeOverlay();
    if (!g_bDrawOnlyTerrain) p.minimap();
    Banners(timeGetTime());
  }
  // 22-25. The flat layers: head-up texts, windows, tooltip, menus.
  if (world) {
    // The order is the stacking order of the flat layers: what is called later lies on top, so the
    // tooltip covers the windows and the message menus cover the rest.
    p.questInfo();
    p.zoneTexts();
    p.windows();
    p.statusBoxes();
    p.selectionRect();
    p.tooltip();
    p.inGameMenu();
    p.messageMenus();
  }
  // Depends on its own flag alone, so the line also shows in terrain-only mode. Three 32-bit
  // numbers of up to 11 characters plus 15 fixed ones make 48, which fits the 64 bytes.
  if (g_bGammaEdit) {
    char line[64];
    std::snprintf(line, sizeof(line), "MAX[%d]MIN[%d]AVG[%d]", g_iGammaMax, g_iGammaMin, g_iGammaAvg);
    p.gammaText(line);
  }
  if (began) GfxEndScene();
  // Presented even if no scene could be begun.
  GfxPresent();
}

// The hooks of the layers below.
void SetDeviceViewTransform(const Mat4& view) { GfxSetTransform(GFX_TS_VIEW, &view); }

void InstallWorldFrameHooks() {
  SetSkyPlayerPositionFn(GetSkyPlayerPosition);
  SetSkyFocusPositionFn(GetSkyFocusPosition);
  // The camera gets SetDeviceViewTransform as its way to the device, where a view matrix it passes
  // on is set as GFX_TS_VIEW. The sky gets its player and focus positions in the same manner,
  // through functions and not through a direct call upwards.
  SetCameraViewFn(SetDeviceViewTransform);
  InstallViewFrustumHooks();
}
