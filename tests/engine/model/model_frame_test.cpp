// Frame search, the first subset and the material batch totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

class ModelFrameTest : public TempDirTest {};

mw::Frame Named(const std::string& name, std::vector<mw::Frame> children = {}) {
  mw::Frame f;
  f.name = name;
  f.children = std::move(children);
  return f;
}

// A container of one triangle whose subsets use the given textures, each
// with the given number of faces (all naming the one triangle).
mw::Container Textured(const std::vector<std::pair<std::string, int>>& subsets, bool hasMesh = true) {
  // The mesh is one triangle (0, 1, 2). Each subset lists face 0 as often as asked, so {"a.tga",
  // 5} counts as 5 faces without needing a larger mesh. Without a mesh the subsets are still
  // filled in.
  mw::Container c;
  c.hasMesh = hasMesh;
  c.mesh.vertices.resize(3);
  c.mesh.faces.resize(1);
  c.mesh.faces[0].v[1] = 1;
  c.mesh.faces[0].v[2] = 2;
  for (const auto& [texture, faces] : subsets) {
    mw::Subset s;
    s.texture = texture;
    s.faces.assign(size_t(faces), 0);
    c.subsets.push_back(s);
  }
  return c;
}

// Loads without posing, as these tests read only the tree and its counts. A failed assertion here
// leaves only this helper, and the calling test runs on.
void Load(CBTF& model, std::shared_ptr<mw::Frame> tree) {
  mw::File f;
  f.tree = std::move(tree);
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
}

}  // namespace

TEST_F(ModelFrameTest, FindSearchesTheChildSubtreeBeforeSiblings) {
  // Two frames share the name "Dup": one below First and one beside it. Which of them is found
  // shows the search order.
  auto root = std::make_shared<mw::Frame>(
      Named("Root", {Named("First", {Named("Dup", {Named("Deep")})}), Named("Dup"), Named("Last")}));
  CBTF model;
  Load(model, root);
  BTFFrame* first = model.m_pRootFrame->m_pChild;
  BTFFrame* nested = first->m_pChild;
  // Names are held in lower case after loading, yet a search for "DUP" still matches.
  ASSERT_STREQ(nested->m_szName, "dup");
  EXPECT_EQ(model.FindFrame("DUP"), nested);
  // From a frame: itself, its subtree, then its siblings.
  EXPECT_EQ(first->m_pSibling->Find("dup"), first->m_pSibling);
  // Last is two siblings along, reached only after First's own subtree has no match.
  EXPECT_EQ(first->Find("last"), first->m_pSibling->m_pSibling);
  EXPECT_EQ(nested->Find("first"), nullptr);  // a parent is not searched
  EXPECT_EQ(first->Find(nullptr), nullptr);
  EXPECT_EQ(model.FindFrame("deep"), nested->m_pChild);
  CBTF empty;
  EXPECT_EQ(empty.FindFrame("root"), nullptr);
}

TEST_F(ModelFrameTest, FirstSubsetSkipsContainersWithoutGeometryOrSubsets) {
  auto root = std::make_shared<mw::Frame>(Named("Root", {Named("A"), Named("B")}));
  // Neither of the root's containers qualifies: the first has a subset but no mesh, the second a
  // mesh but no subsets. The search then goes down through A, which holds nothing, to A1 before it
  // would come to B.
  root->containers.push_back(Textured({{"nomesh.tga", 1}}, false));
  root->containers.push_back(Textured({}));
  root->children[0].children.push_back(Named("A1"));
  root->children[0].children[0].containers.push_back(Textured({{"deep.tga", 1}}));
  root->children[1].containers.push_back(Textured({{"sibling.tga", 1}}));
  CBTF model;
  Load(model, root);
  BTFSubset* s = model.GetFirstSubset();
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->m_szTexture, "deep.tga");

  CBTF none;
  EXPECT_EQ(none.GetFirstSubset(), nullptr);
}

