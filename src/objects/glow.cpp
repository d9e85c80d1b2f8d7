/*
 * Turns the models of a worn item's shine toward the camera and renders them. Tick moves the frame
 * counters, Bind links the definition's models to the wearer's frames, Prepare poses them from
 * those links, and Draw renders the result, so the last three run in that order. The models and
 * animations belong to the definition and are shared by its glows: what one glow writes into them
 * is overwritten by the next, so finish one glow before starting another.
 */
#include "objects/glow.h"

#include <cmath>
#include <cstdio>

#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/scene/camera.h"
#include "objects/sfx.h"
#include "objects/unit_model.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace {
constexpr uint32_t kMipNone = 0;
constexpr uint32_t kMipLinear = 2;
constexpr int kEquipWeapon = 1;
constexpr int kEquipSecondWeapon = 11;

Vec3 Scaled(const Vec3& v, float s) { return Vec3{v.x * s, v.y * s, v.z * s}; }

// Depth writing is off for this one call, so the shine does not hide what is drawn later.
// Afterwards it is on and the flags are 0, whatever they were before.
void RenderGlowModel(CBTF* model) {
  model->m_dwDrawFlags = GLOW_DRAW_FLAGS;
  GfxSetZWriteEnable(0, 0);
  model->Render(0, 0);
  model->m_dwDrawFlags = 0;
  GfxSetZWriteEnable(1, 0);
}
}  // namespace

// With axis (0,1,0), facing (0,0,1) and toCamera (5,3,0), the part across the axis is (5,0,0), the
// cosine is 0 and the cross product points along +y: the answer is +pi/2. With x = -5 it is -pi/2.
float GlowAxisTurnAngle(const Vec3& facing, const Vec3& axis, const Vec3& toCamera) {
  const Vec3 a = Vec3Normalize(axis);
  const Vec3 across = Vec3Subtract(toCamera, Scaled(a, Vec3Dot(toCamera, a)));
  if (std::fabs(across.x) <= GLOW_ALONG_AXIS && std::fabs(across.y) <= GLOW_ALONG_AXIS &&
      std::fabs(across.z) <= GLOW_ALONG_AXIS)
    return 0.0f;
  const Vec3 f = Vec3Normalize(Vec3Subtract(facing, Scaled(a, Vec3Dot(facing, a))));
  const Vec3 c = Vec3Normalize(across);
  float cosine = Vec3Dot(f, c);
  // Rounding can carry the dot product of two unit vectors slightly past 1, where acos gives NaN.
  cosine = cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine;
  const float angle = std::acos(cosine);
  return Vec3Dot(Vec3Cross(f, c), a) < 0 ? -angle : angle;
}

BCGlow::BCGlow(BCGlowDef* def) {
  BCVoObject::Init(def);
  m_pDef = def;
}

int BCGlow::Tick(BCDelayedCall*) {
  AdvanceFrames();
  return 1;
}

void BCGlow::LeaveWorld() {
  m_byState = VO_STATE_GONE;
  QueueRegistryRemoval(this);
}

int BCGlow::RegisterUpdate() { return RegisterUpdateWithRemoval(this); }

// With an animation all four counters wrap at its frame count, so 11 of 12 is followed by 0. A
// missing source or a count of 0 leaves the counter alone and avoids a modulo by zero.
int BCGlow::AdvanceFrames() {
  if (m_pDef == nullptr) return m_aiFrames[0];
  CBTF* animation = m_pDef->GetAnimation(0);
  for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
    CBTF* source = animation ? animation : m_pDef->GetModel(i, 0);
    const int count = source ? source->m_wAniFrameCount : 0;
    if (count > 0) m_aiFrames[i] = (m_aiFrames[i] + 1) % count;
  }
  return m_aiFrames[0];
}

void BCGlow::SetFrames(int frame) {
  if (m_pDef == nullptr || frame < 0) return;
  CBTF* animation = m_pDef->GetAnimation(0);
  for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
    CBTF* source = animation ? animation : m_pDef->GetModel(i, 0);
    const int count = source ? source->m_wAniFrameCount : 0;
    if (count > 0) m_aiFrames[i] = frame % count;
  }
}

// Must choose the set exactly as the definition's SetIndex does, or a model would be drawn with
// the other set's turn flag. Needs a non-null m_pDef, which Draw has checked.
int BCGlow::AxisTurnOf(int i, int alternate) const {
  const int set = alternate && m_pDef->m_bHasAlternate ? 1 : 0;
  return m_pDef->m_abyAxisTurn[set][i];
}

