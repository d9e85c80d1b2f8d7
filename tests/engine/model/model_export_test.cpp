// Handing a posed model's geometry on: the shared-buffer writers of the
// render batches, merged prop geometry, batch tables and triangle walks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "engine/model/model_buffer_target.h"
#include "engine/model/model_settings.h"
#include "model_test_util.h"
#include "skin_reference.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

class ModelExportTest : public TempDirTest {
 protected:
  void TearDown() override {
    SetModelBufferTarget(nullptr);
    TempDirTest::TearDown();
  }
};

mw::Vertex At(float x, float y, float z, float u = 0, float v = 0) {
  mw::Vertex r;
  r.x = x, r.y = y, r.z = z, r.u = u, r.v = v;
  return r;
}

mw::Face Tri(uint32_t a, uint32_t b, uint32_t c) {
  mw::Face f;
  f.v[0] = a, f.v[1] = b, f.v[2] = c;
  return f;
}

// A quad of 4 vertices and 2 faces at height y, one subset per face with the
// given textures.
mw::Container Quad(float y, const std::string& tex0, const std::string& tex1) {
  mw::Container c;
  c.mesh.vertices = {At(0, y, 0, 0, 0), At(1, y, 0, 1, 0), At(0, y, 1, 0, 1), At(1, y, 1, 1, 1)};
  c.mesh.faces = {Tri(0, 1, 2), Tri(1, 3, 2)};
  mw::Subset a, b;
  a.faces = {0};
  a.texture = tex0;
  b.faces = {1};
  b.texture = tex1;
  c.subsets = {a, b};
  return c;
}

mw::File Holding(std::vector<mw::Container> containers, const mw::Matrix& place = mw::Identity()) {
  mw::File f;
  f.tree = std::make_shared<mw::Frame>();
  f.tree->name = "Root";
  f.tree->local = f.tree->rest = place;
  f.tree->containers = std::move(containers);
  return f;
}

// Loaded and posed.
void Load(CBTF& m, const mw::File& f) {
  ASSERT_EQ(LoadB3DImage(m, mw::Write(f)), 1);
  m.UpdatePose();
}

}  // namespace

TEST_F(ModelExportTest, StaticWriterWritesMatchingSubsetsAfterWhatIsThere) {
  CBTF model;
  mw::File f = Holding({Quad(0, "a.tga", "A.TGA"), Quad(5, "b.tga", "a.tga")}, mw::Translation(10, 0, 0));
  Load(model, f);
  model.m_fTexScrollU = 0.5f;
  ModelArrayBufferTarget target(64, 64);
  for (auto& v : target.m_vertices) v.x = -99;
  SetModelBufferTarget(&target);

  // The batch already holds 3 vertices and 1 face from vertex base 2, face
  // base 1: this model's data start at vertex 5 and index 6.
  int vertices = -1, faces = -1;
  ASSERT_EQ(model.WriteToSharedBuffers("a.tga", 5, 2, &vertices, &faces), 1);
  EXPECT_EQ(vertices, 8);
  EXPECT_EQ(faces, 3);
  // Both faces of the first quad (two subsets, names without regard to
  // case), one after the other, then the second subset of the second quad.
  const std::vector<uint16_t> want = {5, 6, 7, 6, 8, 7, 10, 12, 11};
  EXPECT_EQ(std::vector<uint16_t>(target.m_indices.begin() + 6, target.m_indices.begin() + 15), want);
  EXPECT_EQ(target.m_vertices[4].x, -99);          // before the model: untouched
  EXPECT_FLOAT_EQ(target.m_vertices[6].x, 11.0f);  // moved by the frame
  EXPECT_FLOAT_EQ(target.m_vertices[6].u, 1.5f);   // plus the scroll
  EXPECT_FLOAT_EQ(target.m_vertices[9].y, 5.0f);
  EXPECT_FLOAT_EQ(target.m_vertices[9].ny, 1.0f);

  // A texture that no subset uses: nothing written, 0 from the static writer.
  BTFMeshContainer* c = model.m_pRootFrame->m_pMeshContainer;
  int vc = 0, fc = 0;
  EXPECT_EQ(model.WriteStaticMeshToBuffers(c, Mat4{}, "none.tga", 0, 0, &vc, &fc), 0);
  EXPECT_EQ(vc, 0);
  EXPECT_EQ(fc, 0);
  ASSERT_EQ(model.WriteToSharedBuffers("none.tga", 0, 0, &vertices, &faces), 1);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(faces, 0);
}

