// The orbit camera: terrain clearance, pitch easing, drag turning and its
// limits, zoom limits and the target heights.
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/engine_math.h"
#include "engine/scene/unit_draw_scale.h"

namespace {

constexpr float PI = 3.1415927f;

// The synthetic ground of a test, behind the camera's plain function hook.
std::function<float(float, float)> g_ground;
float Ground(float x, float z) { return g_ground(x, z); }

int g_iSpeed = 0;
int Speed() { return g_iSpeed; }

std::vector<Mat4> g_views;
void RecordView(const Mat4& view) { g_views.push_back(view); }

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ground = [](float, float) { return 0.0f; };
    SetCameraTerrainHeightFn(Ground);
    SetCameraSpeedFn(Speed);
    SetCameraViewFn(RecordView);
    g_views.clear();
    g_iSpeed = 0;
  }
  void TearDown() override {
    SetCameraTerrainHeightFn(nullptr);
    SetCameraSpeedFn(nullptr);
    SetCameraViewFn(nullptr);
  }
};

Vec3 EyeAt(const Vec3& t, float pitch, float yaw, float d) {
  return {t.x + d * std::sin(pitch) * std::cos(-yaw), t.y + d * std::cos(pitch),
          t.z + d * std::sin(pitch) * std::sin(-yaw)};
}

void ExpectVec(const Vec3& got, const Vec3& want, const std::string& what, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

Vec3 Apply(const Vec3& p, const Mat4& m) {
  Vec3 r;
  TransformPoint(&r, p, m);
  return r;
}

}  // namespace

TEST_F(CameraTest, BuiltWithLimitsScaledByTheDrawScale) {
  BCCamera c;
  EXPECT_FLOAT_EQ(c.m_fMaxDistance, 0.5f * 1170.0f);
  EXPECT_FLOAT_EQ(c.m_fMinDistance, 0.5f * 56.8f);
  EXPECT_FLOAT_EQ(c.m_fDistance, 50.0f);
  EXPECT_EQ(c.m_fPitch, 0.0f);
  EXPECT_EQ(c.m_fPitchGoal, -1.0f);
  // The process-wide camera is built before anything runs, with s at 0.5.
  EXPECT_FLOAT_EQ(g_bcCamera.m_fMaxDistance, 585.0f);
}

