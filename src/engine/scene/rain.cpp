/*
 * Keeps one particle emitter raining around the camera. StartRain builds the emitter and a
 * separate vertex buffer and puts RainTickProc on the delayed-call list; each tick moves the drops
 * and emits new ones near the eye. Drawing skips the emitter's usual quads and writes long thin
 * streaks into g_pRainVB instead. g_pRainSystem being non-null is what marks the rain as running,
 * and StopRain frees both objects.
 */
#include "engine/scene/rain.h"

#include "core/pool/delayed_call_list.h"
#include "core/state/zone_facts.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_quad.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/world_clock.h"
#include "platform/math/vector.h"

BCParticleSystem* g_pRainSystem = nullptr;
GfxVertexBuffer* g_pRainVB = nullptr;

namespace {

// The streaks lean about 6.3 degrees from the vertical.
constexpr Vec3 kStreakAxis{0.11043153f, 0.9938837f, 0.0f};

}  // namespace

int IsRainNight(uint32_t worldClock) { return worldClock >= RAIN_NIGHT_FIRST && worldClock <= RAIN_NIGHT_LAST; }

void StartRain() {
  // A second call while it rains does nothing, so the emitter and buffer are not replaced and
  // leaked.
  if (g_iZoneDungeonKind != 0 || g_pRainSystem) return;
  GfxCreateVertexBuffer(RAIN_VB_BYTES, GFX_USAGE_WRITEONLY, PARTICLE_FVF, GFX_POOL_SYSTEMMEM, &g_pRainVB);
  BCParticleSystem* rain = new BCParticleSystem;
  rain->Allocate(RAIN_MAX_DROPS);
  rain->m_fLife = 20.0f;
  rain->m_vPos = {0, 1000, 0};
  rain->SetColorRange(1, 1, 1, 1, 1, 1);
  rain->SetFadeRange(1, 1);
  rain->SetSizeRange(1, 1, 1, 1);
  rain->SetVelocityScale(1);
  rain->SetDrag(0);
  rain->SetGravity(0, -1, 0);
  rain->SetTexture(RAIN_TEXTURE_PATH);
  rain->SetNightTexture(RAIN_NIGHT_TEXTURE_PATH);
  g_pRainSystem = rain;
  g_bcDelayedCallList.Add(&RainTickProc, nullptr, 0, 0, nullptr);
}

int RainTickProc(BCDelayedCall* /*entry*/) {
  // StopRain leaves the list alone, so a call can still arrive after the emitter is gone.
  if (!g_pRainSystem) return 0;
  g_pRainSystem->Update();
  const Vec3 eye = g_bcCamera.m_vEye;
  // At 40 drops a tick and a life of 20 ticks, about 800 are live at once, well below
  // RAIN_MAX_DROPS. A drop falls 6, 7 and so on up to 24 units, 285 in all, so it ends below the
  // eye height it started from.
  g_pRainSystem->EmitInRegion(eye.x - 250, eye.y + 200, eye.z - 250, eye.x + 250, eye.y + 250, eye.z + 250, 6, 40);
  return 1;
}

void DrawWeatherParticles() {
  if (g_pRainSystem) g_pRainSystem->DrawRain();
}

void StopRain() {
  delete g_pRainSystem;  // releases the emitter and its textures
  g_pRainSystem = nullptr;
  GfxSafeRelease(g_pRainVB);
}

void BCParticleSystem::DrawRain() {
  if (!m_pTexture || !g_pRainVB || !m_pParticles) return;
  m_pTexture->m_dwDrawFlags |= 3;
  void* data = nullptr;
  if (g_pRainVB->Lock(0, 0, &data, 0) != GFX_OK || !data) return;

  // The buffer holds RAIN_MAX_DROPS streaks whatever the emitter's size.
  const int room = int(RAIN_VB_BYTES / PARTICLE_QUAD_BYTES);
  const Vec3 eye = g_bcCamera.m_vEye;
  auto* out = static_cast<BCParticleVertex*>(data);
  int drawn = 0, met = 0;
  for (int i = 0; i < m_iMaxCount && met < m_iLiveCount && drawn < room; ++i) {
    const BCParticle& p = m_pParticles[i];
    if (p.m_fLife <= 0) continue;
    ++met;
    const Vec3 d = Vec3Normalize({eye.x - p.m_vPos.x, eye.y - p.m_vPos.y, eye.z - p.m_vPos.z});
    // The long axis stays fixed and the streak only turns about it towards the eye, so rain keeps
    // its slant from every view. Each streak is 1 unit wide and about 20 long.
    const Vec3 r = Vec3Normalize(Vec3Cross(kStreakAxis, d));
    const BCParticleVertex a = Corner(r, kStreakAxis, p.m_vPos, -0.5f, 10, 0, 0);
    const BCParticleVertex b = Corner(r, kStreakAxis, p.m_vPos, 0.5f, 10, 1, 0);
    const BCParticleVertex c = Corner(r, kStreakAxis, p.m_vPos, 0.5f, -10, 1, 1);
    const BCParticleVertex dd = Corner(r, kStreakAxis, p.m_vPos, -0.5f, -10, 0, 1);
    WriteQuad(out + 6 * drawn, a, b, c, dd);
    ++drawn;
  }
  g_pRainVB->Unlock();

  BCImage* picture = IsRainNight(g_iWorldClock) ? m_pNightTexture : m_pTexture;
  GfxSetTexture(0, picture ? picture->GetFrameTexture(0) : nullptr, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  DrawParticleQuads(g_pRainVB, 1, drawn);
}