TEST_F(ModelExportTest, MeshThatDoesNotFitTheBuffersIsLeftOutWhole) {
  CBTF model;
  Load(model, Holding({Quad(0, "a.tga", "a.tga"), Quad(1, "a.tga", "a.tga")}));
  struct Case {
    const char* what;
    uint32_t vertexRoom, indexRoom;
    int vertexBase;
    int wantVertices, wantFaces;
  } cases[] = {
      {"room for both", 8, 12, 0, 8, 4},
      {"vertex room for one", 6, 12, 0, 4, 2},
      {"index room for one", 8, 9, 0, 4, 2},
      {"no room", 3, 12, 0, 0, 0},
      // Vertex numbers past 65535 would wrap in the 16-bit indices.
      {"past the index range", 70000, 12, 65530, 4, 2},
  };
  for (const Case& c : cases) {
    ModelArrayBufferTarget target(c.vertexRoom + uint32_t(c.vertexBase), c.indexRoom);
    for (auto& i : target.m_indices) i = 0xBEEF;
    SetModelBufferTarget(&target);
    int vertices = 0, faces = 0;
    model.WriteToSharedBuffers(nullptr, c.vertexBase, 0, &vertices, &faces);
    EXPECT_EQ(vertices, c.wantVertices) << c.what;
    EXPECT_EQ(faces, c.wantFaces) << c.what;
    // Nothing past what the counts report was written.
    for (size_t i = size_t(3 * faces); i < target.m_indices.size(); ++i)
      ASSERT_EQ(target.m_indices[i], 0xBEEF) << c.what << " index " << i;
  }
  SetModelBufferTarget(nullptr);
  int vertices = 1, faces = 1;
  ASSERT_EQ(model.WriteToSharedBuffers(nullptr, 0, 0, &vertices, &faces), 1);
  EXPECT_EQ(vertices + faces, 0);  // without a target nothing is written
}

TEST_F(ModelExportTest, SkinnedWriterPlacesListedVerticesByTheirBones) {
  for (uint16_t frame : {0, 17, 29}) {
    mw::File f = skin_ref::TwistedStrip(frame);
    mw::Container& strip = f.tree->children[1].containers[0];
    // Vertex 4 named in no list keeps what the buffer held.
    auto& inf = strip.subsets[0].influences;
    inf.erase(inf.begin() + 4);
    CBTF model;
    Load(model, f);
    ModelArrayBufferTarget target(16, 32);
    for (auto& v : target.m_vertices) v.x = v.y = v.z = -7;
    SetModelBufferTarget(&target);

    int vertices = 0, faces = 0;
    ASSERT_EQ(model.WriteToSharedBuffers("skin.DDS", 3, 1, &vertices, &faces), 1);
    EXPECT_EQ(vertices, 6);
    EXPECT_EQ(faces, 4);
    EXPECT_EQ(target.m_indices[3], 3 + 0);  // face 0 = (0, 1, 3) after the base
    EXPECT_EQ(target.m_indices[5], 3 + 3);

    const auto want = skin_ref::SkinnedPositions(strip, model);
    for (size_t i = 0; i < want.size(); ++i) {
      const BTFVertex& got = target.m_vertices[3 + i];
      const std::string what = "frame " + std::to_string(frame) + " vertex " + std::to_string(i);
      if (!want[i]) {
        EXPECT_EQ(got.x, -7.0f) << what;
        continue;
      }
      skin_ref::ExpectNear({got.x, got.y, got.z}, *want[i], what);
      EXPECT_EQ(got.u, strip.mesh.vertices[i].u) << what;
    }
    // The normal (0, 1, 0) of vertex 2 by the blend of both bones.
    const Mat4 b0 = skin_ref::BoneMatrix(strip, model, 0), b1 = skin_ref::BoneMatrix(strip, model, 1);
    const Vec3 n = {0.25f * b0.m[1][0] + 0.75f * b1.m[1][0], 0.25f * b0.m[1][1] + 0.75f * b1.m[1][1],
                    0.25f * b0.m[1][2] + 0.75f * b1.m[1][2]};
    skin_ref::ExpectNear({target.m_vertices[5].nx, target.m_vertices[5].ny, target.m_vertices[5].nz}, n, "normal");
  }

  // Another texture: 1 with nothing written.
  CBTF model;
  Load(model, skin_ref::TwistedStrip(0));
  ModelArrayBufferTarget target(16, 32);
  SetModelBufferTarget(&target);
  BTFMeshContainer* c = model.FindFrame("strip")->m_pMeshContainer;
  int vc = 0, fc = 0;
  EXPECT_EQ(model.WriteSkinnedMeshToBuffers(c, "other.dds", 0, 0, &vc, &fc), 1);
  EXPECT_EQ(vc + fc, 0);
}