void BCGlow::Bind(BCUnitModel* model, int alternate, int weapon) {
  CBTF* animation = m_pDef ? m_pDef->GetAnimation(alternate) : nullptr;
  if (animation == nullptr || model == nullptr) return;
  const int count = animation->m_wAniFrameCount;
  // The counter wraps by the normal set's length; the alternate animation may be shorter, hence
  // the second modulo.
  animation->m_wAniFrame = uint16_t(count > 0 ? m_aiFrames[0] % count : 0);
  CBTF* models[GLOW_MODEL_COUNT];
  for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
    models[i] = m_pDef->GetModel(i, alternate);
    BTFFrame* root = models[i] ? models[i]->m_pRootFrame : nullptr;
    if (root == nullptr || root->m_szLinkName == nullptr) continue;
    // A frame on the weapon is preferred; without one the wearer's own frame of that name is used.
    BTFFrame* target = weapon ? model->FindFrameInEquip(root->m_szLinkName, kEquipWeapon) : nullptr;
    root->m_pLinkFrame = target ? target : model->FindFrame(root->m_szLinkName);
  }
  for (BTFFrame* frame = animation->m_pAniFrames; frame; frame = frame->m_pNextAni) {
    // The animation is shared, so a link left by an earlier Bind must go even when no model has
    // this frame name. The first model that has it wins.
    frame->m_pLinkFrame = nullptr;
    for (CBTF* each : models) {
      BTFFrame* found = each && frame->m_szName ? each->FindFrame(frame->m_szName) : nullptr;
      if (found) {
        frame->m_pLinkFrame = found;
        break;
      }
    }
  }
}

void BCGlow::Prepare(int alternate) {
  CBTF* animation = m_pDef ? m_pDef->GetAnimation(alternate) : nullptr;
  if (animation == nullptr) return;
  animation->ApplyAnimationFrame();
  for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
    CBTF* model = m_pDef->GetModel(i, alternate);
    BTFFrame* root = model ? model->m_pRootFrame : nullptr;
    // Reads the wearer's combined matrix, so the wearer must be posed before this call.
    if (root && root->m_pLinkFrame) model->UpdateFrameMatrices(root->m_pLinkFrame->m_matCombined);
  }
}

void BCGlow::DrawAxisTurned(CBTF* model, int i) {
  Vec3 pivot, facing, axis;
  m_afTurn[i] = 0.0f;
  Mat4 world = MatrixIdentity();
  if (model->GetQuadFrame(&pivot, &facing, &axis)) {
    m_afTurn[i] = GlowAxisTurnAngle(facing, axis, Vec3Subtract(g_bcCamera.m_vEye, pivot));
    // Moves the pivot to the origin, turns, and moves it back, so the quad spins in place instead
    // of around the world origin.
    if (m_afTurn[i] != 0.0f)
      world = MatrixMultiply(
          MatrixMultiply(MatrixTranslation(-pivot.x, -pivot.y, -pivot.z), MatrixRotationAxis(axis, m_afTurn[i])),
          MatrixTranslation(pivot.x, pivot.y, pivot.z));
  }
  model->m_matWorld = world;
  RenderGlowModel(model);
}

// Looks for the model's frame on the second weapon, then the weapon, then the wearer; index 0
// looks for "glow1". Without a frame the model is not drawn.
void BCGlow::DrawFacing(CBTF* model, int i, BCUnitModel* unitModel, int weapon, int secondWeapon) {
  char name[16];
  std::snprintf(name, sizeof name, "glow%d", i + 1);
  BTFFrame* frame = secondWeapon ? unitModel->FindFrameInEquip(name, kEquipSecondWeapon) : nullptr;
  if (frame == nullptr && weapon) frame = unitModel->FindFrameInEquip(name, kEquipWeapon);
  if (frame == nullptr) frame = unitModel->FindFrame(name);
  if (frame == nullptr) return;
  const Vec3 pos{frame->m_matCombined.m[3][0], frame->m_matCombined.m[3][1], frame->m_matCombined.m[3][2]};
  Vec3 z = Vec3Subtract(g_bcCamera.m_vEye, pos);
  z = Vec3Dot(z, z) > 0 ? Vec3Normalize(z) : Vec3{0, 0, -1};
  Vec3 x = Vec3Cross(Vec3{0, 1, 0}, z);
  // With the camera straight above or below, the cross product with the up vector vanishes and
  // cannot be normalized, so a fixed x axis stands in.
  x = Vec3Dot(x, x) > 1e-12f ? Vec3Normalize(x) : Vec3{1, 0, 0};
  const Vec3 y = Vec3Cross(z, x);
  Mat4 world;
  const Vec3 rows[4] = {x, y, z, pos};
  for (int r = 0; r < 4; ++r) {
    world.m[r][0] = rows[r].x;
    world.m[r][1] = rows[r].y;
    world.m[r][2] = rows[r].z;
  }
  model->m_matWorld = world;
  const int count = model->m_wAniFrameCount;
  // The counter may have wrapped by the animation's length, so it is reduced again to this model's
  // own frames.
  model->m_wAniFrame = uint16_t(count > 0 ? m_aiFrames[i] % count : 0);
  model->UpdatePose();
  RenderGlowModel(model);
}

void BCGlow::Draw(BCUnitModel* unitModel, int alternate, int weapon, int secondWeapon) {
  if (m_pDef == nullptr || unitModel == nullptr) return;
  GfxSetMipFilter(0, kMipNone, 0);
  const int savedRef = GetAlphaTestRef();
  SetAlphaTestRef(GLOW_ALPHA_REF);
  for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
    CBTF* model = m_pDef->GetModel(i, alternate);
    if (model == nullptr) continue;
    if (AxisTurnOf(i, alternate))
      DrawAxisTurned(model, i);
    else
      DrawFacing(model, i, unitModel, weapon, secondWeapon);
  }
  SetAlphaTestRef(savedRef);
  GfxSetMipFilter(0, kMipLinear, 0);
}