TEST_F(CameraTest, ClearanceLowersThePitchUntilTheEyeClearsTheGround) {
  const float s = g_fUnitDrawScale;
  struct Case {
    const char* what;
    std::function<float(float, float)> ground;
    bool lowered;
  } cases[] = {
      {"flat ground far below", [](float, float) { return -500.0f; }, false},
      {"eye exactly 30 s above", [s](float, float) { return EyeAt({}, 1.4f, 0.3f, 200).y - 30 * s; }, false},
      {"hill behind the target", [](float x, float) { return x > 60 ? 80.0f : 0.0f; }, true},
      {"slope rising away", [](float x, float) { return 0.4f * x; }, true},
      {"wave", [](float x, float z) { return 40 + 30 * std::sin(x / 15) * std::cos(z / 20); }, true},
  };
  for (const Case& c : cases) {
    g_ground = c.ground;
    BCCamera cam;
    const float p0 = 1.4f, yaw = 0.3f, d = 200;
    cam.SetOrbit(p0, yaw, d, 0, 0, 0, 0, 0);
    if (!c.lowered) {
      EXPECT_FLOAT_EQ(cam.m_fPitch, p0) << c.what;
      ExpectVec(cam.m_vEye, EyeAt({}, p0, yaw, d), c.what);
      continue;
    }
    // Lowered by whole 3.75-degree steps, to the first pitch that clears
    // 5 s above the ground under its place; the eye sits exactly there.
    float steps = (p0 - cam.m_fPitch) / CAMERA_PITCH_STEP;
    EXPECT_GE(steps, 0.99f) << c.what;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << c.what;
    Vec3 sphere = EyeAt({}, cam.m_fPitch, yaw, d);
    EXPECT_NEAR(cam.m_vEye.x, sphere.x, 1e-3f) << c.what;
    EXPECT_NEAR(cam.m_vEye.z, sphere.z, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(cam.m_vEye.y, c.ground(cam.m_vEye.x, cam.m_vEye.z) + 5 * s) << c.what;
    EXPECT_GE(sphere.y, c.ground(sphere.x, sphere.z) + 5 * s) << c.what;
    Vec3 before = EyeAt({}, cam.m_fPitch + CAMERA_PITCH_STEP, yaw, d);
    if (steps > 1.5f) {
      EXPECT_LT(before.y, c.ground(before.x, before.z) + 5 * s) << c.what << ": not the first";
    }
    EXPECT_FLOAT_EQ(cam.m_fPitchGoal, cam.m_fPitch) << c.what;
  }
}

TEST_F(CameraTest, EyeStaysWhenNoStepClearsOrClearanceIsOff) {
  g_ground = [](float, float) { return 10000.0f; };
  BCCamera cam;
  cam.SetOrbit(1.2f, 0, 100, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(cam.m_fPitch, 1.2f);
  ExpectVec(cam.m_vEye, EyeAt({}, 1.2f, 0, 100), "no step clears");

  g_ground = [](float, float) { return 0.4f * 1000; };
  cam.SetOrbit(1.418f, 0.136f, 100, 0, 0, 0, 0, 1);
  EXPECT_FLOAT_EQ(cam.m_fPitch, 1.418f);
  ExpectVec(cam.m_vEye, EyeAt({}, 1.418f, 0.136f, 100), "scene set-up");
}

TEST_F(CameraTest, FollowKeepsTheGoalAndThePitchEasesBack) {
  BCCamera cam;
  cam.SetOrbit(1.3f, 0, 200, 0, 0, 0, 0, 0);
  ASSERT_FLOAT_EQ(cam.m_fPitchGoal, 1.3f);
  // A hill beside the player pulls the pitch down while following.
  g_ground = [](float x, float) { return x > 100 ? 120.0f : 0.0f; };
  cam.FollowTarget({0, 0, 0});
  ASSERT_LT(cam.m_fPitch, 1.3f - CAMERA_PITCH_STEP / 2);
  EXPECT_FLOAT_EQ(cam.m_fPitchGoal, 1.3f);

  // Once the hill is gone it rises 3.75 degrees a frame, then takes the goal.
  g_ground = [](float, float) { return 0.0f; };
  float last = cam.m_fPitch;
  int frames = 0;
  while (cam.m_fPitch != 1.3f && frames < 100) {
    cam.UpdatePitch();
    ++frames;
    EXPECT_LE(cam.m_fPitch - last, CAMERA_PITCH_STEP + 1e-6f);
    EXPECT_GT(cam.m_fPitch, last);
    last = cam.m_fPitch;
  }
  EXPECT_FLOAT_EQ(cam.m_fPitch, 1.3f);
  EXPECT_FLOAT_EQ(cam.m_fPitchGoal, 1.3f);
  cam.UpdatePitch();  // at the goal: nothing more
  EXPECT_FLOAT_EQ(cam.m_fPitch, 1.3f);

  BCCamera fresh;  // no goal yet: no easing
  fresh.m_fPitch = 0.5f;
  fresh.UpdatePitch();
  EXPECT_FLOAT_EQ(fresh.m_fPitch, 0.5f);
}

TEST_F(CameraTest, DragTurnsByTheDistanceSinceTheDragOrigin) {
  struct Move {
    int x, y;
  };
  struct Case {
    const char* what;
    int speed;
    std::vector<Move> moves;
    float yawUnits, pitchUnits;  // in pixels x pi / (factor x 11520), summed over the moves
    float factor;
  } cases[] = {
      // One direction: each move turns by the whole run so far (100 + 200).
      {"right twice", 1, {{100, 0}, {200, 0}}, 300, 0, 1.0f},
      // The reversal starts a new run at the point where it happened.
      {"right then left", 1, {{100, 0}, {200, 0}, {150, 0}, {100, 0}}, 100 + 200 + 0 - 50, 0, 1.0f},
      {"up", 2, {{0, -100}}, 0, 100, 1.5f},
      {"speed 3", 3, {{50, 0}}, 50, 0, 2.0f},
      {"speed 4", 4, {{50, 0}}, 50, 0, 2.5f},
      {"speed 0", 0, {{50, 0}}, 50, 0, 0.5f},
      {"speed 7", 7, {{50, 0}}, 50, 0, 0.5f},
  };
  for (const Case& c : cases) {
    g_iSpeed = c.speed;
    BCCamera cam;
    cam.SetOrbit(1.0f, 0, 200, 0, 0, 0, 0, 1);
    cam.BeginDrag(0, 0);
    for (const Move& m : c.moves) cam.OnMouseDrag(m.x, m.y);
    const float unit = PI / (c.factor * 11520.0f);
    EXPECT_NEAR(cam.m_fYaw, c.yawUnits * unit, 1e-5f) << c.what;
    EXPECT_NEAR(cam.m_fPitch, 1.0f + c.pitchUnits * unit, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(cam.m_fPitchGoal, cam.m_fPitch) << c.what;
  }
}

TEST_F(CameraTest, DragPitchStopsAtItsLimitsAndYawWraps) {
  struct Case {
    const char* what;
    float pitch;
    int dy;
    float want;
  } cases[] = {
      {"past the top", 3.0f, -20000, CAMERA_MAX_DRAG_PITCH},
      {"past the bottom", 0.5f, 20000, CAMERA_MIN_PITCH},
      {"inside", 1.0f, -1152, 1.0f + 0.1f * PI * 2},  // factor 0.5: 1152 px is pi / 5
  };
  // Drags keep the terrain clearance: the ground here is far below even an
  // eye under the target.
  g_ground = [](float, float) { return -1e6f; };
  for (const Case& c : cases) {
    BCCamera cam;
    cam.SetOrbit(c.pitch, 0, 200, 0, 0, 0, 0, 1);
    cam.BeginDrag(0, 0);
    cam.OnMouseDrag(0, c.dy);
    EXPECT_NEAR(cam.m_fPitch, c.want, 1e-5f) << c.what;
  }
  // Orbit placement itself takes pitches outside the drag range as given.
  BCCamera cam;
  cam.SetOrbit(3.14159f, 0, 200, 0, 0, 0, 0, 1);
  EXPECT_FLOAT_EQ(cam.m_fPitch, 3.14159f);
  // A long drag folds the yaw into [-pi, pi].
  g_iSpeed = 1;
  cam.BeginDrag(0, 0);
  cam.OnMouseDrag(8000, 0);   // 8000 px at factor 1: 2.18 rad
  cam.OnMouseDrag(16000, 0);  // 16000 more: 6.54 rad
  EXPECT_NEAR(cam.m_fYaw, WrapAngle(24000 * PI / 11520), 1e-4f);
  EXPECT_LE(std::fabs(cam.m_fYaw), PI);
}

TEST_F(CameraTest, ZoomStaysInsideTheEditionLimits) {
  struct Case {
    int nation;
    float delta, want;
  } cases[] = {
      {0, 10000, 585.0f}, {0, -10000, 28.4f}, {0, 100, 150.0f}, {1, 10000, 299.44f}, {4, 10000, 585.0f},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    BCCamera cam;
    cam.ApplyRegionLimits();
    cam.SetOrbit(1.0f, 0, 50, 0, 0, 0, 0, 1);
    cam.Zoom(c.delta);
    EXPECT_NEAR(cam.m_fDistance, c.want, 1e-3f) << "nation " << c.nation << " delta " << c.delta;
    ExpectVec(cam.m_vEye, EyeAt({}, cam.m_fPitch, 0, c.want), "eye on the new sphere");
  }
  g_iNationCode = 0;
}

TEST_F(CameraTest, ViewLooksFromTheEyeAtTheTarget) {
  BCCamera cam;
  cam.SetOrbit(1.0f, 0.7f, 200, 10, 20, 30, 0, 1);
  ASSERT_FALSE(g_views.empty());
  const Mat4 view = g_views.back();
  ExpectVec(Apply(cam.m_vEye, view), {0, 0, 0}, "eye at the origin");
  ExpectVec(Apply({10, 20, 30}, view), {0, 0, 200}, "target straight ahead");

  // From the eye that character select sets, the distance follows.
  cam.SetEye({10, 20, 130});
  EXPECT_FLOAT_EQ(cam.m_fDistance, 100.0f);
  ExpectVec(Apply({10, 20, 30}, g_views.back()), {0, 0, 100}, "target after SetEye");

  // Top-down: from 100 above the target, with the camera unchanged.
  Mat4 top;
  const Vec3 eye = cam.m_vEye;
  cam.GetTopDownViewMatrix(&top);
  ExpectVec(Apply({10, 20, 30}, top), {0, 0, 100}, "top-down target");
  ExpectVec(Apply({10, 120, 30}, top), {0, 0, 0}, "top-down eye", 0.2f);
  ExpectVec(cam.m_vEye, eye, "camera unchanged");
}

TEST_F(CameraTest, TargetHeightByUnitRidingAndRaised) {
  struct Case {
    int id, riding, raised;
    float height;  // before the draw scale
  } cases[] = {
      {10000, 0, 0, 32}, {12001, 0, 0, 37}, {14000, 1, 0, 36}, {12000, 1, 0, 56}, {13000, 0, 1, 47}, {13001, 1, 1, 45},
      {10010, 0, 1, 52}, {14000, 1, 1, 56}, {99999, 0, 0, 30}, {99999, 1, 1, 30}, {-1, 0, 0, 30},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GetCameraTargetHeight(c.id, c.riding, c.raised), 0.5f * c.height)
        << c.id << " riding " << c.riding << " raised " << c.raised;
}
