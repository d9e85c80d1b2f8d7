// Pick rays on the null device: through the screen centre along the
// camera's forward axis, and through any point back onto that point.
#include "engine/geometry/pick_rays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/state/main_window_state.h"
#include "engine/device/null_device_fixture.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/camera.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace {
// The same size goes to the device, the projection's aspect and Project, so changing it moves the
// expected pixels; the point table below reaches up to 799, 599.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Handed to SetCameraViewFn, so a view the camera passes to its hook ends up as the device's view
// transform, which GfxGetTransform reads back later.
void ViewToDevice(const Mat4& view) { GfxSetTransform(GFX_TS_VIEW, &view); }

// Pick rays are scaled to view depth 1, so they must be brought to unit length before they can be
// compared with Forward(). The length is not checked: a zero vector would give NaN.
Vec3 Normalized(const Vec3& v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return Vec3{v.x / len, v.y / len, v.z / len};
}

// A tolerance of 0 demands equal components, which the cleared-output checks use.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Where a world point lands on the screen, in pixels.
void Project(const Vec3& p, const Mat4& view, const Mat4& projection, float* sx, float* sy) {
  // Points are row vectors, so the view is multiplied before the projection and the translation
  // sits in row 3. Clip z is left out because a pixel position needs just x, y and w.
  Mat4 m = MatrixMultiply(view, projection);
  float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  // Dividing by w gives -1 to 1 across the screen; y is flipped because pixels count downwards. A
  // point on the forward axis has x / w = y / w = 0 and lands on 400, 300.
  float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  *sx = (x / w + 1.0f) * 0.5f * float(kWidth);
  *sy = (1.0f - y / w) * 0.5f * float(kHeight);
}

class PickRaysTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(kWidth, kHeight, 1);
    // The angle is 45 degrees in radians. The matrix is kept in a member so that Project uses
    // exactly what the device was given.
    m_projection = MatrixPerspectiveFovLH(0.785398f, float(kWidth) / float(kHeight), 10.0f, 20000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &m_projection);
    // The hook goes in before the camera is placed: nothing later in SetUp sends the view to the
    // device, and GetPickRayFromPoint works from the device's view.
    SetCameraViewFn(ViewToDevice);
    // Looking down at a point from the south-west, without the terrain.
    g_bcCamera.SetOrbit(0.9f, 0.6f, 1200.0f, 5000.0f, 100.0f, 7000.0f, 0, 1);
  }
  void TearDown() override {
    // The camera is global and outlives the test, so the hook is taken out before the device goes.
    SetCameraViewFn(nullptr);
    NullDeviceTest::TearDown();
  }

  Vec3 Forward() const { return Normalized(Vec3Subtract(g_bcCamera.m_vTarget, g_bcCamera.m_vEye)); }

  Mat4 m_projection;
};
}  // namespace

TEST_F(PickRaysTest, TheCentreRayRunsAlongTheCamerasForwardAxis) {
  Vec3 origin, direction;
  // GetPickRayFromPoint takes the outputs first, GetPickRayFromScreen the coordinates first.
  ASSERT_EQ(GetPickRayFromPoint(&origin, &direction, kWidth / 2.0f, kHeight / 2.0f), 1);
  ExpectNear(origin, g_bcCamera.m_vEye, 0.05f, "point origin");
  ExpectNear(Normalized(direction), Forward(), 1e-5f, "point direction");

  ASSERT_EQ(GetPickRayFromScreen(kWidth / 2.0f, kHeight / 2.0f, &origin, &direction), 1);
  ExpectNear(origin, g_bcCamera.m_vEye, 0.05f, "screen origin");
  ExpectNear(Normalized(direction), Forward(), 1e-5f, "screen direction");

  g_wMouseX = kWidth / 2;
  g_wMouseY = kHeight / 2;
  ASSERT_EQ(GetPickRayFromCursor(&origin, &direction), 1);
  ExpectNear(Normalized(direction), Forward(), 1e-5f, "cursor direction");
}

TEST_F(PickRaysTest, ARayThroughAPointProjectsBackOntoIt) {
  Mat4 view;
  GfxGetTransform(GFX_TS_VIEW, &view);
  const float points[][2] = {{0, 0}, {799, 599}, {123, 456}, {700, 40}};
  for (const auto& p : points) {
    Vec3 origin, direction;
    ASSERT_EQ(GetPickRayFromPoint(&origin, &direction, p[0], p[1]), 1);
    // With view depth 1 per unit of direction, this point lies 500 deep; another positive factor
    // would project to the same pixel.
    Vec3 far = Vec3{origin.x + 500 * direction.x, origin.y + 500 * direction.y, origin.z + 500 * direction.z};
    float sx = 0, sy = 0;
    Project(far, view, m_projection, &sx, &sy);
    EXPECT_NEAR(sx, p[0], 0.05f);
    EXPECT_NEAR(sy, p[1], 0.05f);
    // Depth 1 in view space and not normalised: off the centre it is longer than 1.
    EXPECT_GT(std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 1.0001f);
  }
}

TEST_F(PickRaysTest, TheScreenRayUsesTheCameraNotTheDevicesView) {
  Mat4 identity;
  // Replaces the device's view alone; the camera stays where SetUp put it, which tells the two
  // functions apart.
  GfxSetTransform(GFX_TS_VIEW, &identity);
  Vec3 origin, direction;
  ASSERT_EQ(GetPickRayFromScreen(kWidth / 2.0f, kHeight / 2.0f, &origin, &direction), 1);
  ExpectNear(origin, g_bcCamera.m_vEye, 0.05f, "camera origin");
  ASSERT_EQ(GetPickRayFromPoint(&origin, &direction, kWidth / 2.0f, kHeight / 2.0f), 1);
  ExpectNear(origin, Vec3{0, 0, 0}, 1e-6f, "device origin");
  ExpectNear(direction, Vec3{0, 0, 1}, 1e-6f, "device direction");
}

TEST(PickRayMathTest, NoScreenNoScaleOrASingularViewGiveNoRay) {
  Mat4 projection = MatrixPerspectiveFovLH(0.785398f, 1.0f, 1.0f, 100.0f);
  Mat4 view, singular;
  singular.m[0][0] = singular.m[1][1] = singular.m[2][2] = 0.0f;
  Mat4 flat = projection;
  flat.m[1][1] = 0.0f;
  // Starts away from zero so that the clearing on failure can be seen.
  Vec3 origin{1, 2, 3}, direction{4, 5, 6};
  EXPECT_EQ(ComputePickRay(10, 10, 0, 600, projection, view, &origin, &direction), 0);
  ExpectNear(origin, Vec3{}, 0, "origin cleared");
  ExpectNear(direction, Vec3{}, 0, "direction cleared");
  EXPECT_EQ(ComputePickRay(10, 10, 800, -1, projection, view, &origin, &direction), 0);
  EXPECT_EQ(ComputePickRay(10, 10, 800, 600, flat, view, &origin, &direction), 0);
  EXPECT_EQ(ComputePickRay(10, 10, 800, 600, projection, singular, &origin, &direction), 0);
  // The control: with nothing spoilt the same pixel gives a ray, so each refusal above comes from
  // its one bad argument.
  EXPECT_EQ(ComputePickRay(10, 10, 800, 600, projection, view, &origin, &direction), 1);
}
