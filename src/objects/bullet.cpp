/*
 * Carries a projectile from the shot to its impact. Fire stores the end points and the handles of
 * shooter and target and registers the object for updates; from then on Tick picks the routine for
 * the definition's flight kind. The stepped flights set themselves up on their first tick, guarded
 * by m_bStarted, and count down m_iStepsLeft. A tick returns 1 to go on and 0 after LeaveWorld,
 * which may free the object, so nothing may touch a member after that call. Hit effects and sounds
 * go through SpawnHitEffects.
 */
#include "objects/bullet.h"

#include <cmath>
#include <new>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/sound/sound_mgr.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"

// Replaceable hook for the impact sound; SpawnHitEffects tests it, so null turns the sound off.
void (*g_pfnBulletImpactSound)(int index, int x, int y, int listenerX, int listenerY) = PlaySoundAt;

namespace {
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(const Vec3& a, float s) { return Vec3{a.x * s, a.y * s, a.z * s}; }
float Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Steps of speed over a distance; a speed of 0 or less (or a non-finite
// distance) arrives at once rather than dividing by zero.
int StepsOver(float distance, float speed) {
  // The comparison is negated so that a NaN speed also ends here.
  if (!(speed > 0.0f) || !std::isfinite(distance)) return 0;
  // The count is cut to whole steps: distance 100 at speed 30 gives 3, and callers make up the
  // remaining 10 by setting the end position.
  const float steps = distance / speed;
  // Keeps the conversion to int in range; a larger count is treated as 0 steps.
  if (!(steps < 2147483000.0f)) return 0;
  return int(steps);
}

// The direction from a to b; a zero-length span keeps the last good one.
Vec3 DirectionOr(const Vec3& from, const Vec3& to, const Vec3& last, float* outLength) {
  const Vec3 span = Sub(to, from);
  const float length = Length(span);
  *outLength = length;
  // The length has already been handed out, so a caller can still tell a zero span although it
  // gets a usable direction.
  if (!(length > 0.0f) || !std::isfinite(length)) return last;
  return Scale(span, 1.0f / length);
}
// An emitter of 2000 particles from part 0 of an effect definition, placed
// at a point; null when the definition has no part 0 (yet).
BCParticleSystem* MakeEmitter(BCVoObjectDef* def, const Vec3& at, const Vec3* direction) {
  // A null definition or one of another type gives null here and ends in the quiet return; only a
  // failed allocation is logged. The caller owns the emitter that comes back.
  BCSfxDef* sfx = dynamic_cast<BCSfxDef*>(def);
  BCSfxBSI* part = sfx ? sfx->GetPart(0) : nullptr;
  if (part == nullptr) return nullptr;
  BCParticleSystem* emitter = new (std::nothrow) BCParticleSystem;
  const int made = emitter == nullptr ? 0
                   : direction        ? emitter->AllocateWithDirection(BULLET_EMITTER_PARTICLES, *direction)
                                      : emitter->Allocate(BULLET_EMITTER_PARTICLES);
  if (!made) {
    WriteErrorLog("BCBullet::MakeEmitter Allocate Error[%d]", def->m_iDefId);
    delete emitter;
    return nullptr;
  }
  const float start = float(sfx->m_aiStartSize[0]), end = float(sfx->m_aiEndSize[0]);
  emitter->m_pSpriteSheet = part;
  emitter->m_vPos = at;
  emitter->SetSizeRange(start, start, end, end);
  emitter->m_fLife = float(sfx->m_aiParticleLife[0]);
  emitter->m_bRandomLife = sfx->m_abyRandomLife[0];
  // The spawn box is set for emitters without a direction, which are fed through EmitInBox.
  if (direction == nullptr)
    emitter->m_vBox = Vec3{float(sfx->m_aiSpawnX[0]), float(sfx->m_aiSpawnY[0]), float(sfx->m_aiSpawnZ[0])};
  return emitter;
}

int EmissionCount(BCVoObjectDef* def) {
  BCSfxDef* sfx = dynamic_cast<BCSfxDef*>(def);
  return sfx ? sfx->m_aiEmissionCount[0] : 0;
}
}  // namespace

BCBullet::~BCBullet() {
  delete[] m_pLightning;
  delete m_pFlightEmitter;
  delete m_pTrailEmitter;
}

int BCBullet::Init(BCBulletDef* def) {
  BCVoObject::Init(def);
  delete[] m_pLightning;
  // The origin byte must survive the reset, since ReleaseToPool decides by it whether the object
  // goes back to the pool.
  const uint8_t origin = m_byOrigin;
  m_pDef = def;
  m_pModel = nullptr;
  for (uint8_t& b : m_abyCleared) b = 0;
  m_hShooter.Set(nullptr);
  m_hTarget.Set(nullptr);
  m_vStart = Vec3{};
  m_vTarget = Vec3{};
  m_iFixedHitValue = 0;
  m_i64HitBonus = 0;
  m_asValues[0] = 100;
  m_asValues[1] = m_asValues[2] = m_asValues[3] = 0;
  m_iStepsLeft = 0;
  m_iTotalSteps = 0;
  m_bStarted = 0;
  m_iEffectFrame = 0;
  m_iHitCount = 1;
  m_byBodyPointMode = 0;
  m_vDir = Vec3{};
  m_vStep = Vec3{};
  m_pLightning = nullptr;
  for (float& f : m_afArc) f = 0.0f;
  m_fArcProgress = 0.0f;
  m_bHitEffects = 1;
  m_pFlightEmitter = nullptr;
  m_pTrailEmitter = nullptr;
  m_bEmitting = 1;
  m_bySpare = 0;
  m_iHitFilter = 0;
  m_iValue1000 = 1000;
  m_iLevel = 0;
  m_aiExtra[0] = m_aiExtra[1] = 0;
  m_asExtra[0] = m_asExtra[1] = 0;
  m_iTag = 0;
  m_bArrived = 0;
  m_pListPrev = nullptr;
  m_pListNext = nullptr;
  m_byOrigin = origin;
  ResetAttackValues();
  // Only the lightning kind needs the point buffer. A failed allocation is logged and Init still
  // answers 1; RebuildBolt then does nothing and the flight runs its ticks without points.
  if (def && def->m_iFlightKind == BULLET_FLIGHT_LIGHTNING) {
    m_pLightning = new (std::nothrow) Vec3[BULLET_LIGHTNING_POINTS];
    if (m_pLightning == nullptr) WriteErrorLog("BCBullet::Init lightning buffer Error[%d]", def->m_iDefId);
  }
  return 1;
}

void BCBullet::ResetAttackValues() {
  m_byCmdByte = 0;
  m_byVolleyIndex = 0;
  m_bPrimary = 1;
  m_sItemValue = 0;
  m_iOption9 = m_iOption10x3 = m_iOption22 = 0;
  for (int32_t& v : m_aiOptionValues) v = 0;
  m_byWornOut = 0;
}

// The pointers are nulled after the delete because LeaveWorld calls this and may then delete the
// object, whose destructor deletes the same three pointers again.
int BCBullet::Invalidate() {
  delete[] m_pLightning;
  m_pLightning = nullptr;
  delete m_pFlightEmitter;
  m_pFlightEmitter = nullptr;
  delete m_pTrailEmitter;
  m_pTrailEmitter = nullptr;
  return BCVoObject::Invalidate();
}

int BCBullet::EnterWorld(float x, float y, float z, int, int, int) {
  SetPos(Vec3{x, y, z});
  return 1;
}

// An answer of 0 means the object did not come from the pool, and LeaveWorld then deletes it.
int BCBullet::ReleaseToPool() {
  if (m_byOrigin != BULLET_ORIGIN_POOL) return 0;
  return g_bcBulletPool.FreeInstance(this);
}

// The state is set first, then the resources are freed and the list entry removed, all before the
// memory may go. Callers must return right after this.
void BCBullet::LeaveWorld() {
  m_byState = VO_STATE_GONE;
  Invalidate();
  RemoveBulletList(this);
  // A registered projectile is the registry's to free; otherwise it goes
  // back where it came from.
  if (m_iRegIndex != 0) {
    g_bcInstMgr.RemoveLater(this);
    return;
  }
  if (ReleaseToPool() == 0) delete this;
}

int BCBullet::Fire(float sx, float sy, float sz, float tx, float ty, float tz, BCVoObject* shooter,
                   BCVoObject* target) {
  m_vStart = Vec3{sx, sy, sz};
  m_vTarget = Vec3{tx, ty, tz};
  m_hShooter.Set(shooter);
  m_hTarget.Set(target);
  // A flagged first body point replaces the target coordinates the caller passed.
  if (m_pDef && m_pDef->m_abyBodyPoint[0] && target) m_vTarget = BodyPoint(target);
  if (!EnterWorld(sx, sy, sz, -1, 0, 0)) return 0;
  RegisterUpdate();
  return 1;
}

int64_t BCBullet::GetHitValue(int index) const {
  if (m_iFixedHitValue) return m_iFixedHitValue;
  if (m_pDef == nullptr || index < 0 || index >= BULLET_HITS) return 0;
  // The hit's entry is a percentage of value 0: 250 at 80 gives 200. Widening to 64 bits before
  // the multiplication avoids overflow.
  const int64_t v = int64_t(m_pDef->m_aiValues[7 + index]) * m_pDef->m_aiValues[0] / 100;
  // A hit without a value gets no bonus either. The division can cause this too: 1 at 50 percent
  // is cut to 0.
  if (v == 0) return 0;
  return v + m_i64HitBonus;
}

int BCBullet::GetBaseValue() const {
  if (m_iFixedHitValue) return m_iFixedHitValue;
  return m_pDef ? m_pDef->m_aiValues[0] : 0;
}

// Six levels share a band: 1 .. 6 give 0 and 7 .. 12 give 1, up to the last band. The result
// indexes the definition's effect tables, so it has to stay in range.
int BCBullet::GetLevelBand() const {
  if (m_iLevel <= 0) return 0;
  const int band = (m_iLevel - 1) / 6;
  return band > BULLET_LEVEL_BANDS - 1 ? BULLET_LEVEL_BANDS - 1 : band;
}

// The target must not be null. Objects that are not units answer with their plain position.
Vec3 BCBullet::BodyPoint(BCVoObject* target) {
  BCVoUnit* unit = target->AsUnit();
  if (unit == nullptr) return target->m_vPos;
  Vec3 point;
  unit->GetBodyPoint(&point);
  return point;
}

int BCBullet::Tick(BCDelayedCall*) {
  if (m_pDef == nullptr) {
    LeaveWorld();
    return 0;
  }
  switch (m_pDef->m_iFlightKind) {
    case BULLET_FLIGHT_INSTANT: return TickInstant();
    case BULLET_FLIGHT_STRAIGHT:
    case BULLET_FLIGHT_STRAIGHT2: return TickStraight();
    case BULLET_FLIGHT_LIGHTNING: return TickLightning();
    case BULLET_FLIGHT_HOMING: return TickHoming();
    case BULLET_FLIGHT_ARC: return TickArc();
    case BULLET_FLIGHT_BEAM: return TickBeam();
    default:
      // Kinds without a flight end on their first tick.
      LeaveWorld();
      return 0;
  }
}

int BCBullet::TickInstant() {
  BCVoObject* target = m_hTarget.Get();
  // Moved onto the target first, as Impact may use the projectile's own position. Without a target
  // the effects appear where it stands.
  if (target) EnterWorld(target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, -1, 0, 0);
  Impact(target);
  LeaveWorld();
  return 0;
}

int BCBullet::TickStraight() {
  if (!m_bStarted) {
    m_bStarted = 1;
    float length = 0.0f;
    // The course is fixed on the first tick and does not follow a target that moves.
    m_vDir = DirectionOr(m_vStart, m_vTarget, m_vDir, &length);
    m_iStepsLeft = length > 0.0f ? StepsOver(length, m_pDef->m_fSpeed) : 0;
    m_iTotalSteps = m_iStepsLeft;
    m_vStep = Scale(m_vDir, m_pDef->m_fSpeed);
  }
  if (m_iStepsLeft > 0) {
    --m_iStepsLeft;
    SetPos(Add(m_vPos, m_vStep));
    // Closes the gap left by whole steps: 3 steps of 30 reach 90 of 100, and this sets the last
    // 10. The impact follows on the next tick.
    if (m_iStepsLeft == 0) SetPos(m_vTarget);
    return 1;
  }
  BCVoObject* target = m_hTarget.Get();
  // The effects appear at the target's present position; with no target, or one that is gone, the
  // flight ends without them.
  if (target && target->m_byState != VO_STATE_GONE) {
    SetPos(target->m_vPos);
    Impact(target);
  }
  LeaveWorld();
  return 0;
}

void BCBullet::RebuildBolt() {
  if (m_pLightning == nullptr) return;
  float length = 0.0f;
  m_vDir = DirectionOr(m_vStart, m_vTarget, m_vDir, &length);
  for (int k = 0; k < BULLET_LIGHTNING_POINTS; ++k)
    m_pLightning[k] = Add(m_vStart, Scale(m_vDir, float(k) * length / float(BULLET_LIGHTNING_POINTS - 1)));
  // Both ends are written exactly, whatever rounding or a zero-length span made of them in the
  // loop.
  m_pLightning[0] = m_vStart;
  m_pLightning[BULLET_LIGHTNING_POINTS - 1] = m_vTarget;
}

int BCBullet::TickLightning() {
  BCVoObject* target = m_hTarget.Get();
  const bool first = !m_bStarted;
  if (first) {
    m_bStarted = 1;
    m_iStepsLeft = BULLET_LIGHTNING_TICKS;
  }
  RebuildBolt();
  // The effects of all hits are made once, on the first tick; later ticks only rebuild the bolt
  // and query the target.
  if (first) {
    for (int hit = 0; hit < BULLET_HITS; ++hit) {
      Vec3 at = m_vTarget;
      if (target) at = m_pDef->m_abyBodyPoint[hit] ? BodyPoint(target) : target->m_vPos;
      SpawnHitEffects(hit, at);
    }
  }
  // The tick that brings the count to 0 leaves before the query below, so the target is queried on
  // one tick fewer than the bolt lasts.
  if (--m_iStepsLeft <= 0) {
    LeaveWorld();
    return 0;
  }
  // The reach is a square in x and z around the aim point, and height is ignored. A target that
  // has moved out of it is not queried.
  if (target && target->m_byState != VO_STATE_GONE &&
      std::fabs(target->m_vPos.x - m_vTarget.x) <= BULLET_LIGHTNING_REACH &&
      std::fabs(target->m_vPos.z - m_vTarget.z) <= BULLET_LIGHTNING_REACH)
    target->QueryF(this, 0);
  return 1;
}

// Emits nothing new and only updates the particles still alive, so the trail can fade before the
// projectile goes.
int BCBullet::WaitForTrail() {
  if (m_pTrailEmitter == nullptr) {
    LeaveWorld();
    return 0;
  }
  m_pTrailEmitter->Update();
  if (m_pTrailEmitter->m_iLiveCount > 0) return 1;
  LeaveWorld();
  return 0;
}

// Called before the step, so the new particles start at the position the projectile is about to
// leave.
void BCBullet::FeedTrail() {
  if (m_pTrailEmitter == nullptr) return;
  m_pTrailEmitter->m_vPos = m_vPos;
  m_pTrailEmitter->EmitInBox(0.0f, EmissionCount(m_pDef->m_apTrailDefs[GetLevelBand()]));
  m_pTrailEmitter->Update();
}

int BCBullet::TickHoming() {
  if (!m_bStarted) {
    m_bStarted = 1;
    BCVoObjectDef* trail = m_pDef->m_apTrailDefs[GetLevelBand()];
    m_pTrailEmitter = MakeEmitter(trail, m_vPos, nullptr);
    if (m_pTrailEmitter) m_pTrailEmitter->EmitInBox(0.0f, EmissionCount(trail));
  }
  BCVoObject* target = m_hTarget.Get();
  if (target) m_vTarget = m_pDef->m_abyBodyPoint[0] ? BodyPoint(target) : target->m_vPos;
  float length = 0.0f;
  m_vDir = DirectionOr(m_vPos, m_vTarget, m_vDir, &length);
  // Counted afresh each tick because the target may move. At speed 30 and distance 100 the count
  // is 3, then 2 at 70 and 1 at 40, where the step ends exactly on the target. The next tick finds
  // length 0 and makes the impact.
  m_iStepsLeft = length > 0.0f ? StepsOver(length, m_pDef->m_fSpeed) : 0;
  m_vStep = Scale(m_vDir, m_pDef->m_fSpeed);
  if (m_bArrived) return WaitForTrail();
  FeedTrail();
  if (m_iStepsLeft > 0) {
    --m_iStepsLeft;
    SetPos(Add(m_vPos, m_vStep));
    if (m_iStepsLeft == 0) SetPos(m_vTarget);
    return 1;
  }
  ++m_iEffectFrame;
  if (target && target->m_byState != VO_STATE_GONE) Impact(target);
  if (m_pTrailEmitter && m_pTrailEmitter->m_iLiveCount > 0) {
    m_bEmitting = 0;
    // From now on the ticks go to WaitForTrail, so the impact is not repeated.
    m_bArrived = 1;
    return 1;
  }
  LeaveWorld();
  return 0;
}

int BCBullet::TickArc() {
  if (!m_bStarted) {
    m_bStarted = 1;
    float length = 0.0f;
    m_vDir = DirectionOr(m_vStart, m_vTarget, m_vDir, &length);
    // Steps are counted along the straight line, not along the longer curve.
    m_iStepsLeft = m_iTotalSteps = StepsOver(length, m_pDef->m_fSpeed);
    const int id = m_pDef->m_iDefId;
    m_iHitCount = id == 67428 ? 5 : id == 67429 ? 10 : 1;
    const float h = (id >= 61546 && id <= 61548 ? 192.0f : 64.0f) * g_fUnitDrawScale;
    // The control point lies h above the middle of the span. The curve rises half as far there: at
    // scale 1, h = 64 lifts it by 32.
    const Vec3 c{(m_vStart.x + m_vTarget.x) * 0.5f, (m_vStart.y + m_vTarget.y) * 0.5f + h,
                 (m_vStart.z + m_vTarget.z) * 0.5f};
    // B(t) = a + b t + q t^2.
    const Vec3 b = Scale(Sub(c, m_vStart), 2.0f);
    // These are the coefficients of a quadratic Bezier curve from start over c to target: b = 2(c
    // - a) and q = a - 2c + target. The tick evaluates them by Horner's rule.
    const Vec3 q = Add(Sub(m_vStart, Scale(c, 2.0f)), m_vTarget);
    const float coeffs[9] = {m_vStart.x, m_vStart.y, m_vStart.z, b.x, b.y, b.z, q.x, q.y, q.z};
    for (int i = 0; i < 9; ++i) m_afArc[i] = coeffs[i];
    BCVoObjectDef* trail = m_pDef->m_apTrailDefs[GetLevelBand()];
    m_pTrailEmitter = MakeEmitter(trail, m_vPos, nullptr);
    if (m_pTrailEmitter) m_pTrailEmitter->EmitInBox(0.0f, EmissionCount(trail));
  }
  if (m_bArrived) return WaitForTrail();
  FeedTrail();
  if (m_iStepsLeft > 0) {
    // The total cannot be 0 here, as steps are left. With 4 steps t takes 0, 0.25, 0.5 and 0.75.
    const float t = float(m_iTotalSteps - m_iStepsLeft) / float(m_iTotalSteps);
    m_fArcProgress = t;
    SetPosF(m_afArc[0] + t * (m_afArc[3] + t * m_afArc[6]), m_afArc[1] + t * (m_afArc[4] + t * m_afArc[7]),
            m_afArc[2] + t * (m_afArc[5] + t * m_afArc[8]));
    --m_iStepsLeft;
    return 1;
  }
  // With a null target each hit's effects appear at the projectile's own position.
  Impact(nullptr);
  if (m_pTrailEmitter && m_pTrailEmitter->m_iLiveCount > 0) {
    m_bEmitting = 0;
    m_bArrived = 1;
    return 1;
  }
  LeaveWorld();
  return 0;
}

// Answers 0 and leaves both outputs alone when the shooter is gone. A shooter without fire points
// gives its own position and the last direction.
int BCBullet::ShooterAim(Vec3* origin, Vec3* dir) {
  BCVoObject* shooter = m_hShooter.Get();
  if (shooter == nullptr) return 0;
  BCVoUnit* unit = shooter->AsUnit();
  Vec3 from = shooter->m_vPos, aim{};
  if (unit && unit->GetFirePoints(m_byBodyPointMode, &from, &aim)) {
    float length = 0.0f;
    m_vDir = DirectionOr(from, aim, m_vDir, &length);
  }
  *origin = from;
  *dir = m_vDir;
  return 1;
}

int BCBullet::TickBeam() {
  BCVoObjectDef* flight = m_pDef->m_apFlightDefs[GetLevelBand()];
  if (flight == nullptr) {
    LeaveWorld();
    return 0;
  }
  Vec3 origin = m_vStart, dir = m_vDir;
  const int aimed = ShooterAim(&origin, &dir);
  if (!aimed) origin = m_vStart;
  if (!m_bStarted) {
    m_bStarted = 1;
    m_iStepsLeft = BULLET_BEAM_TICKS;
    m_pFlightEmitter = MakeEmitter(flight, origin, &dir);
  } else if (m_pFlightEmitter) {
    m_pFlightEmitter->m_vPos = origin;
    // Without a shooter the beam keeps its last direction. A missing emitter does not end the
    // flight; the ticks still count down.
    if (aimed) m_pFlightEmitter->m_vDirection = dir;
  }
  if (m_pFlightEmitter) {
    m_pFlightEmitter->EmitDirectional(BULLET_BEAM_PARTICLE_SPEED, EmissionCount(flight));
    m_pFlightEmitter->Update();
  }
  if (--m_iStepsLeft <= 0) {
    LeaveWorld();
    return 0;
  }
  return 1;
}

void BCBullet::Impact(BCVoObject* target) {
  for (int hit = 0; hit < BULLET_HITS; ++hit) {
    Vec3 at = m_vPos;
    // A point impact stays at the projectile's position, except for a hit flagged for the body
    // point of a unit. Otherwise the target's position is used, if there is a target.
    if (m_pDef->m_iPointImpact) {
      if (target && m_pDef->m_abyBodyPoint[hit] && target->AsUnit()) at = BodyPoint(target);
    } else if (target) {
      at = m_pDef->m_abyBodyPoint[hit] ? BodyPoint(target) : target->m_vPos;
    }
    SpawnHitEffects(hit, at);
  }
}

void BCBullet::SpawnHitEffects(int hit, const Vec3& at) {
  if (!m_bHitEffects) return;
  // The option drops the effects only; the sound below still plays. Clearing m_bHitEffects drops
  // both.
  if (!g_clientOptions.m_iNoSkillEffects) {
    if (BCVoObjectDef* def = m_pDef->m_apImpactDefs[GetLevelBand()][hit]) {
      if (BCVoObject* effect = g_bcInstMgr.CreateFromDef(def)) {
        effect->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
        effect->RegisterUpdate();
        if (BCSfx* sfx = effect->AsSfx()) sfx->m_bPlainDraw = 0;
      }
    }
    if (m_pDef->m_pExtraImpactDef) {
      if (BCVoObject* extra = g_bcInstMgr.CreateFromDef(m_pDef->m_pExtraImpactDef)) {
        if (BCSfx* sfx = extra->AsSfx()) {
          sfx->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
          sfx->StartParticleBurst();
        }
      }
    }
  }
  // The player's unit is the listener, so without one there is no sound. The sound is placed at
  // the projectile, not at the effect point, and index -1 means none.
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me && m_pDef->m_iSoundIndex != -1 && g_pfnBulletImpactSound)
    g_pfnBulletImpactSound(m_pDef->m_iSoundIndex, int(m_vPos.x), int(m_vPos.z), int(me->m_vPos.x), int(me->m_vPos.z));
}
