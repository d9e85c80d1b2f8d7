// The weather: rain as an emitter that follows the camera, drops falling in
// streaks, with a night texture by the world clock. It lives from StartRain
// to StopRain and moves on the delayed-call list, once per simulation tick.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

class BCParticleSystem;
struct BCDelayedCall;

inline constexpr int RAIN_MAX_DROPS = 2000;
inline constexpr uint32_t RAIN_VB_BYTES = 240000;  // 2000 streaks of 120 bytes
inline constexpr const char* RAIN_TEXTURE_PATH = ".\\img\\sfx\\rain0.tga";
inline constexpr const char* RAIN_NIGHT_TEXTURE_PATH = ".\\img\\sfx\\night_rain0.tga";
// The world clock's night, during which the night texture is drawn.
inline constexpr uint32_t RAIN_NIGHT_FIRST = 2400;
inline constexpr uint32_t RAIN_NIGHT_LAST = 5399;

extern BCParticleSystem* g_pRainSystem;
extern GfxVertexBuffer* g_pRainVB;

void StartRain();
int RainTickProc(BCDelayedCall* entry);
void DrawWeatherParticles();
void StopRain();
// 1 when the clock lies in the night span.
int IsRainNight(uint32_t worldClock);
