/*
 * Keeps an eye on a sphere around a target and hands the resulting look-at matrix to the installed
 * view function. Rotation, zoom, drags, target moves and pitch easing all change an angle, the
 * distance or the target and then go through SetOrbit, which recomputes the eye, applies the
 * terrain clearance and sends the view. SetEye is the exception: it places the eye directly. The
 * pitch goal remembers the pitch to return to after the ground has forced the eye over, and
 * UpdatePitch moves one step towards it per call.
 */
#include "engine/scene/camera.h"

#include <cmath>

#include "core/state/app_globals.h"
#include "engine/device/engine_math.h"
#include "engine/scene/unit_draw_scale.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

BCCamera g_bcCamera;

namespace {
CameraHeightFn g_pfnCameraTerrainHeight = nullptr;
CameraViewFn g_pfnCameraView = nullptr;
CameraSpeedFn g_pfnCameraSpeed = nullptr;

constexpr float CAMERA_PI = 3.1415927f;
// A drag turns by pixels x pi / (speed factor x this).
constexpr float CAMERA_DRAG_DIVISOR = 11520.0f;
// The eye must stay this far (times the draw scale) above the ground, and a
// lowered eye is placed this far above it.
constexpr float CAMERA_CLEARANCE = 30.0f;
// Smaller than the clearance that starts the search, so a tilted eye is accepted closer to the
// ground than an untilted one.
constexpr float CAMERA_LOWERED_CLEARANCE = 5.0f;
// Bounds the search: from a pitch of pi, 48 steps already reach the minimum pitch, and later ones
// repeat it.
constexpr int CAMERA_MAX_CLEARANCE_STEPS = 100;

Vec3 OrbitEye(const Vec3& target, float pitch, float yaw, float distance) {
  // Pitch is measured from straight up, so cos gives the height and sin the horizontal reach. At
  // distance 100, pitch pi/2 and yaw 0 the eye sits level with the target, 100 further along x.
  float s = std::sin(pitch);
  return {target.x + distance * s * std::cos(-yaw), target.y + distance * std::cos(pitch),
          target.z + distance * s * std::sin(-yaw)};
}

// The result divides the drag angle, so a larger factor turns more slowly. Speed 0 gives 0.5,
// which is pi / 5760 or about 0.031 degrees per pixel; speed 4 gives 2.5 and a fifth of that.
float DragSpeedFactor(int speed) {
  switch (speed) {
    case 1: return 1.0f;
    case 2: return 1.5f;
    case 3: return 2.0f;
    case 4: return 2.5f;
    default: return 0.5f;
  }
}

struct TargetHeight {
  int id;
  float height;
};
// Heights are before the draw scale; the row with id -1 ends the search and must stay last.
const TargetHeight WALKING_HEIGHTS[] = {{10000, 32}, {10010, 32}, {12000, 40}, {12001, 37},
                                        {13000, 32}, {13001, 32}, {14000, 24}, {-1, 0}};
const TargetHeight RIDING_HEIGHTS[] = {{10000, 64}, {10010, 64}, {12000, 56}, {12001, 56},
                                       {13000, 30}, {13001, 30}, {14000, 36}, {-1, 0}};
}  // namespace

void SetCameraTerrainHeightFn(CameraHeightFn fn) { g_pfnCameraTerrainHeight = fn; }
void SetCameraViewFn(CameraViewFn fn) { g_pfnCameraView = fn; }
void SetCameraSpeedFn(CameraSpeedFn fn) { g_pfnCameraSpeed = fn; }

BCCamera::BCCamera()
    : m_fMaxDistance(g_fUnitDrawScale * 900.0f * 1.3f),
      m_fMinDistance(g_fUnitDrawScale * 56.8f),
      m_fDistance(g_fUnitDrawScale * 100.0f) {}

void BCCamera::ApplyRegionLimits() {
  // Only the limit changes; a distance already beyond it stays until the next Zoom clamps it.
  if (g_iNationCode == 1) m_fMaxDistance = g_fUnitDrawScale * 598.88f;
}

