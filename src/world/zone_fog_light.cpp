/*
 * Works out fog and world light in layers: base distances first, then time-of-day overrides, the
 * dungeon rule, the player's day or night choice and at last the world clock. The first rule that
 * applies writes the shared globals through ApplySet and SetFog, or through Ramp while day and
 * night blend. The camera's distance from its unit is added to both fog distances, so the fog band
 * keeps its width and moves away as the camera pulls back.
 */
#include "world/zone_fog_light.h"

#include <cmath>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/zone_facts.h"
#include "engine/scene/camera.h"
#include "engine/scene/time_of_day.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/world_light.h"
#include "objects/control_unit_sel.h"
#include "world/zone_groups.h"

// A row's position is its zone id, so rows can't be reordered or dropped without recolouring the
// zones after them.
const ZoneColour g_zoneNightFogTable[ZONE_COUNT] = {
    {37, 60, 56}, {45, 30, 20}, {37, 60, 56}, {40, 32, 32}, {52, 32, 15},  // 0-4
    {37, 60, 56}, {37, 60, 56}, {77, 45, 40}, {31, 45, 27},                // 5-8
    {37, 60, 56}, {37, 60, 56}, {77, 45, 40}, {31, 45, 27},                // 9-12
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56},  // 13-17
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56},  // 18-22
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56},  // 23-27
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {50, 57, 89}, {37, 60, 56},  // 28-32
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56},  // 33-37
    {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56}, {37, 60, 56},  // 38-42
    {37, 60, 56}, {37, 60, 56},                                            // 43-44
};

// Starting values, equal to the general case of SetBaseDistances, which overwrites all four on
// each update.
float g_fDayFogStart = 1850.0f;
float g_fDayFogEnd = 4000.0f;
float g_fNightFogStart = 850.0f;
float g_fNightFogEnd = 3200.0f;

