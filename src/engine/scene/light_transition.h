// Light transitions: ramps of the zone's sky colour, fog distances, world
// light and zone colour from their values at the start towards one of
// three fixed presets, over 9000 simulation ticks, run from the delayed-call
// list. Two transitions running at once both write the same values.
// Main thread only.
#pragma once

#include <cstdint>

struct BCDelayedCall;

inline constexpr int LIGHT_TRANSITION_TICKS = 9000;

// Each schedules its transition on g_bcDelayedCallList and takes the
// current values as its start; 0 when the list could not take it.
int StartLightTransition1();
int StartLightTransition2();
int StartLightTransition3();

// The blend of one value at the ramp word b (LIGHT_TRANSITION_TICKS at the
// start, 0 at the end): integers in unsigned arithmetic, floats in single
// precision.
uint32_t BlendLightTransition(uint32_t start, uint32_t preset, uint32_t b);
float BlendLightTransition(float start, float preset, uint32_t b);
