// The two bounding boxes: measured at load only while the loading thread
// asks for it, in the loading pose, over static meshes and skinned meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <thread>

#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"
#include "engine/model/model_settings.h"
#include "model_test_util.h"
#include "skin_reference.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

constexpr float EMPTY_MIN = 3.402823466e38f;
constexpr float EMPTY_MAX = -3.402823466e38f;

class ModelBoundsTest : public TempDirTest {};

struct Box {
  Vec3 lo{EMPTY_MIN, EMPTY_MIN, EMPTY_MIN}, hi{EMPTY_MAX, EMPTY_MAX, EMPTY_MAX};
  void Add(const Vec3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
};

void ExpectBoxes(const CBTF& m, const Box& want, const std::string& what) {
  skin_ref::ExpectNear(m.m_vMin, want.lo, what + " min");
  skin_ref::ExpectNear(m.m_vMax, want.hi, what + " max");
  skin_ref::ExpectNear(m.m_vMin2, want.lo, what + " min2");
  skin_ref::ExpectNear(m.m_vMax2, want.hi, what + " max2");
}

int LoadMeasured(CBTF& model, const mw::File& f) {
  SetModelComputeBounds(1);
  int ok = LoadB3DImage(model, mw::Write(f));
  SetModelComputeBounds(0);
  return ok;
}

mw::Container Points(const std::vector<Vec3>& points) {
  mw::Container c;
  for (const Vec3& p : points) {
    mw::Vertex v;
    v.x = p.x, v.y = p.y, v.z = p.z;
    c.mesh.vertices.push_back(v);
  }
  return c;
}

mw::File Tree(std::vector<mw::Container> rootContainers, const mw::Matrix& place = mw::Identity()) {
  mw::File f;
  f.tree = std::make_shared<mw::Frame>();
  f.tree->name = "Root";
  f.tree->local = f.tree->rest = place;
  f.tree->containers = std::move(rootContainers);
  return f;
}

}  // namespace

TEST_F(ModelBoundsTest, LoadMeasuresOnlyWhileSwitchedOn) {
  const std::string image = mw::Write(mw::MakeBox());
  CBTF plain;
  ASSERT_EQ(LoadB3DImage(plain, image), 1);
  Box zero;
  zero.lo = zero.hi = Vec3{};
  ExpectBoxes(plain, zero, "switch off");

  CBTF measured;
  ASSERT_EQ(LoadMeasured(measured, mw::MakeBox()), 1);
  Box box;  // the unit box on frame "Box", moved by 1 on x
  box.Add({1, 0, 0});
  box.Add({2, 1, 1});
  ExpectBoxes(measured, box, "switch on");
  // Measured with an identity world matrix, which stays set.
  ExpectMatrixNear(measured.m_matWorld, Mat4{}, "world");
}

TEST_F(ModelBoundsTest, StaticMeshesInTheirFramePlaces) {
  struct Case {
    const char* what;
    mw::File file;
    Box want;
  };
  std::vector<Case> cases;
  {
    // Every vertex below the ground: the top of the box is negative.
    Case c{"below ground", Tree({Points({{-1, -3, 2}, {4, -7, -2}})}, mw::Translation(0, -1, 0)), {}};
    c.want.Add({-1, -4, 2});
    c.want.Add({4, -8, -2});
    cases.push_back(c);
  }
  {
    // Identical points give a box of no size at that point.
    Case c{"one point", Tree({Points({{2, 3, 4}, {2, 3, 4}, {2, 3, 4}})}), {}};
    c.want.Add({2, 3, 4});
    cases.push_back(c);
  }
  {
    // A point that is not a number (a NaN coordinate spoils every
    // coordinate of its transformed place) changes nothing.
    float nan = std::numeric_limits<float>::quiet_NaN();
    Case c{"not a number", Tree({Points({{nan, 5, nan}, {0, 0, 0}, {0, 1, 0}})}), {}};
    c.want.Add({0, 0, 0});
    c.want.Add({0, 1, 0});
    cases.push_back(c);
  }
  {
    // Frames without any vertex keep the empty values.
    mw::File f = Tree({});
    f.tree->children.resize(2);
    cases.push_back({"no vertices", f, {}});
  }
  {
    // A child frame's mesh in the child's combined place.
    mw::File f = Tree({Points({{0, 0, 0}})}, mw::Translation(10, 0, 0));
    mw::Frame child;
    child.local = child.rest = mw::Translation(0, 0, 5);
    child.containers.push_back(Points({{1, 1, 1}}));
    f.tree->children.push_back(child);
    Case c{"child", f, {}};
    c.want.Add({10, 0, 0});
    c.want.Add({11, 1, 6});
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    CBTF model;
    ASSERT_EQ(LoadMeasured(model, c.file), 1) << c.what;
    ExpectBoxes(model, c.want, c.what);
  }

  // Without a root frame both boxes are all zeros.
  mw::File empty;
  CBTF model;
  ASSERT_EQ(LoadMeasured(model, empty), 1);
  Box zero;
  zero.lo = zero.hi = Vec3{};
  ExpectBoxes(model, zero, "no root");
}

