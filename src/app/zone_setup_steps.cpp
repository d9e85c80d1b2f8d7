/*
 * Carries out zone-entry steps that are mostly independent of each other: table building, state
 * resets, boss asset requests and a world-to-pixel projection. SetupZoneBossMobs walks the
 * g_bossMobList entries of a zone, resolves each to its animation-key definition and sends the
 * requests through g_aniKeyPreloadHooks. A replacement table therefore affects only preloads that
 * start after it is set.
 */
#include "app/zone_setup_steps.h"

#include <cstring>

#include "core/defs/boss_mob_list.h"
#include "core/util/sin_cos_tables.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "objects/ani_key_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "rules/play_control_steps.h"
#include "ui/msg147_state.h"
#include "ui/msg312_state.h"
#include "uimgr/hud/minimap_zone_records.h"
#include "uimgr/messages/event_tables.h"

char g_szCharacterName[CHARACTER_NAME_SIZE];

namespace {
void RequestB3B(BCAniKeyDef* def, int async) { def->GetB3BModel(async); }
void RequestB3R(BCAniKeyDef* def, int ignored, int async) { def->GetB3RModel(ignored, async); }
void RequestKey(BCAniKeyDef* def, int row, int key, int mirrored, int async) {
  def->GetKeyAnimation(row, key, mirrored, async);
}

AniKeyPreloadHooks g_aniKeyPreloadHooks = {RequestB3B, RequestB3R, RequestKey};

// The action rows whose first key a boss shows first, in request order.
constexpr int BOSS_PRELOAD_ROWS[] = {2, 1, 0, 3};
}  // namespace

void InitMathTables() { InitSinCosTables(); }

void ResetZoneGlobals() {
  ClearInputStateFlags();
  ClearKeyRepeatFlags();
  ClearMsg147State();
  ClearMsg312State();
  g_eventTimerState.Clear();
  ClearZoneEventPoint();
  g_levelBandEvent.Clear();
}

AniKeyPreloadHooks GetDefaultAniKeyPreloadHooks() { return {RequestB3B, RequestB3R, RequestKey}; }

void SetAniKeyPreloadHooks(const AniKeyPreloadHooks& ops) { g_aniKeyPreloadHooks = ops; }

int SetupZoneBossMobs(int zone) {
  const AniKeyPreloadHooks& ops = g_aniKeyPreloadHooks;
  for (const BossMobEntry& boss : g_bossMobList.GetZone(zone)) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(boss.iDefId);
    // Each link may be null; a break anywhere in the chain skips this boss and the loop goes on.
    BCVoUnitDef* unitDef = def ? def->AsUnitDef() : nullptr;
    BCAniKeyDef* aniKeyDef = unitDef ? unitDef->m_pAniKeyDef : nullptr;
    if (aniKeyDef == nullptr) continue;
    ops.pfnGetB3BModel(aniKeyDef, 1);
    ops.pfnGetB3RModel(aniKeyDef, 0, 1);
    // Key 0, unmirrored, for each row; with the two models a boss makes six requests.
    for (int row : BOSS_PRELOAD_ROWS) ops.pfnGetKeyAnimation(aniKeyDef, row, 0, 0, 1);
  }
  return 1;
}

void WorldToScreen(const Vec3& world, int* outX, int* outY) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  // Screen y grows downwards, hence 1 - p.y: at 800 x 600, p (0, 0) gives 400, 300 and p (-1, 1)
  // gives 0, 0. Nothing is clamped, so a point out of view can give pixels outside the screen.
  Vec3 p = Vec3TransformCoord(world, MatrixMultiply(view, projection));
  *outX = int((p.x + 1.0f) * float(g_iScreenWidth) * 0.5f);
  *outY = int((1.0f - p.y) * float(g_iScreenHeight) * 0.5f);
}

void EmptyExitHook() {}
void EmptyPreDumpHook() {}
