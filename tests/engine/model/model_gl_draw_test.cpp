// A skinned model drawn on the OpenGL back end and read back: its silhouette
// must match a CPU rasterisation of the same skinning and transform to
// within a pixel. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/model/btf_draw_flags.h"
#include "platform/math/matrix.h"
#include "skin_reference.h"
#include "support/gl_engine_device.h"

namespace {

namespace mw = model_writer;

// The target is square because the projection below is 8 by 8 world units. That makes one unit 12
// pixels in both directions, so the one-pixel tolerance is about 0.08 units.
constexpr uint32_t kW = 96, kH = 96;

struct Tri {
  Vec2 p[3];
};

// Screen position of a world point under view x projection, in the device's
// pixel coordinates (pixel centres at integers).
Vec2 ToScreen(const Vec3& w, const Mat4& vp) {
  // Points are row vectors, so the translation sits in row 3 of the matrix and h comes from column
  // 3.
  float x = w.x * vp.m[0][0] + w.y * vp.m[1][0] + w.z * vp.m[2][0] + vp.m[3][0];
  float y = w.x * vp.m[0][1] + w.y * vp.m[1][1] + w.z * vp.m[2][1] + vp.m[3][1];
  float h = w.x * vp.m[0][3] + w.y * vp.m[1][3] + w.z * vp.m[2][3] + vp.m[3][3];
  // Clip y points up and pixel y points down, hence the flip. The half-pixel shift puts centres at
  // integers: x / h = -1 gives -0.5, the left border of pixel 0, and x / h = 0 gives 47.5.
  return {(x / h + 1.0f) * 0.5f * float(kW) - 0.5f, (1.0f - y / h) * 0.5f * float(kH) - 0.5f};
}

// Twice the signed area of a, b, c: the sign tells which side of the line a-b the point c lies on.
float Cross(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Either winding is accepted, to agree with the model being drawn without culling. A point exactly
// on an edge has a zero product and counts as inside.
bool Inside(const Tri& t, const Vec2& q) {
  float a = Cross(t.p[0], t.p[1], q), b = Cross(t.p[1], t.p[2], q), c = Cross(t.p[2], t.p[0], q);
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// The projection parameter is clamped to 0..1, so beyond an end the distance is to that end point.
// A zero-length segment takes t = 0 and gives the distance to a, without dividing by zero.
float SegmentDistance(const Vec2& a, const Vec2& b, const Vec2& q) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0.0f;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  float ex = a.x + t * dx - q.x, ey = a.y + t * dy - q.y;
  return std::sqrt(ex * ex + ey * ey);
}

class ModelGlDrawTest : public GlEngineDeviceTest {};

TEST_F(ModelGlDrawTest, SkinnedStripSilhouetteMatchesTheCpuSkinning) {
  StartDevice(kW, kH);
  // Leaving a helper early does not leave the test, so the body has to return by itself before it
  // touches the device.
  if (!Started()) return;
  for (uint16_t frame : {0, 6, 12}) {
    mw::File f = skin_ref::TwistedStrip(frame);
    const mw::Container& strip = f.tree->children[1].containers[0];
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
    // Render and the reference below both work from this one model, so the pose has to be set
    // before either runs.
    model.UpdatePose();
    model.m_dwDrawFlags = BTF_DRAW_NO_CULL;

    // An orthographic camera looking down +z at the strip's neighbourhood.
    Mat4 view = MatrixLookAtLH({1.0f, 1.5f, -10.0f}, {1.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // With the eye at x = 1, y = 1.5, the view covers x from -3 to 5 and y from -2.5 to 5.5.
    Mat4 proj = MatrixOrthoLH(8.0f, 8.0f, 1.0f, 30.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &proj);
    GfxSetTexture(0, nullptr, 1);
    ASSERT_EQ(GfxBeginScene(1), 1);
    // The clear colour is opaque black and the comparison masks off alpha, so a pixel counts as
    // drawn when its red, green or blue is not zero.
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(model.Render(0, 0), 1);
    GfxEndScene();
    std::vector<uint32_t> pixels = ReadBackBuffer();
    ASSERT_EQ(pixels.size(), size_t(kW) * kH);

    // The reference: rigid faces by their group's bone, blended faces by
    // the weighted bone places.
    Mat4 vp = MatrixMultiply(view, proj);
    std::vector<std::optional<Vec3>> blended = skin_ref::SkinnedPositions(strip, model);
    const mw::Subset& s = strip.subsets[0];
    std::vector<Tri> tris;
    // The face number is an index into the subset's face list, which in turn gives the mesh face.
    // Group and blend ranges are both counted in that list.
    auto add = [&](uint32_t face, const std::function<Vec3(uint32_t)>& place) {
      Tri t;
      for (int k = 0; k < 3; ++k) t.p[k] = ToScreen(place(strip.mesh.faces[s.faces[face]].v[k]), vp);
      tris.push_back(t);
    };
    for (size_t g = 0; g < s.groupStart.size(); ++g)
      for (uint32_t i = 0; i < s.groupCount[g]; ++i)
        add(s.groupStart[g] + i, [&](uint32_t v) {
          return skin_ref::Apply(skin_ref::Position(strip.mesh.vertices[v]), skin_ref::BoneMatrix(strip, model, g));
        });
    // These vertices must have an entry in blended, since the optional is dereferenced without a
    // test.
    for (uint32_t i = 0; i < s.blendCount; ++i) add(s.blendStart + i, [&](uint32_t v) { return *blended[v]; });

    int covered = 0, mismatched = 0;
    for (uint32_t y = 0; y < kH; ++y)
      for (uint32_t x = 0; x < kW; ++x) {
        Vec2 q{float(x), float(y)};
        bool want = false;
        float edge = 1e9f;
        for (const Tri& t : tris) {
          want = want || Inside(t, q);
          for (int k = 0; k < 3; ++k) edge = std::fmin(edge, SegmentDistance(t.p[k], t.p[(k + 1) % 3], q));
        }
        bool got = (pixels[size_t(y) * kW + x] & 0xFFFFFF) != 0;
        covered += got;
        // Rasterisers may decide differently at a border, so a mismatch is accepted within one
        // pixel of a triangle edge.
        if (got != want) {
          ++mismatched;
          EXPECT_LE(edge, 1.0f) << "frame " << frame << " pixel " << x << "," << y << (got ? " drawn" : " missing");
        }
      }
    // Two blank images would agree pixel for pixel; this makes sure that something was drawn.
    EXPECT_GT(covered, 200) << "frame " << frame;
    EXPECT_LT(mismatched, covered / 4) << "frame " << frame;
  }
}

}  // namespace
