/*
 * Runs pools of short-lived particles on the CPU, from emission to drawing. The emit methods
 * choose velocities or positions at random and go through Emit, which fills a dead slot from the
 * emitter's current settings. Update ages and moves the slots; the draw methods sort the live ones
 * and write two triangles for each into the emitter's own vertex buffer. A slot is live while its
 * life is above zero, and m_iLiveCount must match the number of such slots, because the loops stop
 * early on it.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/files/error_log.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_quad.h"
#include "engine/scene/unit_draw_scale.h"
#include "platform/math/vector.h"

ParticleSheetHooks g_particleSheetHooks;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// The C library's random numbers in the 0..32767 range the effect code
// scales by (glibc's rand reaches far beyond it).
inline int Rand15() { return std::rand() & 0x7FFF; }
// Both ends are reachable: 0 gives 0.0 and 32767 gives 1.0.
inline float Rho() { return float(Rand15()) / 32767.0f; }

inline float DistanceSq(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

GfxTexture* PictureTexture(BCImage* picture) { return picture ? picture->GetFrameTexture(0) : nullptr; }

void ReleasePicture(BCImage** picture) {
  delete *picture;
  *picture = nullptr;
}

// A failed load leaves an empty picture (the particles are drawn without a
// texture), with a line.
BCImage* LoadPicture(const char* path) {
  BCImage* picture = new BCImage;
  if (!picture->LoadFile(path, 0, 0)) WriteErrorLog("BCParticleSystem Cannot Load[%s]", path ? path : "");
  return picture;
}

}  // namespace

float RandomRange(float a, float b) { return a + float(Rand15()) * (b - a) / 32767.0f; }

void GetSpriteFrameWindow(const float* offsets, const float* uOffsets, int frameCount, int frame, float* a, float* b) {
  if (frameCount < 2 || !offsets || !uOffsets) {
    *a = 0.0f, *b = 1.0f;
    return;
  }
  // Frames outside the sheet stick to its ends: with 4 frames, frame 9 uses cell 3 and frame -1
  // uses cell 0.
  const int k = frame < frameCount - 1 ? (frame < 0 ? 0 : frame) : frameCount - 1;
  const float cell = uOffsets[1] - uOffsets[0];
  *a = offsets[k];
  *b = offsets[k] + cell;
}

BCParticleSystem::~BCParticleSystem() { Release(); }

int BCParticleSystem::Allocate(int maxCount) {
  // This also drops the pictures, so textures must be set after Allocate, not before.
  Release();
  if (maxCount <= 0) return 0;
  m_pParticles = new (std::nothrow) BCParticle[size_t(maxCount)];
  if (!m_pParticles) return 0;
  m_ppDrawList = new (std::nothrow) BCParticle*[size_t(maxCount)];
  if (!m_ppDrawList) {
    Release();
    return 0;
  }
  m_iMaxCount = maxCount;
  // A missing buffer does not fail the call: the particles still move, and DrawQuads checks m_pVB
  // itself.
  GfxCreateVertexBuffer(uint32_t(maxCount) * PARTICLE_QUAD_BYTES, GFX_USAGE_WRITEONLY, PARTICLE_FVF, GFX_POOL_SYSTEMMEM,
                        &m_pVB);
  m_iLiveCount = 0;
  return 1;
}

int BCParticleSystem::AllocateWithDirection(int maxCount, const Vec3& direction) {
  const int ok = Allocate(maxCount);
  m_vDirection = direction;
  return ok;
}

void BCParticleSystem::Release() {
  delete[] m_pParticles;
  m_pParticles = nullptr;
  delete[] m_ppDrawList;
  m_ppDrawList = nullptr;
  m_iMaxCount = 0;
  m_iLiveCount = 0;
  GfxSafeRelease(m_pVB);
  // A picture that was put into m_pTexture without SetTexture is borrowed, so it is only forgotten
  // here. The night picture has no such flag and is deleted as the emitter's own.
  if (m_bOwnsTexture) ReleasePicture(&m_pTexture);
  m_pTexture = nullptr;
  m_bOwnsTexture = 0;
  ReleasePicture(&m_pNightTexture);
}

void BCParticleSystem::SetColorRange(float r0, float g0, float b0, float r1, float g1, float b1) {
  m_vStartColor = {r0, g0, b0};
  m_vEndColor = {r1, g1, b1};
}

void BCParticleSystem::SetFadeRange(float start, float end) { m_fStartFade = start, m_fEndFade = end; }

void BCParticleSystem::SetSizeRange(float startW, float startH, float endW, float endH) {
  m_vStartSize = {startW, startH, 0};
  m_vEndSize = {endW, endH, 0};
}

void BCParticleSystem::SetTexture(const char* path) {
  if (m_bOwnsTexture) ReleasePicture(&m_pTexture);
  m_pTexture = LoadPicture(path);
  m_bOwnsTexture = 1;
}

void BCParticleSystem::SetNightTexture(const char* path) {
  ReleasePicture(&m_pNightTexture);
  m_pNightTexture = LoadPicture(path);
}

BCParticle* BCParticleSystem::Spawn() {
  if (m_iMaxCount == 0 || m_iLiveCount >= m_iMaxCount || !m_pParticles) return nullptr;
  for (int i = 0; i < m_iMaxCount; ++i)
    if (m_pParticles[i].m_fLife <= 0) {
      // The slot is counted before it is alive, so the caller must give it a life above zero at
      // once or the count no longer matches the array.
      ++m_iLiveCount;
      return &m_pParticles[i];
    }
  return nullptr;
}

void BCParticleSystem::Emit(float vx, float vy, float vz) {
  BCParticle* p = Spawn();
  if (!p) return;
  float life = m_bRandomLife ? m_fLife * float(Rand15()) / 32767.0f : m_fLife;
  // The floor keeps the divisions below away from zero. A particle with life 1 dies in its next
  // Update without moving.
  if (life <= 1.0f) life = 1.0f;
  p->m_fLife = life;
  p->m_vPos = m_vPos;
  p->m_vVel = {vx, vy, vz};
  p->m_vColor = m_vStartColor;
  // Steps are per tick over the whole life, but the last tick kills the particle instead of moving
  // it. A value going from 1 to 0 with life 4 steps by -0.25 and passes 0.75, 0.5 and 0.25.
  p->m_vColorStep = {(m_vEndColor.x - m_vStartColor.x) / life, (m_vEndColor.y - m_vStartColor.y) / life,
                     (m_vEndColor.z - m_vStartColor.z) / life};
  p->m_fFade = m_fStartFade;
  p->m_fFadeStep = (m_fEndFade - m_fStartFade) / life;
  p->m_vSize = m_vStartSize;
  p->m_vSizeStep = {(m_vEndSize.x - m_vStartSize.x) / life, (m_vEndSize.y - m_vStartSize.y) / life,
                    (m_vEndSize.z - m_vStartSize.z) / life};
  p->m_fVelScale = m_fVelScale;
  p->m_fDrag = m_fDrag;
  p->m_iAge = 0;
}

void BCParticleSystem::EmitSphere(float speed, int n) {
  // Counting starts at 1, so n = 10 emits nine particles and n = 1 emits none; EmitScatter,
  // EmitInBox and EmitDirectional count the same way.
  for (int i = 1; i < n; ++i) {
    const float r0 = Rho();
    // Scaling the whole degrees by a second random factor crowds the angles towards 0, which is
    // the +x direction. Each axis then gets its own factor, so speed is only an upper bound for
    // each component.
    const float theta = float(Rand15() % 360) * r0 * kDegToRad;
    const float phi = 2.0f * kPi * Rho();
    const float r1 = Rho(), r2 = Rho(), r3 = Rho();
    Emit(std::cos(theta) * speed * r1, std::sin(theta) * std::cos(phi) * speed * r2,
         std::sin(theta) * std::sin(phi) * speed * r3);
  }
}

void BCParticleSystem::EmitScatter(float radius, int n) {
  // Emit reads position and size from the members, so they are changed for each particle and put
  // back after the loop.
  const Vec3 pos = m_vPos, startSize = m_vStartSize;
  const float w = startSize.x;
  for (int i = 1; i < n; ++i) {
    // The size lies between half the start width and the full width: a width of 4 gives 2 to 4.
    // Start and end are set equal, so the size step is zero and the particle keeps its size.
    const float s = w / 2 + w * Rho() / 2;
    m_vStartSize = m_vEndSize = {s, s, s};
    const float m = float(Rand15() % 360) * Rho() * kDegToRad;
    const float v = kPi / 2 * Rho();
    const float r1 = Rho(), r2 = Rho(), r3 = Rho();
    m_vPos = {pos.x + std::cos(m) * radius * r1, pos.y + std::cos(v) * std::sin(m) * radius * r2,
              pos.z + std::sin(m) * std::sin(v) * radius * r3};
    Emit(0, 0, 0);
  }
  m_vPos = pos;
  m_vStartSize = startSize;
}

void BCParticleSystem::EmitInBox(float /*ignored*/, int n) {
  const Vec3 pos = m_vPos;
  // Offsets in integer steps across the box.
  const auto offset = [](float half) {
    // A half extent of 10 gives a span of 21 and offsets from -10 to 10; 2.5 gives a span of 5 and
    // offsets from -2.5 to 1.5. The guard below keeps a negative extent from making the divisor
    // zero or negative.
    const int span = 2 * int(std::floor(half)) + 1;
    return float(Rand15() % (span > 0 ? span : 1)) - half;
  };
  for (int i = 1; i < n; ++i) {
    const float ox = offset(m_vBox.x), oy = offset(m_vBox.y), oz = offset(m_vBox.z);
    m_vPos = {pos.x + ox, pos.y + oy, pos.z + oz};
    Emit(0, 0, 0);
  }
  m_vPos = pos;
}