namespace {
// One light set: terrain colour, diffuse, ambient and specular.
struct LightSet {
  int terrain[3];
  float diffuse[3];
  float ambient;
  float specular;
};
constexpr LightSet DAY_SET{{255, 255, 255}, {1.0f, 1.0f, 1.0f}, 0.42f, 0.9f};
constexpr LightSet NIGHT_SET{{150, 150, 83}, {1.0f, 1.0f, 0.4f}, 0.35f, 0.0f};

// The specular value comes separately because the night set is used with 0.3 under the night
// override and with 0 elsewhere.
void ApplySet(const LightSet& s, float specular) {
  for (int c = 0; c < 3; ++c) g_skyColor[c] = s.terrain[c];
  g_worldLight.Diffuse.r = s.diffuse[0];
  g_worldLight.Diffuse.g = s.diffuse[1];
  g_worldLight.Diffuse.b = s.diffuse[2];
  g_worldLight.Ambient.r = g_worldLight.Ambient.g = g_worldLight.Ambient.b = s.ambient;
  g_worldLight.Specular.r = g_worldLight.Specular.g = g_worldLight.Specular.b = specular;
}

const ZoneColour& DayRow() {
  const int current = g_iCurrentZone;
  // An id outside the table reads row 0, here and in NightRow.
  int z = (current >= 0 && current < ZONE_COUNT) ? current : 0;
  return g_zoneFogLightTable[z];
}
const ZoneColour& NightRow() {
  const int current = g_iCurrentZone;
  int z = (current >= 0 && current < ZONE_COUNT) ? current : 0;
  return g_zoneNightFogTable[z];
}

void SetFog(const ZoneColour& colour, float start, float end) {
  g_zoneColor = colour;
  g_fFogStart = start;
  g_fFogEnd = end;
}

// Horizontal distance between the camera's eye and the unit it follows.
float FocusDistance() {
  BCVoUnit* unit = g_bcControlUnitSel.GetFocusUnit();
  // With no unit to follow, the fog stays at its base distances.
  if (unit == nullptr) return 0.0f;
  float dx = unit->m_vPos.x - g_bcCamera.m_vEye.x;
  float dz = unit->m_vPos.z - g_bcCamera.m_vEye.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The tests run from general to special and later ones overwrite earlier ones: the dungeon rule
// replaces zone 31's distances, and the j_island rule replaces both. These special cases give day
// and night the same distances.
void SetBaseDistances() {
  if (g_iCurrentZone == 31) {
    g_fDayFogStart = g_fNightFogStart = 1000.0f;
    g_fDayFogEnd = g_fNightFogEnd = 7000.0f;
  } else {
    g_fDayFogStart = 1850.0f;
    g_fDayFogEnd = 4000.0f;
    g_fNightFogStart = 850.0f;
    g_fNightFogEnd = 3200.0f;
  }
  if (g_iZoneDungeonKind == 1) {
    g_fDayFogStart = g_fNightFogStart = 425.0f;
    g_fDayFogEnd = g_fNightFogEnd = 1600.0f;
  }
  if (g_bZoneIsJIsland) {
    g_fDayFogStart = g_fNightFogStart = 1137.0f;
    g_fDayFogEnd = g_fNightFogEnd = 2800.0f;
  }
}

// A blend of the two sets with day weight wd and night weight wn.
void Ramp(float wd, float wn, float d) {
  const ZoneColour& day = DayRow();
  const ZoneColour& night = NightRow();
  // The callers' weights add up to 1. At wd = wn = 0.5, red and green are 127.5 + 75 = 202.5, cut
  // to 202, and blue is 127.5 + 41.5 = 169.
  g_skyColor[0] = g_skyColor[1] = int32_t(255.0f * wd + 150.0f * wn);
  g_skyColor[2] = int32_t(255.0f * wd + 83.0f * wn);
  g_worldLight.Diffuse.r = g_worldLight.Diffuse.g = wd + wn;
  g_worldLight.Diffuse.b = wd + 0.4f * wn;
  g_worldLight.Ambient.r = g_worldLight.Ambient.g = g_worldLight.Ambient.b = 0.42f * wd + 0.35f * wn;
  g_worldLight.Specular.r = g_worldLight.Specular.g = g_worldLight.Specular.b = 0.9f * wd + 0.3f * wn;
  ZoneColour fog{int32_t(float(day.r) * wd + float(night.r) * wn), int32_t(float(day.g) * wd + float(night.g) * wn),
                 int32_t(float(day.b) * wd + float(night.b) * wn)};
  SetFog(fog, g_fDayFogStart * wd + g_fNightFogStart * wn + d, g_fDayFogEnd * wd + g_fNightFogEnd * wn + d);
}
}  // namespace

// Together the ranges and single ids cover 0-4, 13-17, 19-23, 29, 33 and 43, besides the two
// shared groups. Zone 18 is left out.
bool IsDayNightZone(int zone) {
  if (zone >= 0 && zone < 5) return true;
  if ((zone >= 13 && zone <= 16) || (zone >= 19 && zone <= 22)) return true;
  if (zone == 17 || zone == 23) return true;
  if (zone == 29 || zone == 33 || zone == 43) return true;
  return IsChungaeStairZone(zone) || IsCharonLand2OrGridZone(zone);
}

void SetDayLighting(int, int, int, int distance) {
  ApplySet(DAY_SET, DAY_SET.specular);
  SetFog(DayRow(), g_fDayFogStart + float(distance), g_fDayFogEnd + float(distance));
}

void SetNightLighting(int r, int g, int b, int distance) {
  ApplySet(NIGHT_SET, 0.0f);
  SetFog(ZoneColour{r, g, b}, g_fNightFogStart + float(distance), g_fNightFogEnd + float(distance));
}

void UpdateZoneFogLight() {
  const float d = FocusDistance();
  // Must come before the branches below, which all read the base distances.
  SetBaseDistances();

  // The overrides return early, so they win over dungeon, option and clock.
  if (g_iTimeOfDayOverride == TIME_OF_DAY_NOON) {
    ApplySet(DAY_SET, DAY_SET.specular);
    SetFog(DayRow(), g_fDayFogStart + d, g_fDayFogEnd + d);
    return;
  }
  if (g_iTimeOfDayOverride == TIME_OF_DAY_NIGHT) {
    ApplySet(NIGHT_SET, 0.3f);
    SetFog(NightRow(), g_fNightFogStart + d, g_fNightFogEnd + d);
    return;
  }
  // Dungeons take the night light without specular, but the fog colour of the day row. Their day
  // and night distances are equal, so using the day pair changes nothing.
  if (g_iZoneDungeonKind == 1) {
    ApplySet(NIGHT_SET, 0.0f);
    SetFog(DayRow(), g_fDayFogStart + d, g_fDayFogEnd + d);
    return;
  }

  // Zone 35 has day at all hours. The option counts just in day/night zones, where 1 holds day, 2
  // holds night and other values leave it to the clock.
  bool forcedDay = g_iCurrentZone == 35;
  bool forcedNight = false;
  if (IsDayNightZone(g_iCurrentZone)) {
    if (g_clientOptions.m_iDayLight == 1) forcedDay = true;
    if (g_clientOptions.m_iDayLight == 2) forcedNight = true;
  }
  // The fixed day and night calls take whole units; the ramps use the unrounded d.
  const int di = int(d);
  const ZoneColour& night = NightRow();
  const uint32_t c = g_iWorldClock;
  if (forcedDay) {
    SetDayLighting(night.r, night.g, night.b, di);
  } else if (forcedNight) {
    SetNightLighting(night.r, night.g, night.b, di);
  } else if (c < FOG_DUSK_FROM) {
    SetDayLighting(night.r, night.g, night.b, di);
  } else if (c < FOG_NIGHT_FROM) {
    // Dusk: clock 1800 gives day weight 1 and 2400 gives 600 / 1200 = 0.5. The branch has c below
    // FOG_NIGHT_FROM, so the unsigned subtraction can't wrap.
    float wd = float(FOG_NIGHT_FROM - c) / FOG_RAMP_LENGTH;
    Ramp(wd, 1.0f - wd, d);
  } else if (c < FOG_DAWN_FROM) {
    SetNightLighting(night.r, night.g, night.b, di);
  } else if (c < FOG_DAY_END) {
    // Dawn runs the other way: night weight is 1 at 4800 and 0.5 at 5400.
    float wn = float(FOG_DAY_END - c) / FOG_RAMP_LENGTH;
    Ramp(1.0f - wn, wn, d);
  }
  // Sets the distances again from the unrounded d, and also when the clock is past the last phase
  // and no branch above ran.
  if (g_bZoneIsJIsland) {
    g_fFogStart = g_fDayFogStart + d;
    g_fFogEnd = g_fDayFogEnd + d;
  }
}
