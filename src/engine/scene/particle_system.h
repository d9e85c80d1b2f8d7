// CPU particle emitters: a fixed pool of particles emitted with a velocity,
// moved once per simulation tick and drawn as camera-facing textured quads,
// far to near. Projectiles, glows and special effects own emitters; the
// rain (rain.h) is one of its own. Nothing allocates after Allocate.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "platform/math/math_types.h"

class BCImage;
class BCSfxBSI;

// Position and one texture coordinate pair (FVF XYZ | TEX1), 20 bytes; six
// vertices (two triangles) per particle.
struct BCParticleVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(BCParticleVertex) == 20, "particle vertex");
inline constexpr uint32_t PARTICLE_FVF = 0x102;
inline constexpr uint32_t PARTICLE_QUAD_BYTES = 6 * sizeof(BCParticleVertex);  // 120

// What the emitters read of a sprite sheet (a special effect whose
// per-frame U and V offsets cut a texture into cells), installed by the
// effect class; until then every particle shows its whole texture.
struct ParticleSheetHooks {
  // The per-frame U and V offsets (either may be null) and the frame count.
  void (*pfnSheetFrames)(BCSfxBSI* sheet, const float** u, const float** v, int* frameCount) = nullptr;
  BCImage* (*pfnSheetFirstPicture)(BCSfxBSI* sheet) = nullptr;
};
extern ParticleSheetHooks g_particleSheetHooks;

// The texture window of sprite-sheet cell frame along one axis: offsets[k]
// and offsets[k] + the cell size (U[1] - U[0]), k = min(frame, count - 1);
// (0, 1) with fewer than two frames or without the arrays.
void GetSpriteFrameWindow(const float* offsets, const float* uOffsets, int frameCount, int frame, float* a, float* b);

struct BCParticle {
  float m_fLife = -1.0f;
  Vec3 m_vPos;
  Vec3 m_vVel;
  Vec3 m_vSize, m_vSizeStep;
  float m_fVelScale = 1.0f;
  Vec3 m_vColor, m_vColorStep;
  float m_fFade = 0, m_fFadeStep = 0;
  float m_fDrag = 0;
  int32_t m_iAge = 0;
};

// a + rand x (b - a) / 32767.
float RandomRange(float a, float b);

class BCParticleSystem {
 public:
  BCParticleSystem() = default;
  ~BCParticleSystem();
  BCParticleSystem(const BCParticleSystem&) = delete;
  BCParticleSystem& operator=(const BCParticleSystem&) = delete;

  // The particles (each dead), the draw list and a vertex buffer for the
  // whole pool. 0 when the pool could not be made.
  int Allocate(int maxCount);
  int AllocateWithDirection(int maxCount, const Vec3& direction);
  void Release();

  void SetGravity(float x, float y, float z) { m_vGravity = {x, y, z}; }
  void SetDrag(float d) { m_fDrag = d; }
  void SetVelocityScale(float s) { m_fVelScale = s; }
  void SetColorRange(float r0, float g0, float b0, float r1, float g1, float b1);
  void SetFadeRange(float start, float end);
  void SetSizeRange(float startW, float startH, float endW, float endH);
  // A new picture loaded from path (empty when the load fails), owned.
  void SetTexture(const char* path);
  void SetNightTexture(const char* path);

  void Emit(float vx, float vy, float vz);
  void EmitSphere(float speed, int n);
  void EmitScatter(float radius, int n);
  void EmitInBox(float ignored, int n);
  void EmitDirectional(float speed, int n);
  void EmitInRegion(float x1, float y1, float z1, float x2, float y2, float z2, float fallSpeed, int count);

  // One simulation tick.
  void Update();
  // Quads of half size size x g_fUnitDrawScale; DrawFullSize: size itself.
  void Draw();
  void DrawFullSize();
  // The rain's streaks into g_pRainVB (rain.h).
  void DrawRain();

  BCParticle* m_pParticles = nullptr;
  BCParticle** m_ppDrawList = nullptr;
  uint8_t m_bRandomLife = 0;
  int32_t m_iMaxCount = 0;
  Vec3 m_vGravity{0, 0, 0};
  Vec3 m_vDirection{0, 0, 0};
  float m_fDrag = 0;
  float m_fLife = 0;
  Vec3 m_vPos{0, 0, 0};
  Vec3 m_vStartSize{1, 1, 1}, m_vEndSize{0, 0, 0};
  Vec3 m_vBox{0, 0, 0};
  float m_fVelScale = 1.0f;
  Vec3 m_vStartColor{1, 1, 1}, m_vEndColor{1, 1, 1};
  float m_fStartFade = 0, m_fEndFade = 0;
  BCSfxBSI* m_pSpriteSheet = nullptr;
  BCImage* m_pTexture = nullptr;
  BCImage* m_pNightTexture = nullptr;
  uint8_t m_bOwnsTexture = 0;
  GfxVertexBuffer* m_pVB = nullptr;
  int32_t m_iLiveCount = 0;

 private:
  void DrawQuads(float scale);
  // The first dead slot, or null when the pool is full.
  BCParticle* Spawn();
};