void BCCamera::SetOrbit(float pitch, float yaw, float distance, float targetX, float targetY, float targetZ,
                        int keepGoal, int noClearance) {
  m_fPitch = pitch;
  m_fYaw = WrapAngle(yaw);
  m_vTarget = {targetX, targetY, targetZ};
  m_fDistance = distance;
  m_vEye = OrbitEye(m_vTarget, m_fPitch, m_fYaw, m_fDistance);

  if (!noClearance && g_pfnCameraTerrainHeight) {
    const float s = g_fUnitDrawScale;
    // At scale 1 over ground at 100, an eye below 130 starts the search. A tilted eye is taken
    // once it reaches 5 above the ground at its own new position, and its height is then set to
    // exactly that.
    if (m_vEye.y < g_pfnCameraTerrainHeight(m_vEye.x, m_vEye.z) + CAMERA_CLEARANCE * s) {
      // Tilt the view down towards the target until the eye clears the
      // ground under its new place; when no step does, the first eye stays.
      float p = pitch;
      for (int step = 0; step < CAMERA_MAX_CLEARANCE_STEPS; ++step) {
        p -= CAMERA_PITCH_STEP;
        if (p < CAMERA_MIN_PITCH) p = CAMERA_MIN_PITCH;
        Vec3 eye = OrbitEye(m_vTarget, p, m_fYaw, m_fDistance);
        float ground = g_pfnCameraTerrainHeight(eye.x, eye.z);
        if (eye.y >= ground + CAMERA_LOWERED_CLEARANCE * s) {
          m_vEye = {eye.x, ground + CAMERA_LOWERED_CLEARANCE * s, eye.z};
          m_fPitch = p;
          break;
        }
      }
    }
  }
  // Taken after the clearance step, so a lowered pitch becomes the new goal here. With keepGoal
  // set the old goal survives and UpdatePitch can climb back to it.
  if (!keepGoal) m_fPitchGoal = m_fPitch;
  ApplyViewMatrix();
}

void BCCamera::ApplyViewMatrix() {
  Mat4 view = MatrixLookAtLH(m_vEye, m_vTarget, Vec3{0, 1, 0});
  if (g_pfnCameraView) g_pfnCameraView(view);
}

void BCCamera::GetTopDownViewMatrix(Mat4* out) const {
  // The tiny pitch keeps the view direction from being parallel to the up vector, where a look-at
  // matrix has no defined sideways axis.
  Vec3 eye = OrbitEye(m_vTarget, 0.001f, m_fYaw, 100.0f);
  *out = MatrixLookAtLH(eye, m_vTarget, Vec3{0, 1, 0});
}

// Pitch and yaw are left as they were, so the next call that reaches SetOrbit puts the eye back on
// the orbit at the new distance.
void BCCamera::SetEye(const Vec3& position) {
  m_vEye = position;
  m_fDistance = Vec3Length(Vec3Subtract(m_vEye, m_vTarget));
  ApplyViewMatrix();
}

void BCCamera::SetTarget(const Vec3& position) {
  SetOrbit(m_fPitch, m_fYaw, m_fDistance, position.x, position.y, position.z, 0, 0);
}

// Unlike SetTarget this keeps the pitch goal, so terrain met while following lowers the view only
// for a time.
void BCCamera::FollowTarget(const Vec3& position) {
  SetOrbit(m_fPitch, m_fYaw, m_fDistance, position.x, position.y, position.z, 1, 0);
}

void BCCamera::Rotate(float delta) {
  m_fYaw += delta;
  SetOrbit(m_fPitch, m_fYaw, m_fDistance, m_vTarget.x, m_vTarget.y, m_vTarget.z, 0, 0);
}

