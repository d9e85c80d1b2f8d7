// The time of day: the world clock the server drives, and what the sky
// shows of it (the sun's elevation, whether the lens flare may show, how
// bright the stars are, the cloud offsets, the sky tint). The sky pass
// reads and rewrites these every frame; the zone loop, the world updates,
// the character select and the chat commands set the clock, the tint and
// the override. Main thread only.
#pragma once

#include <cstdint>

#include "engine/scene/world_clock.h"
#include "platform/math/math_types.h"

// One day of the world clock: 0 .. 5999; larger values show no sky bodies.
inline constexpr uint32_t WORLD_CLOCK_DAY_LENGTH = 6000;
// The sun's resting elevation and its elevation below the horizon at night,
// as the single-precision values the sky has always used.
inline constexpr float SKY_QUARTER_PI = 0.78539819f;
inline constexpr float SKY_NIGHT_SUN_ANGLE = -0.039999999f;
// Below this elevation the sun is too low for the lens flare.
inline constexpr float SKY_FLARE_MIN_SUN_ANGLE = 0.686f;

// What g_iTimeOfDayOverride holds.
enum : int {
  TIME_OF_DAY_SERVER = 0,
  TIME_OF_DAY_NOON = 1,
  TIME_OF_DAY_NIGHT = 2,
  TIME_OF_DAY_MIDNIGHT = 3,   // read by the zone fog and light only
  TIME_OF_DAY_AFTERNOON = 4,  // read by the zone fog and light only
};

extern float g_fSunAngle;   // the sun's elevation above the horizon, radians
extern int g_bSunVisible;   // 1 while the lens flare may be drawn
extern int g_iStarAlpha;    // 0 .. 255: opacity of the stars and the moon
extern float g_fMoonAngle;  // fixed
extern float g_fCloudScroll1;
extern float g_fCloudScroll2;
extern int g_iTimeOfDayOverride;
// Tint of the outer sky and the clouds, R, G, B 0 .. 255; set per zone and
// time by the zone fog and light update and by the character select.
extern int32_t g_skyColor[3];
// Where the sky is centred when there is no player unit.
extern Vec3 g_vSkyFallbackPos;
// The transforms as they stood right after the sun was drawn; the lens
// flare projects the sun with the view and the projection.
extern Mat4 g_matSunView;
extern Mat4 g_matSunWorld;
extern Mat4 g_matSunProjection;

// Works out the phase of the day for clock: sets *day and *night (both 0
// at 6000 and beyond) and rewrites g_fSunAngle, g_bSunVisible and
// g_iStarAlpha where the phase sets them, leaving them as they were
// elsewhere.
void UpdateTimeOfDay(uint32_t clock, int* day, int* night);
// The chat commands' noon and night force the phase and put the sun at its
// resting elevation; the flare permission and the star alpha stay as the
// clock left them. Other override values change nothing here.
void ApplyTimeOfDayOverride(int override, int* day, int* night);
