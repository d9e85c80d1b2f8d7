/*
 * Blends sky colour, zone colour, world light and fog from their present values to a preset over a
 * counted number of ticks. Starting a transition adds a delayed call, puts the tick count in its
 * entry and captures the present values. Each tick then writes the blend straight into the shared
 * globals and lowers the count. Transitions running together write the same globals, so the last
 * tick to run decides what is seen.
 */
#include "engine/scene/light_transition.h"

#include "core/pool/delayed_call_list.h"
#include "core/state/current_zone.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/time_of_day.h"
#include "engine/scene/world_light.h"
#include "engine/scene/zone_colour.h"

namespace {

// Every value a transition moves.
struct LightValues {
  uint32_t sky[3];
  float diffuse[3];
  float ambient[3];
  float specular[3];
  uint32_t zone[3];
  float fogStart, fogEnd;
};

enum { TRANSITION_COUNT = 3 };
// The third transition ends on the zone's own colour instead of a preset.
constexpr int TRANSITION_TO_ZONE_COLOR = 2;

// The zone colour in the third row is only a filler, since Tick replaces it before blending.
const LightValues PRESETS[TRANSITION_COUNT] = {
    {{106, 110, 52}, {1.0f, 0.95f, 0.02f}, {0.24f, 0.24f, 0.4f}, {0, 0, 0}, {37, 60, 56}, 850, 3200},
    {{62, 49, 24}, {0.2f, 0.15f, 0.02f}, {0.24f, 0.24f, 0.4f}, {0, 0, 0}, {32, 17, 24}, 850, 3200},
    {{255, 255, 255}, {1.0f, 1.0f, 1.0f}, {0.35f, 0.35f, 0.35f}, {0.9f, 0.9f, 0.9f}, {0, 0, 0}, 1850, 4000},
};

// One start record per transition, so starting one does not disturb the start values of another.
LightValues g_transitionStart[TRANSITION_COUNT];

// Returns a reference, so the same helper serves for reading and for assignment; alpha is not
// reachable through it.
float& Channel(ColorF& color, int c) { return c == 0 ? color.r : c == 1 ? color.g : color.b; }
int32_t& Channel(ZoneColour& color, int c) { return c == 0 ? color.r : c == 1 ? color.g : color.b; }
int32_t Channel(const ZoneColour& color, int c) { return c == 0 ? color.r : c == 1 ? color.g : color.b; }

void Capture(LightValues* v) {
  for (int c = 0; c < 3; ++c) {
    v->sky[c] = uint32_t(g_skyColor[c]);
    v->zone[c] = uint32_t(Channel(g_zoneColor, c));
    v->diffuse[c] = Channel(g_worldLight.Diffuse, c);
    v->ambient[c] = Channel(g_worldLight.Ambient, c);
    v->specular[c] = Channel(g_worldLight.Specular, c);
  }
  v->fogStart = g_fFogStart;
  v->fogEnd = g_fFogEnd;
}

int Tick(int transition, BCDelayedCall* entry) {
  // The ticks left, which is also the weight of the start values: the full count reproduces the
  // start and 0 gives exactly the preset.
  uint32_t b = uint32_t(entry->m_iValue);
  const LightValues& start = g_transitionStart[transition];
  // A copy, because the zone colour may be overwritten below while the table stays constant.
  LightValues preset = PRESETS[transition];
  if (transition == TRANSITION_TO_ZONE_COLOR) {
    // Read on every tick; a zone id outside the table takes the login
    // scene's row rather than reading past it.
    const int current = g_iCurrentZone;
    int zone = current >= 0 && current < ZONE_COUNT ? current : 0;
    for (int c = 0; c < 3; ++c) preset.zone[c] = uint32_t(Channel(g_zoneFogLightTable[zone], c));
  }
  for (int c = 0; c < 3; ++c) {
    g_skyColor[c] = int32_t(BlendLightTransition(start.sky[c], preset.sky[c], b));
    Channel(g_zoneColor, c) = int32_t(BlendLightTransition(start.zone[c], preset.zone[c], b));
    Channel(g_worldLight.Diffuse, c) = BlendLightTransition(start.diffuse[c], preset.diffuse[c], b);
    Channel(g_worldLight.Ambient, c) = BlendLightTransition(start.ambient[c], preset.ambient[c], b);
    Channel(g_worldLight.Specular, c) = BlendLightTransition(start.specular[c], preset.specular[c], b);
  }
  g_fFogStart = BlendLightTransition(start.fogStart, preset.fogStart, b);
  g_fFogEnd = BlendLightTransition(start.fogEnd, preset.fogEnd, b);
  // Answers 1 while ticks remain. The tick at 0 still writes the preset above before answering 0,
  // so the blend ends exactly on its target.
  if (b >= 1) {
    entry->m_iValue = int(b - 1);
    return 1;
  }
  return 0;
}

int TickTransition1(BCDelayedCall* entry) { return Tick(0, entry); }
int TickTransition2(BCDelayedCall* entry) { return Tick(1, entry); }
int TickTransition3(BCDelayedCall* entry) { return Tick(2, entry); }

int Start(int transition, DelayedCallFn tick) {
  BCDelayedCall* entry = g_bcDelayedCallList.Add(tick, nullptr, 0, 0, nullptr);
  // When no entry is available the transition does not start, and the captured start values stay
  // untouched.
  if (entry == nullptr) return 0;
  entry->m_iValue = LIGHT_TRANSITION_TICKS;
  Capture(&g_transitionStart[transition]);
  return 1;
}

}  // namespace

uint32_t BlendLightTransition(uint32_t start, uint32_t preset, uint32_t b) {
  // b must not exceed LIGHT_TRANSITION_TICKS, or the unsigned subtraction wraps. Halfway from 200
  // to 100 gives 150, and the division drops any fraction. Multiplying before dividing keeps the
  // weights from truncating to zero.
  return (start * b + preset * (uint32_t(LIGHT_TRANSITION_TICKS) - b)) / uint32_t(LIGHT_TRANSITION_TICKS);
}

float BlendLightTransition(float start, float preset, uint32_t b) {
  // The subtraction is done on integers before the conversion, so the same limit on b holds here.
  return (start * float(b) + preset * float(uint32_t(LIGHT_TRANSITION_TICKS) - b)) / float(LIGHT_TRANSITION_TICKS);
}

int StartLightTransition1() { return Start(0, TickTransition1); }
int StartLightTransition2() { return Start(1, TickTransition2); }
int StartLightTransition3() { return Start(2, TickTransition3); }