TEST_F(ModelFrameTest, BatchesGroupSubsetsByTextureWithoutRegardToCase) {
  auto root = std::make_shared<mw::Frame>(Named("Root", {Named("Child")}));
  root->containers.push_back(Textured({{"Stone.tga", 3}, {"wood.tga", 4}}));
  root->children[0].containers.push_back(Textured({{"STONE.TGA", 2}}));
  CBTF model;
  Load(model, root);
  // -1 marks totals that have not been computed yet. The first call to GetGeometryCounts fills
  // them in.
  EXPECT_EQ(model.m_iTotalFaces, -1);
  EXPECT_EQ(model.m_iTotalVertices, -1);
  EXPECT_EQ(model.m_iBatchCount, -1);
  int vertices = 0, faces = 0, batches = 0;
  ASSERT_EQ(model.GetGeometryCounts(&vertices, &faces, &batches), 1);
  // Two containers of 3 vertices each give 6, and the faces are 3 + 4 + 2 = 9. Both spellings of
  // stone share a batch of 3 + 2 = 5 faces, named by the first subset that brought the texture.
  EXPECT_EQ(vertices, 6);
  EXPECT_EQ(faces, 9);
  EXPECT_EQ(batches, 2);
  EXPECT_EQ(model.m_aiBatchFaces[0], 5);
  EXPECT_EQ(model.m_aiBatchFaces[1], 4);
  EXPECT_STREQ(model.m_apBatchSubsets[0]->m_szTexture, "Stone.tga");

  // Computed once: a later change to the tree is not walked again.
  model.m_pRootFrame->m_pMeshContainer->m_pSubsets[0].m_nFaces = 100;
  // A second walk would give 100 + 4 + 2 = 106 faces.
  ASSERT_EQ(model.GetGeometryCounts(&vertices, &faces, &batches), 1);
  EXPECT_EQ(faces, 9);
  EXPECT_EQ(batches, 2);
}

TEST_F(ModelFrameTest, FullBatchTableCountsFacesButNoBatch) {
  std::vector<std::pair<std::string, int>> textures;
  // Every name is different, so each subset needs a batch of its own and the last one finds the
  // table full. Its face still counts in the total, and the error is logged once.
  for (int i = 0; i < MAX_BTF_BATCHES + 1; ++i) textures.push_back({"tex" + std::to_string(i) + ".dds", 1});
  auto root = std::make_shared<mw::Frame>(Named("Root"));
  root->containers.push_back(Textured(textures));
  CBTF model;
  Load(model, root);
  int vertices = 0, faces = 0, batches = 0;
  model.GetGeometryCounts(&vertices, &faces, &batches);
  EXPECT_EQ(batches, MAX_BTF_BATCHES);
  EXPECT_EQ(faces, MAX_BTF_BATCHES + 1);
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"CBTF::AddMaterialBatchInfo Full"});
}

TEST_F(ModelFrameTest, ContainerWithoutGeometryEndsTheCollection) {
  auto root = std::make_shared<mw::Frame>(Named("Root", {Named("Child")}));
  root->containers.push_back(Textured({{"a.tga", 2}}));
  root->containers.push_back(Textured({{"b.tga", 5}}, false));
  root->children[0].containers.push_back(Textured({{"c.tga", 7}}));
  CBTF model;
  Load(model, root);
  EXPECT_EQ(model.CollectMaterialBatches(nullptr), 0);
  int vertices = 0, faces = 0, batches = 0;
  model.GetGeometryCounts(&vertices, &faces, &batches);
  // What was gathered before the container without geometry stays: 3 vertices and 2 faces from
  // a.tga. The child's 7 faces are never reached.
  EXPECT_EQ(vertices, 3);
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(batches, 1);

  CBTF empty;
  // The three variables still hold 3, 2 and 1 from the call above, so the zeros show that an empty
  // model writes its outputs too.
  empty.GetGeometryCounts(&vertices, &faces, &batches);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(faces, 0);
  EXPECT_EQ(batches, 0);
}
