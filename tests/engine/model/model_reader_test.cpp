/*
 * Model descriptions are turned into file images by mw::Write, loaded through CBTF and compared
 * with the description they came from. The Expect helpers follow the nesting of the data:
 * ExpectModel hands the tree and the animated list to ExpectFrame, which recurses and passes
 * containers on to ExpectContainers and ExpectSubset. Further tests cover links between frames,
 * name case, empty and failed loads, and the two ways a subset gets its texture. The texture
 * loader, picture functions and texture folder are settings outside the model, so the fixture puts
 * them back after each test, and tests that use the recording lists clear them first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/model_settings.h"
#include "model_test_util.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

// Only ASCII letters change; other bytes pass through as they are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// An empty name in the description must load as a null pointer, not as an empty string. Code that
// reads names from a loaded model therefore has to allow for null.
void ExpectName(const char* got, const std::string& want, bool lower, const char* what) {
  if (want.empty()) {
    EXPECT_EQ(got, nullptr) << what;
  } else {
    ASSERT_NE(got, nullptr) << what;
    EXPECT_EQ(std::string(got), lower ? Lower(want) : want) << what;
  }
}

void ExpectSubset(const BTFSubset& got, const mw::Subset& want) {
  // A subset marked absent still takes its place in the array, with defaults: eight material
  // values of 1, no faces and an empty texture name. The name is a field inside the subset, so
  // unlike frame names it is never null.
  if (!want.present) {
    for (float f : got.m_afMaterial) EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(got.m_nFaces, 0u);
    EXPECT_EQ(got.m_pFaceIndices, nullptr);
    EXPECT_STREQ(got.m_szTexture, "");
    return;
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got.m_afMaterial[i], want.material[i]);
  ASSERT_EQ(got.m_nFaces, want.faces.size());
  for (size_t i = 0; i < want.faces.size(); ++i) EXPECT_EQ(got.m_pFaceIndices[i], want.faces[i]);
  ASSERT_EQ(got.m_wBoneGroups, want.groupStart.size());
  for (size_t g = 0; g < want.groupStart.size(); ++g) {
    EXPECT_EQ(got.m_pGroupStart[g], want.groupStart[g]);
    EXPECT_EQ(got.m_pGroupCount[g], want.groupCount[g]);
  }
  EXPECT_EQ(got.m_iBlendStart, want.blendStart);
  EXPECT_EQ(got.m_iBlendCount, want.blendCount);
  // The description mixes influences of one to four bones in one list, while the model keeps an
  // array for each count. Sorting them by count keeps their order within a kind: bone counts 2, 1,
  // 2 put the first and third into m_pInf2 and the second into m_pInf1. The bone count is used as
  // an index here, so it must not exceed 4.
  std::vector<const mw::Influence*> byCount[5];
  for (const mw::Influence& i : want.influences) byCount[i.bones.size()].push_back(&i);
  ASSERT_EQ(got.m_nInf1, byCount[1].size());
  ASSERT_EQ(got.m_nInf2, byCount[2].size());
  ASSERT_EQ(got.m_nInf3, byCount[3].size());
  ASSERT_EQ(got.m_nInf4, byCount[4].size());
  for (size_t i = 0; i < byCount[1].size(); ++i) {
    // Packed records: copy fields out before comparing (no references to them).
    EXPECT_EQ(uint32_t(got.m_pInf1[i].vertex), byCount[1][i]->vertex);
    EXPECT_EQ(uint8_t(got.m_pInf1[i].bone), byCount[1][i]->bones[0]);
  }
  // The three record types differ, so the lambda is generic and n says how many weights and bones
  // to read. The casts make copies because EXPECT_EQ binds references, which packed fields do not
  // allow.
  auto expectMany = [](const auto* records, const std::vector<const mw::Influence*>& want, int n) {
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(uint32_t(records[i].vertex), want[i]->vertex);
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(float(records[i].weights[k]), want[i]->weights[k]);
        EXPECT_EQ(uint8_t(records[i].bones[k]), want[i]->bones[k]);
      }
    }
  };
  expectMany(got.m_pInf2, byCount[2], 2);
  expectMany(got.m_pInf3, byCount[3], 3);
  expectMany(got.m_pInf4, byCount[4], 4);
  EXPECT_EQ(std::string(got.m_szTexture), want.texture);
}

// Walks the linked containers in step with the expected vector. A list that is too short fails at
// the null check inside the loop, and one that is too long fails at the check after it.
void ExpectContainers(const BTFMeshContainer* got, const std::vector<mw::Container>& want) {
  for (const mw::Container& w : want) {
    ASSERT_NE(got, nullptr);
    ExpectName(got->m_szName, w.name, true, "container name");
    // A container without a mesh can still have a name, subsets and bones, so the checks after
    // this branch run for it too.
    if (!w.hasMesh) {
      EXPECT_EQ(got->m_pMesh, nullptr);
    } else {
      const BTFMesh* m = got->m_pMesh;
      ASSERT_NE(m, nullptr);
      ASSERT_EQ(m->m_nVertices, w.mesh.vertices.size());
      ASSERT_EQ(m->m_nAux, w.mesh.aux.size());
      ASSERT_EQ(m->m_nFaces, w.mesh.faces.size());
      EXPECT_EQ(m->m_wMaxWeightsPerVertex, w.mesh.maxWeightsPerVertex);
      EXPECT_EQ(m->m_wMaxWeightsPerFace, w.mesh.maxWeightsPerFace);
      for (size_t i = 0; i < w.mesh.vertices.size(); ++i) {
        const BTFVertex& v = m->m_pVertices[i];
        const mw::Vertex& e = w.mesh.vertices[i];
        EXPECT_EQ(v.x, e.x);
        EXPECT_EQ(v.y, e.y);
        EXPECT_EQ(v.z, e.z);
        EXPECT_EQ(v.nx, e.nx);
        EXPECT_EQ(v.ny, e.ny);
        EXPECT_EQ(v.nz, e.nz);
        EXPECT_EQ(v.u, e.u);
        EXPECT_EQ(v.v, e.v);
      }
      // Auxiliary records are stored back to back as raw bytes, 16 apiece, so record 1 starts at
      // byte 16.
      for (size_t i = 0; i < w.mesh.aux.size(); ++i)
        EXPECT_EQ(std::memcmp(m->m_pAux + 16 * i, w.mesh.aux[i].data(), 16), 0);
      for (size_t i = 0; i < w.mesh.faces.size(); ++i)
        for (int k = 0; k < 3; ++k) {
          EXPECT_EQ(m->m_pFaces[i].v[k], w.mesh.faces[i].v[k]);
          EXPECT_EQ(m->m_pFaces[i].extra[k], w.mesh.faces[i].extra[k]);
        }
    }
    ASSERT_EQ(got->m_nSubsets, w.subsets.size());
    for (size_t i = 0; i < w.subsets.size(); ++i) ExpectSubset(got->m_pSubsets[i], w.subsets[i]);
    ASSERT_EQ(got->m_wBoneCount, w.bones.size());
    // The matrix array exists exactly when there are bones. Its entries may still be null, for
    // bones whose name matches no frame.
    EXPECT_EQ(got->m_ppBoneMatrices != nullptr, !w.bones.empty());
    for (size_t i = 0; i < w.bones.size(); ++i) {
      const BTFBone& b = got->m_pBones[i];
      ExpectName(b.m_szName, w.bones[i].name, true, "bone name");
      ASSERT_EQ(b.m_nVertices, w.bones[i].vertices.size());
      for (size_t k = 0; k < w.bones[i].vertices.size(); ++k) {
        EXPECT_EQ(b.m_pVertexIndices[k], w.bones[i].vertices[k]);
        EXPECT_EQ(b.m_pWeights[k], w.bones[i].weights[k]);
      }
      ExpectMatrixNear(b.m_matOffset, ToMat4(w.bones[i].offset), "bone offset");
    }
    // A container read from a file carries no flags; the clone flag appears on containers made by
    // CloneTo.
    EXPECT_EQ(got->m_dwFlags, 0u);
    got = got->m_pNext;
  }
  EXPECT_EQ(got, nullptr);
}

// Recurses along the next-animated link and through the children. A fatal check ends just the call
// it is in, so the callers go on comparing, and the nested traces show the path to the frame that
// differs.
void ExpectFrame(const BTFFrame* got, const mw::Frame* want) {
  if (want == nullptr) {
    EXPECT_EQ(got, nullptr);
    return;
  }
  ASSERT_NE(got, nullptr);
  SCOPED_TRACE("frame " + want->name);
  ExpectName(got->m_szName, want->name, true, "frame name");
  ExpectName(got->m_szLinkName, want->link, true, "link name");
  EXPECT_EQ(got->m_byFrameKind, want->kind);
  ExpectMatrixNear(got->m_matLocal, ToMat4(want->local), "local");
  ExpectMatrixNear(got->m_matAdjust, ToMat4(want->adjust), "adjust");
  ExpectMatrixNear(got->m_matOriginal, ToMat4(want->rest), "rest");
  ExpectMatrixNear(got->m_matCombined, ToMat4(want->combined), "combined");
  ASSERT_EQ(got->m_wKeyCount, want->keys.size());
  // No keys means a null pointer, not an empty allocation.
  EXPECT_EQ(got->m_pKeys == nullptr, want->keys.empty());
  for (size_t k = 0; k < want->keys.size(); ++k) ExpectMatrixNear(got->m_pKeys[k], ToMat4(want->keys[k]), "key");
  ExpectContainers(got->m_pMeshContainer, want->containers);
  ExpectFrame(got->m_pNextAni, want->nextAni.get());
  // Children form a chain: m_pChild is the first and m_pSibling leads to the next, in file order.
  // The chain must end exactly where the expected children do.
  const BTFFrame* child = got->m_pChild;
  for (const mw::Frame& c : want->children) {
    ASSERT_NE(child, nullptr);
    ExpectFrame(child, &c);
    child = child->m_pSibling;
  }
  EXPECT_EQ(child, nullptr);
}

// Either list may be missing: ExpectFrame takes a null description to mean that the model's
// pointer must be null as well.
void ExpectModel(const CBTF& got, const mw::File& want) {
  EXPECT_EQ(got.m_wAniFrameCount, want.frameCount);
  EXPECT_EQ(got.m_wAniFrame, want.frame);
  EXPECT_EQ(got.m_byFileFlag, want.flag);
  ExpectFrame(got.m_pRootFrame, want.tree.get());
  ExpectFrame(got.m_pAniFrames, want.animated.get());
}

// A file with every record kind: frames with and without keys, links,
// siblings, a next-animated record in the tree, containers with and without
// a mesh, subsets present and absent, auxiliary records, face extras, all four
// influence kinds, named and unnamed bones, and an animated-frame list.
mw::File MakeEveryRecord() {
  mw::File f = mw::MakeSkinnedStrip();
  f.frameCount = 30;
  f.frame = 7;
  f.flag = 0x5A;
  mw::Frame& root = *f.tree;
  root.kind = 3;
  root.keys = {mw::Translation(1, 2, 3), mw::Translation(4, 5, 6)};
  root.adjust = mw::Translation(0, 0, 9);
  root.combined = mw::Translation(7, 8, 9);

  mw::Container& strip = root.children[1].containers[0];
  // The second record is left empty and so holds 16 zero bytes, which checks that the reader steps
  // by whole records.
  strip.mesh.aux = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}};
  strip.mesh.faces[0].extra[0] = 0xDEADBEEF;
  strip.mesh.faces[3].extra[2] = 77;
  strip.subsets[0].material[4] = 12.5f;
  strip.subsets[0].texture = "Tex\\Skin.DDS";
  mw::Subset absent;
  absent.present = false;
  strip.subsets.push_back(absent);
  // This bone has no name, so it must load with a null name while its vertex, weight and offset
  // are still read.
  strip.bones.push_back(mw::Bone{"", {1}, {0.5f}, mw::Translation(3, 0, 0)});

  mw::Container noMesh;
  noMesh.hasMesh = false;
  noMesh.name = "NoGeometry";
  // The default subset gets just a texture name, which shows that subsets are read even when no
  // geometry precedes them.
  noMesh.subsets.resize(1);
  noMesh.subsets[0].texture = "empty.tga";
  root.containers.push_back(noMesh);

  mw::Frame later;
  later.name = "Later";
  // The link is in upper case and still has to find the root, because names are compared after
  // lowering.
  later.link = "SCENE_ROOT";
  later.linkPresent = 1;
  later.kind = 9;
  later.nextAni = std::make_shared<mw::Frame>();
  later.nextAni->name = "TreeAni";
  // Adding a child can reallocate root.children and leave the strip reference dangling, so the
  // edits made through strip come before this.
  root.children.push_back(later);

  mw::File anim = mw::MakeAnimation(30, 3);
  mw::Frame child;
  child.name = "AniChild";
  anim.animated->children.push_back(child);
  // This names no frame in the tree, so the link must stay null after loading.
  anim.animated->nextAni->link = "Missing";
  f.animated = anim.animated;
  return f;
}

// Pointers to members let one loop run the same checks over the file and the memory loader of each
// extension.
struct Kind {
  const char* ext;
  int (CBTF::*fromFile)(const char*);
  int (CBTF::*fromMemory)(const void*, uint32_t);
};

const Kind KINDS[] = {
    {"B3D", &CBTF::LoadB3D, &CBTF::LoadB3DFromMemory},
    {"B3A", &CBTF::LoadB3A, &CBTF::LoadB3AFromMemory},
    {"B3R", &CBTF::LoadB3R, &CBTF::LoadB3RFromMemory},
    {"B3B", &CBTF::LoadB3B, &CBTF::LoadB3BFromMemory},
};

class ModelReaderTest : public TempDirTest {
 protected:
  // A loader or folder left behind would change how later tests get their textures.
  // WithoutLoaderThePictureComesFromTheTextureFolder, for example, needs the module loader to be
  // cleared.
  void TearDown() override {
    ClearModelTextureLoader();
    SetModelPictureFunctions(&LoadModelSubsetPicture, &ReleaseModelSubsetPicture);  // as installed at start
    SetForceDdsTextures(0);
    SetEngineTextureFolder(".\\TEX\\");
    TempDirTest::TearDown();
  }
};

}  // namespace

TEST_F(ModelReaderTest, EveryRecordReadsBackFromFileAndMemory) {
  const mw::File want = MakeEveryRecord();
  const std::string image = mw::Write(want);
  for (const Kind& kind : KINDS) {
    SCOPED_TRACE(kind.ext);
    WriteFile(std::string("Model/Every.") + kind.ext, image);
    CBTF fromFile;
    // The loader appends the extension itself. The backslashes and the different case must still
    // find Model/Every with that extension on disk.
    ASSERT_EQ((fromFile.*kind.fromFile)(".\\model\\EVERY"), 1);
    ExpectModel(fromFile, want);

    std::vector<uint8_t> bytes(image.begin(), image.end());
    CBTF fromMemory;
    ASSERT_EQ((fromMemory.*kind.fromMemory)(bytes.data(), uint32_t(bytes.size())), 1);
    ExpectModel(fromMemory, want);
  }
  // The check comes after the loop, so a message logged by any of the eight loads fails the test.
  EXPECT_TRUE(TakeErrorLogs().empty());
}

TEST_F(ModelReaderTest, LinksReachTreeFramesReadBeforeThem) {
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(MakeEveryRecord())), 1);
  // In the tree: "later" links back to the root, read before it.
  BTFFrame* later = model.FindFrame("later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->m_pLinkFrame, model.m_pRootFrame);
  // In the animated list: any tree frame; an unknown name stays unlinked.
  EXPECT_EQ(model.m_pAniFrames->m_pLinkFrame, model.FindFrame("bip01"));
  // The second animated frame links to "Missing", which the tree does not have. That is not an
  // error: the load still returned 1.
  EXPECT_EQ(model.m_pAniFrames->m_pNextAni->m_pLinkFrame, nullptr);

  mw::File forward = mw::MakeBox();
  // Links are resolved while reading, against frames that are already there. The root is read
  // before its child "Box", so this one finds nothing and stays null.
  forward.tree->link = "Box";  // the root names its child, read after it
  CBTF early;
  ASSERT_EQ(LoadB3DImage(early, mw::Write(forward)), 1);
  EXPECT_EQ(early.m_pRootFrame->m_pLinkFrame, nullptr);

  CBTF anim;
  std::string a = mw::Write(mw::MakeAnimation(10, 5));
  ASSERT_EQ(anim.LoadB3AFromMemory(a.data(), uint32_t(a.size())), 1);
  // The image holds an animation and no tree, so there is nothing for its frames to link to until
  // a caller connects them to another model.
  EXPECT_EQ(anim.m_pRootFrame, nullptr);
  for (BTFFrame* f = anim.m_pAniFrames; f; f = f->m_pNextAni) EXPECT_EQ(f->m_pLinkFrame, nullptr);
}

TEST_F(ModelReaderTest, NamesAreStoredLowerCaseAndFoundInAnyCase) {
  mw::File file = mw::MakeSkinnedStrip();
  // Frame and bone are spelled differently on purpose. They can meet only because both are lowered
  // on loading.
  file.tree->children[0].children[0].name = "BIP01 SPINE";  // the bone says "Bip01 Spine"
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(file)), 1);
  BTFFrame* spine = model.FindFrame("bip01 spine");
  ASSERT_NE(spine, nullptr);
  EXPECT_STREQ(spine->m_szName, "bip01 spine");
  for (const char* name : {"BIP01 SPINE", "Bip01 Spine", "bIP01 sPINE"})
    EXPECT_EQ(model.FindFrame(name), spine) << name;
  EXPECT_EQ(model.FindFrame(nullptr), nullptr);
  // The whole name must match; a prefix is not enough.
  EXPECT_EQ(model.FindFrame("bip01 spin"), nullptr);
  // The bone binds across the difference in case.
  const BTFMeshContainer* c = model.FindFrame("strip")->m_pMeshContainer;
  EXPECT_STREQ(c->m_pBones[1].m_szName, "bip01 spine");
  EXPECT_EQ(c->m_ppBoneMatrices[1], &spine->m_matCombined);
  // Texture names keep their case.
  EXPECT_STREQ(c->m_pSubsets[0].m_szTexture, "Skin.dds");
}

TEST_F(ModelReaderTest, SevenByteFileIsAnEmptyModel) {
  CBTF model;
  // The counts are little-endian 16-bit values: 1e 00 is 30 and 03 00 is 3, followed by the flag
  // 07. The length is given explicitly because the literal contains zero bytes, which would
  // otherwise end the string early.
  ASSERT_EQ(LoadB3DImage(model, std::string("\x1e\x00\x03\x00\x07\x00\x00", 7)), 1);
  EXPECT_EQ(model.m_wAniFrameCount, 30);
  EXPECT_EQ(model.m_wAniFrame, 3);
  EXPECT_EQ(model.m_byFileFlag, 7);
  EXPECT_EQ(model.m_pRootFrame, nullptr);
  EXPECT_EQ(model.m_pAniFrames, nullptr);
  // With no geometry to measure, a successful load sets both pairs of bounds to zero and does not
  // leave them at their starting values.
  for (const Vec3* v : {&model.m_vMin, &model.m_vMax, &model.m_vMin2, &model.m_vMax2}) {
    EXPECT_EQ(v->x, 0.0f);
    EXPECT_EQ(v->y, 0.0f);
    EXPECT_EQ(v->z, 0.0f);
  }
}

TEST_F(ModelReaderTest, MissingFileFailsWithoutFillingTheModel) {
  CBTF model;
  EXPECT_EQ(model.LoadB3D(".\\model\\nothing"), 0);
  EXPECT_EQ(model.m_pRootFrame, nullptr);
  // The largest float is the starting value of the minimum. Finding it here shows that the failed
  // load did not reach the step that zeroes the bounds, as it does for an empty model.
  EXPECT_EQ(model.m_vMin.x, 3.402823466e38f);
  WriteFile("model/empty.B3A", "");
  // A file of zero bytes is a failure, unlike the seven-byte file, which has a complete header and
  // loads as an empty model.
  EXPECT_EQ(model.LoadB3A(".\\model\\empty"), 0);
}

namespace {
struct Bound {
  std::string file;
  int context;
};
std::vector<Bound> g_bound;
// Stands in for a module's loader. It copies the name and context for the test to inspect and
// marks the subset itself, so the checks on m_bTexByName and m_iTexGroup show that the reader
// passed the real subset and kept what was written to it.
int RecordLoader(const char* fileName, BTFSubset* subset, int context) {
  g_bound.push_back({fileName, context});
  subset->m_bTexByName = 1;
  subset->m_iTexGroup = context;
  return 0;
}

struct Picture {
  std::string path;
  int forceDds;
};
std::vector<Picture> g_loaded;
int g_iReleased = 0;
// The returned handle is really a heap int, which gives a non-null pointer without decoding a
// file. It must never be used as an image, and only FakeRelease may free it, since it casts back
// to the same type; the two have to be installed together.
BCImage* FakePicture(const char* path, int forceDds) {
  g_loaded.push_back({path, forceDds});
  return reinterpret_cast<BCImage*>(new int(int(g_loaded.size())));
}
void FakeRelease(BCImage* picture) {
  ++g_iReleased;
  delete reinterpret_cast<int*>(picture);
}

std::string WithTexture(const std::string& name) {
  mw::File f = mw::MakeBox();
  f.tree->children[0].containers[0].subsets[0].texture = name;
  return mw::Write(f);
}
}  // namespace

TEST_F(ModelReaderTest, ModuleLoaderBindsTheFilePartAndReplacesTheName) {
  struct Case {
    // The part after the last backslash is passed on and also replaces the stored name:
    // "data\\tex\\Box.tga" becomes "Box.tga". A name ending in a backslash has an empty file part,
    // and the loader is still called once with it.
    const char* stored;
    const char* filePart;
  } cases[] = {{"Box.tga", "Box.tga"}, {"data\\tex\\Box.tga", "Box.tga"}, {"dir\\", ""}};
  SetModelTextureLoader(RecordLoader, 2);
  for (const Case& c : cases) {
    // The list is shared between cases, so it is emptied for the check below to count this load
    // alone.
    g_bound.clear();
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, WithTexture(c.stored)), 1);
    BTFSubset* s = model.GetFirstSubset();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(g_bound.size(), 1u) << c.stored;
    EXPECT_EQ(g_bound[0].file, c.filePart);
    EXPECT_EQ(g_bound[0].context, 2);
    EXPECT_STREQ(s->m_szTexture, c.filePart);
    EXPECT_EQ(s->m_bTexByName, 1);
    EXPECT_EQ(s->m_iTexGroup, 2);
    EXPECT_EQ(s->m_pTexture, nullptr);
  }
}

TEST_F(ModelReaderTest, WithoutLoaderThePictureComesFromTheTextureFolder) {
  SetModelPictureFunctions(FakePicture, FakeRelease);
  SetEngineTextureFolder(".\\img\\cursor\\");
  SetForceDdsTextures(1);
  g_loaded.clear();
  g_iReleased = 0;
  {
    // The model lives in an inner scope so that its destructor has run before the release count is
    // checked.
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, WithTexture("a\\b\\Mark.TGA")), 1);
    BTFSubset* s = model.GetFirstSubset();
    ASSERT_EQ(g_loaded.size(), 1u);
    // The folder of the stored name is dropped and the file part is appended to the configured
    // folder, with its case unchanged.
    EXPECT_EQ(g_loaded[0].path, ".\\img\\cursor\\Mark.TGA");
    EXPECT_EQ(g_loaded[0].forceDds, 1);
    EXPECT_NE(s->m_pTexture, nullptr);
    EXPECT_EQ(s->m_bTexByName, 0);
    EXPECT_STREQ(s->m_szTexture, "a\\b\\Mark.TGA");  // kept as stored
  }
  EXPECT_EQ(g_iReleased, 1);  // the subset owns its picture
}

TEST_F(ModelReaderTest, TextureNameLongerThanItsFieldIsCut) {
  // The field keeps BTF_TEXTURE_NAME_LEN - 1 characters and the terminator. The reader must
  // nevertheless consume all 200 from the file, or whatever follows would be read from the wrong
  // position.
  const std::string longName(200, 'x');
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, WithTexture(longName)), 1);
  EXPECT_EQ(std::string(model.GetFirstSubset()->m_szTexture), std::string(BTF_TEXTURE_NAME_LEN - 1, 'x'));
  ASSERT_NE(model.FindFrame("box"), nullptr);  // the rest of the file still reads in step
  EXPECT_STREQ(model.FindFrame("box")->m_pMeshContainer->m_szName, "boxmesh");
}