void BCParticleSystem::EmitDirectional(float speed, int n) {
  for (int i = 1; i < n; ++i) {
    // These three values are dropped, but they advance the shared random sequence; without them
    // every later draw would change.
    Rand15(), Rand15(), Rand15();
    const float rx = Rho(), ry = Rho(), rz = Rho();
    // Each component of the direction is shifted by up to 0.25 either way before the speed is
    // applied, and the result is not normalised.
    Emit(speed * (m_vDirection.x + (rx - 0.5f) * 0.5f), speed * (m_vDirection.y + (ry - 0.5f) * 0.5f),
         speed * (m_vDirection.z + (rz - 0.5f) * 0.5f));
  }
}

void BCParticleSystem::EmitInRegion(float x1, float y1, float z1, float x2, float y2, float z2, float fallSpeed,
                                    int count) {
  const Vec3 pos = m_vPos;
  for (int i = 0; i < count; ++i) {
    const float rx = Rho(), ry = Rho(), rz = Rho();
    m_vPos = {x1 + (x2 - x1) * rx, y1 + (y2 - y1) * ry, z1 + (z2 - z1) * rz};
    Emit(0, -fallSpeed, 0);
  }
  m_vPos = pos;
}

void BCParticleSystem::Update() {
  if (!m_pParticles) return;
  // A separate copy of the count lets the loop stop after the last live slot while deaths lower
  // m_iLiveCount on the way.
  int remaining = m_iLiveCount;
  for (int i = 0; i < m_iMaxCount && remaining > 0; ++i) {
    BCParticle& p = m_pParticles[i];
    if (p.m_fLife <= 0) continue;
    --remaining;
    p.m_fLife -= 1.0f;
    if (p.m_fLife > 0) {
      // The position moves by the old velocity, and drag and gravity act afterwards. With velocity
      // -6, gravity -1 and no drag, the particle falls 6, then 7, then 8.
      p.m_vPos.x += p.m_vVel.x * p.m_fVelScale;
      p.m_vPos.y += p.m_vVel.y * p.m_fVelScale;
      p.m_vPos.z += p.m_vVel.z * p.m_fVelScale;
      p.m_vColor.x += p.m_vColorStep.x, p.m_vColor.y += p.m_vColorStep.y, p.m_vColor.z += p.m_vColorStep.z;
      p.m_fFade += p.m_fFadeStep;
      p.m_vSize.x += p.m_vSizeStep.x, p.m_vSize.y += p.m_vSizeStep.y, p.m_vSize.z += p.m_vSizeStep.z;
      const float keep = 1.0f - p.m_fDrag;
      p.m_vVel = {p.m_vVel.x * keep + m_vGravity.x, p.m_vVel.y * keep + m_vGravity.y, p.m_vVel.z * keep + m_vGravity.z};
      ++p.m_iAge;
    } else {
      --m_iLiveCount;
    }
  }
}

