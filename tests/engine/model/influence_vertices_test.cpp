// The skinning of a subset's influence records into the shared buffer's
// copy: a record naming a vertex or a bone outside the mesh's is skipped in
// the blended and the shadow pass alike, and the others move by their bones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/model/btf_bone_palette.h"
#include "engine/model/btf_draw_buffers.h"
#include "engine/model/btf_mesh.h"
#include "engine/model/btf_subset.h"
#include "platform/math/matrix.h"

namespace {

class InfluenceVerticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_mesh.m_nVertices = 3;
    m_mesh.m_pVertices = new BTFVertex[3]{};
    for (int i = 0; i < 3; ++i) m_mesh.m_pVertices[i].x = float(i);
    g_matBonePalette[0] = MatrixTranslation(10, 0, 0);
    g_matBonePalette[1] = MatrixTranslation(0, 20, 0);
    // Vertex 0 by bones 0 and 1; vertex 5 is past the mesh; bone 7 past
    // the two the caller names; vertex 2 mostly by bone 1.
    m_subset.m_nInf2 = 4;
    m_subset.m_pInf2 = new BTFInfluence2[4]{
        {0, {0.5f, 0.5f}, {0, 1}},
        {5, {0.5f, 0.5f}, {0, 1}},
        {1, {0.5f, 0.5f}, {0, 7}},
        {2, {0.25f, 0.75f}, {0, 1}},
    };
  }
  void TearDown() override { g_matBonePalette[0] = g_matBonePalette[1] = Mat4{}; }

  // The buffer's copy starts as a marker that only a written vertex loses.
  std::vector<BTFVertex> Marked() const {
    BTFVertex marker{};
    marker.x = marker.y = marker.z = -99.0f;
    return std::vector<BTFVertex>(3, marker);
  }

  BTFMesh m_mesh;
  BTFSubset m_subset;
};

TEST_F(InfluenceVerticesTest, BlendedPassSkipsRecordsOutsideTheMeshAndItsBones) {
  std::vector<BTFVertex> dst = Marked();
  EXPECT_EQ(BlendInfluenceVertices(dst.data(), &m_mesh, &m_subset, 2, true), 2u);
  EXPECT_FLOAT_EQ(dst[0].x, 5.0f);   // half of bone 0's 10
  EXPECT_FLOAT_EQ(dst[0].y, 10.0f);  // half of bone 1's 20
  EXPECT_FLOAT_EQ(dst[1].x, -99.0f) << "bone 7 is outside the two bones";
  EXPECT_FLOAT_EQ(dst[2].x, 2.0f + 2.5f);
  EXPECT_FLOAT_EQ(dst[2].y, 15.0f);
}

TEST_F(InfluenceVerticesTest, ShadowPassFollowsTheHeaviestBoneAndSkipsTheSameRecords) {
  std::vector<BTFVertex> dst = Marked();
  ShadowInfluenceVertices(dst.data(), &m_mesh, &m_subset, 2);
  EXPECT_FLOAT_EQ(dst[1].x, -99.0f) << "bone 7 is outside the two bones";
  EXPECT_FLOAT_EQ(dst[2].x, 2.0f);  // bone 1 only
  EXPECT_FLOAT_EQ(dst[2].y, 20.0f);
  // Equal weights of two bones: the later one.
  EXPECT_FLOAT_EQ(dst[0].x, 0.0f);
  EXPECT_FLOAT_EQ(dst[0].y, 20.0f);
}

}  // namespace
