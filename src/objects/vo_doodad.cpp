/*
 * Places a map prop, keeps its box, and poses its models on demand. SetPlacement stores angle,
 * scale and position, takes the box afresh from the level-0 model and passes the world matrix to
 * the virtual ApplyPlacement, which turns the box and, for a normal prop, also creates its
 * effects. Models come from the definition's cache, so props with the same model share one object,
 * and frame and matrix must be written into it before each use. The box stays relative to the
 * position, which the queries add.
 */
#include "objects/vo_doodad.h"

#include <cfloat>
#include <cstdio>

#include "engine/model/btf.h"
#include "objects/sfx.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace {

// The quarter turn every prop is placed with on top of its angle.
constexpr float kQuarterTurn = 1.5707964f;

// Wraps a frame into the model's range: frame 12 of a 10-frame model gives 2. A model without
// frames gives 0, which avoids a division by zero.
int FrameOf(const CBTF* model, int frame) { return model->m_wAniFrameCount ? frame % model->m_wAniFrameCount : 0; }

}  // namespace

BCVoDoodad::BCVoDoodad(BCVoDoodadDef* def) : m_pDef(def) {
  BCVoObject::Init(def);
  // The model may still be loading: the box stays zero until the placement
  // loads it.
  CBTF* model = def ? def->GetModel(0, 1) : nullptr;
  if (model) LoadBoxFrom(model);
}

BCVoDoodad::~BCVoDoodad() {
  delete m_pMainCopy;
  delete m_pAlphaCopy;
  delete m_pExtraCopy;
}

int BCVoDoodad::LoadBoxFrom(CBTF* model) {
  if (model == nullptr) return 0;
  // A minimum x of FLT_MAX is taken as an empty box and becomes a zero-size one at the prop's
  // position, so the huge value never reaches the corner arithmetic.
  if (model->m_vMin2.x == FLT_MAX) {
    m_vBoxMin = Vec3{};
    m_vBoxMax = Vec3{};
  } else {
    m_vBoxMin = model->m_vMin2;
    m_vBoxMax = model->m_vMax2;
  }
  return 1;
}

int BCVoDoodad::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  if (outMin) *outMin = Vec3{m_vPos.x + m_vBoxMin.x, m_vPos.y + m_vBoxMin.y, m_vPos.z + m_vBoxMin.z};
  if (outMax) *outMax = Vec3{m_vPos.x + m_vBoxMax.x, m_vPos.y + m_vBoxMax.y, m_vPos.z + m_vBoxMax.z};
  return 1;
}

int BCVoDoodad::GetCollisionBox(Vec3* outMin, Vec3* outMax) { return GetBoundingBox(outMin, outMax); }

const char* BCVoDoodad::GetName() { return m_pDef ? m_pDef->GetName() : nullptr; }

void BCVoDoodad::GetPortalPair(int* outPair) {
  if (outPair) outPair[0] = outPair[1] = 0;
}

void BCVoDoodad::BuildWorldMatrix(Mat4* out) const {
  Mat4 m = MatrixRotationY(-m_fAngle - kQuarterTurn);
  // Rows 0 and 2 hold the turned x and z axes, so their first three columns are scaled. A turn
  // about y leaves row 1 as (0, 1, 0), where only the middle element needs the scale.
  for (int c = 0; c < 3; ++c) {
    m.m[0][c] *= m_fScale;
    m.m[2][c] *= m_fScale;
  }
  m.m[1][1] = m_fScale;
  m.m[3][0] = m_vPos.x;
  m.m[3][1] = m_vPos.y;
  m.m[3][2] = m_vPos.z;
  *out = m;
}

void BCVoDoodad::SetPlacement(float x, float y, float z, float angle, float scale) {
  m_fAngle = angle;
  m_fScale = scale;
  SetPosF(x, y, z);
  Mat4 world;
  BuildWorldMatrix(&world);
  // ApplyPlacement overwrites the box with its turned form, so the model's own box must be fetched
  // first; otherwise a second placement would turn and scale an already turned box.
  if (m_pDef) LoadBoxFrom(m_pDef->GetModel(0, 0));
  ApplyPlacement(world);
}

void BCVoDoodad::ApplyPlacement(const Mat4& world) {
  Mat4 turn = world;
  // Without its translation the matrix keeps the box relative to the position; GetBoundingBox
  // would otherwise add the position twice.
  turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
  const Vec3 lo = m_vBoxMin, hi = m_vBoxMax;
  Vec3 newMin{FLT_MAX, FLT_MAX, FLT_MAX}, newMax{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose high or low per axis: corner 5 takes hi.x, lo.y, hi.z. At
    // angle 0 and scale 2, a box 4 wide in x and 1 deep in z ends up 2 wide and 8 deep.
    const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    const Vec3 q = Vec3TransformCoord(p, turn);
    newMin = Vec3{q.x < newMin.x ? q.x : newMin.x, q.y < newMin.y ? q.y : newMin.y, q.z < newMin.z ? q.z : newMin.z};
    newMax = Vec3{q.x > newMax.x ? q.x : newMax.x, q.y > newMax.y ? q.y : newMax.y, q.z > newMax.z ? q.z : newMax.z};
  }
  m_vBoxMin = newMin;
  m_vBoxMax = newMax;
}