void BCCamera::Zoom(float delta) {
  m_fDistance += delta;
  if (m_fDistance < m_fMinDistance) m_fDistance = m_fMinDistance;
  // The upper limit is applied last and therefore wins if the two limits ever cross.
  if (m_fDistance > m_fMaxDistance) m_fDistance = m_fMaxDistance;
  SetOrbit(m_fPitch, m_fYaw, m_fDistance, m_vTarget.x, m_vTarget.y, m_vTarget.z, 0, 0);
}

void BCCamera::UpdatePitch() {
  if (m_fPitchGoal == CAMERA_NO_PITCH_GOAL || m_fPitchGoal == m_fPitch) return;
  float pitch;
  // The last step lands exactly on the goal, which lets the equality test above stop the easing.
  // From 0.9 towards 1.0 the pitch goes to about 0.965 and then to 1.0.
  if (std::fabs(m_fPitchGoal - m_fPitch) < CAMERA_PITCH_STEP)
    pitch = m_fPitchGoal;
  else
    pitch = m_fPitchGoal > m_fPitch ? m_fPitch + CAMERA_PITCH_STEP : m_fPitch - CAMERA_PITCH_STEP;
  SetOrbit(pitch, m_fYaw, m_fDistance, m_vTarget.x, m_vTarget.y, m_vTarget.z, 1, 0);
}

void BCCamera::BeginDrag(int x, int y) {
  m_iDragOriginX = m_iLastDragX = x;
  m_iDragOriginY = m_iLastDragY = y;
  m_iDragRunX = m_iDragRunY = 0;
}

namespace {
// A move against the run so far starts a new run at the new point.
void TrackDragAxis(int32_t value, int32_t* origin, int32_t* last, int32_t* run) {
  int32_t d = value - *last;
  // Opposite signs mean the direction turned; the product is 64-bit so that it cannot overflow.
  // For positions 100, 110, 115, 112 the run is 10, 15, then -3 with the origin moved to 112.
  if (int64_t(d) * *run < 0) {
    *origin = value;
    *run = d;
  } else {
    *run += d;
  }
  *last = value;
}
}  // namespace

void BCCamera::OnMouseDrag(int x, int y) {
  TrackDragAxis(x, &m_iDragOriginX, &m_iLastDragX, &m_iDragRunX);
  TrackDragAxis(y, &m_iDragOriginY, &m_iLastDragY, &m_iDragRunY);
  const float r = DragSpeedFactor(g_pfnCameraSpeed ? g_pfnCameraSpeed() : 0);
  // Each move turns by the whole distance since the origin, so a long drag
  // in one direction speeds up.
  m_fYaw += float(x - m_iDragOriginX) * CAMERA_PI / (r * CAMERA_DRAG_DIVISOR);
  // Screen y is subtracted from the origin, so a falling y raises the pitch, which lowers the eye.
  m_fPitch += float(m_iDragOriginY - y) * CAMERA_PI / (r * CAMERA_DRAG_DIVISOR);
  if (m_fPitch >= CAMERA_MAX_DRAG_PITCH) m_fPitch = CAMERA_MAX_DRAG_PITCH;
  if (m_fPitch <= CAMERA_MIN_PITCH) m_fPitch = CAMERA_MIN_PITCH;
  SetOrbit(m_fPitch, m_fYaw, m_fDistance, m_vTarget.x, m_vTarget.y, m_vTarget.z, 0, 0);
}

void BCCamera::EndDrag() { m_bDragging = 0; }

void BCCamera::OnWorldClick(int, int) {}

float GetCameraTargetHeight(int unitDefId, int riding, int raised) {
  const float s = g_fUnitDrawScale;
  // Example: id 12000 riding and raised gives 56 + 20 = 76 times the scale. An id not in the table
  // gets 30 times the scale, whatever the two flags say.
  for (const TargetHeight* t = riding ? RIDING_HEIGHTS : WALKING_HEIGHTS; t->id != -1; ++t) {
    if (t->id != unitDefId) continue;
    if (!raised) return s * t->height;
    return s * (t->height + (unitDefId == 13000 || unitDefId == 13001 ? 15.0f : 20.0f));
  }
  return s * 30.0f;
}