TEST_F(ModelBoundsTest, ContainerWithoutGeometryEndsTheMeasure) {
  mw::Container none;
  none.hasMesh = false;
  mw::File f = Tree({Points({{1, 2, 3}}), none, Points({{50, 50, 50}})});
  mw::Frame child;
  child.containers.push_back(Points({{-50, -50, -50}}));
  f.tree->children.push_back(child);
  CBTF model;
  ASSERT_EQ(LoadMeasured(model, f), 1);
  Box want;
  want.Add({1, 2, 3});
  ExpectBoxes(model, want, "stopped");
  EXPECT_EQ(model.AddFrameBounds(model.m_pRootFrame), 0);
}

TEST_F(ModelBoundsTest, SkinnedBoxFollowsTheBlendedVertices) {
  // With the rigid groups, their first faces join the box by the group's
  // bone; without them the box is exactly that of the skinned vertices.
  for (bool groups : {true, false}) {
    for (uint16_t frame : {0, 12, 29}) {
      mw::File f = skin_ref::TwistedStrip(frame);
      mw::Container& strip = f.tree->children[1].containers[0];
      if (!groups) strip.subsets[0].groupStart.clear(), strip.subsets[0].groupCount.clear();
      CBTF model;
      ASSERT_EQ(LoadMeasured(model, f), 1);

      Box want;
      for (const auto& p : skin_ref::SkinnedPositions(strip, model)) want.Add(*p);
      if (groups) {
        const mw::Subset& s = strip.subsets[0];
        for (size_t g = 0; g < s.groupStart.size(); ++g)
          for (uint32_t v : strip.mesh.faces[s.faces[s.groupStart[g]]].v)
            want.Add(
                skin_ref::Apply(skin_ref::Position(strip.mesh.vertices[v]), skin_ref::BoneMatrix(strip, model, g)));
      }
      ExpectBoxes(model, want, std::string(groups ? "groups" : "influences only") + " frame " + std::to_string(frame));
    }
  }
}

TEST_F(ModelBoundsTest, TwoBoneVertexLandsAtTheWeightedPlace) {
  // One vertex at (1, 0, 0) weighted 0.25 on "Bip01" (at x 4) and 0.75 on
  // "Bip01 Spine" (4 further on z): the box is the single blended point.
  mw::File f = mw::MakeSkinnedStrip();
  f.tree->children[0].local = f.tree->children[0].rest = mw::Translation(4, 0, 0);
  f.tree->children[0].children[0].local = f.tree->children[0].children[0].rest = mw::Translation(0, 1, 4);
  mw::Container& c = f.tree->children[1].containers[0];
  c.mesh.vertices.resize(1);
  c.mesh.vertices[0].x = 1, c.mesh.vertices[0].y = 0, c.mesh.vertices[0].z = 0;
  c.mesh.faces.clear();
  c.subsets[0] = mw::Subset();
  c.subsets[0].influences = {{0, {0.25f, 0.75f}, {0, 1}}};
  CBTF model;
  ASSERT_EQ(LoadMeasured(model, f), 1);
  Box want;
  // Bone 0: (5, 0, 0); bone 1 (offset -1 on y, frame at (4, 1, 4)): (5, 0, 4).
  want.Add({5, 0, 3});
  ExpectBoxes(model, want, "blended");
}

TEST_F(ModelBoundsTest, UnboundBoneLeavesTheSkinnedMeshOut) {
  mw::File f = mw::MakeSkinnedStrip();
  f.tree->children[1].containers[0].bones[1].name = "No Such Bone";
  f.tree->containers.push_back(Points({{7, 7, 7}}));
  CBTF model;
  ASSERT_EQ(LoadMeasured(model, f), 1);
  ASSERT_TRUE(model.FindFrame("strip")->m_pMeshContainer->IsSkinned());
  Box want;
  want.Add({7, 7, 7});
  ExpectBoxes(model, want, "unbound bone");
}

TEST_F(ModelBoundsTest, LoadSettingsAndPaletteBelongToTheirThread) {
  const std::string image = mw::Write(mw::MakeBox());
  SetModelComputeBounds(1);
  SetEngineTextureFolder(".\\main\\");
  CBTF other;
  std::string otherFolder;
  std::thread([&] {
    // The loader thread starts from the defaults, whatever the main thread set.
    LoadB3DImage(other, image);
    otherFolder = GetEngineTextureFolder();
  }).join();
  EXPECT_EQ(other.m_vMax.x, 0.0f);
  EXPECT_EQ(otherFolder, ".\\TEX\\");
  EXPECT_STREQ(GetEngineTextureFolder(), ".\\main\\");
  SetModelComputeBounds(0);

  // A palette built here survives another thread measuring skinned models.
  CBTF strip;
  ASSERT_EQ(LoadB3DImage(strip, mw::Write(skin_ref::TwistedStrip(12))), 1);
  strip.UpdatePose();
  const BTFMeshContainer* c = strip.FindFrame("strip")->m_pMeshContainer;
  ASSERT_EQ(BuildBonePalette(c), 1);
  const Mat4 mine = g_matBonePalette[1];
  std::thread([&] {
    SetModelComputeBounds(1);
    for (uint16_t frame = 0; frame < 30; ++frame) {
      CBTF m;
      LoadB3DImage(m, mw::Write(skin_ref::TwistedStrip(frame)));
    }
  }).join();
  ExpectMatrixNear(g_matBonePalette[1], mine, "palette of this thread");
}