void BCVoDoodad::PoseModel(CBTF* model, int frame) const {
  model->m_wAniFrame = uint16_t(FrameOf(model, frame));
  BuildWorldMatrix(&model->m_matWorld);
  model->UpdatePose();
}

int BCVoDoodad::UpdateModel(int level) {
  CBTF* model = m_pDef ? m_pDef->GetModel(level, 0) : nullptr;
  if (model == nullptr) return 0;
  PoseModel(model, m_byFrame);
  return 1;
}

int BCVoDoodad::NextFrame() {
  CBTF* model = m_pDef ? m_pDef->GetModel(0, 0) : nullptr;
  if (model == nullptr) return 0;
  m_byFrame = uint8_t(FrameOf(model, m_byFrame + 1));
  // The alpha model wraps by its own frame count: after five steps from 0, a 10-frame main model
  // is at 5 and a 4-frame alpha model at 1. A plain prop ignores the store. The answer is also 0
  // when the main model has just wrapped.
  if (CBTF* alpha = m_pDef->GetAlphaModel(0)) SetAlphaFrame(uint8_t(FrameOf(alpha, GetAlphaFrame() + 1)));
  return m_byFrame;
}

int BCVoDoodad::ContainsXZ(float x, float z) const {
  return x >= m_vPos.x + m_vBoxMin.x && x <= m_vPos.x + m_vBoxMax.x && z >= m_vPos.z + m_vBoxMin.z &&
                 z <= m_vPos.z + m_vBoxMax.z
             ? 1
             : 0;
}

float BCVoDoodad::GetBottomY() const { return m_vPos.y + m_vBoxMin.y; }

void BCVoDoodad::GetBottomTriangles(Vec3* out) const {
  const float b = GetBottomY();
  const float x0 = m_vPos.x + m_vBoxMin.x, x1 = m_vPos.x + m_vBoxMax.x;
  const float z0 = m_vPos.z + m_vBoxMin.z, z1 = m_vPos.z + m_vBoxMax.z;
  // Both triangles share the diagonal from (x1, z1) to (x0, z0) and wind the same way.
  out[0] = Vec3{x0, b, z1};
  out[1] = Vec3{x1, b, z1};
  out[2] = Vec3{x0, b, z0};
  out[3] = Vec3{x1, b, z1};
  out[4] = Vec3{x1, b, z0};
  out[5] = Vec3{x0, b, z0};
}

BCVoNormalDoodad::BCVoNormalDoodad(BCVoDoodadDef* def) : BCVoDoodad(def) {}

BCVoNormalDoodad::~BCVoNormalDoodad() { ReleaseEffects(); }

void BCVoNormalDoodad::ReleaseEffects() {
  for (BCSfx*& effect : m_apEffects) {
    delete effect;
    // Cleared because a new placement may skip this slot, which would then keep a pointer to a
    // deleted effect.
    effect = nullptr;
  }
}

void BCVoNormalDoodad::GetPortalPair(int* outPair) {
  if (outPair == nullptr) return;
  outPair[0] = m_aiPortalPair[0];
  outPair[1] = m_aiPortalPair[1];
}

BCSfx* BCVoNormalDoodad::GetAttachedEffect(int index) {
  return index >= 0 && index < DOODAD_EFFECT_COUNT ? m_apEffects[index] : nullptr;
}

void BCVoNormalDoodad::ApplyPlacement(const Mat4& world) {
  BCVoDoodad::ApplyPlacement(world);
  if (m_pDef == nullptr || !m_pDef->m_bHasEffects) return;
  // The loader places a prop once; a prop placed again lets go of the
  // effects it made the first time rather than losing them.
  ReleaseEffects();
  for (int i = 0; i < DOODAD_EFFECT_COUNT; ++i) {
    BCVoObjectDef* effectDef = m_pDef->m_apEffectDefs[i];
    CBTF* model = m_pDef->GetModel(0, 0);
    // A skipped slot stays null, so slot i still belongs to the frame "sfx" i + 1.
    if (effectDef == nullptr || model == nullptr) continue;
    BCVoObject* object = effectDef->NewInstance();
    if (object == nullptr) continue;
    BCSfx* effect = object->AsSfx();
    if (effect == nullptr) {
      // Not an effect definition: the object is not kept.
      if (!object->ReleaseToPool()) delete object;
      continue;
    }
    // Another prop may have posed the shared model last, so it is posed here before the frame's
    // combined matrix is read; row 3 of that matrix is the effect's place. An effect whose frame
    // is missing is kept but not positioned here.
    model->m_wAniFrame = uint16_t(FrameOf(model, m_byFrame));
    model->m_matWorld = world;
    model->UpdatePose();
    char name[8];
    std::snprintf(name, sizeof name, "sfx%d", i + 1);
    if (BTFFrame* frame = model->FindFrame(name)) {
      const Mat4& m = frame->m_matCombined;
      effect->SetPosNow(m.m[3][0], m.m[3][1], m.m[3][2]);
    }
    m_apEffects[i] = effect;
  }
}
