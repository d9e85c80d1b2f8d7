// The game's orbit camera: an eye on a sphere around a target point, given
// by a pitch from the vertical (0 looks straight down), a yaw about the
// vertical axis and a distance. It keeps the eye above the terrain by
// lowering the pitch, eases the pitch back towards its goal, turns with
// mouse drags and zooms within limits that scale with the unit draw scale.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

// What the camera takes from the rest of the client, installed at start-up:
// the ground height under a point (the world's terrain), where the view
// matrix goes (the device's view transform) and the camera speed of the
// option record. Without a height source no clearance is kept; without a
// view sink the view is only computed; without a speed source the speed is
// the option default 0.
typedef float (*CameraHeightFn)(float x, float z);
typedef void (*CameraViewFn)(const Mat4& view);
typedef int (*CameraSpeedFn)();
void SetCameraTerrainHeightFn(CameraHeightFn fn);
void SetCameraViewFn(CameraViewFn fn);
void SetCameraSpeedFn(CameraSpeedFn fn);

// Pitch step of the clearance and of the easing: 3.75 degrees.
inline constexpr float CAMERA_PITCH_STEP = 0.06544985f;
inline constexpr float CAMERA_MIN_PITCH = 0.001f;
// Mouse drags stop just short of looking straight up.
inline constexpr float CAMERA_MAX_DRAG_PITCH = 3.1405928f;
inline constexpr float CAMERA_NO_PITCH_GOAL = -1.0f;

class BCCamera {
 public:
  BCCamera();

  // The edition with nation code 1 has a shorter zoom range.
  void ApplyRegionLimits();
  // Places the eye around the target and applies the view. keepGoal leaves
  // the pitch goal alone (easing steps, following); noClearance skips the
  // terrain check (scene set-up).
  void SetOrbit(float pitch, float yaw, float distance, float targetX, float targetY, float targetZ, int keepGoal,
                int noClearance);
  void ApplyViewMatrix();
  // The view from nearly straight above the target; the camera is unchanged.
  void GetTopDownViewMatrix(Mat4* out) const;
  void SetEye(const Vec3& position);
  void SetTarget(const Vec3& position);
  void FollowTarget(const Vec3& position);
  void Rotate(float delta);
  void Zoom(float delta);
  void UpdatePitch();
  void BeginDrag(int x, int y);
  void OnMouseDrag(int x, int y);
  void EndDrag();
  void OnWorldClick(int x, int y);

  Vec3 m_vEye;
  Vec3 m_vTarget;
  float m_fMaxDistance;
  float m_fMinDistance;
  float m_fDistance;
  float m_fYaw = 0;
  float m_fPitch = 0;
  float m_fPitchGoal = CAMERA_NO_PITCH_GOAL;
  int32_t m_iDragOriginX = 0, m_iDragOriginY = 0;  // where the current drag direction began
  int32_t m_iLastDragX = 0, m_iLastDragY = 0;
  int32_t m_iDragRunX = 0, m_iDragRunY = 0;  // signed distance moved since the origin
  float m_fSpare = 0;
  uint8_t m_bDragging = 0;
};

extern BCCamera g_bcCamera;

// How high above a unit's feet the camera target (and what is placed over
// the head) sits, by unit definition, riding and raised.
float GetCameraTargetHeight(int unitDefId, int riding, int raised);
