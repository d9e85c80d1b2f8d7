#include "engine/scene/time_of_day.h"

namespace {
// A zero matrix: the sun transforms read zero until the sun is first drawn.
constexpr Mat4 ZeroMatrix() {
  Mat4 m;
  for (auto& row : m.m)
    for (float& v : row) v = 0;
  return m;
}

// The sun's elevation while it sinks (dusk) or rises (dawn), from the
// share f of the ramp still to run; f is taken at single precision first.
float RampAngle(float sunShare, float belowShare) {
  return float(double(sunShare) * double(SKY_QUARTER_PI) - double(belowShare) * double(-SKY_NIGHT_SUN_ANGLE));
}
}  // namespace

float g_fSunAngle = SKY_QUARTER_PI;
int g_bSunVisible = 1;
int g_iStarAlpha = 255;
float g_fMoonAngle = SKY_QUARTER_PI;
float g_fCloudScroll1 = 0;
float g_fCloudScroll2 = 0;
int g_iTimeOfDayOverride = TIME_OF_DAY_SERVER;
int32_t g_skyColor[3] = {0, 0, 0};
Vec3 g_vSkyFallbackPos;
Mat4 g_matSunView = ZeroMatrix();
Mat4 g_matSunWorld = ZeroMatrix();
Mat4 g_matSunProjection = ZeroMatrix();

void UpdateTimeOfDay(uint32_t c, int* day, int* night) {
  *day = 0;
  *night = 0;
  if (c < 1800) {
    *day = 1;
    g_fSunAngle = SKY_QUARTER_PI;
    g_bSunVisible = 1;
  } else if (c < 3000) {
    // Dusk: from the resting elevation down to just below the horizon.
    *day = 1;
    float f = float(double(3000 - c) / 1200.0);
    g_fSunAngle = RampAngle(f, 1.0f - f);
    g_bSunVisible = g_fSunAngle >= SKY_FLARE_MIN_SUN_ANGLE ? 1 : 0;
  } else if (c < 4800) {
    *night = 1;
    g_fSunAngle = SKY_NIGHT_SUN_ANGLE;
    g_bSunVisible = 0;
    // The stars fade in over the first 255 clock units of the night and
    // out over its last 255.
    if (c < 3255) {
      float g = float(double(3255 - c) / 255.0);
      g_iStarAlpha = int(255.0 * (1.0 - double(g)));
    } else if (c < 4545) {
      g_iStarAlpha = 255;
    } else {
      float h = float(double(4800 - c) / 255.0);
      g_iStarAlpha = int(255.0 * double(h));
    }
  } else if (c < WORLD_CLOCK_DAY_LENGTH) {
    // Dawn: the dusk ramp run backwards.
    *day = 1;
    float f = float(double(6000 - c) / 1200.0);
    g_fSunAngle = RampAngle(1.0f - f, f);
    g_bSunVisible = g_fSunAngle >= SKY_FLARE_MIN_SUN_ANGLE ? 1 : 0;
  }
}

void ApplyTimeOfDayOverride(int override, int* day, int* night) {
  if (override == TIME_OF_DAY_NOON) {
    g_fSunAngle = SKY_QUARTER_PI;
    *day = 1;
    *night = 0;
  } else if (override == TIME_OF_DAY_NIGHT) {
    g_fSunAngle = SKY_QUARTER_PI;
    *day = 0;
    *night = 1;
  }
}