TEST_F(ModelExportTest, MergedGeometryFollowsTheTreeAndStopsAtSkin) {
  // Root: two static quads; a child frame moved up by 3 holds a third. The
  // second quad's indices follow the first's four vertices.
  mw::File f = Holding({Quad(0, "a.tga", "b.tga"), Quad(1, "c.tga", "c.tga")});
  mw::Frame child;
  child.name = "Child";
  child.local = child.rest = mw::Translation(0, 3, 0);
  child.containers.push_back(Quad(0, "d.tga", "d.tga"));
  f.tree->children.push_back(child);
  CBTF model;
  // Textures bound by name, as the model caches bind them.
  SetModelTextureLoader([](const char*, BTFSubset* s, int) { return s->m_bTexByName = 1; }, 1);
  Load(model, f);
  ClearModelTextureLoader();

  std::vector<BTFMergedVertex> v(16);
  std::vector<uint16_t> idx(24, 0xBEEF);
  int nv = 0, ni = 0;
  BTFSubset* s = model.CopyGeometry(v.data(), 16, idx.data(), 24, 100, &nv, &ni);
  EXPECT_EQ(nv, 12);
  EXPECT_EQ(ni, 18);
  const std::vector<uint16_t> want = {100, 101, 102, 101, 103, 102, 104, 105, 106,
                                      105, 107, 106, 108, 109, 110, 109, 111, 110};
  EXPECT_EQ(std::vector<uint16_t>(idx.begin(), idx.begin() + 18), want);
  EXPECT_FLOAT_EQ(v[5].y, 1.0f);
  EXPECT_FLOAT_EQ(v[9].y, 3.0f);
  EXPECT_FLOAT_EQ(v[11].u, 1.0f);
  // The last container visited (the child's) names the batch texture.
  EXPECT_EQ(s, &model.FindFrame("child")->m_pMeshContainer->m_pSubsets[0]);

  // Too little room: the container that does not fit is left out.
  nv = ni = 0;
  model.CopyGeometry(v.data(), 10, idx.data(), 24, 0, &nv, &ni);
  EXPECT_EQ(nv, 8);
  EXPECT_EQ(ni, 12);

  // A skinned container ends its frame's part: earlier output stays.
  mw::File skinned = mw::MakeSkinnedStrip();
  skinned.tree->containers.push_back(Quad(0, "a.tga", "a.tga"));
  skinned.tree->children[1].containers.push_back(Quad(9, "a.tga", "a.tga"));
  CBTF strip;
  Load(strip, skinned);
  nv = ni = 0;
  EXPECT_EQ(strip.CopyGeometry(v.data(), 16, idx.data(), 24, 0, &nv, &ni), nullptr);
  EXPECT_EQ(nv, 4);  // the root's quad only; the strip frame's quad is after the skin
  EXPECT_EQ(ni, 6);
}