void BCParticleSystem::Draw() { DrawQuads(g_fUnitDrawScale); }
void BCParticleSystem::DrawFullSize() { DrawQuads(1.0f); }

void BCParticleSystem::DrawQuads(float scale) {
  if (!m_pVB || !m_pParticles || !m_ppDrawList) return;
  const int savedRef = GetAlphaTestRef();
  SetAlphaTestRef(10);
  void* data = nullptr;
  if (m_pVB->Lock(0, 0, &data, 0) != GFX_OK || !data) {
    SetAlphaTestRef(savedRef);  // a skipped frame leaves the setting as it was
    return;
  }

  // Far to near from the eye; equal distances keep array order.
  const Vec3 eye = g_bcCamera.m_vEye;
  int listed = 0;
  for (int i = 0; i < m_iMaxCount && listed < m_iLiveCount; ++i)
    if (m_pParticles[i].m_fLife > 0) m_ppDrawList[listed++] = &m_pParticles[i];
  // std::sort is not stable, so the slot address breaks ties and keeps the order of equal
  // distances fixed from frame to frame.
  std::sort(m_ppDrawList, m_ppDrawList + listed, [&eye](const BCParticle* a, const BCParticle* b) {
    const float da = DistanceSq(a->m_vPos, eye), db = DistanceSq(b->m_vPos, eye);
    return da != db ? da > db : a < b;
  });

  const float* sheetU = nullptr;
  const float* sheetV = nullptr;
  int sheetFrames = 0;
  // Without the hook the frame count stays 0, and GetSpriteFrameWindow then returns the whole
  // texture.
  if (m_pSpriteSheet && g_particleSheetHooks.pfnSheetFrames)
    g_particleSheetHooks.pfnSheetFrames(m_pSpriteSheet, &sheetU, &sheetV, &sheetFrames);

  auto* out = static_cast<BCParticleVertex*>(data);
  for (int i = 0; i < listed; ++i) {
    const BCParticle& p = *m_ppDrawList[i];
    // d points to the eye, r is sideways and level, and u completes the basis, so the quad faces
    // the eye with its top upwards.
    const Vec3 d = Vec3Normalize({eye.x - p.m_vPos.x, eye.y - p.m_vPos.y, eye.z - p.m_vPos.z});
    const Vec3 r = Vec3Normalize(Vec3Cross({0, 1, 0}, d));
    const Vec3 u = Vec3Cross(d, r);
    // Corner takes these as distances from the centre, so a size of 1 at scale 1 makes a quad 2
    // units wide.
    const float w = p.m_vSize.x * scale, h = p.m_vSize.y * scale;
    float ua = 0, ub = 1, va = 0, vb = 1;
    if (m_pSpriteSheet) {
      // The age serves as the frame number: one cell per tick, then the last cell until death.
      GetSpriteFrameWindow(sheetU, sheetU, sheetFrames, p.m_iAge, &ua, &ub);
      GetSpriteFrameWindow(sheetV, sheetU, sheetFrames, p.m_iAge, &va, &vb);
    }
    WriteQuad(out + 6 * i, Corner(r, u, p.m_vPos, -w, h, ua, va), Corner(r, u, p.m_vPos, w, h, ub, va),
              Corner(r, u, p.m_vPos, w, -h, ub, vb), Corner(r, u, p.m_vPos, -w, -h, ua, vb));
  }
  m_pVB->Unlock();

  if (m_pTexture) {
    GfxSetTexture(0, PictureTexture(m_pTexture), 0);
  } else if (m_pSpriteSheet && g_particleSheetHooks.pfnSheetFirstPicture) {
    BCImage* first = g_particleSheetHooks.pfnSheetFirstPicture(m_pSpriteSheet);
    if (first) GfxSetTexture(0, PictureTexture(first), 0);
  }
  GfxSetCullMode(GFX_CULL_NONE, 0);
  // With the depth test off, only the drawing order decides what covers what, which is why the
  // list was sorted.
  GfxSetZEnable(0, 0);
  DrawParticleQuads(m_pVB, 10, listed);
  SetAlphaTestRef(savedRef);
}
