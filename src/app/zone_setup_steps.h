// Small steps that start-up and the zone loop run: the math tables, the
// per-zone resets and preloads, the projection of world points onto the
// screen, and the facts of the zone being played (the map facts the lower
// layers read are in core/state/zone_facts.h).
#pragma once

#include <cstdint>

#include "core/state/zone_facts.h"
#include "platform/math/math_types.h"

class BCAniKeyDef;

inline constexpr int CHARACTER_NAME_SIZE = 17;  // 16 characters and the zero

// The chosen character's name, filled by the front end.
extern char g_szCharacterName[CHARACTER_NAME_SIZE];

// Builds the angle, sine and cosine tables; start-up runs it first of all.
void InitMathTables();

// Clears the held-key state, the message-147 state, the pending timed
// notice (g_eventTimerState) and the level-band battle (g_levelBandEvent)
// (each zone load).
void ResetZoneGlobals();

// The asynchronous asset requests of the boss preload: the .B3B and .B3R
// models and one key animation (action row, key, mirrored) of an
// animation-key definition. They default to the definition's own requests
// into the model caches; the table lets the preload be replaced or watched
// without the caches.
struct AniKeyPreloadHooks {
  void (*pfnGetB3BModel)(BCAniKeyDef* aniKeyDef, int async);
  void (*pfnGetB3RModel)(BCAniKeyDef* aniKeyDef, int ignored, int async);
  void (*pfnGetKeyAnimation)(BCAniKeyDef* aniKeyDef, int actionRow, int key, int mirrored, int async);
};
// The definition's own requests.
AniKeyPreloadHooks GetDefaultAniKeyPreloadHooks();
void SetAniKeyPreloadHooks(const AniKeyPreloadHooks& ops);

// Puts the models and first animations of the zone's boss monsters into
// the asset caches (or the loader's queue) before the bosses appear. A boss
// without a definition or animation keys is skipped. 1.
int SetupZoneBossMobs(int zone);

// The screen pixel of a world point through the device's current view and
// projection.
void WorldToScreen(const Vec3& world, int* outX, int* outY);

// The empty function start-up registers to run at process exit, and the
// empty crash-dump pre-write hook.
void EmptyExitHook();
void EmptyPreDumpHook();
