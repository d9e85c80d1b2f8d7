// A projectile: the visible flight of an attack or skill from a shooter to a
// target. It never decides damage; it shows the flight and, on arrival,
// plays the impact and tells the target that it was hit.
#pragma once

#include <cstdint>

#include "core/util/obj_handle.h"
#include "objects/vo_object.h"

class BCBulletDef;
class BCParticleSystem;
class CBTF;

inline constexpr int BULLET_LIGHTNING_POINTS = 20;
inline constexpr int BULLET_LIGHTNING_TICKS = 30;
inline constexpr int BULLET_BEAM_TICKS = 30;
// How near (in x and in z) the target must stand to the bolt's end to be hit.
inline constexpr float BULLET_LIGHTNING_REACH = 8.0f;
inline constexpr int BULLET_EMITTER_PARTICLES = 2000;
inline constexpr float BULLET_BEAM_PARTICLE_SPEED = 8.0f;

// Where a projectile came from, so that it goes back the same way.
enum BulletOrigin : uint8_t { BULLET_ORIGIN_POOL = 0, BULLET_ORIGIN_HEAP = 1 };

class BCBullet : public BCVoObject {
 public:
  BCBullet() = default;
  ~BCBullet() override;

  // Fresh from the definition; flight kind 3 gets its bolt's point buffer. 1.
  int Init(BCBulletDef* def);
  using BCVoObject::Init;

  int Invalidate() override;
  BCBullet* AsBullet() override { return this; }
  int GetTag() override { return m_iTag; }
  void SetTag(int tag) override { m_iTag = tag; }
  int EnterWorld(float x, float y, float z, int navTriangle, int a, int b) override;
  int Draw(int a, int b, int c) override;
  void LeaveWorld() override;
  // Gives a pooled projectile back (1); one made otherwise answers 0.
  int ReleaseToPool() override;
  int Tick(BCDelayedCall* entry) override;

  // Stores the start and target points and both handles, aims at the
  // target's body point when hit 0 asks for it, enters the world at the
  // start and registers for updates. 0 when entering fails.
  int Fire(float sx, float sy, float sz, float tx, float ty, float tz, BCVoObject* shooter, BCVoObject* target);
  using BCVoObject::Fire;

  // The 64-bit hit bonus: stored by the first, answered by the second.
  void GetBulletValueA(int64_t bonus) { m_i64HitBonus = bonus; }
  int64_t GetBulletValueB() override { return m_i64HitBonus; }
  using BCVoObject::GetBulletValueA;

  // The value hit 0 or 1 shows: the fixed value when set, else the hit's
  // base value x value 1 / 100, plus the bonus when that is not 0.
  int64_t GetHitValue(int index) const;
  // The fixed value when set, else the definition's value 1.
  int GetBaseValue() const;
  // 0 for level 0 or below, else (level - 1) / 6, at most 4.
  int GetLevelBand() const;

  BCBulletDef* m_pDef = nullptr;
  // A model the firing code may set: drawn in place of the flight effect.
  CBTF* m_pModel = nullptr;
  uint8_t m_abyCleared[32] = {};
  BCObjHandle m_hShooter;
  BCObjHandle m_hTarget;
  Vec3 m_vStart;
  Vec3 m_vTarget;
  int32_t m_iFixedHitValue = 0;
  int64_t m_i64HitBonus = 0;
  int16_t m_asValues[4] = {100, 0, 0, 0};
  int32_t m_iStepsLeft = 0;
  int32_t m_iTotalSteps = 0;
  uint8_t m_bStarted = 0;
  int32_t m_iEffectFrame = 0;
  int32_t m_iHitCount = 1;
  uint8_t m_byBodyPointMode = 0;
  Vec3 m_vDir;
  Vec3 m_vStep;
  Vec3* m_pLightning = nullptr;  // BULLET_LIGHTNING_POINTS points, kind 3 only
  float m_afArc[9] = {};
  float m_fArcProgress = 0.0f;
  uint8_t m_bHitEffects = 1;
  BCParticleSystem* m_pFlightEmitter = nullptr;
  BCParticleSystem* m_pTrailEmitter = nullptr;
  uint8_t m_bEmitting = 1;
  uint8_t m_bySpare = 0;
  int32_t m_iHitFilter = 0;
  int32_t m_iValue1000 = 1000;
  int32_t m_iLevel = 0;
  int32_t m_aiExtra[2] = {};
  int16_t m_asExtra[2] = {};
  int32_t m_iTag = 0;
  uint8_t m_bArrived = 0;
  BCBullet* m_pListPrev = nullptr;
  BCBullet* m_pListNext = nullptr;
  uint8_t m_byOrigin = BULLET_ORIGIN_POOL;

  // ---- what the attack code gives a projectile ----------------------------
  // Reset by Init. The command byte (the skill level byte of the shooter's
  // command), the volley index (0 or 1), the primary flag (1; cleared on the
  // second projectile of a volley), the 16-bit value of the firing item,
  // the values of the weapon's rare options and the worn-out marker (50
  // when the firing weapon had no durability left).
  uint8_t m_byCmdByte = 0;
  uint8_t m_byVolleyIndex = 0;
  uint8_t m_bPrimary = 1;
  int16_t m_sItemValue = 0;
  int32_t m_iOption9 = 0;
  int32_t m_iOption10x3 = 0;
  int32_t m_iOption22 = 0;
  int32_t m_aiOptionValues[8] = {};  // options 15, 14, 16, 17, 18, 19, 20, 21
  uint8_t m_byWornOut = 0;
  void ResetAttackValues();

 private:
  int TickInstant();
  int TickStraight();
  int TickLightning();
  int TickHoming();
  int TickArc();
  int TickBeam();
  // Kind 1 step 3 and the arc's wait: the trail's particles die out.
  int WaitForTrail();
  // Moves the trail emitter to the projectile, emits once and advances it.
  void FeedTrail();
  // The shooter's fire point and direction; 0 when the shooter is gone.
  int ShooterAim(Vec3* origin, Vec3* dir);
  // Plays the impact on the target (null: without one).
  void Impact(BCVoObject* target);
  void SpawnHitEffects(int hit, const Vec3& at);
  void RebuildBolt();
  void DrawBolt();
  // Kinds 2 and 6: the picture as a camera-facing beam from the start to
  // the projectile.
  void DrawBeam();
  // Kinds 0, 1 and 4: the model, else the flight effect of the level band
  // while emitting.
  void DrawFlight();
  // The target's body point when it is a unit, else its position.
  static Vec3 BodyPoint(BCVoObject* target);
};

// Draws every projectile of the list, head first, with the shared states of
// the projectile pass. Once per frame, from the world render.
void DrawAllBullets();

// The impact sound call; tests put a recorder here. Defaults to PlaySoundAt.
extern void (*g_pfnBulletImpactSound)(int index, int x, int y, int listenerX, int listenerY);