TEST_F(ModelExportTest, BatchTableGroupsByTextureBucketUntilFull) {
  CBTF model;
  Load(model, Holding({Quad(0, "a.tga", "b.tga"), Quad(1, "c.tga", "a.tga")}));
  // Buckets by the subsets' texture: a 1, b 2, c 3.
  const int buckets[2][2] = {{1, 2}, {3, 1}};
  BTFMeshContainer* cs[2] = {model.m_pRootFrame->m_pMeshContainer, model.m_pRootFrame->m_pMeshContainer->m_pNext};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) cs[i]->m_pSubsets[k].m_iTexBucket = buckets[i][k];

  std::vector<BTFVertex> v(16);
  std::array<std::array<uint16_t, 12>, 3> arrays{};
  BTFBatchEntry table[3];
  for (int i = 0; i < 3; ++i) table[i].pIndices = arrays[i].data(), table[i].nIndexCapacity = 12;
  int counter = 2, count = 0;
  // Room for two entries: the third bucket (c) is left out, while the second
  // "a" subset still joins the first entry.
  model.AddToRenderBatch(v.data(), 16, &counter, &count, 2, table);
  EXPECT_EQ(counter, 10);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(table[0].pFirstSubset, &cs[0]->m_pSubsets[0]);
  EXPECT_EQ(table[0].nIndices, 6);
  EXPECT_EQ(table[1].nIndices, 3);
  const std::array<uint16_t, 6> a = {2, 3, 4, 3 + 4, 5 + 4, 4 + 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table[0].pIndices[i], a[size_t(i)]) << i;
  EXPECT_FLOAT_EQ(v[2 + 5].y, 1.0f);

  // An entry without room for a subset leaves that subset out.
  table[0].nIndexCapacity = 8;
  model.AddToRenderBatch(v.data(), 16, &counter, &count, 2, table);
  EXPECT_EQ(table[0].nIndices, 6);
  EXPECT_EQ(table[1].nIndices, 6);
  EXPECT_EQ(counter, 14);  // the second pass's second quad has no vertex room left
}

TEST_F(ModelExportTest, TriangleWalkStopsAtTheFirstSkinnedContainer) {
  struct Tris {
    std::vector<std::array<Vec3, 3>> list;
  };
  auto collect = [](const Vec3& a, const Vec3& b, const Vec3& c, void* ctx) {
    static_cast<Tris*>(ctx)->list.push_back({a, b, c});
    return 0;
  };
  mw::File f = mw::MakeSkinnedStrip();
  f.tree->containers.push_back(Quad(0, "a.tga", "a.tga"));
  f.tree->children[1].containers.push_back(Quad(9, "a.tga", "a.tga"));
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  Tris t;
  Mat4 world;
  world.m[3][1] = 100;
  EXPECT_EQ(model.EnumTriangles(collect, &t, world), 1);
  ASSERT_EQ(t.list.size(), 2u);  // the root's quad, delivered before the skin
  skin_ref::ExpectNear(t.list[1][1], {1, 100, 1}, "second face, second corner");
  EXPECT_EQ(model.EnumFrameTriangles(collect, &t, model.m_pRootFrame), 0);

  CBTF plain;
  ASSERT_EQ(LoadB3DImage(plain, mw::Write(mw::MakeBox())), 1);
  Tris box;
  EXPECT_EQ(plain.EnumTriangles(collect, &box, Mat4{}), 1);
  EXPECT_EQ(box.list.size(), 12u);
  CBTF empty;
  EXPECT_EQ(empty.EnumTriangles(collect, &box, Mat4{}), 0);
}
