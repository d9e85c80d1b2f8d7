// The corner, normal and long axis of flat rectangular models.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

class ModelQuadTest : public TempDirTest {};

mw::Vertex At(float x, float y, float z) {
  mw::Vertex v;
  v.x = x, v.y = y, v.z = z;
  return v;
}

// A rectangle in the X-Z plane of width w (x) and depth d (z) with a corner
// at (cx, 0, cz); faces (0, 1, 2) and (1, 3, 2) with vertex 0 at the corner.
mw::File Rectangle(float w, float d, float cx = 0, float cz = 0, const mw::Matrix& place = mw::Identity()) {
  mw::Container c;
  c.mesh.vertices = {At(cx, 0, cz), At(cx + w, 0, cz), At(cx, 0, cz + d), At(cx + w, 0, cz + d)};
  c.mesh.faces.resize(2);
  // The indices not set here keep their default, so v[0] of the first face is vertex 0.
  c.mesh.faces[0].v[1] = 1, c.mesh.faces[0].v[2] = 2;
  c.mesh.faces[1].v[0] = 1, c.mesh.faces[1].v[1] = 3, c.mesh.faces[1].v[2] = 2;
  mw::Subset s;
  s.faces = {1, 0};  // the corner's face second
  c.subsets.push_back(s);
  mw::File f;
  f.tree = std::make_shared<mw::Frame>();
  f.tree->name = "Glow";
  // These tests do not call UpdatePose after loading, so the combined matrix stored in the file is
  // the one that places the quad.
  f.tree->combined = place;
  f.tree->containers.push_back(c);
  return f;
}

void ExpectVec(const Vec3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-5f) << what;
  EXPECT_NEAR(v.y, y, 1e-5f) << what;
  EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

}  // namespace

TEST_F(ModelQuadTest, CornerNormalAndLongerAxis) {
  // The axis follows the longer of the two edges at the corner. On a tie, as for 1 by 1, the edge
  // along x wins.
  struct Case {
    const char* what;
    float w, d;
    Vec3 axis;
  } cases[] = {
      {"longer along x", 2, 1, {1, 0, 0}},
      {"longer along z", 1, 3, {0, 0, 1}},
      {"square takes the first edge", 1, 1, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, mw::Write(Rectangle(c.w, c.d))), 1);
    // The origin starts at 9 because the expected result is 0: an output that was never written
    // would show.
    Vec3 origin{9, 9, 9}, normal, axis;
    ASSERT_EQ(model.GetQuadFrame(&origin, &normal, &axis), 1);
    ExpectVec(origin, 0, 0, 0, "origin");
    // edge 1 runs along x, edge 2 along z: x cross z points down y.
    ExpectVec(normal, 0, -1, 0, "normal");
    ExpectVec(axis, c.axis.x, c.axis.y, c.axis.z, "axis");
  }
}

TEST_F(ModelQuadTest, FrameMatrixPlacesTheQuad) {
  CBTF model;
  // The corner (0, 0, 0) moves to (5, 6, 7), while the axis is a direction and ignores the
  // translation. Depth 2 beats width 1, so it runs along z.
  ASSERT_EQ(LoadB3DImage(model, mw::Write(Rectangle(1, 2, 0, 0, mw::Translation(5, 6, 7)))), 1);
  Vec3 origin, normal, axis;
  ASSERT_EQ(model.GetQuadFrame(&origin, &normal, &axis), 1);
  ExpectVec(origin, 5, 6, 7, "origin");
  ExpectVec(axis, 0, 0, 1, "axis");
}

TEST_F(ModelQuadTest, NoQuadLeavesTheOutputsUnchanged) {
  mw::File three = Rectangle(1, 1);
  // Vertex 3 is used by the second face only, so both go together. The subset must then list face
  // 0 alone, or its index 1 would point past the remaining face.
  three.tree->containers[0].mesh.vertices.pop_back();
  three.tree->containers[0].mesh.faces.pop_back();
  three.tree->containers[0].subsets[0].faces = {0};
  mw::File skinned = Rectangle(1, 1);
  // One bone is enough to make this a skinned container, although the rectangle itself would
  // qualify as a quad.
  skinned.tree->containers[0].bones = {mw::Bone{"Glow", {}, {}, mw::Identity()}};
  struct Case {
    const char* what;
    // The last image consists of zero bytes, so its length is passed explicitly; a string built
    // from the bare literal would be empty.
    std::string image;
  } cases[] = {
      {"no corner at the origin", mw::Write(Rectangle(1, 1, 0.5f, 0.5f))},
      {"nearest corner 0.02 from the origin", mw::Write(Rectangle(1, 1, 0.02f, 0))},
      {"three vertices", mw::Write(three)},
      {"skinned root container", mw::Write(skinned)},
      {"no frames", std::string("\0\0\0\0\0\0\0", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBTF model;
    // Each image loads successfully, so the 0 expected below comes from the quad lookup and not
    // from a failed read.
    ASSERT_EQ(LoadB3DImage(model, c.image), 1);
    Vec3 origin{7, 7, 7}, normal{7, 7, 7}, axis{7, 7, 7};
    EXPECT_EQ(model.GetQuadFrame(&origin, &normal, &axis), 0);
    ExpectVec(origin, 7, 7, 7, "origin");
    ExpectVec(normal, 7, 7, 7, "normal");
    ExpectVec(axis, 7, 7, 7, "axis");
  }
}

TEST_F(ModelQuadTest, RightAngleToleranceAtTheCorner) {
  // The corner's two edges: (1, 0, 0) and (t, 0, 1); their dot product is t.
  struct Case {
    // Moving vertex 2 sideways by t skews the corner. A dot product of 0.009 is still accepted as
    // a right angle and 0.02 is not, so the limit lies between them.
    float t;
    int found;
  } cases[] = {{0.0f, 1}, {0.009f, 1}, {-0.009f, 1}, {0.02f, 0}};
  for (const Case& c : cases) {
    mw::File f = Rectangle(1, 1);
    f.tree->containers[0].mesh.vertices[2].x = c.t;
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
    Vec3 a, b;
    // The corner search is called directly, so the result depends on the angle test without the
    // normal and axis work of GetQuadFrame.
    EXPECT_EQ(model.FindMeshCorner(model.m_pRootFrame->m_pMeshContainer, Mat4{}, Vec3{}, &a, &b), c.found) << c.t;
  }
}
